#pragma once
// modTimedCrashHandler: the timed crash handler's command line and the values it holds.
#include <QString>
#include <optional>

namespace modTimedCrashHandler {

struct Values {
    std::optional<qint32> wordPid;
    std::optional<qint32> waitSecs;
};

// GLOBALLOG, APPPATH, WORDPID and WAITSECS; a value that cannot be taken goes to the
// debugger output only and stays unset.
void AssignCommandlineParm(const QString& name, const QString& value);
qint32 lfnWordPID();
// WAITSECS in milliseconds; 5000 when it was not given or is not above 0.
qint32 lfnWaitInterval();

}  // namespace modTimedCrashHandler
