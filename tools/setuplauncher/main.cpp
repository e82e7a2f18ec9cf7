// SetupLauncher: the state program starts it at the end of its shutdown, when a complete
// download waits, with APPPATH=<application folder> INSTALLPACKAGEPATH=<download folder>.
#include "Form1.h"

#include "platform/forms/WindowPlacement.h"
#include "platform/prompt/Prompt.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/HeadlessStart.h"
#include "shared/toolkit/KnownKeys.h"
#include "shared/toolkit/WritableFolders.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"

#include <QApplication>

int main(int argc, char** argv) {
    const QString usage = QStringLiteral("SetupLauncher APPPATH=<folder> INSTALLPACKAGEPATH=<folder>");
    if (modParseUtils::UsageRequested(argc, argv, usage)) return 0;
    if (toolkit::refusedCommandLine(QStringLiteral("SetupLauncher"), modParseUtils::sfnCommandLineText(argc, argv), {}, usage))
        return toolkit::kUsageErrorCode;
    // A box for an installation that failed, where one can be seen.
    toolkit::chooseOffscreenWithoutDisplay();
    if (!toolkit::applicationFolderWritable(QStringLiteral("SetupLauncher"))) return toolkit::kJobFailedCode;
    QApplication application(argc, argv);
    forms::installWindowPlacement();
    prompt::answerUnseenBoxes();
    trace::Context component("SetupLauncher", "SetupLauncher");
    setuplauncher::Form1 form(component);
    if (!form.Form_Load(modParseUtils::sfnCommandLineText(argc, argv))) {
        const QString why = form.refusal().isEmpty() ? QStringLiteral("the start failed; its log says why.") : form.refusal();
        toolkit::tellFailure(QStringLiteral("SetupLauncher"), why + QStringLiteral(" usage: ") + usage);
        return 2;
    }
    return application.exec();
}
