#include "ControlEvents.h"

#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/win/Input.h"
#include "platform/windowsshown/KeyboardAway.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace inputcontrols {

namespace {

// A popup the control made or holds: its parents lead to the control.
bool isItsOwn(const QObject* popup, const QObject& control) {
    for (const QObject* parent = popup; parent; parent = parent->parent())
        if (parent == &control) return true;
    return false;
}

}  // namespace

ControlEvents::ControlEvents(QWidget& widget) : QObject(&widget) { widget.installEventFilter(this); }

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
    const auto key = [&](const std::function<void(qint16, qint16)>& handler) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->isAutoRepeat() && event->type() == QEvent::KeyRelease) return;
        const qint16 code = qint16(win::virtualKeyFromQtKey(k->key(), k->modifiers()));
        if (code != 0 && handler) handler(code, qint16(win::shiftMaskFromModifiers(k->modifiers())));
    };
    // The Windows rule: the control's own menu or list (her right click's menu, its drop-down)
    // leaves it the focus, so its opening and its closing are no change of focus: a cell's editor
    // stays open with her text. Any other menu (a band's, the menu bar's) takes the focus.
    bool keptThroughItsPopup = false;
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) {
        keptThroughItsPopup = event->type() == QEvent::FocusOut ? isItsOwn(QApplication::activePopupWidget(), *watched) : m_inItsPopup;
        m_inItsPopup = event->type() == QEvent::FocusOut && keptThroughItsPopup;
    }
    // A shortcut's key is offered to the control before the shortcut takes it.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Alt || k->key() == Qt::Key_Control)
            m_keyWentWithAltOrCtrl = false;
        else if (k->key() != Qt::Key_Shift && k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            m_keyWentWithAltOrCtrl = true;
    }
    switch (keptThroughItsPopup ? QEvent::None : event->type()) {
    case QEvent::FocusIn:
        if (GotFocus) GotFocus();
        break;
    case QEvent::FocusOut:
        m_lostToAnotherWindow = forms::keyboardWentToAnotherWindow(*static_cast<QWidget*>(watched), *static_cast<QFocusEvent*>(event)) ||
                                forms::aMenuIsOver(*static_cast<QWidget*>(watched));
        if (LostFocus) LostFocus();
        break;
    case QEvent::MouseButtonRelease:
        if (Click) Click();
        break;
    case QEvent::KeyPress: {
        key(KeyDown);
        // The Windows rule: a key pressed with Alt (Ctrl+Alt is AltGr) is a system key that
        // types nothing, so a field's shortcut never leaves its letter in the field.
        const Qt::KeyboardModifiers held = static_cast<QKeyEvent*>(event)->modifiers();
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (held.testFlag(Qt::AltModifier) && !held.testFlag(Qt::ControlModifier) && !text.isEmpty()) return true;
        if (KeyPress && text.size() == 1) KeyPress(qint16(text.at(0).unicode()));
        break;
    }
    case QEvent::KeyRelease:
        key(KeyUp);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace inputcontrols
