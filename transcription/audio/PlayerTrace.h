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
// Whether a line of that level is written.
bool PlayerTraces(qint32 level);
// At level 4: the text's function is not even wrapped unless the line is written.
template <class Text>
void PlayerTrace4(const QString& source, const Text& text) {
    if (PlayerTraces(4)) PlayerTraceBuilt(source, 4, text);
}
qint32 TraceLevel();
// While one lives, the lines of its thread are checked against the trace level asked as it
// began: a completion checks some ten of them, and asking the trace context costs more than
// the check.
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
