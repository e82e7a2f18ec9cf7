/*
 * Readies a debugger controller before it attaches or dumps: callers choose the prefix and dump
 * kind, and the rest is the same for all.
 */
#include "PrepareController.h"

#include "modDebugger.h"
#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/BuiltInSecrets.h"
#include "shared/trace/modAppTrace.h"
#include "components/NorvaneDebugger/DbgController.h"

namespace NorvaneDbg {

void PrepareController(NorvaneDebugger::DbgController& controller, const QString& prefix, qint16 firstChanceDumpType) {
    controller.SetLogin(builtinsecrets::BuiltInSecret(modAppTrace::AppPath(), QLatin1String(NorvaneDebugger::kAccessCodeSetting),
                                                      QLatin1String(NorvaneDebugger::kShippedAccessCode)));
    // The folder is made before the controller hears of it, so output has somewhere to go.
    win::makePrivateFolder(modDebugger::DumpsFolder());
    controller.SetOutputFolder(modDebugger::DumpsFolder());
    controller.SetOutputPrefix(prefix);
    controller.SetFirstChanceDumpType(firstChanceDumpType);
}

}  // namespace NorvaneDbg
