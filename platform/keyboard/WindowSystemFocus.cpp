#include "WindowSystemFocus.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace forms {
xcb_connection_t* xcbConnection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

unsigned long long windowSystemId(const QWidget& widget) {
    const QWindow* handle = widget.window()->windowHandle();
    return handle && handle->handle() ? handle->winId() : widget.window()->winId();
}

void takeWindowSystemFocus(QWidget& window) {
    xcb_connection_t* c = xcbConnection();
    if (!c || !window.isVisible()) return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(windowSystemId(window)), XCB_CURRENT_TIME);
    xcb_flush(c);
}

bool windowSystemFocusNowhere() {
    xcb_connection_t* c = xcbConnection();
    if (!c) return QApplication::activeWindow() == nullptr;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!reply) return false;
    const xcb_window_t focus = reply->focus;
    free(reply);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || (screen && focus == screen->root);
}

namespace {

// How long the keyboard is the program's at the most while none of its windows is active.
constexpr int kKeyboardKeptMs = 1500;

// Lets the keyboard go once a window of the program is active, or after the longest hold;
// at once when the window manager's close that asked for the hold was refused. One at a
// time: a hold asked for while one stands starts the longest hold again.
class KeyboardKept final : public QObject {
public:
    static void keep(xcb_connection_t* c, const QWindow* closing) {
        if (!s_kept) s_kept = new KeyboardKept(c);
        s_kept->m_closing = closing;
        s_kept->m_longest.start();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Let go once the activation's work (the keyboard given there outright) is done.
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType() && static_cast<QWidget*>(watched)->isVisible())
            QMetaObject::invokeMethod(this, [this] { letGo(); }, Qt::QueuedConnection);
        // The close, or the key's work, is carried out (or the window stays) before the program
        // reads its next event.
        if (mayClose(*event) && m_closing && windowOf(*watched) == m_closing)
            QMetaObject::invokeMethod(this, [this] {
                if (m_closing && m_closing->isVisible()) letGo();
            }, Qt::QueuedConnection);
        return false;
    }

private:
    explicit KeyboardKept(xcb_connection_t* c) : QObject(qApp), m_c(c) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        // Her keys to the program's own windows go to them as ever; any other comes to the program.
        xcb_grab_keyboard(c, 1, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_flush(c);
        qApp->installEventFilter(this);
        m_longest.setSingleShot(true);
        m_longest.setInterval(kKeyboardKeptMs);
        connect(&m_longest, &QTimer::timeout, this, [this] { letGo(); });
    }
    static bool mayClose(const QEvent& event) {
        switch (event.type()) {
        case QEvent::Close:
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
        }
    }
    // The window an event is read in: itself, or a control's window.
    static const QWindow* windowOf(QObject& watched) {
        if (watched.isWindowType()) return static_cast<QWindow*>(&watched);
        return watched.isWidgetType() ? static_cast<QWidget&>(watched).window()->windowHandle() : nullptr;
    }
    void letGo() {
        if (s_kept != this) return;
        s_kept = nullptr;
        xcb_ungrab_keyboard(m_c, XCB_CURRENT_TIME);
        xcb_flush(m_c);
        deleteLater();
    }
    static inline KeyboardKept* s_kept = nullptr;
    xcb_connection_t* m_c;
    QPointer<const QWindow> m_closing;
    QTimer m_longest;
};

class ModalKeyboardHold final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool mapped = event->type() == QEvent::Expose && watched->isWindowType() &&
                            static_cast<QWindow*>(watched)->isExposed();
        if (!mapped && event->type() != QEvent::WindowDeactivate) return false;
        QWidget* window = mapped ? QWidget::find(static_cast<QWindow*>(watched)->winId())
                                 : (watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr);
        if (!window || !window->isWindow() || window->isHidden() || window->windowModality() == Qt::NonModal) return false;
        if (mapped || windowSystemFocusNowhere()) {
            window->activateWindow();
            takeWindowSystemFocus(*window);
        }
        return false;
    }
};

}  // namespace

void keepTheKeyboardUntilAWindowTakesIt(const QWindow* closing) {
    if (xcb_connection_t* c = xcbConnection()) KeyboardKept::keep(c, closing);
}

void modalWindowsHoldTheKeyboard() {
    static const bool installed = [] {
        if (!qApp) return false;
        qApp->installEventFilter(new ModalKeyboardHold(qApp));
        return true;
    }();
    (void)installed;
}

}  // namespace forms
