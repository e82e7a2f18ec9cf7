#include "PlayerTrace.h"

#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"

namespace modWavePlayer {
namespace {

thread_local qint32 t_heldLevel = 0;  // 0 while none is held

qint32 askedTraceLevel() {
    const qint32 level = trace::current().appTrace().traceLevel;
    return level <= 0 ? 2 : level;
}

}  // namespace

qint32 TraceLevel() { return t_heldLevel > 0 ? t_heldLevel : askedTraceLevel(); }

HeldTraceLevel::HeldTraceLevel() : m_previous(t_heldLevel) { t_heldLevel = askedTraceLevel(); }
HeldTraceLevel::~HeldTraceLevel() { t_heldLevel = m_previous; }

QString wordForLog(const QString& word) {
    return TraceLevel() >= qint32(TRACE_LEVEL::tlHEAVYDEBUG) ? word : QStringLiteral("(word)");
}

void PlayerTrace(const QString& source, const QString& text, qint32 level, bool showSource, bool traceEntry,
                 LOG_ENTRY_TYPE eventType) {
    if (level == 4 && TraceLevel() <= 4) return;
    modAppTrace::GlobalTrace(source, text, TRACE_LEVEL(level), showSource, traceEntry, eventType, false);
}

bool PlayerTraces(qint32 level) {
    const qint32 traced = TraceLevel();
    return level <= traced && (level != 4 || traced > 4);
}

void PlayerTraceBuilt(const QString& source, qint32 level, const std::function<QString()>& text) {
    if (PlayerTraces(level)) modAppTrace::GlobalTrace(source, text(), TRACE_LEVEL(level));
}

}  // namespace modWavePlayer
