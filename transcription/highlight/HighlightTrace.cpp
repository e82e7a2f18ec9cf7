#include "HighlightTrace.h"

#include "transcription/audio/PlayerTrace.h"
#include "shared/trace/modAppTrace.h"

namespace highlighttrace {

bool heavyDebug() { return modWavePlayer::TraceLevel() >= qint32(TRACE_LEVEL::tlHEAVYDEBUG); }

void trace2(const QString& source, const QString& text) {
    modAppTrace::GlobalTrace(source, text, TRACE_LEVEL::tlNORMALLOG);
}

void trace4(const QString& source, const QString& text) {
    if (heavyDebug()) modAppTrace::GlobalTrace(source, text, TRACE_LEVEL::tlHEAVYDEBUG);
}

void logError(const QString& source, const QString& text, qint32 severity) {
    modAppTrace::GlobalErrorsLog(source, text, severity, true, true);
}

QString documentText(const QString& text) { return heavyDebug() ? text : QStringLiteral("[text withheld]"); }

}  // namespace highlighttrace
