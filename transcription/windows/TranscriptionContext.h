#pragma once
// The transcription library's component: its trace identity and module state, once for
// the library in the word processor's process.
#include "shared/trace/Context.h"

namespace transcription {

trace::Context& libraryContext();

}  // namespace transcription
