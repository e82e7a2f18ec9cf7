#include "modWordEditWindowHook.h"

#include "HookState.h"

#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace modWordEditWindowHook {

HookState& hookState() { return trace::current().module<HookState>(); }

void trace2(const QString& source, const QString& text) { modAppTrace::GlobalTrace(source, text); }
void logError(const QString& source, const QString& text) { modAppTrace::GlobalErrorsLog(source, text, 2, true, true); }

qint32 lfnKeyStrokesInSegment() {
    trace::Procedure proc(QStringLiteral("modWordEditWindowHook.lfnKeyStrokesInSegment"));
    return proc.logged([&] {
        HookState& s = hookState();
        qint32 count = s.m_objHookProperties ? s.m_objHookProperties->KeyStrokesInSegment() : s.m_vLastKeyStrokeCount.value_or(0);
        // The keystrokes that set the hook going are counted by it too.
        if (s.m_bAdjustFirstCount) {
            s.m_bAdjustFirstCount = false;
            if (count > 1) count -= 2;
        }
        return count;
    });
}

void StartKeyStrokeSegment() {
    trace::Procedure proc(QStringLiteral("modWordEditWindowHook.StartKeyStrokeSegment"));
    proc.logged([&] {
        if (HookState& s = hookState(); s.m_objHookProperties) s.m_objHookProperties->StartKeyStrokeSegment();
    });
}

void ConnectProductivityLog() {
    auto& appTrace = trace::current().appTrace();
    appTrace.keyStrokesInSegment = [] { return lfnKeyStrokesInSegment(); };
    appTrace.startKeyStrokeSegment = [] { StartKeyStrokeSegment(); };
}

win::DWORD TimeOfLastKeystroke() {
    trace::Procedure proc(QStringLiteral("modWordEditWindowHook.TimeOfLastKeystroke"));
    return proc.logged([&]() -> win::DWORD {
        HookState& s = hookState();
        if (!s.m_objHookProperties) {
            logError(proc.source(), QStringLiteral("m_objHookProperties uninintialized"));
            return 0;
        }
        return s.m_objHookProperties->TimeOfLastKeyStroke();
    });
}

void SetGraySectionStatus(bool bInSection) {
    HookState& s = hookState();
    if (!s.objHook) return;
    trace2(QStringLiteral("modWordEditWindowHook.SetGraySectionStatus"),
           bInSection ? QStringLiteral("InSection = TRUE") : QStringLiteral("InSection = FALSE"));
    s.objHook->setInGraySection(bInSection);
}

void SetStopKeyboardInput(bool bStop) {
    trace::Procedure proc(QStringLiteral("modWordEditWindowHook.SetStopKeyboardInput"));
    proc.logged([&] {
        HookState& s = hookState();
        if (!s.objHook) return;
        trace2(proc.source(), bStop ? QStringLiteral("StopKeyboardInput = TRUE") : QStringLiteral("StopKeyboardInput = FALSE"));
        s.objHook->setStopKeyboardInput(bStop);
    });
}

win::HWND MessageWindow() {
    HookState& s = hookState();
    return s.dummy ? s.dummy->hWnd() : 0;
}

bool HookActive() { return hookState().m_bHookActive; }

}  // namespace modWordEditWindowHook
