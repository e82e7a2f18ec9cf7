#pragma once
// Record values and note texts may be patient data: the logs carry them only at the
// heavy-debug trace level.
#include "shared/editorutil/TraceLevel.h"
#include "shared/trace/modAppTrace.h"

#include <QSet>
#include <QString>

namespace ReqServer {

inline QString loggableValue(const QString& value) {
    if (value.isEmpty() || editorutil::traceLevel() >= qint32(TRACE_LEVEL::tlHEAVYDEBUG)) return value;
    return QStringLiteral("[text withheld]");
}

// A stored property's value as the trace may show it: the numbers and codes that say which
// dictation a record is and how far its work has come are no patient data.
inline QString loggablePropertyValue(const QString& name, const QString& value) {
    static const QSet<QString> kIdentityAndState = {
        QStringLiteral("utteranceID"),         QStringLiteral("locationID"),   QStringLiteral("documentVersion"),
        QStringLiteral("ListViewKey"),         QStringLiteral("StatusCode"),   QStringLiteral("InitialStatusCode"),
        QStringLiteral("LastActionCompleted"), QStringLiteral("WorkQueueMode")};
    return kIdentityAndState.contains(name) ? value : loggableValue(value);
}

}  // namespace ReqServer
