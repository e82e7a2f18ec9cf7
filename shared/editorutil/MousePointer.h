#pragma once
// The screen's mouse pointer back to the default after a failure, as the top-level
// procedures that show an hourglass leave it.
#include "shared/trace/Procedure.h"

#include <type_traits>

namespace editorutil {

void resetMousePointer();

// A top-level procedure (failure through the error box) that also resets the pointer
// when it fails; the result is then the value-initialised one.
template <class F>
auto topLevelResettingPointer(trace::Procedure& proc, F&& body) {
    using R = std::invoke_result_t<F>;
    bool done = false;
    if constexpr (std::is_void_v<R>) {
        proc.topLevel([&] {
            body();
            done = true;
        });
        if (!done) resetMousePointer();
    } else {
        R result = proc.topLevel([&] {
            R value = body();
            done = true;
            return value;
        });
        if (!done) resetMousePointer();
        return result;
    }
}

}  // namespace editorutil
