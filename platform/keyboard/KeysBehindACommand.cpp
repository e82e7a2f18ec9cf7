#include "KeysBehindACommand.h"
#include "KeyKinds.h"
#include "KeysWhereAimed.h"

#include "platform/win/PostsPending.h"

#include <QApplication>
#include <QKeyEvent>
#include <utility>

namespace forms {
namespace {

// A key typed at what the command brings: not a command's chord or function key, which goes
// on by itself, nor Shift or Ctrl pressed alone.
bool typedAtWhatComes(const QWidget& receiver, const QKeyEvent& key) {
    return !modifierAlone(key) && (editsText(key) || !commandKey(receiver, key));
}

}  // namespace

bool KeysBehindACommand::holds(QWidget& receiver, QKeyEvent& key) {
    const bool itsOwnKey = m_command && !m_command->postsUpTo && key.type() != QEvent::KeyRelease &&
                           key.key() == m_command->key && int(key.modifiers()) == m_command->modifiers &&
                           key.timestamp() == m_command->timestamp;
    if (m_command && !m_command->postsUpTo && !itsOwnKey) m_command->postsUpTo = win::postsMade();
    if (typedAtWhatComes(receiver, key)) {
        const bool workPending =
            m_command && m_command->postsUpTo && win::postsPending(m_command->postsBefore, *m_command->postsUpTo);
        if (holding() || (workPending && key.type() != QEvent::KeyRelease)) {
            if (key.type() == QEvent::ShortcutOverride) {
                key.accept();
                return true;
            }
            m_held.push_back({&receiver, std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(key.clone()))});
            // Posted after the command's work: it runs once that has begun.
            if (m_held.size() == 1) QMetaObject::invokeMethod(qApp, [this] { give(); }, Qt::QueuedConnection);
            return true;
        }
    }
    if (!itsOwnKey && key.type() != QEvent::KeyRelease && commandKey(receiver, key))
        m_command = Command{key.key(), int(key.modifiers()), key.timestamp(), win::postsMade(), std::nullopt};
    return false;
}

void KeysBehindACommand::give() {
    const std::vector<Held> held = std::exchange(m_held, {});
    for (const Held& one : held) m_give(one.receiver, *one.key);
}

}  // namespace forms
