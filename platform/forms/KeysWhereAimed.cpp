#include "KeysWhereAimed.h"
#include "CaretPlace.h"
#include "KeysNotTaken.h"
#include "NoticeWhereSheLooks.h"
#include "TypedSince.h"
#include "WindowSystemFocus.h"

#include "platform/runtime/Clock.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcutEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace forms {
namespace {

qint64 nowMs() { return rt::now().toMSecsSinceEpoch(); }
constexpr char kByItself[] = "quillonComesByItself";
// When the rule looks again whether the keyboard it gave back arrived: a window manager may
// move the focus once it sees the closed window go.
constexpr int kFocusChecksMs[] = {100, 300, 700};
// How long a caret put back is kept in its place against the control's own handlers, unless
// she acts on it sooner: past the window manager's last move of the focus.
constexpr int kCaretKeptMs = 1500;

// The program's own windows and dialogs; not its menus, lists, tips or splash screen.
bool followed(const QObject& object) {
    if (!object.isWidgetType()) return false;
    const auto& widget = static_cast<const QWidget&>(object);
    if (!widget.isWindow() || widget.testAttribute(Qt::WA_DontShowOnScreen)) return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

bool modal(const QWidget& window) { return window.windowModality() != Qt::NonModal; }

bool commandChord(const QKeyEvent& key) {
    return key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool printable(const QString& text) { return !text.isEmpty() && text.at(0) >= QLatin1Char(' ') && text.at(0) != QChar(0x7f); }

}  // namespace

bool editsText(const QKeyEvent& key) {
    if (commandChord(key)) return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    default: return printable(key.text());
    }
}

namespace {

bool modifierAlone(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock: return true;
    default: return false;
    }
}

bool escapeKey(const QKeyEvent& key) { return key.key() == Qt::Key_Escape && !commandChord(key); }

bool returnKey(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

// A key that gives the program a command: a chord of Ctrl, Alt or the logo key, a function key,
// or Return where it asks for what the control does (a search, a pick, a button's), not in a
// text of many lines, where it begins a new one.
bool commandKey(const QWidget& receiver, const QKeyEvent& key) {
    return commandChord(key) || (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35) ||
           (returnKey(key) && !(receiver.inputMethodHints() & Qt::ImhMultiLine));
}

// A box that takes words, as a search or a filter does: not one that takes a date or a
// number, whose own typing a burst of words would only fill with what it cannot read.
bool takesWords(const QWidget& receiver) {
    if (!receiver.testAttribute(Qt::WA_InputMethodEnabled)) return false;
    for (const QWidget* part = &receiver; part && !part->isWindow(); part = part->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(part)) return false;
    return true;
}

// When a key was typed: by the window system's clock where it dates keys, else by the
// program's own (the keys a test or the program makes).
struct KeyTime {
    qint64 at = 0;
    bool server = false;
};
KeyTime timeOf(const QKeyEvent& key) {
    return key.timestamp() ? KeyTime{qint64(key.timestamp()), true} : KeyTime{nowMs(), false};
}
// Milliseconds from `earlier` to `later`; a long time between readings of two clocks.
qint64 since(KeyTime later, KeyTime earlier) {
    if (later.server != earlier.server) return std::numeric_limits<qint32>::max();
    // The server's clock wraps after 49 days: the difference tells the order.
    return later.server ? qint64(qint32(quint32(later.at) - quint32(earlier.at))) : later.at - earlier.at;
}

// Sends the same key, with the time it was typed at, to the target.
void handOn(QWidget& target, const QKeyEvent& key) {
    QKeyEvent handedOn(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                       key.nativeModifiers(), key.text(), key.isAutoRepeat(), key.count());
    handedOn.setTimestamp(key.timestamp());
    QCoreApplication::sendEvent(&target, &handedOn);
}

QKeySequence mnemonicOf(const QAbstractButton& button) { return QKeySequence::mnemonic(button.text()); }

class KeysWhereAimed final : public QObject {
public:
    using QObject::QObject;

    // The window that shows the reports, and what it tells of the one it shows.
    void showsReports(QWidget& window, const ReportWindow* reports) {
        m_reports = reports ? Reports{&window, reports, std::make_unique<TypedSince>(window)} : Reports{};
    }
    void reportIn() {
        if (m_reports.in) m_reports.in->markNow();
    }

    // A panel in place of a window: the control's caret read as a window's opening reads it,
    // and given back as its closing does.
    void leaves(QWidget& control) { rememberCaret(control); }
    void back(QWidget& control) {
        giveKeyboardTo(control);
        m_lastFocus = &control;
        givenBack(control);
    }

    // Every control that takes the keyboard: where it goes back to when the window system
    // left the focus nowhere in between.
    void focusMoved(QWidget* now) {
        if (now && now->isVisible()) m_lastFocus = now;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_reports.held.empty()) giveHeldKeysOnceFree();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (watched->isWidgetType()) actedOn(*static_cast<QWidget*>(watched));
            if (watched->isWidgetType()) clicked(*static_cast<QWidget*>(watched)->window());
            keysNotTaken().actedOn();
            m_lastKey.reset();  // a click ends the typing: the next key begins anew
            m_lastTextKey.reset();
            m_textSinceCommand.reset();
            m_textKeyBefore.reset();
            m_lastKeyACommand = false;
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return watched->isWidgetType() && key(static_cast<QWidget&>(*watched), static_cast<QKeyEvent&>(*event));
        case QEvent::Shortcut:
            return pressedByItsAltKey(*watched, static_cast<QShortcutEvent&>(*event));
        case QEvent::FocusIn:
            if (watched->isWidgetType()) caretKeptIn(*static_cast<QWidget*>(watched));
            return false;
        case QEvent::Show:
            if (!event->spontaneous() && followed(*watched)) opened(static_cast<QWidget&>(*watched));
            return false;
        case QEvent::Hide:
            if (!event->spontaneous() && followed(*watched)) closed(static_cast<QWidget&>(*watched));
            return false;
        case QEvent::Expose:
            if (watched->isWindowType()) exposed(*static_cast<QWindow*>(watched));
            return false;
        case QEvent::WindowActivate:
            if (followed(*watched)) activated(static_cast<QWidget&>(*watched));
            return false;
        case QEvent::WindowDeactivate:
            // Another program or window took the keyboard; a window that hides loses it too,
            // and gives it back below.
            if (m_keyboardIn == watched && !static_cast<QWidget*>(watched)->isHidden()) m_keyboardIn = nullptr;
            return false;
        default: return false;
        }
    }

private:
    struct Reports {
        QPointer<QWidget> window;
        const ReportWindow* reports = nullptr;
        std::unique_ptr<TypedSince> in;  // the last report's coming, dated as its keys are
        std::vector<std::unique_ptr<QKeyEvent>> held;  // command keys typed while it was replaced
        bool giving = false;  // the held keys are on their way
    };

    // The text key's burst against the mark's moment: a burst of text keys, as the key that
    // brought what the mark dates (Get Next's, a box's answer) is no text typed on; but one
    // begun sooner after the mark than a person sees what came, typed on from that key with
    // no pause, was typed blind.
    bool textBurstBeganBefore(const QKeyEvent& key, const TypedSince& mark) const {
        const std::optional<qint64> afterMark = mark.msAfterMark(key);
        if (!afterMark) return false;
        const KeyTime at = timeOf(key);
        const qint64 textBurstAfterMark = *afterMark - since(at, m_textBurstBegan);
        const bool keysBeganBefore = *afterMark - since(at, m_burstBegan) <= 0;
        return textBurstAfterMark <= 0 || (keysBeganBefore && textBurstAfterMark < kSeeingMs);
    }

    struct Opened {
        QPointer<QWidget> window;
        QPointer<QWidget> had;  // the control with the keyboard when it opened
        qint64 shownAt = 0;
        std::shared_ptr<TypedSince> mapped;  // its mapping, dated as its keys are
        bool byItself = false;  // came by itself and not clicked since
        bool cameWhileTyping = false;  // a box that mapped amid a burst: no text key answers it
        bool askedByCommand = false;  // shown after her command key, no text key typed since
        bool typedInto = false;  // a text box of it took a key of the burst it mapped in
        bool keyboardGiven = false;
    };
    struct Caret {
        CaretPlace place;
        qint64 keptUntil = 0;  // put back until then when it gets the keyboard; 0 before it is given back
    };
    struct Press {
        quint32 key;
        QPointer<QWidget> receiver;
        bool kept = false;  // not taken: its release goes nowhere either
    };
    // A key by the keyboard's code for it, or by its key code where the platform gives none.
    static quint32 keyOf(const QKeyEvent& key) {
        return key.nativeScanCode() ? key.nativeScanCode() : 0x80000000u | quint32(key.key());
    }

    Opened* find(const QWidget* window) {
        for (Opened& one : m_opened)
            if (one.window == window) return &one;
        return nullptr;
    }

    // The control that had the keyboard, or the one that had it before its window opened when
    // it no longer shows.
    QWidget* stillThere(QPointer<QWidget> had) {
        for (int depth = 0; had && depth < 16; ++depth) {
            if (had->isVisible()) return had;
            if (had->window()->isVisible()) return had->window();
            const Opened* before = find(had->window());
            if (!before) return nullptr;
            had = before->had;
        }
        return nullptr;
    }

    void opened(QWidget& window) {
        std::erase_if(m_opened, [](const Opened& one) { return one.window.isNull(); });
        Opened* one = find(&window);
        if (!one) one = &m_opened.emplace_back(Opened{&window});
        // Between two boxes the keyboard may be on its way back, or nowhere.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !focus->isVisible() || focus->window() == &window) focus = m_lastFocus;
        one->had = focus && focus->window() != &window ? focus : nullptr;
        one->shownAt = nowMs();
        one->byItself = window.property(kByItself).toBool();
        one->typedInto = false;
        one->cameWhileTyping = false;
        one->askedByCommand = m_lastKey && m_lastKeyACommand;
        if (one->had) rememberCaret(*one->had);
        one->keyboardGiven = false;
        one->mapped = std::make_shared<TypedSince>(window);
        one->mapped->markNow();
        ++m_opens;
    }

    // Mapped now: a window the user asked for takes the keyboard, as a modal one must (it
    // holds every other window's keys, which the toolkit would drop unseen).
    void exposed(QWindow& handle) {
        if (!handle.isExposed()) return;
        for (Opened& one : m_opened) {
            if (!one.window || one.window->windowHandle() != &handle || one.keyboardGiven) continue;
            one.keyboardGiven = true;
            if (one.byItself && !modal(*one.window)) return;
            QWidget* focus = one.window->focusWidget();
            giveKeyboardTo(focus ? *focus : *one.window);
            return;
        }
    }

    // The window manager gives a window that came by itself the keyboard under the pointer:
    // the rule gives it back.
    void activated(QWidget& window) {
        m_keyboardIn = &window;
        std::erase_if(m_activated, [&](const QPointer<QWidget>& one) { return one.isNull() || one == &window; });
        if (m_activated.size() >= 16) m_activated.erase(m_activated.begin());
        m_activated.emplace_back(&window);
        const Opened* one = find(&window);
        if (!one || !one->byItself || modal(window)) return;
        if (QWidget* target = stillThere(one->had)) giveKeyboardTo(*target);
    }

    // A click asks for the window: it takes the keyboard, and one that came by itself takes
    // its keys from now on.
    void clicked(QWidget& window) {
        if (!followed(window)) return;
        if (Opened* one = find(&window)) one->byItself = false;
        if (QApplication::activeWindow() != &window) giveKeyboardTo(window);
    }

    void closed(QWidget& window) {
        Opened* one = find(&window);
        if (!one) return;
        const bool hadKeyboard = m_keyboardIn == &window || modal(window) || !QApplication::activeWindow() ||
                                 QApplication::activeWindow() == &window;
        if (m_keyboardIn == &window) m_keyboardIn = nullptr;
        QWidget* target = hadKeyboard ? stillThere(one->had) : nullptr;
        if (hadKeyboard && !target) target = lastActiveBesides(window);
        if (!target) return;
        giveKeyboardTo(*target);
        m_lastFocus = target;
        givenBack(*target);
        makeSureOfTheKeyboard(target);
    }

    // The caret and the selection of the control that had the keyboard when a window opened
    // over it, unless a place read before a box before is still to be put back.
    void rememberCaret(QWidget& control) {
        const qint64 now = nowMs();
        const auto stillToPutBack = [&](const Caret& one) { return one.keptUntil && now <= one.keptUntil; };
        if (const Caret* before = caretOf(control); before && stillToPutBack(*before)) return;
        std::erase_if(m_carets, [&](const Caret& one) { return !one.place.control || one.place.control == &control; });
        if (m_carets.size() >= 16) m_carets.erase(m_carets.begin());
        if (const std::optional<CaretPlace> place = caretPlaceOf(control)) m_carets.push_back({*place});
    }
    Caret* caretOf(const QWidget& control) {
        for (Caret& one : m_carets)
            if (one.place.control == &control) return &one;
        return nullptr;
    }
    // The control has the keyboard back: its caret goes back now and, for a while, whenever it
    // gets the keyboard again, after its own handlers of the focus had their say.
    void givenBack(QWidget& control) {
        Caret* caret = caretOf(control);
        if (!caret) return;
        caret->keptUntil = nowMs() + kCaretKeptMs;
        putCaretBack(caret->place);
    }
    void caretKeptIn(QWidget& control) {
        const Caret* caret = caretOf(control);
        if (!caret || nowMs() > caret->keptUntil) return;
        QMetaObject::invokeMethod(this, [this, target = QPointer<QWidget>(&control)] {
            if (const Caret* kept = target ? caretOf(*target) : nullptr; kept && nowMs() <= kept->keptUntil) putCaretBack(kept->place);
        }, Qt::QueuedConnection);
    }
    // Her own key or click on the control: where its caret goes is hers from now on, the key
    // typed where the caret was.
    void actedOn(QWidget& control) {
        const auto one = std::find_if(m_carets.begin(), m_carets.end(), [&](const Caret& c) { return c.place.control == &control; });
        if (one == m_carets.end()) return;
        if (one->keptUntil) putCaretBack(one->place);
        m_carets.erase(one);
    }

    // Where no control that had the keyboard shows any more (the box came up as the keyboard
    // left a window now gone, a login's): the window that had it last and still shows, else a
    // main window that shows.
    QWidget* lastActiveBesides(const QWidget& closing) const {
        for (auto one = m_activated.rbegin(); one != m_activated.rend(); ++one)
            if (*one && *one != &closing && (*one)->isVisible()) return *one;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &closing && window->isVisible() && followed(*window) && window->windowType() == Qt::Window)
                return window;
        return nullptr;
    }

    // A window manager that saw the window go may leave the focus nowhere after the rule gave
    // it: it is given again, unless another window has opened since.
    void makeSureOfTheKeyboard(QPointer<QWidget> target) {
        const quint64 opens = m_opens;
        for (const int ms : kFocusChecksMs)
            QTimer::singleShot(ms, this, [this, target, opens] {
                if (!target || !target->isVisible() || m_opens != opens) return;
                if (windowSystemFocusNowhere() || !QApplication::activeWindow()) giveKeyboardTo(*target);
            });
    }

    bool key(QWidget& receiver, QKeyEvent& key) {
        // Once for each key: the toolkit offers a key the focus widget left to its parents.
        const bool propagated = m_judging == &key && m_judgingType == key.type() && m_judgedAt &&
                                m_judgedAt != &receiver && receiver.isAncestorOf(m_judgedAt);
        m_judging = &key;
        m_judgingType = key.type();
        m_judgedAt = &receiver;
        if (propagated) return false;
        // The program's own keys (handed on, held and given later) go where they are sent.
        if (key.type() != QEvent::ShortcutOverride && !key.spontaneous()) return false;
        if (key.type() != QEvent::KeyRelease && !modifierAlone(key)) typed(receiver, key);
        if (keptForTheReport(receiver, key)) return true;
        if (key.type() == QEvent::KeyRelease) return !key.isAutoRepeat() && released(receiver, key);
        if (QAbstractButton* button = answeredByAlt(key)) {
            key.accept();
            if (key.type() == QEvent::KeyPress) button->click();
            return true;
        }
        if (spentWhereItClosed(receiver, key)) return true;
        // A key read after the window it was sent to closed: where the keyboard is now; but a
        // list or a menu that closed as it read the key took it (its Escape, its Return).
        if (!receiver.window()->isVisible())
            return receiver.window()->windowType() == Qt::Popup ? key.type() == QEvent::KeyPress : strayed(receiver, key);
        return judged(receiver, key);
    }

    // A key is offered as a shortcut before it is pressed: a list, a picker or a box that acts
    // on that offer (a list's Return picks) has gone when the press comes, which then goes to
    // the window it went with (the picker of the list) or the one that had it. The press is the
    // same key, spent where it closed the window, never handed on to the window below; its
    // release goes nowhere either.
    bool spentWhereItClosed(QWidget& receiver, QKeyEvent& key) {
        const QWidget* window = receiver.window();
        if (key.type() == QEvent::ShortcutOverride) {
            if (window->isVisible()) m_offered = Offered{keyOf(key), key.timestamp(), window};
            return false;
        }
        const Offered offered = std::exchange(m_offered, {});
        if (window->isVisible() || !offered.window || offered.window->isVisible() || offered.key != keyOf(key) ||
            offered.timestamp != key.timestamp())
            return false;
        key.accept();
        pressed(receiver, key, true);
        return true;
    }

    // The window that shows the reports, while none is in: a text key reaches none and is told;
    // a command key typed while one is replaced is held for the next, and every key after it
    // keeps its place behind it. True when the key was kept.
    bool keptForTheReport(QWidget& receiver, QKeyEvent& key) {
        if (!m_reports.window || receiver.window() != m_reports.window || key.type() == QEvent::ShortcutOverride) return false;
        const ReportWindow::Report report = m_reports.reports->report();
        const bool typedOn = report == ReportWindow::Report::Open && textBurstBeganBefore(key, *m_reports.in);
        if (key.type() == QEvent::KeyPress && editsText(key) && (report != ReportWindow::Report::Open || typedOn)) {
            keysNotTaken().keep(key, report == ReportWindow::Report::None ? QStringLiteral("while no dictation was open")
                                                                          : QStringLiteral("while a dictation was closing or loading"));
            return true;
        }
        if (report != ReportWindow::Report::Replacing && m_reports.held.empty()) return false;
        m_reports.held.emplace_back(static_cast<QKeyEvent*>(key.clone()));
        giveHeldKeysOnceFree();
        return true;
    }
    // Once the step that ended the replacing has run to its end, in their order, to the control
    // that has the keyboard in the window then.
    void giveHeldKeysOnceFree() {
        if (m_reports.giving || !m_reports.window || m_reports.reports->report() == ReportWindow::Report::Replacing) return;
        m_reports.giving = true;
        QMetaObject::invokeMethod(this, [this] {
            const std::vector<std::unique_ptr<QKeyEvent>> held = std::exchange(m_reports.held, {});
            for (const auto& key : held)
                if (QWidget* target = QApplication::focusWidget(); target && target->window() == m_reports.window)
                    QCoreApplication::sendEvent(target, key.get());
            m_reports.giving = false;
        }, Qt::QueuedConnection);
    }

    // True when the key was kept from the receiver.
    bool judged(QWidget& receiver, QKeyEvent& key) {
        Opened* one = find(receiver.window());
        if (one && typedBeforeItShowed(*one, key)) return toWhereItWasAimed(*one, receiver, key);
        if (one && keptFrom(*one, receiver, key)) return keepOut(*one, key);
        if (key.type() == QEvent::KeyPress) actedOn(receiver);
        if (key.type() == QEvent::KeyPress && !key.isAutoRepeat()) pressed(receiver, key, false);
        // A key taken after a pause: she looked before typing, and read the notice.
        if (key.type() == QEvent::KeyPress && since(timeOf(key), m_burstBegan) == 0) keysNotTaken().actedOn();
        return false;
    }

    // A button's Alt key presses it at once, as the Windows rule has it, not after the
    // toolkit's 100 ms of a pressed look: a typist answering a box by its key waits for nothing.
    static bool pressedByItsAltKey(QObject& watched, const QShortcutEvent& shortcut) {
        auto* button = qobject_cast<QAbstractButton*>(&watched);
        if (!button || shortcut.isAmbiguous() || !button->isEnabled()) return false;
        if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }

    // The bursts the key belongs to: each begins anew after a pause. Text typed into any
    // window counts in the text burst: words typed on through a box and past its answer are
    // one burst, whichever window took its first keys.
    void typed(const QWidget& receiver, const QKeyEvent& key) {
        const KeyTime at = timeOf(key);
        if (!m_lastKey || since(at, *m_lastKey) >= kTypistsPauseMs) {
            m_burstBegan = at;
            m_burstWindow = receiver.window();
        }
        m_lastKey = at;
        m_lastKeyACommand = commandKey(receiver, key);
        // A key judged twice (a filter of the main window asks first) is one key.
        const bool again = m_lastTextKey && m_lastTextKey->at == at.at && m_lastTextKey->server == at.server;
        if (!again) {
            m_textKeyBefore = m_lastTextKey;
            m_textKeyBeforeWindow = m_lastTextKeyWindow;
        }
        if (m_lastKeyACommand) m_textSinceCommand.reset();
        if (!editsText(key)) return;
        const bool textBurstBegins = !m_lastTextKey || since(at, *m_lastTextKey) >= kTypistsPauseMs;
        if (textBurstBegins) m_textBurstBegan = at;
        // Return where it asks for what the control does is the command, not text after it.
        if (!m_lastKeyACommand && (textBurstBegins || !m_textSinceCommand)) m_textSinceCommand = at;
        m_lastTextKey = at;
        m_lastTextKeyWindow = receiver.window();
    }

    // How long after the window mapped the key was typed.
    static qint64 afterMapping(const Opened& one, const QKeyEvent& key) {
        return (one.mapped ? one.mapped->msAfterMark(key) : std::nullopt).value_or(nowMs() - one.shownAt);
    }
    // True when the burst of the key (its last key) began before the window mapped. For a
    // window her command key opened, the command is no typing: the text typed since it counts,
    // typed on blind when it began sooner after the window mapped than a person sees it.
    bool typedOnFrom(const Opened& one, const QKeyEvent& key) const {
        if (one.askedByCommand)
            return m_textSinceCommand && afterMapping(one, key) - since(timeOf(key), *m_textSinceCommand) < kSeeingMs;
        return afterMapping(one, key) - since(timeOf(key), m_burstBegan) <= 0;
    }
    // True when the text key before this one came less than a typist's pause before the window
    // mapped: it mapped while she was typing. Not when that key's window has gone since: the
    // key answered it (a login's Return, a box's), and what maps then came in answer to her;
    // nor when her command key came after it and the window showed in answer to that.
    bool mappedWhileTyping(const Opened& one, const QKeyEvent& key) const {
        if (one.askedByCommand) return false;
        if (!m_textKeyBefore || !m_textKeyBeforeWindow || !m_textKeyBeforeWindow->isVisible()) return false;
        const qint64 before = afterMapping(one, key) - since(timeOf(key), *m_textKeyBefore);
        return before <= 0 && before > -kTypistsPauseMs;
    }

    // True for a key read sooner after the window mapped than a person sees it: by the window
    // system's dates once it has dated the mapping, else by the program's clock (a date that
    // never comes must not hold the box's keys for long).
    static bool tooSoon(const Opened& one, const QKeyEvent& key) {
        const bool dated = one.mapped && one.mapped->dated() && key.timestamp();
        return (dated ? afterMapping(one, key) : nowMs() - one.shownAt) < kSeeingMs;
    }

    bool keptFrom(Opened& one, const QWidget& receiver, const QKeyEvent& key) {
        if (one.byItself) return true;
        const bool text = editsText(key), box = modal(*one.window);
        if (one.typedInto || (!text && !(box && escapeKey(key)))) return false;
        const bool typedOn = text && one.window != m_burstWindow && typedOnFrom(one, key);
        if (box && text && (typedOn || mappedWhileTyping(one, key))) one.cameWhileTyping = true;
        if (!typedOn && !(box && (tooSoon(one, key) || (text && one.cameWhileTyping)))) return false;
        // Typed on into a box of text the key opened, as a search or a picker: hers, and the
        // burst's Return after it too.
        if (text && takesWords(receiver) && !returnKey(key)) {
            one.typedInto = true;
            return false;
        }
        return true;
    }

    // A key typed before a box she did not ask for showed, read only once it had the keyboard
    // (the toolkit hands a box the keyboard before the window system maps it): aimed at the
    // control that had the keyboard then.
    static bool typedBeforeItShowed(const Opened& one, const QKeyEvent& key) {
        return modal(*one.window) && !one.askedByCommand && !one.byItself && one.mapped && one.mapped->typedBefore(key);
    }
    // It goes there, and its release after it.
    bool toWhereItWasAimed(const Opened& one, const QWidget& receiver, QKeyEvent& key) {
        QWidget* target = stillThere(one.had);
        if (!target || target->window() == receiver.window()) return false;
        key.accept();
        if (key.type() == QEvent::KeyPress) handOnAsJudged(*target, key);
        return true;
    }
    // A press the rule sends on is judged where it goes as her own keys are there: the window
    // of the reports keeps a text key while none is in.
    void handOnAsJudged(QWidget& target, QKeyEvent& key) {
        if (keptForTheReport(target, key)) {
            pressed(target, key, true);
            return;
        }
        actedOn(target);
        pressed(target, key, false);
        handOn(target, key);
    }

    // The press goes, judged as the rule judges it there, to the control the keyboard is at
    // now (its release follows it there).
    bool strayed(QWidget& receiver, QKeyEvent& key) {
        QWidget* now = QApplication::focusWidget();
        if (!now || !now->isVisible()) now = m_lastFocus;
        if (!now || !now->isVisible() || now->window() == receiver.window()) return false;
        if (key.type() == QEvent::ShortcutOverride) return false;
        if (!keptForTheReport(*now, key) && !judged(*now, key)) handOn(*now, key);
        return true;
    }

    // No shortcut of the window acts on the key, and the key press goes on to the control that
    // had the keyboard from a modeless window that came by itself, with the keyboard; from any
    // other it is told as not taken.
    bool keepOut(const Opened& one, QKeyEvent& key) {
        if (key.type() == QEvent::ShortcutOverride) {
            key.accept();
            return true;
        }
        // A window she opened stands before the text (a full-screen one hides it whole): the
        // keys typed on past it go into none of it.
        QWidget* target = modal(*one.window) || !one.byItself ? nullptr : stillThere(one.had);
        if (target) {
            if (one.byItself) giveKeyboardTo(*target);
            handOnAsJudged(*target, key);
            return true;
        }
        pressed(*one.window, key, true);
        keysNotTaken().keep(key, QStringLiteral("while \"%1\" was up").arg(one.window->windowTitle()));
        return true;
    }

    // Alt and a letter a button of a window that came by itself marks: it answers it, from
    // whatever window of the program has the keyboard, unless a modal box holds the keys.
    QAbstractButton* answeredByAlt(const QKeyEvent& key) {
        if (key.modifiers() != Qt::AltModifier || key.key() < Qt::Key_0 || key.key() > Qt::Key_Z) return nullptr;
        const QKeySequence pressed(Qt::ALT | Qt::Key(key.key()));
        for (const Opened& one : m_opened) {
            if (!one.window || !one.window->isVisible() || !one.window->property(kByItself).toBool()) continue;
            const QWidget* holding = QApplication::activeModalWidget();
            if (holding && holding != one.window) continue;
            for (QAbstractButton* button : one.window->findChildren<QAbstractButton*>())
                if (button->isVisible() && button->isEnabled() && mnemonicOf(*button) == pressed) return button;
        }
        return nullptr;
    }

    void pressed(QWidget& receiver, const QKeyEvent& key, bool kept) {
        std::erase_if(m_presses, [&](const Press& p) { return p.key == keyOf(key) || p.receiver.isNull(); });
        if (m_presses.size() >= 16) m_presses.erase(m_presses.begin());
        m_presses.push_back({keyOf(key), &receiver, kept});
    }

    // A release goes where its press went: not at all after a press not taken, nor after one
    // that closed what took it; to the control that had the press when it is in another
    // window (never to the window below a box the press closed).
    bool released(QWidget& receiver, const QKeyEvent& key) {
        const auto press = std::find_if(m_presses.begin(), m_presses.end(),
                                        [&](const Press& p) { return p.key == keyOf(key); });
        if (press == m_presses.end()) return false;
        const Press was = *press;
        m_presses.erase(press);
        if (was.kept) return true;
        // Its press closed the panel it went to (a search left by Escape): the control that
        // has the keyboard now takes none of it.
        if (was.receiver && !was.receiver->isVisible()) return true;
        if (was.receiver && was.receiver->window() == receiver.window()) return false;
        if (was.receiver) handOn(*was.receiver, key);
        return true;
    }

    const QEvent* m_judging = nullptr;
    QEvent::Type m_judgingType = QEvent::None;
    QPointer<QWidget> m_judgedAt;
    std::optional<KeyTime> m_lastKey;
    bool m_lastKeyACommand = false;  // the last key was a command's (commandKey)
    KeyTime m_burstBegan;
    std::optional<KeyTime> m_lastTextKey;
    std::optional<KeyTime> m_textKeyBefore;  // the last text key before the key judged now
    QPointer<QWidget> m_textKeyBeforeWindow;  // the window it went to
    QPointer<QWidget> m_lastTextKeyWindow;
    KeyTime m_textBurstBegan;
    std::optional<KeyTime> m_textSinceCommand;  // the first text key since the last command key, in the text burst
    QPointer<QWidget> m_burstWindow;  // where the burst's first key went
    QPointer<QWidget> m_keyboardIn;  // the followed window that last took the keyboard
    QPointer<QWidget> m_lastFocus;
    quint64 m_opens = 0;
    std::vector<Opened> m_opened;
    std::vector<QPointer<QWidget>> m_activated;  // the followed windows by when they took the keyboard, the last last
    std::vector<Press> m_presses;
    // The last key offered as a shortcut to a window that showed, until its press comes.
    struct Offered {
        quint32 key = 0;
        quint64 timestamp = 0;
        QPointer<const QWidget> window;
    } m_offered;
    std::vector<Caret> m_carets;
    Reports m_reports;
};

KeysWhereAimed* installed = nullptr;

}  // namespace

void showsReports(QWidget& window, const ReportWindow* reports) {
    if (installed) installed->showsReports(window, reports);
}

void reportIn() {
    if (installed) installed->reportIn();
}

void giveKeyboardTo(QWidget& widget) {
    QWidget* window = widget.window();
    window->activateWindow();
    takeWindowSystemFocus(*window);
    if (&widget != window) widget.setFocus(Qt::ActiveWindowFocusReason);
}

void keyboardLeaves(QWidget& control) {
    if (installed) installed->leaves(control);
}

void giveKeyboardBack(QWidget& control) {
    if (installed)
        installed->back(control);
    else
        giveKeyboardTo(control);
}

void comesByItself(QWidget& window) { window.setProperty(kByItself, true); }

QString altKeysOf(const QWidget& window) {
    QStringList keys;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (!button->isHidden() && !mnemonicOf(*button).isEmpty())
            keys << mnemonicOf(*button).toString(QKeySequence::NativeText) + QLatin1Char(' ') +
                        QString(button->text()).remove(QLatin1Char('&'));
    return keys.join(QStringLiteral(", "));
}

void installKeysWhereAimed() {
    if (installed || !qApp) return;
    installed = new KeysWhereAimed(qApp);
    qApp->installEventFilter(installed);
    QObject::connect(qApp, &QApplication::focusChanged, installed, [](QWidget*, QWidget* now) { installed->focusMoved(now); });
    showNoticesWhereSheLooks();
}

}  // namespace forms
