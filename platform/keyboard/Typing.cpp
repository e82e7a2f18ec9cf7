#include "Typing.h"
#include "KeysWhereAimed.h"

namespace forms {

// The bursts the key belongs to: each begins anew after a pause. Text typed into any window
// counts in the text burst: words typed on through a box and past its answer are one burst,
// whichever window took its first keys.
void Typing::typed(const QWidget& receiver, const KindOfKey& kind) {
    const KeyTime at = kind.at;
    if (!m_lastKey || since(at, *m_lastKey) >= kTypistsPauseMs) {
        m_burstBegan = at;
        m_burstWindow = receiver.window();
    }
    m_lastKey = at;
    m_lastKeyACommand = kind.command;
    // A key judged twice (a filter of the main window asks first) is one key.
    const bool again = m_lastTextKey && m_lastTextKey->at == at.at && m_lastTextKey->server == at.server;
    if (!again) {
        m_textKeyBefore = m_lastTextKey;
        m_textKeyBeforeWindow = m_lastTextKeyWindow;
    }
    if (m_lastKeyACommand) m_textSinceCommand.reset();
    if (!kind.text) return;
    const bool textBurstBegins = !m_lastTextKey || since(at, *m_lastTextKey) >= kTypistsPauseMs;
    if (textBurstBegins) m_textBurstBegan = at;
    // Return where it asks for what the control does is the command, not text after it.
    if (!m_lastKeyACommand && (textBurstBegins || !m_textSinceCommand)) m_textSinceCommand = at;
    m_lastTextKey = at;
    m_lastTextKeyWindow = receiver.window();
}

void Typing::clicked() {
    m_lastKey.reset();
    m_lastTextKey.reset();
    m_textSinceCommand.reset();
    m_textKeyBefore.reset();
    m_lastKeyACommand = false;
}

std::optional<KeyTime> Typing::textKeyBeforeShowing() const {
    if (!m_textKeyBefore || !m_textKeyBeforeWindow || !m_textKeyBeforeWindow->isVisible()) return std::nullopt;
    return m_textKeyBefore;
}

}  // namespace forms
