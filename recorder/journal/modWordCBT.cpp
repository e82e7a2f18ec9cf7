#include "recorder/journal/modWordCBT.h"

#include "platform/runtime/Error.h"
#include "platform/win/CbtHooks.h"
#include "platform/win/Input.h"
#include "recorder/RecorderContext.h"
#include "recorder/journal/WindowText.h"

namespace recorder::modWordCBT {
namespace {
struct State {
    win::HHOOK hook = 0;
    std::shared_ptr<clsPlayBackEvents> events;
    CbtOwner* playBack = nullptr;
    CbtOwner* recorder = nullptr;
};
State& state() { return context().module<State>(); }

win::LRESULT traceStep(int nCode, win::WPARAM wParam, win::LPARAM lParam) {
    const QString source = QStringLiteral("modWordCBT.WordCBTPlayBackFunc");
    switch (nCode) {
    case win::HCBT_ACTIVATE: trace(source, QStringLiteral("HCBT_ACTIVATE. WND: ") + sfnWindowText(win::HWND(wParam))); break;
    case win::HCBT_SETFOCUS:
        trace(source, QStringLiteral("HCBT_SETFOCUS. GF: ") + sfnWindowText(win::HWND(wParam)) + QStringLiteral(". LF: ") +
                          sfnWindowText(win::HWND(lParam)));
        break;
    case win::HCBT_MINMAX: trace(source, QStringLiteral("HCBT_MINMAX. SW: ") + QString::number(lParam & 0xFFFF)); break;
    case win::HCBT_DESTROYWND:
        trace(source, QStringLiteral("HCBT_DESTROYWND. WND: ") + sfnWindowText(win::HWND(wParam)));
        break;
    default: break;
    }
    return win::CallNextHookEx(state().hook, nCode, wParam, lParam);
}

QVariant install(CbtOwner* owner, bool playBack) {
    const QString source = playBack ? QStringLiteral("modWordCBT.lfnInitializeWordCBTPlayBack")
                                    : QStringLiteral("modWordCBT.lfnInitializeWordCBTRecorder");
    trace::Procedure proc(context(), source);
    return proc.topLevel([&]() -> QVariant {
        proc.step();
        State& s = state();
        if (!owner) {
            logError(source, playBack ? QStringLiteral("Unable to initialize m_objPlayBackWrapper")
                                      : QStringLiteral("Unable to initialize m_objRecorderWrapper"));
            return qint32(-1);
        }
        (playBack ? s.playBack : s.recorder) = owner;
        s.events = owner->PlayBackEvents();
        if (!s.events) {
            logError(source, QStringLiteral("Unable to initialize m_objPlayBackEvents"));
            return qint32(-1);
        }
        if (s.hook) return qint32(0);
        proc.step();
        s.hook = win::SetWindowsHookEx(win::WH_CBT, playBack ? WordCBTPlayBackFunc : WordCBTRecorderFunc,
                                       win::HANDLE(owner->WordInstanceHandle()), win::DWORD(owner->WordThreadID()));
        if (!s.hook) {
            const qint32 code = qint32(win::GetLastError());
            trace(playBack ? QStringLiteral("modWordCBT.lfnInitializeWorkCBTPlayBack") : source,
                  QStringLiteral("Error setting hook: ") + QString::number(code));
            InitVariables();
            return code;
        }
        return qint32(0);
    });
}
}  // namespace

void InitVariables() { state() = State(); }
bool Hooked() { return state().hook != 0; }

QVariant lfnInitializeWordCBTPlayBack(CbtOwner* objPlayBackWrapper) { return install(objPlayBackWrapper, true); }
QVariant lfnInitializeWordCBTRecorder(CbtOwner* objRecorderWrapper) { return install(objRecorderWrapper, false); }

win::LRESULT WordCBTPlayBackFunc(int nCode, win::WPARAM wParam, win::LPARAM lParam) { return traceStep(nCode, wParam, lParam); }
win::LRESULT WordCBTRecorderFunc(int nCode, win::WPARAM wParam, win::LPARAM lParam) { return traceStep(nCode, wParam, lParam); }

void UnhookWordCBTPlayBack() {
    State& s = state();
    if (s.hook && !win::UnhookWindowsHookEx(s.hook))
        rt::raise(qint32(win::GetLastError()), QStringLiteral("Unable to unhook Word CBT PlayBack"));
    InitVariables();
}

void UnhookWordCBTRecorder() {
    State& s = state();
    if (s.hook) {
        trace(QStringLiteral("modWordCBT.UnhookWordCBTRecorder"), QStringLiteral("Unhooking"));
        if (!win::UnhookWindowsHookEx(s.hook)) {
            box(QStringLiteral("Unable to unhook Word CBT Recorder. rc = ") + QString::number(win::GetLastError()));
            return;
        }
    }
    InitVariables();
}

}  // namespace recorder::modWordCBT
