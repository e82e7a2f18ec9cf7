// The message window's procedure: what the hook library and the editor post to it.
#include "HookState.h"
#include "modWordEditWindowHook.h"

#include "platform/win/Machine.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/audio/modWavePlayer.h"

namespace modWordEditWindowHook {

void DeleteKey(bool ctrl);     // DeletionKeys.cpp
void BackspaceKey(bool ctrl);  // DeletionKeys.cpp

namespace {

constexpr win::UINT WM_WINDOWPOSCHANGING = 70;
constexpr win::UINT WM_WINDOWPOSCHANGED = 71;
const QString kSource = QStringLiteral("modWordEditWindowHook.NewDummyProc");

QString hex(quint64 value) { return QString::number(value, 16).toUpper(); }

void traceUnhandled(win::UINT uMsg) { trace2(kSource, QStringLiteral("Received non DELETE|BKSPC msg: 0x") + hex(uMsg)); }

// The keystroke code, with Ctrl in bit 31, as a productivity entry.
void LogKeyStroke(win::WPARAM wParam) {
    const quint32 code = quint32(wParam);
    const bool ctrl = code & 0x80000000u;
    modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letKeyStroke,
                                      QString::number(code & 0x7FFFFFFFu) + (ctrl ? QStringLiteral("@1") : QStringLiteral("@0")));
}

// Alt and Escape go on to the editor's container while a session is registered.
void forwardToContainer(win::UINT message) {
    if (!modWavePlayer::SessionObject()) return;
    if (const auto session = hookState().session.lock()) win::PostMessage(session->HWndContainer(), message, 0, 0);
}

}  // namespace

QString sfnShortCutPrefix(qint32 modifiers) {
    switch (modifiers) {
    case 1: return QStringLiteral("Alt-");
    case 2: return QStringLiteral("Ctrl-");
    case 3: return QStringLiteral("Ctrl-Alt-");
    case 4: return QStringLiteral("Shift-");
    case 5: return QStringLiteral("Alt-Shift-");
    case 6: return QStringLiteral("Ctrl-Shift-");
    case 7: return QStringLiteral("Alt-Ctrl-Shift-");
    default: return QString();
    }
}

void LogShortCut(qint32 keyCode, qint32 modifiers) {
    const HookState& s = hookState();
    const QString key = s.m_objKeyCodes ? s.m_objKeyCodes->sfnLowerCaseCharFromKeyCode(keyCode)
                                        : QStringLiteral("x'") + QString::number(keyCode);
    trace2(QStringLiteral("modWordEditWindowHook.LogShortCut"), sfnShortCutPrefix(modifiers) + key);
}

win::LRESULT NewDummyProc(win::HWND hwnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam) {
    trace::Procedure proc(kSource);
    win::LRESULT result = 0;
    proc.logged([&] {
        win::OutputDebugString(QStringLiteral("NewDummyProc received UMSG: 0x") + hex(uMsg) + QStringLiteral(". wParam = 0x") +
                               hex(quint32(wParam)) + QStringLiteral(". lParam = 0x") + hex(quint32(lParam)));
        switch (uMsg) {
        // Answered here so that the hidden window is never moved or sized.
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED: traceUnhandled(uMsg); return;
        case WM_HOOKAPI_DELETEKEY: DeleteKey(wParam == 1); return;
        case WM_HOOKAPI_BACKSPACE: BackspaceKey(wParam == 1); return;
        case WM_HOOKAPI_KEYSTROKE: LogKeyStroke(wParam); return;
        case WM_HOOKAPI_SHORTCUT: LogShortCut(qint32(wParam), qint32(lParam)); return;
        case WM_HOOKAPI_CLICKALT:
            trace2(proc.source(), QStringLiteral("Handling AltKeyClick message"));
            forwardToContainer(ContainerCommand::AltKey);
            return;
        case WM_HOOKAPI_CLICKESCAPE:
            trace2(proc.source(), QStringLiteral("Handling EscapeClick message"));
            forwardToContainer(ContainerCommand::EscapeKey);
            return;
        default:
            traceUnhandled(uMsg);
            result = win::CallWindowProc(hookState().m_lpPrevDummyProc, hwnd, uMsg, wParam, lParam);
            trace2(proc.source(), QStringLiteral("After processing msg: 0x") + hex(uMsg));
        }
    });
    return result;
}

}  // namespace modWordEditWindowHook
