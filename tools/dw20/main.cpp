// QNMTDW20: started by the word processor with the command line meant for its own error
// reporter, which DW20.txt beside this program names.
#include "modMain.h"

#include "shared/toolkit/QuillonUtils.h"
#include "shared/toolkit/Usage.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "components/NorvaneDbg/clsDebug.h"
#include "editor/crashhandler/clsCrashHandler.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    if (toolkit::usageRequested(argc, argv,
                                "QNMTDW20 -x -s <number> [<further words>]\n"
                                "The word processor's error-reporter command line: a crash while the editor runs is\n"
                                "dumped; any other line goes on to the reporter that DW20.txt names."))
        return 0;
    if (const char* bad = toolkit::longSwitch(argc, argv)) return toolkit::unknownArgument("QNMTDW20", bad, "QNMTDW20 -x -s <number> [<further words>]");
    const QString commandLine = modParseUtils::sfnCommandLineText(argc, argv);
    if (commandLine.trimmed().isEmpty())
        return toolkit::usageError("QNMTDW20", "the word processor starts it with its error reporter's command line",
                                   "QNMTDW20 -x -s <number> [<further words>]");
    QCoreApplication application(argc, argv);
    trace::Context component(QStringLiteral("QNMTDW20"), QStringLiteral("QNMTDW20"));
    trace::ContextScope scope(component);
    NorvaneDbg::RegisterClass();
    QNMTCrashHandler::RegisterClass();
    return modMain::Main(commandLine,
                         {QCoreApplication::applicationDirPath(), [] { return QuillonUtils::QuillonProcessesRunning() > 0; }});
}
