/*
 * Installs the command rows that drive the work queue, save and close documents, open Word's file
 * dialogs and reach the window's help, option and link hooks. Queue commands that go through
 * notBusy stop while the queue is busy; depending on the command, the flag is raised by that
 * guard, by the command itself or not at all. Rows keep copies of the targets and look up queue,
 * settings, state and document when a command arrives, while an unset window hook is skipped.
 * NoMTReview, at the end, supplies the own-work test that the review commands also use.
 */
#include "WorkFlowCommands.h"

#include "editor/session/EditorContext.h"
#include "editor/session/EditorExit.h"
#include "editor/session/modQuillonMT.h"
#include "RowSupport.h"
#include "modContainerWndProc.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/editorutil/HelpWindow.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace editor {

namespace {

using rows::action;
using rows::confirm;
using rows::refuse;
using rows::summary;
using rows::trace2;
// Bound to a static inside windowProcSource, which is built on first call, so this does not depend
// on the order in which other files' globals are set up.
const QString& kSource = rows::windowProcSource();

// Same prefix as action, but written to the trace and not to the summary log.
void actionTrace(const QString& name) { trace2(QStringLiteral("INITIAL ACTION: ") + name); }
// Skips an unset hook; calling an empty std::function would throw. Hooks that take arguments do
// not fit this signature and are tested in their own rows.
void call(const std::function<void()>& member) {
    if (member) member();
}

// The busy guard: true when the work flow may start; the busy trace, when given, is
// written and the flag set before the work flow is called.
bool notBusy(CommandWorkFlow& queue, const QString& busyTrace = {}) {
    // A busy queue is only logged: the user gets no box and the command is dropped, not kept for
    // later.
    if (queue.Busy()) {
        summary(QStringLiteral("Queue.Busy.  Exiting."));
        return false;
    }
    // Without a trace text the flag is left alone, and a caller that needs it raised must do so
    // itself, as upload and uploadAndGetNext do.
    if (!busyTrace.isEmpty()) {
        trace2(busyTrace);
        queue.SetBusy(true);
    }
    return true;
}

// Lets an upload through in RDR mode: the v10 review must be in use and the version already
// graded.
bool gradedV10(const CommandTargets& t) {
    return settingsOf(t).QAReviewInterface() == v10Interface && stateOf(t).IsVersionGraded();
}

// +3, +15 and +16 from a keyboard shortcut (wParam 1): refused by its own setting.
bool shortcutAllowed(win::WPARAM wParam, bool hasShortcut, const QString& name) {
    if (wParam != 1) {
        action(name);
        return true;
    }
    // A disabled shortcut leaves only a trace line, such as "INITIAL ACTION: Split Dictation via
    // shortcut but shortcut disabled.", and shows no box. The same command sent with another
    // wParam does not depend on the setting.
    if (!hasShortcut) {
        actionTrace(name + QStringLiteral(" via shortcut but shortcut disabled."));
        return false;
    }
    action(name + QStringLiteral(" via shortcut."));
    return true;
}

void uploadAndGetNext(const CommandTargets& t) {
    CommandWorkFlow& queue = workFlowOf(t);
    action(QStringLiteral("Upload and Get Next"));
    if (!notBusy(queue)) return;
    // In RDR without a v10 grade there is nothing to upload, so the command becomes a plain
    // GetNext. This path leaves the busy flag as it was, which is why notBusy was called without a
    // trace text.
    if (settingsOf(t).WorkQueueMode() == RDR && !gradedV10(t)) {
        queue.GetNext(false);
        summary(QStringLiteral("User Attempted to upload in RDR mode, getting next file instead."));
        return;
    }
    trace2(QStringLiteral("QNMT_UPLOADANDGETNEXT setting Busy = True"));
    // Raised before the call, so that a second command arriving while the upload runs is stopped
    // by notBusy. It is not lowered again in this function.
    queue.SetBusy(true);
    queue.UploadAndGetNext(false);
}

void upload(const CommandTargets& t) {
    CommandWorkFlow& queue = workFlowOf(t);
    action(QStringLiteral("Upload"));
    if (!notBusy(queue)) return;
    // In RDR an upload needs a v10 grade; the other modes upload without that test.
    if (settingsOf(t).WorkQueueMode() != RDR || gradedV10(t)) {
        trace2(QStringLiteral("QNMT_UPLOADCURRENTDICTATION setting Busy = True"));
        queue.SetBusy(true);
        queue.UploadCurrentDictation(false, true, false);
        // Lowered as soon as the call returns, unlike in uploadAndGetNext.
        queue.SetBusy(false);
    } else if (settingsOf(t).QAReviewInterface() == v10Interface) {
        // Reached only in RDR with an ungraded v10 version. When NoMTReview is true, the box does
        // not point to the revise score button; otherwise it names the step that makes the upload
        // possible.
        refuse(modContainerWndProc::NoMTReview(t)
                   ? QStringLiteral("You cannot upload in RDR mode.")
                   : QStringLiteral("You cannot upload in RDR mode until you have clicked the revise score button "
                                    "and modifed the grades."));
    } else {
        refuse(QStringLiteral("You cannot upload in RDR mode."));
    }
}

void split(const CommandTargets& t, win::WPARAM wParam) {
    const qint32 mode = settingsOf(t).WorkQueueMode();
    // The mode is tested before the shortcut setting, so a wrong mode shows its box even when the
    // shortcut is disabled.
    if (mode != Normal && mode != PendingListReview) {
        refuse(QStringLiteral("This action (splitting a dictation) is enabled only when working in Transcription or PLM mode"));
        return;
    }
    if (!shortcutAllowed(wParam, settingsOf(t).SplitHasShortCut(), QStringLiteral("Split Dictation"))) return;
    CommandWorkFlow& queue = workFlowOf(t);
    // The flag goes up only after the mode and shortcut tests have passed, so a refused split does
    // not leave the queue marked busy.
    if (notBusy(queue, QStringLiteral("QNMT_SPLITDICTATION setting Busy = True"))) queue.SplitCurrentDictation();
}

void saveAndClose(const CommandTargets& t) {
    trace::Procedure proc(editorContext(), kSource);
    try {
        documentOf(t).SaveAndCloseQNMTDoc(false, true);
    } catch (const rt::Error& error) {
        // The number fills %1 before the description is appended, so a percent sign in the
        // description is not taken for a placeholder.
        QString text = QStringLiteral("Unable to save Quillon Document.  Error %1: ").arg(error.number()) +
                       error.description();
        modAppTrace::ErrMsgBox(text);
        // Runs after the box has been shown, so the user has read the save error before the
        // document is handled as a failed load.
        proc.ignoring([&] { documentOf(t).HandleFailedLoad(); });
    }
}

void templateChooser(const CommandTargets& t) {
    action(QStringLiteral("Insert Template"));
    constexpr qint32 V6Interface = 1;
    if (settingsOf(t).TemplateInterface() == V6Interface) {
        // PostMessage only queues the request for the add-in's window and returns at once, so the
        // summary line below can be written before a chooser appears. The other branch calls the
        // document directly and logs after the call.
        win::PostMessage(win::HWND(modQuillonMT::AddinMessageHwnd()), win::WM_USER + 94, 0, 0);
        summary(QStringLiteral(" ? V6Interface: ") + QStringLiteral("Show Template Chooser"));
    } else {
        documentOf(t).ShowTemplateChooser();
        summary(QStringLiteral("chooser V8Interface: ") + QStringLiteral("Show Template Chooser"));
    }
}

}  // namespace

void RegisterWorkFlowCommands(CommandTargets targets, WindowCommands window) {
    using modContainerWndProc::SetCommandRow;
    // The rows outlive this function, so each captures its own copy of t or w.
    const CommandTargets t = std::move(targets);
    const WindowCommands w = std::move(window);

    SetCommandRow(ContainerCommand::GetNextDictation, [t](win::WPARAM) {
        action(QStringLiteral("Get Next Dictation"));
        CommandWorkFlow& queue = workFlowOf(t);
        // The flag is raised inside the condition, so the question whether a document is loaded is
        // asked with the queue already marked busy.
        if (notBusy(queue, QStringLiteral("QNMT_GETNEXTDICTATION setting Busy = True")))
            queue.GetNext(documentOf(t).QuillonDocumentLoaded());
    });
    SetCommandRow(ContainerCommand::UploadAndGetNext, [t](win::WPARAM) { uploadAndGetNext(t); });
    SetCommandRow(ContainerCommand::Upload, [t](win::WPARAM) { upload(t); });
    // This row passes wParam on, since split must know whether a shortcut sent the command.
    SetCommandRow(ContainerCommand::SplitDictation, [t](win::WPARAM wParam) { split(t, wParam); });
    SetCommandRow(ContainerCommand::SplitByShortcut, [t](win::WPARAM) {
        action(QStringLiteral("Split Dictation via shortcut"));
        workFlowOf(t).SplitCurrentDictation();
    });
    SetCommandRow(ContainerCommand::CreateDictation, [t](win::WPARAM wParam) {
        // The shortcut test comes before the busy guard, because the guard raises the flag and a
        // disabled shortcut must not leave it set.
        if (!shortcutAllowed(wParam, settingsOf(t).CreateHasShortCut(), QStringLiteral("Create Dictation"))) return;
        CommandWorkFlow& queue = workFlowOf(t);
        if (notBusy(queue, QStringLiteral("QNMT_CREATEDICTATION setting Busy = True"))) queue.CreateDictation();
    });
    SetCommandRow(ContainerCommand::UploadAndCreateDictation, [t](win::WPARAM wParam) {
        // Governed by the same setting as plain Create Dictation: turning that shortcut off turns
        // this one off too.
        if (!shortcutAllowed(wParam, settingsOf(t).CreateHasShortCut(), QStringLiteral("Upload and Create Dictation")))
            return;
        CommandWorkFlow& queue = workFlowOf(t);
        if (notBusy(queue, QStringLiteral("QNMT_UPLOADANDCREATEDICTATION setting Busy = True")))
            queue.UploadAndCreateDictation();
    });
    SetCommandRow(ContainerCommand::ShowAmendment, [t](win::WPARAM) {
        action(QStringLiteral("Show Amendment Dialog"));
        // Reads the guard without a trace text, so the dialog opens only on an idle queue but does
        // not mark it busy.
        if (notBusy(workFlowOf(t))) documentOf(t).ShowAmendmentDialog();
    });
    SetCommandRow(ContainerCommand::GetHighPriorityDictation, [t](win::WPARAM) {
        action(QStringLiteral(" Get High Priority Dictation"));
        CommandWorkFlow& queue = workFlowOf(t);
        // From here the queue is marked busy, and CloseBusyEvent is called before the attempt to
        // fetch.
        if (!notBusy(queue, QStringLiteral("QNMT_GETHIGHPRIORITYDICTATION setting Busy = True"))) return;
        queue.CloseBusyEvent();
        queue.TryToGetHighPriorityDictation();
    });
    SetCommandRow(ContainerCommand::ShowWorkQueue, [t](win::WPARAM) {
        action(QStringLiteral("Show Workqueue"));
        workFlowOf(t).Show();
    });
    SetCommandRow(ContainerCommand::NextFileDownloaded, [t](win::WPARAM wParam) {
        // Here wParam stands for a passed string, not a flag, and StringPassed turns it into the
        // name.
        QString name = modContainerWndProc::StringPassed(wParam);
        trace2(QStringLiteral("Passing ") + name + QStringLiteral(" to HandleNextFileToDownload"));
        workFlowOf(t).HandleNextFileDownloaded(name);
    });
    SetCommandRow(ContainerCommand::NewDictationCreated, [t](win::WPARAM wParam) {
        QString name = modContainerWndProc::StringPassed(wParam);
        trace2(QStringLiteral("Passing ") + name + QStringLiteral(" to HandleNewDictationCreated"));
        workFlowOf(t).HandleNewDictationCreated(name);
    });
    SetCommandRow(ContainerCommand::SaveAndClose, [t](win::WPARAM) { saveAndClose(t); });
    SetCommandRow(ContainerCommand::PendingNote, [t](win::WPARAM) {
        // The version 10 pending reasons take the place of the note: the key says where they are.
        if (settingsOf(t).PendingReasonInterface() == v10Interface) {
            action(QStringLiteral("Show Pending Note (Not supported (ignored) in v10 PLM)"));
            refuse(QStringLiteral("'Show Pending Note' is not used with v10 Pending Reasons.  Alt-Shift-V adds a pending "
                                  "reason; Alt-Shift-P moves the cursor to the Pending Reason Grid."));
            return;
        }
        action(QStringLiteral("Show Pending Note (v9 PLM)"));
        documentOf(t).ShowHoldNoteDialog();
    });
    SetCommandRow(ContainerCommand::TemplateChooser, [t](win::WPARAM) { templateChooser(t); });
    SetCommandRow(ContainerCommand::ShowInstructionDialog, [t](win::WPARAM) { documentOf(t).ShowInstructionDialog(); });

    SetCommandRow(ContainerCommand::FileSaveAs, [w](win::WPARAM) {
        action(QStringLiteral("FileSaveAs"));
        call(w.FileSaveAs);
    });
    SetCommandRow(ContainerCommand::FileOpen, [w](win::WPARAM) {
        // The question comes before the action line, so a user who answers No leaves no FileOpen
        // entry. FileNew below keeps the same order.
        if (!confirm(QStringLiteral("You are about to open a Word document.  Is that what you want to do?"))) return;
        action(QStringLiteral("FileOpen"));
        call(w.ShowWordOpenDialog);
    });
    SetCommandRow(ContainerCommand::FileNew, [w](win::WPARAM) {
        if (!confirm(QStringLiteral("You are about to open a new Word document.  Is that what you want to do?"))) return;
        action(QStringLiteral("FileNew"));
        call(w.ShowWordFileNewDialog);
    });
    SetCommandRow(ContainerCommand::FilePrint, [w](win::WPARAM) {
        action(QStringLiteral("FilePrint"));
        call(w.FilePrint);
    });
    SetCommandRow(ContainerCommand::AltKey, [w](win::WPARAM) { call(w.HandleAltKey); });
    SetCommandRow(ContainerCommand::EscapeKey, [w](win::WPARAM) { call(w.HandleEscapeKey); });
    SetCommandRow(ContainerCommand::SetFocusOnDocument, [w](win::WPARAM) {
        trace2(QStringLiteral("Received QNMT_SETFOCUSONDOC message"));
        call(w.SetFocusOnDocument);
    });
    SetCommandRow(ContainerCommand::RestartWord, [w](win::WPARAM wParam) {
        trace2(QStringLiteral("Received RestartWord message"));
        // This hook takes an argument, so it is tested here and not through call. The message's
        // wParam is narrowed to 32 bits on the way.
        if (w.HandleWordCrash) w.HandleWordCrash(qint32(wParam));
    });
    SetCommandRow(ContainerCommand::PauseApplication, [w](win::WPARAM) {
        action(QStringLiteral("Paused application"));
        call(w.PauseApplication);
    });
    SetCommandRow(ContainerCommand::UnloadPauseForm, [w](win::WPARAM) {
        trace2(QStringLiteral("Unload Pause Form"));
        call(w.UnloadPauseForm);
    });
    SetCommandRow(ContainerCommand::RestartEditor, [w](win::WPARAM) {
        if (w.RestartQuillon) w.RestartQuillon(false, false);
    });
    SetCommandRow(ContainerCommand::EndEditor, [](win::WPARAM) {
        trace2(QStringLiteral("Received QNMT_ENDQUILLONMT message"));
        // The previous window procedure is put back before the editor ends; after EndEditorNow
        // there may be no chance to do it.
        modContainerWndProc::RestorePrevWndProc();
        EndEditorNow();
    });
    SetCommandRow(ContainerCommand::ShowOptions, [w](win::WPARAM) {
        action(QStringLiteral("Show Options"));
        call(w.ShowOptions);
    });
    SetCommandRow(ContainerCommand::ShowTranscriptionSearch, [w](win::WPARAM) {
        action(QStringLiteral("Show Transcription Search"));
        call(w.ShowFindwell);
    });
    SetCommandRow(ContainerCommand::LinkToNorvane, [w](win::WPARAM) {
        action(QStringLiteral("Go to Kestrel | Norvane Link"));
        call(w.LinkToNorvane);
    });
    SetCommandRow(ContainerCommand::ShowTranscriptionMetrics, [w](win::WPARAM) {
        action(QStringLiteral("Show Transcription Metrics"));
        call(w.ShowTranscriptionMetrics);
    });
    SetCommandRow(ContainerCommand::ShowAbout, [t](win::WPARAM) {
        action(QStringLiteral("Show Help About"));
        // The form is shown first, and the handle that call returns is what gets raised to the
        // top. The problem report row works the same way.
        ModWindowUtils::PutWindowOnTop(win::HWND(stateOf(t).ShowAboutForm()));
    });
    SetCommandRow(ContainerCommand::ShowProblemReport, [t](win::WPARAM) {
        action(QStringLiteral("Show Problem Report Form"));
        ModWindowUtils::PutWindowOnTop(win::HWND(stateOf(t).ShowProblemReportForm()));
    });
    SetCommandRow(ContainerCommand::PdfHelp, [w](win::WPARAM) {
        call(w.PDFHelp);
        // Logged after the hook and under a source of its own, so a search for the window
        // procedure's name does not find this line.
        action(QStringLiteral("PDFHELP"), QStringLiteral("modContainerWndProc.PDFHELP"));
    });
    SetCommandRow(ContainerCommand::ReleaseNotes, [w](win::WPARAM) {
        action(QStringLiteral("Release Notes"), QStringLiteral("modContainerWndProc.RELEASENOTES"));
        call(w.ReleaseNotes);
    });
    SetCommandRow(ContainerCommand::DownloadDebugger, [w](win::WPARAM) {
        call(w.DownloadDebugger);
        action(QStringLiteral("DOWNLOAD MICROSOFT DEBUGGER"), QStringLiteral("modContainerWndProc.DOWNLOADMICROSOFTDEBUGGER"));
    });
    SetCommandRow(ContainerCommand::ShowHelp, [](win::WPARAM) {
        QString helpFile;
        modHelpFile::ShowHelp(0, modHelpFile::HelpContextNamed(QStringLiteral("frmContainer")), helpFile);
        action(QStringLiteral("SHOW HELP"), QStringLiteral("modContainerWndProc.SHOWHELP"));
    });
    SetCommandRow(ContainerCommand::SetPlaySilenceButtons, [w](win::WPARAM wParam) {
        // Any nonzero wParam arrives as true and zero as false.
        if (w.SetPlaySilenceButtons) w.SetPlaySilenceButtons(9, wParam != 0);
        action(QStringLiteral("SETPLAYSILENCEBUTTONS"), QStringLiteral("modContainerWndProc.SETPLAYSILENCEBUTTONS"));
    });
    SetCommandRow(ContainerCommand::CheckHighPriorityMessage, [t](win::WPARAM) {
        trace2(QStringLiteral("Checking for high priority message"));
        CommandState& state = stateOf(t);
        // Asks first, so a check with no message waiting changes nothing on screen.
        if (state.HaveHighPriorityMessage()) state.DisplayHighPriorityMessage();
    });
    SetCommandRow(ContainerCommand::HideWorkQueue, [t](win::WPARAM) {
        trace2(QStringLiteral("Handling QNMT_SETWORKQUEUEINVISIBLE"));
        // Tests both the provider and the state it returns, where the other rows go through
        // stateOf, so a hide request is ignored when there is no state.
        CommandState* state = t.state ? t.state() : nullptr;
        if (state && state->WorkQueueDialogVisible()) state->SetWorkQueueDialogVisible(false);
    });
}

}  // namespace editor

namespace modContainerWndProc {

// True means that the current user may not review this document. It starts as true, so each early
// return below refuses, and only the comparison at the end can allow a review.
bool NoMTReview(const editor::CommandTargets& targets) {
    trace::Procedure proc(editor::editorContext(), QStringLiteral("modContainerWndProc.NoMTReview"));
    bool result = true;
    proc.logged([&] {
        const QString login = editor::settingsOf(targets).Transcriptionist();
        // Without a login the user cannot be told apart from the uploader, so the answer stays
        // true. The return leaves only the lambda.
        if (login.isEmpty()) return;
        editor::CommandState& state = editor::stateOf(targets);
        const QString uploadLogin = state.DocumentUploadLogin();
        // With neither an upload login nor a linked document, nothing shows whose work it is, and
        // the answer stays true.
        if (uploadLogin.isEmpty() && state.LinkedDocumentID().isEmpty()) return;
        // The same login on both sides gives true: own work. A different one gives false, and so
        // does an empty upload login on a linked document, since the current login is known not to
        // be empty here.
        result = login == uploadLogin;
    });
    return result;
}

}  // namespace modContainerWndProc
