#pragma once
// Keys go where the person aimed them, for every window the program shows:
// - A window mapped while the user types, not in answer to a key or click, takes no key meant
//   for the text: for its first second it gives the keyboard back to the control that had it
//   (a modeless window: its keys go on to that control) or drops the keys (a modal one, which
//   holds every other window's keys). A focus-follows-pointer window manager gives a window
//   mapped under the pointer the keyboard: that is not the user asking for it.
// - A key's release goes where its press went: a box closed by a key's press never sends the
//   release on to the control below (whose own handler of that key would act too).
// - A window that closes with the keyboard gives it back to the control that had it when the
//   window opened, wherever the pointer is: that window is activated and given the window
//   system's focus, which such a window manager never does by itself.
class QKeyEvent;
class QWidget;

namespace forms {

// How long a window mapped while the user types keeps its keys from the text.
constexpr int kFreshWindowMs = 1000;

// Installs the rule on the application, once.
void installKeysWhereAimed();

// Marks a window that comes up on its own, whatever the user is doing (an offer the program
// makes): each time it shows it keeps no key from the text until it is clicked, however long
// it stays up. A window manager that focuses under the pointer gives it the keyboard whenever
// the pointer happens to rest where it maps; a typist's next Space would press its button.
void takesTheKeyboardOnlyWhenClicked(QWidget& window);

// A press that types a character (a space, a letter, a digit, a sign) without Ctrl, Alt or
// the logo key.
bool typesACharacter(const QKeyEvent& key);

// Activates the widget's window, gives it the window system's keyboard focus at once, and
// puts its focus on the widget.
void giveKeyboardTo(QWidget& widget);

}  // namespace forms
