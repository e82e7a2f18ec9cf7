#pragma once
// The highlight's trace and error-log lines, and the trace level that decides whether a
// costly or document-bearing line is built at all.
#include "shared/enums/TraceEnums.h"

#include <QString>

namespace highlighttrace {

void trace2(const QString& source, const QString& text);
// Written only at the heavy-debug level; the text is then built by the caller.
bool heavyDebug();
void trace4(const QString& source, const QString& text);
void logError(const QString& source, const QString& text, qint32 severity);
// Document text for a log line: withheld below the heavy-debug level.
QString documentText(const QString& text);

}  // namespace highlighttrace
