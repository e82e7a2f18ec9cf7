#include "platform/win/Input.h"

#include "platform/win/CbtHooks.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMutex>
#include <QWheelEvent>

#include <array>
#include <optional>
#include <utility>

namespace win {
namespace {

struct KeyPair {
    int qt;
    int vk;
};

// Keys whose code does not follow from the letter and digit ranges; the first entry
// of a code is its key back from the code. Shifted symbols of the US layout give the
// code of their key.
constexpr KeyPair keyTable[] = {
    {Qt::Key_Backspace, vk::BACK}, {Qt::Key_Tab, vk::TAB}, {Qt::Key_Backtab, vk::TAB},
    {Qt::Key_Clear, vk::CLEAR}, {Qt::Key_Return, vk::RETURN}, {Qt::Key_Enter, vk::RETURN},
    {Qt::Key_Shift, vk::SHIFT}, {Qt::Key_Control, vk::CONTROL}, {Qt::Key_Alt, vk::MENU},
    {Qt::Key_Pause, vk::PAUSE}, {Qt::Key_CapsLock, vk::CAPITAL}, {Qt::Key_Escape, vk::ESCAPE},
    {Qt::Key_Space, vk::SPACE}, {Qt::Key_PageUp, vk::PRIOR}, {Qt::Key_PageDown, vk::NEXT},
    {Qt::Key_End, vk::END}, {Qt::Key_Home, vk::HOME}, {Qt::Key_Left, vk::LEFT}, {Qt::Key_Up, vk::UP},
    {Qt::Key_Right, vk::RIGHT}, {Qt::Key_Down, vk::DOWN}, {Qt::Key_Select, vk::SELECT},
    {Qt::Key_Printer, vk::PRINT}, {Qt::Key_Print, vk::SNAPSHOT}, {Qt::Key_SysReq, vk::SNAPSHOT},
    {Qt::Key_Insert, vk::INSERT}, {Qt::Key_Delete, vk::DELETE_}, {Qt::Key_Help, vk::HELP},
    {Qt::Key_Meta, vk::LWIN}, {Qt::Key_Super_L, vk::LWIN}, {Qt::Key_Super_R, vk::RWIN}, {Qt::Key_Menu, vk::APPS},
    {Qt::Key_NumLock, vk::NUMLOCK}, {Qt::Key_ScrollLock, vk::SCROLL},
    {Qt::Key_Semicolon, vk::OEM_1}, {Qt::Key_Colon, vk::OEM_1}, {Qt::Key_Equal, vk::OEM_PLUS},
    {Qt::Key_Plus, vk::OEM_PLUS}, {Qt::Key_Comma, vk::OEM_COMMA}, {Qt::Key_Less, vk::OEM_COMMA},
    {Qt::Key_Minus, vk::OEM_MINUS}, {Qt::Key_Underscore, vk::OEM_MINUS}, {Qt::Key_Period, vk::OEM_PERIOD},
    {Qt::Key_Greater, vk::OEM_PERIOD}, {Qt::Key_Slash, vk::OEM_2}, {Qt::Key_Question, vk::OEM_2},
    {Qt::Key_QuoteLeft, vk::OEM_3}, {Qt::Key_AsciiTilde, vk::OEM_3}, {Qt::Key_BracketLeft, vk::OEM_4},
    {Qt::Key_BraceLeft, vk::OEM_4}, {Qt::Key_Backslash, vk::OEM_5}, {Qt::Key_Bar, vk::OEM_5},
    {Qt::Key_BracketRight, vk::OEM_6}, {Qt::Key_BraceRight, vk::OEM_6}, {Qt::Key_Apostrophe, vk::OEM_7},
    {Qt::Key_QuoteDbl, vk::OEM_7},
    {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
};

// Keypad keys when Qt marks them so.
constexpr KeyPair keypadTable[] = {
    {Qt::Key_Asterisk, vk::MULTIPLY}, {Qt::Key_Plus, vk::ADD}, {Qt::Key_Minus, vk::SUBTRACT},
    {Qt::Key_Period, vk::DECIMAL}, {Qt::Key_Comma, vk::SEPARATOR}, {Qt::Key_Slash, vk::DIVIDE},
};

// The left or right key of a modifier, by the window system's name of the key; 0 where it
// names none (a key the program made).
int sideOf(const QKeyEvent& key) {
    switch (key.nativeVirtualKey()) {
    case 0xffe1: return vk::LSHIFT;  // the X keysyms Shift_L, Shift_R, Control_L, Control_R, Alt_L, Alt_R
    case 0xffe2: return vk::RSHIFT;
    case 0xffe3: return vk::LCONTROL;
    case 0xffe4: return vk::RCONTROL;
    case 0xffe9: return vk::LMENU;
    case 0xffea: return vk::RMENU;
    default: return 0;
    }
}

// The keys of each modifier: either side's code, each side's, and Qt's flag.
struct ModifierKeys {
    int either, left, right;
    Qt::KeyboardModifier modifier;
};
constexpr ModifierKeys kModifierKeys[] = {
    {vk::SHIFT, vk::LSHIFT, vk::RSHIFT, Qt::ShiftModifier},
    {vk::CONTROL, vk::LCONTROL, vk::RCONTROL, Qt::ControlModifier},
    {vk::MENU, vk::LMENU, vk::RMENU, Qt::AltModifier},
};

// The key the hooks are being shown, for the key states read meanwhile.
struct KeyMoment {
    int code;
    Qt::KeyboardModifiers modifiers;
};
const KeyMoment*& keyBeingHookedSlot() {
    thread_local const KeyMoment* moment = nullptr;
    return moment;
}
const KeyMoment* keyBeingHooked() { return keyBeingHookedSlot(); }

struct KeyState {
    QMutex mutex;
    std::array<bool, 256> down{};
    std::array<bool, 256> toggled{};
};
KeyState& keys() {
    static KeyState k;
    return k;
}

struct Hook {
    HHOOK handle;
    int kind;
    HOOKPROC procedure;
};
struct Hooks {
    QMutex mutex;
    QList<Hook> chain;  // newest first
    HHOOK next = 0x2000;
};
Hooks& hooks() {
    static Hooks h;
    return h;
}

// The hooks of a kind after the given one (all of them for 0), newest first.
QList<Hook> hooksAfter(int kind, HHOOK after) {
    Hooks& h = hooks();
    QMutexLocker lock(&h.mutex);
    QList<Hook> out;
    bool passed = after == 0;
    for (const Hook& hook : h.chain) {
        if (hook.kind != kind) continue;
        if (passed) out << hook;
        else passed = hook.handle == after;
    }
    return out;
}

LRESULT runChain(int kind, HHOOK after, int code, WPARAM wParam, LPARAM lParam) {
    const QList<Hook> rest = hooksAfter(kind, after);
    return rest.isEmpty() ? 0 : rest.first().procedure(code, wParam, lParam);
}

HWND windowUnder(QObject* object) {
    for (QObject* o = object; o; o = o->parent())
        if (const HWND h = WindowForObject(o)) return h;
    return 0;
}

UINT mouseMessage(const QMouseEvent& e) {
    const Qt::MouseButton b = e.button();
    const UINT base = b == Qt::RightButton ? WM_RBUTTONDOWN : b == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
    switch (e.type()) {
    case QEvent::MouseButtonPress: return base;
    case QEvent::MouseButtonRelease: return base + 1;
    case QEvent::MouseButtonDblClick: return base + 2;
    default: return WM_MOUSEMOVE;
    }
}

// Sees every input event of the application once, notes the key state and runs the hooks.
class InputFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // In a widget application the window system's event reaches the top-level window
        // first and is then handed on, as a new event, to the widget: count it at the widget.
        if (watched->isWindowType() && QCoreApplication::instance()->inherits("QApplication")) return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return onKey(watched, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: return onMouse(watched, static_cast<QMouseEvent*>(event));
        case QEvent::Wheel: return onWheel(watched, static_cast<QWheelEvent*>(event));
        case QEvent::WindowActivate: onActivate(watched); return false;
        case QEvent::FocusIn: onFocus(watched); return false;
        default: return false;
        }
    }

private:
    // An event goes to each parent in turn while unhandled; it counts once. Two events of
    // one millisecond may share their address (a chord's releases come together, each in
    // the same place on the stack), so the key or button tells them apart.
    bool seen(QInputEvent* e, int which) {
        const auto stamp = std::make_tuple(e->type(), e->timestamp(), quintptr(e), which);
        if (stamp == m_last) return true;
        m_last = stamp;
        return false;
    }

    // The Windows rule: the keyboard hook sees a key before it becomes an accelerator. Qt
    // offers a press as a shortcut first, and a shortcut's press never arrives as a key
    // press, so the hook runs at the offer; the press that follows an offer not taken is the
    // same key and does not run it again. A swallowed key is claimed from the shortcuts.
    bool onKey(QObject* watched, QKeyEvent* e) {
        // A held key repeats its press only: no release comes until it is let go.
        if (e->type() == QEvent::KeyRelease && e->isAutoRepeat()) return false;
        if (seen(e, e->key())) return m_lastSwallowed;
        const bool offer = e->type() == QEvent::ShortcutOverride;
        const auto pressStamp = std::make_pair(e->timestamp(), e->key());
        if (e->type() == QEvent::KeyPress && m_offered && *m_offered == pressStamp) {
            m_offered.reset();
            return m_lastSwallowed;
        }
        m_offered.reset();
        if (offer) m_offered = pressStamp;
        const int code = virtualKeyFromQtKey(e->key(), e->modifiers());
        const bool press = e->type() != QEvent::KeyRelease;
        bool wasDown = false;
        if (code > 0 && code < 256) {
            KeyState& k = keys();
            QMutexLocker lock(&k.mutex);
            wasDown = k.down[code];
            if (press && !e->isAutoRepeat() && (code == vk::CAPITAL || code == vk::NUMLOCK || code == vk::SCROLL))
                k.toggled[code] = !k.toggled[code];
            k.down[code] = press;
            if (const int side = sideOf(*e)) k.down[side] = press;
        }
        noteModifiers(code, e->modifiers());
        LPARAM flags = 1;
        if (e->modifiers() & Qt::AltModifier) flags |= LPARAM(1) << 29;
        if (wasDown || !press) flags |= LPARAM(1) << 30;
        if (!press) flags |= LPARAM(1) << 31;
        const KeyMoment moment{code, e->modifiers()};
        const KeyMoment* outer = std::exchange(keyBeingHookedSlot(), &moment);
        m_lastSwallowed = code && runChain(WH_KEYBOARD, 0, HC_ACTION, WPARAM(code), flags) != 0;
        keyBeingHookedSlot() = outer;
        if (offer && m_lastSwallowed) e->accept();
        return m_lastSwallowed;
    }

    // Every key carries the state of the other modifiers: one let go while the keyboard was
    // elsewhere (another window under the pointer) is up again at the next key here.
    static void noteModifiers(int code, Qt::KeyboardModifiers modifiers) {
        KeyState& k = keys();
        QMutexLocker lock(&k.mutex);
        for (const ModifierKeys& family : kModifierKeys) {
            if (family.either == code) continue;
            const bool held = modifiers & family.modifier;
            k.down[family.either] = held;
            // A side is held only while its modifier is.
            if (!held) k.down[family.left] = k.down[family.right] = false;
        }
    }

    bool onMouse(QObject* watched, QMouseEvent* e) {
        if (seen(e, int(e->button()))) return m_lastSwallowed;
        if (e->type() == QEvent::MouseButtonPress) m_buttonDown = true;
        if (e->type() == QEvent::MouseButtonRelease) m_buttonDown = false;
        MOUSEHOOKSTRUCT info;
        info.pt = e->globalPosition().toPoint();
        info.hwnd = windowUnder(watched);
        m_lastSwallowed = runChain(WH_MOUSE, 0, HC_ACTION, mouseMessage(*e), reinterpret_cast<LPARAM>(&info)) != 0;
        return m_lastSwallowed;
    }

    bool onWheel(QObject* watched, QWheelEvent* e) {
        if (seen(e, 0)) return m_lastSwallowed;
        MOUSEHOOKSTRUCT info;
        info.pt = e->globalPosition().toPoint();
        info.hwnd = windowUnder(watched);
        m_lastSwallowed = runChain(WH_MOUSE, 0, HC_ACTION, WM_MOUSEWHEEL, reinterpret_cast<LPARAM>(&info)) != 0;
        return m_lastSwallowed;
    }

    // A form the user brings forward: by the mouse while a button is down, else by the
    // keyboard. Qt has activated it already, so the hook's answer cannot refuse it.
    void onActivate(QObject* watched) {
        const HWND hwnd = WindowForObject(watched);
        if (!hwnd) return;
        CBTACTIVATESTRUCT activation;
        activation.fMouse = m_buttonDown ? TRUE : FALSE;
        activation.hWndActive = GetForegroundWindow();
        runChain(WH_CBT, 0, HCBT_ACTIVATE, hwnd, reinterpret_cast<LPARAM>(&activation));
    }

    // The focus moving into another form; moves inside one form are not window changes.
    void onFocus(QObject* watched) {
        const HWND gaining = windowUnder(watched);
        if (!gaining) return;
        const HWND losing = detail::noteFocus(gaining);
        if (losing != gaining) runChain(WH_CBT, 0, HCBT_SETFOCUS, gaining, LPARAM(losing));
    }

    std::tuple<QEvent::Type, quint64, quintptr, int> m_last{QEvent::None, 0, 0, 0};
    bool m_lastSwallowed = false;
    bool m_buttonDown = false;
    std::optional<std::pair<quint64, int>> m_offered;
};

void watchInput() {
    static InputFilter* filter = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (filter || !app) return;
    filter = new InputFilter;
    filter->moveToThread(app->thread());
    app->installEventFilter(filter);
}

// The modifier a code names, either side's or both; none for any other key.
Qt::KeyboardModifier modifierOf(int code) {
    for (const ModifierKeys& keys : kModifierKeys)
        if (code == keys.either || code == keys.left || code == keys.right) return keys.modifier;
    return Qt::NoModifier;
}

bool modifierDown(int code) {
    const Qt::KeyboardModifier modifier = modifierOf(code);
    if (modifier == Qt::NoModifier) return false;
    // While the hooks see a key, the modifiers stand as they were at that key: the window
    // system's own state may already hold the keys typed after it (a chord's Alt pressed
    // again before the last one's release is read), which a hook would take for a second
    // key held down.
    if (const KeyMoment* moment = keyBeingHooked()) {
        // Its own family is told by the keys' states, each side's apart (sideOf).
        if (modifierOf(moment->code) == modifier) return false;
        return moment->modifiers & modifier;
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QGuiApplication::queryKeyboardModifiers() & modifier;
}

}  // namespace

int shiftMaskFromModifiers(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? SHIFT_MASK : 0) | (modifiers & Qt::ControlModifier ? CTRL_MASK : 0) |
           (modifiers & Qt::AltModifier ? ALT_MASK : 0);
}

int virtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return keypad ? vk::NUMPAD0 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vk::F1 + (qtKey - Qt::Key_F1);
    if (keypad)
        for (const auto& p : keypadTable)
            if (p.qt == qtKey) return p.vk;
    for (const auto& p : keyTable)
        if (p.qt == qtKey) return p.vk;
    return 0;
}

int qtKeyFromVirtualKey(int code) {
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return code;
    if (code >= vk::NUMPAD0 && code <= vk::NUMPAD0 + 9) return Qt::Key_0 + (code - vk::NUMPAD0);
    if (code >= vk::F1 && code <= vk::F1 + 23) return Qt::Key_F1 + (code - vk::F1);
    for (const auto& p : keypadTable)
        if (p.vk == code) return p.qt;
    for (const auto& p : keyTable)
        if (p.vk == code) return p.qt;
    return Qt::Key_unknown;
}

SHORT GetKeyState(int code) {
    watchInput();
    if (code <= 0 || code >= 256) return 0;
    KeyState& k = keys();
    QMutexLocker lock(&k.mutex);
    const bool down = k.down[code] || modifierDown(code);
    return SHORT((down ? 0x8000 : 0) | (k.toggled[code] ? 1 : 0));
}

SHORT GetAsyncKeyState(int code) { return SHORT(GetKeyState(code) & 0x8000); }

void setKeyState(int code, bool down, bool toggled) {
    if (code <= 0 || code >= 256) return;
    KeyState& k = keys();
    QMutexLocker lock(&k.mutex);
    k.down[code] = down;
    k.toggled[code] = toggled;
}

HHOOK SetWindowsHookEx(int kind, HOOKPROC procedure, HANDLE, DWORD threadId) {
    if ((kind != WH_MOUSE && kind != WH_KEYBOARD && kind != WH_CBT) || !procedure ||
        (threadId != 0 && threadId != GetCurrentThreadId())) {
        SetLastError(error::INVALID_PARAMETER);
        return 0;
    }
    watchInput();
    Hooks& h = hooks();
    QMutexLocker lock(&h.mutex);
    const HHOOK handle = h.next++;
    h.chain.prepend({handle, kind, std::move(procedure)});
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    Hooks& h = hooks();
    QMutexLocker lock(&h.mutex);
    const qsizetype before = h.chain.size();
    h.chain.removeIf([hook](const Hook& x) { return x.handle == hook; });
    if (h.chain.size() == before) {
        SetLastError(error::INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    int kind = 0;
    {
        Hooks& h = hooks();
        QMutexLocker lock(&h.mutex);
        for (const Hook& x : h.chain)
            if (x.handle == hook) kind = x.kind;
    }
    return kind ? runChain(kind, hook, code, wParam, lParam) : 0;
}

namespace detail {
LRESULT runCbtHooks(int code, WPARAM wParam, LPARAM lParam) { return runChain(WH_CBT, 0, code, wParam, lParam); }
}  // namespace detail

}  // namespace win
