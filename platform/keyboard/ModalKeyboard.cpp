#include "ModalKeyboard.h"
#include "ToolkitFocus.h"
#include "WindowSystemFocus.h"
#include "WindowsFollowed.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace forms {
namespace {

// The rule Qt blocks input by: the modal window blocks every window but those it owns,
// and a window-modal one only the windows it belongs to. A popup (a completer's list, a
// menu) it never blocks, though nothing owns it.
bool blockedBy(const QWindow& window, const QWindow& modal) {
    if (window.type() == Qt::Popup) return false;
    for (const QWindow* owner = &window; owner; owner = owner->transientParent())
        if (owner == &modal) return false;
    if (modal.modality() == Qt::ApplicationModal) return true;
    for (const QWindow* owner = modal.transientParent(); owner; owner = owner->transientParent())
        if (owner == &window) return true;
    return false;
}

// Ctrl, Alt or the logo key held: a command's chord.
constexpr uint16_t kCommandChord = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

// The keys the server counts as modifiers (Shift, Ctrl, Alt, the logo key...), asked once.
// Shift pressed with Alt held is no command: the command is the key pressed with them.
bool modifierKey(xcb_keycode_t code) {
    static const std::vector<xcb_keycode_t> modifiers = [] {
        std::vector<xcb_keycode_t> codes;
        xcb_connection_t* c = xcbConnection();
        if (!c) return codes;
        xcb_get_modifier_mapping_reply_t* map = xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
        if (!map) return codes;
        const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(map);
        codes.assign(keys, keys + xcb_get_modifier_mapping_keycodes_length(map));
        std::free(map);
        return codes;
    }();
    return code != 0 && std::find(modifiers.begin(), modifiers.end(), code) != modifiers.end();
}

// A mouse button pressed or let go. The toolkit reads the mouse through the input extension,
// whose button events come as generic events of it; the core ones stand where it does not.
enum class Button { None, Pressed, LetGo };
Button buttonOf(const xcb_generic_event_t& event) {
    static const uint8_t input = [] {
        xcb_connection_t* c = xcbConnection();
        if (!c) return uint8_t(0);
        static const char name[] = "XInputExtension";
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
        const uint8_t opcode = reply && reply->present ? reply->major_opcode : 0;
        std::free(reply);
        return opcode;
    }();
    constexpr uint16_t kInputButtonPress = 4, kInputButtonRelease = 5;
    const uint8_t type = event.response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS) return Button::Pressed;
    if (type == XCB_BUTTON_RELEASE) return Button::LetGo;
    if (type != XCB_GE_GENERIC || !input) return Button::None;
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    if (generic.extension != input) return Button::None;
    return generic.event_type == kInputButtonPress ? Button::Pressed : generic.event_type == kInputButtonRelease ? Button::LetGo : Button::None;
}

// The window manager's close of a window (its title bar's close): WM_DELETE_WINDOW.
bool aClose(const xcb_generic_event_t& event) {
    if ((event.response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    static const xcb_atom_t deleteWindow = [] {
        xcb_connection_t* c = xcbConnection();
        if (!c) return xcb_atom_t(XCB_ATOM_NONE);
        static const char name[] = "WM_DELETE_WINDOW";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }();
    const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
    return deleteWindow != XCB_ATOM_NONE && message.format == 32 && message.data.data32[0] == deleteWindow;
}

// True while the window that shows the reports (showsReports) is hidden, another in its place
// (the pause).
bool theReportsWindowHidden() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->property(kShowsReports).toBool() && window->isHidden();
    });
}

// True while more than one window of the program shows (not its lists, tips or splash), or one
// stands in the place of the window of the reports.
bool windowsOverEachOther() {
    int shown = 0;
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        const Qt::WindowType type = window->type();
        const bool aWindow = type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
        if (aWindow && window->isVisible() && ++shown > 1) return true;
    }
    return shown == 1 && theReportsWindowHidden();
}

// How long keys wait for a modal window shown to take the keyboard; after that they go as the
// toolkit sends them.
constexpr qint64 kLongestHoldMs = 1500;

class ModalKeyboard final : public QAbstractNativeEventFilter {
public:
    ModalKeyboard() {
        m_release.setInterval(10);
        QObject::connect(&m_release, &QTimer::timeout, [this] { release(); });
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
            // One of the keys held below, back from the server: the toolkit hands it on now,
            // unless a box came while it was on its way.
            const bool resent = (event->response_type & 0x80) && m_resent > 0;
            if (resent) --m_resent;
            // A popup takes every key while it is open; Qt hands them to it itself, but not
            // before the keys held or sent again ahead of it, and never one sent to a window
            // the modal one blocks (the focus there for a moment, under the pointer), or to
            // none of the program's (the root, while the keyboard is held as a window goes):
            // those the toolkit drops, so they go to the popup.
            auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            if (QWidget* popup = QApplication::activePopupWidget()) {
                if (!resent && (!m_held.empty() || m_resent > 0)) return hold(*key);
                if ((blockingModal(key->event) || !liveWindow(key->event)) && popup->windowHandle()) key->event = xcb_window_t(popup->winId());
                return false;
            }
            if (QWindow* now = keyboardWindowFor(key->event)) key->event = xcb_window_t(now->winId());
            if (QWindow* modal = blockingModal(key->event)) key->event = xcb_window_t(keyTaker(*modal).winId());
            const bool unseen = reachesNoShownWindow(*key);
            if (resent) {
                if (droppedByTheToolkit() || (unseen && !m_sentAsTheyAre) || m_readWithACommand || m_heldAgain > 0) return hold(*key, true);
            } else if (!m_held.empty() || m_resent > 0 || droppedByTheToolkit() || m_readWithACommand || unseen) {
                return hold(*key);
            }
            if (!modifierKey(key->detail)) readInAModalWindow(*key);
            // Keys sent again go on together behind a plain key: held again behind each, the
            // rest would reach a window her command opened meanwhile as keys typed in it.
            if (type == XCB_KEY_PRESS && !modifierKey(key->detail) && ((key->state & kCommandChord) || (!resent && windowsOverEachOther())))
                readAfterACommand();
        } else if (const Button button = buttonOf(*event); button != Button::None || aClose(*event)) {
            if (aClose(*event)) closedByTheWindowManager(reinterpret_cast<const xcb_client_message_event_t&>(*event).window);
            // A button let go may answer the box with the keyboard.
            if (button == Button::LetGo) {
                m_clickedBox = QGuiApplication::focusWindow();
                m_clickedABox = m_clickedBox && m_clickedBox->modality() != Qt::NonModal;
                m_clickedBoxAt.start();
            }
            // Her click, or the window manager's close, may close the window over the other, as
            // her key may.
            if (windowsOverEachOther()) readAfterACommand();
        } else if (type == XCB_FOCUS_IN) {
            auto* focus = reinterpret_cast<xcb_focus_in_event_t*>(event);
            if (keptFromThePointer(*focus)) return true;
            m_toolkitFocus.focusIn(*focus, blockingModal(focus->event));
            if (focus->mode == XCB_NOTIFY_MODE_NORMAL && blockingModal(focus->event) && unblockedFocus()) takeBack();
        } else if (type == XCB_FOCUS_OUT) {
            m_toolkitFocus.focusOut(*reinterpret_cast<xcb_focus_out_event_t*>(event));
        }
        return false;
    }

private:
    // The toolkit gives a modal window it shows the keyboard before the window system maps it,
    // and drops unseen the keys the server sends meanwhile to the window that had it, which the
    // modal window blocks. True while that is so.
    static bool droppedByTheToolkit() {
        const QWindow* modal = QGuiApplication::modalWindow();
        const QWindow* focus = QGuiApplication::focusWindow();
        return modal && modal->isVisible() && focus && focus != modal && blockedBy(*focus, *modal);
    }
    // The keys read in one go with a command's chord, after it, reach the toolkit before the
    // command has run: one that opens a box at once blocks the window they go to, and the
    // toolkit drops them unseen. So do those behind any key, click or window manager's close
    // while a window stands over another, or in the place of the window of the reports (her
    // Escape, Return, letter or click may close it, and they would go to it hidden), and those
    // sent again behind such a key. They wait until the toolkit has read every key of the batch
    // and has come back to the program's posted work (the key's own runs first), and, where a
    // box came, until it has the keyboard.
    void readAfterACommand() {
        m_readWithACommand = true;
        QMetaObject::invokeMethod(qApp, [this] {
            m_readWithACommand = false;
            release();
        }, Qt::QueuedConnection);
    }
    // A key the toolkit would hand a window of the program hidden since the server sent it
    // (the box her key before it answered, its focus-out not yet read), or none, would reach no
    // control: it waits for a shown window to have the keyboard. Not a list's: a list that
    // closed takes her keys as the keyboard rule says.
    bool reachesNoShownWindow(const xcb_key_press_event_t& key) const {
        const QWindow* to = m_toolkitFocus.handsKeyTo(key.event);
        return !to || (!to->isVisible() && to->type() != Qt::Popup && to->type() != Qt::ToolTip);
    }
    // The shown window the toolkit hands keys to now, or, while no window is focused, its own
    // keyboard window; null when it is hidden or none.
    QWindow* shownKeyboardWindow() const {
        QWindow* to = m_toolkitFocus.handsKeyTo(XCB_NONE);
        if (!to) to = QGuiApplication::focusWindow();
        return to && to->isVisible() ? to : nullptr;
    }
    // Such keys wait, in their order, and every key after them too, until the modal window
    // has the keyboard, or a shown window where none had: then they are sent to it again, with
    // the times they were typed at, and the keyboard rule judges them there as the keys they
    // are. One sent again that finds a box come meanwhile, or its window hidden (a key before
    // it closed a box), waits before the keys held since it was sent, which came after it, and
    // so does every key sent with it behind it; none is sent again before those on their way
    // are back.
    bool hold(const xcb_key_press_event_t& key, bool sentAgain = false) {
        if (m_held.empty()) m_heldSince.start();
        m_held.insert(sentAgain ? m_held.begin() + qsizetype(m_heldAgain++) : m_held.end(), key);
        m_release.start();
        return true;
    }
    void release() {
        if (m_held.empty() || m_readWithACommand) return;
        const QWindow* to = shownKeyboardWindow();
        if ((droppedByTheToolkit() || !to || m_resent > 0) && m_heldSince.elapsed() < kLongestHoldMs) return;
        m_release.stop();
        m_heldAgain = 0;
        m_resent = 0;  // past the longest hold, those not back are lost
        // Past the longest hold they go as they are, and are not held again for want of a
        // shown window.
        m_sentAsTheyAre = !to;
        if (!to) to = QGuiApplication::modalWindow();
        xcb_connection_t* c = xcbConnection();
        for (xcb_key_press_event_t& key : std::exchange(m_held, {})) {
            if (to && to->handle()) key.event = xcb_window_t(to->winId());
            // The server drops an event sent to a window destroyed, unseen.
            if (!c || !liveWindow(key.event)) continue;
            xcb_send_event(c, false, key.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&key));
            ++m_resent;
        }
        if (c) xcb_flush(c);
    }

    // The window manager closes the window with the keyboard, or a key goes to a modal window
    // with the keyboard, which the key may close (a box's letter, Return, Escape, Space let go
    // on a button): as it unmaps, the server hands the keyboard to the window manager's frame
    // until the program gives it back, and the keys she types on in that moment would go there.
    void closedByTheWindowManager(xcb_window_t id) const { mayClose(liveWindow(id)); }
    void readInAModalWindow(const xcb_key_press_event_t& key) const {
        QWindow* to = m_toolkitFocus.handsKeyTo(key.event);
        if (to && to->modality() != Qt::NonModal) mayClose(to);
    }
    void mayClose(QWindow* closing) const {
        if (closing && closing->isVisible() && (closing == QGuiApplication::focusWindow() || closing == m_toolkitFocus.handsKeyTo(XCB_NONE)))
            keepTheKeyboardUntilAWindowTakesIt(closing);
    }

    // A box her click answered unmaps from under the pointer, and a window manager that
    // focuses the window under it gives that window the keyboard; but the box gave it back to
    // the window she had it in (Find under its question), where she goes on typing: it stays
    // there. A focus that comes later, or after another click, is hers.
    bool keptFromThePointer(const xcb_focus_in_event_t& focus) {
        if (!m_clickedABox || focus.mode != XCB_NOTIFY_MODE_NORMAL) return false;
        if (m_clickedBoxAt.elapsed() > kLongestHoldMs) m_clickedABox = false;
        // Not before the box has gone; the keyboard given back there first, or to the window itself.
        if (!m_clickedABox || (m_clickedBox && m_clickedBox->isVisible())) return false;
        QWidget* back = QApplication::activeWindow();
        if (!back || !back->isVisible() || xcb_window_t(windowSystemId(*back)) == focus.event || !liveWindow(focus.event)) return false;
        m_clickedABox = false;
        takeWindowSystemFocus(*back);
        return true;
    }

    // The visible modal window that blocks the window with this id, which has the window
    // system's focus: the focus bounced there under the pointer.
    static QWindow* blockingModal(xcb_window_t id) {
        QWindow* modal = QGuiApplication::modalWindow();
        if (!modal || !modal->isVisible() || xcb_window_t(modal->winId()) == id) return nullptr;
        const QWindow* window = liveWindow(id);
        return window && blockedBy(*window, *modal) ? modal : nullptr;
    }
    // A key the server sent to a window of the program destroyed since (a box answered by the
    // key before it) would be dropped unseen: it goes to the window with the keyboard now.
    static QWindow* keyboardWindowFor(xcb_window_t id) {
        if (liveWindow(id)) return nullptr;
        QWindow* now = QGuiApplication::focusWindow();
        if (!now || !now->isVisible()) now = QApplication::activeWindow() ? QApplication::activeWindow()->windowHandle() : nullptr;
        return now && now->isVisible() && now->handle() ? now : nullptr;
    }
    // Qt's keyboard window when the modal one does not block it.
    static QWindow* unblockedFocus() {
        QWindow* holder = QGuiApplication::focusWindow();
        const QWindow* modal = QGuiApplication::modalWindow();
        return holder && modal && !blockedBy(*holder, *modal) ? holder : nullptr;
    }
    // Where a key aimed past the modal window goes: the window of it that holds the keyboard;
    // the modal window itself when none does, or a popup that just closed, which hears nothing more.
    static QWindow& keyTaker(QWindow& modal) {
        QWindow* holder = unblockedFocus();
        return holder && holder->isVisible() && holder->type() != Qt::Popup ? *holder : modal;
    }
    // The focus goes back at once, without waiting for Qt's relay to the modal window.
    static void takeBack() {
        if (QWidget* holder = QApplication::activeWindow()) takeWindowSystemFocus(*holder);
    }

    ToolkitFocus m_toolkitFocus;
    std::vector<xcb_key_press_event_t> m_held;
    QElapsedTimer m_heldSince;
    QTimer m_release;
    int m_resent = 0;  // keys sent again, not back yet
    bool m_readWithACommand = false;  // a command's chord was read in the batch being read
    std::size_t m_heldAgain = 0;  // the held keys at the front that had been sent again
    bool m_sentAsTheyAre = false;  // the keys sent again last went past the longest hold
    bool m_clickedABox = false;  // her last click was let go in a box (m_clickedBox), which may close
    QPointer<QWindow> m_clickedBox;
    QElapsedTimer m_clickedBoxAt;
};

}  // namespace

QAbstractNativeEventFilter& modalKeyboard() {
    static ModalKeyboard* rule = new ModalKeyboard;
    return *rule;
}

void keepKeysInModalWindows() {
    static bool installed = false;
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    installed = true;
    qApp->installNativeEventFilter(&modalKeyboard());
}

}  // namespace forms
