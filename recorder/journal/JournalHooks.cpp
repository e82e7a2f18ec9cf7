#include "recorder/journal/JournalHooks.h"

#include "platform/win/SendInput.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"

#include <QList>

namespace recorder::journal {
namespace {
struct Journal {
    HHOOK handle;
    int kind;
    JournalProc procedure;
};
struct State {
    QList<Journal> hooks;
    HHOOK next = 0x7000;
    HHOOK keyboard = 0, mouse = 0;
    win::ULONG_PTR pumpTimer = 0;
    win::DWORD installError = 0, removalError = 0;
};
State& state() {
    static State s;
    return s;
}

const Journal* find(int kind) {
    for (const Journal& j : state().hooks)
        if (j.kind == kind) return &j;
    return nullptr;
}

void runRecord(const EVENTMSG& message) {
    // A copy: the procedure may end the recording.
    QList<Journal> hooks;
    for (const Journal& j : state().hooks)
        if (j.kind == WH_JOURNALRECORD) hooks << j;
    for (const Journal& j : hooks) {
        EVENTMSG copy = message;
        j.procedure(HC_ACTION, 0, reinterpret_cast<LPARAM>(&copy));
    }
}

struct ScanCode {
    int vk;
    int scan;
};
constexpr ScanCode kScanCodes[] = {
    {win::vk::ESCAPE, 0x01}, {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05}, {'5', 0x06}, {'6', 0x07},
    {'7', 0x08}, {'8', 0x09}, {'9', 0x0A}, {'0', 0x0B}, {win::vk::OEM_MINUS, 0x0C}, {win::vk::OEM_PLUS, 0x0D},
    {win::vk::BACK, 0x0E}, {win::vk::TAB, 0x0F}, {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14},
    {'Y', 0x15}, {'U', 0x16}, {'I', 0x17}, {'O', 0x18}, {'P', 0x19}, {win::vk::OEM_4, 0x1A}, {win::vk::OEM_6, 0x1B},
    {win::vk::RETURN, 0x1C}, {win::vk::CONTROL, 0x1D}, {win::vk::LCONTROL, 0x1D}, {'A', 0x1E}, {'S', 0x1F},
    {'D', 0x20}, {'F', 0x21}, {'G', 0x22}, {'H', 0x23}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26},
    {win::vk::OEM_1, 0x27}, {win::vk::OEM_7, 0x28}, {win::vk::OEM_3, 0x29}, {win::vk::SHIFT, 0x2A},
    {win::vk::LSHIFT, 0x2A}, {win::vk::OEM_5, 0x2B}, {'Z', 0x2C}, {'X', 0x2D}, {'C', 0x2E}, {'V', 0x2F},
    {'B', 0x30}, {'N', 0x31}, {'M', 0x32}, {win::vk::OEM_COMMA, 0x33}, {win::vk::OEM_PERIOD, 0x34},
    {win::vk::OEM_2, 0x35}, {win::vk::RSHIFT, 0x36}, {win::vk::MULTIPLY, 0x37}, {win::vk::MENU, 0x38},
    {win::vk::LMENU, 0x38}, {win::vk::SPACE, 0x39}, {win::vk::CAPITAL, 0x3A}, {win::vk::NUMLOCK, 0x45},
    {win::vk::SCROLL, 0x46}, {win::vk::SUBTRACT, 0x4A}, {win::vk::ADD, 0x4E}, {win::vk::DECIMAL, 0x53},
    {win::vk::F1 + 10, 0x57}, {win::vk::F1 + 11, 0x58},
    // Extended keys.
    {win::vk::RCONTROL, 0x11D}, {win::vk::DIVIDE, 0x135}, {win::vk::RMENU, 0x138}, {win::vk::HOME, 0x147},
    {win::vk::UP, 0x148}, {win::vk::PRIOR, 0x149}, {win::vk::LEFT, 0x14B}, {win::vk::RIGHT, 0x14D},
    {win::vk::END, 0x14F}, {win::vk::DOWN, 0x150}, {win::vk::NEXT, 0x151}, {win::vk::INSERT, 0x152},
    {win::vk::DELETE_, 0x153}, {win::vk::LWIN, 0x15B}, {win::vk::RWIN, 0x15C}, {win::vk::APPS, 0x15D},
};

LRESULT onKeyboard(int code, WPARAM wParam, LPARAM lParam) {
    const int key = int(wParam);
    const bool release = (quint64(lParam) >> 31) & 1;
    const bool alt = (quint64(lParam) >> 29) & 1;
    const bool sys = alt || key == win::vk::MENU || key == win::vk::LMENU || key == win::vk::RMENU || key == win::vk::F1 + 9;
    const int scan = scanCodeOfVirtualKey(key);
    EVENTMSG m;
    m.message = sys ? (release ? 261 : 260) : (release ? 257 : 256);
    m.paramL = win::UINT((key & 0xFF) | ((scan & 0xFF) << 8));
    m.paramH = win::UINT((scan & 0xFF) | (scan & 0x100 ? 0x8000 : 0));
    m.time = win::GetTickCount();
    m.hwnd = win::GetFocus();
    runRecord(m);
    return win::CallNextHookEx(state().keyboard, code, wParam, lParam);
}

LRESULT onMouse(int code, WPARAM wParam, LPARAM lParam) {
    const auto* info = reinterpret_cast<const win::MOUSEHOOKSTRUCT*>(lParam);
    const win::UINT message = win::UINT(wParam);
    if (message != win::WM_MOUSEMOVE && info) {
        EVENTMSG m;
        m.message = message;
        m.paramL = win::UINT(info->pt.x());
        m.paramH = win::UINT(info->pt.y());
        m.time = win::GetTickCount();
        m.hwnd = info->hwnd;
        runRecord(m);
    }
    return win::CallNextHookEx(state().mouse, code, wParam, lParam);
}

void watchApplicationInput(bool on) {
    State& s = state();
    if (on && !s.keyboard) {
        s.keyboard = win::SetWindowsHookEx(win::WH_KEYBOARD, onKeyboard, 0, 0);
        s.mouse = win::SetWindowsHookEx(win::WH_MOUSE, onMouse, 0, 0);
    } else if (!on && s.keyboard) {
        win::UnhookWindowsHookEx(s.keyboard);
        win::UnhookWindowsHookEx(s.mouse);
        s.keyboard = s.mouse = 0;
    }
}

// Queues a replayed key message as synthetic input.
void deliver(const EVENTMSG& m) {
    if (m.message < 256 || m.message > 261 || m.message == 258 || m.message == 259) return;
    win::KEYBDINPUT key;
    key.wVk = win::WORD(m.paramL & 0xFF);
    key.wScan = win::WORD((m.paramL >> 8) & 0xFF);
    if (m.message == 257 || m.message == 261) key.dwFlags |= win::KEYEVENTF_KEYUP;
    if (m.paramH & 0x8000) key.dwFlags |= win::KEYEVENTF_EXTENDEDKEY;
    win::SendInput({key});
}

void schedulePump(win::UINT delay);

// One turn of the playback pump; each turn waits at least a millisecond on the timer
// clock, so a hook that keeps answering "now" without moving on never starves the loop.
void pumpTurn() {
    const Journal* hook = find(WH_JOURNALPLAYBACK);
    if (!hook) return;
    const HHOOK handle = hook->handle;
    const JournalProc procedure = hook->procedure;
    EVENTMSG m;
    const LRESULT delay = procedure(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&m));
    const Journal* still = find(WH_JOURNALPLAYBACK);
    if (!still || still->handle != handle) {
        if (still) schedulePump(1);
        return;
    }
    if (delay > 0) return schedulePump(win::UINT(delay));
    deliver(m);
    procedure(HC_SKIP, 0, 0);
    if (find(WH_JOURNALPLAYBACK)) schedulePump(1);
}

void schedulePump(win::UINT delay) {
    State& s = state();
    if (s.pumpTimer) win::KillTimer(0, s.pumpTimer);
    s.pumpTimer = win::SetTimer(0, 0, delay, [](HWND, win::UINT, win::ULONG_PTR id, win::DWORD) {
        win::KillTimer(0, id);
        if (state().pumpTimer == id) state().pumpTimer = 0;
        pumpTurn();
    });
}
}  // namespace

int scanCodeOfVirtualKey(int virtualKey) {
    if (virtualKey >= win::vk::F1 && virtualKey < win::vk::F1 + 10) return 0x3B + (virtualKey - win::vk::F1);
    static constexpr int keypad[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    if (virtualKey >= win::vk::NUMPAD0 && virtualKey <= win::vk::NUMPAD0 + 9) return keypad[virtualKey - win::vk::NUMPAD0];
    for (const ScanCode& s : kScanCodes)
        if (s.vk == virtualKey) return s.scan;
    return 0;
}

HHOOK SetJournalHook(int kind, JournalProc procedure, win::HANDLE) {
    State& s = state();
    if ((kind != WH_JOURNALRECORD && kind != WH_JOURNALPLAYBACK) || !procedure) {
        win::SetLastError(win::error::INVALID_PARAMETER);
        return 0;
    }
    if (s.installError) {
        win::SetLastError(s.installError);
        return 0;
    }
    const HHOOK handle = s.next++;
    s.hooks.prepend({handle, kind, std::move(procedure)});
    if (kind == WH_JOURNALRECORD) watchApplicationInput(true);
    else schedulePump(1);
    return handle;
}

win::BOOL UnhookJournal(HHOOK hook) {
    State& s = state();
    if (s.removalError) {
        win::SetLastError(s.removalError);
        return win::FALSE;
    }
    const qsizetype before = s.hooks.size();
    s.hooks.removeIf([hook](const Journal& j) { return j.handle == hook; });
    if (s.hooks.size() == before) {
        win::SetLastError(win::error::INVALID_PARAMETER);
        return win::FALSE;
    }
    if (!find(WH_JOURNALRECORD)) watchApplicationInput(false);
    if (!find(WH_JOURNALPLAYBACK) && s.pumpTimer) {
        win::KillTimer(0, s.pumpTimer);
        s.pumpTimer = 0;
    }
    return win::TRUE;
}

LRESULT CallNextJournalHook(HHOOK, int, WPARAM, LPARAM) { return 0; }

namespace testing {
void failInstalls(win::DWORD error) { state().installError = error; }
void failRemovals(win::DWORD error) { state().removalError = error; }
void reset() {
    State& s = state();
    s.installError = s.removalError = 0;
    while (!s.hooks.isEmpty()) UnhookJournal(s.hooks.first().handle);
}
void record(const EVENTMSG& message) { runRecord(message); }
int installed(int kind) {
    int count = 0;
    for (const Journal& j : state().hooks) count += j.kind == kind;
    return count;
}
}  // namespace testing

}  // namespace recorder::journal
