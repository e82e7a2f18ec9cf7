#include "recorder/journal/modJournalPlayback.h"

#include "platform/forms/Form.h"
#include "platform/runtime/Error.h"
#include "platform/win/Input.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "recorder/RecorderContext.h"
#include "recorder/clsPlayBackWrapper.h"
#include "recorder/journal/WindowText.h"

#include <cmath>

namespace recorder::modJournalPlayback {
namespace {
struct State {
    journal::HHOOK hook = 0;
    bool installed = false;  // the held hook is in place (a pause removes it and keeps the handle)
    std::shared_ptr<clsPlayBackEvents> events;
    EventPtr current;
    clsPlayBackWrapper* playBack = nullptr;
    bool firstEvent = true;
    double startTick = 0;
    win::HWND currentWindow = 0;
    bool waitingForWindow = false;
    qint16 waitCount = 0;
    bool paused = false;
    bool retry = false;
    bool waitingOnPreviousEvent = false;
    qint32 instance = 0;
    qint32 wordThread = 0;
    bool stressTest = false;
    qint32 session = 0;
    win::ULONG_PTR retryTimer = 0;  // frmTimer.tmrRetry while enabled
};
State& state() { return context().module<State>(); }

const QString kModule = QStringLiteral("modJournalPlayback.");
constexpr int kCtrlBreak = win::vk::CANCEL;

QString flag(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
bool isKeyboard(const clsPlaybackEvent& e) { return e.EventType == qint32(RECORDER_EVENT::KEYBOARD_EVENT); }

void disableRetryTimer() {
    State& s = state();
    if (s.retryTimer) win::KillTimer(0, s.retryTimer);
    s.retryTimer = 0;
}

void tmrRetry_Timer() {
    trace(QStringLiteral("frmTimer.tmrRetry_Timer"), QStringLiteral("Entering sub."));
    disableRetryTimer();
    ResumePlayBack();
}

void enableRetryTimer() {
    State& s = state();
    if (s.retryTimer) return;
    s.retryTimer = win::SetTimer(0, 0, 1000, [](win::HWND, win::UINT, win::ULONG_PTR, win::DWORD) {
        trace::ContextScope scope(context());
        tmrRetry_Timer();
    });
}

journal::LRESULT nextHook(int code, journal::WPARAM wParam, journal::LPARAM lParam) {
    return journal::CallNextJournalHook(state().hook, code, wParam, lParam);
}

bool install() {
    State& s = state();
    const journal::HHOOK hook = journal::SetJournalHook(journal::WH_JOURNALPLAYBACK, JournalPlaybackFunc, win::HANDLE(s.instance));
    if (!hook) return false;
    s.hook = hook;
    s.installed = true;
    return true;
}

QString focusInfo() {
    const win::HWND focus = win::GetFocus();
    return QStringLiteral("Focus Wnd: %1. Class: %2. Caption: %3").arg(focus).arg(win::GetClassName(focus, 80), sfnWindowText(focus));
}
}  // namespace

bool RetryTimerEnabled() { return state().retryTimer != 0; }
bool Hooked() { return state().installed; }
bool Paused() { return state().paused; }

void ForgetPlayBack(const clsPlayBackWrapper* objPlayBack) {
    State& s = state();
    if (!objPlayBack || s.playBack != objPlayBack) return;
    if (s.installed) journal::UnhookJournal(s.hook);
    disableRetryTimer();
    s = State();
}

void SetWaitingOnPreviousEvent(bool bWaiting) { state().waitingOnPreviousEvent = bWaiting; }
void SetSessionNumber(qint32 lSession) { state().session = lSession; }

void InitializePlaybackModuleVariables(bool bFirstEvent) {
    trace::Procedure proc(context(), kModule + QStringLiteral("InitializePlaybackModuleVariables"));
    proc.topLevel([&] {
        trace(proc.source(), QStringLiteral("Entering sub."));
        State& s = state();
        s.hook = 0;
        s.installed = false;
        s.events.reset();
        s.firstEvent = bFirstEvent;
        s.currentWindow = 0;
        s.waitingForWindow = s.stressTest = s.paused = s.retry = s.waitingOnPreviousEvent = false;
        s.waitCount = 0;
        proc.step();
        disableRetryTimer();
        for (forms::Form* form : forms::loadedForms(&context())) form->Unload();
    });
}

qint32 efnRetrieveScript(clsPlayBackWrapper* objPlayBack, const QString& sScriptFile) {
    trace::Procedure proc(context(), kModule + QStringLiteral("efnRetrieveScript"));
    return proc.inner([&]() -> qint32 {
        proc.step();
        State& s = state();
        if (!objPlayBack) {
            logError(proc.source(), QStringLiteral("PlaybackWrapper Object is uninitialized."));
            return -1;
        }
        s.playBack = objPlayBack;
        s.events = objPlayBack->PlayBackEvents();
        proc.step();
        s.events->RetrieveScript(sScriptFile);
        return 0;
    });
}

qint32 lfnInitializePlayBack(clsPlayBackWrapper* objPlayBack, qint32 hInstance, qint32 hWordThreadID, bool bStressTest) {
    trace::Procedure proc(context(), kModule + QStringLiteral("lfnInitializePlayBack"));
    return proc.topLevel([&]() -> qint32 {
        trace(proc.source(), QStringLiteral("Entering sub"));
        State& s = state();
        s.stressTest = bStressTest;
        s.instance = hInstance;
        s.wordThread = hWordThreadID;
        if (objPlayBack) s.playBack = objPlayBack;
        win::GetAsyncKeyState(kCtrlBreak);
        if (s.hook) return 0;
        proc.step();
        if (!install()) {
            const qint32 code = qint32(win::GetLastError());
            box(QStringLiteral("Unsuccessfully tried to hook playback recorder. Error number: ") + QString::number(code));
            trace(proc.source(), QStringLiteral("Error setting hook: ") + QString::number(code));
            return code;
        }
        trace(proc.source(), QStringLiteral("Playback Hooked successfully!"));
        return 0;
    });
}

bool bfnNeedToWaitForWindow(const clsPlaybackEvent& objEvent, int nCode) {
    trace::Procedure proc(context(), kModule + QStringLiteral("bfnNeedToWaitForWindow"));
    return proc.inner([&]() -> bool {
        proc.step();
        if (!isKeyboard(objEvent) && nCode == journal::HC_GETNEXT) {
            trace(proc.source(), QStringLiteral("NonKeyBoardEvent in HC_GETNEXT.  Let it go by. Return TRUE."));
            return true;
        }
        const QString expected = objEvent.ForeGroundWindow();
        if (expected.isEmpty()) return false;
        // A run that has replayed into no window yet has none to name: that is no window gone.
        const win::HWND window = state().currentWindow;
        const QString current = window ? sfnWindowIDString(window) : QString();
        trace(proc.source(), QStringLiteral("sWindowIDString: ") + expected + QStringLiteral(".  Cur IDString: ") + current,
              TRACE_LEVEL::tlHEAVYDEBUG);
        if (expected == current) {
            trace(proc.source(), QStringLiteral("Returning False"));
            return false;
        }
        trace(proc.source(), QStringLiteral("Discrepancy.  Expected WindowIDString: ") + expected +
                                 QStringLiteral(".  Cur IDString: ") + current, TRACE_LEVEL::tlHEAVYDEBUG);
        // The editor's own windows pass whatever their caption's first part.
        if (sfnWindowText(window).contains(QLatin1String("- Norvane Quillon"))) {
            trace(proc.source(), QStringLiteral("Stress test. Window passes looser criteria.  Returning: False"),
                  TRACE_LEVEL::tlHEAVYDEBUG);
            return false;
        }
        trace(proc.source(), QStringLiteral("Stress test, but the window still doesn't pass comparison criteria."),
              TRACE_LEVEL::tlHEAVYDEBUG);
        trace(proc.source(), QStringLiteral("Returning True"));
        return true;
    });
}

void CalculatePlayBackTime(double dTimeFromStart, double& dPlayBackTime, double& dDelay) {
    dPlayBackTime = dTimeFromStart + state().startTick;
    if (dPlayBackTime >= 4294967296.0) dPlayBackTime -= 4294967295.0;
    dDelay = dPlayBackTime - tickNow();
    if (dDelay < 0) dDelay = 0;
}

void DoNonKeyboardEvent() {
    trace::Procedure proc(context(), kModule + QStringLiteral("DoNonKeyboardEvent"));
    proc.inner([&] {
        const QString& source = proc.source();
        trace(source, QStringLiteral("Entering sub."));
        State& s = state();
        proc.step();
        const EventPtr event = s.current;
        clsPlayBackWrapper* owner = s.playBack;
        if (!event || !owner) rt::raise(rt::err::ObjectNotSet);
        const auto heavy = TRACE_LEVEL::tlHEAVYDEBUG;
        if (event->EventType == qint32(RECORDER_EVENT::MOUSE_EVENT)) {
            const QString recorderSource = QStringLiteral("modJournalRecorder.JournalRecorderFunc");
            trace(recorderSource, QStringLiteral("Calling Fire_MouseEvent"), heavy);
            owner->Fire_MouseEvent(event);
            trace(recorderSource, QStringLiteral("Returned from Fire_MouseEvent"), heavy);
            return;
        }
        if (event->EventType != qint32(RECORDER_EVENT::PROCEDURE_EVENT)) return;
        QString text = event->MacroCallString();
        const auto call = [&](const char* before, const char* after, auto&& fire) {
            trace(source, QLatin1String(before) + text, heavy);
            fire();
            trace(source, QLatin1String(after), heavy);
        };
        switch (PROCEDURE_ID(event->ProcedureID)) {
        case PROCEDURE_ID::CBBUTTON_CLICK:
            call("CBButton Click: ", "Returned from firing ButtonClick event.", [&] { owner->Fire_ClickCommandBarButton(text, false); });
            break;
        case PROCEDURE_ID::CBCOMBOBOX_CHANGE:
            call("CBCombo Change: ", "Returned from firing CBCombo Change event.",
                 [&] { owner->Fire_ChangeCommandBarComboBox(text, false); });
            break;
        case PROCEDURE_ID::SENDKEY_ENTER:
            call("SENDKEY_ENTER: ", "Returned from firing SENDKEY_ENTER event.", [&] { owner->Fire_SendKeyEnter(text); });
            break;
        case PROCEDURE_ID::SENDKEY_TAB:
            call("SENDKEY_TAB: ", "Returned from firing SENDKEY_TAB event.", [&] { owner->Fire_SendKeyTab(text); });
            break;
        case PROCEDURE_ID::SENDKEY_DOWN:
            call("SENDKEY_DOWN: ", "Returned from firing SENDKEY_DOWN event.", [&] { owner->Fire_SendKeyDown(text); });
            break;
        case PROCEDURE_ID::COMMANDBARCONTROL_SETFOCUS:
            call("COMMANDBARCONTROL_SETFOCUS: ", "Returned from firing COMMANDBARCONTROL_SETFOCUS event.",
                 [&] { owner->Fire_CommandBarControlSetFocus(text); });
            break;
        case PROCEDURE_ID::COMMANDBAR_SHOWPOPUP:
            call("COMMANDBAR_SHOWPOPUP: ", "Returned from firing COMMANDBAR_SHOWPOPUP event.",
                 [&] { owner->Fire_CommandBarShowPopup(text); });
            break;
        default: break;  // the form procedures are not replayed
        }
    });
}

void SetFocusToNewThread(win::HWND) {
    const QString source = QStringLiteral("cQuillonClient.SetFocusToNewThread");
    const auto focus = [] {
        const win::HWND f = win::GetFocus();
        return QStringLiteral("FocusWnd: %1. FocusCapt: %2").arg(f).arg(sfnWindowText(f));
    };
    trace(source, QStringLiteral("Before PausePlayBack. ") + focus());
    PausePlayBack();
    trace(source, QStringLiteral("After PausePlayBack. ") + focus());
    enableRetryTimer();
}

void PausePlayBack() {
    trace::Procedure proc(context(), kModule + QStringLiteral("PausePlayBack"));
    proc.inner([&] {
        trace(proc.source(), QStringLiteral("Pausing playback."));
        State& s = state();
        proc.step();
        if (s.installed) {
            if (journal::UnhookJournal(s.hook)) s.installed = false;
            else logError(proc.source(), QStringLiteral("Unable to unhook filter."));
        }
        s.paused = true;
    });
}

void ResumePlayBack() {
    trace::Procedure proc(context(), kModule + QStringLiteral("ResumePlayBack"));
    proc.inner([&] {
        trace(proc.source(), QStringLiteral("Resuming playback"));
        State& s = state();
        win::GetAsyncKeyState(kCtrlBreak);
        proc.step();
        // One hook at a time: a resume while the hook is still in place installs none.
        if (!s.installed && !install()) {
            s.hook = 0;
            logError(proc.source(), QStringLiteral("Unable to hook filter."));
        }
        s.paused = false;
    });
}

qint32 lfnUnhookPlayBack() {
    trace::Procedure proc(context(), kModule + QStringLiteral("lfnUnhookPlayBack"));
    return proc.topLevel([&]() -> qint32 {
        State& s = state();
        if (!s.hook) return 0;
        proc.step();
        qint32 result = 0;
        if (s.installed) {
            if (journal::UnhookJournal(s.hook)) s.installed = false;
            else result = qint32(win::GetLastError());
        }
        return result;
    });
}

void UnhookPlayBack() {
    trace::Procedure proc(context(), kModule + QStringLiteral("UnhookPlayBack"));
    proc.topLevel([&] {
        proc.step();
        const qint32 code = lfnUnhookPlayBack();
        if (code != 0) {
            box(QStringLiteral("Unable to unhook the JournalPlayback hook.  Return code: ") + QString::number(code));
            return;
        }
        clsPlayBackWrapper* owner = state().playBack;
        if (!owner) {
            box(QStringLiteral("Playback wrapper uninitialized"));
            return;
        }
        proc.step();
        owner->Fire_PlaybackComplete();
        owner->RestoreDownloads();
        owner->CopySessionLogs(state().session);
        InitializePlaybackModuleVariables(false);
        owner->Fire_FilterUnhooked();
    });
}

journal::LRESULT JournalPlaybackFunc(int nCode, journal::WPARAM wParam, journal::LPARAM lParam) {
    trace::Procedure proc(context(), kModule + QStringLiteral("JournalPlaybackFunc"));
    return proc.topLevel([&]() -> journal::LRESULT {
        const QString& source = proc.source();
        const auto heavy = TRACE_LEVEL::tlHEAVYDEBUG;
        State& s = state();
        const int code = qint16(nCode & 0xFFFF);
        const auto next = [&] { return nextHook(nCode, wParam, lParam); };
        proc.step();
        if (s.paused) {
            trace(source, QStringLiteral("Waiting on event. Exiting function."));
            return next();
        }
        if (!s.events) {
            trace(source, QStringLiteral("m_objplaybackevents is nothing. nCode = %1.  What are we doing here?").arg(code));
            return 0;
        }
        if (!s.firstEvent) {
            trace(source, QStringLiteral("Entering sub. m_bFirstEvent = FALSE."), heavy);
            if (!s.current) {
                trace(source, QStringLiteral("Entering sub. m_objPlaybackEvent is nothing."), heavy);
                const journal::LRESULT answer = next();
                UnhookPlayBack();
                return answer;
            }
        }
        if (code >= 0) {
            const win::HWND foreground = win::GetForegroundWindow();
            trace(source, QStringLiteral("In Handler. nCode = %1. ForeGroundWindow: %2. ").arg(code).arg(sfnWindowText(foreground)) +
                              focusInfo());
            if (code == journal::HC_SKIP) {
                proc.step();
                trace(source, QStringLiteral("Starting to process HC_SKIP"), heavy);
                if (win::GetAsyncKeyState(kCtrlBreak) & 0x8001) {
                    trace(source, QStringLiteral("Playback stopped by Ctrl-Break"));
                    const journal::LRESULT answer = next();
                    UnhookPlayBack();
                    return answer;
                }
                if (s.firstEvent) {
                    trace(source, QStringLiteral("HC_SKIP called the first time we enter filter"));
                    s.firstEvent = false;
                    s.startTick = tickNow();
                }
                trace(source, QStringLiteral("Processing HC_SKIP. m_bWaitingForWindow = ") + flag(s.waitingForWindow) +
                                  QStringLiteral(".  m_bWaitingOnPreviousEvent = ") + flag(s.waitingOnPreviousEvent) +
                                  QStringLiteral(".  m_bRetry = ") + flag(s.retry), heavy);
                if (!s.waitingForWindow && !s.waitingOnPreviousEvent && !s.retry) {
                    if (!s.events) {
                        logError(source, QStringLiteral("m_objPlayBackEvents is uninitialized.  Unhook."));
                        s.current.reset();
                        return next();
                    }
                    trace(source, QStringLiteral("Processing HC_SKIP.  Retrieving next event."), heavy);
                    s.current = s.events->NextEvent();
                } else {
                    trace(source, QStringLiteral("Staying with current event at beginning of HC_SKIP. WaitingForWindow=") +
                                      flag(s.waitingForWindow) + QStringLiteral(". WaitOnEvent = ") +
                                      flag(s.waitingOnPreviousEvent) + QStringLiteral(".  Retry: ") + flag(s.retry), heavy);
                }
                s.retry = false;
                if (!s.current) {
                    trace(source, QStringLiteral("m_objPlayback is nothing.  Exiting function to come around again for unhook."));
                    return next();
                }
                trace(source, QStringLiteral("HC_SKIP NextEvent>> Type: %1.  ParamL: %2.  ParamH: %3")
                                  .arg(s.current->EventType).arg(s.current->ParamL).arg(s.current->ParamH), heavy);
                while (!isKeyboard(*s.current)) {
                    proc.step();
                    trace(source, QStringLiteral("Processing HC_SKIP. Looping to handle Mouse Event."), heavy);
                    if (bfnNeedToWaitForWindow(*s.current, journal::HC_SKIP)) {
                        if (s.waitCount > 20) {
                            s.current.reset();
                            trace(source, QStringLiteral("Abnormal stop in HC_SKIP."));
                            return next();
                        }
                        s.waitingForWindow = true;
                        ++s.waitCount;
                        trace(source, QStringLiteral("Waiting for window in HC_SKIP. EventType: %1. Waiting for: %2")
                                          .arg(s.current->EventType).arg(s.current->ForeGroundWindow()));
                        return next();
                    }
                    s.waitCount = 0;
                    s.waitingForWindow = false;
                    if (s.waitingOnPreviousEvent) {
                        enableRetryTimer();
                        return next();
                    }
                    DoNonKeyboardEvent();
                    s.current = s.events ? s.events->NextEvent() : nullptr;
                    if (s.waitingOnPreviousEvent) {
                        trace(source, QStringLiteral("Exiting unhooked filter so that we can go back to RetryNonKeyBoardEvent"));
                        enableRetryTimer();
                        return next();
                    }
                    if (!s.current) {
                        const journal::LRESULT answer = next();
                        if (s.paused) ResumePlayBack();
                        return answer;
                    }
                    trace(source, QStringLiteral("Going back to top of nonkeyboard event loop. Next event type: %1.  msg: %2. paramH: %3")
                                      .arg(s.current->EventType).arg(s.current->message).arg(s.current->ParamH));
                }
                trace(source, QStringLiteral("HC_SKIP. Passed through Mouse event loop.  We have a keyboard event."), heavy);
                if (s.currentWindow != foreground) {
                    trace(source, QStringLiteral("HC_SKIP.  m_hCurWnd <> hCurrentForeGroundWindow"), heavy);
                    s.currentWindow = foreground;
                    trace(source, QStringLiteral("New foreground window. Handle: %1. Caption: %2. Class: %3. nCode = %4")
                                      .arg(foreground).arg(sfnWindowText(foreground), win::GetClassName(foreground, 80)).arg(code));
                    trace(source, QStringLiteral("New focus window. Handle: %1. Caption: %2. Class: %3")
                                      .arg(win::GetFocus()).arg(sfnWindowText(win::GetFocus()), win::GetClassName(win::GetFocus(), 80)));
                    const journal::LRESULT answer = next();
                    SetFocusToNewThread(s.currentWindow);
                    s.waitingForWindow = true;
                    return answer;
                }
                trace(source, QStringLiteral("HC_SKIP. m_hCurWnd = hCurrentForeGroundWindow."), heavy);
            } else if (code == journal::HC_GETNEXT) {
                proc.step();
                s.retry = false;
                s.waitingForWindow = false;
                if (s.firstEvent) {
                    s.firstEvent = false;
                    s.startTick = tickNow();
                    s.current = s.events->NextEvent();
                    trace(source, QStringLiteral("HC_GETNEXT was first message processed."));
                }
                if (!s.current) {
                    logError(source, QStringLiteral("m_objPlayBackEvent unitialized in HC_GETNEXT."));
                    return next();
                }
                if (s.waitingOnPreviousEvent) {
                    trace(source, QStringLiteral("Waiting for previous event to finish."));
                    return next();
                }
                auto* record = reinterpret_cast<journal::EVENTMSG*>(lParam);
                double playBackTime = 0, delay = 0;
                if (bfnNeedToWaitForWindow(*s.current, journal::HC_GETNEXT)) {
                    s.waitingForWindow = true;
                    trace(source, QStringLiteral("Waiting for window in HC_SKIP. EventType: %1. Waiting for: %2")
                                      .arg(s.current->EventType).arg(s.current->ForeGroundWindow()));
                    CalculatePlayBackTime(s.current->TimeFromStart, playBackTime, delay);
                    if (record) record->time = win::DWORD(playBackTime);
                    return next();
                }
                proc.step();
                CalculatePlayBackTime(s.current->TimeFromStart, playBackTime, delay);
                if (record) {
                    record->message = win::UINT(s.current->message);
                    record->paramL = win::UINT(s.current->ParamL);
                    record->paramH = win::UINT(s.current->ParamH);
                    record->time = win::DWORD(std::nearbyint(playBackTime));
                }
                trace(source, QStringLiteral("Filled pEvent in HC_GETNEXT: ") + s.events->CurrentEventDescription() +
                                  QStringLiteral(".  Delay = ") + QString::number(qint64(std::nearbyint(delay))), heavy);
                return journal::LRESULT(std::nearbyint(delay));
            }
        }
        trace(source, QStringLiteral("Returning next hook return code, at end of JournalPlaybackFunc."), heavy);
        return next();
    });
}

}  // namespace recorder::modJournalPlayback
