/*
 * Keeps one macro list of the keyboard rule's cases and expands it twice, once into the
 * enumerators of KeyCase and once into the rows of kKeyCases. Both come from the same list in the
 * same order, so a case's number is also the index of its row, and rowOf relies on that to look a
 * row up without searching. The conditions and outcomes are text to be read: nothing here
 * evaluates them, and the code that decides a key names its case by the enumerator. A watcher can
 * be handed over to hear of the decisions together with the key and its receiver.
 */
#pragma once
// The keyboard rule's cases, in the order the rule asks them of a key: the first whose "when"
// holds decides it. Each branch of the rule names its row, and a test walks every row.
#include <QEvent>

#include <functional>

// The watcher's signature takes the widget only by reference, so the declaration is enough here
// and the header stays light. A watcher that calls anything on the receiver has to include QWidget
// itself.
class QWidget;

namespace forms {

// X(name, kept from where the window system sent it, when, what the key does, why)
#define QUILLON_KEY_CASES(X)                                                                                                \
    X(OfferedAgainToAParent, false,                                                                                         \
      "the toolkit offers a key its control left to the control's parents",                                                 \
      "goes on, judged no more",                                                                                            \
      "one key is judged once")                                                                                             \
    X(ProgramsOwnKey, false,                                                                                                \
      "the program sent the key itself (handed on, held, a test's)",                                                        \
      "goes where it was sent",                                                                                             \
      "it was judged where it came from")                                                                                   \
    X(HeldBehindItsCommand, true,                                                                                           \
      "a key (not a command's chord or function key) read after a command key whose posted work has not "                   \
      "begun, or behind one held",                                                                                          \
      "held, then judged in its order at the window that work opened, else where that work left the "                       \
      "keyboard in the window it was sent to",                                                                              \
      "typed at what the command brings")                                                                                   \
    X(TextWhileNoReportOpen, true,                                                                                          \
      "a text key (`editsText`) to the window of the reports while no report is open",                                      \
      "kept out and told",                                                                                                  \
      "no text is hers to type into")                                                                                       \
    X(TextWhileReportReplaced, true,                                                                                        \
      "a text key to the window of the reports while one closes or the next loads",                                         \
      "kept out and told",                                                                                                  \
      "it would land in the one going or in none")                                                                          \
    X(TextTypedOnIntoTheReport, true,                                                                                       \
      "a text key of a burst begun before the report came in (`reportIn`), or sooner after than she "                       \
      "sees it",                                                                                                            \
      "kept out and told",                                                                                                  \
      "typed on blind from the key that brought it")                                                                        \
    X(HeldWhileReportReplaced, true,                                                                                        \
      "a command key to the window of the reports while one is replaced, or any key behind one held",                       \
      "held, then given in its order once the next is in",                                                                  \
      "it is meant for the next")                                                                                           \
    X(ReleaseOfAKeptPress, true,                                                                                            \
      "a release whose press was kept out",                                                                                 \
      "goes nowhere",                                                                                                       \
      "no control saw its press")                                                                                           \
    X(ReleaseWhereItsPressWentIsGone, true,                                                                                 \
      "a release whose press went to a control now hidden or gone (a search left by Escape)",                               \
      "goes nowhere",                                                                                                       \
      "the control below took no press")                                                                                    \
    X(ReleaseToWhereItsPressWent, true,                                                                                     \
      "a release whose press went to another control (of another window; the report a panel's Escape left)",                \
      "handed on there",                                                                                                    \
      "the control the keyboard went to since never saw its press")                                                         \
    X(AnswersAWindowByItself, true,                                                                                         \
      "Alt and a letter a button of a window that came by itself (`comesByItself`) marks, no other box "                    \
      "holding",                                                                                                            \
      "presses it, from any window",                                                                                        \
      "such a window is answered without a click")                                                                          \
    X(NoticeGivesWayToHerCommand, true,                                                                                     \
      "Alt and a letter none of its buttons marks, at a notice that gives way (`givesWayToHerCommands`), the "              \
      "shortcut of an action of the window the keyboard goes back to",                                                      \
      "answers the notice by its OK, then runs that action",                                                                \
      "the notice asks nothing of her, and her command is for the window below")                                            \
    X(SpentWhereItClosed, true,                                                                                             \
      "a press offered first as a shortcut to a list, a picker or a box that closed on the offer",                          \
      "spent there, its release too",                                                                                       \
      "her pick or her answer, not a key for the window below")                                                             \
    X(TakenByTheListItClosed, true,                                                                                         \
      "an Escape or Return read after the list or menu it went to closed on such a key of hers",                            \
      "taken by that list",                                                                                                 \
      "its Escape or its Return closed it")                                                                                 \
    X(StrayedToWhereTheKeyboardIs, true,                                                                                    \
      "a press read after the window it was sent to closed (a list's: any other)",                                          \
      "handed on to the control with the keyboard now, judged there",                                                       \
      "no key of a box's answer is lost")                                                                                   \
    X(TypedBeforeTheBoxShowed, true,                                                                                        \
      "a key typed before a box she did not ask for mapped, read once it had the keyboard",                                 \
      "handed on to the control that had the keyboard",                                                                     \
      "the toolkit gives a box the keyboard before it maps")                                                                \
    X(ByItselfNotClicked, true,                                                                                             \
      "any key to a window that came by itself, not clicked since",                                                         \
      "handed on to the control that had the keyboard (from a modeless one), else kept out and told",                       \
      "she never looked at it")                                                                                             \
    X(TypedIntoItsWordBox, false,                                                                                           \
      "a character (not Return) the three rows below would keep, to a box of words of the window (a "                       \
      "search, a filter; not a date or a number), or any key once it has taken one",                                        \
      "taken",                                                                                                              \
      "she opened it to type into")                                                                                         \
    X(TypedOnPastItsMapping, true,                                                                                          \
      "a text key of a burst begun before the window mapped (after her command key: the text since it, "                    \
      "within the seeing time), read by it or, while it has not the keyboard yet, by the window she left",                  \
      "kept out and told",                                                                                                  \
      "typed on from the text, not read from the window")                                                                   \
    X(BoxCameWhileTyping, true,                                                                                             \
      "a text key to a box (a modal window) that mapped amid a burst, though she pauses",                                   \
      "kept out and told",                                                                                                  \
      "only its Alt letters, Escape or a click answer it")                                                                  \
    X(SoonerThanSeeing, true,                                                                                               \
      "a text key or Escape to a box sooner after it mapped, or put its next question in place (`asksAnew`), than "         \
      "the seeing time",                                                                                                    \
      "kept out and told",                                                                                                  \
      "nobody answers what she has not seen")                                                                               \
    X(NothingToTypeInto, true,                                                                                              \
      "a character, Backspace or Delete to a box with nothing to type into (`nothingToTypeInto`), to a message "            \
      "box whose shown buttons none marks it (a notice's OK) or to a text a window she opened only shows, or "              \
      "Return while its default button is greyed",                                                                          \
      "kept out and told",                                                                                                  \
      "nothing of the box acts on it: she sees that it went nowhere")                                                       \
    X(AltKeyNoButtonMarks, true,                                                                                            \
      "Alt and a key, read as a press (no shortcut took it), at a message box whose shown buttons none marks it (a notice's OK; a chord with Shift, as Alt+Shift+U)", \
      "kept out and told",                                                                                                  \
      "nothing of the box acts on it, and her command never reaches the window below: she sees it went nowhere")            \
    X(ButtonsAltKeyAtOnce, true,                                                                                            \
      "the toolkit's shortcut of a button's Alt letter",                                                                    \
      "clicks it at once",                                                                                                  \
      "no wait for a pressed look")                                                                                         \
    X(Taken, false,                                                                                                         \
      "none of the above",                                                                                                  \
      "goes to the control it was sent to",                                                                                 \
      "she aimed it there")

// The enumerators take their values from the list's order, starting at 0: OfferedAgainToAParent is
// 0, ProgramsOwnKey is 1 and Taken, the last, is 24. Giving one an explicit value, or adding one
// by hand outside the list, would break the match with the table's indexes. Inserting a row
// renumbers those after it, so refer to a case by its enumerator and not by a stored number. Taken
// has to stay last, because its condition is that none of the rows above it held, and
// TypedIntoItsWordBox speaks of the three rows below it, so these have to stay directly under it.
enum class KeyCase {
// All five parameters have to be named although only the first is used, since each row passes five
// arguments and a macro with fewer would not accept them. Another column in the list therefore
// means another parameter here and in the row macro further down. The commas and brackets inside a
// row's texts do no harm, because a string literal is a single token to the preprocessor.
#define QUILLON_KEY_CASE_NAME(name, kept, when, what, why) name,
    // Expands to the bare names with a comma after each, as in "OfferedAgainToAParent,
    // ProgramsOwnKey," and so on; the comma left after the last one is allowed in an enum. The
    // list itself is one long logical line joined by backslashes, so a row added to it needs its
    // backslash unless it is the last, and a comment begun with two slashes inside it would
    // swallow the rows that follow.
    QUILLON_KEY_CASES(QUILLON_KEY_CASE_NAME)
#undef QUILLON_KEY_CASE_NAME
};

// One case in a form that can be printed or compared. The rows are filled by position, so the
// order of these fields has to match the order in the row macro below. The three texts at the end
// share one type, and swapping two of them in only one of the places would still compile and put
// the wrong text under each heading. The strings are literals that live as long as the program, so
// a row owns nothing and can be copied freely, and nobody has to free them.
struct KeyCaseRow {
    KeyCase decided;
    const char* name;
    // True does not mean that the key is lost. ReleaseToWhereItsPressWent is true, yet the release
    // is handed on to the control that saw the press, and AnswersAWindowByItself is true while the
    // key presses a button. It says only that the first receiver does not get the key in the
    // ordinary way; the outcome text tells what becomes of it. The flag is false for
    // OfferedAgainToAParent, ProgramsOwnKey, TypedIntoItsWordBox and Taken, where the key goes on
    // or goes where it was sent.
    bool kept;  // kept from the control the window system sent it to
    const char* when;
    const char* what;
    const char* why;
};

// Each row puts the enumerator and its spelling side by side, the latter made from the name by the
// # operator, so the two cannot drift apart: the last row becomes KeyCase::Taken, "Taken", false
// and its three texts. The size is left to the compiler, so a new case needs no count changed.
// With inline, the sources that include this header share one array, and a row has the same
// address in each of them; constexpr alone would give each source its own copy.
inline constexpr KeyCaseRow kKeyCases[] = {
#define QUILLON_KEY_CASE_ROW(name, kept, when, what, why) {KeyCase::name, #name, kept, when, what, why},
    QUILLON_KEY_CASES(QUILLON_KEY_CASE_ROW)
#undef QUILLON_KEY_CASE_ROW
};

// The enumerator's value is used directly as the index: SpentWhereItClosed is 12, and
// kKeyCases[12] is its row. There is no bounds check, so the argument has to be a real enumerator;
// a number outside 0 to 24 cast to KeyCase would read past the table, which the compiler reports
// only when the call is evaluated as a constant. The reference points into the static table and
// stays valid for the whole run, so a caller may keep it.
constexpr const KeyCaseRow& rowOf(KeyCase decided) { return kKeyCases[int(decided)]; }

// Told of each case as the rule decides a key by it (the tests read which row decided).
using KeyCaseWatcher = std::function<void(KeyCase, const QEvent& key, const QWidget& receiver)>;
// The watcher is passed by value, so a caller can hand over a temporary lambda without keeping it
// alive. What the lambda captures by reference is another matter: it has to live as long as the
// watcher may still be called. The event and the receiver reach it as const references, meant for
// looking and not for changing the key's course, and an event usually ends with its delivery. A
// watcher that collects decisions should therefore copy out what it needs, such as the case and
// the event's type, and not keep the event's address.
void watchKeyCases(KeyCaseWatcher watcher);

}  // namespace forms
