#include "KeysHeldWhileBusy.h"

#include "platform/forms/KeysNotTaken.h"
#include "platform/forms/KeysWhereAimed.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace editor {

KeysHeldWhileBusy::KeysHeldWhileBusy(QWidget& window, std::function<bool()> busy)
    : QObject(&window), m_window(window), m_busy(std::move(busy)), m_typed(window) {
    qApp->installEventFilter(this);
}

KeysHeldWhileBusy::~KeysHeldWhileBusy() { qApp->removeEventFilter(this); }

namespace {
// A press that would put text in or take it out: a character, Return, Tab, Backspace or Delete
// without Ctrl, Alt or the logo key (not Escape, which cancels).
bool editsText(const QKeyEvent& key) {
    if (forms::typesACharacter(key)) return true;
    if (key.type() != QEvent::KeyPress) return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int k = key.key();
    return k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backspace || k == Qt::Key_Delete;
}
}  // namespace

bool KeysHeldWhileBusy::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (m_delivering || (!key && m_held.empty())) return false;
    const bool busy = m_busy();
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool mine = key && widget && widget->window() == &m_window;
    const auto* pressed = static_cast<const QKeyEvent*>(event);
    if (mine && editsText(*pressed) && (busy || m_typed.typedBefore(*pressed))) {
        forms::keysNotTaken().keep(*pressed, QStringLiteral("while a dictation was closing or loading"));
        return true;
    }
    // A key typed after the load but before the held ones are given keeps its place behind them.
    const bool hold = mine && (busy || !m_held.empty());
    if (hold) m_held.emplace_back(static_cast<QKeyEvent*>(event->clone()));
    if (!busy && !m_held.empty() && !m_scheduled) {
        // Once the step that ended the load has run to its end.
        m_scheduled = true;
        QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
    }
    return hold;
}

void KeysHeldWhileBusy::deliver() {
    m_scheduled = false;
    m_delivering = true;
    std::vector<std::unique_ptr<QKeyEvent>> held = std::exchange(m_held, {});
    for (const auto& key : held)
        if (QWidget* target = QApplication::focusWidget(); target && target->window() == &m_window)
            QCoreApplication::sendEvent(target, key.get());
    m_delivering = false;
}

}  // namespace editor
