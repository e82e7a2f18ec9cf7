#include "recorder/journal/modJournalRecorder.h"

#include "platform/runtime/Error.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"
#include "recorder/RecorderContext.h"
#include "recorder/journal/WindowText.h"

namespace recorder::modJournalRecorder {
namespace {
struct State {
    journal::HHOOK hook = 0;
    RecorderLink* recorder = nullptr;
    std::shared_ptr<clsPlayBackEvents> events;
    double startTick = 0;
    win::HWND documentWindow = 0;
    win::HWND currentForeground = 0;
    QString pendingForeground;
    bool pending = false;
};
State& state() { return context().module<State>(); }

const QString kModule = QStringLiteral("modJournalRecorder.");

bool keyDown(qint32 message) { return message == 256 || message == 260; }

// Follows the foreground window. A change reaches the event on a key-down, or always
// for a synthesized keystroke; on a recorded key-up it waits for the next key-down.
void noteForeground(clsPlaybackEvent& event, bool textGoesNow, const QString& source) {
    State& s = state();
    const win::HWND foreground = win::GetForegroundWindow();
    if (foreground == s.currentForeground) return;
    s.currentForeground = foreground;
    if (s.events) s.events->setForeGroundWindowHandle(qint32(foreground));
    const QString identity = sfnWindowIDString(foreground);
    if (textGoesNow) {
        event.setForeGroundWindow(identity);
    } else {
        s.pendingForeground = identity;
        s.pending = true;
    }
    trace(source, QStringLiteral("Window change.  New Window is: ") + sfnWindowText(foreground) +
                      QStringLiteral(". ForeGroundWindow: ") + sfnWindowText(win::GetForegroundWindow()));
}

struct KeyStroke {
    qint32 code;
    qint32 paramL;
    qint32 paramH;
};
constexpr KeyStroke kKeyStrokes[] = {
    {6, 1589, 6},       {7, 1846, 7},       {8, 2103, 8},   {9, 2360, 9},   {10, 2617, 10},       {11, 2864, 11},
    {15, 3849, 15},     {28, 7181, 28},     {56, 14354, 56}, {205, 19751, 32845}, {208, 20520, 32848},
};
}  // namespace

bool Recording() { return state().hook != 0; }

void ForgetRecorder(const RecorderLink* objRecorderWrapper) {
    State& s = state();
    if (!objRecorderWrapper || s.recorder != objRecorderWrapper) return;
    if (s.hook) journal::UnhookJournal(s.hook);
    InitializeRecorderModuleVariables();
}

void InitializeRecorderModuleVariables() {
    State& s = state();
    const double start = s.startTick;
    s = State();
    s.startTick = start;
}

qint32 lfnInitializeRecorder(RecorderLink* objRecorderWrapper, win::HANDLE hInstance, const QString& sScriptFile) {
    trace::Procedure proc(context(), kModule + QStringLiteral("lfnInitializeRecorder"));
    return proc.topLevel([&]() -> qint32 {
        State& s = state();
        proc.step();
        s.recorder = objRecorderWrapper;
        if (!s.recorder) {
            logError(proc.source(), QStringLiteral("Unable to initialize m_objRecorderWrapper"));
            return -1;
        }
        if (s.hook) return 0;
        proc.step();
        s.hook = journal::SetJournalHook(journal::WH_JOURNALRECORD, JournalRecorderFunc, hInstance);
        if (!s.hook) {
            const qint32 code = qint32(win::GetLastError());
            box(QStringLiteral("Error setting hook: ") + QString::number(code));
            return code;
        }
        trace(proc.source(), QStringLiteral("Successfully set hook."));
        s.events = s.recorder->PlayBackEvents();
        if (!s.events) rt::raise(rt::err::ObjectNotSet);
        s.events->setScriptFileName(sScriptFile);
        s.startTick = tickNow();
        s.events->setRecordingStartTime(s.startTick);
        return 0;
    });
}

bool bfnIsKeyEvent(qint32 message) { return message == 256 || message == 257 || message == 260 || message == 261; }

QString vfnWindowInfo(win::HWND hWnd) {
    if (!win::IsWindow(hWnd)) return QStringLiteral("Not a window");
    return QStringLiteral("Caption: ") + win::GetWindowText(hWnd, 80) + QStringLiteral(". Class: ") +
           win::GetClassName(hWnd, 80) + QStringLiteral(". Style: ") + QString::number(win::GetWindowLong(hWnd, -16));
}

journal::LRESULT JournalRecorderFunc(int nCode, journal::WPARAM wParam, journal::LPARAM lParam) {
    trace::Procedure proc(context(), kModule + QStringLiteral("JournalRecorderFunc"));
    return proc.topLevel([&]() -> journal::LRESULT {
        State& s = state();
        proc.step();
        if (nCode < 0 || !lParam) return journal::CallNextJournalHook(s.hook, nCode, wParam, lParam);
        const auto& m = *reinterpret_cast<const journal::EVENTMSG*>(lParam);
        const QString& source = proc.source();
        if (m.message == 513) {
            trace(source, QStringLiteral("MOUSE_DOWN. hWnd = %1. X = %2. Y = %3").arg(m.hwnd).arg(m.paramL).arg(m.paramH));
            return journal::CallNextJournalHook(s.hook, nCode, wParam, lParam);
        }
        if (m.message == 514) {
            trace(source, QStringLiteral("Focus hwnd: ") + vfnWindowInfo(win::GetFocus()));
            if (!s.documentWindow || m.hwnd != s.documentWindow)
                return journal::CallNextJournalHook(s.hook, nCode, wParam, lParam);
            proc.step();
            const EventPtr event = NextPlayBackEvent();
            if (!event) rt::raise(rt::err::ObjectNotSet);
            event->EventType = qint32(RECORDER_EVENT::MOUSE_EVENT);
            event->TimeFromStart = dfnTimeFromStart(s.startTick);
            trace(source, QStringLiteral("Captured WM_LBUTTONUP: ") + QString::number(tickNow(), 'f', 0));
            if (s.recorder) s.recorder->Fire_MouseEvent(event);
            trace(source, QStringLiteral("Returned from Fire_MouseEvent.  objPB.Start = %1. objPB.End = %2")
                              .arg(event->RangeStart)
                              .arg(event->RangeEnd));
            return 0;
        }
        if (!bfnIsKeyEvent(qint32(m.message))) return journal::CallNextJournalHook(s.hook, nCode, wParam, lParam);
        if (win::GetAsyncKeyState(win::vk::F1 + 1) & 0x8000) {
            trace(source, QStringLiteral("Unhook Recorder"));
            UnHookRecorder();
            return 0;
        }
        proc.step();
        const EventPtr event = NextPlayBackEvent();
        if (!event) rt::raise(rt::err::ObjectNotSet);
        event->EventType = qint32(RECORDER_EVENT::KEYBOARD_EVENT);
        event->hWnd = qint32(m.hwnd);
        event->message = qint16(m.message);
        event->ParamH = qint32(m.paramH);
        event->ParamL = qint32(m.paramL);
        event->TimeFromStart = dfnTimeFromStart(s.startTick);
        // The keys are what the user typed: patient text, so only at the heavy-debug level.
        trace(source, QStringLiteral("Recording KeyEvent %1: Window = %2(Class = %3). ParamH = %4. ParamL = %5")
                          .arg(m.message).arg(m.hwnd).arg(win::GetClassName(m.hwnd, 80)).arg(m.paramH).arg(m.paramL),
              TRACE_LEVEL::tlHEAVYDEBUG);
        const bool down = keyDown(qint32(m.message));
        if (s.pending && down) {
            event->setForeGroundWindow(s.pendingForeground);
            s.pendingForeground.clear();
            s.pending = false;
        }
        noteForeground(*event, down, source);
        trace(source, QStringLiteral("Keystroke. CurWnd >> ") + sfnWindowText(s.currentForeground), TRACE_LEVEL::tlHEAVYDEBUG);
        trace(source, QStringLiteral("Keystroke. CurFocus >> ") + vfnWindowInfo(win::GetFocus()), TRACE_LEVEL::tlHEAVYDEBUG);
        return 0;
    });
}

void AddKeyStrokes(qint32 lVirtualKey, qint16 nNumStrokes, qint32 lType) {
    trace::Procedure proc(context(), kModule + QStringLiteral("AddKeyStrokes"));
    originally(proc, [&] {
        proc.step();
        for (qint16 i = 0; i < nNumStrokes; ++i) AddKeyStroke(lVirtualKey, lType);
    });
}

void AddKeyStroke(qint32 lVirtualKey, qint32 lType) {
    trace::Procedure proc(context(), kModule + QStringLiteral("AddKeyStroke"));
    originally(proc, [&] {
        proc.step();
        const KeyStroke* stroke = nullptr;
        for (const KeyStroke& k : kKeyStrokes)
            if (k.code == lVirtualKey) stroke = &k;
        if (!stroke) {
            box(QStringLiteral("Unexpected KeyStroke Constant Passed to AddKeyStroke: ") + QString::number(lVirtualKey));
            return;
        }
        const QList<qint32> messages = lType != 0 ? QList<qint32>{lType} : QList<qint32>{256, 257};
        for (const qint32 message : messages) {
            proc.step();
            const EventPtr event = NextPlayBackEvent();
            if (!event) rt::raise(rt::err::ObjectNotSet);
            event->EventType = qint32(RECORDER_EVENT::KEYBOARD_EVENT);
            event->message = qint16(message);
            event->hWnd = 0;
            event->ParamL = stroke->paramL;
            event->ParamH = stroke->paramH;
            event->TimeFromStart = dfnTimeFromStart(state().startTick);
            noteForeground(*event, true, proc.source());
        }
    });
}

void InformRecorderAboutNewDocument(win::HWND hWnd) {
    trace::Procedure proc(context(), kModule + QStringLiteral("InformRecorderAboutNewDocument"));
    originally(proc, [&] {
        proc.step();
        if (!win::IsWindow(hWnd)) rt::raise(kErrInvalidWindow, QStringLiteral("Invalid window handle passed to function."));
        state().documentWindow = hWnd;
    });
}

qint32 lfnUnhookRecorder() {
    trace::Procedure proc(context(), kModule + QStringLiteral("lfnUnhookRecorder"));
    return proc.topLevel([&]() -> qint32 {
        proc.step();
        if (state().hook && !journal::UnhookJournal(state().hook)) return qint32(win::GetLastError());
        return 0;
    });
}

void UnHookRecorder() {
    trace::Procedure proc(context(), kModule + QStringLiteral("UnHookRecorder"));
    proc.topLevel([&] {
        proc.step();
        const qint32 code = lfnUnhookRecorder();
        if (code != 0) {
            box(QStringLiteral("Error unhooking recorder: ") + QString::number(code), QStringLiteral("Quillon Recorder Error"));
            return;
        }
        box(QStringLiteral("Recorder successfully unhooked."), QStringLiteral("Quillon Recorder"));
        State& s = state();
        proc.step();
        if (s.events) s.events->FlushAll();
        proc.step();
        if (s.recorder) s.recorder->CopySessionLogs();
        InitializeRecorderModuleVariables();
    });
}

double dfnTimeFromStart(double dStart) {
    const double now = tickNow();
    return now >= dStart ? now - dStart : 4294967296.0 - dStart + now;
}

EventPtr NextPlayBackEvent() {
    trace::Procedure proc(context(), kModule + QStringLiteral("NextPlayBackEvent"));
    return proc.topLevel([&]() -> EventPtr {
        proc.step();
        if (!state().events) rt::raise(rt::err::ObjectNotSet);
        return state().events->Add();
    });
}

double RecordingStartTime() { return state().startTick; }

}  // namespace recorder::modJournalRecorder
