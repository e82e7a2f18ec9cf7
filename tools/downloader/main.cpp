// NorvaneDownloader: fetches a new release into a local folder and leaves "Download.flg" there
// once all of it arrived. The state program starts it with DOWNLOADPATCH=TRUE DownloadURL=<url>
// LocalDownloadDir=<folder> LogFile=<log> AccountFile=<file>; without arguments it prints its
// usage.
#include "Form1.h"

#include "platform/forms/WindowPlacement.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/KnownKeys.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/toolkit/HeadlessStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    const QString usage = QStringLiteral("NorvaneDownloader DOWNLOADPATCH=TRUE|FALSE DownloadURL=<https url> "
                                         "LocalDownloadDir=<folder> LogFile=<log> [AccountFile=<file>]");
    if (modParseUtils::UsageRequested(argc, argv, usage)) return 0;
    if (toolkit::refusedCommandLine(QStringLiteral("NorvaneDownloader"), modParseUtils::sfnCommandLineText(argc, argv), {}, usage))
        return toolkit::kUsageErrorCode;
    // Without its caller's arguments it has nothing to fetch, and goes nowhere by itself.
    if (modParseUtils::sfnCommandLineText(argc, argv).trimmed().isEmpty()) {
        toolkit::tellFailure(QStringLiteral("NorvaneDownloader"), QStringLiteral("nothing to fetch. usage: ") + usage);
        return 2;
    }
    toolkit::chooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    forms::installWindowPlacement();
    trace::Context component("NorvaneDownloader", "NorvaneDownloader");
    Form1 form(component);
    return form.Form_Load(modParseUtils::sfnCommandLineText(argc, argv));
}
