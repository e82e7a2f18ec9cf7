/*
 * Builds the download folder's path from the application folder on each call, inside a traced
 * procedure, and keeps no state.
 */
#include "modRegistryTools.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer::modRegistryTools {

QString sfnQuillonDownloadPath() {
    trace::Procedure proc(QStringLiteral("modRegistryTools.sfnQuillonDownloadPath"));
    return proc.inner([&] { return modAppTrace::AppPath() + QStringLiteral("/Downloads"); });
}

}  // namespace ReqServer::modRegistryTools
