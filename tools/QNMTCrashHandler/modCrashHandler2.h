#pragma once
// The crash handler's process-wide filter. A fault is a signal (SIGSEGV, SIGBUS, SIGILL,
// SIGFPE, SIGABRT) caught on an alternate stack. In the faulting process the filter does only
// signal-safe work: it has gdb dump the process, removes itself and lets the process end by
// the signal. The crash report and the close record are made by a forked child.
#include "tools/QuillonUtilsV8/ExceptionRecord.h"

#include <QString>
#include <optional>

namespace modCrashHandler2 {

struct State {
    std::optional<bool> wordMode;  // unset until SetAsWordCrashHandler or the first fault
    QString appName;
    qint32 containerWindow = 0;
    bool stackOverflow = false;
    QString crashDumpPath;
    bool logToFile = false;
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

// Tests only: what removing the filter answers inside the filter.
void SetFilterRemovalForTests(qint32 (*removal)());

}  // namespace modCrashHandler2
