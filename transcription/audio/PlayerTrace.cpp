/*
 * Passes the player's trace lines on to GlobalTrace after the level checks, and lets a thread hold
 * one level for a while.
 */
#include "PlayerTrace.h"

#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"

namespace modWavePlayer {

qint32 detail::askedTraceLevel() {
    const qint32 level = trace::current().appTrace().traceLevel;
    // A result of at least 1 keeps 0 free to mean that no level is held.
    return level <= 0 ? 2 : level;
}

// m_previous is saved before the new level is stored, so nested holders restore the outer level in
// turn.
HeldTraceLevel::HeldTraceLevel() : m_previous(detail::heldTraceLevel) { detail::heldTraceLevel = detail::askedTraceLevel(); }
HeldTraceLevel::~HeldTraceLevel() { detail::heldTraceLevel = m_previous; }

QString wordForLog(const QString& word) {
    return TraceLevel() >= qint32(TRACE_LEVEL::tlHEAVYDEBUG) ? word : QStringLiteral("(word)");
}

void PlayerTrace(const QString& source, const QString& text, qint32 level, bool showSource, bool traceEntry,
                 LOG_ENTRY_TYPE eventType) {
    if (level == 4 && TraceLevel() <= 4) return;
    modAppTrace::GlobalTrace(source, text, TRACE_LEVEL(level), showSource, traceEntry, eventType, false);
}

void PlayerTraceBuilt(const QString& source, qint32 level, const std::function<QString()>& text) {
    if (PlayerTraces(level)) modAppTrace::GlobalTrace(source, text(), TRACE_LEVEL(level));
}

}  // namespace modWavePlayer
