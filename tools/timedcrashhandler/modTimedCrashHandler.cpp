/*
 * Turns command-line keys into state: the paths go to the trace settings of the current context,
 * the numbers into a Values object held by that same context. The form hands AssignCommandlineParm
 * to the parser as its callback and afterwards reads the numbers through the two getters, which
 * supply defaults for what was not set.
 */
#include "modTimedCrashHandler.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/win/Machine.h"
#include "shared/trace/Context.h"

#include <QRegularExpression>
#include <source_location>

namespace modTimedCrashHandler {

namespace {
Values& values() { return trace::current().module<Values>(); }
}  // namespace

void AssignCommandlineParm(const QString& name, const QString& value) {
    const qint32 line = qint32(std::source_location::current().line());
    try {
        auto& state = trace::current().appTrace();
        const QString key = name.toUpper();
        if (key == QStringLiteral("GLOBALLOG")) {
            state.detailLogPath = value;
            // Replaces ".log" in upper or lower case: Mar07_1405.log becomes
            // Mar07_1405Summary.log.
            state.summaryLogPath = QString(value).replace(
                QRegularExpression(QStringLiteral("\\.log"), QRegularExpression::CaseInsensitiveOption),
                QStringLiteral("Summary.log"));
        } else if (key == QStringLiteral("APPPATH")) {
            state.appPath = value;
            state.logFolder = value + QStringLiteral("/Logs");
        } else if (key == QStringLiteral("WORDPID")) {
            // A failed conversion throws before the assignment, so WORDPID=abc leaves wordPid
            // empty; lfnWordPID then gives 0, which sends the form down the crash-report path.
            values().wordPid = rt::CLng(value);
        } else if (key == QStringLiteral("WAITSECS")) {
            values().waitSecs = rt::CLng(value);
        }
    } catch (const rt::Error& e) {
        win::OutputDebugString(QStringLiteral("Error ") + QString::number(e.number()) + QStringLiteral(": ") +
                               e.description() +
                               QStringLiteral("\r\nin QuillonCrashHandler.modTimedCrashHandler.AssignCommandlineParm.\r\n"
                                              "The error occured at line: ") +
                               QString::number(line));
    }
}

qint32 lfnWordPID() { return values().wordPid.value_or(0); }

qint32 lfnWaitInterval() {
    const qint32 seconds = values().waitSecs.value_or(5);
    // Below one second no interval is usable: the default stands.
    return seconds > 0 ? seconds * 1000 : 5000;
}

}  // namespace modTimedCrashHandler
