#pragma once
// The debug library's own module state: one for the library, whatever number of debug
// objects the program makes, so the trace suffix set by the first Init holds for all.
#include "shared/trace/Context.h"

namespace NorvaneDbg {

trace::Context& libraryContext();

}  // namespace NorvaneDbg
