#pragma once
// The current component's trace level as the tracing module reads it (2 while unset),
// for the classes that add detail above a given level.
#include "shared/trace/Context.h"

namespace editorutil {

inline qint32 traceLevel() {
    const qint32 level = trace::current().appTrace().traceLevel;
    return level > 0 ? level : 2;
}

}  // namespace editorutil
