#pragma once
// The crash handler's process-wide filter. A fault is a signal (SIGSEGV, SIGBUS, SIGILL,
// SIGFPE, SIGABRT) caught on an alternate stack. In the faulting process the filter does only
// signal-safe work: it has gdb dump the process, removes itself and lets the process end by
// the signal. The crash report and the close record are made by a forked child.
#include "components/QuillonUtilsV8/ExceptionRecord.h"

#include "platform/win/KernelObjects.h"

#include <QString>
#include <memory>
#include <optional>

namespace NorvaneDebugger {
class DbgController;
}

namespace modCrashHandler2 {

struct State {
    std::optional<bool> wordMode;  // unset until SetAsWordCrashHandler or the first fault
    QString appName;
    qint32 containerWindow = 0;
    bool stackOverflow = false;
    QString crashDumpPath;
    bool logToFile = false;
    // The vectored handler's.
    quint64 moduleStart = 0;
    quint64 moduleEnd = 0;
    win::HANDLE restartEvent = 0;
    std::shared_ptr<NorvaneDebugger::DbgController> debugger;
    bool debuggerAttached = false;
};
State& state();

void SetCrashHandler(const QString& sAppName, bool bAddVector);
// Installs (true) or removes the filter; -1 on success.
qint32 SetCrashHandlerFilter(bool install);
// "Winword" in word-processor mode, else the component name.
QString ProcessWord();
// The first line of CurrentLogRoot.txt, else the time now as "MMMdd_hhmmss".
QString LogRoot();
// A line to the debugger output, and while a report is written to the detail log file too.
void CrashTrace(const QString& source, const QString& message, qint32 level, bool timeStamp);
void LogExceptionStack(const QuillonUtils::EXCEPTIONPOINTERS* pointers);

// The vectored handler: the restart event, the main module's range and the relay.
void AddVector();
void GetProcessHandle();
// Fatal codes get the crash report and the debugger attached; others one line. Errors reach
// the caller.
qint32 VectorHandler(QuillonUtils::EXCEPTIONPOINTERS* pointers);
bool bfnIsFatalException(quint32 code);
QString sfnExceptionName(quint32 code);
void AttachDebugger();
void AttachNorvaneDebuggerToPID(qint32 processId, const QString& programName);

}  // namespace modCrashHandler2
