#pragma once
// What the connector hands every part of the add-in: the log settings of InitLogs, the
// word processor's application, and the add-in's trace context.
#include "shared/enums/TraceEnums.h"
#include "shared/trace/Context.h"

#include <QString>

namespace word {
class Application;
}

namespace addin {

struct Globals {
    QString globalLog, globalSummaryLog, appPath, logsFolder, downloadFolder;
    TRACE_LEVEL traceLevel = TRACE_LEVEL::tlNORMALLOG;
    word::Application* wordApp = nullptr;   // GlobalWordApp
};

// The add-in's one context, project "QNMTAddin"; its module state holds the globals.
trace::Context& addinContext();
Globals& globals();

}  // namespace addin
