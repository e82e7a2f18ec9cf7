/*
 * Gives a window the X input focus over Qt's own xcb connection, and tells whether that focus
 * rests on no window. Both functions begin with xcbConnection: where it is null, the first does
 * nothing and the second goes by Qt's active window.
 */
#include "WindowSystemFocus.h"

#include <QApplication>
#include <QGuiApplication>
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
    // The widget's winId() makes the native window when there is none yet.
    return handle && handle->handle() ? handle->winId() : widget.window()->winId();
}

void takeWindowSystemFocus(QWidget& window) {
    xcb_connection_t* c = xcbConnection();
    if (!c || !window.isVisible()) return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(windowSystemId(window)), XCB_CURRENT_TIME);
    // xcb keeps the request in its output buffer until it is flushed.
    xcb_flush(c);
}

bool windowSystemFocusNowhere() {
    xcb_connection_t* c = xcbConnection();
    if (!c) return QApplication::activeWindow() == nullptr;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    // Without an answer the focus counts as being somewhere.
    if (!reply) return false;
    const xcb_window_t focus = reply->focus;
    // The caller frees an xcb reply, so the focus is copied out first.
    free(reply);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || (screen && focus == screen->root);
}

}  // namespace forms
