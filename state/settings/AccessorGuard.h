#pragma once
// The failure forms of the option objects' typed properties.
#include "platform/forms/MousePointer.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <type_traits>

namespace QNMTState::typed {

// Box: the error box, then the default pointer. BoxResetOnOK: the same, but the pointer
// only when the box could answer (boxes not suppressed). BoxNoReset: the box alone.
// Raise: re-raised to the caller with this member's line and location.
// Log: the errors log, severity 2. None: the caller gets the error as it came. Quiet:
// the empty value, nothing reported.
enum class Failure { Box, BoxResetOnOK, BoxNoReset, Raise, Log, None, Quiet };

// Runs the body under the failure form; a reported failure gives the value-initialised result.
template <class F>
auto guarded(trace::Procedure& proc, Failure failure, F&& body) {
    switch (failure) {
    case Failure::Box:
    case Failure::BoxResetOnOK: {
        // The default pointer comes back after the report, not before it.
        struct ResetAfterReport {
            bool failed = true;
            bool onlyOnOK;
            ~ResetAfterReport() {
                if (failed && !(onlyOnOK && modAppTrace::MessageBoxesSuppressed())) forms::restoreDefaultPointer();
            }
        } reset{true, failure == Failure::BoxResetOnOK};
        return proc.topLevel([&] {
            if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
                body();
                reset.failed = false;
            } else {
                auto value = body();
                reset.failed = false;
                return value;
            }
        });
    }
    case Failure::BoxNoReset: return proc.topLevel(body);
    case Failure::Raise: return proc.inner(body);
    case Failure::Log: return proc.logged(body, 2);
    case Failure::Quiet: return proc.ignoring(body);
    case Failure::None: break;
    }
    return body();
}

}  // namespace QNMTState::typed
