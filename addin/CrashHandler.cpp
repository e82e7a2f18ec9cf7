#include "addin/CrashHandler.h"

#include "addin/AddinGlobals.h"
#include "platform/com/Factory.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace addin {

std::shared_ptr<clsCrashHandler> NewWordCrashHandler() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.Class_Initialize"));
    return proc.logged([&] {
        proc.step();
        if (!com::registeredClasses().contains(QLatin1String(kCrashHandlerProgId), Qt::CaseInsensitive)) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("The crash tools are not installed; no crash handler."));
            return std::shared_ptr<clsCrashHandler>();
        }
        auto handler = com::create<clsCrashHandler>(QLatin1String(kCrashHandlerProgId));
        handler->SetAsWordCrashHandler();
        handler->Init(true, QStringLiteral("Winword"), false);
        return handler;
    });
}

}  // namespace addin
