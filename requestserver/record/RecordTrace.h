#pragma once
// Record values and note texts may be patient data: the logs carry them only at the
// heavy-debug trace level.
#include "shared/editorutil/TraceLevel.h"
#include "shared/trace/modAppTrace.h"

#include <QString>

namespace ReqServer {

inline QString loggableValue(const QString& value) {
    if (value.isEmpty() || editorutil::traceLevel() >= qint32(TRACE_LEVEL::tlHEAVYDEBUG)) return value;
    return QStringLiteral("[text withheld]");
}

}  // namespace ReqServer
