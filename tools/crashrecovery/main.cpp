// QNMTCrashRecovery: started by the editor while it goes down after a crash, with
// APPPATH=, LOGROOT= and RESTART=; it ends and restarts the editor and waits to be closed.
#include "frmQNMTRecovery.h"

#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (modParseUtils::UsageRequested(argc, argv, QStringLiteral("QNMTCrashRecovery APPPATH=<folder> LOGROOT=<log root> RESTART=<True|False>")))
        return 0;
    QApplication application(argc, argv);
    trace::Context component(QStringLiteral("QNMTCrashRecovery"), QStringLiteral("QNMTCrashRecovery"));
    frmQNMTRecovery form(component);
    form.Form_Load(modParseUtils::sfnCommandLineText(argc, argv));
    // A load that failed before the window showed leaves nothing to close it (it is logged).
    if (!form.isVisible()) return 0;
    return application.exec();
}
