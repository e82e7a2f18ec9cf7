// Trace lines: the detail log, the debugger output and the global tracer window.
#include "Internal.h"
#include "PlatformLinks.h"
#include "Procedure.h"
#include "modAppTrace.h"

#include <QStringBuilder>

#include <optional>

namespace modAppTrace {
using namespace detail;

namespace {
const QString kEnterMarker = QStringLiteral("Entering GlobalTrace: ");
const QString kExitMarker = QStringLiteral("Exiting GlobalTrace: ");
// Every trace line looks for the tracer and enters the procedures below, so their texts are
// made once rather than converted at each line.
const QString kTracer = QString::fromLatin1(kTracerCaption);

QString marker(const QString& source, const QString& which, const QString& message) {
    return QStringLiteral("\t**** ") + source + QLatin1Char('\t') + which + message;
}

// One look-up of the tracer window serves every write of a trace line, its send included: a
// look-up reads the window's entry and its process's state, and a line is written hundreds of
// times a minute. `tracer` is the window found, none when lines are not sent.
void outputLine(const QString& text, const links::FoundWindow& tracer) {
    if (!tracer) links::debuggerOutput(text);
}

void logLine(const QString& text, bool timeStamp, bool tracerFlag, const links::FoundWindow& tracer) {
    trace::Procedure proc(QStringLiteral("modAppTrace.GlobalLog"));
    proc.inner([&] {
        const QString line = (timeStamp ? SystemTimeStamp() : QString()) % QLatin1Char('\t') % text;
        if (tracer)
            SendTraceStatementTo(tracer, line, 1, tracerFlag);
        else
            WriteToDetailLog(line);
    });
}

void writeMarker(const QString& line, const links::FoundWindow& tracer) {
    outputLine(line, tracer);
    if (state().traceLevel >= qint32(TRACE_LEVEL::tlHEAVYDEBUG)) logLine(line, false, false, tracer);
}

// The failure of a send routine goes to both log files directly, never through tracing.
void reportSendFailure(const trace::Procedure& proc) {
    const QString line = proc.source() + QLatin1Char('\t') + proc.topLevelText();
    try {
        WriteToSummaryLog(line);
        WriteToDetailLog(line);
    } catch (...) {
    }
}
}  // namespace

void GlobalTrace(const QString& source, const QString& message, TRACE_LEVEL level, bool showSource, bool traceEntry,
                 LOG_ENTRY_TYPE eventType, bool tracerFlag) {
    trace::Procedure proc(QStringLiteral("modAppTrace.GlobalTrace"));
    const trace::ReportingScope tracing;
    proc.inner([&] {
        auto& s = state();
        // Looked up when first needed: a line above the trace level needs no tracer.
        std::optional<links::FoundWindow> tracer;
        const auto sending = [&]() -> const links::FoundWindow& {
            if (!tracer) tracer = SendingTracer();
            return *tracer;
        };
        if (traceEntry) writeMarker(marker(source, kEnterMarker, message), sending());
        if (!message.isEmpty() && message.at(0) == QChar(0)) {
            logLine(message, false, false, sending());
            return;
        }
        if (eventType != LOG_ENTRY_TYPE::letDefault) LogProductivityEvent(eventType, message);
        if (!s.logUploaderFlag) s.logUploaderFlag = false;
        if (s.traceLevel <= 0) s.traceLevel = qint32(TRACE_LEVEL::tlNORMALLOG);
        if (qint32(level) > s.traceLevel) return;
        // Each text of the line is built in one piece: every program writes hundreds a minute.
        const QString body = showSource ? (*s.logUploaderFlag ? QStringLiteral("LogShipper.") : QString()) %
                                              ComponentName() % QLatin1Char('\t') % source % QLatin1String(": ") % message
                                        : message;
        // The line end as a literal: two QStrings joined would copy the first and then grow it.
        outputLine(body % QLatin1String("\r\n"), sending());
        logLine(body, showSource, tracerFlag, sending());
        if (traceEntry) writeMarker(marker(source, kExitMarker, message), sending());
    });
}

void GlobalLog(const QString& text, bool timeStamp, bool tracerFlag) { logLine(text, timeStamp, tracerFlag, SendingTracer()); }

void WriteToDetailLog(const QString& text) {
    const QString path = state().detailLogPath;
    if (path.isEmpty()) return;
    // Each line goes to the file now at the path, so every process of the session appends to it
    // and a rotated log is followed.
    if (!appendLineToFile(path, text, 100))
        links::debuggerOutput(QStringLiteral("Couldn't open log in GlobalLog. Msg = ") + text);
}

void OutputTraceLine(const QString& text) { outputLine(text, SendingTracer()); }

bool UseSendTrace() { return bool(SendingTracer()); }

links::FoundWindow detail::SendingTracer() {
    trace::Procedure proc(QStringLiteral("modAppTrace.UseSendTrace"));
    try {
        if (state().detailLogOnly || !UseQuillonAppPath()) return {};
        return FoundTracerWindow();
    } catch (...) {
        reportSendFailure(proc);
        return {};
    }
}

void SendTraceStatement(const QString& text, qint32 dataKind, bool tracerFlag) {
    SendTraceStatementTo(FoundTracerWindow(), text, dataKind, tracerFlag);
}

void detail::SendTraceStatementTo(const links::FoundWindow& tracer, const QString& text, qint32 dataKind, bool tracerFlag) {
    trace::Procedure proc("modAppTrace.SendTraceStatement");
    try {
        // In the system's code page, which is UTF-8 here, without a terminating null: a single-byte
        // page would lose every character it cannot hold (a login or a folder in Cyrillic), and
        // the errors log the tracer keeps would stop being XML.
        links::sendCopyData(tracer, tracerFlag ? 1 : 0, quintptr(dataKind), text.toUtf8());
    } catch (...) {
        reportSendFailure(proc);
    }
}

quintptr GlobalTracerWindow() { return FoundTracerWindow().window; }

links::FoundWindow detail::FoundTracerWindow() {
    try {
        auto& s = state();
        // A window that is gone has no caption, and the stored one is never empty: the caption
        // alone tells both, in one read of the window's entry.
        if (s.tracerWindow && !s.tracerCaption.isEmpty()) {
            links::FoundWindow found = links::lookUpWindow(s.tracerWindow);
            if (found.caption == s.tracerCaption) return found;
        }
        s.tracerWindow = links::findWindowByCaption(kTracer);
        if (links::FoundWindow found = links::lookUpWindow(s.tracerWindow)) {
            s.tracerCaption = kTracer;
            return found;
        }
        s.tracerWindow = 0;
    } catch (...) {
    }
    return {};
}

void CloseQMNTGlobalTracer() {
    try {
        const quintptr window = GlobalTracerWindow();
        if (window) {
            GlobalTrace(QStringLiteral("modAppTrace.CloseQMNTGlobalTracer"), QStringLiteral("Closing QNMTLogger"));
            links::sendClose(window);
        } else {
            GlobalTrace(QStringLiteral("modAppTrace.CloseQMNTGlobalTracer"), QStringLiteral("QNMTLogger not running."));
        }
    } catch (...) {
    }
}

}  // namespace modAppTrace
