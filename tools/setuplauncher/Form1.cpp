#include "Form1.h"

#include "Module1.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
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
#include "tools/downloader/PackageCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace setuplauncher {
namespace {

const QString kTick = QStringLiteral("Form1.Timer1_Timer");

Form1::Outside withDefaults(Form1::Outside outside) {
    if (!outside.editorRunning) outside.editorRunning = [] { return modRunningCheck::bfnQuillonRunning(modAppTrace::AppPath()); };
    if (!outside.start) outside.start = [](const QStringList& arguments) { return packagecheck::StartPackage(arguments, win::SW_HIDE); };
    if (!outside.endProgram) outside.endProgram = [](int code) { QCoreApplication::exit(code); };
    return outside;
}

}  // namespace

Form1::Form1(trace::Context& component, Outside outside) : m_component(component), m_outside(withDefaults(std::move(outside))) {}

Form1::~Form1() { setTimer(false); }

void Form1::setTimer(bool on) {
    if (m_timer) win::KillTimer(0, m_timer);
    m_timer = on ? win::SetTimer(0, 0, 1000, [this](win::HWND, win::UINT, quintptr, win::DWORD) { Timer1_Timer(); }) : 0;
}

bool Form1::Form_Load(const QString& commandLine) {
    trace::Procedure proc(m_component, QStringLiteral("Form1.Form_Load"));
    return proc.logged([&] {
        m_checkCount = 0;
        auto& logs = m_component.appTrace();
        // Until APPPATH names another, the logs go to the application folder, never to
        // wherever the program was started.
        logs.logFolder = modAppTrace::AppPath() + QStringLiteral("/Logs");
        if (!QFileInfo(logs.logFolder).isDir()) win::makePrivateFolder(logs.logFolder);
        logs.detailLogPath = logs.logFolder + QStringLiteral("/Downloader.log");
        logs.componentName = QStringLiteral("NorvaneDownloader");
        proc.step();
        if (commandLine.trimmed().isEmpty()) {
            m_refusal = QStringLiteral("No command line arguments.");
            rt::raise(-1, m_refusal);
        }
        modParseUtils::ParseCommandLine(commandLine, &Module1::AssignCommandlineParm);
        proc.step();
        m_refusal = Module1::MissingParameter();
        Module1::CheckParameters();
        setTimer(true);
        return true;
    });
}

void Form1::Timer1_Timer() {
    trace::Procedure proc(m_component, kTick);
    try {
        setTimer(false);
        proc.step();
        if (!m_outside.editorRunning()) {
            m_outside.endProgram(ExecuteSetup() ? 0 : 1);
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
    bool started = false, refused = false;
    proc.logged([&] {
        const Module1::Settings& s = Module1::settings();
        const QString package = packagecheck::PackageIn(s.installPackagePath);
        modAppTrace::GlobalTrace(kTick, QStringLiteral("About to run the following command:  ") + package, TRACE_LEVEL::tlNORMALLOG);
        proc.step();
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
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Command line: ") + arguments.join(QLatin1Char(' ')));
        proc.step();
        if (!m_outside.start(arguments)) rt::raise(-1, QStringLiteral("Unable to start ") + package);
        started = true;
    });
    if (!started && !refused)
        toolkit::tellFailure(QStringLiteral("SetupLauncher"), QStringLiteral("the installation could not be started; its log says why"));
    return started;
}

}  // namespace setuplauncher
