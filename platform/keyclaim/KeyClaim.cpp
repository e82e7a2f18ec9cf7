#include "KeyClaim.h"

#include "platform/win/Input.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>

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

// A key event's text, which an event handler of the toolkit's may change.
struct KeyText : QKeyEvent {
    static void clear(QKeyEvent& key) { key.*(&KeyText::m_text) = QString(); }
};

class MnemonicClaim : public QObject {
public:
    // The keys are looked at before the focus widget has them: a text box would keep the press.
    explicit MnemonicClaim(QWidget& window) : QObject(&window), m_window(window) {
        setObjectName(kMnemonicClaim);
        qApp->installEventFilter(this);
    }

    // Taken as the focus widget's key: the window's shortcut is not tried, and the key press
    // that follows clicks the button (or runs the window's shortcut) instead of reaching the
    // focus widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_probing || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) ||
            watched != QApplication::focusWidget())
            return false;
        auto& key = *static_cast<QKeyEvent*>(event);
        QAbstractButton* button = claimant(key);
        QAction* shortcut = button ? nullptr : windowShortcutOverMnemonic(key);
        if (!button && !shortcut) {
            if (event->type() == QEvent::KeyPress) dropAltText(key);
            return false;
        }
        event->accept();
        if (event->type() == QEvent::KeyPress) button ? button->click() : shortcut->trigger();
        return true;
    }

private:
    static bool isMnemonicKey(const QKeyEvent& key) {
        return key.modifiers() == Qt::AltModifier && key.key() >= Qt::Key_0 && key.key() <= Qt::Key_Z;
    }
    static bool namesKey(const QAbstractButton& button, const QKeySequence& pressed) {
        return button.isVisible() && button.isEnabled() && QKeySequence::mnemonic(button.text()) == pressed;
    }

    // The shown, enabled button of the focused panel whose mnemonic the key is; null if none.
    QAbstractButton* claimant(const QKeyEvent& key) const {
        if (!isMnemonicKey(key)) return nullptr;
        const QKeySequence pressed(Qt::ALT | Qt::Key(key.key()));
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != &m_window) return nullptr;
        // The panels around the focus, the nearest first; the window's own keys are not a panel's.
        for (QWidget* panel = focus; panel && panel != &m_window; panel = panel->parentWidget()) {
            for (QAbstractButton* button : panel->findChildren<QAbstractButton*>())
                if (namesKey(*button, pressed)) return button;
        }
        return nullptr;
    }

    // Outside the panel of a button that names the key, the window's own shortcut on that key
    // is the key's: the button's mnemonic would cancel it, and the key would reach a panel the
    // user is not in. The focus widget's own claim on the key comes first. Null if the key is
    // not so shared.
    QAction* windowShortcutOverMnemonic(const QKeyEvent& key) {
        if (!isMnemonicKey(key) || QApplication::focusWidget()->window() != &m_window) return nullptr;
        const QKeySequence pressed(Qt::ALT | Qt::Key(key.key()));
        QAction* shortcut = nullptr;
        for (QAction* action : m_window.actions())
            if (action->isEnabled() && action->shortcuts().contains(pressed)) shortcut = action;
        if (!shortcut) return nullptr;
        const auto buttons = m_window.findChildren<QAbstractButton*>();
        if (std::none_of(buttons.begin(), buttons.end(), [&](QAbstractButton* b) { return namesKey(*b, pressed); }))
            return nullptr;
        QKeyEvent probe(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text());
        probe.ignore();
        m_probing = true;
        QCoreApplication::sendEvent(QApplication::focusWidget(), &probe);
        m_probing = false;
        return probe.isAccepted() ? nullptr : shortcut;
    }

    // The Windows rule: a key pressed with Alt (Ctrl+Alt is AltGr) is a system key that types
    // nothing. Such a key goes on to the focus without its text, so its handlers see the key
    // and a text box keeps no letter of it.
    void dropAltText(QKeyEvent& key) const {
        if (key.modifiers().testFlag(Qt::AltModifier) && !key.modifiers().testFlag(Qt::ControlModifier) &&
            QApplication::focusWidget()->window() == &m_window)
            KeyText::clear(key);
    }

    QWidget& m_window;
    // While the claim asks the focus about a key, it does not look at that key again.
    bool m_probing = false;
};

}  // namespace

QObject* claimKeys(QWidget& part, std::function<bool(qint32 keyCode, qint32 shift)> owns) {
    return new KeyClaim(part, std::move(owns));
}

void claimPanelMnemonics(QWidget& window) {
    if (!window.findChild<QObject*>(kMnemonicClaim, Qt::FindDirectChildrenOnly)) new MnemonicClaim(window);
}

}  // namespace forms
