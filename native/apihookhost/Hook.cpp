#include "Hook.h"

#include "ClickRecorder.h"
#include "KeyboardTrap.h"
#include "PrintWatch.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"

#include <utility>

namespace ApiHookHost {

std::shared_ptr<HookProcedure> makeHookProcedure(const Hook& hook) {
    switch (hook.hookID()) {
    case HookID::DiscardMouse: return std::make_shared<MouseDiscarder>();
    case HookID::TrapWordDeletes: return std::make_shared<KeyboardTrap>(hook.HWndCaller());
    case HookID::RecordMouseClicks: return std::make_shared<ClickRecorder>();
    case HookID::PrintScriptCBTHook: return std::make_shared<PrintWatch>(hook.trace());
    }
    rt::raise(status::InvalidArgument, win::errorText(win::error::INVALID_PARAMETER));
}

Hook::Hook() : m_trace(std::make_shared<LibraryTrace>()) {}

Hook::~Hook() = default;

void Hook::SetHook() {
    auto procedure = makeHookProcedure(*this);
    HookProcedure* target = procedure.get();
    // The installed hook keeps its state: a hook object freed while installed goes on working.
    const win::HHOOK handle = win::SetWindowsHookEx(
        procedure->systemHook(),
        [procedure](int code, win::WPARAM wParam, win::LPARAM lParam) { return procedure->procedure(code, wParam, lParam); },
        m_hInstance, m_threadID);
    if (!handle) {
        const QString reason = win::errorText(win::GetLastError());
        prompt::service().messageBox(reason, prompt::style::Information, QStringLiteral("ApiHookHost Error"));
        rt::raise(status::InvalidHandle, win::errorText(win::error::INVALID_HANDLE));
    }
    target->installed = handle;
    m_hHook = handle;
    m_procedure = std::move(procedure);
}

void Hook::SetQuillonHook(QuillonProperties& properties) {
    SetHook();
    m_procedure->secondSetUp(properties);
    if (const auto recorder = std::dynamic_pointer_cast<ClickRecorder>(m_procedure)) properties.attachRecorder(recorder);
    if (const auto trap = std::dynamic_pointer_cast<KeyboardTrap>(m_procedure)) {
        properties.attachKeyboard(trap);
        trap->confirm();
    }
}

qint32 Hook::ReleaseHook() {
    if (m_procedure) m_procedure->tearDown();
    if (!m_hHook) return 0;
    const win::HHOOK handle = std::exchange(m_hHook, 0);
    return win::UnhookWindowsHookEx(handle) ? 0 : qint32(win::GetLastError());
}

KeyboardTrap* Hook::keyboard() const { return dynamic_cast<KeyboardTrap*>(m_procedure.get()); }

void Hook::setInGraySection(bool value) {
    if (KeyboardTrap* trap = keyboard()) trap->setInGraySection(value);
}

void Hook::setAllowEnterInGraySection(bool value) {
    if (KeyboardTrap* trap = keyboard()) trap->setAllowEnterInGraySection(value);
}

void Hook::setStopKeyboardInput(bool value) {
    if (KeyboardTrap* trap = keyboard()) trap->setStopKeyboardInput(value);
}

}  // namespace ApiHookHost
