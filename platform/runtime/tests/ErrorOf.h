#pragma once
#include "platform/runtime/Error.h"

#include <functional>

// The runtime error number a call raises, 0 when it succeeds.
inline int errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}
