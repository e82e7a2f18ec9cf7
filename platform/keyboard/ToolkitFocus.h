#pragma once
// Where the toolkit's X connection hands a key the server sends: to the window the server
// focused last, whatever window the key names; to the window the key names from a focus-out
// until the next focus-in. The toolkit ignores a focus that only follows the pointer, and
// relays one given a window a modal window blocks to the modal window, taking none itself.
// A window hidden since it was focused keeps the keys until its focus-out is read.
#include <xcb/xcb.h>

class QWindow;

namespace forms {

class ToolkitFocus {
public:
    // `blocked`: a modal window blocks the window focused.
    void focusIn(const xcb_focus_in_event_t& focus, bool blocked);
    void focusOut(const xcb_focus_out_event_t& focus);
    // The window of the program the toolkit hands a key sent to `keyWindow`; null when none.
    QWindow* handsKeyTo(xcb_window_t keyWindow) const;

private:
    xcb_window_t m_focused = XCB_NONE;
};

// The window of the program with this X id, a top-level or not, while its native window
// lives; null otherwise.
QWindow* liveWindow(xcb_window_t id);

}  // namespace forms
