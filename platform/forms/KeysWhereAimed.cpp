#include "KeysWhereAimed.h"
#include "CaretsKept.h"
#include "KeysBehindACommand.h"
#include "KeyCases.h"
#include "KeyKinds.h"
#include "KeysForTheReport.h"
#include "KeyPresses.h"
#include "KeyTime.h"
#include "KeysNotTaken.h"
#include "NoticeWhereSheLooks.h"
#include "TypedSince.h"
#include "WindowSystemFocus.h"
#include "WindowsShown.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QShortcutEvent>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace forms {
namespace {

constexpr char kByItself[] = "quillonComesByItself";
constexpr char kNothingToTypeInto[] = "quillonNothingToTypeInto";
constexpr char kStandsUnderWindows[] = "quillonStandsUnderWindows";
// When the rule looks again whether the keyboard it gave back arrived: a window manager may
// move the focus once it sees the closed window go.
constexpr int kFocusChecksMs[] = {100, 300, 700};

// The program's own windows and dialogs; not its menus, lists, tips or splash screen.
bool followed(const QObject& object) {
    if (!object.isWidgetType()) return false;
    const auto& widget = static_cast<const QWidget&>(object);
    if (!widget.isWindow() || widget.testAttribute(Qt::WA_DontShowOnScreen)) return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

bool modal(const QWidget& window) { return window.windowModality() != Qt::NonModal; }

QKeySequence mnemonicOf(const QAbstractButton& button) { return QKeySequence::mnemonic(button.text()); }

class KeysWhereAimed final : public QObject {
public:
    using QObject::QObject;

    // The window that shows the reports, and what it tells of the one it shows.
    void showsReports(QWidget& window, const ReportWindow* reports) {
        m_reports.shows(window, reports);
    }
    void reportIn() {
        m_reports.reportIn();
    }
    void watch(KeyCaseWatcher watcher) { m_watcher = std::move(watcher); }

    // A panel in place of a window: the control's caret read as a window's opening reads it,
    // and given back as its closing does.
    void leaves(QWidget& control) { m_carets.remember(control); }
    void back(QWidget& control) {
        giveKeyboardTo(control);
        m_lastFocus = &control;
        m_givenBack = &control;
        m_carets.givenBack(control);
    }
    bool givenBack() const {
        const QWidget* control = m_givenBack;
        return control && control != control->window() && control->isVisible() && control->window()->focusWidget() == control;
    }

    // Its next question is in: keys are read from now on as from its mapping, in answer to
    // her (the key or click that answered the last one).
    void asksAnew(QWidget& window) {
        Opened* one = find(&window);
        if (!one || !one->mapped) return;
        one->shownAt = nowMs();
        one->mapped->markNow();
        one->askedByCommand = true;
        one->cameWhileTyping = false;
    }

    // Every control that takes the keyboard: where it goes back to when the window system
    // left the focus nowhere in between.
    void focusMoved(QWidget* now) {
        if (now && now->isVisible()) m_lastFocus = now;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_reports.holding()) m_reports.giveHeldKeysOnceFree();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (watched->isWidgetType()) m_carets.actedOn(*static_cast<QWidget*>(watched));
            if (watched->isWidgetType()) clicked(*static_cast<QWidget*>(watched)->window());
            keysNotTaken().actedOn();
            m_lastKey.reset();  // a click ends the typing: the next key begins anew
            m_lastTextKey.reset();
            m_textSinceCommand.reset();
            m_textKeyBefore.reset();
            m_lastKeyACommand = false;
            m_commandsWindow = nullptr;
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return watched->isWidgetType() && key(static_cast<QWidget&>(*watched), static_cast<QKeyEvent&>(*event));
        case QEvent::Shortcut:
            if (!pressedByItsAltKey(*watched, static_cast<QShortcutEvent&>(*event))) return false;
            told(KeyCase::ButtonsAltKeyAtOnce, *event, static_cast<QWidget&>(*watched));
            return true;
        case QEvent::FocusIn:
            if (watched->isWidgetType()) m_carets.focusIn(*static_cast<QWidget*>(watched));
            return false;
        case QEvent::FocusOut:
            // A menu opened with the mouse (a tool bar's Help): her caret as it was before it,
            // not as the control's own handler makes it when the menu gives the keyboard back.
            if (watched->isWidgetType() && static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason &&
                qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                m_carets.menuOver(*static_cast<QWidget*>(watched));
            return false;
        case QEvent::Show:
            if (!event->spontaneous() && followed(*watched)) opened(static_cast<QWidget&>(*watched));
            // A list shown anew has taken no key yet.
            if (watched == m_listPressed) m_listPressed = nullptr;
            if (watched == m_listClosedByHerKey) m_listClosedByHerKey = nullptr;
            return false;
        case QEvent::Hide:
            if (!event->spontaneous() && followed(*watched)) closed(static_cast<QWidget&>(*watched));
            if (!event->spontaneous() && watched == m_listPressed) m_listClosedByHerKey = m_listPressedToClose ? m_listPressed : nullptr;
            return false;
        case QEvent::Close:
            // The toolkit closes the open pop-ups as it shows another window, before that
            // window's showing is heard of: one she opened leaves a standing one to step aside.
            if (!watched->property(kStandsUnderWindows).toBool() || !aWindowOfHersIsShowing()) return false;
            event->ignore();
            return true;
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
        QPointer<QWidget> aside;  // the pop-up that stepped aside for it (standsUnderWindows)
    };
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
        windowShown(window);
        Opened* one = find(&window);
        if (!one) {
            one = &m_opened.emplace_back();
            one->window = &window;
        }
        one->aside = window.property(kByItself).toBool() ? nullptr : popupThatStandsUnder();
        // Between two boxes the keyboard may be on its way back, or nowhere.
        QWidget* focus = one->aside ? one->aside->focusWidget() : QApplication::focusWidget();
        if (!focus || !focus->isVisible() || focus->window() == &window) focus = m_lastFocus;
        one->had = focus && focus->window() != &window ? focus : nullptr;
        one->shownAt = nowMs();
        one->byItself = window.property(kByItself).toBool();
        one->typedInto = false;
        one->cameWhileTyping = false;
        // Her command's posted work opens it while the keys typed behind the command wait.
        one->askedByCommand = (m_lastKey && m_lastKeyACommand) || m_behindTheCommand.holding();
        if (one->askedByCommand && !one->byItself) m_commandsWindow = &window;
        if (m_behindTheCommand.holding() && !one->byItself) m_openedBehindTheCommand = &window;
        if (one->had) m_carets.remember(*one->had);
        m_givenBack = nullptr;
        if (one->aside) stepAside(*one->aside);
        one->keyboardGiven = false;
        one->mapped = std::make_shared<TypedSince>(window);
        one->mapped->markNow();
        ++m_opens;
    }

    // A window of the program, not one that comes by itself, is being shown: the toolkit has
    // it visible, the window system not yet.
    static bool aWindowOfHersIsShowing() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (followed(*window) && window->isVisible() && window->windowHandle() && !window->windowHandle()->isVisible())
                return !window->property(kByItself).toBool();
        return false;
    }
    // The open pop-up that a window opened over it leaves standing, or the one whose own list
    // is open over it.
    static QWidget* popupThatStandsUnder() {
        for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = popup->parentWidget())
            if (popup->property(kStandsUnderWindows).toBool()) return popup->window();
        return nullptr;
    }
    // A pop-up holds every key and click of the program while it is up: it is hidden, not
    // closed, with the lists it opened.
    static void stepAside(QWidget& popup) {
        while (QWidget* above = QApplication::activePopupWidget()) {
            if (above == &popup) break;
            above->hide();
        }
        popup.hide();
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
        // A click elsewhere closes a pop-up, as it would have standing.
        for (Opened& other : m_opened)
            if (other.aside && other.window != &window) std::exchange(other.aside, nullptr)->close();
        if (QApplication::activeWindow() != &window) giveKeyboardTo(window);
    }

    void closed(QWidget& window) {
        Opened* one = find(&window);
        if (!one) return;
        const bool hadKeyboard = m_keyboardIn == &window || modal(window) || !QApplication::activeWindow() ||
                                 QApplication::activeWindow() == &window;
        if (m_keyboardIn == &window) m_keyboardIn = nullptr;
        if (one->aside) {
            if (hadKeyboard) one->aside->show();
            else one->aside->close();
        }
        QWidget* target = hadKeyboard ? stillThere(one->had) : nullptr;
        if (hadKeyboard && !target) target = lastActiveBesides(window);
        if (!target) return;
        giveKeyboardTo(*target);
        m_lastFocus = target;
        m_givenBack = target;
        m_carets.givenBack(*target);
        activeUnlessAnotherFollows(*target->window());
        makeSureOfTheKeyboard(target);
    }

    // The window system says the window is active only once the program reads its events
    // again: work that runs on from the closing (a load after its box) and puts the focus in
    // it would give the focus to a window the toolkit still deems inactive, where no control
    // hears of it. So it is the active one as soon as the closing is done, unless another
    // window has opened since (boxes in a row), which has the keyboard then. The window is
    // held, not its control: that work may have replaced the control (the next document's
    // view in place of the uploaded one's).
    void activeUnlessAnotherFollows(QWidget& window) {
        const quint64 opens = m_opens;
        QMetaObject::invokeMethod(this, [this, window = QPointer<QWidget>(&window), opens] {
            if (!window || !window->isVisible() || m_opens != opens || QApplication::activeModalWidget()) return;
            if (!window->isActiveWindow()) QApplication::setActiveWindow(window);
        }, Qt::QueuedConnection);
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

    void told(KeyCase decided, const QEvent& key, const QWidget& receiver) const {
        if (m_watcher) m_watcher(decided, key, receiver);
    }

    // True when the key was kept from the receiver.
    bool key(QWidget& receiver, QKeyEvent& key) {
        const KeyCase decided = decide(receiver, key);
        told(decided, key, receiver);
        return rowOf(decided).kept;
    }

    KeyCase decide(QWidget& receiver, QKeyEvent& key) {
        // Once for each key: the toolkit offers a key the focus widget left to its parents.
        const bool propagated = m_judging == &key && m_judgingType == key.type() && m_judgedAt &&
                                m_judgedAt != &receiver && receiver.isAncestorOf(m_judgedAt);
        m_judging = &key;
        m_judgingType = key.type();
        m_judgedAt = &receiver;
        if (propagated) return KeyCase::OfferedAgainToAParent;
        // The program's own keys (handed on, held and given later) go where they are sent.
        if (key.type() != QEvent::ShortcutOverride && !key.spontaneous()) return KeyCase::ProgramsOwnKey;
        const bool wasHolding = m_behindTheCommand.holding();
        if (m_behindTheCommand.holds(receiver, key)) {
            if (!wasHolding) m_openedBehindTheCommand = nullptr;
            return KeyCase::HeldBehindItsCommand;
        }
        return asTyped(receiver, key);
    }

    // A key held behind its command's work, that work begun: judged as typed at the window it
    // opened, or where it was sent when it opened none; what the rule lets through goes there.
    void giveHeld(QWidget* receiver, QKeyEvent& key) {
        QWidget* opened = stillShowing(m_openedBehindTheCommand);
        QWidget* target = opened && opened->focusWidget() ? opened->focusWidget() : opened;
        if (!target) target = receiver ? receiver : QApplication::focusWidget();
        if (!target) return;
        const KeyCase decided = asTyped(*target, key);
        told(decided, key, *target);
        if (!rowOf(decided).kept) QCoreApplication::sendEvent(target, &key);
    }

    // The case of a key of hers, read now or given after its command's work.
    KeyCase asTyped(QWidget& receiver, QKeyEvent& key) {
        if (key.type() != QEvent::KeyRelease && !modifierAlone(key)) typed(receiver, key);
        if (const std::optional<KeyCase> kept = keptForTheReport(receiver, key)) return *kept;
        if (key.type() == QEvent::KeyPress && editsText(key))
            if (const std::optional<KeyCase> kept = keptByTheCommandsWindow(receiver, key)) return *kept;
        if (key.type() == QEvent::KeyPress && !key.isAutoRepeat() && m_lastKeyACommand) m_commandsWindow = nullptr;
        if (key.type() == QEvent::KeyRelease) return key.isAutoRepeat() ? KeyCase::Taken : m_presses.released(receiver, key);
        if (QAbstractButton* button = answeredByAlt(key)) {
            key.accept();
            if (key.type() == QEvent::KeyPress) button->click();
            return KeyCase::AnswersAWindowByItself;
        }
        if (spentWhereItClosed(receiver, key)) return KeyCase::SpentWhereItClosed;
        // A key read after the window it was sent to closed: where the keyboard is now; but a
        // list or a menu that her Escape or Return closed takes those typed on after it. A key
        // typed on after a list closed by itself (a name completer's, its folder entered) was
        // never its.
        QWidget* window = receiver.window();
        if (!window->isVisible()) {
            if (window->windowType() != Qt::Popup || window != m_listClosedByHerKey || !closesAList(key)) return strayed(receiver, key);
            return key.type() == QEvent::KeyPress ? KeyCase::TakenByTheListItClosed : KeyCase::Taken;
        }
        if (window->windowType() == Qt::Popup && key.type() == QEvent::KeyPress) {
            m_listPressed = window;
            m_listPressedToClose = closesAList(key);
        }
        return judged(receiver, key);
    }

    static bool closesAList(const QKeyEvent& key) { return escapeKey(key) || returnKey(key); }

    static QWidget* stillShowing(const QPointer<QWidget>& window) { return window && window->isVisible() ? window.data() : nullptr; }
    // A text key read by another window, typed after the command key that opened a window
    // that has not the keyboard yet (the window system still sends her keys to the window
    // she left): kept as that window keeps the keys typed on at it.
    std::optional<KeyCase> keptByTheCommandsWindow(QWidget& receiver, QKeyEvent& key) {
        QWidget* window = stillShowing(m_commandsWindow);
        if (!window || window == receiver.window() || QApplication::activeWindow() == window) return {};
        Opened* one = find(window);
        if (!one) return {};
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        // Asked only: a key it would take stays where it was sent, and marks nothing of it.
        const Opened asked = *one;
        const std::optional<KeyCase> reason = keptFrom(*one, *target, key);
        if (reason != KeyCase::TypedOnPastItsMapping) {
            *one = asked;
            return {};
        }
        keepOut(*one, key);
        return reason;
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
        m_presses.pressed(receiver, key, true);
        return true;
    }

    std::optional<KeyCase> keptForTheReport(QWidget& receiver, QKeyEvent& key) {
        return m_reports.kept(receiver, key, m_burstBegan, m_textBurstBegan);
    }

    // The case of a key to a window that shows.
    KeyCase judged(QWidget& receiver, QKeyEvent& key) {
        Opened* one = find(receiver.window());
        if (one && typedBeforeItShowed(*one, key)) return toWhereItWasAimed(*one, receiver, key);
        const std::optional<KeyCase> reason = one ? keptFrom(*one, receiver, key) : std::nullopt;
        if (reason && rowOf(*reason).kept) {
            keepOut(*one, key);
            return *reason;
        }
        if (key.type() == QEvent::KeyPress) m_carets.actedOn(receiver);
        if (key.type() == QEvent::KeyPress && !key.isAutoRepeat()) m_presses.pressed(receiver, key, false);
        // A key taken after a pause: she looked before typing, and read the notice.
        if (key.type() == QEvent::KeyPress && since(timeOf(key), m_burstBegan) == 0) keysNotTaken().actedOn();
        return reason.value_or(KeyCase::Taken);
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

    // Why the window keeps the key out, or takes it as typed into its box of words; none when
    // it takes it as any key.
    std::optional<KeyCase> keptFrom(Opened& one, const QWidget& receiver, const QKeyEvent& key) {
        if (one.byItself) return KeyCase::ByItselfNotClicked;
        if (one.typedInto) return KeyCase::TypedIntoItsWordBox;
        const bool text = editsText(key), box = modal(*one.window);
        if (box && altKeyNoButtonMarks(*one.window, key)) return KeyCase::AltKeyNoButtonMarks;
        if (!text && !(box && escapeKey(key))) return {};
        const bool typedOn = text && one.window != m_burstWindow && typedOnFrom(one, key);
        if (box && text && (typedOn || mappedWhileTyping(one, key))) one.cameWhileTyping = true;
        const bool cameWhileTyping = box && text && one.cameWhileTyping;
        if (!typedOn && !cameWhileTyping && !(box && tooSoon(one, key)))
            return nothingTakes(one, receiver, key) ? std::optional(KeyCase::NothingToTypeInto) : std::nullopt;
        // Typed on into a box of text the key opened, as a search or a picker: hers, and the
        // burst's Return after it too.
        if (text && takesWords(receiver) && !returnKey(key)) {
            one.typedInto = true;
            return KeyCase::TypedIntoItsWordBox;
        }
        if (typedOn) return KeyCase::TypedOnPastItsMapping;
        return cameWhileTyping ? KeyCase::BoxCameWhileTyping : KeyCase::SoonerThanSeeing;
    }

    // True for a text key that nothing of a box with nothing to type into acts on, or that goes
    // to a text only shown (a template's page): not Tab, which moves among its controls, nor
    // Space on a button, nor Return while its default button can be pressed.
    static bool nothingTakes(const Opened& one, const QWidget& receiver, const QKeyEvent& key) {
        const auto* view = qobject_cast<const QTextEdit*>(&receiver);
        const bool shownOnly = view && view->isReadOnly();
        if (!editsText(key) || !(shownOnly || one.window->property(kNothingToTypeInto).toBool())) return false;
        if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) return false;
        if (key.key() == Qt::Key_Space && qobject_cast<const QAbstractButton*>(&receiver)) return false;
        if (!returnKey(key)) return true;
        const QList<QPushButton*> buttons = one.window->findChildren<QPushButton*>();
        return std::none_of(buttons.begin(), buttons.end(), [](const QPushButton* b) { return b->isDefault() && b->isEnabled(); });
    }

    // Alt and a letter or digit that came to a message box as a press, so that no shortcut
    // took it, where none of its shown buttons marks it: nothing of the box acts on it (a
    // window of the program's own may read its Alt keys itself).
    static bool altKeyNoButtonMarks(const QWidget& box, const QKeyEvent& key) {
        if (!qobject_cast<const QMessageBox*>(&box) || key.type() != QEvent::KeyPress || key.modifiers() != Qt::AltModifier ||
            key.key() < Qt::Key_0 || key.key() > Qt::Key_Z)
            return false;
        const QKeySequence pressed(Qt::ALT | Qt::Key(key.key()));
        const QList<QAbstractButton*> buttons = box.findChildren<QAbstractButton*>();
        return std::none_of(buttons.begin(), buttons.end(), [&](const QAbstractButton* button) {
            return button->isVisible() && button->isEnabled() && mnemonicOf(*button) == pressed;
        });
    }

    // A key typed before a box she did not ask for showed, read only once it had the keyboard
    // (the toolkit hands a box the keyboard before the window system maps it): aimed at the
    // control that had the keyboard then.
    static bool typedBeforeItShowed(const Opened& one, const QKeyEvent& key) {
        return modal(*one.window) && !one.askedByCommand && !one.byItself && one.mapped && one.mapped->typedBefore(key);
    }
    // It goes there, and its release after it.
    KeyCase toWhereItWasAimed(const Opened& one, const QWidget& receiver, QKeyEvent& key) {
        QWidget* target = stillThere(one.had);
        if (!target || target->window() == receiver.window()) return KeyCase::Taken;
        key.accept();
        if (key.type() == QEvent::KeyPress) handOnAsJudged(*target, key);
        return KeyCase::TypedBeforeTheBoxShowed;
    }
    // A press the rule sends on is judged where it goes as her own keys are there: the window
    // of the reports keeps a text key while none is in.
    void handOnAsJudged(QWidget& target, QKeyEvent& key) {
        if (keptForTheReport(target, key)) {
            m_presses.pressed(target, key, true);
            return;
        }
        m_carets.actedOn(target);
        m_presses.pressed(target, key, false);
        handOn(target, key);
    }

    // The press goes, judged as the rule judges it there, to the control the keyboard is at
    // now (its release follows it there).
    KeyCase strayed(QWidget& receiver, QKeyEvent& key) {
        QWidget* now = QApplication::focusWidget();
        if (!now || !now->isVisible()) now = m_lastFocus;
        if (!now || !now->isVisible() || now->window() == receiver.window()) return KeyCase::Taken;
        if (key.type() == QEvent::ShortcutOverride) return KeyCase::Taken;
        if (const std::optional<KeyCase> kept = keptForTheReport(*now, key)) return *kept;
        if (const KeyCase there = judged(*now, key); rowOf(there).kept) return there;
        handOn(*now, key);
        return KeyCase::StrayedToWhereTheKeyboardIs;
    }

    // No shortcut of the window acts on the key, and the key press goes on to the control that
    // had the keyboard from a modeless window that came by itself, with the keyboard; from any
    // other it is told as not taken.
    void keepOut(const Opened& one, QKeyEvent& key) {
        if (key.type() == QEvent::ShortcutOverride) {
            key.accept();
            return;
        }
        // A window she opened stands before the text (a full-screen one hides it whole): the
        // keys typed on past it go into none of it.
        QWidget* target = modal(*one.window) || !one.byItself ? nullptr : stillThere(one.had);
        if (target) {
            if (one.byItself) giveKeyboardTo(*target);
            handOnAsJudged(*target, key);
            return;
        }
        m_presses.pressed(*one.window, key, true);
        keysNotTaken().keep(key, QStringLiteral("while \"%1\" was up").arg(one.window->windowTitle()));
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
    QPointer<QWidget> m_givenBack;  // where the last closing gave the keyboard back
    quint64 m_opens = 0;
    std::vector<Opened> m_opened;
    std::vector<QPointer<QWidget>> m_activated;  // the followed windows by when they took the keyboard, the last last
    KeyPresses m_presses;
    // The last key offered as a shortcut to a window that showed, until its press comes.
    struct Offered {
        quint32 key = 0;
        quint64 timestamp = 0;
        QPointer<const QWidget> window;
    } m_offered;
    // The list or menu that took the last press, whether that press was its Escape or Return,
    // and the last to close on such a press of hers.
    QPointer<QWidget> m_listPressed;
    bool m_listPressedToClose = false;
    QPointer<QWidget> m_listClosedByHerKey;
    CaretsKept m_carets;
    KeysForTheReport m_reports;
    KeyCaseWatcher m_watcher;
    QPointer<QWidget> m_commandsWindow;  // the window her last command key opened
    KeysBehindACommand m_behindTheCommand{[this](QWidget* receiver, QKeyEvent& key) { giveHeld(receiver, key); }};
    QPointer<QWidget> m_openedBehindTheCommand;  // the window its work opened while keys were held
};

KeysWhereAimed* installed = nullptr;

}  // namespace

void showsReports(QWidget& window, const ReportWindow* reports) {
    if (installed) installed->showsReports(window, reports);
}

void reportIn() {
    if (installed) installed->reportIn();
}

void watchKeyCases(KeyCaseWatcher watcher) {
    if (installed) installed->watch(std::move(watcher));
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

bool keyboardGivenBack() { return installed && installed->givenBack(); }

void comesByItself(QWidget& window) { window.setProperty(kByItself, true); }

void standsUnderWindows(QWidget& popup) { popup.setProperty(kStandsUnderWindows, true); }

void nothingToTypeInto(QWidget& window) { window.setProperty(kNothingToTypeInto, true); }

void asksAnew(QWidget& window) {
    if (installed) installed->asksAnew(window);
}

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
