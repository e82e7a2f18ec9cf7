#pragma once
// The window system's keyboard focus, given outright. Under X a focus request carries the
// time of the program's last event, and the server ignores it when the focus moved since
// (a window unmapped under a focus-follows-pointer window manager moves it); this request
// carries none, so it holds. Elsewhere the platform's own activation is all there is.
class QWidget;
class QWindow;
struct xcb_connection_t;

namespace forms {

// Qt's connection to the X server; null on any other platform.
xcb_connection_t* xcbConnection();

// The window system's id of the widget's window as it is now. The toolkit makes a window's
// native window anew when it shows again after its stays-on-top hint changed while it was
// mapped, and the widget's own id goes on naming the old one, destroyed.
unsigned long long windowSystemId(const QWidget& widget);

// The top-level window takes the keyboard focus now (nothing when it is not shown).
void takeWindowSystemFocus(QWidget& window);

// True while the window system's keyboard focus is on no window at all (under X: None, the
// pointer's root or the root), as a window manager leaves it when the window that had it
// closes. Elsewhere: while no window of the program is active.
bool windowSystemFocusNowhere();

// The window she closed goes before the next window of the program is mapped and focused to
// take the keyboard (the main window shown again after the pause), or before the program
// gives the keyboard back (the window manager's close: the server reverts the focus to the
// window manager's frame as the window unmaps, then the window manager moves it): the window
// system would send the keys typed meanwhile to no window of the program. The keyboard is the
// program's until one of its windows is active, at most 1.5 s, so that the keys are held and
// given to that window as a modal window's are (ModalKeyboard). With the window whose close
// (or key, which may close it) asked for it, the window still up once the close or the key is
// carried out lets it go at once. Nothing elsewhere than under X.
void keepTheKeyboardUntilAWindowTakesIt(const QWindow* closing = nullptr);

// For a program outside the keyboard rule whose boxes come by themselves (the process
// monitor's): a modal window takes the keyboard as it maps, and again whenever the window
// manager leaves the focus nowhere while it shows, as one does on seeing another program's
// window go. Once per program.
void modalWindowsHoldTheKeyboard();

}  // namespace forms
