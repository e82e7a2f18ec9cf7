#include "frmInitializing.h"

#include "editor/session/EditorContext.h"
#include "editor/session/EditorExit.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Processes.h"
#include "platform/win/Registry.h"
#include "platform/win/Windows.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/editorutil/clsRegOps.h"
#include "shared/editorutil/modProcessUtils.h"
#include "shared/toolkit/QuillonUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/OwnFolders.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>

using trace::Procedure;

namespace editor {

namespace {
constexpr qint32 vbSystemModal = 0x1000;
const QString kRefusal = QStringLiteral(
    "Quillon cannot be launched because it is either already running or it is in the process of shutting down.");
const QString kSource = QStringLiteral("frmInitializing.Form_Initialize");

void trace2(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlNORMALLOG);
}

// Copies one file over its target whole: a failed copy leaves the target as it was.
void copyFile(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) rt::raise(75, QStringLiteral("Path/File access error: ") + source);
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!win::replaceFileAtomically(target, in.readAll())) rt::raise(75, QStringLiteral("Path/File access error: ") + target);
}

// Every file below a folder whose name matches one of the patterns, into the same place
// below the target folder (as a recursive copy of hidden files does).
void copyTree(const QString& from, const QString& to, const QStringList& patterns) {
    QDirIterator it(from, patterns, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        copyFile(file, to + QLatin1Char('/') + QDir(from).relativeFilePath(file));
    }
}
}  // namespace

frmInitializing::frmInitializing(HandOver handOver)
    : m_handOver(std::move(handOver)), m_timer1([this] { Timer1_Timer(); }) {
    trace::ContextScope scope(editorContext());
    setObjectName(QStringLiteral("frmInitializing"));
    setWindowTitle(QStringLiteral("Norvane Quillon Initializing"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setClientSize(6225, 4455);
    auto* layout = new QVBoxLayout(this);
    m_lblVersion = new QLabel(this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setFont(QFont(QStringLiteral("Times New Roman"), 24));
    auto* label2 = new QLabel(QStringLiteral("Initializing..."), this);
    label2->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    layout->addWidget(m_lblVersion, 1, Qt::AlignCenter);
    layout->addWidget(label2, 0, Qt::AlignCenter);
    m_timer1.SetInterval(200);
    m_hWnd = win::CreateWindowEx(0, QStringLiteral("ThunderRT6FormDC"), windowTitle(), 0, QRect(0, 0, 415, 297), 0,
                                 [this](win::HWND hwnd, win::UINT msg, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                                     // Closing the window closes the splash; the form object lives on.
                                     if (msg == win::WM_CLOSE) {
                                         hide();
                                         win::DestroyWindow(hwnd);
                                         m_hWnd = 0;
                                         return 0;
                                     }
                                     return win::DefWindowProc(hwnd, msg, w, l);
                                 });
    win::AttachObject(m_hWnd, this);
}

frmInitializing::~frmInitializing() {
    if (m_hWnd) win::DestroyWindow(m_hWnd);
    if (m_hMutex) win::CloseHandle(m_hMutex);
    if (m_hDevEvent) win::CloseHandle(m_hDevEvent);
}

bool frmInitializing::End() {
    EndEditorNow();
    return false;
}

bool frmInitializing::Form_Initialize() {
    Procedure proc(editorContext(), kSource);
    try {
        proc.step();
        m_hMutex = win::CreateMutex(true, QStringLiteral("QuillonMT7"));
        const win::DWORD mutexError = win::GetLastError();
        m_hDevEvent = 0;
        m_hDevEvent = win::CreateEvent(false, false, QStringLiteral("NorvaneDevEnvHandle"));
        proc.step();
        const QString appPath = modAppTrace::AppPath();
        WriteModulePathFile();
        if (AppPathUninitialized()) {
            InitializeAppPath();
            WriteVirusExclusionFlag();
        }
        ClearFlagFiles();
        m_sVersion = sfnVersion();
        proc.step();
        StartLogs(m_sVersion);
        proc.step();
        if (!m_hMutex) {
            modAppTrace::GlobalErrorsLog(kSource, QStringLiteral("CreateMutex failed.  Error: %1").arg(mutexError), 2);
            QString text = QStringLiteral("Unexpected system error during Quillon initialization.  CreateMutex failed.  "
                                          "Error: %1")
                               .arg(mutexError);
            modAppTrace::ErrMsgBox(text);
            return End();
        }
        if (mutexError == 183) {
            modAppTrace::MsgBox(kRefusal, vbSystemModal, QStringLiteral("Quillon MT"), 3);
            return End();
        }
        if (QuillonUtils::WinwordAlreadyRunning()) trace2(kSource, QStringLiteral("Instance of Winword running before we initialized"));
        if (commandLine().isEmpty() && QuillonUtils::StartedEditorRunning()) {
            modAppTrace::MsgBox(kRefusal, vbSystemModal, QStringLiteral("Quillon MT"), 3);
            win::CloseHandle(m_hMutex);
            m_hMutex = 0;
            return End();
        }
        // Still under the start-up mutex: a copy started beside this one sees the mark.
        QuillonUtils::MarkThisEditorStarted();
        LaunchGlobalTracer();
        return true;
    } catch (...) {
        const QString text = QStringLiteral("A fatal error occurred during Quillon MT Initialization: \r\n\r\n") +
                             proc.topLevelText() +
                             QStringLiteral("\r\n\r\nPlease contact your IT Support Staff for further assistance.");
        prompt::service().messageBox(text, prompt::style::OKOnly, QStringLiteral("Quillon MT"));
        if (m_hMutex) win::CloseHandle(m_hMutex);
        m_hMutex = 0;
        return End();
    }
}

void frmInitializing::Form_Load() { m_timer1.SetEnabled(true); }

void frmInitializing::Timer1_Timer() {
    Procedure proc(editorContext(), QStringLiteral("frmInitializing.Timer1_Timer"));
    m_timer1.SetEnabled(false);
    try {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        ShowMe();
        proc.step();
        if (m_hMutex) {
            win::ReleaseMutex(m_hMutex);
            win::CloseHandle(m_hMutex);
            m_hMutex = 0;
        }
        proc.step();
        if (m_handOver) m_handOver(m_hWnd, m_sVersion, m_sLogName);
    } catch (...) {
        // Nothing above the timer handles a failure of the hand-over: the program ends.
        const QString text = proc.topLevelText();
        modAppTrace::GlobalErrorsLog(proc.source(), text, 1);
        std::fprintf(stderr, "%s\n", qPrintable(text));
        End();
    }
}

win::HANDLE frmInitializing::TakeQuillonDevEvent() {
    const win::HANDLE event = m_hDevEvent;
    m_hDevEvent = 0;
    return event;
}

void frmInitializing::ShowMe() {
    Procedure proc(editorContext(), QStringLiteral("frmInitializing.ShowMe"));
    proc.inner([&] {
        trace2(proc.source(), QStringLiteral("Entering sub.  Height = %1").arg(Height()));
        m_lblVersion->setText(sfnSplashVersion(m_sVersion));
        show();
        setTopMost(true);
        setTopMost(false);
    });
}

QString frmInitializing::sfnSplashVersion(const QString& sVersion) {
    const qsizetype stop = sVersion.lastIndexOf(QLatin1Char('.'));
    return stop > 0 ? sVersion.left(stop) : sVersion;
}

QString frmInitializing::sfnVersion() {
    Procedure proc(editorContext(), QStringLiteral("frmInitializing.sfnVersion"));
    try {
        QFile file(modAppTrace::ModulePath() + QStringLiteral("/Version.txt"));
        proc.step();
        if (!file.open(QIODevice::ReadOnly)) rt::raise(53, QStringLiteral("File not found: ") + file.fileName());
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        QString field = line.section(QLatin1Char(','), 0, 0).trimmed();
        field.remove(QLatin1Char('"'));
        return field;
    } catch (...) {
        QString text = proc.topLevelText();
        modAppTrace::ErrMsgBox(text);
        return {};
    }
}

void frmInitializing::ClearFlagFiles() {
    const QString appPath = modAppTrace::AppPath();
    QFile::remove(appPath + QStringLiteral("/NoMsgBox.flg"));
    QFile::remove(appPath + QStringLiteral("/DebugInfo.flg"));
    // A crash flag left by an earlier session would end this start at the first entry of
    // its errors log, which the logs started next make, before the session chain clears it.
    QFile::remove(modAppTrace::CrashFlagFile());
}

void frmInitializing::WriteVirusExclusionFlag() {
    Procedure proc(editorContext(), QStringLiteral("frmInitializing.WriteVirusExclusionFlag"));
    proc.logged([&] {
        QFile file(modAppTrace::AppPath() + QStringLiteral("/ShowVirusExclusionMsg.flg"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) rt::raise(75, file.fileName());
        file.write(rt::Format(rt::now(), QStringLiteral("General Date")).toUtf8() + "\r\n");
    });
}

bool frmInitializing::AppPathUninitialized() {
    Procedure proc(editorContext(), QStringLiteral("frmInitializing.AppPathUninitialized"));
    return proc.logged([&] { return !QFile::exists(modAppTrace::AppPath() + QStringLiteral("/version.txt")) &&
                                    !QFile::exists(modAppTrace::AppPath() + QStringLiteral("/Version.txt")); });
}

// The first use of the folder: the files are copied here directly, each whole, so nothing
// runs through a shell and nothing waits without a limit.
void frmInitializing::InitializeAppPath() {
    Procedure proc(editorContext(), QStringLiteral("frmInitializing.InitializeAppPath"));
    const QString appPath = modAppTrace::AppPath();
    const QString modulePath = modAppTrace::ModulePath();
    proc.logged([&] {
        const QString data = modAppTrace::sfnAppDataFolder() + QStringLiteral("/Norvane/");
        for (const char* earlier : {"QuillonMTV9", "QuillonMTV8", "QuillonMT"}) {
            const QString options = data + QLatin1String(earlier) + QStringLiteral("/LocalOptions.xml");
            if (!QDir(data + QLatin1String(earlier)).exists()) continue;
            if (QFile::exists(options)) copyFile(options, appPath + QStringLiteral("/LocalOptions.xml"));
            break;
        }
    });
    setVisible(true);
    setTopMost(true);
    proc.logged([&] {
        QStringList patterns;
        for (const char* e : {"xml", "lst", "txt", "ini", "flg", "log", "dmp", "zip", "suc", "num", "ts"})
            patterns << QStringLiteral("*.") + QLatin1String(e);
        // Only the module folder's own files, never this folder again when it lies below it.
        if (QDir(modulePath).canonicalPath() != QDir(appPath).canonicalPath()) copyTree(modulePath, appPath, patterns);
        QDir().mkpath(modulePath + QStringLiteral("/Servlet"));
        copyTree(modulePath + QStringLiteral("/Servlet"), appPath + QStringLiteral("/Servlet"), {QStringLiteral("*")});
    });
}

void frmInitializing::StartLogs(const QString& sVersion) {
    Procedure proc(editorContext(), QStringLiteral("frmInitializing.StartLogs"));
    proc.inner([&] {
        m_sLogName = modAppTrace::sfnLogRootAt(rt::now());
        InitInformationalLogs(m_sLogName);
        modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("Starting Quillon Version ") + sVersion + QLatin1Char('.'));
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("This is an informational message only to provide a link to "
                                                    "applicationError for TraceSifter."),
                                     4);
        trace2(proc.source(), QStringLiteral("AppPath = ") + modAppTrace::AppPath());
    });
}

void frmInitializing::InitInformationalLogs(const QString& sLogName) {
    Procedure proc(editorContext(), QStringLiteral("frmInitializing.InitInformationalLogs"));
    proc.inner([&] {
        auto& logs = trace::current().appTrace();
        logs.logFolder = modAppTrace::AppPath() + QStringLiteral("/Logs");
        win::makePrivateFolder(logs.logFolder);
        logs.detailLogPath = logs.logFolder + QLatin1Char('/') + sLogName + QStringLiteral(".log");
        logs.summaryLogPath = logs.logFolder + QLatin1Char('/') + sLogName + QStringLiteral("Summary.log");
        logs.traceLevel = qint32(TRACE_LEVEL::tlDEBUG);
    });
}

void frmInitializing::LaunchGlobalTracer() {
    Procedure proc(editorContext(), QStringLiteral("frmInitializing.LaunchGlobalTracer"));
    proc.logged([&] {
        if (modAppTrace::GlobalTracerWindow()) modAppTrace::CloseQMNTGlobalTracer();
        proc.step();
        const QString commandLine = QLatin1Char('"') +
                                    modAppTrace::ProgramFile(modAppTrace::ModulePath(), QStringLiteral("QNMTLogger")) +
                                    QStringLiteral("\" AppPath=\"") + modAppTrace::AppPath() +
                                    QStringLiteral("\" AppName=QuillonMT LogRoot=") + m_sLogName;
        win::STARTUPINFO startup;
        win::PROCESS_INFORMATION started;
        // The session's tracer has nothing to record once the editor has gone, however it went.
        modProcessUtils::LaunchProcess(commandLine, startup, started, true, {}, true, win::ENDS_WITH_STARTER);
        if (started.hThread) win::CloseHandle(started.hThread);
        if (started.hProcess) win::CloseHandle(started.hProcess);
        for (int i = 0; i <= 100 && !modAppTrace::GlobalTracerWindow(); ++i) QThread::msleep(5);
    });
}

// The state program's server runs inside this editor, so the module folder is the folder of
// the editor that runs: a newly installed release takes over from its first start, whatever
// an older installation left registered.
void frmInitializing::WriteModulePathFile() {
    Procedure proc(editorContext(), QStringLiteral("frmInitializing.WriteModulePathFile"));
    const QString folder = modAppTrace::ProgramFolder();
    proc.logged([&] {
        const QString registered = QuillonMainPath();
        if (QDir(registered).canonicalPath() != QDir(folder).canonicalPath())
            trace2(proc.source(), QStringLiteral("The state server is registered in ") + registered +
                                      QStringLiteral("; the module folder is this editor's, ") + folder);
    });
    proc.logged([&] {
        const QString file = modAppTrace::AppPath() + QStringLiteral("/ModulePath.txt");
        const QString before = QFileInfo::exists(file) ? modAppTrace::QuillonPathVal() : QString();
        if (!win::replaceFileAtomically(file, folder.toUtf8() + "\r\n")) rt::raise(75, file);
        // A module folder already taken from the file's old text is taken again from the new.
        std::optional<QString>& cached = editorContext().appTrace().modulePath;
        if (cached && !before.isEmpty() && *cached == before) cached.reset();
    });
}

QString frmInitializing::QuillonMainPath() {
    Procedure proc(editorContext(), QStringLiteral("frmInitializing.QuillonMainPath"));
    return proc.inner([&] {
        clsRegOps reg;
        const QString classId =
            reg.GetKeyValue(win::HKEY_CLASSES_ROOT, QStringLiteral("QNMTStateExeV10.clsStateMain\\CLSID"));
        proc.step();
        if (classId.isEmpty()) rt::raise(-10000, QStringLiteral("Unable to retrieve CLSID for QNMTState"));
        const QString server =
            reg.GetKeyValue(win::HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\") + classId + QStringLiteral("\\LocalServer32"));
        const qsizetype cut = server.lastIndexOf(QLatin1Char('/'));
        return cut < 0 ? QString() : server.left(cut);
    });
}

}  // namespace editor
