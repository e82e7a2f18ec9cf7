#include "ModalKeyboard.h"
#include "WindowSystemFocus.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace forms {
namespace {

QWindow* windowOf(xcb_window_t id) {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->handle() && xcb_window_t(window->winId()) == id) return window;
    return nullptr;
}

// The rule Qt blocks input by: the modal window blocks every window but those it owns,
// and a window-modal one only the windows it belongs to.
bool blockedBy(const QWindow& window, const QWindow& modal) {
    for (const QWindow* owner = &window; owner; owner = owner->transientParent())
        if (owner == &modal) return false;
    if (modal.modality() == Qt::ApplicationModal) return true;
    for (const QWindow* owner = modal.transientParent(); owner; owner = owner->transientParent())
        if (owner == &window) return true;
    return false;
}

class ModalKeyboard final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
            // A popup takes every key while it is open; Qt hands them to it itself.
            if (QApplication::activePopupWidget()) return false;
            auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            if (QWindow* now = keyboardWindowFor(key->event)) key->event = xcb_window_t(now->winId());
            if (QWindow* modal = blockingModal(key->event)) key->event = xcb_window_t(keyTaker(*modal).winId());
        } else if (type == XCB_FOCUS_IN) {
            auto* focus = reinterpret_cast<xcb_focus_in_event_t*>(event);
            if (focus->mode == XCB_NOTIFY_MODE_NORMAL && blockingModal(focus->event) && unblockedFocus()) takeBack();
        }
        return false;
    }

private:
    // The visible modal window that blocks the window with this id, which has the window
    // system's focus: the focus bounced there under the pointer.
    static QWindow* blockingModal(xcb_window_t id) {
        QWindow* modal = QGuiApplication::modalWindow();
        if (!modal || !modal->isVisible() || xcb_window_t(modal->winId()) == id) return nullptr;
        const QWindow* window = windowOf(id);
        return window && blockedBy(*window, *modal) ? modal : nullptr;
    }
    // A key the server sent to a window of the program destroyed since (a box answered by the
    // key before it) would be dropped unseen: it goes to the window with the keyboard now.
    static QWindow* keyboardWindowFor(xcb_window_t id) {
        for (QWindow* window : QGuiApplication::allWindows())
            if (window->handle() && xcb_window_t(window->winId()) == id) return nullptr;
        QWindow* now = QGuiApplication::focusWindow();
        if (!now || !now->isVisible()) now = QApplication::activeWindow() ? QApplication::activeWindow()->windowHandle() : nullptr;
        return now && now->isVisible() && now->handle() ? now : nullptr;
    }
    // Qt's keyboard window when the modal one does not block it.
    static QWindow* unblockedFocus() {
        QWindow* holder = QGuiApplication::focusWindow();
        const QWindow* modal = QGuiApplication::modalWindow();
        return holder && modal && !blockedBy(*holder, *modal) ? holder : nullptr;
    }
    // Where a key aimed past the modal window goes: the window of it that holds the keyboard;
    // the modal window itself when none does, or a popup that just closed, which hears nothing more.
    static QWindow& keyTaker(QWindow& modal) {
        QWindow* holder = unblockedFocus();
        return holder && holder->isVisible() && holder->type() != Qt::Popup ? *holder : modal;
    }
    // The focus goes back at once, without waiting for Qt's relay to the modal window.
    static void takeBack() {
        if (QWidget* holder = QApplication::activeWindow()) takeWindowSystemFocus(*holder);
    }
};

}  // namespace

QAbstractNativeEventFilter& modalKeyboard() {
    static ModalKeyboard* rule = new ModalKeyboard;
    return *rule;
}

void keepKeysInModalWindows() {
    static bool installed = false;
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    installed = true;
    qApp->installNativeEventFilter(&modalKeyboard());
}

}  // namespace forms
