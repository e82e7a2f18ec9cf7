#pragma once
// Keys go where the person aimed them, for every window the program shows: installed once on
// the application, the rule needs no code in any window. Its cases, in the order it asks them,
// are the rows of KeyCases.h; its entry, KeysWhereAimed.cpp, lists the stages a key passes.
// - Typing comes in bursts, keys less than a typist's pause apart (by the window system's
//   dates of the keys). A key of a burst that began before a window mapped was typed on from
//   the text, not read from the window: it never presses a button of it, however long the
//   window is up. A box (a modal window) that came while she was typing takes no text key
//   (editsText) at all, though she pauses: its Alt letters, Escape or a click answer it. No
//   key sooner after a box mapped than a person sees it answers it either. The window keeps
//   such keys out and tells the typist (KeysNotTaken), never handing them on into a text
//   behind it. Its own box of words (a search, a filter; not a date or a number box) takes the
//   burst's characters once it has taken one (the user opened it to type into). A key typed
//   after a pause with the window up, an Alt key or a click answers it.
// - A window opened in answer to the user (any window not marked otherwise) has the keyboard
//   as soon as it maps, the window system's focus given: a window manager that focuses the
//   window under the pointer never gives it.
// - A window that comes by itself (comesByItself) takes no typed key until it is clicked; the
//   keyboard stays where it was. The Alt keys its buttons' captions mark answer it from any
//   window of the program, without a click.
// - A pop-up she types into (standsUnderWindows: a picker) is not closed by a window she opens
//   from it (help, by F1): it steps aside while that window is up, and when the window gives
//   the keyboard back it stands again, its line as it was and the keyboard in it. A click in
//   another window closes it, as it would have standing.
// - A key's release goes where its press went: a box closed by a key's press never sends the
//   release on to the control below.
// - However many windows follow each other, the last to close gives the keyboard back to the
//   control that had it before the first, the window system's focus included, with the caret
//   and the selection it had: a control that selects its value whenever it gets the keyboard
//   has it put back until she acts on it.
// - A key the window system sent to a window that closed before it was read goes to the
//   window that has the keyboard now (ModalKeyboard): no key of a box's answer is lost.
// - The window that shows the reports (showsReports) takes no text key while no report is in
//   (one closing, the next loading, or none open), nor one typed on from before the next came
//   (reportIn): they are told as not taken. Its command keys typed while a report is being
//   replaced are held, and given in their order to the control with the keyboard once it is
//   not.
#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

namespace forms {

// The longest gap between two keys of one burst of typing: a typist who stops longer has
// paused to look.
constexpr int kTypistsPauseMs = 600;
// The least time from a window showing to a key a person types at it (a reaction time): one
// sooner was typed without seeing it.
constexpr int kSeeingMs = 300;

// Installs the rule on the application, once.
void installKeysWhereAimed();

// Marks a window that comes up on its own, whatever the user is doing (a prompt, a notice):
// each time it shows it takes no typed key until it is clicked, however long it is up. Its
// text should name its Alt keys (altKeysOf), which answer it without a click.
void comesByItself(QWidget& window);

// Marks a notice that holds nothing up (what showed it went on), its OK its one answer: her
// command by Alt and a letter that none of its buttons marks, the shortcut of the window the
// keyboard goes back to, answers it by its OK and runs there (Get Next's Alt+N at the news that
// the connection is back).
void givesWayToHerCommands(QWidget& notice);

// Marks a pop-up she types into (a picker) that a window she opens from it (help) does not
// close: it steps aside while the window is up and stands again with the keyboard, as it was,
// when the window gives the keyboard back; a click elsewhere, or the window going without
// giving it back, closes it.
void standsUnderWindows(QWidget& popup);

// Marks a panel of its window that shows in place of a window (the audio panel, the MT
// instructions, the header's summary): it enters the program's list of the windows shown, as a
// panel, whenever it shows.
void isAPanel(QWidget& panel);

// Marks a box with nothing to type into (a check that offers a list and buttons): a character,
// Backspace or Delete there, or Return while its default button is greyed, would do nothing
// unseen, and is kept out and told.
void nothingToTypeInto(QWidget& window);

// The box put its next question in place of the one she answered, without mapping anew (the
// spelling check's next word): as at its mapping, no key sooner than she sees it answers it.
void asksAnew(QWidget& window);

// The Alt keys the window's shown buttons mark, as its text names them: "Alt+Y Yes, Alt+N No".
QString altKeysOf(const QWidget& window);
// True while a menu her press opened is over the control (the one she pressed away from): the
// window its pick opens, and the pick's own work, give that control the keyboard back after.
bool aMenuIsOver(const QWidget& control);
// True while a window that came by itself is answered by Alt and a letter from any window: an
// Alt pressed alone elsewhere may begin her answer to it, not a command of the control there.
bool altMayAnswerAWindowByItself();

// The one test of a key that goes into text: a character, Return, Tab, Backspace or Delete,
// without a command's Ctrl, Alt or logo key. Escape, the function keys and the arrows are not
// text.
bool editsText(const QKeyEvent& key);

// What the window that shows the reports (the editor's main window) tells the rule of the one
// it shows, asked at each key typed there.
class ReportWindow {
public:
    enum class Report { Open, Replacing, None };  // in; one closing or the next loading; none open
    virtual ~ReportWindow() = default;
    virtual Report report() const = 0;
};

// `window` shows the reports as `reports` tells, until it is told none (before either goes).
void showsReports(QWidget& window, const ReportWindow* reports);
// A report's load has ended: it takes the keys typed from now on, not a burst typed on from
// before (one begun before this moment, or so soon after it that nobody could have seen the
// report, typed on with no pause from the key that brought it). Keys typed into any window
// count in the burst; a click ends it. Where the window system dates no keys, every key is
// after.
void reportIn();

// Activates the widget's window, gives it the window system's keyboard focus at once, and
// puts its focus on the widget.
void giveKeyboardTo(QWidget& widget);

// A panel of the control's own window takes the keyboard from it in place of a window (the
// header's contact list, its online search): its caret and selection are kept, and when the
// panel goes, giveKeyboardBack gives it the keyboard with them, as the last window to close
// gives it back.
// keyboardLeaves answers the control to give it back to: the one her click on a button (the
// panel's opener) took it from, else the control itself.
QWidget& keyboardLeaves(QWidget& control);
void giveKeyboardBack(QWidget& control);
// A panel of the window is about to take the keyboard from the control that has it (the audio
// panel, the MT instructions): when the panel hides with the keyboard, that control has it back
// with its caret and selection, not the control after the panel; a click elsewhere meanwhile
// leaves it where she put it.
void panelTakesTheKeyboard(QWidget& panel);

// True while the control the last window to close gave the keyboard back to (a header field
// she was in) still has it in its window, no window opened since: work that runs on from the
// closing and would put the keyboard in the report leaves it there.
bool keyboardGivenBack();
// Work that runs on from a closing and moves the keyboard as it activates the report (the word
// processor's window put back in its place): the control the closing gave the keyboard back to
// has it again afterwards, with its caret and selection.
void keepTheKeyboardGivenBack(const std::function<void()>& work);

}  // namespace forms
