#pragma once
// The online search bound to the running editor: the state object's search post and date
// rules, the main window and the dialog controller around the search dialog, and the
// current header form's fields for its prefill. The dialog manager owns the search dialog;
// the header forms reach it here while it lives.
#include "dialogarea/header/HeaderFormBindings.h"
#include "dialogarea/search/HeaderDialogSearch.h"
#include "dialogarea/search/SearchLinks.h"

#include <functional>
#include <memory>

class clsHeaderDialog;
class clsHeaderInstance;

namespace dialogarea {
class IDialog;
class clsDialogController;
}  // namespace dialogarea

namespace search {
class clsSearchCriteria;
}

namespace editor {

class frmContainer;
class StateMainLink;

class HeaderAreaSearch : public search::SearchState, public search::SearchHost {
public:
    using CurrentForm = std::function<clsHeaderInstance*()>;
    HeaderAreaSearch(frmContainer& container, StateMainLink& state, dialogarea::clsDialogController& controller,
                     clsHeaderDialog& headerDialog, CurrentForm currentForm);
    ~HeaderAreaSearch() override;
    HeaderAreaSearch(const HeaderAreaSearch&) = delete;
    HeaderAreaSearch& operator=(const HeaderAreaSearch&) = delete;

    // The dialog manager's search dialog, made on the host form.
    std::unique_ptr<dialogarea::IDialog> NewSearchDialog(QWidget& frmContainer);
    // Error 91 while the manager holds no search dialog.
    header::SearchDialog& Dialog();
    std::unique_ptr<header::SearchResultsDialog> NewSearchResults();

    // ---- SearchState
    void ApplyDateFormat(QObject* DTPickerControl, qint32 eGuiType) override;
    QString GetDateCustomFormat(qint32 eGuiType, bool bForDTPicker) override;
    QString CurrentlyEditedUtterance() override;
    void PostOnlineSearch(const QString& sUtteranceID, const QString& sParameterString, bool bUseUploadQueue) override;

    // ---- SearchHost
    win::HWND ContainerWindow() override;
    void StartProgressStatus(const QString& sStatus) override;
    void ShowDialog(qint32 eType, bool bEnabled, const QString& sFirstChar) override;
    QString NewDialogInsertionText() override;
    // Through the main window's modal hook, as its other forms.
    void ShowFormModally(forms::Form& form) override;

private:
    class OwnedDialog;

    frmContainer& m_container;
    StateMainLink& m_state;
    dialogarea::clsDialogController& m_controller;
    search::HeaderDialogSearch m_header;
    OwnedDialog* m_dialog = nullptr;
    std::unique_ptr<header::SearchDialogBinding> m_binding;
};

}  // namespace editor
