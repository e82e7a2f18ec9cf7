#pragma once
// The window system's keyboard focus, given outright. Under X a focus request carries the
// time of the program's last event, and the server ignores it when the focus moved since
// (a window unmapped under a focus-follows-pointer window manager moves it); this request
// carries none, so it holds. Elsewhere the platform's own activation is all there is.
class QWidget;

namespace forms {

// The top-level window takes the keyboard focus now (nothing when it is not shown).
void takeWindowSystemFocus(QWidget& window);

}  // namespace forms
