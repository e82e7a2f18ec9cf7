// CorrectionLoader: imports a ShortCut or Dictaphone expansion list into the word processor's
// AutoCorrect. With BACKUPPATH=<folder> and/or RESTOREPATH=<folder> it copies the word
// processor's AutoCorrect list and Normal template into or back from those folders and ends.
#include "frmTransfer.h"

#include "platform/forms/WindowPlacement.h"
#include "platform/prompt/Prompt.h"
#include "shared/toolkit/Usage.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/WritableFolders.h"
#include "shared/trace/Context.h"
#include "shared/trace/OwnFolders.h"
#include "shared/toolkit/HeadlessStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (toolkit::usageRequested(argc, argv,
                                "CorrectionLoader [BACKUPPATH=<folder>] [RESTOREPATH=<folder>]\n"
                                "Without switches it opens its window to import an expansion list into AutoCorrect.\n"
                                "  BACKUPPATH   copies the AutoCorrect list and the Normal template into the folder\n"
                                "  RESTOREPATH  copies them back from the folder (after the backup when both are given)"))
        return 0;
    const QString commandLine = modParseUtils::sfnCommandLineText(argc, argv);
    toolkit::chooseOffscreenWithoutDisplay();
    // Without switches its job is its window.
    if (commandLine.trimmed().isEmpty() && !toolkit::windowCanShow(QStringLiteral("CorrectionLoader"))) return toolkit::kNoWindowCode;
    if (!toolkit::applicationFolderWritable(QStringLiteral("CorrectionLoader"))) return toolkit::kJobFailedCode;
    QApplication application(argc, argv);
    forms::installWindowPlacement();
    prompt::answerUnseenBoxes();
    trace::Context component("PhraseCarrier", "CorrectionLoader");
    trace::ContextScope scope(component);
    // Its own installation's folder, not the one the last editor run of another named.
    component.appTrace().modulePath = modAppTrace::OwnModulePath();
    int exitCode = -1;
    correctionloader::frmTransfer::Outside outside;
    outside.endProcess = [&exitCode](int code) {
        exitCode = code;
        QCoreApplication::exit(code);
    };
    correctionloader::frmTransfer form(component, outside);
    form.Form_Load(commandLine);
    if (exitCode >= 0) return exitCode;
    return application.exec();
}
