#pragma once
// What the header fields and their frames use of their neighbours, each named as its owner
// names the members: the host form's measures, the header form that holds the fields
// (clsHeaderInstance), and the header area around it (modCaseHeader with the header dialog,
// the state object's and the session's settings, the contact dialogs and the dialog
// manager). The editor binds them; tests record them.
#include "dialogarea/DialogLinks.h"
#include "dialogarea/header/HeaderLinks.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class clsHeaderState;

namespace inputcontrols {
class InputHeaderForm;
class IInputControlImpl;
class PickList;
}  // namespace inputcontrols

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

// The header form (clsHeaderInstance) as its fields and frames use it.
class RegionForm {
public:
    virtual ~RegionForm() = default;
    // Where the fields' input controls are made.
    virtual inputcontrols::InputHeaderForm& InputForm() = 0;
    virtual void setCurrentFocusRegion(qint16 nFieldTypeID) = 0;
    virtual void setSetFocusOnGrid(bool bFocusOnGrid) = 0;
    // The form's fields own their hubs.
    virtual void setCurrentInputControl(inputcontrols::IInputControlImpl* objHub) = 0;
    virtual bool SearchInProcess() const = 0;
    virtual void setSearchInProcess(bool bInProcess) = 0;
    // HeaderGridObject is set and its HasTempVisitRow is true.
    virtual bool HasTempVisitRow() const = 0;
    // The header has a grid with at least one visible column.
    virtual bool HasGrid() const = 0;
    virtual void UploadCCListXML() = 0;
};

// The header area around the fields. Marking and flushing the current header
// (CurrentHeaderLink) is what the field values call too.
class RegionArea : public CurrentHeaderLink {
public:
    virtual FieldMeasures& Measures() = 0;
    // The header dialog's current header form and state; null when there is none.
    virtual RegionForm* CurrentHeader() = 0;
    virtual clsHeaderState* CurrentHeaderState() = 0;

    // The header dialog: whether there is one, its pick-list keys (clsHeaderDialog.KeyNodeValue,
    // empty for a description its list lacks), its loading flag and its pick lists (the
    // collection's error for a name it lacks).
    virtual bool HasHeaderDialog() = 0;
    virtual QString KeyNodeValue(const QString& sKeyLocator, QString& sDescription, bool bServerChange) = 0;
    virtual bool RetrievingChangedHeader() = 0;
    virtual inputcontrols::PickList& SearchList(const QString& sTreeNodeName) = 0;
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
