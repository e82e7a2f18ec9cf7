#pragma once
// One hook of a given kind on a given thread. SetQuillonHook installs it with its
// settings; ReleaseHook removes it. Freeing the object leaves an installed hook in
// place: the list that keeps it removes it (DeleteHook).
#include "ApiHookHostTypes.h"
#include "HookLogs.h"
#include "QuillonProperties.h"
#include "platform/com/Object.h"
#include "platform/win/Input.h"

#include <memory>

namespace ApiHookHost {

class HookProcedure;
class KeyboardTrap;

class Hook : public com::Object {
public:
    Hook();
    ~Hook() override;

    HookID hookID() const { return m_hookID; }
    void setHookID(HookID value) { m_hookID = value; }
    win::DWORD ThreadID() const { return m_threadID; }
    void setThreadID(win::DWORD value) { m_threadID = value; }
    win::HANDLE HInstance() const { return m_hInstance; }
    void setHInstance(win::HANDLE value) { m_hInstance = value; }
    // The window the keyboard hook posts its reports to.
    win::HWND HWndCaller() const { return m_hWndCaller; }
    void setHWndCaller(win::HWND value) { m_hWndCaller = value; }

    // Makes the kind's state and installs the system hook on the hook's thread. When the
    // system refuses, the user is told in an "ApiHookHost Error" box and the call fails
    // with the invalid-handle status.
    void SetHook();
    // Tears the kind's state down and removes an installed hook: 0, or the system's error
    // number when the removal fails. Without an installed hook it answers 0.
    qint32 ReleaseHook();
    // 0 until installed.
    win::HHOOK HHook() const { return m_hHook; }
    // SetHook, then the settings; the keyboard hook is confirmed.
    void SetQuillonHook(QuillonProperties& properties);
    // Flags of the keyboard hook; ignored when this hook has set up none.
    void setInGraySection(bool value);
    void setAllowEnterInGraySection(bool value);
    void setStopKeyboardInput(bool value);

    // The library trace of the list that made the hook (the print watch writes to it).
    void setTrace(std::shared_ptr<const LibraryTrace> trace) { m_trace = std::move(trace); }
    const std::shared_ptr<const LibraryTrace>& trace() const { return m_trace; }
    // The state of the installed kind, for tests.
    const std::shared_ptr<HookProcedure>& procedure() const { return m_procedure; }

private:
    KeyboardTrap* keyboard() const;

    HookID m_hookID = HookID::DiscardMouse;
    win::DWORD m_threadID = 0;
    win::HANDLE m_hInstance = 0;
    win::HHOOK m_hHook = 0;
    win::HWND m_hWndCaller = 0;
    std::shared_ptr<const LibraryTrace> m_trace;
    std::shared_ptr<HookProcedure> m_procedure;
};

}  // namespace ApiHookHost
