#include "HookSetup.h"

#include "native/apihookhost/Hook.h"
#include "native/apihookhost/HookList.h"
#include "native/apihookhost/KeyboardTrap.h"
#include "native/apihookhost/QuillonProperties.h"
#include "platform/win/Windows.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace modWordEditWindowHook {
namespace {

struct Hooks {
    std::shared_ptr<ApiHookHost::HookList> list;
    std::shared_ptr<ApiHookHost::Hook> keyboard;
    std::shared_ptr<ApiHookHost::QuillonProperties> properties;
    win::HWND messageWindow = 0;
};

Hooks& hooks() { return trace::current().module<Hooks>(); }

const QString source = QStringLiteral("modWordEditWindowHook");

}  // namespace

void SetHook(win::HWND editWindow, win::HANDLE instance, const HookWindows& windows, const HookSwitches& switches,
             TrappedKey onTrappedKey) {
    trace::Procedure proc(QStringLiteral("modWordEditWindowHook.SetHook"));
    proc.inner([&] {
        if (!win::IsWindow(editWindow)) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to set hook for deletes and backspaces. Invalid EditWindow handle: ") +
                                                            QString::number(editWindow), 2, true, true);
            return;
        }
        UnsetHook();
        proc.step();
        Hooks& h = hooks();
        h.messageWindow = win::CreateWindowEx(
            0, QStringLiteral("ThunderRT6FormDC"), QStringLiteral("Quillon MT - Message Handler"), 0, {}, 0,
            [onTrappedKey](win::HWND w, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) -> win::LRESULT {
                if (message == ApiHookHost::kDeleteKeyMessage || message == ApiHookHost::kBackspaceKeyMessage) {
                    if (onTrappedKey) onTrappedKey(message == ApiHookHost::kDeleteKeyMessage, wParam == 1);
                    return 0;
                }
                return win::DefWindowProc(w, message, wParam, lParam);
            });
        h.list = std::make_shared<ApiHookHost::HookList>();
        const win::DWORD thread = win::GetWindowThreadProcessId(editWindow, nullptr);
        h.keyboard = h.list->AddHook(ApiHookHost::HookID::TrapWordDeletes, thread, instance);
        h.keyboard->setHWndCaller(h.messageWindow);
        auto& p = *(h.properties = std::make_shared<ApiHookHost::QuillonProperties>());
        p.setTrapDeletes(switches.trapDeletes);
        p.setPostKeyStrokeCodes(switches.logKeystrokes);
        if (switches.logKeystrokes) p.setLogFile(modAppTrace::CurrentProductivityLog());
        p.setLogging(switches.logHooks);
        p.setHwndContainer(windows.container);
        p.sethWndWordMainEditWindow(editWindow);
        p.sethWndWordVerticalScrollBar(windows.verticalScrollBar);
        p.sethWndWordHorizontalScrollBar(windows.horizontalScrollBar);
        p.setThreadType(ApiHookHost::QuillonThreadType(0));
        p.setDetailLogFile(trace::current().appTrace().detailLogPath);
        proc.step();
        h.keyboard->SetQuillonHook(p);
        if (switches.mouseHook) {
            p.setRecordMouseClicks(true);
            h.list->AddHook(ApiHookHost::HookID::RecordMouseClicks, thread, instance)->SetQuillonHook(p);
        }
    });
}

void UnsetHook() {
    trace::Procedure proc(QStringLiteral("modWordEditWindowHook.UnsetHook"));
    proc.inner([&] {
        Hooks& h = hooks();
        h.keyboard.reset();
        h.list.reset();  // releasing the list removes the keyboard and mouse hooks
        h.properties.reset();
        if (h.messageWindow) win::DestroyWindow(std::exchange(h.messageWindow, 0));
    });
}

void SetGraySectionStatus(bool inSection) {
    Hooks& h = hooks();
    if (!h.keyboard) return;
    modAppTrace::GlobalTrace(source + QStringLiteral(".SetGraySectionStatus"),
                             inSection ? QStringLiteral("InSection = TRUE") : QStringLiteral("InSection = FALSE"));
    h.keyboard->setInGraySection(inSection);
}

void SetStopKeyboardInput(bool stop) {
    trace::Procedure proc(QStringLiteral("modWordEditWindowHook.SetStopKeyboardInput"));
    proc.logged([&] {
        Hooks& h = hooks();
        if (!h.keyboard) return;
        modAppTrace::GlobalTrace(proc.source(), stop ? QStringLiteral("StopKeyboardInput = TRUE") : QStringLiteral("StopKeyboardInput = FALSE"));
        h.keyboard->setStopKeyboardInput(stop);
    });
}

qint32 TimeOfLastKeystroke() {
    trace::Procedure proc(QStringLiteral("modWordEditWindowHook.TimeOfLastKeystroke"));
    return proc.logged([&] {
        Hooks& h = hooks();
        if (!h.properties) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("m_objHookProperties uninintialized"), 2, true, true);
            return qint32(0);
        }
        return qint32(h.properties->TimeOfLastKeyStroke());
    });
}

win::HWND MessageWindow() { return hooks().messageWindow; }

}  // namespace modWordEditWindowHook
