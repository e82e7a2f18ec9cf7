#include "KeysWhereAimed.h"
#include "CaretsKept.h"
#include "KeyCases.h"
#include "KeyKinds.h"
#include "KeysNotTaken.h"
#include "KeysOnTheirWay.h"
#include "NoticeWhereSheLooks.h"
#include "WindowSystemFocus.h"
#include "WindowsFollowed.h"
#include "platform/windowsshown/WindowsShown.h"
#include "WindowsTurn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace forms {
namespace {

QKeySequence mnemonicOf(const QAbstractButton& button) { return QKeySequence::mnemonic(button.text()); }

// Her act on a control outside a menu or a menu bar (the window system's event to a window aside).
bool outsideAMenu(const QObject& watched) {
    return watched.isWidgetType() && !qobject_cast<const QMenu*>(static_cast<const QWidget&>(watched).window()) &&
           !qobject_cast<const QMenuBar*>(&watched);
}

// The control with the keyboard as she presses the mouse, read from the window system's press
// before the toolkit moves the keyboard (to a button, or to a menu bar's focusable parent, the
// document's).
QWidget* focusBeforeThePress() {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->isVisible() ? focus : nullptr;
}

// A menu opened at the pointer (a control's own, by her right click) opens a pixel beside it.
// Mapped under it, the window manager that gives the keyboard to the window under the pointer
// takes it from the program's window, and the toolkit closes every menu as the program loses
// the keyboard: the menu would flash and go, and her Escape would reach the field below it.
void besideThePointer(QMenu& menu) {
    const QPoint pointer = QCursor::pos();
    const QRect shown = menu.geometry();
    if (!shown.contains(pointer)) return;
    const bool nearerItsLeft = pointer.x() - shown.left() <= shown.right() - pointer.x();
    menu.move(menu.x() + (nearerItsLeft ? pointer.x() + 1 - shown.left() : pointer.x() - 1 - shown.right()), menu.y());
}

// A button's Alt key presses it at once, as the Windows rule has it, not after the toolkit's
// 100 ms of a pressed look: a typist answering a box by its key waits for nothing.
bool pressedByItsAltKey(QObject& watched, const QShortcutEvent& shortcut) {
    auto* button = qobject_cast<QAbstractButton*>(&watched);
    if (!button || shortcut.isAmbiguous() || !button->isEnabled()) return false;
    if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
}

// The entry of the rule: every event of the program's windows passes here. A key passes the
// rule's stages once each, in this order:
//   1. what kind of key it is (KeyKinds: text, command, offered again, the program's own);
//   2. whose turn it is (WindowsTurn: held behind its command, the window of the reports, the
//      window the command opened, its press's release, a window that came by itself, a list
//      that closed, a window gone, the window it was sent to), which decides its case, a row
//      of KeyCases.h, and what becomes of it;
//   3. what she is told (KeysNotTaken: a key kept out is in the notice; a key taken after a
//      pause shows she has read it), before the key's own work can open a box over it;
//   4. held or handed on (KeysOnTheirWay): held and given later, handed on to where it was
//      aimed, or taken where it was sent.
// Then the case is told to whoever watches the rule. The windows' own events (shown, mapped,
// activated, clicked, hidden) go to WindowsFollowed, which the turns read.
class KeysWhereAimed final : public QObject {
public:
    explicit KeysWhereAimed(QObject* parent) : QObject(parent) {}

    void showsReports(QWidget& window, const ReportWindow* reports) {
        m_turn.reports().shows(window, reports);
        m_way.showsReports(window, reports);
    }
    void reportIn() { m_turn.reports().reportIn(); }
    void watch(KeyCaseWatcher watcher) { m_watcher = std::move(watcher); }
    WindowsFollowed& windows() { return m_windows; }
    const WindowsTurn& turn() const { return m_turn; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_way.held().forTheReport) m_way.giveHeldKeysOnceFree();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The toolkit moves the keyboard before the control hears of the press: her act is
            // read from the window system's press, before that.
            if (watched->isWindowType()) pressedAtTheWindow(static_cast<const QMouseEvent&>(*event));
            else if (outsideAMenu(*watched) && !std::exchange(m_pressReadAtItsWindow, false)) m_windows.actedOutsideAMenu();
            if (watched->isWidgetType()) m_carets.actedOn(*static_cast<QWidget*>(watched));
            if (watched->isWidgetType()) m_windows.clicked(*static_cast<QWidget*>(watched)->window());
            keysNotTaken().actedOn();
            m_turn.clicked();
            m_windows.commandDone();
            return false;
        case QEvent::MouseButtonRelease:
            if (!watched->isWindowType()) return false;
            pressOver();
            if (!QApplication::activePopupWidget()) m_carets.noMenuOver();
            return false;
        case QEvent::KeyPress:
            if (event->spontaneous()) pressOver();
            if (outsideAMenu(*watched)) m_windows.actedOutsideAMenu();
            if (event->spontaneous() && watched->isWidgetType()) m_windows.keyPressedAt(*static_cast<QWidget*>(watched));
            [[fallthrough]];
        case QEvent::ShortcutOverride:
            // Before the toolkit picks the control the key goes to.
            if (event->spontaneous()) {
                m_windows.giveBackWhatAPanelTook();
                m_windows.giveBackAfterAPick();
            }
            [[fallthrough]];
        case QEvent::KeyRelease:
            return watched->isWidgetType() && keptFrom(static_cast<QWidget&>(*watched), static_cast<QKeyEvent&>(*event));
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
                qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                m_carets.menuOver(*static_cast<QWidget*>(watched));
                m_windows.menuOver(*static_cast<QWidget*>(watched));
            }
            // Her click on a button took the keyboard from where she was typing: what the
            // button opens gives it back there, not to the button, which takes no letter.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason && watched == m_beforeThePress &&
                qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
                leftByHerPress();
            return false;
        case QEvent::Show:
            if (auto* menu = qobject_cast<QMenu*>(watched); menu && !event->spontaneous()) menuShown(*menu);
            if (!event->spontaneous() && followed(*watched))
                m_windows.opened(static_cast<QWidget&>(*watched), m_turn.lastKeyACommand(), m_way.held().behindACommand);
            // A picker is a pop-up, which the rule does not follow, and a panel part of a window,
            // but each a window of hers all the same.
            else if (!event->spontaneous() && (watched->property(kStandsUnderWindows).toBool() || watched->property(kPanel).toBool()))
                windowShown(static_cast<QWidget&>(*watched));
            m_turn.shown(*watched);
            return false;
        case QEvent::Hide:
            if (!event->spontaneous() && qobject_cast<QMenu*>(watched)) m_windows.menuHidden();
            if (!event->spontaneous() && followed(*watched)) m_windows.closed(static_cast<QWidget&>(*watched));
            if (!event->spontaneous()) m_turn.hidden(*watched);
            return false;
        case QEvent::Close:
            // The toolkit closes the open pop-ups as it shows another window, before that
            // window's showing is heard of: one she opened leaves a standing one to step aside.
            if (!watched->property(kStandsUnderWindows).toBool() || !WindowsFollowed::aWindowOfHersIsShowing()) return false;
            event->ignore();
            return true;
        case QEvent::Expose:
            if (watched->isWindowType()) m_windows.exposed(*static_cast<QWindow*>(watched));
            return false;
        case QEvent::WindowActivate:
            if (followed(*watched)) m_windows.activated(static_cast<QWidget&>(*watched));
            return false;
        case QEvent::WindowDeactivate:
            m_windows.deactivated(*watched);
            return false;
        default: return false;
        }
    }

private:
    void pressedAtTheWindow(const QMouseEvent& press) {
        m_beforeThePress = focusBeforeThePress();
        m_pressedByTheRightButton = press.button() == Qt::RightButton;
        QWidget* pressed = QApplication::widgetAt(press.globalPosition().toPoint());
        m_pressReadAtItsWindow = pressed != nullptr;
        // A click aside on what takes no keyboard (a label, the header's background) only
        // closes the open menus, and moves no keyboard, as the runtime's rule has it: the control
        // they are over gets it back as they close. The toolkit replays that press to the
        // window under it, which is the same click.
        const bool replaysTheClickAside = std::exchange(m_clickedAsideOfTheMenus, false) && press.source() == Qt::MouseEventSynthesizedByQt;
        const bool outside = pressed && outsideAMenu(*pressed);
        m_clickedAsideOfTheMenus = outside && qobject_cast<QMenu*>(QApplication::activePopupWidget()) && !(pressed->focusPolicy() & Qt::ClickFocus);
        if (outside && !m_clickedAsideOfTheMenus && !replaysTheClickAside) m_windows.actedOutsideAMenu();
        // A menu bar's press gives the keyboard to the bar's focusable parent (the document's)
        // at once: the control she left is the one its menus are over.
        if (qobject_cast<QMenuBar*>(pressed)) leftByHerPress();
    }

    // Her press is over (its release, or a key since): a menu shown now is none her press opened.
    void pressOver() {
        m_beforeThePress = nullptr;
        m_pressedByTheRightButton = false;
    }

    // The control she pressed the mouse away from, its caret read before the toolkit's focus-out
    // handlers (a line's deselection) had their say.
    void leftByHerPress() {
        QWidget* before = std::exchange(m_beforeThePress, nullptr);
        if (!before || !before->isVisible()) return;
        m_carets.menuOver(*before);
        m_windows.pressedAwayFrom(*before);
    }

    // A menu her press opened (a menu bar's, a tool's, a field's own): when the menus close
    // with no window opened, the keyboard goes back to the control she pressed from. Her right
    // click opens the control's own menu, the press having given it the keyboard: the menu is
    // over that control, read as it hands the keyboard to the menu.
    void menuShown(QMenu& menu) {
        besideThePointer(menu);
        m_aControlsOwnMenu = m_pressedByTheRightButton;
        if (m_beforeThePress && !m_aControlsOwnMenu) leftByHerPress();
        const QWidget* over = m_windows.menuIsOver();
        m_windows.menuShown(over && QApplication::focusWidget() != over, m_aControlsOwnMenu);
        if (menu.property(kPicksFollowed).toBool()) return;
        menu.setProperty(kPicksFollowed, true);
        connect(&menu, &QMenu::triggered, this, [this] { menuPicked(); });
    }
    // A pick of a control's own menu (Select All, Paste) works on the control at her caret:
    // where its caret goes from there is the pick's, not put back as the menu read it.
    void menuPicked() {
        m_windows.menuPicked();
        if (QWidget* over = m_windows.menuIsOver(); over && m_aControlsOwnMenu) m_carets.actedOn(*over);
    }

    // True when the key was kept from the receiver.
    bool keptFrom(QWidget& receiver, QKeyEvent& key) {
        const KindOfKey kind = m_kinds.of(receiver, key);
        Turn turn = m_turn.of(receiver, key, kind, m_way.held());
        goes(turn, receiver, key, kind);
        return rowOf(turn.decided).kept;
    }

    // A key held behind its command's work, that work begun: judged as typed at the window it
    // opened, or where it was sent when it opened none; what the rule lets through goes there.
    void giveHeld(QWidget* receiver, QKeyEvent& key) {
        QWidget* opened = m_windows.openedBehindTheCommand();
        QWidget* target = opened && opened->focusWidget() ? opened->focusWidget() : opened;
        if (!target) target = whereTheWorkLeftTheKeyboard(receiver);
        if (!target) return;
        const KindOfKey kind = kindOf(*target, key);
        Turn turn = m_turn.asTyped(*target, key, kind, m_way.held());
        goes(turn, *target, key, kind);
        if (!rowOf(turn.decided).kept) QCoreApplication::sendEvent(target, &key);
    }

    // No window came: the work may have moved the keyboard in the window she typed at (a panel
    // it showed or hid, a field it gave the keyboard back to), and her keys were typed at that.
    QWidget* whereTheWorkLeftTheKeyboard(QWidget* receiver) const {
        QWidget* goingBack = m_windows.goingBackTo();
        QWidget* focus = goingBack && goingBack->isVisible() ? goingBack : QApplication::focusWidget();
        if (!receiver) return focus;
        return focus && focus->isVisible() && focus->window() == receiver->window() ? focus : receiver;
    }

    // Stages 3 and 4, and the watchers.
    void goes(Turn& turn, QWidget& receiver, QKeyEvent& key, const KindOfKey& kind) {
        if (turn.deed == Turn::Deed::NotTaken)
            keysNotTaken().keep(key, turn.why);
        else if (turn.afterAPause)
            keysNotTaken().actedOn();
        m_way.go(turn, receiver, key, kind);
        told(turn.decided, key, receiver);
    }

    void told(KeyCase decided, const QEvent& key, const QWidget& receiver) const {
        if (m_watcher) m_watcher(decided, key, receiver);
    }

    CaretsKept m_carets;
    WindowsFollowed m_windows{this, m_carets};
    KeyKinds m_kinds;
    WindowsTurn m_turn{m_windows};
    KeysOnTheirWay m_way{m_carets, [this](QWidget* receiver, QKeyEvent& key) { giveHeld(receiver, key); }};
    KeyCaseWatcher m_watcher;
    QPointer<QWidget> m_beforeThePress;
    bool m_pressReadAtItsWindow = false;
    bool m_clickedAsideOfTheMenus = false;
    bool m_pressedByTheRightButton = false;
    bool m_aControlsOwnMenu = false;
    static constexpr char kPicksFollowed[] = "quillonPicksFollowed";
};

KeysWhereAimed* installed = nullptr;

}  // namespace

void showsReports(QWidget& window, const ReportWindow* reports) {
    window.setProperty(kShowsReports, reports != nullptr);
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

QWidget& keyboardLeaves(QWidget& control) { return installed ? installed->windows().leaves(control) : control; }

void panelTakesTheKeyboard(QWidget& panel) {
    if (installed) installed->windows().panelTakes(panel);
}

void giveKeyboardBack(QWidget& control) {
    if (installed)
        installed->windows().back(control);
    else
        giveKeyboardTo(control);
}

bool keyboardGivenBack() { return installed && installed->windows().givenBack(); }

void keepTheKeyboardGivenBack(const std::function<void()>& work) {
    const QPointer<QWidget> control = keyboardGivenBack() ? installed->windows().givenBackTo() : nullptr;
    work();
    if (control && control->isVisible() && control->window()->focusWidget() != control) installed->windows().back(*control);
}

void comesByItself(QWidget& window) { window.setProperty(kByItself, true); }

void givesWayToHerCommands(QWidget& notice) { notice.setProperty(kGivesWay, true); }

void standsUnderWindows(QWidget& popup) { popup.setProperty(kStandsUnderWindows, true); }

void isAPanel(QWidget& panel) { panel.setProperty(kPanel, true); }

void nothingToTypeInto(QWidget& window) { window.setProperty(kNothingToTypeInto, true); }

void asksAnew(QWidget& window) {
    if (installed) installed->windows().asksAnew(window);
}

QString altKeysOf(const QWidget& window) {
    QStringList keys;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (!button->isHidden() && !mnemonicOf(*button).isEmpty())
            keys << mnemonicOf(*button).toString(QKeySequence::NativeText) + QLatin1Char(' ') +
                        QString(button->text()).remove(QLatin1Char('&'));
    return keys.join(QStringLiteral(", "));
}

bool aMenuIsOver(const QWidget& control) { return installed && installed->windows().menuIsOver() == &control; }

bool altMayAnswerAWindowByItself() { return installed && !installed->turn().answersByAlt().empty(); }

void installKeysWhereAimed() {
    if (installed || !qApp) return;
    installed = new KeysWhereAimed(qApp);
    qApp->installEventFilter(installed);
    QObject::connect(qApp, &QApplication::focusChanged, installed, [](QWidget* old, QWidget* now) { installed->windows().focusMoved(old, now); });
    showNoticesWhereSheLooks();
}

}  // namespace forms
