// NorvaneSupport: asks why the editor was shut down early.
//
//   NorvaneSupport TYPE=2|3 PID=<editor's process> LOGPATH=<session's log folder> LOG=<detail log> [SHOWWARNING=True]
#include "frmNorvaneSupport.h"
#include "platform/forms/WindowPlacement.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/KnownKeys.h"
#include "shared/toolkit/HeadlessStart.h"
#include "shared/toolkit/WritableFolders.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    const QString usage = QStringLiteral("NorvaneSupport TYPE=2|3 PID=<process id> LOGPATH=<log folder> LOG=<detail log> [SHOWWARNING=True|False]");
    if (modParseUtils::UsageRequested(argc, argv, usage)) return 0;
    if (toolkit::refusedCommandLine(QStringLiteral("NorvaneSupport"), modParseUtils::sfnCommandLineText(argc, argv), {}, usage))
        return toolkit::kUsageErrorCode;
    toolkit::chooseOffscreenWithoutDisplay();
    if (!toolkit::applicationFolderWritable(QStringLiteral("NorvaneSupport"))) return toolkit::kJobFailedCode;
    QApplication application(argc, argv);
    forms::installWindowPlacement();
    trace::Context component("NorvaneSupport", "NorvaneSupport");
    trace::ContextScope scope(component);
    support::frmNorvaneSupport form;
    const QString commandLine = modParseUtils::sfnCommandLineText(argc, argv);
    QTimer::singleShot(0, &form, [&] { form.Form_Load(commandLine); });
    const int code = application.exec();
    return code != 0 ? code : form.exitCode();
}
