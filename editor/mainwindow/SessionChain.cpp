// The session start-up chain: crash handling, logs, permissions, the restart hand-over,
// the environment checks, the word-processor repair, the state object and the document,
// the dialog controller and the work flow, in a binding order. The running-editor check
// waits between its tries on a timer, so the chain goes on from that timer.
#include "frmContainer.h"

#include "editor/session/EditorContext.h"
#include "editor/session/EditorExit.h"
#include "editor/session/modQuillonMT.h"
#include "editor/workflow/clsLocalSettings.h"
#include "platform/com/Factory.h"
#include "platform/win/Processes.h"
#include "clientlib/ClientParts.h"
#include "shared/editorutil/clsAppMachineInfo.h"
#include "shared/editorutil/modHelpFile.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/HangDump.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

using trace::Procedure;

namespace editor {

namespace {
const QString kChain = QStringLiteral("frmContainer.InitializeQuillonSession");

void writeProcessId() { modHangDump::WriteProcessID(QStringLiteral("QuillonMT"), win::GetCurrentProcessId()); }
}  // namespace

// A start-up check that refuses to run ends the session on purpose, its reason told: the
// process monitor goes first, or it would take the end for a crash and start the editor
// again, and again.
void frmContainer::EndEditor() {
    m_bEditorEnded = true;
    CheckProcMonStatus();
    EndEditorNow();
}

void frmContainer::RunChainPart(const std::function<void()>& part) {
    Procedure proc(editorContext(), kChain);
    try {
        part();
    } catch (...) {
        QString text = proc.topLevelText() + QStringLiteral("\r\nPlease check to make sure Quillon is properly installed.");
        modAppTrace::ErrMsgBox(text);
        EndEditor();
    }
}

void frmContainer::InitializeQuillonSession(const QString& sLogRoot, std::function<void()> andThen) {
    m_bSuppressFramerActivationLogging = true;
    const QString appPath = modAppTrace::AppPath();
    QFile::remove(modAppTrace::CrashFlagFile());
    QFile::remove(appPath + QStringLiteral("/CrashHandler.txt"));
    bool checked = false;
    RunChainPart([&] {
        m_bWordCrashed = false;
        writeProcessId();
        m_objCrashHandler = com::create<ReqServer::ICrashHandler>(QLatin1String(ReqServer::kCrashHandlerProgId));
        m_objCrashHandler->Init(true, QStringLiteral("QuillonMT"), false);
        InitLogs(sLogRoot);
        modQuillonMT::SetDefaultOleBusyHandler();
        writeProcessId();
        if (!HasPrivilegesToRun()) return EndEditor();
        modAppTrace::InitAbendFile();
        const QString line = commandLine();
        if (!line.isEmpty()) {
            modAppTrace::GlobalTrace(kChain, QStringLiteral("Parsing commandline: ") + line, TRACE_LEVEL::tlNORMALLOG);
            modParseUtils::ParseCommandLine(line, [this](const QString& name, const QString& value) {
                if (name.compare(QLatin1String("PID"), Qt::CaseInsensitive) == 0) SetWordPID(value);
                else if (name.compare(QLatin1String("USERSHUTDOWN"), Qt::CaseInsensitive) == 0)
                    m_bUserShutdown = value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1") ||
                                      value == QLatin1String("-1");
            });
        }
        modAppTrace::InitializeSessionStats();
        CheckIfWeAreRestarting();
        CheckDiskSpace();
        if (m_bEditorEnded) return;
        RecoverQuillonAutoSaveFiles();
        checked = true;
    });
    if (!checked || m_bEditorEnded) return;
    CheckWhetherQNMTIsRunning([this, andThen = std::move(andThen)] { ContinueSession(andThen); });
}

void frmContainer::ContinueSession(std::function<void()> andThen) {
    bool completed = false;
    RunChainPart([&] {
        FixDictionaryRegValues();
        InitWord();
        // A window that InitWord had to unload ends the start-up there.
        if (m_bCleanedUp) return;
        InitController();
        CheckWordVersion();
        if (m_bEditorEnded) return;
        InitQueue();
        modHelpFile::SetDefaultHelpFile(modAppTrace::ModulePath() + QStringLiteral("/QuillonMT.chm"));
        completed = true;
    });
    if (completed && andThen) andThen();
}

void frmContainer::InitLogs(const QString& sLogRoot) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.InitLogs"));
    proc.ignoring([&] { modAppTrace::SetAppName(QStringLiteral("QuillonMT")); });
    WriteCurrentLogRoot(sLogRoot);
    proc.ignoring([&] { InitializeErrorLog(sLogRoot + QStringLiteral("Errors.log")); });
    proc.ignoring([&] { m_objMachineInfo = std::make_unique<clsAppMachineInfo>(); });
    proc.ignoring([&] { InitializeMachineInfo(modAppTrace::AppPath(), m_sVersion); });
    proc.ignoring([&] { InitUploadParamsXML(sLogRoot); });
}

void frmContainer::WriteCurrentLogRoot(const QString& sLogRoot) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.WriteCurrentLogRoot"));
    proc.logged([&] {
        proc.step();
        QFile file(modAppTrace::AppPath() + QStringLiteral("/CurrentLogRoot.txt"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) rt::raise(75, file.fileName());
        file.write(sLogRoot.toUtf8() + "\r\n");
    });
}

void frmContainer::InitQueue() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.InitQueue"));
    proc.inner([&] {
        proc.step();
        m_objQueue = m_parts.makeQueue ? m_parts.makeQueue() : nullptr;
        if (m_objQueue) m_objQueue->Init(*m_objQuillonState);
        modQuillonMT::SetQueue(m_objQueue);
    });
}

}  // namespace editor
