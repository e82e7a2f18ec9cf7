// The summary log: one entry per notable step of the session, and the texts of
// productivity events; the audio rate those texts use.
#include "Internal.h"
#include "Procedure.h"
#include "modAppTrace.h"

namespace modAppTrace {
using namespace detail;

QString SummaryLogMessage(const QString& source, const QString& message, bool blankLine, bool, bool header) {
    trace::Procedure proc("modAppTrace.SummaryLogMessage");
    return proc.inner([&] {
        QString entry = blankLine ? kCrLf : QString();
        if (header) entry += SystemTimeStamp();
        entry += QLatin1Char('\t');
        if (header)
            entry += (state().logUploaderFlag.value_or(false) ? QStringLiteral("LogShipper.") : QString()) +
                     ComponentName() + QLatin1Char('\t') + source + QStringLiteral(": ");
        return entry + QLatin1Char('\t') + message;
    });
}

void GlobalSummaryLog(const QString& source, const QString& message, bool blankLine, bool fourth, bool header,
                      bool alsoTrace) {
    trace::Procedure proc("modAppTrace.GlobalSummaryLog");
    proc.inner([&] {
        if (!message.isEmpty() && message.at(0) == QChar(0)) {
            GlobalLog(message, false);
            return;
        }
        const QString entry = SummaryLogMessage(source, message, blankLine, fourth, header);
        if (const auto tracer = SendingTracer())
            SendTraceStatementTo(tracer, entry, 2, false);
        else
            WriteToSummaryLog(entry);
        if (alsoTrace) GlobalTrace(source, message, TRACE_LEVEL::tlMINIMUM, header);
    });
}

void WriteToSummaryLog(const QString& line) {
    trace::Procedure proc("modAppTrace.WriteToSummaryLog");
    proc.inner([&] {
        const QString path = state().summaryLogPath;
        if (path.isEmpty()) return;
        // A failed open is another process of the session holding the file: retry at once.
        if (!appendToFile(path, line + kCrLf, 100))
            GlobalTrace(proc.source(), QStringLiteral("Couldn't open log. Msg = ") + line, TRACE_LEVEL::tlMINIMUM, true);
    });
}

void SummaryLogEvents(LOG_ENTRY_TYPE eventType, const QString& text) {
    trace::Procedure proc("modAppTrace.SummaryLogEvents");
    proc.logged([&] {
        const QString entry = sfnSummaryEventText(eventType, loggableEventText(eventType, text));
        if (!entry.isEmpty()) GlobalSummaryLog(proc.source(), entry, true, true, true, true);
    });
}

qint32 CurBytesPerSecond() {
    trace::Procedure proc("modAppTrace.CurBytesPerSecond");
    return proc.topLevel([&] {
        auto& s = state();
        if (!s.bytesPerSecond) s.bytesPerSecond = 8000;
        return *s.bytesPerSecond;
    });
}

void SetBytesPerSecond(qint32 bytes) { state().bytesPerSecond = bytes; }

void ClearBytesPerSecond() { state().bytesPerSecond.reset(); }

}  // namespace modAppTrace
