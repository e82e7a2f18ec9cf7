#pragma once
// What the header fields and their frames use of the editor, each named as its owner names
// the members: the host form's measures and the header area around the form (modCaseHeader,
// the state object's and the session's settings, the contact dialogs and the dialog manager).
// The header form and the header dialog they use are faces of HeaderLinks.h. The editor binds
// them; tests record them.
#include "dialogarea/DialogLinks.h"
#include "dialogarea/header/HeaderLinks.h"

#include <QString>
#include <QtGlobal>
#include <memory>

namespace header {

// The host form's font and screen, in twips (clsContainerForm, modCaseHeader.SystemMetric
// and DateFormat).
class FieldMeasures {
public:
    virtual ~FieldMeasures() = default;
    virtual float HeightOfChar() = 0;
    virtual float WidthOfChar() = 0;
    virtual float TextWidth(const QString& sText) = 0;
    virtual qint32 VerticalScrollBarWidth() = 0;
    // The institution's pattern for dates or times of the GUI type.
    virtual QString DateFormat(qint32 eGuiType) = 0;
};

// The editor's services around the fields; the header dialog's own state is its RegionHeader.
class RegionArea {
public:
    virtual ~RegionArea() = default;
    virtual FieldMeasures& Measures() = 0;
    // modCaseHeader.sfnFormattedDate: a valid date cut to the institution's date format.
    virtual QString FormattedDate(QString& sText) = 0;

    // CCListInterfaceType (2 the interop dialog) of the state object's console settings and
    // of the session settings.
    virtual qint32 ConsoleCCListInterface() = 0;
    virtual qint32 SessionCCListInterface() = 0;
    // The contact fields of each line of the search text, through the contact-list dialog or
    // its interop variant (which also takes whether the field is the CC list and its name).
    virtual void GetCorrespondingContactFields(bool bInterop, const QString& sSearchVal, QString& sDisplayLongAs,
                                               QString& sDisplayAs, QString& sSaveAs, bool bIsCCList,
                                               const QString& sDescription) = 0;

    // The dialog manager's Show; it returns before the dialog has a result.
    virtual void ShowDialog(qint32 eDialogType, bool bEnabled, bool bHideCurrent, const QString& sFirstChar,
                            dialogarea::Region* objSourceRegion, dialogarea::IInputControlImpl* objInputControlImpl) = 0;
    // The first panel of the main window's status bar.
    virtual void SetToolTip(const QString& sText) = 0;
};

}  // namespace header
