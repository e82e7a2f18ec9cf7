#pragma once
// What a hook kind brings: the system hook it installs, its set-up and tear-down steps,
// and its procedure. Each installed hook keeps its own state in one of these, so two
// components of one process never share a hook's settings.
#include "ApiHookHostTypes.h"
#include "platform/win/Input.h"

#include <memory>

namespace ApiHookHost {

class Hook;
class QuillonProperties;

class HookProcedure {
public:
    virtual ~HookProcedure() = default;
    virtual int systemHook() const = 0;
    // Reads the settings when the hook is switched on.
    virtual void secondSetUp(QuillonProperties& properties) = 0;
    virtual void tearDown() {}
    virtual win::LRESULT procedure(int code, win::WPARAM wParam, win::LPARAM lParam) = 0;

    win::LRESULT passOn(int code, win::WPARAM wParam, win::LPARAM lParam) const {
        return win::CallNextHookEx(installed, code, wParam, lParam);
    }

    win::HHOOK installed = 0;
};

// The state of a kind, made by the first set-up step.
std::shared_ptr<HookProcedure> makeHookProcedure(const Hook& hook);

}  // namespace ApiHookHost
