#pragma once
// One hook of a given kind on a given thread. SetQuillonHook installs it with its
// settings; ReleaseHook removes it. Freeing the object leaves an installed hook in
// place: the list that keeps it removes it (DeleteHook).
#include "ApiHookHostTypes.h"
#include "QuillonProperties.h"
#include "platform/com/Object.h"
#include "platform/win/Input.h"

#include <memory>

namespace ApiHookHost {

class ClickRecorder;

class Hook : public com::Object {
public:
    HookID hookID() const { return m_hookID; }
    void setHookID(HookID value) { m_hookID = value; }
    win::DWORD ThreadID() const { return m_threadID; }
    void setThreadID(win::DWORD value) { m_threadID = value; }
    win::HANDLE HInstance() const { return m_hInstance; }
    void setHInstance(win::HANDLE value) { m_hInstance = value; }
    // 0 until installed.
    win::HHOOK HHook() const { return m_hHook; }

    // Installs the system hook of the kind on the hook's thread and switches it on with
    // the settings. When the system refuses, the user is told in an "ApiHookHost Error"
    // box and the call fails with the invalid-handle status. Only the click recorder is
    // built; another kind fails as not supported.
    void SetQuillonHook(QuillonProperties& properties);
    // Removes an installed hook: 0, or the system's error number when the removal fails.
    // Without an installed hook it does nothing and answers 0.
    qint32 ReleaseHook();

private:
    HookID m_hookID = HookID::DiscardMouse;
    win::DWORD m_threadID = 0;
    win::HANDLE m_hInstance = 0;
    win::HHOOK m_hHook = 0;
};

}  // namespace ApiHookHost
