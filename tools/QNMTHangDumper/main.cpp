// QNMTHangDumper: asks the debug object whether an error of a routine calls for hang
// dumps, for a program that could not call the debug object itself at that moment.
#include "platform/com/Factory.h"
#include "platform/forms/WindowPlacement.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/HeadlessStart.h"
#include "shared/toolkit/KnownKeys.h"
#include "shared/toolkit/WritableFolders.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/HangDump.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "components/NorvaneDbg/clsDebug.h"

#include <QApplication>

using modAppTrace::GlobalTrace;

int main(int argc, char** argv) {
    const QString usage = QStringLiteral("QNMTHangDumper Routine=<routine> ErrNumToCheck=<error number>");
    if (modParseUtils::UsageRequested(argc, argv, usage)) return 0;
    if (toolkit::refusedCommandLine(QStringLiteral("QNMTHangDumper"), modParseUtils::sfnCommandLineText(argc, argv), {}, usage))
        return toolkit::kUsageErrorCode;
    QString routine, errorNumber;
    // Other keys pass without a trace.
    modParseUtils::ParseCommandLine(argc, argv, [&](const QString& name, const QString& value) {
        const QString key = name.toUpper();
        if (key == QStringLiteral("ROUTINE"))
            routine = value;
        else if (key == QStringLiteral("ERRNUMTOCHECK"))
            errorNumber = value;
    });
    // The tracing module always names both; a start without them (by hand) has no error to
    // diagnose and leaves the session's logs alone.
    if (routine.isEmpty() || errorNumber.isEmpty()) {
        toolkit::tellFailure(QStringLiteral("QNMTHangDumper"), QStringLiteral("Routine= and ErrNumToCheck= are needed. usage: ") + usage);
        return 2;
    }
    // A window system for the debug library's notice while the dumps are written; started
    // over a remote shell, the dumps are written all the same.
    toolkit::chooseOffscreenWithoutDisplay();
    if (!toolkit::applicationFolderWritable(QStringLiteral("QNMTHangDumper"))) return toolkit::kJobFailedCode;
    QApplication application(argc, argv);
    forms::installWindowPlacement();
    trace::Context component("QNMTHangDumper", "QNMTHangDumper");
    trace::Procedure proc(component, "modMain.Main");
    proc.logged([&] {
        modAppTrace::DefaultInitLogs(QString(), QStringLiteral("QNMTHangDumper"));
        GlobalTrace(proc.source(), QStringLiteral("Entering sub.  Command$ = ") + modParseUtils::sfnCommandLineText(argc, argv));
        proc.step();
        NorvaneDbg::RegisterClass();
        proc.step();
        auto debug = com::create<modAppTrace::DebugObject>(QString::fromLatin1(modAppTrace::kDebugObjectProgId));
        debug->Init(QStringLiteral("QNMTHangDumper"));
        debug->ParseErrorsToDiagnose();
        GlobalTrace(proc.source(), QStringLiteral("Calling DoHangDumpIfNecessary"));
        debug->DoHangDumpIfNecessary(errorNumber, routine);
        debug.reset();
        GlobalTrace(proc.source(), QStringLiteral("Exiting sub"));
    });
    return 0;
}
