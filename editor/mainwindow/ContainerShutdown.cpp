// The main window's answer to a close request (with its questions about a loaded
// dictation and about leaving), the abnormal-shutdown test with its support prompt, and
// the clean-up, which ends in the crash-recovery program or a restart in this process
// when the close was forced.
#include "frmContainer.h"

#include "editor/commands/modContainerWndProc.h"
#include "editor/framer/DSOFramer.h"
#include "editor/session/EditorContext.h"
#include "editor/session/modQuillonMT.h"
#include "editor/startup/frmProgressTimer.h"
#include "editor/startup/LifecycleForms.h"
#include "editor/startup/frmTestDisplay.h"
#include "platform/forms/TimerControl.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/word/Application.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QApplication>
#include <QFile>

using trace::Procedure;

namespace editor {

namespace {
constexpr qint32 vbYesNo = 4, vbYes = 6;
void trace2(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlNORMALLOG);
}
QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

// Builds the text that Form_QueryUnload puts before its exit question. One id, 12, gives
// "Dictation 12 has not been uploaded yet"; 12 and 15 give "Dictations 12, 15 have not been
// uploaded yet". No ids give an empty string, which the caller reads as nothing waiting. The
// closing blank line separates the notice from the question.
QString frmContainer::WaitingUploadsNotice(const QStringList& ids) {
    if (ids.isEmpty()) return QString();
    const bool one = ids.size() == 1;
    const QString it = one ? QStringLiteral("it") : QStringLiteral("them");
    return (one ? QStringLiteral("Dictation ") + ids.front() + QStringLiteral(" has")
                : QStringLiteral("Dictations ") + ids.join(QStringLiteral(", ")) + QStringLiteral(" have")) +
           QStringLiteral(" not been uploaded yet: the server could not be reached or did not take ") + it +
           QStringLiteral(".  Quillon MT sends ") + it + QStringLiteral(" again as soon as it can; if you exit now, ") + (one ? QStringLiteral("it is") : QStringLiteral("they are")) +
           QStringLiteral(" sent the next time you log in.\r\n\r\n");
}

// ---- The close request

void frmContainer::Form_QueryUnload(bool& bCancel, qint32 nUnloadMode) {
    // The close passes through stages: an abnormal end, documents outside the window, the loaded
    // dictation, and the exit itself. Setting bCancel keeps the window open; a return that leaves
    // it false lets the close go on.
    Procedure proc(editorContext(), QStringLiteral("frmContainer.Form_QueryUnload"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        // The test does more than answer: for an abnormal end it also starts the support timer.
        // The cancel keeps the window alive for that timer, which asks for the close again later.
        if (IsAbnormalShutDown(nUnloadMode)) {
            modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("Canceling unload because of Abnormal Shutdown"));
            bCancel = true;
            return;
        }
        // The user's own documents first: Cancel on one leaves everything as it was.
        if (!m_bForcingProcessTermination && !CloseOutsideWordDocuments()) {
            trace2(proc.source(), QStringLiteral("A document outside the main window was kept open.  Canceling unload"));
            bCancel = true;
            return;
        }
        if (!m_objDocument) return;
        proc.step();
        CommandDocument* document = m_targets.document ? m_targets.document() : nullptr;
        const bool loaded = m_objDocument->QuillonDocumentLoaded();
        // Yes to closing the dictation is the answer to the exit as well: one exit, one question.
        bool exitConfirmed = false;
        // After a crash of the word processor there is no living document to ask about or save, so
        // this block and the closing of Word further down are both passed over.
        if (loaded && !m_bWordCrashed) {
            if (!m_bForcingProcessTermination && !m_bLoginCanceled) {
                trace2(proc.source(), QStringLiteral("Canceling Unload"));
                // The cancel is set before the question, so a No, or a failure while asking,
                // leaves the window open.
                bCancel = true;
                const bool limitAltN = m_targets.settings && settingsOf(m_targets).LimitAltNQueue();
                qint32 answer;
                // The split dictation is tested first, so its warning wins even where the queue
                // limit applies too. Only the pending list mode says the text "will be" lost; the
                // other modes say "may be".
                if (document && document->IsNewSplitSegmentContainingText()) {
                    const bool pendingList = settingsOf(m_targets).WorkQueueMode() == PendingListReview;
                    answer = modAppTrace::MsgBox(
                        QStringLiteral("You are about to close a split dictation.  If you do not upload this dictation ") +
                            (pendingList ? QStringLiteral("prior to logging out of Quillon, the text which it contains will be lost.")
                                         : QStringLiteral("prior to logging out of Quillon, the text which it contains may be lost.")) +
                            QStringLiteral("\r\n\r\nAre you sure you want to close this document?"),
                        vbYesNo, {}, 3);
                } else if (limitAltN) {
                    answer = modAppTrace::MsgBox(
                        QStringLiteral("If you close this document, Quillon will unlock it and you will lose any changes which "
                                       "you have made to it.\r\n\r\nClick \"Yes\" to close this document and lose all changes "
                                       "to it.\r\nClick \"No\" to return to your current document"),
                        vbYesNo, QStringLiteral("Quillon MT"), 3);
                } else {
                    answer = modAppTrace::MsgBox(
                        QStringLiteral("You currently have an Quillon document loaded.  Are you sure you want to close it?"),
                        vbYesNo, QStringLiteral("Quillon MT"), 3);
                }
                if (answer != vbYes) return;
            }
            // From here on each step goes on after a failure.
            const auto ignoring = [&](const std::function<void()>& step) {
                // Each step gets its own Procedure, so a failed save still lets the new document
                // be embedded and the dictation be unlocked.
                Procedure inner(editorContext(), proc.source());
                inner.ignoring(step);
            };
            const bool limitAltN = m_targets.settings && settingsOf(m_targets).LimitAltNQueue();
            QString id, location, status, configFile;
            // The unlock details are fetched while the dictation is still loaded; they are needed
            // after it has been closed.
            if (limitAltN) ignoring([&] { workFlowOf(m_targets).GetUnlockInfo(id, location, status, configFile); });
            ignoring([&] { documentOf(m_targets).SaveAndCloseQNMTDoc(false, true); });
            ignoring([&] { m_objDocument->EmbedNewDoc(true); });
            // An empty id means the details could not be had or there were none, and then nothing
            // is unlocked.
            if (limitAltN && !id.isEmpty())
                ignoring([&] { stateOf(m_targets).UnlockSingleDictation(id, location, status, configFile, true); });
            // The cancel is still set only when the question was asked and answered with Yes. A
            // forced close or a canceled login went past the question, so it returns here and does
            // not reach the exit question or the closing of Word.
            if (!bCancel) return;
            bCancel = false;
            exitConfirmed = true;
        }
        if (m_bWordCrashed) return;
        trace2(proc.source(), QStringLiteral("No Quillon documents loaded.  Closing down Word."));
        // Yes is the default, so a forced close, a canceled login or a missing state link goes on
        // without a question.
        qint32 answer = vbYes;
        if (!m_bLoginCanceled && !m_bForcingProcessTermination && m_targets.state) {
            // An upload still on its way is worth the question even where the institution
            // does not ask: leaving now leaves it for the next login.
            const QString waiting = WaitingUploadsNotice(stateOf(m_targets).WaitingUploads());
            // Waiting uploads bring up the question even after a Yes to closing the dictation,
            // since that Yes said nothing about them. With none waiting, it is asked only if the
            // setting wants it and no Yes was given yet.
            if (!waiting.isEmpty() || (stateOf(m_targets).PromptOnExit() && !exitConfirmed))
                answer = modAppTrace::MsgBox(waiting + QStringLiteral("Do you really want to exit Quillon MT?"), vbYesNo,
                                             QStringLiteral("Quillon MT"), 3);
        }
        if (answer != vbYes) {
            bCancel = true;
            return;
        }
        StartProgressStatus(QStringLiteral("Closing Quillon's Microsoft Word Documents..."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // From here on errors are no longer shown to the user, as the closing of Word has begun.
        modAppTrace::SetDisplayErrorsToUser(false);
        // The destructor takes the wait cursor off on each way out of the block, an exception
        // included, so the override cannot be left behind.
        const struct RestoreCursor {
            ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
        } restoreCursor;
        proc.step();
        WordAppLink* wordApp = m_objDocument->WordAppObject();
        word::Application* application = wordApp ? wordApp->Application() : nullptr;
        if (application) {
            const auto normal = application->NormalTemplate();
            // A changed Normal template is saved here with alerts switched off, so that Word does
            // not stop the exit with a question about it.
            if (normal && !normal->Saved()) {
                application->SetDisplayAlerts(0);
                normal->Save();
            }
        }
        // The wrapper records the documents, restores the window state and drops the document's
        // address before its own teardown, and all of this comes before CloseDoc.
        if (CommandWordApp* wrapper = m_targets.wordApp ? m_targets.wordApp() : nullptr) {
            wrapper->RecordCurrentDocuments(QStringLiteral("frmContainer.QueryUnload before CloseDoc"));
            wrapper->RestoreOriginalWindowState(true);
            wrapper->SetDocumentObjectAddress(0);
            wrapper->TearDown();
        }
        m_objDocument->CloseDoc();
        StopProgressStatus({});
        trace2(proc.source(), QStringLiteral("Finished closing down Word."));
    });
}

// ---- Abnormal shutdown

bool frmContainer::IsAbnormalShutDown(qint32 nUnloadMode) {
    // True means the close must be held back. On that path the method also marks the abnormal end,
    // notes its kind for the timer and starts the timer; the ordinary closes return early and
    // leave the timer alone.
    Procedure proc(editorContext(), QStringLiteral("frmContainer.IsAbnormalShutDown"));
    bool abnormal = false;
    proc.logged([&] {
        // An existing crash flag file outranks the unload mode: the close is then treated as an
        // ordinary one and no support prompt follows.
        if (QFile::exists(modAppTrace::CrashFlagFile())) {
            trace2(proc.source(), QStringLiteral("Detected crash.flg"));
            return;
        }
        switch (nUnloadMode) {
        case forms::AppWindows:
            // The end of Windows is held back only until the timer has ticked. With the count at 0
            // the close is canceled and the timer started; from 1 on the request passes, so the
            // later Unload is not stopped here.
            if (m_iSupportPromptTicks >= 1) return;
            m_iAbnormalShutDownKind = forms::AppWindows;
            modAppTrace::MarkAbnormalProcessEnd(QStringLiteral("OS-Shutdown"));
            trace2(proc.source(), QStringLiteral("Canceling shutdown because of OS Shutdown."));
            abnormal = true;
            break;
        case forms::AppTaskManager:
            trace2(proc.source(), QStringLiteral("Canceling shutdown because of task manager shutdown."));
            modAppTrace::MarkAbnormalProcessEnd(QStringLiteral("TaskManager-ShutDown"));
            m_iAbnormalShutDownKind = forms::AppTaskManager;
            abnormal = true;
            break;
        case 5: trace2(proc.source(), QStringLiteral("Form closed because owner is shutting down.")); return;
        case forms::FormControlMenu: trace2(proc.source(), QStringLiteral("Form closed from control menu.")); return;
        default: return;
        }
        // The timer is made once and used again by later requests. It fires every 100
        // milliseconds, so the prompt opens after the close request has returned.
        if (!m_tmrSupportPrompt) {
            m_tmrSupportPrompt = std::make_unique<forms::TimerControl>([this] { tmrSupportPrompt_Timer(); });
            m_tmrSupportPrompt->SetInterval(100);
        }
        m_tmrSupportPrompt->SetEnabled(true);
    });
    return abnormal;
}

// A tick while the question or the input box is open does nothing: the one shown answers.
// The desktop session is already ending after a Windows shutdown, so the editor only
// closes; it never asks for a reboot of its own.
void frmContainer::tmrSupportPrompt_Timer() {
    if (m_bInSupportPrompt) return;
    m_bInSupportPrompt = true;
    // The flag is a guard against re-entry, because the event loop of an open dialog can deliver
    // further ticks. The destructor clears it on each return and on an exception; left set, it
    // would silence the timer for good.
    const struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{m_bInSupportPrompt};
    Procedure proc(editorContext(), QStringLiteral("frmContainer.tmrSupportPrompt_Timer"));
    try {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        // Ticks turned away by the guard are not counted. The first one that gets through makes
        // the count 1, the value ShowShutdownSupportPrompt waits for and the one from which
        // IsAbnormalShutDown lets a Windows end pass.
        ++m_iSupportPromptTicks;
        if (m_iAbnormalShutDownKind != forms::AppWindows && m_iAbnormalShutDownKind != forms::AppTaskManager) return;
        proc.step();
        // A Yes is noted before the restart begins, because ForcedEnd passes it to the recovery
        // program as RESTART=True.
        if (bfnRestartQuillon()) {
            m_bRestartRequested = true;
            RestartQuillon(false, false);
            return;
        }
        ShowShutdownSupportPrompt();
    } catch (...) {
        proc.logged([] { throw; });
        // After a failure the editor still goes out through the recovery path; a second failure
        // there is ignored so that it does not leave the timer's handler.
        proc.ignoring([&] { RestartQuillon(false, false); });
        return;
    }
    // The timer goes on ticking, so the close is asked for again until the window is gone.
    proc.ignoring([&] {
        // Both flags must be set before Unload. The first skips the close questions and leads
        // Cleanup to ForcedEnd; the second makes ForcedEnd return without starting the recovery
        // program.
        m_bForcingProcessTermination = true;
        m_bEndingWithoutRestart = true;
        Unload();
    });
}

void frmContainer::ShowShutdownSupportPrompt() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.ShowShutdownSupportPrompt"));
    proc.logged([&] {
        // Later ticks only repeat the close request, so the reason is asked for once, on the first
        // counted tick.
        if (m_iSupportPromptTicks != 1) return;
        const std::optional<QString> reason = prompt::service().inputBox(
            QStringLiteral("You are shutting down Windows before Quillon MT has been completely shut down.\r\n"
                           "To help us support you better, please tell us why you needed to do this.\r\n"
                           "Thank you very much."),
            QStringLiteral("Quillon MT"), {});
        // The entry is written even without an answer; the reason is then empty.
        modAppTrace::LogPrematureShutDown(
            proc.source(), QStringLiteral("Quillon MT Shut Down Prematurely because of Operating System ShutDown.\r\n"
                                          "Reason given: \r\n") +
                               reason.value_or(QString()));
    });
}

bool frmContainer::bfnShowShutDownWarningPrompt() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.bfnShowShutDownWarningPrompt"));
    return proc.logged([&] {
        // Without a state object the session's errors cannot be asked for, so the warning is
        // shown.
        if (!modQuillonMT::StateMain()) {
            trace2(proc.source(), QStringLiteral("StateMain is nothing. Showing warning."));
            return true;
        }
        // In a session with communications errors the warning is left out, and bfnRestartQuillon
        // then answers that no restart is wanted.
        if (stateOf(m_targets).SessionHadCommunicationsErrors()) {
            trace2(proc.source(), QStringLiteral("Session had communications errors.  Don't show warning."));
            return false;
        }
        trace2(proc.source(), QStringLiteral("Session did not have communications errors.  Showing warning."));
        return true;
    });
}

bool frmContainer::bfnRestartQuillon() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.bfnRestartQuillon"));
    return proc.logged([&] {
        // This stays false when the warning is not shown, so a restart needs an explicit Yes.
        bool restart = false;
        if (bfnShowShutDownWarningPrompt()) {
            trace2(proc.source(), QStringLiteral("Loading warning"));
            frmShutdownWarning warning;
            // The warning stays above other windows so that it is not hidden behind them while the
            // system is closing.
            warning.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            modQuillonMT::ShowFormModally(warning);
            restart = warning.Yes();
        }
        trace2(proc.source(), QStringLiteral("Returning ") + boolText(restart));
        return restart;
    });
}

// ---- The end of the window

void frmContainer::ReleaseModuleReferences() {
    // These module pointers do not own their objects. Cleanup clears them before it releases the
    // document; the queue's pointer is cleared separately, in the step that tears the queue down.
    modQuillonMT::SetDocument(nullptr);
    modQuillonMT::SetStateMain(nullptr);
}

// Every failing step is logged and the next one runs.
void frmContainer::Cleanup() {
    if (m_bCleanedUp) return;
    // The flag is set before the first step, so a second call that arrives while the event loop
    // runs below returns at once. RestartFromCurrentInstance clears it for the next session.
    m_bCleanedUp = true;
    const QString source = QStringLiteral("frmContainer.Cleanup");
    // The steps run in a fixed order but fail separately: each has its own Procedure that logs the
    // error.
    const auto step = [&](const std::function<void()>& body) {
        Procedure proc(editorContext(), source);
        proc.logged(body);
    };
    // The command window goes before the monitors' pause, which runs the event loop: a
    // dictation that Get Next downloaded while the exit was asked would otherwise open then,
    // into a window whose word processor is already closed down.
    step([&] {
        // A tick during the clean-up could ask for another Unload, so the timer is stopped first.
        if (m_tmrSupportPrompt) m_tmrSupportPrompt->SetEnabled(false);
        modContainerWndProc::SetCommandRow(0, {});
        m_frmSubClass.reset();
    });
    step([&] { CheckProcMonStatus(); });
    step([&] { trace2(source, QStringLiteral("Entering sub")); });
    step([&] {
        // A crashed instance has no lock to release and no document to count down.
        if (m_bWordCrashed) return;
        modQuillonMT::UnlockWord();
        CommandWordApp* wrapper = m_targets.wordApp ? m_targets.wordApp() : nullptr;
        if (wrapper) wrapper->SetQuillonDocumentCount(wrapper->QuillonDocumentCount() - 1);
    });
    step([&] {
        // The template chooser is torn down only for interface setting 2, and while the document
        // object still exists.
        if (!m_targets.settings || settingsOf(m_targets).TemplateInterface() != 2) return;
        trace2(source, QStringLiteral("Starting TEmplateChooser.Cleanup"));
        if (m_targets.document && m_targets.document()) documentOf(m_targets).TearDownTemplateChooser();
        trace2(source, QStringLiteral("finished TemplateChooser.Cleanup"));
    });
    step([&] {
        // The ordinary shutdown call is left out of a forced end, where ForcedEnd takes over. It
        // needs the state object, so it must come before the step that releases that object.
        if (!m_bForcingProcessTermination && m_objQuillonState)
            m_objQuillonState->CallShutDown(qint32(win::GetCurrentProcessId()));
    });
    step([&] {
        trace2(source, QStringLiteral("After calling shutdown.  Dereferencing m_objQuillonState"));
        // The subscriptions go before the state object they listen to, so no event reaches the
        // window while the object is being destroyed.
        m_stateSinks.clear();
        m_objQuillonState.reset();
    });
    step([&] { ReleaseModuleReferences(); });
    step([&] {
        if (m_bWordCrashed) return;
        // A document still open is closed while the framer that shows it is there.
        if (m_objDocument) {
            m_objDocument->CloseDoc();
            if (CommandDocument* document = m_targets.document ? m_targets.document() : nullptr) document->TearDown();
        }
        m_objDocument.reset();
        trace2(source, QStringLiteral("Tearing down queue."));
        // The queue is torn down through its link while the object still exists; then the owner is
        // reset, and the module pointer last.
        if (CommandWorkFlow* queue = m_targets.workFlow ? m_targets.workFlow() : nullptr) queue->TearDown();
        m_objQueue.reset();
        modQuillonMT::SetQueue(nullptr);
    });
    step([&] {
        trace2(source, QStringLiteral("Tearing down DialogController"));
        m_objDialogController.reset();
    });
    step([&] {
        // A restart in this process goes on using these two forms, so they are released only when
        // the editor really ends.
        if (m_bRestartInProcess) return;
        m_frmProgressTimer.reset();
        m_frmTestDisplay.reset();
    });
    step([&] {
        // The trace of the forms still loaded at this point helps to find one that keeps the
        // program from ending.
        QString list = QStringLiteral("List of open forms:");
        for (forms::Form* form : forms::loadedForms()) list += QStringLiteral("\r\n") + form->objectName();
        trace2(source, list);
    });
    step([&] { CleanupOutsideContainerWordApp(); });
    step([&] { CloseParentWordApp(); });
    step([&] {
        // In a forced end the crash handler is kept; only an ordinary close releases it here.
        if (m_bForcingProcessTermination) ForcedEnd();
        else m_objCrashHandler.reset();
    });
    step([&] {
        // The handle is set to 0 after closing, because a restart in this process can bring the
        // same window through Cleanup again, and the handle must not be closed twice.
        if (m_hStartupEvent) win::CloseHandle(m_hStartupEvent);
        m_hStartupEvent = 0;
        trace2(source, QStringLiteral("Exiting sub"));
    });
    if (m_bRestartInProcess && m_bForcingProcessTermination) return;  // the session is built again
    hide();
    SessionClosed.fire();
}

// A forced end either ends the editor's other processes for a restart in this process or
// hands the editor to the crash-recovery program, told whether the user asked to restart
// after an abnormal shutdown. The program runs from an argument list. The end of a session
// the system ends, where she did not ask to restart, is the session's last: the recovery
// program would start the editor again after all.
void frmContainer::ForcedEnd() {
    const QString source = QStringLiteral("frmContainer.Cleanup");
    // This is tested before anything else, so ending without a restart outranks both the
    // in-process restart and the recovery program.
    if (m_bEndingWithoutRestart) {
        trace2(source, QStringLiteral("The session ends without a restart."));
        return;
    }
    trace2(source, QStringLiteral("Calling CallTerminateQuillon"));
    // RestartQuillon goes on in this process after Cleanup, so the recovery program must not be
    // started as well.
    if (m_bRestartInProcess) {
        qint32 processId = 0;
        if (terminateQuillon)
            terminateQuillon(0, false, false, false);
        else
            modAppTrace::CallTerminateQuillon(processId, false, false, false);
        return;
    }
    // The first element is the program itself, the rest are its arguments. After a Yes to the
    // shutdown warning the last one reads RESTART=True, otherwise RESTART=False.
    const QStringList arguments{modAppTrace::ProgramFile(modAppTrace::ModulePath(), QStringLiteral("QNMTCrashRecovery")),
                                QStringLiteral("APPPATH=") + modAppTrace::AppPath(),
                                QStringLiteral("LOGROOT=") + m_sLogRoot,
                                QStringLiteral("RESTART=") + boolText(m_bRestartRequested)};
    // A function set in the member receives the same argument list and replaces the real process
    // start.
    if (startCrashRecovery) {
        startCrashRecovery(arguments);
        return;
    }
    win::STARTUPINFO startup;
    startup.dwFlags = win::STARTF_USESHOWWINDOW;
    startup.wShowWindow = win::SW_SHOWMINIMIZED;
    win::PROCESS_INFORMATION started;
    // A failed start raises error 53 with the program's path. ForcedEnd runs inside a Cleanup
    // step, so the error is logged there and the remaining steps still run.
    if (!win::CreateProcessWithArguments(arguments, 0, {}, startup, started))
        rt::raise(53, QStringLiteral("File not found: ") + arguments.front());
    // Closing the two handles only gives up this process's references; the recovery program goes
    // on running.
    win::CloseHandle(started.hThread);
    win::CloseHandle(started.hProcess);
}

}  // namespace editor
