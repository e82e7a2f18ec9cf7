#include "WindowsTurn.h"
#include "KeyTime.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <utility>

namespace forms {
namespace {

QKeySequence mnemonicOf(const QAbstractButton& button) { return QKeySequence::mnemonic(button.text()); }

// The enabled action of the window (its own, or one of its parts') that the keys are a shortcut of.
QAction* shortcutOf(const QWidget& window, const QKeySequence& keys) {
    QList<QAction*> actions = window.actions();
    actions += window.findChildren<QAction*>();
    for (QAction* action : actions)
        if (action->isEnabled() && action->shortcuts().contains(keys)) return action;
    return nullptr;
}

// A box that takes words, as a search or a filter does: not one that takes a date or a number,
// whose own typing a burst of words would only fill with what it cannot read.
bool takesWords(const QWidget& receiver) {
    if (!receiver.testAttribute(Qt::WA_InputMethodEnabled)) return false;
    for (const QWidget* part = &receiver; part && !part->isWindow(); part = part->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(part)) return false;
    return true;
}

// How long after the window mapped the key was typed.
qint64 afterMapping(const Opened& one, const QKeyEvent& key) {
    return (one.mapped ? one.mapped->msAfterMark(key) : std::nullopt).value_or(nowMs() - one.shownAt);
}

// True for a key read sooner after the window mapped than a person sees it: by the window
// system's dates once it has dated the mapping, else by the program's clock (a date that never
// comes must not hold the box's keys for long).
bool tooSoon(const Opened& one, const QKeyEvent& key) {
    const bool dated = one.mapped && one.mapped->dated() && key.timestamp();
    return (dated ? afterMapping(one, key) : nowMs() - one.shownAt) < kSeeingMs;
}

// A message box has nothing to type into: a plain letter presses the shown button it marks,
// and any other character goes nowhere (a notice's OK marks none she types).
bool aLetterNoButtonMarks(const QWidget& box, const QKeyEvent& key) {
    if (!qobject_cast<const QMessageBox*>(&box) || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return false;
    const QList<QAbstractButton*> buttons = box.findChildren<QAbstractButton*>();
    return std::none_of(buttons.begin(), buttons.end(), [&](const QAbstractButton* button) {
        const QKeySequence marked = mnemonicOf(*button);
        return button->isVisible() && button->isEnabled() && !marked.isEmpty() && marked[0].key() == Qt::Key(key.key());
    });
}

// True for a text key that nothing of a box with nothing to type into acts on, or that goes
// to a text only shown (a template's page): not Tab, which moves among its controls, nor
// Space on a button, nor Return while its default button can be pressed.
bool nothingTakes(const Opened& one, const QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key) {
    const auto* view = qobject_cast<const QTextEdit*>(&receiver);
    const bool shownOnly = view && view->isReadOnly();
    if (!kind.text || !(shownOnly || one.window->property(kNothingToTypeInto).toBool() || aLetterNoButtonMarks(*one.window, key)))
        return false;
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) return false;
    if (key.key() == Qt::Key_Space && qobject_cast<const QAbstractButton*>(&receiver)) return false;
    if (!kind.ret) return true;
    const QList<QPushButton*> buttons = one.window->findChildren<QPushButton*>();
    return std::none_of(buttons.begin(), buttons.end(), [](const QPushButton* b) { return b->isDefault() && b->isEnabled(); });
}

// Alt and a key that came to a message box as a press, so that no shortcut took it, where none
// of its shown buttons marks it (a chord with Shift, as Alt+Shift+U, marks none): nothing of the
// box acts on it (a window of the program's own may read its Alt keys itself).
bool altKeyNoButtonMarks(const QWidget& box, const KindOfKey& kind) {
    if (!qobject_cast<const QMessageBox*>(&box) || !kind.press() || !kind.withAlt) return false;
    const QList<QAbstractButton*> buttons = box.findChildren<QAbstractButton*>();
    return kind.altLetter.isEmpty() || std::none_of(buttons.begin(), buttons.end(), [&](const QAbstractButton* button) {
        return button->isVisible() && button->isEnabled() && mnemonicOf(*button) == kind.altLetter;
    });
}

// A key typed before a box she did not ask for showed, read only once it had the keyboard (the
// toolkit hands a box the keyboard before the window system maps it): aimed at the control that
// had the keyboard then.
bool typedBeforeItShowed(const Opened& one, const QKeyEvent& key) {
    return modal(*one.window) && !one.askedByCommand && !one.byItself && one.mapped && one.mapped->typedBefore(key);
}

}  // namespace

Turn WindowsTurn::of(QWidget& receiver, const QKeyEvent& key, const KindOfKey& kind, KeysHeld held) {
    if (kind.offeredAgain) return {KeyCase::OfferedAgainToAParent};
    // The program's own keys (handed on, held and given later) go where they are sent.
    if (kind.programsOwn) return {KeyCase::ProgramsOwnKey};
    if (m_behindTheCommand.holds(kind, key, held.behindACommand)) {
        if (!held.behindACommand) m_windows.keysHeldAnew();
        return {KeyCase::HeldBehindItsCommand, Turn::Deed::HeldBehindItsCommand, &receiver};
    }
    return asTyped(receiver, key, kind, held);
}

Turn WindowsTurn::asTyped(QWidget& receiver, const QKeyEvent& key, const KindOfKey& kind, KeysHeld held) {
    if (!kind.release() && !kind.modifierAlone) m_typing.typed(receiver, kind);
    if (std::optional<Turn> kept = keptForTheReport(receiver, kind, key, held)) return *kept;
    if (kind.press() && kind.text)
        if (std::optional<Turn> kept = keptByTheCommandsWindow(receiver, kind, key, held)) return *kept;
    if (kind.press() && !kind.autoRepeat && m_typing.afterACommand()) m_windows.commandDone();
    if (kind.release()) return kind.autoRepeat ? Turn{KeyCase::Taken} : Turn{KeyCase::Taken, Turn::Deed::FollowsItsPress, &receiver};
    if (QAbstractButton* button = answeredByAlt(kind)) {
        Turn turn{KeyCase::AnswersAWindowByItself, Turn::Deed::Clicks};
        turn.button = button;
        turn.accept = true;
        return turn;
    }
    if (std::optional<Turn> gaveWay = givesWay(receiver, kind)) return *gaveWay;
    if (spentWhereItClosed(receiver, kind, key)) {
        Turn turn{KeyCase::SpentWhereItClosed, Turn::Deed::Spent, &receiver};
        turn.accept = turn.pressKept = true;
        return turn;
    }
    // A key read after the window it was sent to closed: where the keyboard is now; but a list
    // or a menu that her Escape or Return closed takes those typed on after it. A key typed on
    // after a list closed by itself (a name completer's, its folder entered) was never its.
    QWidget* window = receiver.window();
    if (!window->isVisible()) {
        if (window->windowType() != Qt::Popup || window != m_listClosedByHerKey || !kind.closesAList())
            return strayed(receiver, kind, key, held);
        return {kind.press() ? KeyCase::TakenByTheListItClosed : KeyCase::Taken};
    }
    if (window->windowType() == Qt::Popup && kind.press()) {
        m_listPressed = window;
        m_listPressedToClose = kind.closesAList();
    }
    return judged(receiver, kind, key, held);
}

void WindowsTurn::shown(const QObject& window) {
    // A list shown anew has taken no key yet.
    if (&window == m_listPressed) m_listPressed = nullptr;
    if (&window == m_listClosedByHerKey) m_listClosedByHerKey = nullptr;
}

void WindowsTurn::hidden(const QObject& window) {
    if (&window == m_listPressed) m_listClosedByHerKey = m_listPressedToClose ? m_listPressed : nullptr;
}

std::optional<Turn> WindowsTurn::keptForTheReport(QWidget& at, const KindOfKey& kind, const QKeyEvent& key, KeysHeld held) const {
    const std::optional<KeysForTheReport::Kept> kept = m_reports.kept(at, kind, key, m_typing, held.forTheReport);
    if (!kept) return {};
    return Turn{kept->decided, kept->why.isEmpty() ? Turn::Deed::HeldForTheReport : Turn::Deed::NotTaken, &at, kept->why};
}

// A text key read by another window, typed after the command key that opened a window that
// has not the keyboard yet (the window system still sends her keys to the window she left):
// kept as that window keeps the keys typed on at it.
std::optional<Turn> WindowsTurn::keptByTheCommandsWindow(QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key, KeysHeld held) {
    QWidget* window = m_windows.commandsWindow();
    if (!window || window == receiver.window() || QApplication::activeWindow() == window) return {};
    Opened* one = m_windows.find(window);
    if (!one) return {};
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    // Asked only: a key it would take stays where it was sent, and marks nothing of it.
    const Opened asked = *one;
    const std::optional<KeyCase> reason = keptFrom(*one, *target, kind, key);
    if (reason != KeyCase::TypedOnPastItsMapping) {
        *one = asked;
        return {};
    }
    return keptOut(*reason, *one, kind, key, held);
}

// A key is offered as a shortcut before it is pressed: a list, a picker or a box that acts on
// that offer (a list's Return picks) has gone when the press comes, which then goes to the
// window it went with (the picker of the list) or the one that had it. The press is the same
// key, spent where it closed the window, never handed on to the window below; its release goes
// nowhere either.
bool WindowsTurn::spentWhereItClosed(const QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key) {
    const QWidget* window = receiver.window();
    if (kind.offer()) {
        if (window->isVisible()) m_offered = Offered{kind.code, key.timestamp(), window};
        return false;
    }
    const Offered offered = std::exchange(m_offered, {});
    return !window->isVisible() && offered.window && !offered.window->isVisible() && offered.key == kind.code &&
           offered.timestamp == key.timestamp();
}

// The press goes, judged as the rule judges it there, to the control the keyboard is at now
// (its release follows it there).
Turn WindowsTurn::strayed(QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key, KeysHeld held) {
    QWidget* now = QApplication::focusWidget();
    if (!now || !now->isVisible()) now = m_windows.lastFocus();
    if (!now || now->window() == receiver.window()) return {KeyCase::Taken};
    if (kind.offer()) return {KeyCase::Taken};
    if (std::optional<Turn> kept = keptForTheReport(*now, kind, key, held)) return *kept;
    Turn there = judged(*now, kind, key, held);
    if (rowOf(there.decided).kept) return there;
    there.decided = KeyCase::StrayedToWhereTheKeyboardIs;
    there.thenHandedOn = now;
    return there;
}

// The case of a key to a window that shows.
Turn WindowsTurn::judged(QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key, KeysHeld held) {
    Opened* one = m_windows.find(receiver.window());
    if (one && typedBeforeItShowed(*one, key)) return toWhereItWasAimed(*one, receiver, kind, key, held);
    const std::optional<KeyCase> reason = one ? keptFrom(*one, receiver, kind, key) : std::nullopt;
    if (reason && rowOf(*reason).kept) return keptOut(*reason, *one, kind, key, held);
    Turn turn{reason.value_or(KeyCase::Taken), Turn::Deed::TakenHere, &receiver};
    // A key taken after a pause: she looked before typing, and read the notice.
    turn.afterAPause = kind.press() && since(kind.at, m_typing.burstBegan()) == 0;
    return turn;
}

// It goes there, and its release after it.
Turn WindowsTurn::toWhereItWasAimed(const Opened& one, const QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key,
                                    KeysHeld held) {
    QWidget* target = m_windows.stillThere(one.had);
    if (!target || target->window() == receiver.window()) return {KeyCase::Taken};
    Turn turn = kind.press() ? handedOnAsJudged(KeyCase::TypedBeforeTheBoxShowed, *target, kind, key, held)
                             : Turn{KeyCase::TypedBeforeTheBoxShowed};
    turn.accept = true;
    return turn;
}

// No shortcut of the window acts on the key, and the key press goes on to the control that had
// the keyboard from a modeless window that came by itself, with the keyboard; from any other it
// is told as not taken.
Turn WindowsTurn::keptOut(KeyCase decided, const Opened& one, const KindOfKey& kind, const QKeyEvent& key, KeysHeld held) {
    if (kind.offer()) {
        Turn turn{decided};
        turn.accept = true;
        return turn;
    }
    // A window she opened stands before the text (a full-screen one hides it whole): the keys
    // typed on past it go into none of it.
    if (QWidget* target = modal(*one.window) || !one.byItself ? nullptr : m_windows.stillThere(one.had)) {
        Turn turn = handedOnAsJudged(decided, *target, kind, key, held);
        turn.giveKeyboard = one.byItself;
        return turn;
    }
    Turn turn{decided, Turn::Deed::NotTaken, one.window, QStringLiteral("while \"%1\" was up").arg(one.window->windowTitle())};
    turn.pressKept = true;
    return turn;
}

// A press the rule sends on is judged where it goes as her own keys are there: the window of
// the reports keeps a text key while none is in.
Turn WindowsTurn::handedOnAsJudged(KeyCase decided, QWidget& target, const KindOfKey& kind, const QKeyEvent& key, KeysHeld held) const {
    if (std::optional<Turn> kept = keptForTheReport(target, kind, key, held)) {
        kept->decided = decided;
        kept->pressKept = true;
        return *kept;
    }
    return {decided, Turn::Deed::HandedOn, &target};
}

// Why the window keeps the key out, or takes it as typed into its box of words; none when it
// takes it as any key.
std::optional<KeyCase> WindowsTurn::keptFrom(Opened& one, const QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key) {
    if (one.byItself) return KeyCase::ByItselfNotClicked;
    if (one.typedInto) return KeyCase::TypedIntoItsWordBox;
    const bool text = kind.text, box = modal(*one.window);
    if (box && altKeyNoButtonMarks(*one.window, kind)) return KeyCase::AltKeyNoButtonMarks;
    if (!text && !(box && kind.escape)) return {};
    const bool typedOn = text && one.window != m_typing.burstWindow() && typedOnFrom(one, kind, key);
    if (box && text && (typedOn || mappedWhileTyping(one, kind, key))) one.cameWhileTyping = true;
    const bool cameWhileTyping = box && text && one.cameWhileTyping;
    if (!typedOn && !cameWhileTyping && !(box && tooSoon(one, key)))
        return nothingTakes(one, receiver, kind, key) ? std::optional(KeyCase::NothingToTypeInto) : std::nullopt;
    // Typed on into a box of text the key opened, as a search or a picker: hers, and the burst's
    // Return after it too.
    if (text && takesWords(receiver) && !kind.ret) {
        one.typedInto = true;
        return KeyCase::TypedIntoItsWordBox;
    }
    if (typedOn) return KeyCase::TypedOnPastItsMapping;
    return cameWhileTyping ? KeyCase::BoxCameWhileTyping : KeyCase::SoonerThanSeeing;
}

// True when the burst of the key (its last key) began before the window mapped. For a window
// her command key opened, the command is no typing: the text typed since it counts, typed on
// blind when it began sooner after the window mapped than a person sees it.
bool WindowsTurn::typedOnFrom(const Opened& one, const KindOfKey& kind, const QKeyEvent& key) const {
    if (one.askedByCommand)
        return m_typing.textSinceCommand() && afterMapping(one, key) - since(kind.at, *m_typing.textSinceCommand()) < kSeeingMs;
    return afterMapping(one, key) - since(kind.at, m_typing.burstBegan()) <= 0;
}

// True when the text key before this one came less than a typist's pause before the window
// mapped: it mapped while she was typing. Not when that key's window has gone since: the key
// answered it (a login's Return, a box's), and what maps then came in answer to her; nor when
// her command key came after it and the window showed in answer to that.
bool WindowsTurn::mappedWhileTyping(const Opened& one, const KindOfKey& kind, const QKeyEvent& key) const {
    if (one.askedByCommand) return false;
    const std::optional<KeyTime> textKeyBefore = m_typing.textKeyBeforeShowing();
    if (!textKeyBefore) return false;
    const qint64 before = afterMapping(one, key) - since(kind.at, *textKeyBefore);
    return before <= 0 && before > -kTypistsPauseMs;
}

// The buttons whose Alt letters answer a window that came by itself, from whatever window of
// the program has the keyboard, unless a modal box holds the keys.
std::vector<QAbstractButton*> WindowsTurn::answersByAlt() const {
    std::vector<QAbstractButton*> answers;
    for (const Opened& one : m_windows.opened()) {
        if (!one.window || !one.window->isVisible() || !one.window->property(kByItself).toBool()) continue;
        const QWidget* holding = QApplication::activeModalWidget();
        if (holding && holding != one.window) continue;
        for (QAbstractButton* button : one.window->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled() && !mnemonicOf(*button).isEmpty()) answers.push_back(button);
    }
    return answers;
}

// A notice that gives way, at her command the window below it has as a shortcut: its OK, and
// the command after.
std::optional<Turn> WindowsTurn::givesWay(const QWidget& receiver, const KindOfKey& kind) const {
    const auto* notice = qobject_cast<const QMessageBox*>(receiver.window());
    if (!kind.press() || kind.altLetter.isEmpty() || !notice || !notice->property(kGivesWay).toBool()) return {};
    const QList<QAbstractButton*> buttons = notice->buttons();
    if (buttons.size() != 1 || mnemonicOf(*buttons.front()) == kind.altLetter) return {};
    const Opened* one = m_windows.find(receiver.window());
    const QWidget* below = one ? m_windows.stillThere(one->had) : nullptr;
    QAction* command = below ? shortcutOf(*below->window(), kind.altLetter) : nullptr;
    if (!command) return {};
    Turn turn{KeyCase::NoticeGivesWayToHerCommand, Turn::Deed::Clicks};
    turn.button = buttons.front();
    turn.thenRuns = command;
    turn.accept = true;
    return turn;
}

QAbstractButton* WindowsTurn::answeredByAlt(const KindOfKey& kind) const {
    if (kind.altLetter.isEmpty()) return nullptr;
    for (QAbstractButton* button : answersByAlt())
        if (mnemonicOf(*button) == kind.altLetter) return button;
    return nullptr;
}

}  // namespace forms
