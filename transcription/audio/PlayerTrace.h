#pragma once
// The player's trace filter: its heavy-debug lines need a trace level of 5 or more, one
// above the rest of the system's; the others go to GlobalTrace as they are.
#include "shared/enums/TraceEnums.h"

#include <QString>
#include <functional>

namespace modWavePlayer {

void PlayerTrace(const QString& source, const QString& text, qint32 level = 2, bool showSource = true,
                 bool traceEntry = false, LOG_ENTRY_TYPE eventType = LOG_ENTRY_TYPE::letDefault);
// A line whose text is built only when it will be written, for lines of every completion.
void PlayerTraceBuilt(const QString& source, qint32 level, const std::function<QString()>& text);
namespace detail {
inline thread_local qint32 heldTraceLevel = 0;  // 0 while none is held
qint32 askedTraceLevel();
}  // namespace detail
inline qint32 TraceLevel() { return detail::heldTraceLevel > 0 ? detail::heldTraceLevel : detail::askedTraceLevel(); }
// Whether a line of that level is written. Inline, as the level's own check: a completion
// makes some ten of them.
inline bool PlayerTraces(qint32 level) {
    const qint32 traced = TraceLevel();
    return level <= traced && (level != 4 || traced > 4);
}
// At level 4: the text's function is not even wrapped unless the line is written.
template <class Text>
void PlayerTrace4(const QString& source, const Text& text) {
    if (PlayerTraces(4)) PlayerTraceBuilt(source, 4, text);
}
// While one lives, the lines of its thread are checked against the trace level asked as it
// began: asking the trace context costs more than the check.
class HeldTraceLevel {
public:
    HeldTraceLevel();
    ~HeldTraceLevel();
    HeldTraceLevel(const HeldTraceLevel&) = delete;
    HeldTraceLevel& operator=(const HeldTraceLevel&) = delete;

private:
    qint32 m_previous;
};
// Dictated words reach the logs only at the heavy-debug level.
QString wordForLog(const QString& word);

}  // namespace modWavePlayer
