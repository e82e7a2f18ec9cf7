#pragma once
// Records the user's mouse clicks in the state program's windows into the productivity
// log of the current dictation. The hook host does the watching and the writing; this
// object installs its click recorder on the calling thread and points it at the log.
#include "native/apihookhost/HookList.h"

#include <memory>

class clsMouseHook {
public:
    clsMouseHook() = default;
    // Removes the hook from the hook host.
    ~clsMouseHook();
    clsMouseHook(const clsMouseHook&) = delete;
    clsMouseHook& operator=(const clsMouseHook&) = delete;

    // Installs the click recorder on the calling thread; bLogHooks also copies each click
    // to the debugger output. Errors are re-raised to the caller.
    void SetHook(bool& bLogHooks);
    // Sends later clicks to the current productivity log; nothing before SetHook.
    void ResetLogFile();

private:
    std::shared_ptr<ApiHookHost::HookList> objHookList;
    std::shared_ptr<ApiHookHost::Hook> objHook;
    std::shared_ptr<ApiHookHost::QuillonProperties> m_properties;
};
