/*
 * Builds the header area's dialogs around one controller and connects them to the window, the
 * state object and the work flow. Init makes the hosts, hands the dialog set to the controller and
 * then subscribes: state events go to the controller's handlers, and controller events go to the
 * window or are fired again as this object's own. The HeaderAnswers template answers the work
 * flow's header questions from the current form. Before Init the header area and contact panel are
 * null, and the calls that need them do nothing or return 0.
 */
#include "DialogAreaLink.h"

#include "CurrentCCListPanel.h"
#include "DialogAreaForwarder.h"
#include "HeaderAreaSession.h"
#include "HeaderAreaSearch.h"
#include "ReviewDialogHost.h"
#include "V9ReviewDialogHost.h"
#include "StateContactState.h"
#include "StateDialogState.h"
#include "dialogarea/contacts/clsContactDialog.h"
#include "dialogarea/contacts/clsContactDialogNet.h"
#include "dialogarea/contacts/ctlContacts.h"
#include "StateMainLink.h"
#include "dialogarea/HeaderDialogAdapter.h"
#include "dialogarea/header/clsHeaderDialog.h"
#include "dialogarea/header/ctlHeaderControl.h"
#include "dialogarea/header/HeaderControlWrapper.h"
#include "dialogarea/header/HeaderSummaryState.h"
#include "dialogarea/qareview/clsV9QAReviewDialog.h"
#include "dialogarea/qareview/ctlHeaderSummary.h"
#include "listbox/SuperListBox.h"
#include "platform/reviewgrid/HeaderCtl.h"
#include "platform/forms/bridge/InteropCCList.h"
#include "dialogarea/header/clsHeaderInstance.h"
#include "editor/mainwindow/frmContainer.h"
#include "platform/runtime/Error.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/clsStateMain.h"

namespace editor {

void registerHeaderAreaControls() {
    header::registerHeaderControls();
    qareview::registerHeaderSummaryControl();
    RichListBox::registerControl();
    bridge::registerInteropCCList();
    reviewgrid::registerHeaderCtl();
}

namespace {
// Folds two cases into one null, no header area and an area without a form, so the answers below
// need a single test.
clsHeaderInstance* formOf(HeaderAreaSession* area) { return area ? area->CurrentForm() : nullptr; }
}  // namespace

// Asks the header dialog, not the current form, so a missing form alone does not make the answer
// false. The dialog is asked only once it has a header state.
template <class Dialogs>
bool HeaderAnswers<Dialogs>::NewHeaderRequired() {
    HeaderAreaSession* area = headerArea();
    return area && area->HeaderDialog().headerState() && area->HeaderDialog().NewHeaderRequired();
}
template <class Dialogs>
bool HeaderAnswers<Dialogs>::ConfirmEnabled() const {
    clsHeaderInstance* form = formOf(headerArea());
    return form && form->ConfirmEnabled();
}
template <class Dialogs>
bool HeaderAnswers<Dialogs>::MTInstructionFieldChanged() const {
    clsHeaderInstance* form = formOf(headerArea());
    return form && form->MTInstructionFieldChanged();
}
template <class Dialogs>
bool HeaderAnswers<Dialogs>::ConfirmValues() {
    clsHeaderInstance* form = formOf(headerArea());
    return form && form->ConfirmValues();
}
// Without a form the question is not put and the answer is false.
template <class Dialogs>
bool HeaderAnswers<Dialogs>::AskForNewHeader(const QString& sAction) {
    clsHeaderInstance* form = formOf(headerArea());
    return form && form->AskForNewHeader(sAction);
}
template <class Dialogs>
QString HeaderAnswers<Dialogs>::UploadValuesXML(QString& sRequiredField, QString& sProductivityMessage, bool& bRequiredForUpload,
                                                QString& sPendingNote) {
    // Cleared before the form is looked up, so a caller without a form gets false and an empty
    // result. The three string arguments are left as they came in that case.
    bRequiredForUpload = false;
    clsHeaderInstance* form = formOf(headerArea());
    return form ? form->UploadValuesXML(sRequiredField, sProductivityMessage, bRequiredForUpload, sPendingNote) : QString();
}
template <class Dialogs>
void HeaderAnswers<Dialogs>::UpdateHeader(const QString& sXML, const QString& sProductivityMessage, const QString& sPendingNote) {
    if (clsHeaderInstance* form = formOf(headerArea())) form->UpdateHeader(sXML, sProductivityMessage, sPendingNote);
}
template <class Dialogs>
bool HeaderAnswers<Dialogs>::HeaderWaitingForConfirm() {
    clsHeaderInstance* form = formOf(headerArea());
    return form && form->IDialogImpl().WaitingForConfirm();
}

// The member bodies above are visible only in this source file, so the classes built on them link
// through these instantiations. Using HeaderAnswers with a further base needs another line here.
template class HeaderAnswers<QueueDialogs>;
template class HeaderAnswers<dialogarea::DialogQueueLink>;

DialogAreaLink::DialogAreaLink(frmContainer& container, DialogAreaForwarder* forwarder)
    : m_container(container), m_forwarder(forwarder), m_window(container), m_session(container) {
    // The forwarder can reach this object from here on, before Init; its queue() stays null until
    // Init has made the work-flow side.
    if (m_forwarder) m_forwarder->SetTarget(this);
}

DialogAreaLink::~DialogAreaLink() {
    // Order matters: first the forwarder lets go, so no new calls come in; then the subscriptions
    // go, so nothing raised during TearDown reaches the window or the controller; the dialogs are
    // torn down last, while the hosts they use still exist.
    if (m_forwarder) m_forwarder->ReleaseTarget(this);
    m_sinks.clear();
    m_controller.TearDown();
}

clsHeaderInstance* DialogAreaLink::CurrentForm() const {
    // A borrowed pointer, null before Init or if the instance is of another type. The header
    // dialog can replace its instance, so look the form up for each use and do not store it.
    return m_headerArea ? dynamic_cast<clsHeaderInstance*>(m_headerArea->HeaderDialog().CurrentHeaderInstance().get()) : nullptr;
}

void DialogAreaLink::Init(StateLink& objState) {
    auto* link = dynamic_cast<StateMainLink*>(&objState);
    // Checked before anything is dropped, so a wrong state object leaves an earlier set of dialogs
    // as it was.
    if (!link) rt::raise(rt::err::ObjectNotSet);
    // Init can run again, so the earlier set is dismantled first, users before what they use:
    // subscriptions, dialogs, then the work-flow side, which refers to both the controller and the
    // header area.
    m_sinks.clear();
    m_controller.TearDown();
    m_queueDialogs.reset();
    m_state = std::make_unique<StateDialogState>(*link);
    // The old panel refers to the old contact host, which is replaced below, so it must go first.
    m_ccListPanel.reset();
    m_contactState = std::make_unique<StateContactState>(*link);
    m_contactHost = std::make_unique<contacts::HeaderAreaContactHost>(m_window, m_settings, m_contactState.get(),
                                                                      contacts::MainWindowParts{});
    // The contact panels the dialogs make on the window reach the area through this host.
    contacts::registerContactControls(*m_contactHost);
    m_ccListPanel = std::make_unique<CurrentCCListPanel>(m_container, *m_contactHost);
    // The area takes the controller by reference before the controller's own Init has run. It gets
    // two callbacks: one makes a form for a header dialog and session, the other finds the current
    // form at the time of the call.
    m_headerArea = std::make_unique<HeaderAreaSession>(
        m_container, *link, m_controller, m_settings, m_window, m_session,
        [](clsHeaderDialog& owner, header::FormSession& session) { return std::make_unique<clsHeaderInstance>(owner, session); },
        [this] { return CurrentForm(); });
    // The header and contact dialogs are made now. The search and review dialogs are given as
    // functions, to be made on request, so what those functions capture must outlive the
    // controller's use of them.
    dialogarea::DialogSet dialogs;
    dialogs.header = std::make_unique<dialogarea::HeaderDialogAdapter>(
        m_headerArea->HeaderDialog(), [this]() -> dialogarea::HeaderInstance* {
            // Looked up at each call, since the form changes with the header that is loaded.
            clsHeaderInstance* form = CurrentForm();
            return form ? &form->DialogInstance() : nullptr;
        });
    dialogs.contact = std::make_unique<contacts::clsContactDialog>(*m_contactHost);
    // Kept in a local first so that the refresh callback can take its plain pointer before
    // ownership moves into the set.
    auto contactNet = std::make_unique<contacts::clsContactDialogNet>(*m_contactHost);
    // A header Reset puts the copy-to field back: the interop list must not keep the names
    // it showed before, and shows the field's own the next time.
    m_headerArea->SetContactListRefresh([interopDialog = contactNet.get()] { interopDialog->ResetCurrentContacts(); });
    // Moving the unique_ptr does not move the dialog itself, so the pointer captured above still
    // holds.
    dialogs.contactNet = std::move(contactNet);
    // ---- online search
    dialogs.newSearch = [this](QWidget& frmContainer) { return m_headerArea->Search().NewSearchDialog(frmContainer); };
    // ---- The review dialog of the session's interface.
    m_v9ReviewHost = std::make_unique<ContainerV9ReviewHost>(m_container, *link, m_controller, m_settings);
    dialogs.newV9Review = [this]() -> std::unique_ptr<dialogarea::V9ReviewDialog> {
        return std::make_unique<qareview::clsV9QAReviewDialog>(*m_v9ReviewHost, *m_v9ReviewHost,
                                                               std::make_unique<header::HeaderSummaryState>());
    };
    // Replaced only after TearDown above, as the earlier review dialog was made with a reference
    // to the earlier host. The same goes for the version-9 host.
    m_v10ReviewHost = std::make_unique<ContainerV10ReviewHost>(m_container, *link, m_window, m_controller, m_settings);
    dialogs.newV10Review = [this]() -> std::unique_ptr<dialogarea::V10ReviewDialog> {
        return std::make_unique<qareview::clsV10QAReviewDialog>(*m_v10ReviewHost,
                                                                [this]() -> qareview::ConfirmingHeader* { return CurrentForm(); });
    };
    // Needs the state, header area and hosts made above; the dialog set is moved in and is not
    // usable here afterwards.
    m_controller.Init(*m_state, m_container, m_window, m_session, m_settings, std::move(dialogs));
    // Made after the controller's Init because its presence is what the forwarder takes as the
    // sign that the dialog area is ready.
    m_queueDialogs = std::make_unique<HeaderQueueDialogs>(m_controller, *m_headerArea);
    // Subscribed after the controller's Init, so a height it raises while starting up is not laid
    // out by the window.
    m_sinks.push_back(m_controller.CurrentDialogHeight.subscribe(
        [this](float& dHeight, bool&) { m_container.m_objDialogController_CurrentDialogHeight(dHeight); }));
    m_sinks.push_back(m_controller.InlineInsert.subscribe([this](QString& sText) { m_container.m_objDialogController_InlineInsert(sText); }));
    // This and the next event are passed on as this object's own, so listeners need not know the
    // controller.
    m_sinks.push_back(m_controller.DictationUpdateXML.subscribe([this](QString& sXML) { DictationUpdateXML.fire(sXML); }));
    m_sinks.push_back(m_controller.ColumnFieldsUpdate.subscribe([this](QString& sFields) { ColumnFieldsUpdate.fire(sFields); }));
    // Last, so that a state event finds the controller fully set up.
    SubscribeToState(link->state());
}

// Direct calls of the controller's handlers, which may call back into the state object.
void DialogAreaLink::SubscribeToState(QNMTState::clsStateMain& state) {
    // These subscriptions capture this object and join m_sinks, which Init and the destructor
    // clear before TearDown, so a torn-down controller gets no state events.
    m_sinks.push_back(state.InitializeHeaders.subscribe([this] { m_controller.InitializeHeaders(); }));
    m_sinks.push_back(state.InitializeCCList.subscribe([this](bool& bAfterRepost) { m_controller.InitializeCCList(bAfterRepost); }));
    m_sinks.push_back(state.InitializePendingCriteria.subscribe(
        [this](QString& sFilePath) { m_controller.InitializePendingCriteria(sFilePath); }));
    m_sinks.push_back(state.InitializeQAGradingCriteria.subscribe(
        [this](QString& sFilePath) { m_controller.InitializeQAGradingCriteria(sFilePath); }));
    m_sinks.push_back(state.RetrieveNewHeader.subscribe(
        [this](QString& sResults, QString& sError) { m_controller.RetrieveNewHeader(sResults, sError); }));
    m_sinks.push_back(state.SearchResults.subscribe(
        [this](QString& sResults, bool& bIsError) { m_controller.SearchResults(sResults, bIsError); }));
    m_sinks.push_back(state.UpdateDictFields.subscribe(
        [this](QString& sResults, bool& bIsError) { m_controller.UpdateDictFields(sResults, bIsError); }));
}

void DialogAreaLink::InitializeHeaderInstance(const QString& sHeaderFile) {
    if (m_headerArea) m_headerArea->HeaderDialog().InitializeHeaderInstance(sHeaderFile);
}

void DialogAreaLink::FocusCurrentDialog() {
    // Dialog() is null once the controller is torn down; the request is then dropped.
    if (dialogarea::clsDialog* dialog = m_controller.Dialog()) dialog->SetFocus();
}

// ---- focus sink
qint32 DialogAreaLink::CurrentDialogType() const {
    const dialogarea::clsDialog* dialog = m_controller.Dialog();
    return dialog ? dialog->CurrentDialogType() : 0;
}

// A form or list without a tab stop keeps the focus where it is.
void DialogAreaLink::CycleDialogToFirstTab(qint32 nDialogType) {
    if (nDialogType == header::kDialogTypeHeader) {
        // Form, wrapper and first tab stop are looked up in turn, and a null at one step carries
        // through to the last test. Types other than the header (1) and the contact list (3) fall
        // through without effect.
        clsHeaderInstance* form = CurrentForm();
        auto* wrapper = form ? dynamic_cast<header::HeaderControlWrapper*>(form->ControlWrapper()) : nullptr;
        if (forms::Control* first = wrapper ? wrapper->Control().FirstTab() : nullptr) first->widget()->setFocus();
    } else if (nDialogType == header::kDialogTypeCCList) {
        dialogarea::clsDialog* dialog = m_controller.Dialog();
        if (auto* contacts = dialog ? dynamic_cast<contacts::clsContactDialog*>(&dialog->ContactDialog()) : nullptr)
            contacts->CycleToFirstTab();
    }
}

// ---- contact panel
double DialogAreaLink::PositionContactList(double sTop) {
    // Dialog type and form are read at the moment of layout, so the panel follows the dialog then
    // shown. With no panel object the height is 0 and the layout leaves no gap.
    return m_ccListPanel ? m_ccListPanel->Position(sTop, CurrentDialogType(), CurrentForm()) : 0;
}

void DialogAreaLink::ShowDialog(qint32 eDialogType, bool bEnabled, const QString& sFirstChar) {
    // One body serves both base interfaces, which declare the same ShowDialog.
    m_controller.ShowDialog(eDialogType, bEnabled, sFirstChar);
}

// The review display the loader prepares is the one the session made; without it the
// dictation cannot be reviewed, which the loader reports.
void DialogAreaLink::InitV10ReviewDisplay() {
    dialogarea::clsDialog* dialog = m_controller.Dialog();
    // Null when there is no dialog manager, no version-10 dialog or one of another class; all
    // three end in the same error. Unlike the hide and reset calls below, this one must not be
    // skipped silently.
    auto* review = dialog ? dynamic_cast<qareview::clsV10QAReviewDialog*>(dialog->V10QAReviewDialog()) : nullptr;
    if (!review) rt::raise(rt::err::ObjectNotSet, dialogarea::kMissingV10);
    review->InitDisplay();
}

void DialogAreaLink::InitV9ReviewDisplay() {
    dialogarea::clsDialog* dialog = m_controller.Dialog();
    // Same lookup as for version 10, with its own message, so the loader's report tells which
    // display is missing.
    auto* review = dialog ? dynamic_cast<qareview::clsV9QAReviewDialog*>(dialog->V9QAReviewDialog()) : nullptr;
    if (!review) rt::raise(rt::err::ObjectNotSet, dialogarea::kMissingV9);
    review->InitDisplay();
}

void DialogAreaLink::RetrieveChangedHeader(const QString& sHeaderFile) {
    if (!m_headerArea) return;
    // Set before the file is read, so the flag is already in place while the header dialog loads
    // the instance.
    m_headerArea->HeaderDialog().setRetrievingChangedHeader(true);
    m_headerArea->HeaderDialog().InitializeHeaderInstance(sHeaderFile);
}

void DialogAreaLink::ApplyAddendumHeader(const QString& sHeaderFile) {
    if (m_headerArea) m_headerArea->HeaderDialog().ApplyAddendumHeader(sHeaderFile);
}

void DialogAreaLink::HideDuringLoad() {
    if (dialogarea::clsDialog* dialog = m_controller.Dialog()) dialog->HideDuringLoad();
}

void DialogAreaLink::ResetAfterLoad() {
    // Counterpart of HideDuringLoad; both do nothing without a dialog manager, so a load can run
    // without dialogs.
    if (dialogarea::clsDialog* dialog = m_controller.Dialog()) dialog->ResetAfterLoad();
}

}  // namespace editor
