// NorvaneDownloader: fetches a new release into a local folder and leaves "Download.flg" there
// once all of it arrived. The state program starts it with DOWNLOADPATCH=TRUE DownloadURL=<url>
// LocalDownloadDir=<folder> LogFile=<log> AccountFile=<file>; started by hand it uses the user's
// defaults, shows its progress and starts the verified package.
#include "Form1.h"

#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (modParseUtils::UsageRequested(argc, argv,
                                      QStringLiteral("NorvaneDownloader [DOWNLOADPATCH=TRUE DownloadURL=<https url> "
                                                     "LocalDownloadDir=<folder> LogFile=<log> AccountFile=<file>]")))
        return 0;
    QApplication application(argc, argv);
    trace::Context component("NorvaneDownloader", "NorvaneDownloader");
    Form1 form(component);
    return form.Form_Load(modParseUtils::sfnCommandLineText(argc, argv));
}
