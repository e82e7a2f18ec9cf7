// The editor's restart (through the crash-recovery program, or in this process with the
// login kept from the first one) and the recovery from a crash of the hosted word
// processor: the dictation is reloaded in a fresh instance, unless the previous crash is
// less than 30 clock minutes old, when the whole editor starts again.
#include "frmContainer.h"

#include "addin/QuillonConnector.h"
#include "components/enums/InterfaceEnums.h"
#include "editor/commands/modContainerWndProc.h"
#include "editor/framer/DSOFramer.h"
#include "editor/session/EditorContext.h"
#include "editor/session/modQuillonMT.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Dates.h"
#include "platform/win/HostedInstances.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <set>

using trace::Procedure;

namespace editor {

namespace {
void trace2(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlNORMALLOG);
}
constexpr qint32 kStableMinutes = 30;
}  // namespace

// With a restart from another process this ends in Unload; with one from this process it closes
// the dictation, runs Cleanup directly and builds the session again.
void frmContainer::RestartQuillon(bool bRestartFromCurrentInstance, bool bWordCrashed) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.RestartQuillon"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        // The wish to restart in this process counts only once the restart info is saved; without
        // it the member keeps the value it had, and that value decides below.
        if (m_bRestartInfoSaved) m_bRestartFromCurrentInstance = bRestartFromCurrentInstance;
        else trace2(proc.source(), QStringLiteral("Restart info not loaded."));
        m_bWordCrashed = bWordCrashed;
        // This must stand before Unload or Cleanup runs: Form_QueryUnload skips its questions
        // because of it, and Cleanup goes to ForcedEnd instead of the ordinary shutdown call.
        m_bForcingProcessTermination = true;
        trace2(proc.source(), QStringLiteral("Unloading frmContainer"));
        if (!m_bRestartFromCurrentInstance) {
            Unload();
            return;
        }
        proc.step();
        // Cleanup reads this flag, so it is set first. It keeps the progress timer and test
        // display forms, sends ForcedEnd down its in-process branch, and makes Cleanup return
        // before it hides the window and fires SessionClosed.
        m_bRestartInProcess = true;
        StartProgressStatus(QStringLiteral("Preparing to restart Quillon MT"));
        if (m_objDocument && m_objDocument->QuillonDocumentLoaded()) m_objDocument->CloseDoc();
        Cleanup();
        RestartFromCurrentInstance();
    });
}

void frmContainer::RestartFromCurrentInstance() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.RestartFromCurrentInstance"));
    proc.topLevel([&] {
        // Cleanup set this flag and returns at once while it is true, so without the reset the new
        // session could never be cleaned up.
        m_bCleanedUp = false;
        // Cleanup destroyed the command window and cleared its rows, so both are made again before
        // anything of the new session starts.
        m_frmSubClass = std::make_unique<modContainerWndProc::frmSubClass>();
        modContainerWndProc::SetPrevWndProc(m_frmSubClass->hWnd());
        RegisterCommandRows();
        proc.step();
        // The login comes last, when the word processor, the controller and the queue have had
        // their set-up calls.
        InitWord();
        InitController();
        InitQueue();
        StartLogin();
    });
}

// The crash message, the process monitors ended, and the editor started again from
// scratch (its own process ends there).
void frmContainer::RestartWholeEditor() {
    modAppTrace::MsgBox(QStringLiteral("Quillon is in an unstable state following a crash in Microsoft Word.  It will "
                                       "now restart.  After logging in, press Alt-U to recover the document you were "
                                       "working on."),
                        0x1000, QStringLiteral("Quillon MT"), 3);
    CheckProcMonStatus();
    qint32 processId = 0;
    // A function set in the member takes the place of the standard call. The last two flags are
    // true here, while ForcedEnd passes false for both.
    if (terminateQuillon)
        terminateQuillon(0, false, true, true);
    else
        modAppTrace::CallTerminateQuillon(processId, false, true, true);
}

// Only a word-processor instance this system hosts is waited for and ended: the id comes
// in a message, and another process's id must not be ended by it.
void frmContainer::HandleWordCrash(qint32 dwWordPID) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.HandleWordCrash"));
    try {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        if (m_objDocument) m_objDocument->HideLoadProcess(true);
        StartProgressStatus(QStringLiteral("Evaluating stability of Word..."));
        proc.step();
        // The handle needs both rights: SYNCHRONIZE for the wait and PROCESS_TERMINATE for the
        // forced end. An id that is not hosted leaves the handle 0, and the recovery goes on
        // without ending anything.
        const win::HANDLE process = win::isHostedProcessId(win::DWORD(dwWordPID))
                                        ? win::OpenProcess(win::SYNCHRONIZE | win::PROCESS_TERMINATE, false,
                                                           win::DWORD(dwWordPID))
                                        : win::HANDLE(0);
        if (!process) trace2(proc.source(), QStringLiteral("No word-processor instance %1 to end.").arg(dwWordPID));
        if (process) {
            // The instance gets up to two seconds to exit by itself and is terminated only if that
            // time runs out.
            if (win::WaitForProcess(process, 2000) == win::WAIT_TIMEOUT) {
                trace2(proc.source(), QStringLiteral("Terminating Word"));
                win::TerminateProcess(process, 0);
            } else {
                trace2(proc.source(), QStringLiteral("Word closed by itself"));
            }
            win::CloseHandle(process);
        }
        proc.step();
        const QDateTime now = rt::now();
        // The time is empty until a first crash is recorded, so that crash goes straight on to the
        // reload.
        if (!m_sLastCrashTime.isEmpty()) {
            const QDateTime last = QDateTime::fromString(m_sLastCrashTime, Qt::ISODate);
            // The difference counts changes of the clock minute, not full minutes. After a crash
            // at 10:00:50, one at 10:29:59 gives 29 and restarts the editor; one at 10:30:10 gives
            // 30 and reloads, though only 29 minutes and 20 seconds have passed.
            if (rt::DateDiff(QStringLiteral("n"), last, now) < kStableMinutes) {
                trace2(proc.source(), QStringLiteral("Last crash: ") + m_sLastCrashTime +
                                          QStringLiteral(".  Restarting whole app."));
                RestartWholeEditor();
                return;
            }
        }
        // Each reload moves the reference time. Crashes at 10:00 and 10:40 both reload, but a
        // third at 11:00 is 20 minutes after the second and restarts the editor. The text must
        // stay in the ISO form that is parsed above.
        m_sLastCrashTime = now.toString(Qt::ISODate);
        proc.step();
        CommandDocument* document = m_targets.document ? m_targets.document() : nullptr;
        // The name is taken before the document is set up anew, because it decides at the end
        // whether a dictation is loaded again.
        const QString name = document ? document->CurQuillonDocName() : QString();
        if (m_objDialogController) m_objDialogController->ShowDialog(dialogtype::Hidden, true, {});
        // The parent instance is checked first, so that a living one is there before
        // ReinitializeWord embeds a new document.
        ReplaceDeadParentWord();
        ReinitializeWord(true);
        proc.step();
        // Without a document object nothing can be shown again: the whole editor restarts.
        if (!m_objDocument) rt::raise(91, rt::standardErrorText(91));
        SetupStatusBar();
        PositionHiderLabel();
        SetDSOFramerMenu();
        RecoverQuillonAutoSaveFiles();
        // The new instance knows nothing of the session, so its settings, the dictionary choice
        // and the pedal bounce-back are applied again before the dictation is reloaded.
        if (WordAppLink* wordApp = m_objDocument ? m_objDocument->WordAppObject() : nullptr) {
            wordApp->ApplySessionSettings();
            ApplyDictionarySetting(*wordApp, m_objQuillonState && m_objQuillonState->UseNorvaneDictionaries());
            if (addin::QuillonConnector* connector = wordApp->Addin(); connector && m_objQuillonState)
                connector->SetPedalBounceBack(m_objQuillonState->PedalBounceBack());
        }
        proc.step();
        SetFocusOnDoc();
        m_bInitialized = true;
        m_objDocument->AttachTemplate();
        m_objDocument->CreateBaseCaption();
        // With no dictation open at the crash, the empty document is simply uncovered and the
        // progress text ended. Otherwise the local copy in the Downloads folder under the
        // application path is opened by the saved name.
        if (name.isEmpty()) {
            m_objDocument->HideLoadProcess(false);
            StopProgressStatus({});
        } else {
            StartProgressStatus(QStringLiteral("Reloading ") + name);
            documentOf(m_targets).RetrieveExisting(modAppTrace::AppPath() + QStringLiteral("/Downloads/") + name, 0,
                                                   true, false, false);
        }
        qint16 attached = 0;
        AttachToProcessIfNecessary(QStringLiteral("Winword"), attached);
    } catch (...) {
        // The bare throw raises the caught exception again inside the logging wrapper, so its
        // details are traced before the editor is restarted.
        proc.logged([] { throw; });
        RestartWholeEditor();
    }
}

// The framer's next document starts a new instance, as the system's activation does for a
// server that is gone; the parent document goes with it.
void frmContainer::ReplaceDeadParentWord() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.ReplaceDeadParentWord"));
    proc.logged([&] {
        // A missing parent document and one whose call raises an error both leave this false, so
        // both lead to a new instance.
        bool alive = false;
        try {
            alive = m_objParentDoc && m_objParentDoc->Application().alive();
        } catch (const rt::Error&) {
            // A dead instance answers every call with an automation error.
        }
        if (alive) return;
        trace2(proc.source(), QStringLiteral("The parent word processor is gone.  Starting another."));
        // The document reference goes before its application, and both are empty before the
        // references are set up again.
        m_objParentDoc.reset();
        m_objParentWordApp.reset();
        InitializeParentWordReferences();
    });
}

void frmContainer::ReinitializeWord(bool bReattachAddin) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.ReinitializeWord"));
    proc.topLevel([&] {
        documentOf(m_targets).HandleWordCrash();
        proc.step();
        // Both objects are dereferenced just below, so a missing one becomes error 91 instead of a
        // null access.
        if (!m_objDocument || !m_objQuillonState) rt::raise(91, rt::standardErrorText(91));
        m_objDocument->Init(*m_oFramer, *m_objQuillonState, m_sDummyDocName);
        m_objDocument->EmbedNewDoc(false);
        InitAudioProgress();
        // Without the add-in the work ends here, with a new document embedded and the audio
        // progress set up.
        if (!bReattachAddin) return;
        proc.step();
        m_objDocument->HideLoadProcess(true);
        StartProgressStatus(QStringLiteral("Restarting Word..."));
        WordAppLink* wordApp = m_objDocument->WordAppObject();
        addin::QuillonConnector* connector = wordApp ? wordApp->Addin() : nullptr;
        // Either a missing application link or a missing add-in ends here: the settings below can
        // only be given to a connector.
        if (!connector) rt::raise(91, rt::standardErrorText(91));
        std::set<QString> keys;
        // Only the keys of the prevented actions are passed on; the values kept with them stay in
        // the container.
        for (auto it = m_colPreventedActions.cbegin(); it != m_colPreventedActions.cend(); ++it) keys.insert(it.key());
        connector->SetPreventedActions(std::move(keys));
        // The login data and the trace level are given again because this connector belongs to the
        // newly started instance.
        connector->SetTemplateRequestInfo(m_objQuillonState->Transcriptionist(), m_objQuillonState->password());
        connector->SetTraceLevel(TRACE_LEVEL(trace::current().appTrace().traceLevel));
    });
}

}  // namespace editor
