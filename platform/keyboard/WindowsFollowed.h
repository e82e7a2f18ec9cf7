#pragma once
// The program's windows as the keyboard rule follows them: each window's opening, mapping,
// activation, click and closing, where the keyboard was when it opened and where it goes back
// to when it closes.
#include "CaretsKept.h"
#include "platform/windowsshown/WindowsShown.h"
#include "TypedSince.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QWindow;

namespace forms {

// The properties the windows are marked by (comesByItself, givesWayToHerCommands, nothingToTypeInto, standsUnderWindows,
// showsReports; isAPanel's kPanel is with the list of windows shown, which tells a panel by it).
inline constexpr char kByItself[] = "quillonComesByItself";
inline constexpr char kShowsReports[] = "quillonShowsReports";
inline constexpr char kGivesWay[] = "quillonGivesWayToHerCommands";
inline constexpr char kNothingToTypeInto[] = "quillonNothingToTypeInto";
inline constexpr char kStandsUnderWindows[] = "quillonStandsUnderWindows";

// The program's own windows and dialogs; not its menus, lists, tips or splash screen.
bool followed(const QObject& object);
bool modal(const QWidget& window);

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

class WindowsFollowed final : public QObject {
public:
    WindowsFollowed(QObject* parent, CaretsKept& carets) : QObject(parent), m_carets(carets) {}

    // Shown: `askedByCommand` when her last key was a command's or its work opened it while
    // the keys behind that key are held (`behindHeldKeys`).
    void opened(QWidget& window, bool askedByCommand, bool behindHeldKeys);
    void closed(QWidget& window);
    void exposed(QWindow& handle);
    void activated(QWidget& window);
    void deactivated(QObject& window);
    void clicked(QWidget& window);
    void asksAnew(QWidget& window);
    void focusMoved(QWidget* old, QWidget* now);
    // A menu opened with the mouse over the control: a window its pick opens gives the keyboard
    // back to that control, wherever the pick's work put it first; forgotten at her next key or
    // click outside a menu, or once a window opened. The first control read since her act is
    // the one she left (a menu bar's press gives the keyboard to its parent before its menu opens).
    void menuOver(QWidget& control) {
        if (!m_menuOver) m_menuOver = &control;
    }
    // The control her press left, read before the press moved the keyboard: it is the one,
    // whatever was read since (the toolkit opens a pop-up before it shows it).
    void pressedAwayFrom(QWidget& control) { m_menuOver = &control; }
    QWidget* menuIsOver() const { return m_menuOver; }
    void actedOutsideAMenu() {
        m_menuOver = nullptr;
        m_backAtHerNextKey = nullptr;
    }
    // A menu shown, its press having moved the keyboard from the control it is over (a menu
    // bar's press gives it to the document) or not; one of its items picked; a menu hidden.
    // When the menus have closed (Escape, a click aside), the control they were over has the
    // keyboard back with its caret; after a pick whose work opened no window (File > Save), at
    // her next key (giveBackAfterAPick, read before the toolkit picks the key's control),
    // unless she picked an item of a menu that left the keyboard where it was, whose work is
    // then hers. A control's own menu (a box's Select All) works on the control: after its pick
    // the control has the keyboard back at once, wherever the pointer rests as the menu goes.
    void menuShown(bool pressMovedTheKeyboard, bool aControlsOwn) {
        m_menuMovedTheKeyboard = m_menuMovedTheKeyboard || pressMovedTheKeyboard;
        m_aControlsOwnMenu = aControlsOwn;
        m_opensAtTheMenu = m_opens;
    }
    void menuPicked() { m_menuPicked = true; }
    void menuHidden();
    void giveBackAfterAPick();
    // The toolkit closes the open pop-ups as it shows another window, before that window's
    // showing is heard of: one she opened leaves a standing one to step aside.
    static bool aWindowOfHersIsShowing();

    // A panel in place of a window: the control's caret read as a window's opening reads it,
    // and given back as its closing does.
    // The control that gets it back: the one her click on a button took it from, else this.
    QWidget& leaves(QWidget& control);
    void back(QWidget& control);
    // A panel about to take the keyboard from the control that has it (or had it at her last
    // key, when the panel has it already), given back as it hides.
    void panelTakes(QWidget& panel);
    void keyPressedAt(QWidget& control) { m_keyPressedAt = &control; }
    bool givenBack() const;
    QWidget* givenBackTo() const { return m_givenBack; }
    // The control a panel that hid with the keyboard is about to give it back to.
    QWidget* goingBackTo() const { return m_goingBack.from; }
    // That give-back carried out now: her next key, read in the batch that hid the panel,
    // is typed where she was, not at the control after the panel.
    void giveBackWhatAPanelTook();

    Opened* find(const QWidget* window);
    const std::vector<Opened>& opened() const { return m_opened; }
    // The control that had the keyboard, or the one that had it before its window opened when
    // it no longer shows.
    QWidget* stillThere(QPointer<QWidget> had);
    // Every control that took the keyboard, while it shows.
    QWidget* lastFocus() const { return m_lastFocus && m_lastFocus->isVisible() ? m_lastFocus.data() : nullptr; }

    // The window her last command key opened, while it shows; forgotten at her next key or click.
    QWidget* commandsWindow() const;
    void commandDone() { m_commandsWindow = nullptr; }
    // The window the work of a command opened while the keys behind it were held.
    QWidget* openedBehindTheCommand() const;
    void keysHeldAnew() { m_openedBehindTheCommand = nullptr; }

private:
    bool event(QEvent* event) override;
    void activeUnlessAnotherFollows(QWidget& window);
    QWidget* lastActiveBesides(const QWidget& closing) const;
    void makeSureOfTheKeyboard(QPointer<QWidget> target);

    CaretsKept& m_carets;
    QPointer<QWidget> m_keyboardIn;  // the followed window that last took the keyboard
    QPointer<QWidget> m_lastFocus;
    QPointer<QWidget> m_givenBack;  // where the last closing gave the keyboard back
    quint64 m_opens = 0;
    std::vector<Opened> m_opened;
    std::vector<QPointer<QWidget>> m_activated;  // the followed windows by when they took the keyboard, the last last
    QPointer<QWidget> m_commandsWindow;
    QPointer<QWidget> m_openedBehindTheCommand;
    QPointer<QWidget> m_menuOver;
    bool m_menuMovedTheKeyboard = false;
    bool m_aControlsOwnMenu = false;
    bool m_menuPicked = false;
    QPointer<QWidget> m_backAtHerNextKey;
    quint64 m_opensAtThePick = 0;
    quint64 m_opensAtTheMenu = 0;
    void menusClosed();
    QPointer<QWidget> m_keyPressedAt;
    struct PanelTook {
        QPointer<QWidget> panel;
        QPointer<QWidget> from;
    };
    std::vector<PanelTook> m_panels;
    PanelTook m_goingBack;
};

}  // namespace forms
