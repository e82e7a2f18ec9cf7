// SysSnapshot: the state program starts it with AppDir=, LogDir=, DetailLog=, SummaryLog=,
// TraceLevel= and, when asked, LISTDLLS=TRUE and WORDPID=<id>; it writes a snapshot of the
// machine's state into the detail log and ends.
#include "frmStateLogger.h"

#include "platform/forms/WindowPlacement.h"
#include "platform/prompt/Prompt.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/OwnFolders.h"
#include "shared/toolkit/HeadlessStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (modParseUtils::UsageRequested(argc, argv, QStringLiteral("SysSnapshot AppDir=<folder> LogDir=<folder> DetailLog=<log> SummaryLog=<log> TraceLevel=<n> [LISTDLLS=TRUE [WORDPID=<id>]]")))
        return 0;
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
