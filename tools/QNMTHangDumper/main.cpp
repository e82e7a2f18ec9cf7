// QNMTHangDumper: asks the debug object whether an error of a routine calls for a hang
// dump, for a program that could not call the debug object itself at that moment.
#include "platform/com/Factory.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/HangDump.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "tools/NorvaneDbg/clsDebug.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    if (modParseUtils::UsageRequested(argc, argv, QStringLiteral("QNMTHangDumper Routine=<routine> ErrNumToCheck=<error number>"))) return 0;
    QCoreApplication application(argc, argv);
    trace::Context component("QNMTHangDumper", "QNMTHangDumper");
    trace::Procedure proc(component, "modMain.Main");
    proc.logged([&] {
        modAppTrace::DefaultInitLogs(QString());
        QString routine, errorNumber;
        modParseUtils::ParseCommandLine(argc, argv, [&](const QString& name, const QString& value) {
            const QString key = name.toUpper();
            if (key == QStringLiteral("ROUTINE"))
                routine = value;
            else if (key == QStringLiteral("ERRNUMTOCHECK"))
                errorNumber = value;
            else
                modAppTrace::GlobalErrorsLog(QStringLiteral("modMain.AssignCommandLineParm"),
                                             QStringLiteral("Unexpected parameter in command line: ") + name);
        });
        NorvaneDbg::RegisterClass();
        proc.step();
        const auto debug = com::create<modAppTrace::DebugObject>(QString::fromLatin1(modAppTrace::kDebugObjectProgId));
        debug->Init(QStringLiteral("QNMTHangDumper"));
        debug->ParseErrorsToDiagnose();
        debug->DoHangDumpIfNecessary(errorNumber, routine);
    });
    return 0;
}
