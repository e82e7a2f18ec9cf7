#include "KeyClaim.h"

#include "platform/win/Input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace forms {

namespace {

class KeyClaim : public QObject {
public:
    KeyClaim(QWidget& part, std::function<bool(qint32, qint32)> owns) : QObject(&part), m_owns(std::move(owns)) {
        part.installEventFilter(this);
    }

    // The window's shortcuts ask the focused widget and then its parents first; a
    // shortcut-override event accepted here keeps the key from them.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const qint32 code = win::virtualKeyFromQtKey(key->key(), key->modifiers());
        if (code == 0 || !m_owns(code, win::shiftMaskFromModifiers(key->modifiers()))) return false;
        event->accept();
        return true;
    }

private:
    std::function<bool(qint32, qint32)> m_owns;
};

const QString kMnemonicClaim = QStringLiteral("MnemonicClaim");

class MnemonicClaim : public QObject {
public:
    // The keys are looked at before the focus widget has them: a text box would keep the press.
    explicit MnemonicClaim(QWidget& window) : QObject(&window), m_window(window) {
        setObjectName(kMnemonicClaim);
        qApp->installEventFilter(this);
    }

    // Taken as the focus widget's key: the window's shortcut is not tried, and the key press
    // that follows clicks the button instead of reaching the focus widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) ||
            watched != QApplication::focusWidget())
            return false;
        QAbstractButton* button = claimant(*static_cast<QKeyEvent*>(event));
        if (!button) return false;
        event->accept();
        if (event->type() == QEvent::KeyPress) button->click();
        return true;
    }

private:
    // The shown, enabled button of the focused panel whose mnemonic the key is; null if none.
    QAbstractButton* claimant(const QKeyEvent& key) const {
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

    QWidget& m_window;
};

}  // namespace

QObject* claimKeys(QWidget& part, std::function<bool(qint32 keyCode, qint32 shift)> owns) {
    return new KeyClaim(part, std::move(owns));
}

void claimPanelMnemonics(QWidget& window) {
    if (!window.findChild<QObject*>(kMnemonicClaim, Qt::FindDirectChildrenOnly)) new MnemonicClaim(window);
}

}  // namespace forms
