#include "KeyboardTrap.h"

#include "HookLogs.h"
#include "QuillonProperties.h"
#include "platform/win/Machine.h"
#include "platform/win/SendInput.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "shared/enums/TraceEnums.h"

namespace ApiHookHost {
namespace {

constexpr int kNoRemove = 3;
const QString kHookPlace = QStringLiteral("TrapWordDeletes.TrapWordDeletesHook");

bool isDown(int key) { return win::GetAsyncKeyState(key) < 0; }

// A key pressed and released, as typed.
void inject(int key) {
    win::KEYBDINPUT press;
    press.wVk = win::WORD(key);
    win::KEYBDINPUT release = press;
    release.dwFlags = win::KEYEVENTF_KEYUP;
    win::SendInput({press, release});
}

}  // namespace

KeyboardTrap::KeyboardTrap(win::HWND caller) : m_caller(caller), m_lastKeyStroke(win::GetTickCount()) {}

void KeyboardTrap::secondSetUp(QuillonProperties& properties) {
    m_keyStrokes = 0;
    m_inGraySection = false;
    m_logging = properties.Logging();
    m_container = properties.HwndContainer();
    m_trapDeletes = properties.TrapDeletes();
    m_editWindow = properties.hWndWordMainEditWindow();
    m_postKeyStrokeCodes = properties.PostKeyStrokeCodes();
    if (m_postKeyStrokeCodes) m_logFile = properties.LogFile();
    m_detailLogFile = properties.DetailLogFile();
}

void KeyboardTrap::confirm() {
    GlobalTrace(m_detailLogFile, QStringLiteral("TrapwordDeletes.ConfirmKeyboardHook"),
                QStringLiteral("TrapWordDelete: Keyboard hook confirmed."));
    m_confirmed = true;
}

void KeyboardTrap::setFlag(bool& flag, bool value, const char* name) {
    flag = value;
    if (m_logging)
        win::OutputDebugString(QLatin1String(name) + (value ? QStringLiteral(" = TRUE") : QStringLiteral(" = FALSE")));
}

void KeyboardTrap::setInGraySection(bool value) { setFlag(m_inGraySection, value, "InGraySection"); }
void KeyboardTrap::setAllowEnterInGraySection(bool value) {
    setFlag(m_allowEnterInGraySection, value, "AllowEnterInGraySection");
}
void KeyboardTrap::setStopKeyboardInput(bool value) { setFlag(m_stopKeyboardInput, value, "StopKeyboardInput"); }

void KeyboardTrap::detail(const QString& message) const { GlobalTrace(m_detailLogFile, kHookPlace, message); }

void KeyboardTrap::debug(const QString& text) const {
    if (m_logging && text.size() < 450) win::OutputDebugString(QStringLiteral("TrapWordDeleteHook\t") + text + QLatin1Char('\n'));
}

void KeyboardTrap::onRelease(int key) {
    ++m_keyStrokes;
    m_lastKeyStroke = win::GetTickCount();
    if (key == win::vk::TAB) m_altPending = false;
    if (key == win::vk::MENU && m_altPending) {
        if (isDown(win::vk::LMENU) || isDown(win::vk::RMENU)) {
            detail(QStringLiteral("Received Double Alt key.  Sending dummy keystroke"));
            inject('9');
        } else {
            detail(QStringLiteral("Received Alt key.  Before sending Escape key."));
            m_altPending = false;
            m_escapePending = true;
            // Alt with Ctrl is a shortcut of its own, not a menu to cancel.
            if (!isDown(win::vk::CONTROL)) inject(win::vk::ESCAPE);
            detail(QStringLiteral("Received Alt key.  After sending Escape key."));
        }
    } else if (key == win::vk::ESCAPE && m_escapePending) {
        m_escapePending = false;
        detail(QStringLiteral("Received Escape key after Alt key."));
    }
}

win::LRESULT KeyboardTrap::procedure(int code, win::WPARAM wParam, win::LPARAM flags) {
    if (code < 0) return passOn(code, wParam, flags);
    debug(QStringLiteral("Entering hook."));
    const int key = int(wParam);
    const win::HWND focus = win::GetFocus();
    if (!m_editWindow && focus && win::GetClassName(focus) == QLatin1String("_WwG")) m_editWindow = focus;
    debug(QStringLiteral("Focus window x'%1, edit window x'%2").arg(focus, 0, 16).arg(m_editWindow, 0, 16));
    if (!m_editWindow || focus != m_editWindow || !win::IsWindow(m_editWindow)) return passOn(code, wParam, flags);

    const bool pressed = (flags & (win::LPARAM(1) << 31)) == 0;
    const bool removed = code != kNoRemove;
    const win::HWND foreground = win::GetForegroundWindow();
    debug(QStringLiteral("%1\tForegroundWndCls: %2(%3)\tFocusWndClass: %4(%5)\tKey:%6\t%7")
              .arg(pressed ? QStringLiteral("KEY DOWN") : QStringLiteral("KEY UP  "), win::GetClassName(foreground))
              .arg(foreground, 0, 16)
              .arg(win::GetClassName(focus))
              .arg(focus, 0, 16)
              .arg(key)
              .arg(removed ? QStringLiteral("REMOVED from Queue") : QStringLiteral("NOT Removed from Queue")));
    if (pressed && removed) {
        const int modifiers = (isDown(win::vk::MENU) ? 1 : 0) | (isDown(win::vk::CONTROL) ? 2 : 0) |
                              (isDown(win::vk::SHIFT) ? 4 : 0);
        if (modifiers && key != win::vk::SHIFT && key != win::vk::CONTROL && key != win::vk::MENU)
            win::PostMessage(m_caller, kShortcutMessage, win::WPARAM(key), win::LPARAM(modifiers));
        if (!(key == win::vk::MENU && m_altPending)) m_altPending = key == win::vk::MENU;
    }
    if (m_stopKeyboardInput) {
        debug(QStringLiteral("Keyboard input turned off."));
        return 1;
    }
    if (!pressed && removed) onRelease(key);

    const bool isDelete = key == win::vk::DELETE_;
    const bool isBackspace = key == win::vk::BACK;
    const bool isArrow = key >= win::vk::LEFT && key <= win::vk::DOWN;
    if (!(isDelete || isBackspace || isArrow) || !pressed || !win::IsWindow(m_caller)) return passOn(code, wParam, flags);
    const bool ctrl = isDown(win::vk::CONTROL);
    if (isDelete || (isBackspace && removed)) {
        const char* name = isDelete ? "DELETEKEY" : "BACKSPACE";
        if (!m_trapDeletes) {
            debug(QStringLiteral("Ignoring Post of %1 Message").arg(QLatin1String(name)));
            return passOn(code, wParam, flags);
        }
        debug(QStringLiteral("Posting %1 Message").arg(QLatin1String(name)));
        win::PostMessage(m_caller, isDelete ? kDeleteKeyMessage : kBackspaceKeyMessage, ctrl ? 1 : 0, 0);
        return 1;
    }
    if (isArrow) {
        static const char* const names[] = {"VK_LEFT", "VK_UP", "VK_RIGHT", "VK_DOWN"};
        debug(QStringLiteral("Posting %1 Message").arg(QLatin1String(names[key - win::vk::LEFT])));
    }
    if (m_postKeyStrokeCodes && removed)
        LogProductivityEvent(m_logFile, qint32(LOG_ENTRY_TYPE::letKeyStroke),
                             QStringLiteral("%1@%2").arg(key).arg(ctrl ? 1 : 0));
    return passOn(code, wParam, flags);
}

}  // namespace ApiHookHost
