#include "PanelMnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace editor {

// The keys are looked at before the focus widget has them: a text box would keep the key press.
PanelMnemonics::PanelMnemonics(QWidget& window) : QObject(&window), m_window(window) { qApp->installEventFilter(this); }

QAbstractButton* PanelMnemonics::claimant(const QKeyEvent& key) const {
    if (key.modifiers() != Qt::AltModifier || key.key() < Qt::Key_0 || key.key() > Qt::Key_Z) return nullptr;
    const QKeySequence pressed(Qt::ALT | Qt::Key(key.key()));
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &m_window) return nullptr;
    // The panels around the focus, the nearest first; the window's own keys are not a panel's.
    for (QWidget* panel = focus; panel && panel != &m_window; panel = panel->parentWidget()) {
        for (QAbstractButton* button : panel->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == pressed)
                return button;
    }
    return nullptr;
}

bool PanelMnemonics::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) ||
        watched != QApplication::focusWidget())
        return false;
    QAbstractButton* button = claimant(*static_cast<QKeyEvent*>(event));
    if (!button) return false;
    // Taken as the focus widget's key: the tool's shortcut is not tried, and the key press
    // that follows clicks the button instead of reaching the focus widget.
    event->accept();
    if (event->type() == QEvent::KeyPress) button->click();
    return true;
}

}  // namespace editor
