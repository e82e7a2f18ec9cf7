#include "CallerLogs.h"

#include "shared/editorutil/TraceLevel.h"

namespace components {

void adoptCallerLogs(trace::Context& context, const QString& componentName, const QString& detailLog,
                     const QString& summaryLog, const QString& logFolder, TRACE_LEVEL level) {
    auto& logs = context.appTrace();
    logs.componentName = componentName;
    logs.detailLogPath = detailLog;
    logs.summaryLogPath = summaryLog;
    logs.logFolder = logFolder;
    logs.traceLevel = qint32(level);
}

bool traceWanted(TRACE_LEVEL level) { return qint32(level) <= editorutil::traceLevel(); }

}  // namespace components
