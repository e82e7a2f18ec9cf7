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

bool KeysHeldWhileBusy::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (m_delivering || (!key && m_held.empty())) return false;
    const bool busy = m_busy();
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool mine = key && widget && widget->window() == &m_window;
    const auto* pressed = static_cast<const QKeyEvent*>(event);
    // Asked of every text key, so that those typed while it was busy count in the burst.
    const bool text = mine && event->type() == QEvent::KeyPress && forms::editsText(*pressed);
    if (text && (forms::typedOnFromBefore(*widget, *pressed, m_typed) || busy)) {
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
