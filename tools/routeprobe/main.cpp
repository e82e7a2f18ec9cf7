// RouteProbe: after a communications failure a request server starts it with
// LOGROOT=<log root> ERRORMESSAGE=<error>; it records and reports the route to the server.
#include "frmTraceRoute.h"

#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/KnownKeys.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    const QString usage = QStringLiteral("RouteProbe LOGROOT=<log root> ERRORMESSAGE=<error> [REALM=<realm>]");
    if (modParseUtils::UsageRequested(argc, argv, usage)) return 0;
    if (toolkit::refusedCommandLine(QStringLiteral("RouteProbe"), modParseUtils::sfnCommandLineText(argc, argv), {}, usage))
        return toolkit::kUsageErrorCode;
    QCoreApplication application(argc, argv);
    trace::Context component("RouteProbe", "RouteProbe");
    frmTraceRoute form(component);
    return form.Form_Load(modParseUtils::sfnCommandLineText(argc, argv));
}
