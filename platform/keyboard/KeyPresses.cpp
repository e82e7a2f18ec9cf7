#include "KeyPresses.h"
#include "KeyTime.h"

#include <QKeyEvent>
#include <algorithm>

namespace forms {

quint32 keyOf(const QKeyEvent& key) { return key.nativeScanCode() ? key.nativeScanCode() : 0x80000000u | quint32(key.key()); }

void KeyPresses::pressed(QWidget& receiver, const QKeyEvent& key, bool kept) {
    std::erase_if(m_presses, [&](const Press& p) { return p.key == keyOf(key) || p.receiver.isNull(); });
    if (m_presses.size() >= 16) m_presses.erase(m_presses.begin());
    m_presses.push_back({keyOf(key), &receiver, kept});
}

// Not at all after a press not taken, nor after one that closed what took it; to the control
// that had the press when it is in another window (never to the window below a box the press
// closed).
KeyCase KeyPresses::released(const QWidget& receiver, const QKeyEvent& key) {
    const auto press = std::find_if(m_presses.begin(), m_presses.end(), [&](const Press& p) { return p.key == keyOf(key); });
    if (press == m_presses.end()) return KeyCase::Taken;
    const Press was = *press;
    m_presses.erase(press);
    if (was.kept) return KeyCase::ReleaseOfAKeptPress;
    // Its press closed the panel it went to (a search left by Escape): the control that has
    // the keyboard now takes none of it.
    if (!was.receiver || !was.receiver->isVisible()) return KeyCase::ReleaseWhereItsPressWentIsGone;
    if (was.receiver->window() == receiver.window()) return KeyCase::Taken;
    handOn(*was.receiver, key);
    return KeyCase::ReleaseToWhereItsPressWent;
}

}  // namespace forms
