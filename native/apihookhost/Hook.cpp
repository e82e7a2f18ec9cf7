#include "Hook.h"

#include "ClickRecorder.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"

#include <utility>

namespace ApiHookHost {

void Hook::SetQuillonHook(QuillonProperties& properties) {
    if (m_hookID != HookID::RecordMouseClicks) rt::raise(rt::err::NotSupported);
    auto recorder = std::make_shared<ClickRecorder>();
    const win::HHOOK handle = win::SetWindowsHookEx(
        win::WH_MOUSE, [recorder](int code, win::WPARAM message, win::LPARAM data) {
            return recorder->onMouse(code, message, data);
        },
        m_hInstance, m_threadID);
    if (!handle) {
        const QString reason = win::errorText(win::GetLastError());
        prompt::service().messageBox(reason, prompt::style::Information, QStringLiteral("ApiHookHost Error"));
        rt::raise(status::InvalidHandle, win::errorText(win::error::INVALID_HANDLE));
    }
    m_hHook = handle;
    recorder->installed = handle;
    recorder->logging = properties.Logging();
    if (properties.RecordMouseClicks()) recorder->logFile = properties.LogFile();
    recorder->threadType = properties.ThreadType();
    properties.attachRecorder(recorder);
}

qint32 Hook::ReleaseHook() {
    if (!m_hHook) return 0;
    const win::HHOOK handle = std::exchange(m_hHook, 0);
    return win::UnhookWindowsHookEx(handle) ? 0 : qint32(win::GetLastError());
}

}  // namespace ApiHookHost
