#include "WindowSystemFocus.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace forms {

void takeWindowSystemFocus(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.isVisible()) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(window.winId()), XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
}

}  // namespace forms
