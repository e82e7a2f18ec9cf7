// The main window's side of the command rows: the objects the rows reach, the window's own
// members they call, and the auto-save's view of the session.
#include "frmContainer.h"
#include "ctlDummy.h"

#include "editor/commands/WorkFlowCommands.h"
#include "editor/framer/DSOFramer.h"
#include "editor/session/modAutoSave.h"
#include "editor/toolbar/EditorToolbar.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/modForeGroundUtils.h"

namespace editor {

// The targets are stored before the rows are registered, because RegisterCommandRows reads them
// from m_targets.
void frmContainer::SetCommandTargets(CommandTargets targets) {
    m_targets = std::move(targets);
    RegisterCommandRows();
}

// Gathers the window's members as callbacks, subscribes to the framer and the dummy control,
// registers the rows and last gives the auto-save its session. The callbacks capture this, so they
// are valid only while the window lives. It runs again whenever the targets are replaced.
void frmContainer::RegisterCommandRows() {
    WindowCommands window;
    window.PauseApplication = [this] { PauseApplication(); };
    window.UnloadPauseForm = [this] { UnloadPauseForm(); };
    window.RestartQuillon = [this](bool bCurrentInstance, bool bWordCrashed) { RestartQuillon(bCurrentInstance, bWordCrashed); };
    window.HandleWordCrash = [this](qint32 dwWordPID) { HandleWordCrash(dwWordPID); };
    window.HandleAltKey = [this] { HandleAltKey(); };
    window.FileSaveAs = [this] { FileSaveAs(); };
    window.FilePrint = [this] { FilePrint(); };
    window.ShowOptions = [this] { ShowOptions(); };
    window.ShowFindwell = [this] { ShowFindwell(); };
    window.LinkToNorvane = [this] { LinkToNorvane(); };
    window.ShowTranscriptionMetrics = [this] { ShowTranscriptionMetrics(); };
    window.PDFHelp = [this] { PDFHelp(); };
    window.ReleaseNotes = [this] { ReleaseNotes(); };
    window.DownloadDebugger = [this] { DownloadDebugger(); };
    window.LaunchTrainingLink = [this] { LaunchTrainingLink(); };
    window.QAReviewTraining = [this] { QAReviewTraining(); };
    window.SetPlaySilenceButtons = [this](qint32 nAction, bool bToggle) { m_QNctrl1->SetPlaySilenceButtons(nAction, bToggle); };
    window.HandleEscapeKey = [this] { HandleEscapeKey(); };
    window.SetFocusOnDocument = [this] {
        // The start-up message keeps the foreground until it is answered.
        if (m_bShowingStartupMessage) return;
        // The window is brought to the foreground first and the document takes the focus inside it
        // afterwards.
        modForeGroundUtils::ForceForegroundWindow(win::WindowForObject(this), true);
        SetFocusOnDoc();
    };
    window.ShowWordOpenDialog = [this] { ShowWordOpenDialog(); };
    window.ShowWordFileNewDialog = [this] { ShowWordFileNewDialog(); };
    // The earlier entries are dropped before new ones are added: after a second call the list
    // holds five subscriptions, not ten, and an event is not left with a second entry here for the
    // same handler.
    m_framerSinks.clear();
    m_framerSinks.push_back(m_oFramer->GotFocus.subscribe([this] { oFramer_GotFocus(); }));
    m_framerSinks.push_back(m_oFramer->LostFocus.subscribe([this] { oFramer_LostFocus(); }));
    m_framerSinks.push_back(m_oFramer->OnActivationChange.subscribe([this](bool& bGoingActive) { oFramer_OnActivationChange(bGoingActive); }));
    // Both arguments are passed on by reference, so what the handler writes to them, such as a
    // cancel, reaches the code that raised the event. The activation flag above works the same
    // way.
    m_framerSinks.push_back(m_oFramer->OnFileCommand.subscribe([this](qint32& nItem, bool& bCancel) { oFramer_OnFileCommand(nItem, bCancel); }));
    m_framerSinks.push_back(m_ctlDummy1->GotFocus.subscribe([this] { ctlDummy1_GotFocus(); }));
    RegisterWorkFlowCommands(m_targets, window);
    // The callbacks are moved away in this call, the last one that needs them, so window must not
    // be used below it.
    RegisterReviewCommands(m_targets, std::move(window));
    RegisterDialogCommands(m_targets);
    RegisterPanelRows();

    // The session's callbacks capture this copy by value and do not touch the window. New targets
    // therefore reach the auto-save only through another run of this method.
    const CommandTargets t = m_targets;
    // Treats a getter that was not set and a getter that returns null alike: both give null.
    const auto present = [](const auto& getter) { return getter ? getter() : nullptr; };
    modAutoSave::Session session;
    session.timeOfLastKeystroke = [t, present] {
        TranscriptionSession* s = present(t.session);
        // With no transcription session the time of the last keystroke reads as 0.
        return s ? s->TimeOfLastKeystroke() : 0;
    };
    session.workQueueMode = [t] { return settingsOf(t).WorkQueueMode(); };
    session.pendingReasonInterface = [t] { return settingsOf(t).PendingReasonInterface(); };
    session.qaReviewInterface = [t] { return settingsOf(t).QAReviewInterface(); };
    session.enabledForMTReview = [t] { return stateOf(t).EnabledForMTReview(); };
    session.isVersionGraded = [t] { return stateOf(t).IsVersionGraded(); };
    session.savePendingReasonXML = [t, present] {
        // The controller is looked up at the moment of saving; when there is none, the save is
        // skipped without an error. The two saves below follow the same rule.
        if (CommandController* grids = present(t.controller)) grids->SavePendingReasonXML();
    };
    session.saveMTReviewXML = [t, present] {
        if (CommandController* grids = present(t.controller)) grids->SaveMTReviewXML();
    };
    session.saveQAReviewXML = [t, present] {
        if (CommandController* grids = present(t.controller)) grids->SaveQAReviewXML();
    };
    modAutoSave::SetSession(std::move(session));
}

}  // namespace editor
