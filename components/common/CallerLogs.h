#pragma once
// A component library running inside its caller's process writes to the caller's logs:
// its Init hands the caller's log names and trace level to the component's own context.
#include "shared/enums/TraceEnums.h"
#include "shared/trace/Context.h"

#include <QString>

namespace components {

void adoptCallerLogs(trace::Context& context, const QString& componentName, const QString& detailLog,
                     const QString& summaryLog, const QString& logFolder, TRACE_LEVEL level);

// Whether a trace line of this level would be written for the current component, so that
// per-item traces build no text at the usual levels.
bool traceWanted(TRACE_LEVEL level);

}  // namespace components
