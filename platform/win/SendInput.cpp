#include "platform/win/SendInput.h"

#include "platform/win/Input.h"
#include "platform/win/Windows.h"
#include "platform/runtime/Error.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>

namespace win {
namespace {

// The US layout: the characters of the keys that type one, without and with Shift.
struct Layout {
    int vk;
    QChar plain, shifted;
};
const QList<Layout>& layout() {
    static const QList<Layout> table = [] {
        QList<Layout> t;
        for (int c = 'A'; c <= 'Z'; ++c) t.append({c, QChar(c + 32), QChar(c)});
        const QString shiftedDigits = QStringLiteral(")!@#$%^&*(");
        for (int d = 0; d <= 9; ++d) t.append({'0' + d, QChar('0' + d), shiftedDigits[d]});
        const struct {
            int vk;
            char plain, shifted;
        } rest[] = {{vk::SPACE, ' ', ' '},     {vk::RETURN, '\r', '\r'},   {vk::TAB, '\t', '\t'},
                    {vk::OEM_1, ';', ':'},     {vk::OEM_PLUS, '=', '+'},   {vk::OEM_COMMA, ',', '<'},
                    {vk::OEM_MINUS, '-', '_'}, {vk::OEM_PERIOD, '.', '>'}, {vk::OEM_2, '/', '?'},
                    {vk::OEM_3, '`', '~'},     {vk::OEM_4, '[', '{'},      {vk::OEM_5, '\\', '|'},
                    {vk::OEM_6, ']', '}'},     {vk::OEM_7, '\'', '"'}};
        for (const auto& r : rest) t.append({r.vk, QChar(r.plain), QChar(r.shifted)});
        return t;
    }();
    return table;
}

QChar characterOf(int virtualKey, bool shift) {
    if (virtualKey >= vk::NUMPAD0 && virtualKey <= vk::NUMPAD0 + 9) return QChar('0' + virtualKey - vk::NUMPAD0);
    for (const Layout& l : layout())
        if (l.vk == virtualKey) return shift ? l.shifted : l.plain;
    return {};
}

const QHash<QString, int>& keyNames() {
    static const QHash<QString, int> names = [] {
        QHash<QString, int> n{{"BACKSPACE", vk::BACK}, {"BS", vk::BACK},      {"BKSP", vk::BACK},
                              {"BREAK", vk::CANCEL},   {"CAPSLOCK", vk::CAPITAL}, {"DELETE", vk::DELETE_},
                              {"DEL", vk::DELETE_},    {"DOWN", vk::DOWN},    {"END", vk::END},
                              {"ENTER", vk::RETURN},   {"ESC", vk::ESCAPE},   {"HELP", vk::HELP},
                              {"HOME", vk::HOME},      {"INSERT", vk::INSERT}, {"INS", vk::INSERT},
                              {"LEFT", vk::LEFT},      {"NUMLOCK", vk::NUMLOCK}, {"PGDN", vk::NEXT},
                              {"PGUP", vk::PRIOR},     {"PRTSC", vk::SNAPSHOT}, {"RIGHT", vk::RIGHT},
                              {"SCROLLLOCK", vk::SCROLL}, {"TAB", vk::TAB},   {"UP", vk::UP},
                              {"ADD", vk::ADD},        {"SUBTRACT", vk::SUBTRACT}, {"MULTIPLY", vk::MULTIPLY},
                              {"DIVIDE", vk::DIVIDE}};
        for (int f = 1; f <= 16; ++f) n.insert(QStringLiteral("F%1").arg(f), vk::F1 + f - 1);
        return n;
    }();
    return names;
}

[[noreturn]] void notTheNotation(const QString& keys) {
    throw rt::Error(5, QStringLiteral("Invalid procedure call or argument: \"%1\" is not a key string").arg(keys));
}

void press(QList<KEYBDINPUT>& out, int virtualKey, bool up) {
    KEYBDINPUT k;
    k.wVk = WORD(virtualKey);
    k.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    out << k;
}

// One key (a character or a named key, n times), with Shift added when its character
// needs it.
void stroke(QList<KEYBDINPUT>& out, int virtualKey, bool needsShift, int times) {
    for (int i = 0; i < times; ++i) {
        if (needsShift) press(out, vk::SHIFT, false);
        press(out, virtualKey, false);
        press(out, virtualKey, true);
        if (needsShift) press(out, vk::SHIFT, true);
    }
}

void characterStroke(QList<KEYBDINPUT>& out, QChar c, const QString& keys, int times = 1) {
    for (const Layout& l : layout()) {
        if (l.plain == c) return stroke(out, l.vk, false, times);
        if (l.shifted == c) return stroke(out, l.vk, true, times);
    }
    notTheNotation(keys);
}

// The focus's modifier state as the synthetic keys leave it.
struct Modifiers {
    bool shift = false, ctrl = false, alt = false;
    Qt::KeyboardModifiers qt() const {
        return (shift ? Qt::ShiftModifier : Qt::NoModifier) | (ctrl ? Qt::ControlModifier : Qt::NoModifier) |
               (alt ? Qt::AltModifier : Qt::NoModifier);
    }
};
Modifiers& modifiers() {
    static Modifiers m;
    return m;
}

void deliver(const KEYBDINPUT& k, QObject* focusObject, HWND focusWindow) {
    const bool up = k.dwFlags & KEYEVENTF_KEYUP;
    Modifiers& m = modifiers();
    if (k.wVk == vk::SHIFT || k.wVk == vk::LSHIFT || k.wVk == vk::RSHIFT) m.shift = !up;
    if (k.wVk == vk::CONTROL || k.wVk == vk::LCONTROL || k.wVk == vk::RCONTROL) m.ctrl = !up;
    if (k.wVk == vk::MENU || k.wVk == vk::LMENU || k.wVk == vk::RMENU) m.alt = !up;
    const QChar c = m.ctrl || m.alt ? QChar() : characterOf(k.wVk, m.shift);
    if (focusObject) {
        Qt::KeyboardModifiers mods = m.qt();
        if (k.wVk >= vk::NUMPAD0 && k.wVk <= vk::DIVIDE) mods |= Qt::KeypadModifier;
        QCoreApplication::postEvent(focusObject, new QKeyEvent(up ? QEvent::KeyRelease : QEvent::KeyPress,
                                                               qtKeyFromVirtualKey(k.wVk), mods,
                                                               c.isNull() ? QString() : QString(c)));
        return;
    }
    const bool system = m.alt && k.wVk != vk::MENU;
    LPARAM flags = 1 | (k.dwFlags & KEYEVENTF_EXTENDEDKEY ? LPARAM(1) << 24 : 0) | (m.alt ? LPARAM(1) << 29 : 0);
    if (up) flags |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    PostMessage(focusWindow, up ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN), k.wVk,
                flags);
    if (!up && !c.isNull()) PostMessage(focusWindow, WM_CHAR, c.unicode(), flags);
}

}  // namespace

UINT SendInput(const QList<KEYBDINPUT>& inputs) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    QObject* focusObject = app ? app->focusObject() : nullptr;
    const HWND focusWindow = focusObject ? 0 : GetFocus();
    if (!focusObject && !focusWindow) return 0;
    for (const KEYBDINPUT& k : inputs) deliver(k, focusObject, focusWindow);
    return UINT(inputs.size());
}

void keybd_event(BYTE virtualKey, BYTE scan, DWORD flags, ULONG_PTR extraInfo) {
    SendInput({KEYBDINPUT{virtualKey, scan, flags, 0, extraInfo}});
}

QList<KEYBDINPUT> keyStrokesFor(const QString& keys) {
    QList<KEYBDINPUT> out;
    QList<int> held;           // modifiers waiting for their key
    QList<QList<int>> groups;  // modifiers held over a parenthesised group
    const auto release = [&](const QList<int>& mods) {
        for (auto it = mods.rbegin(); it != mods.rend(); ++it) press(out, *it, true);
    };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys[i];
        if (c == '+' || c == '^' || c == '%') {
            const int mod = c == '+' ? vk::SHIFT : c == '^' ? vk::CONTROL : vk::MENU;
            press(out, mod, false);
            held << mod;
            continue;
        }
        if (c == '(') {
            groups << held;
            held.clear();
            continue;
        }
        if (c == ')') {
            if (groups.isEmpty()) notTheNotation(keys);
            release(groups.takeLast());
            continue;
        }
        if (c == '{') {
            // "{}}" and "{{}" name the braces themselves.
            const qsizetype close = keys.indexOf('}', i + 2);
            if (close < 0) notTheNotation(keys);
            const QString inside = keys.mid(i + 1, close - i - 1);
            const qsizetype blank = inside.lastIndexOf(' ');
            bool counted = true;
            const int times = blank > 0 ? inside.mid(blank + 1).toInt(&counted) : 1;
            const QString name = blank > 0 ? inside.left(blank) : inside;
            if (!counted || times < 0) notTheNotation(keys);
            if (name.size() == 1 && !keyNames().contains(name)) characterStroke(out, name[0], keys, times);
            else if (keyNames().contains(name.toUpper())) stroke(out, keyNames().value(name.toUpper()), false, times);
            else notTheNotation(keys);
            i = close;
        } else if (c == '~') {
            stroke(out, vk::RETURN, false, 1);
        } else if (c == '}' || c == ']' || c == '[') {
            notTheNotation(keys);  // only in braces
        } else {
            characterStroke(out, c, keys);
        }
        release(held);
        held.clear();
    }
    if (!held.isEmpty() || !groups.isEmpty()) notTheNotation(keys);
    return out;
}

void SendKeys(const QString& keys) { SendInput(keyStrokesFor(keys)); }

}  // namespace win
