#include "KeyClaim.h"

#include "platform/win/Input.h"

#include <QKeyEvent>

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

}  // namespace

QObject* claimKeys(QWidget& part, std::function<bool(qint32 keyCode, qint32 shift)> owns) {
    return new KeyClaim(part, std::move(owns));
}

}  // namespace forms
