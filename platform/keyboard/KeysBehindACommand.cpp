#include "KeysBehindACommand.h"

#include "platform/win/PostsPending.h"

#include <QKeyEvent>

namespace forms {
namespace {

// A key typed at what the command brings: not a command's chord or function key, which goes
// on by itself, nor Shift or Ctrl pressed alone.
bool typedAtWhatComes(const KindOfKey& kind) { return !kind.modifierAlone && (kind.text || !kind.command); }

}  // namespace

bool KeysBehindACommand::holds(const KindOfKey& kind, const QKeyEvent& key, bool holding) {
    const bool itsOwnKey = m_command && !m_command->postsUpTo && !kind.release() && key.key() == m_command->key &&
                           int(key.modifiers()) == m_command->modifiers && key.timestamp() == m_command->timestamp;
    if (m_command && !m_command->postsUpTo && !itsOwnKey) m_command->postsUpTo = win::postsMade();
    if (typedAtWhatComes(kind)) {
        const bool workPending =
            m_command && m_command->postsUpTo && win::postsPending(m_command->postsBefore, *m_command->postsUpTo);
        if (holding || (workPending && !kind.release())) return true;
    }
    if (!itsOwnKey && !kind.release() && kind.command)
        m_command = Command{key.key(), int(key.modifiers()), key.timestamp(), win::postsMade(), std::nullopt};
    return false;
}

}  // namespace forms
