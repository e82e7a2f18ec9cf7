#include "HeaderAreaSearch.h"

#include "StateMainLink.h"
#include "dialogarea/clsDialogController.h"
#include "editor/document/DocumentHost.h"
#include "dialogarea/header/HeaderSummaryState.h"
#include "dialogarea/header/clsFieldValue.h"
#include "dialogarea/header/clsHeaderInstance.h"
#include "editor/mainwindow/frmContainer.h"
#include "dialogarea/search/clsSearchCriteria.h"
#include "editor/session/InsertionText.h"
#include "editor/session/modQuillonMT.h"
#include "platform/runtime/Error.h"
#include "state/core/clsStateMain.h"

namespace editor {

// The manager frees the dialog at its tear-down; the header forms then find none.
class HeaderAreaSearch::OwnedDialog : public search::clsSearchCriteria {
public:
    OwnedDialog(HeaderAreaSearch& owner, QWidget& frmContainer)
        : clsSearchCriteria(frmContainer, owner, owner.m_header, owner, std::make_unique<header::HeaderSummaryState>()),
          m_owner(owner) {}
    ~OwnedDialog() override {
        if (m_owner.m_dialog != this) return;
        m_owner.m_dialog = nullptr;
        m_owner.m_binding.reset();
    }

private:
    HeaderAreaSearch& m_owner;
};

HeaderAreaSearch::HeaderAreaSearch(frmContainer& container, StateMainLink& state,
                                   dialogarea::clsDialogController& controller, clsHeaderDialog& headerDialog,
                                   CurrentForm currentForm)
    : m_container(container),
      m_state(state),
      m_controller(controller),
      m_header(headerDialog, [currentForm = std::move(currentForm)](qint16 nFieldTypeID) {
          clsHeaderInstance* form = currentForm();
          if (!form) rt::raise(rt::err::ObjectNotSet);
          return form->regions().Item(QString::number(nFieldTypeID))->FieldValueObject().DisplayValue();
      }) {}

// The manager's tear-down frees the dialog before this object goes.
HeaderAreaSearch::~HeaderAreaSearch() = default;

std::unique_ptr<dialogarea::IDialog> HeaderAreaSearch::NewSearchDialog(QWidget& frmContainer) {
    auto dialog = std::make_unique<OwnedDialog>(*this, frmContainer);
    m_dialog = dialog.get();
    m_binding = std::make_unique<header::SearchDialogBinding>(*dialog);
    return dialog;
}

header::SearchDialog& HeaderAreaSearch::Dialog() {
    if (!m_binding) rt::raise(rt::err::ObjectNotSet);
    return *m_binding;
}

std::unique_ptr<header::SearchResultsDialog> HeaderAreaSearch::NewSearchResults() {
    return std::make_unique<header::SearchResultsBinding>(*this);
}

void HeaderAreaSearch::ApplyDateFormat(QObject* DTPickerControl, qint32 eGuiType) {
    m_state.state().ApplyDateFormat(DTPickerControl, eGuiType);
}
QString HeaderAreaSearch::GetDateCustomFormat(qint32 eGuiType, bool bForDTPicker) {
    return m_state.state().GetDateCustomFormat(eGuiType, bForDTPicker);
}
QString HeaderAreaSearch::CurrentlyEditedUtterance() { return m_state.state().CurrentlyEditedUtterance(); }
void HeaderAreaSearch::PostOnlineSearch(const QString& sUtteranceID, const QString& sParameterString,
                                        bool bUseUploadQueue) {
    m_state.state().PostOnlineSearch(sUtteranceID, sParameterString, bUseUploadQueue);
}

win::HWND HeaderAreaSearch::ContainerWindow() {
    return win::HWND(m_container.DocumentHosting(&m_state.Manager()).hWnd());
}
void HeaderAreaSearch::StartProgressStatus(const QString& sStatus) { m_container.StartProgressStatus(sStatus); }
void HeaderAreaSearch::ShowDialog(qint32 eType, bool bEnabled, const QString& sFirstChar) {
    m_controller.ShowDialog(eType, bEnabled, sFirstChar);
}
QString HeaderAreaSearch::NewDialogInsertionText() { return modQuillonMT::NewDialogInsertionText(); }
void HeaderAreaSearch::ShowFormModally(forms::Form& form) {
    modQuillonMT::ShowFormModally(form);
}

}  // namespace editor
