// QuillonDiagnostics: started by the log uploader with Log=, User=, Institution=, Login=,
// URL= and ServletAddress= (the password on standard input) it uploads the dumps unseen;
// started by the user without a command line it shows its main window.
#include "frmMain.h"

#include "platform/forms/WindowPlacement.h"
#include "shared/editorutil/HelpWindow.h"
#include "shared/toolkit/PipedSecret.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "components/NorvaneDbg/clsDebug.h"
#include "shared/toolkit/HeadlessStart.h"
#include "shared/toolkit/KnownKeys.h"

#include <QApplication>

int main(int argc, char** argv) {
    const QString usage = QStringLiteral("QuillonDiagnostics [Log=<detail log> User=<login> Institution=<institution> Login=<upload login> URL=<host> ServletAddress=<path>], the password on standard input");
    if (modParseUtils::UsageRequested(argc, argv, usage)) return 0;
    const QString commandLine = modParseUtils::sfnCommandLineText(argc, argv);
    // Keys it does not know pass; a word that is no key is none of its caller's.
    if (toolkit::refusedCommandLine(QStringLiteral("QuillonDiagnostics"), commandLine, {}, usage)) return toolkit::kUsageErrorCode;
    toolkit::chooseOffscreenWithoutDisplay();
    // Without a command line its job is its window.
    if (commandLine.trimmed().isEmpty() && !toolkit::windowCanShow(QStringLiteral("QuillonDiagnostics"))) return toolkit::kNoWindowCode;
    QApplication application(argc, argv);
    forms::installWindowPlacement();
    modHelpFile::installWindowHelp();
    trace::Context component("QuillonDiagnostics", "QuillonDiagnostics");
    trace::ContextScope scope(component);
    NorvaneDbg::RegisterClass();
    // A caller hands the password through a pipe, where no other user can read it.
    const std::optional<QString> password = commandLine.trimmed().isEmpty() ? std::nullopt : toolkit::readPipedSecret();
    frmMain form(component);
    if (!form.Form_Load(commandLine, password)) return form.exitCode();
    return application.exec();
}
