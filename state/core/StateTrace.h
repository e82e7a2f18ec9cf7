#pragma once
// The state object's trace lines are written at the normal level.
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

inline void trace2(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlNORMALLOG);
}

}  // namespace QNMTState
