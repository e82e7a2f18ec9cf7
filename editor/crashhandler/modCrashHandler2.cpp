#include "modCrashHandler2.h"

#include "CrashHandlerContext.h"
#include "CrashReport.h"
#include "clsDocCloseRecorder.h"
#include "platform/runtime/Clock.h"
#include "platform/win/Machine.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/TextFiles.h"
#include "shared/trace/modAppTrace.h"
#include "components/NorvaneDebugger/DbgController.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace modCrashHandler2 {

using trace::Procedure;

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kChildWaitLimitMs = 60000;

// All the filter reads is made before any fault: the dump file and gdb's argument list.
struct FilterPlan {
    std::string dumpPath;
    std::string debugger;
    std::vector<std::string> arguments;
    std::vector<char*> argv;
};
FilterPlan g_plan;
std::vector<char> g_alternateStack;
volatile sig_atomic_t g_inReportChild = 0;

// Waits for a child, bounded; a child that hangs (a lock held at the fork) is killed.
void reapChild(pid_t child, int limitMs = kChildWaitLimitMs) {
    const timespec pause{0, 50 * 1000 * 1000};
    for (int waited = 0; waited < limitMs; waited += 50) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child || (done < 0 && errno != EINTR)) return;
        nanosleep(&pause, nullptr);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

void writeDump() {
    if (g_plan.argv.empty()) return;
    // Made private before gdb writes it: the dump holds patient data, and gdb keeps the mode.
    const int fd = open(g_plan.dumpPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    fchmod(fd, 0600);
    close(fd);
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    // _Fork runs no fork handlers: they take locks the faulting thread may hold.
    const pid_t child = _Fork();
    if (child == 0) {
        execv(g_plan.debugger.c_str(), g_plan.argv.data());
        _exit(127);
    }
    if (child > 0) reapChild(child, NorvaneDebugger::kDumpTimeoutMs);
}

void reportInChild(const QuillonUtils::EXCEPTIONPOINTERS* pointers, qint32 removed) {
    trace::ContextScope scope(QNMTCrashHandler::libraryContext());
    const QString source = QStringLiteral("modCrashHandler2.ExceptionFilter");
    CrashTrace(source, QStringLiteral("Entering Exception Filter"), 2, true);
    if (!state().wordMode) state().wordMode = false;
    try {
        QNMTCrashHandler::clsDocCloseRecorder().RecordClose();
        LogExceptionStack(pointers);
    } catch (const rt::Error&) {
        // The dump is written; a failing close record or stack ends the report there.
        return;
    }
    if (removed != -1) CrashTrace(source, QStringLiteral("Unable to release crashhandler."), 2, true);
    CrashTrace(source, QStringLiteral("Returning from exception filter"), 2, true);
}

void exceptionFilter(int signal, siginfo_t* info, void* context) {
    if (g_inReportChild) _exit(127);
    QuillonUtils::EXCEPTIONPOINTERS pointers{info, context};
    state().stackOverflow = QuillonUtils::ExceptionCode(&pointers) == QuillonUtils::kStackOverflow;
    writeDump();
    const qint32 removed = SetCrashHandlerFilter(false);
    ::signal(signal, SIG_DFL);
    if (!state().stackOverflow) {
        // A report child that hangs on a lock held at the fault is ended by reapChild.
        const pid_t child = _Fork();
        if (child == 0) {
            g_inReportChild = 1;
            reportInChild(&pointers, removed);
            _exit(0);
        }
        if (child > 0) reapChild(child);
    }
    // Delivered by the default action once the filter returns: the process ends by its fault.
    raise(signal);
}

void planDump() {
    FilterPlan plan;
    plan.dumpPath = QFile::encodeName(state().crashDumpPath).toStdString();
    plan.debugger = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("gdb"))).toStdString();
    plan.arguments = {"gdb"};
    for (const QString& argument : NorvaneDebugger::DumpNowArguments(qint32(getpid()), state().crashDumpPath))
        plan.arguments.push_back(argument.toLocal8Bit().toStdString());
    for (std::string& a : plan.arguments) plan.argv.push_back(a.data());
    plan.argv.push_back(nullptr);
    if (plan.debugger.empty()) plan.argv.clear();
    g_plan = std::move(plan);
}

}  // namespace

State& state() {
    static State s;
    return s;
}

QString ProcessWord() { return state().wordMode.value_or(false) ? QStringLiteral("Winword") : modAppTrace::ComponentName(); }

QString LogRoot() {
    Procedure proc(QStringLiteral("modCrashHandler2.LogRoot"));
    const QString file = modAppTrace::AppPath() + QStringLiteral("/CurrentLogRoot.txt");
    // The first start of an application folder has no session root yet: the time serves.
    if (!QFileInfo::exists(file)) {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("No log root yet: the dump is named by the time."));
        return QLocale::c().toString(rt::now(), QStringLiteral("MMMdd_hhmmss"));
    }
    try {
        return proc.inner([&] {
            const QStringList lines = modAppTrace::textfiles::lines(file);
            if (lines.isEmpty()) rt::raise(rt::err::InputPastEndOfFile);
            return lines.first();
        });
    } catch (const rt::Error&) {
        modAppTrace::GlobalErrorsLog(proc.source(), proc.topLevelText());
        return QLocale::c().toString(rt::now(), QStringLiteral("MMMdd_hhmmss"));
    }
}

void SetCrashHandler(const QString& sAppName, bool bAddVector) {
    Procedure proc(QStringLiteral("modCrashHandler2.SetCrashHandler"));
    proc.logged([&] {
        state().appName = sAppName;
        state().logToFile = false;
        proc.step();
        const QString word = ProcessWord();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Path = ") + qEnvironmentVariable("PATH"));
        proc.step();
        state().crashDumpPath = modAppTrace::AppPath() + QStringLiteral("/Dumps/Crash_") + LogRoot() + QLatin1Char('_') +
                                word + QStringLiteral("_PID_") + QString::number(getpid()) + QStringLiteral(".dmp");
        proc.step();
        planDump();
        const qint32 result = SetCrashHandlerFilter(true);
        proc.step();
        if (bAddVector) AddVector();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("SetCrashHandlerFilter returned ") + QString::number(result));
    });
}

qint32 SetCrashHandlerFilter(bool install) {
    if (install && g_alternateStack.empty()) {
        // The report child goes on running on this stack: room for the report and the record.
        g_alternateStack.resize(std::max<size_t>(SIGSTKSZ, 1024 * 1024));
        stack_t stack{};
        stack.ss_sp = g_alternateStack.data();
        stack.ss_size = g_alternateStack.size();
        if (sigaltstack(&stack, nullptr) != 0) return 0;
    }
    struct sigaction action{};
    sigemptyset(&action.sa_mask);
    if (install) {
        action.sa_sigaction = exceptionFilter;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    } else {
        action.sa_handler = SIG_DFL;
    }
    for (const int signal : kFaultSignals)
        if (sigaction(signal, &action, nullptr) != 0) return 0;
    return -1;
}

void CrashTrace(const QString& source, const QString& message, qint32, bool timeStamp) {
    const QString line = timeStamp ? modAppTrace::SystemTimeStamp() + QLatin1Char('\t') + modAppTrace::ComponentName() +
                                         QLatin1Char('\t') + source + QStringLiteral(": ") + message
                                   : source + QStringLiteral(": ") + message;
    win::OutputDebugString(line);
    const QString log = QNMTCrashHandler::libraryContext().appTrace().detailLogPath;
    // The crash trace never creates the log.
    if (!state().logToFile || log.isEmpty() || !QFileInfo::exists(log)) return;
    QFile file(log);
    if (file.open(QIODevice::Append)) file.write((line + QStringLiteral("\r\n")).toUtf8());
}

void LogExceptionStack(const QuillonUtils::EXCEPTIONPOINTERS* pointers) {
    state().logToFile = true;
    const QString source = QStringLiteral("modCrashHandler2.LogExceptionStack");
    CrashTrace(source, QStringLiteral("******** Exception info for crash in ") + ProcessWord() + QStringLiteral("  ********"),
               2, true);
    CrashTrace(QString(), QStringLiteral("FaultReason: \r\n") + QNMTCrashHandler::FaultReasonText(pointers).trimmed(), 2,
               false);
    CrashTrace(QString(), QStringLiteral("Registers: \r\n") + QNMTCrashHandler::RegisterText(pointers).trimmed(), 2, false);
    CrashTrace(QString(), QStringLiteral("Stack: \r\n"), 2, false);
    for (const QString& frame : QNMTCrashHandler::StackLines()) CrashTrace(QString(), frame.trimmed(), 2, false);
    state().logToFile = false;
}

}  // namespace modCrashHandler2
