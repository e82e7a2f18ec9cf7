// QNMTCrashRecovery: started by the editor while it goes down after a crash, with
// APPPATH=, LOGROOT= and RESTART=; it ends and restarts the editor of its own installation
// and waits to be closed.
#include "frmQNMTRecovery.h"
#include "modCrashRecovery.h"

#include "platform/forms/WindowPlacement.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/KnownKeys.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/toolkit/WritableFolders.h"
#include "shared/trace/Context.h"
#include "shared/trace/OwnFolders.h"
#include "shared/toolkit/HeadlessStart.h"

#include <QApplication>

namespace {
const QString kUsage = QStringLiteral("QNMTCrashRecovery APPPATH=<folder> LOGROOT=<log root> RESTART=<True|False>");
}

int main(int argc, char** argv) {
    if (modParseUtils::UsageRequested(argc, argv, kUsage)) return 0;
    const QString commandLine = modParseUtils::sfnCommandLineText(argc, argv);
    if (toolkit::refusedCommandLine(QStringLiteral("QNMTCrashRecovery"), commandLine, {}, kUsage)) return toolkit::kUsageErrorCode;
    if (!modCrashRecovery::CallersArgumentsGiven(commandLine)) {
        toolkit::tellFailure(QStringLiteral("QNMTCrashRecovery"),
                             QStringLiteral("started without the editor's arguments; nothing was ended or started. usage: ") + kUsage);
        return 2;
    }
    // It waits for the person to close its window; with nothing to show it on, nobody could.
    toolkit::chooseOffscreenWithoutDisplay();
    if (!toolkit::windowCanShow(QStringLiteral("QNMTCrashRecovery"))) return toolkit::kNoWindowCode;
    if (!toolkit::applicationFolderWritable(QStringLiteral("QNMTCrashRecovery"))) return toolkit::kJobFailedCode;
    QApplication application(argc, argv);
    forms::installWindowPlacement();
    trace::Context component(QStringLiteral("QNMTCrashRecovery"), QStringLiteral("QNMTCrashRecovery"));
    {
        trace::ContextScope scope(component);
        component.appTrace().modulePath = modAppTrace::OwnModulePath();
    }
    frmQNMTRecovery form(component);
    form.Form_Load(commandLine);
    if (form.refused()) {
        toolkit::tellFailure(QStringLiteral("QNMTCrashRecovery"),
                             QStringLiteral("an editor of another installation runs on the application folder; "
                                            "no editor was started"));
        return 1;
    }
    // A load that failed before the window showed leaves nothing to close it (it is logged).
    if (!form.isVisible()) {
        toolkit::tellFailure(QStringLiteral("QNMTCrashRecovery"), QStringLiteral("the recovery could not start; its log says why"));
        return 1;
    }
    return application.exec();
}
