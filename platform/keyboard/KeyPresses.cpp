#include "KeyPresses.h"

#include <algorithm>

namespace forms {

void KeyPresses::pressed(QWidget& receiver, quint32 key, bool kept) {
    std::erase_if(m_presses, [&](const Press& p) { return p.key == key || p.receiver.isNull(); });
    if (m_presses.size() >= 16) m_presses.erase(m_presses.begin());
    m_presses.push_back({key, &receiver, kept});
}

// Not at all after a press not taken, nor after one that closed what took it; to the control
// that had the press when the keyboard has gone elsewhere since (never to the window below a box
// the press closed, nor to the field a panel's Escape gave the keyboard back to: a field that
// acts on a key's release would act on a key she never pressed there).
KeyPresses::Release KeyPresses::released(const QWidget& receiver, quint32 key) {
    const auto press = std::find_if(m_presses.begin(), m_presses.end(), [&](const Press& p) { return p.key == key; });
    if (press == m_presses.end()) return {};
    const Press was = *press;
    m_presses.erase(press);
    if (was.kept) return {KeyCase::ReleaseOfAKeptPress, nullptr};
    // Its press closed the panel it went to (a search left by Escape): the control that has
    // the keyboard now takes none of it.
    if (!was.receiver || !was.receiver->isVisible()) return {KeyCase::ReleaseWhereItsPressWentIsGone, nullptr};
    if (was.receiver == &receiver) return {};
    return {KeyCase::ReleaseToWhereItsPressWent, was.receiver};
}

}  // namespace forms
