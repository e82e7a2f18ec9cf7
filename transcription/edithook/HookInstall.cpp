// Setting and removing the edit-window hook.
#include "HookState.h"
#include "modWordEditWindowHook.h"

#include "platform/runtime/Error.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/windows/TranscriptionContext.h"
#include "transcription/windows/cQNWindows.h"

using ApiHookHost::HookID;
using trace::Procedure;

namespace modWordEditWindowHook {
namespace {

// Installs one hook; a refusal is logged with the call's result, which a failed call leaves at 0.
bool installed(ApiHookHost::Hook& hook, ApiHookHost::QuillonProperties& properties, const QString& source,
               const QString& name) {
    try {
        hook.SetQuillonHook(properties);
        return true;
    } catch (const rt::Error&) {
        logError(source, name + QStringLiteral(".SetQuillonHook returned error 0"));
        return false;
    }
}

}  // namespace

void SetHook(win::HWND hWndEditWindow, const std::shared_ptr<EditHookSession>& session, win::HANDLE hInstance,
             bool bLogHooks, bool bTrapDeletes, bool bLogKeystrokes, bool bRecordMouseClicks) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWordEditWindowHook.SetHook"));
    proc.topLevel([&] {
        HookState& s = hookState();
        if (!win::IsWindow(hWndEditWindow)) {
            logError(proc.source(), QStringLiteral("Unable to set hook for deletes and backspaces. Invalid EditWindow handle: ") +
                                        QString::number(hWndEditWindow));
            s.m_hWndEditWindow = 0;
            return;
        }
        proc.step();
        s.m_objKeyCodes = std::make_unique<clsKeyCodes>();
        bool keyboardInstalled = true;
        s.m_vLastKeyStrokeCount.reset();
        s.m_bAdjustFirstCount = true;

        proc.step();
        // A window left by a set whose edit window had gone goes first, handle and all.
        delete s.dummy.data();
        s.dummy = new frmDummy;
        s.m_lpPrevDummyProc = s.dummy->hfnOriginalWndProcHandle();
        s.m_bHookActive = false;
        // The procedure runs in the component that set the hook, whoever delivers the message.
        trace::Context* component = &trace::current();
        win::SetWindowProc(s.dummy->hWnd(), [component](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
            const trace::ContextScope scope(*component);
            return NewDummyProc(h, m, w, l);
        });
        trace2(proc.source(), QStringLiteral("m_lpPrevDummyProc kept for window ") + QString::number(s.dummy->hWnd(), 16).toUpper());

        proc.step();
        s.m_hWndEditWindow = hWndEditWindow;
        s.session = session;
        const auto document = session->WordDocument();
        s.appWord = document ? &document->Application() : nullptr;

        proc.step();
        s.objHookList = std::make_unique<ApiHookHost::HookList>();
        const win::DWORD thread = win::GetWindowThreadProcessId(hWndEditWindow, nullptr);
        s.objHook = s.objHookList->AddHook(HookID::TrapWordDeletes, thread, hInstance);
        s.objMouseHook.reset();

        proc.step();
        s.m_objHookProperties = std::make_shared<ApiHookHost::QuillonProperties>();
        auto& properties = *s.m_objHookProperties;
        properties.setTrapDeletes(bTrapDeletes);
        properties.setPostKeyStrokeCodes(bLogKeystrokes);
        if (bLogKeystrokes) properties.setLogFile(modAppTrace::CurrentProductivityLog());
        properties.setLogging(bLogHooks);
        if (bRecordMouseClicks) {
            trace2(proc.source(), QStringLiteral("Creating MouseHook Object"));
            properties.setRecordMouseClicks(true);
            s.objMouseHook = s.objHookList->AddHook(HookID::RecordMouseClicks, thread, hInstance);
        } else {
            trace2(proc.source(), QStringLiteral("Not creating MouseHook Object"));
            properties.setRecordMouseClicks(false);
        }

        proc.step();
        cQNWindows& windows = session->WordWindows();
        properties.setHwndContainer(session->HWndContainer());
        properties.sethWndWordHorizontalScrollBar(windows.hWndHorizontalScrollBar());
        properties.sethWndWordVerticalScrollBar(windows.hWndVerticalScrollBar());
        properties.sethWndWordMainEditWindow(windows.EditWindowHandle());
        properties.setThreadType(ApiHookHost::QuillonThreadType::MSWord);
        properties.setDetailLogFile(trace::current().appTrace().detailLogPath);

        proc.step();
        s.objHook->setHWndCaller(s.dummy->hWnd());
        if (!installed(*s.objHook, properties, proc.source(), QStringLiteral("KeyboardHook"))) keyboardInstalled = false;
        if (s.objMouseHook) {
            trace2(proc.source(), QStringLiteral("Setting Mouse Hook"));
            installed(*s.objMouseHook, properties, proc.source(), QStringLiteral("MouseHook"));
        }
        s.m_bHookActive = keyboardInstalled;
    });
}

void UnsetHook() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWordEditWindowHook.UnsetHook"));
    proc.topLevel([&] {
        HookState& s = hookState();
        // With the edit window gone nothing is released: the next SetHook replaces it all.
        if (!win::IsWindow(s.m_hWndEditWindow)) return;
        s.m_bHookActive = false;
        s.m_objKeyCodes.reset();
        if (!s.objHook || !s.objHookList) {
            trace2(proc.source(), QStringLiteral("objHook and objHookList are not initialized. Exiting sub without doing anything."));
            return;
        }
        proc.step();
        s.m_vLastKeyStrokeCount = s.m_objHookProperties ? s.m_objHookProperties->KeyStrokesInSegment() : 0;
        s.m_objHookProperties.reset();
        trace2(proc.source(), QStringLiteral("Before releasing hook."));
        s.objHook.reset();
        s.objHookList->DeleteHook(HookID::TrapWordDeletes);
        if (s.objMouseHook) {
            s.objMouseHook.reset();
            s.objHookList->DeleteHook(HookID::RecordMouseClicks);
        }
        s.objHookList.reset();

        proc.step();
        trace2(proc.source(), QStringLiteral("Before calling SetWindowLong to reset prochandle."));
        win::SetWindowProc(s.dummy->hWnd(), s.m_lpPrevDummyProc);
        trace2(proc.source(), QStringLiteral("After calling SetWindowLong to reset prochandle."));
        s.dummy->Unload(forms::FormCode);
        trace2(proc.source(), QStringLiteral("After Unload frmDummy."));
        delete s.dummy.data();
        trace2(proc.source(), QStringLiteral("After setting frmDummy = nothing"));
        s.appWord = nullptr;
        s.session.reset();
        trace2(proc.source(), QStringLiteral("After setting appWord = nothing."));
        trace2(proc.source(), QStringLiteral("After unloading frmdummy."));
    });
}

}  // namespace modWordEditWindowHook
