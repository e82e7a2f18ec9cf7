#pragma once
// What the online search calls of its neighbours, each named as its owner names the
// members: the state object, the current header form with its header dialog and state,
// and the editor around the dialog (container form, dialog controller, the text typed into
// the document). The editor binds them; tests record them.
#include "dialogarea/DialogImplBase.h"
#include "platform/win/Types.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

class QObject;

namespace forms {
class Form;
}

namespace search {

// The state object (clsStateMain).
class SearchState {
public:
    virtual ~SearchState() = default;
    virtual void ApplyDateFormat(QObject* DTPickerControl, qint32 eGuiType) = 0;
    virtual QString GetDateCustomFormat(qint32 eGuiType, bool bForDTPicker) = 0;
    virtual QString CurrentlyEditedUtterance() = 0;
    virtual void PostOnlineSearch(const QString& sUtteranceID, const QString& sParameterString, bool bUseUploadQueue) = 0;
};

// The current header form (clsHeaderInstance), its header dialog and header state.
class SearchHeader {
public:
    virtual ~SearchHeader() = default;
    // The display value of the form's field of that type; an error when it has none.
    virtual QString FieldDisplayValue(qint16 nFieldTypeID) = 0;
    virtual bool ChangedForThisDictation() = 0;
    virtual bool RetrievingChangedHeader() = 0;
    // The header state's UtteranceID.
    virtual QString UtteranceID() = 0;
};

// The container form, the dialog controller and the main module.
class SearchHost {
public:
    virtual ~SearchHost() = default;
    virtual win::HWND ContainerWindow() = 0;
    virtual void StartProgressStatus(const QString& sStatus) = 0;
    // clsDialogController.ShowDialog.
    virtual void ShowDialog(qint32 eType, bool bEnabled, const QString& sFirstChar) = 0;
    // modQuillonMT.NewDialogInsertionText: takes the text out of the document.
    virtual QString NewDialogInsertionText() = 0;
    // modQuillonMT.ShowFormModally: returns once the form is hidden.
    virtual void ShowFormModally(forms::Form& form) = 0;
};

// A dialog's shared state as the search dialog uses it: the extender is the dialog
// control's widget, watched so that a destroyed one reads as none.
using SearchDialogImpl = dialogarea::DialogImplBase<QPointer<QWidget>>;

}  // namespace search
