#include "KeysWhereAimed.h"
#include "TypedSince.h"
#include "WindowSystemFocus.h"

#include "platform/runtime/Clock.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <limits>
#include <memory>
#include <vector>

namespace forms {
namespace {

qint64 nowMs() { return rt::now().toMSecsSinceEpoch(); }
constexpr qint64 kNever = std::numeric_limits<qint64>::min() / 2;
constexpr char kOnlyWhenClicked[] = "quillonKeyboardOnlyWhenClicked";

// The program's own windows and dialogs; not its menus, lists, tips or splash screen.
bool followed(const QObject& object) {
    if (!object.isWidgetType()) return false;
    const auto& widget = static_cast<const QWidget&>(object);
    if (!widget.isWindow() || widget.testAttribute(Qt::WA_DontShowOnScreen)) return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

// Typing is a key without Ctrl, Alt or the logo key pressed in a control that takes text,
// other than the keys that end an entry or move on (Enter, Tab, Escape) and the function
// keys; any other key or a click is the user's command, which a window may answer.
bool typed(const QWidget& receiver, const QKeyEvent& key) {
    const int k = key.key();
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta || k == Qt::Key_Escape) return false;
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab) return false;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F35) return false;
    return receiver.testAttribute(Qt::WA_InputMethodEnabled);
}

bool shiftAlone(const QKeyEvent& key) { return key.key() == Qt::Key_Shift || key.key() == Qt::Key_CapsLock; }

// Sends the same key, with the time it was typed at, to the target.
void handOn(QWidget& target, const QKeyEvent& key) {
    QKeyEvent handedOn(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                       key.nativeModifiers(), key.text(), key.isAutoRepeat(), key.count());
    handedOn.setTimestamp(key.timestamp());
    QCoreApplication::sendEvent(&target, &handedOn);
}

class KeysWhereAimed final : public QObject {
public:
    using QObject::QObject;

    // Ends the user's input in progress: what the event loop does next is its own work.
    void inputHandled() { m_inInput = false; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::SockAct:
        case QEvent::MetaCall: inputHandled(); return false;
        case QEvent::MouseButtonPress:
            if (watched->isWidgetType()) clicked(*static_cast<QWidget*>(watched)->window());
            [[fallthrough]];
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            m_inInput = true;
            m_typedAt = kNever;
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return watched->isWidgetType() && key(static_cast<QWidget&>(*watched), static_cast<QKeyEvent&>(*event));
        case QEvent::Show:
            if (!event->spontaneous() && followed(*watched)) opened(static_cast<QWidget&>(*watched));
            return false;
        case QEvent::Hide:
            if (!event->spontaneous() && followed(*watched)) closed(static_cast<QWidget&>(*watched));
            return false;
        case QEvent::WindowActivate:
            if (followed(*watched)) activated(static_cast<QWidget&>(*watched));
            return false;
        case QEvent::WindowDeactivate:
            // Another program or window took the keyboard; a window that hides loses it too,
            // and gives it back below.
            if (m_keyboardIn == watched && !static_cast<QWidget*>(watched)->isHidden()) m_keyboardIn = nullptr;
            return false;
        default: return false;
        }
    }

private:
    struct Opened {
        QPointer<QWidget> window;
        QPointer<QWidget> had;  // the control with the keyboard when it opened
        qint64 shownAt = 0;
        bool fresh = false;  // mapped while the user typed, not in answer to her
        bool untilClicked = false;  // fresh until clicked, not for a second only
        std::shared_ptr<TypedSince> mapped;  // a box's mapping, dated as its keys are
    };
    struct Press {
        quint32 key;
        QPointer<QWidget> receiver;
    };
    // A key by the keyboard's code for it, or by its key code where the platform gives none.
    static quint32 keyOf(const QKeyEvent& key) {
        return key.nativeScanCode() ? key.nativeScanCode() : 0x80000000u | quint32(key.key());
    }

    Opened* find(const QWidget* window) {
        for (Opened& one : m_opened)
            if (one.window == window) return &one;
        return nullptr;
    }
    // The window, while it is in its first second after being mapped while the user typed.
    Opened* fresh(const QWidget* window) {
        Opened* one = find(window);
        if (!one || !one->fresh) return nullptr;
        if (one->untilClicked || nowMs() - one->shownAt < kFreshWindowMs) return one;
        one->fresh = false;
        return nullptr;
    }
    static bool modal(const QWidget& window) { return window.windowModality() != Qt::NonModal; }

    // The control that had the keyboard, or the one that had it before its window opened when
    // it no longer shows.
    QWidget* stillThere(QPointer<QWidget> had) {
        for (int depth = 0; had && depth < 16; ++depth) {
            if (had->isVisible()) return had;
            if (had->window()->isVisible()) return had->window();
            const Opened* before = find(had->window());
            if (!before) return nullptr;
            had = before->had;
        }
        return nullptr;
    }

    void opened(QWidget& window) {
        std::erase_if(m_opened, [](const Opened& one) { return one.window.isNull(); });
        Opened* one = find(&window);
        if (!one) one = &m_opened.emplace_back(Opened{&window, {}, 0, false});
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() == &window) focus = QApplication::activeWindow();
        one->had = focus != &window ? focus : nullptr;
        one->shownAt = nowMs();
        one->untilClicked = window.property(kOnlyWhenClicked).toBool();
        one->fresh = one->untilClicked || (!m_inInput && one->shownAt - m_typedAt < kFreshWindowMs);
        // A modal window holds every other window's keys: it takes the keyboard once mapped,
        // wherever the pointer is (one mapped while the user types drops what she typed).
        if (modal(window)) {
            window.activateWindow();
            one->mapped = std::make_shared<TypedSince>(window);
            one->mapped->markNow();
        }
    }

    void activated(QWidget& window) {
        m_keyboardIn = &window;
        const Opened* one = fresh(&window);
        if (!one || modal(window)) return;
        if (QWidget* target = stillThere(one->had)) giveKeyboardTo(*target);
    }

    // A click asks for the window: it takes the keyboard, though it came up while the user
    // typed, and though the window manager (which gave it the keyboard under the pointer,
    // where the rule took it back) sees no reason to give it again.
    void clicked(QWidget& window) {
        if (!followed(window)) return;
        if (Opened* one = find(&window)) one->fresh = false;
        if (QApplication::activeWindow() != &window) giveKeyboardTo(window);
    }

    void closed(QWidget& window) {
        Opened* one = find(&window);
        if (!one) return;
        one->fresh = false;
        if (m_keyboardIn != &window) return;  // it did not have the keyboard
        m_keyboardIn = nullptr;
        if (QWidget* target = stillThere(one->had)) giveKeyboardTo(*target);
    }

    bool key(QWidget& receiver, QKeyEvent& key) {
        const bool real = key.type() == QEvent::ShortcutOverride || (key.type() == QEvent::KeyPress && key.spontaneous());
        if (real) {
            m_inInput = true;
            if (!shiftAlone(key)) m_typedAt = typed(receiver, key) ? nowMs() : kNever;
        }
        if (Opened* one = fresh(receiver.window())) return keepFromFresh(*one, key);
        if (key.isAutoRepeat() || !key.spontaneous()) return false;
        if (typedAtABox(receiver, key)) return true;
        if (key.type() == QEvent::KeyPress) pressed(receiver, key);
        return key.type() == QEvent::KeyRelease && releasedElsewhere(receiver, key);
    }

    // A key meant for the text goes on to it from a modeless window; a modal one, which keeps
    // the keys from every other window, drops it. No shortcut of the window acts on it.
    bool keepFromFresh(const Opened& one, QKeyEvent& key) {
        if (key.type() == QEvent::ShortcutOverride) {
            key.accept();
            return true;
        }
        QWidget* target = modal(*one.window) ? nullptr : stillThere(one.had);
        if (!target) return true;
        giveKeyboardTo(*target);
        if (key.type() == QEvent::KeyPress) pressed(*target, key);
        handOn(*target, key);
        return true;
    }

    // A character typed at a box of buttons (Space presses the one with the focus, a letter
    // the one it names) before the box mapped or in its first second was typed on from the
    // text, not read from the box: it is dropped.
    bool typedAtABox(const QWidget& receiver, const QKeyEvent& key) {
        if (!typesACharacter(key) || receiver.testAttribute(Qt::WA_InputMethodEnabled)) return false;
        const Opened* one = find(receiver.window());
        if (!one || !one->mapped || !modal(*one->window)) return false;
        return one->mapped->msAfterMark(key).value_or(nowMs() - one->shownAt) < kFreshWindowMs;
    }

    void pressed(QWidget& receiver, const QKeyEvent& key) {
        std::erase_if(m_presses, [&](const Press& p) { return p.key == keyOf(key) || p.receiver.isNull(); });
        if (m_presses.size() >= 16) m_presses.erase(m_presses.begin());
        m_presses.push_back({keyOf(key), &receiver});
    }

    // A release in another window than its press's goes to the control that had the press
    // (when it still shows), never to the window below a box the press closed.
    bool releasedElsewhere(QWidget& receiver, const QKeyEvent& key) {
        const auto press = std::find_if(m_presses.begin(), m_presses.end(),
                                        [&](const Press& p) { return p.key == keyOf(key); });
        if (press == m_presses.end()) return false;
        const QPointer<QWidget> pressedIn = press->receiver;
        m_presses.erase(press);
        if (pressedIn && pressedIn->window() == receiver.window()) return false;
        if (pressedIn && pressedIn->isVisible()) handOn(*pressedIn, key);
        return true;
    }

    bool m_inInput = false;
    QPointer<QWidget> m_keyboardIn;  // the followed window that last took the keyboard
    qint64 m_typedAt = kNever;  // the last key, when it was typed into a text
    std::vector<Opened> m_opened;
    std::vector<Press> m_presses;
};

}  // namespace

void giveKeyboardTo(QWidget& widget) {
    QWidget* window = widget.window();
    window->activateWindow();
    takeWindowSystemFocus(*window);
    if (&widget != window) widget.setFocus(Qt::ActiveWindowFocusReason);
}

bool typesACharacter(const QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return !key.text().isEmpty() && key.text().at(0) >= QLatin1Char(' ') && key.text().at(0) != QChar(0x7f);
}

void takesTheKeyboardOnlyWhenClicked(QWidget& window) { window.setProperty(kOnlyWhenClicked, true); }

void installKeysWhereAimed() {
    static KeysWhereAimed* installed = nullptr;
    if (installed || !qApp) return;
    installed = new KeysWhereAimed(qApp);
    qApp->installEventFilter(installed);
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(qApp->thread()))
        QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, installed, [] { installed->inputHandled(); });
}

}  // namespace forms
