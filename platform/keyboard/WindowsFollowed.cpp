#include "WindowsFollowed.h"
#include "KeyTime.h"
#include "KeysWhereAimed.h"
#include "WindowSystemFocus.h"
#include "platform/windowsshown/WindowsShown.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <utility>

namespace forms {
namespace {

// When the rule looks again whether the keyboard it gave back arrived: a window manager may
// move the focus once it sees the closed window go.
constexpr int kFocusChecksMs[] = {100, 300, 700};

// The work of a closing once it is done, posted as an event: an event can be given the
// priority that puts it before those queued already.
class ClosingDone final : public QEvent {
public:
    inline static const QEvent::Type kType = QEvent::Type(QEvent::registerEventType());
    explicit ClosingDone(std::function<void()> work) : QEvent(kType), m_work(std::move(work)) {}
    void run() const { m_work(); }

private:
    std::function<void()> m_work;
};

QWidget* stillShowing(const QPointer<QWidget>& window) { return window && window->isVisible() ? window.data() : nullptr; }

bool within(const QWidget& panel, const QWidget* control) { return control && (control == &panel || panel.isAncestorOf(control)); }

// The open pop-up that a window opened over it leaves standing, or the one whose own list
// is open over it.
QWidget* popupThatStandsUnder() {
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = popup->parentWidget())
        if (popup->property(kStandsUnderWindows).toBool()) return popup->window();
    return nullptr;
}

// A pop-up holds every key and click of the program while it is up: it is hidden, not
// closed, with the lists it opened.
void stepAside(QWidget& popup) {
    while (QWidget* above = QApplication::activePopupWidget()) {
        if (above == &popup) break;
        above->hide();
    }
    popup.hide();
}

}  // namespace

bool followed(const QObject& object) {
    if (!object.isWidgetType()) return false;
    const auto& widget = static_cast<const QWidget&>(object);
    if (!widget.isWindow() || widget.testAttribute(Qt::WA_DontShowOnScreen)) return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

bool modal(const QWidget& window) { return window.windowModality() != Qt::NonModal; }

Opened* WindowsFollowed::find(const QWidget* window) {
    for (Opened& one : m_opened)
        if (one.window == window) return &one;
    return nullptr;
}

QWidget* WindowsFollowed::stillThere(QPointer<QWidget> had) {
    for (int depth = 0; had && depth < 16; ++depth) {
        if (had->isVisible()) return had;
        if (had->window()->isVisible()) return had->window();
        const Opened* before = find(had->window());
        if (!before) return nullptr;
        had = before->had;
    }
    return nullptr;
}

QWidget* WindowsFollowed::commandsWindow() const { return stillShowing(m_commandsWindow); }

QWidget* WindowsFollowed::openedBehindTheCommand() const { return stillShowing(m_openedBehindTheCommand); }

QWidget& WindowsFollowed::leaves(QWidget& control) {
    QWidget* before = stillShowing(m_menuOver);
    if (before && before != &control && before->window() == control.window()) {
        m_menuOver = nullptr;
        return *before;
    }
    m_carets.remember(control);
    return control;
}

// The pick's work runs as the menu hides, and may post more: the menus are over once that is done.
void WindowsFollowed::menuHidden() {
    QMetaObject::invokeMethod(this, [this] {
        QMetaObject::invokeMethod(this, [this] { menusClosed(); }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void WindowsFollowed::menusClosed() {
    if (QApplication::activePopupWidget()) return;
    const bool picked = std::exchange(m_menuPicked, false), moved = std::exchange(m_menuMovedTheKeyboard, false);
    // A window the pick opened (its work may run it in a loop of its own, this run inside it)
    // gives the keyboard back as it closes.
    QWidget* control = stillShowing(m_menuOver);
    const bool itsOwn = std::exchange(m_aControlsOwnMenu, false);
    if (!control || m_opens != m_opensAtTheMenu || QApplication::activeModalWidget() || (picked && !moved && !itsOwn)) return;
    if (!picked || itsOwn) {
        m_menuOver = nullptr;
        return back(*control);
    }
    // A pick's work may post the window it opens, which gives the keyboard back to the control
    // as it closes: the control has it at her next key, unless a window opened since.
    m_backAtHerNextKey = control;
    m_opensAtThePick = m_opens;
}

void WindowsFollowed::giveBackAfterAPick() {
    QWidget* control = stillShowing(std::exchange(m_backAtHerNextKey, nullptr));
    if (!control || m_opens != m_opensAtThePick || QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
        QApplication::focusWidget() == control)
        return;
    m_menuOver = nullptr;
    back(*control);
}

void WindowsFollowed::back(QWidget& control) {
    giveKeyboardTo(control);
    m_lastFocus = &control;
    m_givenBack = &control;
    m_carets.givenBack(control);
}

bool WindowsFollowed::givenBack() const {
    const QWidget* control = m_givenBack;
    return control && control != control->window() && control->isVisible() && control->window()->focusWidget() == control;
}

// Its next question is in: keys are read from now on as from its mapping, in answer to her
// (the key or click that answered the last one).
void WindowsFollowed::asksAnew(QWidget& window) {
    Opened* one = find(&window);
    if (!one || !one->mapped) return;
    one->shownAt = nowMs();
    one->mapped->markNow();
    one->askedByCommand = true;
    one->cameWhileTyping = false;
}

// Every control that takes the keyboard: where it goes back to when the window system left
// the focus nowhere in between.
void WindowsFollowed::focusMoved(QWidget* old, QWidget* now) {
    if (now && now->isVisible()) m_lastFocus = now;
    const auto left = std::find_if(m_panels.begin(), m_panels.end(), [&](const PanelTook& one) {
        return one.panel && within(*one.panel, old) && !within(*one.panel, now);
    });
    if (left == m_panels.end()) return;
    const PanelTook took = *left;
    m_panels.erase(left);
    // The toolkit moves the keyboard to the control after a panel that hides with it; the work
    // that hid it may move it on. Once that is done, it goes back where it was.
    if (took.panel->isVisible()) return;
    m_goingBack = took;
    QMetaObject::invokeMethod(this, [this] { giveBackWhatAPanelTook(); }, Qt::QueuedConnection);
}

void WindowsFollowed::giveBackWhatAPanelTook() {
    const PanelTook took = std::exchange(m_goingBack, {});
    if (took.from && took.from->isVisible() && took.panel && !took.panel->isVisible()) back(*took.from);
}

void WindowsFollowed::panelTakes(QWidget& panel) {
    QWidget* focus = QApplication::focusWidget();
    if (within(panel, focus)) focus = m_keyPressedAt;
    if (!focus || !focus->isVisible() || within(panel, focus)) return;
    std::erase_if(m_panels, [&](const PanelTook& one) { return !one.panel || one.panel == &panel; });
    m_panels.push_back({&panel, focus});
    m_carets.remember(*focus);
}

void WindowsFollowed::opened(QWidget& window, bool askedByCommand, bool behindHeldKeys) {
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
    // A pick from a menu opened with the mouse: her caret was read as the menu opened.
    QWidget* menuOver = one->byItself ? nullptr : stillShowing(std::exchange(m_menuOver, nullptr));
    if (menuOver && menuOver->window() != &window) focus = menuOver;
    one->had = focus && focus->window() != &window ? focus : nullptr;
    one->shownAt = nowMs();
    one->byItself = window.property(kByItself).toBool();
    one->typedInto = false;
    one->cameWhileTyping = false;
    // Her command's posted work opens it while the keys typed behind the command wait.
    one->askedByCommand = askedByCommand || behindHeldKeys;
    if (one->askedByCommand && !one->byItself) m_commandsWindow = &window;
    if (behindHeldKeys && !one->byItself) m_openedBehindTheCommand = &window;
    if (one->had && one->had != menuOver) m_carets.remember(*one->had);
    m_givenBack = nullptr;
    if (one->aside) stepAside(*one->aside);
    one->keyboardGiven = false;
    one->mapped = std::make_shared<TypedSince>(window);
    one->mapped->markNow();
    ++m_opens;
}

// A window of the program, not one that comes by itself, is being shown: the toolkit has it
// visible, the window system not yet.
bool WindowsFollowed::aWindowOfHersIsShowing() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (followed(*window) && window->isVisible() && window->windowHandle() && !window->windowHandle()->isVisible())
            return !window->property(kByItself).toBool();
    return false;
}

// Mapped now: a window the user asked for takes the keyboard, as a modal one must (it holds
// every other window's keys, which the toolkit would drop unseen).
void WindowsFollowed::exposed(QWindow& handle) {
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

// The window manager gives a window that came by itself the keyboard under the pointer: the
// rule gives it back.
void WindowsFollowed::activated(QWidget& window) {
    m_keyboardIn = &window;
    std::erase_if(m_activated, [&](const QPointer<QWidget>& one) { return one.isNull() || one == &window; });
    if (m_activated.size() >= 16) m_activated.erase(m_activated.begin());
    m_activated.emplace_back(&window);
    const Opened* one = find(&window);
    if (!one || !one->byItself || modal(window)) return;
    if (QWidget* target = stillThere(one->had)) giveKeyboardTo(*target);
}

// Another program or window took the keyboard; a window that hides loses it too, and gives it
// back as it closes.
void WindowsFollowed::deactivated(QObject& window) {
    if (m_keyboardIn == &window && !static_cast<QWidget&>(window).isHidden()) m_keyboardIn = nullptr;
}

// A click asks for the window: it takes the keyboard, and one that came by itself takes its
// keys from now on.
void WindowsFollowed::clicked(QWidget& window) {
    if (!followed(window)) return;
    if (Opened* one = find(&window)) one->byItself = false;
    // A click elsewhere closes a pop-up, as it would have standing.
    for (Opened& other : m_opened)
        if (other.aside && other.window != &window) std::exchange(other.aside, nullptr)->close();
    if (QApplication::activeWindow() != &window) giveKeyboardTo(window);
}

void WindowsFollowed::closed(QWidget& window) {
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

// The window system says the window is active only once the program reads its events again:
// work that runs on from the closing (a load after its box) and puts the focus in it would
// give the focus to a window the toolkit still deems inactive, where no control hears of it.
// So it is the active one as soon as the closing is done, unless another window has opened
// since (boxes in a row), which has the keyboard then. The window is held, not its control:
// that work may have replaced the control (the next document's view in place of the uploaded
// one's). It goes ahead of the work queued already: a load posted as she answered would run
// first, in a window no control of which hears of the focus.
void WindowsFollowed::activeUnlessAnotherFollows(QWidget& window) {
    const quint64 opens = m_opens;
    QCoreApplication::postEvent(this, new ClosingDone([this, window = QPointer<QWidget>(&window), opens] {
        if (!window || !window->isVisible() || m_opens != opens || QApplication::activeModalWidget()) return;
        if (!window->isActiveWindow()) QApplication::setActiveWindow(window);
    }), Qt::HighEventPriority);
}

bool WindowsFollowed::event(QEvent* event) {
    if (event->type() != ClosingDone::kType) return QObject::event(event);
    static_cast<ClosingDone*>(event)->run();
    return true;
}

// Where no control that had the keyboard shows any more (the box came up as the keyboard left
// a window now gone, a login's): the window that had it last and still shows, else a main
// window that shows.
QWidget* WindowsFollowed::lastActiveBesides(const QWidget& closing) const {
    for (auto one = m_activated.rbegin(); one != m_activated.rend(); ++one)
        if (*one && *one != &closing && (*one)->isVisible()) return *one;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &closing && window->isVisible() && followed(*window) && window->windowType() == Qt::Window)
            return window;
    return nullptr;
}

// A window manager that saw the window go may leave the focus nowhere after the rule gave it:
// it is given again, unless another window has opened since.
void WindowsFollowed::makeSureOfTheKeyboard(QPointer<QWidget> target) {
    const quint64 opens = m_opens;
    for (const int ms : kFocusChecksMs)
        QTimer::singleShot(ms, this, [this, target, opens] {
            if (!target || !target->isVisible() || m_opens != opens) return;
            if (windowSystemFocusNowhere() || !QApplication::activeWindow()) giveKeyboardTo(*target);
        });
}

}  // namespace forms
