// RouteProbe: after a communications failure a request server starts it with
// LOGROOT=<log root> ERRORMESSAGE=<error>; it records and reports the route to the server.
#include "frmTraceRoute.h"

#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    if (modParseUtils::UsageRequested(argc, argv, QStringLiteral("RouteProbe LOGROOT=<log root> ERRORMESSAGE=<error> [REALM=<realm>]")))
        return 0;
    QCoreApplication application(argc, argv);
    trace::Context component("RouteProbe", "RouteProbe");
    frmTraceRoute form(component);
    return form.Form_Load(modParseUtils::sfnCommandLineText(argc, argv));
}
