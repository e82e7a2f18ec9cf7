/*
 * Carries the run from the command line to the end of the installer, driven by timers on the event
 * loop. Form_Load sets up the logs, reads the arguments and starts the one-second timer;
 * Timer1_Timer arms it again until the editor is gone and then calls ExecuteSetup. That checks the
 * package, starts it and hands over PackageEnded as the callback, which ends the program.
 * m_installLog carries the log's path from the start to that callback, so the form must outlive
 * the package's run.
 */
#include "Form1.h"

#include "Module1.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Processes.h"
#include "platform/win/Timers.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/modDirectory.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/toolkit/modRunningCheck.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "components/releaseinfo/PackageCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace setuplauncher {
namespace {

// Names the tick in its own trace, and in ExecuteSetup's first trace entry as well.
const QString kTick = QStringLiteral("Form1.Timer1_Timer");

// The package started hidden and watched, five times a second, until it ends.
bool startAndWatch(const QStringList& arguments, std::function<void(int)> ended) {
    win::STARTUPINFO startup;
    // Windows ignores wShowWindow unless this flag is set.
    startup.dwFlags = win::STARTF_USESHOWWINDOW;
    startup.wShowWindow = win::SW_HIDE;
    win::PROCESS_INFORMATION info;
    if (!win::CreateProcessWithArguments(arguments, 0, QString(), startup, info)) return false;
    // The thread's handle has no use here. The process handle stays open, because the timer below
    // waits on it and reads the exit code from it.
    win::CloseHandle(info.hThread);
    const win::HANDLE process = info.hProcess;
    // With no window given, the timer's id is chosen by the call; the callback receives it as `id`
    // and can so stop its own timer.
    win::SetTimer(0, 0, 200, [process, ended = std::move(ended)](win::HWND, win::UINT, quintptr id, win::DWORD) {
        // A wait of 0 ms returns at once, so the event loop is not held up while the package runs.
        if (win::WaitForSingleObject(process, 0) != win::WAIT_OBJECT_0) return;
        // Stopped before `ended` runs, which may show a box: a further tick would wait on a closed
        // handle and report the end twice.
        win::KillTimer(0, id);
        // Starts as 1, so a code that could not be read counts as a failure.
        win::DWORD code = 1;
        win::GetExitCodeProcess(process, code);
        win::CloseHandle(process);
        ended(int(code));
    });
    return true;
}

// The last line the installer wrote to its log: the reason it gave up, when it did.
QString lastLineOf(const QString& log) {
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Skipping empty parts keeps the newline at the end of the log from counting as a last line:
    // "one\ntwo\n" gives "two". An empty result makes PackageEnded fall back on the exit code.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

// Fills just the functions the caller left empty, so that a test can replace one and keep the
// others. The application path is asked for at each check, not when the form is made.
Form1::Outside withDefaults(Form1::Outside outside) {
    if (!outside.editorRunning) outside.editorRunning = [] { return modRunningCheck::bfnQuillonRunning(modAppTrace::AppPath()); };
    if (!outside.start) outside.start = startAndWatch;
    if (!outside.endProgram) outside.endProgram = [](int code) { QCoreApplication::exit(code); };
    return outside;
}

}  // namespace

Form1::Form1(trace::Context& component, Outside outside) : m_component(component), m_outside(withDefaults(std::move(outside))) {}

// The timer's callback holds `this`, so it must not outlive the form.
Form1::~Form1() { setTimer(false); }

// Stops the running timer before it sets another, so there is at most one and a new one begins a
// full second; 0 in m_timer means none.
void Form1::setTimer(bool on) {
    if (m_timer) win::KillTimer(0, m_timer);
    m_timer = on ? win::SetTimer(0, 0, 1000, [this](win::HWND, win::UINT, quintptr, win::DWORD) { Timer1_Timer(); }) : 0;
}

// An error raised inside logged() ends as a false result here, and the timer, started last, never
// runs.
bool Form1::Form_Load(const QString& commandLine) {
    trace::Procedure proc(m_component, QStringLiteral("Form1.Form_Load"));
    return proc.logged([&] {
        m_checkCount = 0;
        auto& logs = m_component.appTrace();
        // Until APPPATH names another, the logs go to the application folder, never to
        // wherever the program was started.
        logs.logFolder = modAppTrace::AppPath() + QStringLiteral("/Logs");
        if (!QFileInfo(logs.logFolder).isDir()) win::makePrivateFolder(logs.logFolder);
        logs.detailLogPath = logs.logFolder + QStringLiteral("/SetupLauncher.log");
        logs.componentName = QStringLiteral("SetupLauncher");
        proc.step();
        if (commandLine.trimmed().isEmpty()) {
            // Kept before the raise, which leaves the block; main shows it with the usage text.
            m_refusal = QStringLiteral("No command line arguments.");
            rt::raise(-1, m_refusal);
        }
        // Once APPPATH has been read the logs lie below that folder, so a missing package path is
        // logged there, a missing APPPATH in the default folder.
        modParseUtils::ParseCommandLine(commandLine, &Module1::AssignCommandlineParm);
        proc.step();
        // Asked for first because CheckParameters raises the same text and would leave refusal()
        // empty.
        m_refusal = Module1::MissingParameter();
        Module1::CheckParameters();
        setTimer(true);
        return true;
    });
}

void Form1::Timer1_Timer() {
    trace::Procedure proc(m_component, kTick);
    try {
        // No further tick may come while this one works or shows a box; only the waiting branch
        // starts the timer again.
        setTimer(false);
        proc.step();
        if (!m_outside.editorRunning()) {
            if (!ExecuteSetup()) m_outside.endProgram(1);
        } else if (m_checkCount <= 30) {
            setTimer(true);
            ++m_checkCount;
        } else {
            const QString text = QStringLiteral("Quillon did not shut down properly.  Please restart your machine and run ") +
                                 Module1::settings().installPackagePath + QStringLiteral("/setup.exe") +
                                 QStringLiteral(" to complete this installation.");
            modAppTrace::MsgBox(text, 4096, QString(), 3);
            toolkit::tellFailure(QStringLiteral("SetupLauncher"), text);
            m_outside.endProgram(1);
        }
    } catch (...) {
        modAppTrace::GlobalErrorsLog(kTick, proc.topLevelText(), 2, true, true);
        toolkit::tellFailure(QStringLiteral("SetupLauncher"), QStringLiteral("the wait for the editor failed; its log says why"));
        m_outside.endProgram(1);
    }
}

bool Form1::ExecuteSetup() {
    trace::Procedure proc(m_component, QStringLiteral("Form1.ExecuteSetup"));
    // `refused` marks the failures already told inside the block, so that the general message at
    // the end is not added to them.
    bool started = false, refused = false;
    proc.logged([&] {
        const Module1::Settings& s = Module1::settings();
        const QString package = packagecheck::PackageIn(s.installPackagePath);
        modAppTrace::GlobalTrace(kTick, QStringLiteral("About to run the following command:  ") + package, TRACE_LEVEL::tlNORMALLOG);
        proc.step();
        // Comes before the hash check, so an absent package is reported as missing and not as a
        // mismatch.
        if (!QFileInfo::exists(package)) {
            const QString why = QStringLiteral("the package ") + package + QStringLiteral(" is missing: nothing was installed");
            modAppTrace::GlobalErrorsLog(proc.source(), why);
            toolkit::tellFailure(QStringLiteral("SetupLauncher"), why);
            refused = true;
            return;
        }
        if (!packagecheck::Verified(package, s.appPath)) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("The package ") + package +
                                                            QStringLiteral(" does not match its pinned SHA-256: it is not started."));
            modAppTrace::MsgBox(packagecheck::NotVerifiedText(package, s.appPath), 4096);
            toolkit::tellFailure(QStringLiteral("SetupLauncher"),
                                 QStringLiteral("the package ") + package + QStringLiteral(" does not match its pinned SHA-256: it is not started"));
            refused = true;
            return;
        }
        const QString logFolder = modDirectory::sfnDefaultMSILogPath(s.appPath, QStringLiteral("modQuillonClientUtils.sfnSystemDir"));
        QString logPath;
        if (!logFolder.isEmpty()) {
            QDir().mkpath(logFolder);
            // The last part of the package folder names the log: ".../Installs/10_2_5" started on
            // October 30 at 06:44:54 gives "Oct30_064454_MSI_10_2_5.log". One reading of the clock
            // serves both date and time, which therefore agree at midnight too.
            const qsizetype slash = s.installPackagePath.lastIndexOf(QLatin1Char('/'));
            const QString name = slash < 0 ? QString() : s.installPackagePath.mid(slash + 1);
            const QDateTime now = rt::now();
            logPath = logFolder + QLatin1Char('/') + now.toString(QStringLiteral("MMMdd")) + QLatin1Char('_') +
                      now.toString(QStringLiteral("hhmmss")) + QStringLiteral("_MSI_") + name + QStringLiteral(".log");
        }
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Log path = ") + logPath);
        QStringList arguments{package};
        // The package hands what follows /v to the installer, whose /l*v writes a verbose log.
        if (!logPath.isEmpty()) arguments << QStringLiteral("/v") << QStringLiteral("/l*v") << logPath;
        // Joined for the trace alone; the start receives the list, in which a path with a space
        // stays one argument.
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Command line: ") + arguments.join(QLatin1Char(' ')));
        proc.step();
        // Set before the start, since PackageEnded reads the reason from this file.
        m_installLog = logPath;
        // A start that fails raises, which skips `started = true` and leads to the message below.
        if (!m_outside.start(arguments, [this](int code) { PackageEnded(code); })) rt::raise(-1, QStringLiteral("Unable to start ") + package);
        started = true;
    });
    if (!started && !refused)
        toolkit::tellFailure(QStringLiteral("SetupLauncher"), QStringLiteral("the installation could not be started; its log says why"));
    return started;
}

void Form1::PackageEnded(int exitCode) {
    trace::Procedure proc(m_component, QStringLiteral("Form1.PackageEnded"));
    proc.logged([&] {
        if (exitCode == 0) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("The installation ended with 0."), TRACE_LEVEL::tlNORMALLOG);
            return;
        }
        QString why = lastLineOf(m_installLog);
        if (why.isEmpty()) why = QStringLiteral("the installer ended with %1 and left no reason in its log").arg(exitCode);
        const QString text = QStringLiteral("The new release of Quillon MT was not installed: ") + why +
                             QStringLiteral("\r\n\r\nThe version of Quillon MT you have stays as it was; the "
                                            "installer's log is ") +
                             m_installLog + QLatin1Char('.');
        // Told before the box, so the failure is on record while the box still waits for an
        // answer.
        toolkit::tellFailure(QStringLiteral("SetupLauncher"), QStringLiteral("the installation failed: ") + why);
        modAppTrace::MsgBox(text, 4096 + 16, QStringLiteral("New Quillon Release"), 3);
    });
    // Outside logged(), so the program ends even when telling the failure went wrong. Any code but
    // 0 becomes 1.
    m_outside.endProgram(exitCode == 0 ? 0 : 1);
}

}  // namespace setuplauncher
