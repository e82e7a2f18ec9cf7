#include "HeaderAreaSession.h"

#include "shared/editorutil/modHelpFile.h"
#include "ContainerDialogLinks.h"
#include "HeaderAreaSearch.h"
#include "StateMainLink.h"
#include "StateSessionSettings.h"
#include "dialogarea/contacts/clsContactDialog.h"
#include "dialogarea/contacts/clsContactDialogNet.h"
#include "dialogarea/clsContainerForm.h"
#include "dialogarea/clsDialogController.h"
#include "dialogarea/modCaseHeader.h"
#include "editor/document/clsDocument.h"
#include "dialogarea/header/HeaderControlWrapper.h"
#include "dialogarea/header/PickListControls.h"
#include "dialogarea/header/clsHeaderDialog.h"
#include "dialogarea/header/clsHeaderInstance.h"
#include "dialogarea/header/grid/HeaderGridBinding.h"
#include "editor/mainwindow/frmContainer.h"
#include "editor/panels/ctlAudioProgress.h"
#include "editor/session/modQuillonMT.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Error.h"
#include "platform/word/Application.h"
#include "platform/win/Windows.h"
#include "requestserver/record/GMTToLocalTime.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/editorutil/modForeGroundUtils.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/clsStateMain.h"
#include "state/settings/clsConsoleSettings.h"

#include <QApplication>

namespace editor {

HeaderAreaSession::HeaderAreaSession(frmContainer& container, StateMainLink& state,
                                     dialogarea::clsDialogController& controller, dialogarea::SessionSettingsHolder& settings,
                                     dialogarea::DialogWindow& window, dialogarea::DialogSession& session,
                                     NewForm newForm, CurrentFormOf currentForm)
    : m_container(container),
      m_state(state),
      m_controller(controller),
      m_settings(settings),
      m_window(window),
      m_session(session),
      m_newForm(std::move(newForm)),
      m_currentForm(std::move(currentForm)),
      m_dialog(std::make_unique<clsHeaderDialog>(*this)) {
    // ---- online search
    m_search = std::make_unique<HeaderAreaSearch>(m_container, m_state, m_controller, *m_dialog, [this] { return CurrentForm(); });
}

HeaderAreaSession::~HeaderAreaSession() = default;

void HeaderAreaSession::RefreshContactList() {
    if (m_refreshContactList) m_refreshContactList();
}


clsHeaderInstance* HeaderAreaSession::CurrentForm() { return m_currentForm(); }

template <class F>
void HeaderAreaSession::onDocument(F&& call) {
    if (clsDocument* document = documentOf(m_container)) call(*document);
}

// ---- HeaderHost

std::unique_ptr<header::HeaderForm> HeaderAreaSession::NewHeaderInstance(clsHeaderDialog& objOwner) {
    return m_newForm(objOwner, *this);
}

std::unique_ptr<header::PickListBox> HeaderAreaSession::AddListBox(const QString& sControlName) {
    return std::make_unique<header::PickListBoxControl>(m_container, sControlName);
}

float HeaderAreaSession::HeightOfChar() {
    dialogarea::clsContainerForm* form = modCaseHeader::ContainerForm();
    if (!form) rt::raise(rt::err::ObjectNotSet);
    return form->HeightOfChar();
}

void HeaderAreaSession::InitDateFormats(const QString& sDateWithoutTime, const QString& sDateWithTime,
                                        const QString& sFallback, const QString& sTime) {
    m_state.state().InitDateFormats(sDateWithoutTime, sDateWithTime, sFallback, sTime);
}

void HeaderAreaSession::Fire_LoginCanceled() { m_state.state().Fire_LoginCanceled(); }

void HeaderAreaSession::SetConsoleTemplateInterface(qint32 lValue) {
    m_state.state().AppConsoleSettings()->setTemplateInterface(TemplateInterfaceType(lValue));
}
void HeaderAreaSession::SetSessionTemplateInterface(qint32 lValue) { m_settings.SessionSettings().setTemplateInterface(lValue); }
void HeaderAreaSession::SetMTInstruction(qint32 lValue) {
    m_state.state().AppConsoleSettings()->setMTInstruction(MTInstructionType(lValue));
}
void HeaderAreaSession::SetCCListInterface(qint32 lValue) {
    m_state.state().AppConsoleSettings()->setCCListInterface(CCListInterfaceType(lValue));
    m_settings.SessionSettings().setCCListInterface(lValue);
}
void HeaderAreaSession::StopProgressStatus(const QString& sStatus) { m_window.StopProgressStatus(sStatus); }
void HeaderAreaSession::ShowDialog(qint32 eDialogType, bool bEnabled, const QString& sFirstChar) {
    m_controller.ShowDialog(eDialogType, bEnabled, sFirstChar);
}
void HeaderAreaSession::SetQueueBusy(bool bBusy) { m_session.SetQueueBusy(bBusy); }
void HeaderAreaSession::SetFocusOnCurrentDialog() {
    if (dialogarea::clsDialog* dialog = m_controller.Dialog()) dialog->SetFocus();
}
QString HeaderAreaSession::CurrentUtteranceOriginalID() { return m_state.state().OriginalIDOfCurrentUtterance(); }
void HeaderAreaSession::ShowLongError(const QString& sText) {
    m_container.DocumentHosting(&m_state.Manager()).ShowLongError(sText);
}

// ---- FormSession
header::RegionHeader& HeaderAreaSession::FieldHeader() { return *m_dialog; }

// ---- The visit and order grid
std::unique_ptr<header::HeaderGrid> HeaderAreaSession::NewHeaderGrid(clsHeaderInstance& objForm, const xml::Node& objHeader) {
    return headergrid::NewHeaderGrid(objForm, *this, *m_dialog, objHeader, [] {
        word::Application* word = modQuillonMT::WordApp();
        return word && word->ActiveDocument() ? word->Selection().Start() : 0;
    });
}

std::unique_ptr<header::ControlWrapper> HeaderAreaSession::NewControlWrapper(clsHeaderInstance& objForm, bool bWithGrid) {
    return std::make_unique<header::HeaderControlWrapper>(m_container, objForm, bWithGrid);
}

// ---- online search
std::unique_ptr<header::SearchResultsDialog> HeaderAreaSession::NewSearchResults() { return m_search->NewSearchResults(); }
header::SearchDialog& HeaderAreaSession::OnlineSearchDialog() { return m_search->Dialog(); }

inputcontrols::InputHeaderForm& HeaderAreaSession::InputForm(clsHeaderInstance&) { rt::raise(rt::err::ObjectNotSet); }

qint32 HeaderAreaSession::WorkQueueMode() { return qint32(m_state.state().WorkQueueMode()); }
bool HeaderAreaSession::WorkingOffline() { return m_state.state().WorkingOffline(); }
qint32 HeaderAreaSession::MtInstructionInterface() { return m_settings.SessionSettings().MtInstructionInterface(); }

namespace {
dialogarea::clsDialog& dialogOf(dialogarea::clsDialogController& controller) {
    dialogarea::clsDialog* dialog = controller.Dialog();
    if (!dialog) rt::raise(rt::err::ObjectNotSet);
    return *dialog;
}
}  // namespace

bool HeaderAreaSession::CheckingUploadStatus() { return dialogOf(m_controller).CheckingUploadStatus(); }
void HeaderAreaSession::setAskWhetherToConfirm(bool bValue) { dialogOf(m_controller).setAskWhetherToConfirm(bValue); }
void HeaderAreaSession::setAskWhetherToUpload(bool bValue) { dialogOf(m_controller).setAskWhetherToUpload(bValue); }

void HeaderAreaSession::PostUpdateDictFields(const QString& sUtteranceID, const QString& sHeaderData, bool bHighPriority,
                                             const QString& sChangeNote, bool bForNewHeader) {
    m_state.state().PostUpdateDictFields(sUtteranceID, sHeaderData, bHighPriority, sChangeNote, nullptr, bForNewHeader);
}
void HeaderAreaSession::RetrieveNewHeader() { m_state.state().RequestNewHeader(); }
QString HeaderAreaSession::CurrentlyEditedUtterancePriority() { return m_state.state().CurrentlyEditedUtterancePriority(); }
qint16 HeaderAreaSession::HighPriorityLevel() {
    return loadedOption(m_state.state(), &QNMTState::clsSettings::HighPriorityLevel, qint16(1));
}
bool HeaderAreaSession::PendForPendingReasons() {
    const auto record = m_state.state().CurrentUtteranceObject();
    return record && record->PendForPendingReasons();
}
bool HeaderAreaSession::CurrentUtteranceHasHoldNote() { return m_state.state().CurrentUtteranceHasHoldNote(); }
QString HeaderAreaSession::GMTToLocalTime(const QString& sText) {
    return ReqServer::modQuillonClientUtils::GMTToLocalTime(sText);
}
void HeaderAreaSession::StartProgressStatus(const QString& sStatus) { m_container.StartProgressStatus(sStatus); }
void HeaderAreaSession::StopProgressStatus() { m_window.StopProgressStatus(QString()); }
void HeaderAreaSession::SetFocusOnDoc() { m_window.SetFocusOnDoc(); }
bool HeaderAreaSession::AudioProgressHasFocus() {
    const QWidget* focused = QApplication::focusWidget();
    return focused && m_container.AudioProgressControl().isAncestorOf(focused);
}
void HeaderAreaSession::Fire_UpdateXML(const QString& sXML) { m_controller.Fire_UpdateXML(sXML); }
void HeaderAreaSession::Fire_CurrentHeight(bool bSetFocus) { dialogOf(m_controller).Fire_CurrentHeight(bSetFocus); }
void HeaderAreaSession::ShowHelp(qint32 lTopic) {
    QString helpFile;
    modHelpFile::ShowHelp(win::HWND(m_container.DocumentHosting(&m_state.Manager()).hWnd()), lTopic, helpFile);
}
void HeaderAreaSession::SetMainWindowTopMost(bool bTopMost) {
    ModWindowUtils::SetTopMost(win::HWND(m_container.DocumentHosting(&m_state.Manager()).hWnd()), bTopMost);
}
void HeaderAreaSession::ForceMainWindowToForeground() {
    modForeGroundUtils::ForceForegroundWindow(win::HWND(m_container.DocumentHosting(&m_state.Manager()).hWnd()), true);
}
void HeaderAreaSession::SetDefaultMousePointer() { forms::restoreDefaultPointer(); }

// ---- RegionArea
QString HeaderAreaSession::FormattedDate(QString& sText) { return modCaseHeader::sfnFormattedDate(sText); }
qint32 HeaderAreaSession::ConsoleCCListInterface() { return qint32(m_state.state().AppConsoleSettings()->CCListInterface()); }
qint32 HeaderAreaSession::SessionCCListInterface() { return m_settings.SessionSettings().CCListInterface(); }
void HeaderAreaSession::GetCorrespondingContactFields(bool bInterop, const QString& sSearchVal, QString& sDisplayLongAs,
                                                      QString& sDisplayAs, QString& sSaveAs, bool bIsCCList,
                                                      const QString& sDescription) {
    dialogarea::clsDialog& dialog = dialogOf(m_controller);
    if (bInterop) {
        auto* contacts = dynamic_cast<contacts::clsContactDialogNet*>(&dialog.ContactDialogNet());
        if (!contacts) rt::raise(rt::err::ObjectNotSet);
        contacts->GetCorrespondingContactFields(sSearchVal, sDisplayLongAs, sDisplayAs, sSaveAs, bIsCCList, sDescription);
    } else {
        auto* contacts = dynamic_cast<contacts::clsContactDialog*>(&dialog.ContactDialog());
        if (!contacts) rt::raise(rt::err::ObjectNotSet);
        contacts->GetCorrespondingContactFields(sSearchVal, sDisplayLongAs, sDisplayAs, sSaveAs);
    }
}
void HeaderAreaSession::ShowDialog(qint32 eDialogType, bool bEnabled, bool bHideCurrent, const QString& sFirstChar,
                                   dialogarea::Region* objSourceRegion, dialogarea::IInputControlImpl* objInputControlImpl) {
    dialogOf(m_controller).Show(eDialogType, bEnabled, bHideCurrent, sFirstChar, objSourceRegion, objInputControlImpl);
}
void HeaderAreaSession::SetToolTip(const QString& sText) { m_window.SetToolTip(sText); }

// ---- FieldMeasures

namespace {
dialogarea::clsContainerForm& containerForm() {
    dialogarea::clsContainerForm* form = modCaseHeader::ContainerForm();
    if (!form) rt::raise(rt::err::ObjectNotSet);
    return *form;
}
}  // namespace

float HeaderAreaSession::WidthOfChar() { return containerForm().WidthOfChar(); }
float HeaderAreaSession::TextWidth(const QString& sText) { return containerForm().TextWidth(sText); }
qint32 HeaderAreaSession::VerticalScrollBarWidth() {
    return containerForm().SystemMetric(dialogarea::SYSTEM_METRIC::VerticalScrollBarWidth);
}
QString HeaderAreaSession::DateFormat(qint32 eGuiType) { return m_state.state().GetDateCustomFormat(eGuiType, false); }

// ---- ShortcutSession

bool HeaderAreaSession::InShowDialogFromShortCut() { return m_controller.InShowDialogFromShortCut(); }
void HeaderAreaSession::ShowDialogFromShortCut(qint32 eDialogType, const QString& sAction, bool bEnabled) {
    m_controller.ShowDialogFromShortCut(eDialogType, sAction, bEnabled);
}
qint32 HeaderAreaSession::CurrentDialogType() { return dialogOf(m_controller).CurrentDialogType(); }
void HeaderAreaSession::ShowDialogForRegion(qint32 eDialogType, bool bEnabled, header::Region* objRegion) {
    dialogOf(m_controller).Show(eDialogType, bEnabled, true, QString(), objRegion, nullptr);
}
bool HeaderAreaSession::ContainerHasFocus() { return m_window.ContainerHasFocus(); }
qint32 HeaderAreaSession::CCListInterface() { return m_settings.SessionSettings().CCListInterface(); }
qint32 HeaderAreaSession::QAReviewInterface() { return m_settings.SessionSettings().QAReviewInterface(); }
qint32 HeaderAreaSession::PendingReasonInterface() { return m_settings.SessionSettings().PendingReasonInterface(); }
bool HeaderAreaSession::EnabledForMTReview() {
    return loadedOption(m_state.state(), &QNMTState::clsSettings::EnabledForMTReview);
}
void HeaderAreaSession::SwitchQAHeaderFocus(qint32 lGrid) { m_controller.SwitchQAHeaderFocus(lGrid); }
void HeaderAreaSession::SetActiveGrid(qint32 lGrid) { m_controller.SetActiveGrid(lGrid); }
void HeaderAreaSession::DisplayMTReviewGrid() { m_controller.DisplayMTReviewGrid(); }
void HeaderAreaSession::DisplayPendingReasonGrid() { m_controller.DisplayPendingReasonGrid(); }
void HeaderAreaSession::ResolveSelectedPendingReason() { m_controller.ResolveSelectedPendingReason(); }
void HeaderAreaSession::ReviseGradingScore() { m_controller.ReviseGradingScore(); }
void HeaderAreaSession::PostCommand(win::UINT nCommand) {
    win::PostMessage(m_container.CommandWindow(), nCommand, 0, 0);
}
void HeaderAreaSession::HighlightNextMTRC() { onDocument([](clsDocument& d) { d.HighlightNextMTRC(); }); }
void HeaderAreaSession::HighlightPreviousMTRC() { onDocument([](clsDocument& d) { d.HighlightPreviousMTRC(); }); }
void HeaderAreaSession::HighlightNextPR() { onDocument([](clsDocument& d) { d.HighlightNextPR(); }); }
void HeaderAreaSession::HighlightPreviousPR() { onDocument([](clsDocument& d) { d.HighlightPreviousPR(); }); }
void HeaderAreaSession::HighlightNextQARevision() { onDocument([](clsDocument& d) { d.HighlightNextQARevision(); }); }
void HeaderAreaSession::HighlightPrevQARevision() { onDocument([](clsDocument& d) { d.HighlightPrevQARevision(); }); }
void HeaderAreaSession::ToggleTrackChanges() { onDocument([](clsDocument& d) { d.ToggleTrackChanges(); }); }

}  // namespace editor
