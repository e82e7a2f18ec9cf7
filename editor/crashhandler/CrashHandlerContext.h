#pragma once
// The crash handler library's own module state: its objects trace as the library, into the
// logs of the program that loaded it once the crash handler has opened them.
#include "shared/trace/Context.h"

namespace QNMTCrashHandler {

trace::Context& libraryContext();

}  // namespace QNMTCrashHandler
