// SysSnapshot: the state program starts it with AppDir=, LogDir=, DetailLog=, SummaryLog=,
// TraceLevel= and, when asked, LISTDLLS=TRUE and WORDPID=<id>; it writes a snapshot of the
// machine's state into the detail log and ends.
#include "frmStateLogger.h"

#include "platform/forms/WindowPlacement.h"
#include "platform/prompt/Prompt.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/KnownKeys.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/OwnFolders.h"
#include "shared/toolkit/HeadlessStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    const QString usage = QStringLiteral("SysSnapshot AppDir=<folder> LogDir=<folder> DetailLog=<log> SummaryLog=<log> TraceLevel=<n> [LISTDLLS=TRUE [WORDPID=<id>]]");
    if (modParseUtils::UsageRequested(argc, argv, usage)) return 0;
    if (toolkit::refusedCommandLine(QStringLiteral("SysSnapshot"), modParseUtils::sfnCommandLineText(argc, argv), {}, usage))
        return toolkit::kUsageErrorCode;
    toolkit::chooseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    forms::installWindowPlacement();
    prompt::answerUnseenBoxes();
    trace::Context component("SysSnapshot", "SysSnapshot");
    trace::ContextScope scope(component);
    // Its own installation's folder, not the one the last editor run of another named.
    component.appTrace().modulePath = modAppTrace::OwnModulePath();
    frmStateLogger form(component);
    return form.Form_Load(modParseUtils::sfnCommandLineText(argc, argv));
}
