// The productivity log: per dictation, what the transcriptionist did and when.
#include "Internal.h"
#include "Procedure.h"
#include "modAppTrace.h"

#include "platform/win/Timers.h"

namespace modAppTrace {
using namespace detail;
using LET = LOG_ENTRY_TYPE;

namespace {
const QString kSource = QStringLiteral("modAppTrace.LogProductivityEvent");

// The tick count as a signed 32-bit value (it turns negative after about 24.8 days).
qint32 tickCount() { return qint32(win::GetTickCount()); }

void LogEventRecord(const QString& file, const QString& record) {
    trace::Procedure proc("modAppTrace.LogEventRecord");
    proc.topLevel([&] {
        proc.step();
        if (!appendLineToFile(file, record)) rt::raise(rt::err::PathFileAccessError);
        GlobalTrace(proc.source(), record, TRACE_LEVEL::tlNORMALLOG, true);
    });
}

QString record(const QString& time, LET type, const QString& text) {
    return time + QLatin1Char('\t') + QString::number(qint32(type)) + QLatin1Char('\t') + text;
}
}  // namespace

qint32 lfnKeyStrokesInSegment() {
    trace::Procedure proc("modAppTrace.lfnKeyStrokesInSegment");
    return proc.topLevel([&] {
        const auto& counter = state().keyStrokesInSegment;
        return counter ? counter() : qint32(0);
    });
}

void StartKeyStrokeSegment() {
    trace::Procedure proc("modAppTrace.StartKeyStrokeSegment");
    proc.topLevel([&] {
        if (const auto& start = state().startKeyStrokeSegment) start();
    });
}

QString sfnProductivityLog(const QString& dictationId) {
    trace::Procedure proc("modAppTrace.sfnProductivityLog");
    return proc.topLevel([&] {
        const QString base = state().detailLogPath.chopped(qMin<qsizetype>(4, state().detailLogPath.size()));
        // The identifier comes from a file other programs write: only digits may become part
        // of a file name, so the log stays beside the detail log.
        return base + (isDigits(dictationId) ? QLatin1Char('_') + dictationId : QStringLiteral("_NoDictationLoaded")) +
               QStringLiteral(".log");
    });
}

QString CurrentProductivityLog() {
    trace::Procedure proc("modAppTrace.CurrentProductivityLog");
    return proc.inner([&] {
        const QString log = sfnProductivityLog(sfnReadSessionStat(SESSION_STAT_TYPE::statCurrentDictation));
        GlobalTrace(proc.source(), QStringLiteral("Log = ") + log);
        return log;
    });
}

void SetCurrentDictation(const QString& dictationId) {
    trace::Procedure proc("modAppTrace.SetCurrentDictation");
    proc.topLevel([&] {
        WriteSessionStat(SESSION_STAT_TYPE::statCurrentDictation, dictationId);
        auto& s = state();
        if (!s.playing) {
            s.playing = false;
            s.playedOnce = false;
        }
    });
}

void LogProductivityEvent(LET type, const QString& text) {
    trace::Procedure proc("modAppTrace.LogProductivityEvent");
    proc.logged([&] {
        auto& s = state();
        if (s.detailLogPath.isEmpty()) return;
        const QString file = sfnProductivityLog(sfnReadSessionStat(SESSION_STAT_TYPE::statCurrentDictation));
        const QString now = QString::number(tickCount());
        const bool playing = s.playing.value_or(false);
        if (type == LET::letStopPlay && !playing) {
            GlobalTrace(kSource, QStringLiteral("Stop play without a paired start play."));
            return;
        }
        SummaryLogEvents(type, text);
        const auto keystrokes = [&](LET which) {
            LogEventRecord(file, record(now, which, QString::number(lfnKeyStrokesInSegment())));
        };
        if (playing && (type == LET::letStartPlay || type == LET::letUploadDictation || type == LET::letSaveAndClose)) {
            keystrokes(LET::letKSBetweenStartEnd);
            StartKeyStrokeSegment();
            LogEventRecord(file, record(now, LET::letStopPlay, QString()));
            GlobalTrace(kSource, QStringLiteral("Unpaired start play."));
        }
        if (type == LET::letStartPlay) {
            if (s.playedOnce) {
                keystrokes(LET::letKSBetweenEndStart);
            } else {
                s.playedOnce = true;
                keystrokes(LET::letKSBeforeFirstPlay);
            }
            s.playing = true;
            StartKeyStrokeSegment();
        } else if (type == LET::letStopPlay) {
            s.playing = false;
            keystrokes(LET::letKSBetweenStartEnd);
            StartKeyStrokeSegment();
        } else if (type == LET::letSaveAndClose) {
            keystrokes(LET::letKSBetweenEndUpload);
        }
        proc.step();
        if (type == LET::letDictationRequested) {
            // The caller may bring its own time: "tick count TAB text".
            const qsizetype tab = text.indexOf(QLatin1Char('\t'));
            LogEventRecord(file, record(tab < 0 ? text : text.left(tab), type, tab < 0 ? QString() : text.mid(tab + 1)));
        } else if (type == LET::letInsertion) {
            LogEventRecord(file, record(now, type, loggableEventText(type, text).replace(QLatin1Char('\r'), QChar(0xFF))));
        } else {
            LogEventRecord(file, record(now, type, loggableEventText(type, text)));
        }
    });
}

}  // namespace modAppTrace
