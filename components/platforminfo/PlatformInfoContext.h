#pragma once
#include "shared/trace/Context.h"

namespace platforminfo {
// The library's one set of module state, shared by all its objects on the thread.
trace::Context& context();
}
