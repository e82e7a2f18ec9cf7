/*
 * Keeps the last focused X id from the focus events and resolves it only when a key asks, so a
 * destroyed window's id falls through to the key's own.
 */
#include "ToolkitFocus.h"

#include <QGuiApplication>
#include <QWindow>

namespace forms {

void ToolkitFocus::focusIn(const xcb_focus_in_event_t& focus, bool blocked) {
    // A blocked window's focus-in leaves the earlier id standing.
    if (focus.detail != XCB_NOTIFY_DETAIL_POINTER && !blocked) m_focused = focus.event;
}

void ToolkitFocus::focusOut(const xcb_focus_out_event_t& focus) {
    if (focus.detail != XCB_NOTIFY_DETAIL_POINTER) m_focused = XCB_NONE;
}

// The toolkit forgets the focus of a window whose native window it destroys.
QWindow* ToolkitFocus::handsKeyTo(xcb_window_t keyWindow) const {
    if (QWindow* focused = liveWindow(m_focused)) return focused;
    return liveWindow(keyWindow);
}

QWindow* liveWindow(xcb_window_t id) {
    if (id == XCB_NONE) return nullptr;
    // handle() is tested first because winId() would create a missing native window.
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && xcb_window_t(window->winId()) == id) return window;
    return nullptr;
}

}  // namespace forms
