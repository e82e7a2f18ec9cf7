// QuillonTimedCH: finishes the handling of a crash from outside the crashed process, with
// GLOBALLOG=, APPPATH=, WORDPID= and WAITSECS=.
#include "frmStartUp.h"

#include "platform/forms/WindowPlacement.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/HeadlessStart.h"
#include "shared/toolkit/KnownKeys.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"

#include <QApplication>

int main(int argc, char** argv) {
    const QString usage = QStringLiteral("QuillonTimedCH GLOBALLOG=<detail log> APPPATH=<folder> WORDPID=<id> WAITSECS=<seconds>");
    if (modParseUtils::UsageRequested(argc, argv, usage)) return 0;
    // Keys it does not know pass; a word that is no key is none of its caller's.
    if (toolkit::refusedCommandLine(QStringLiteral("QuillonTimedCH"), modParseUtils::sfnCommandLineText(argc, argv), {}, usage))
        return toolkit::kUsageErrorCode;
    // The crash is reported in the shared error box, which the user reads before the editor
    // starts again; without a display it is written to the terminal.
    toolkit::chooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    forms::installWindowPlacement();
    trace::Context component(QStringLiteral("QuillonTimedCH"), QStringLiteral("QuillonTimedCH"));
    frmStartUp form(component, [](int code) { QCoreApplication::exit(code); });
    form.Form_Load(modParseUtils::sfnCommandLineText(argc, argv));
    return application.exec();
}
