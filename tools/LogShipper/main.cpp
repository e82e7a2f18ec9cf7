// LogShipper: the log uploader. Started with its KEY=value command line; the password of the
// upload account comes on standard input, where no other user can read it.
#include "frmLaunch.h"
#include "platform/forms/WindowPlacement.h"
#include "shared/toolkit/PipedSecret.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/KnownKeys.h"
#include "shared/toolkit/WritableFolders.h"
#include "shared/trace/Context.h"
#include "shared/toolkit/HeadlessStart.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    const QString usage = QStringLiteral("LogShipper LOGROOT=<log root> [PRIORITYTIMESTAMP=<time stamp>] [APPLICATIONID=<id>] [POSTSESSION=True|False] [SHOWPROGRESS=True|False] CURRENTLOGIN=<login> CURRENTSERVLETURL=<address>, the password on standard input");
    if (modParseUtils::UsageRequested(argc, argv, usage)) return 0;
    // A word no caller passes is refused before the logs and the window's time to read it.
    if (toolkit::refusedCommandLine(QStringLiteral("LogShipper"), modParseUtils::sfnCommandLineText(argc, argv), {}, usage))
        return toolkit::kUsageErrorCode;
    toolkit::chooseOffscreenWithoutDisplay();
    if (!toolkit::applicationFolderWritable(QStringLiteral("LogShipper"))) return toolkit::kJobFailedCode;
    QApplication application(argc, argv);
    forms::installWindowPlacement();
    trace::Context component("LogShipper", "LogShipper");
    trace::ContextScope scope(component);
    const QString password = toolkit::readPipedSecret().value_or(QString());
    const QString commandLine = modParseUtils::sfnCommandLineText(argc, argv);
    logshipper::frmLaunch form;
    QTimer::singleShot(0, &form, [&] { form.Form_Load(commandLine, password); });
    return application.exec();
}
