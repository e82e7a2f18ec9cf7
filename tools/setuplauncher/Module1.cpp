/*
 * Takes the command line's pairs into the settings of the current trace component and says what is
 * missing. Form1 has the parser call AssignCommandlineParm for the pairs first, then asks
 * MissingParameter and CheckParameters.
 */
#include "Module1.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace Module1 {

Settings& settings() { return trace::current().module<Settings>(); }

void AssignCommandlineParm(const QString& name, const QString& value) {
    trace::Procedure proc(QStringLiteral("Module1.AssignCommandlineParm"));
    proc.logged([&] {
        const QString key = name.toUpper();
        if (key == QLatin1String("APPPATH")) {
            settings().appPath = value;
            auto& logs = trace::current().appTrace();
            logs.logFolder = value + QStringLiteral("/logs");
            // The stamp goes down to the minute: October 30, 06:44 gives Downloader1030_0644.log,
            // and a second start in that minute gets the same names.
            const QDateTime now = rt::now();
            const QString stamp = now.toString(QStringLiteral("MMdd")) + QLatin1Char('_') + now.toString(QStringLiteral("hhmm"));
            logs.detailLogPath = logs.logFolder + QStringLiteral("/Downloader") + stamp + QStringLiteral(".log");
            logs.summaryLogPath = logs.logFolder + QStringLiteral("/Downloader") + stamp + QStringLiteral("Summary.log");
        } else if (key == QLatin1String("INSTALLPACKAGEPATH")) {
            settings().installPackagePath = value;
        } else {
            // An unknown name is logged, not raised, so the remaining pairs are still read.
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unrecognized parm name: ") + name, 2, true, true);
        }
    });
}

QString MissingParameter() {
    // An empty value counts as missing, and with both absent only the application path is named.
    if (settings().appPath.isEmpty()) return QStringLiteral("No App Path supplied in command line.");
    if (settings().installPackagePath.isEmpty()) return QStringLiteral("No install package path supplied in command line.");
    return {};
}

void CheckParameters() {
    trace::Procedure proc(QStringLiteral("Module1.CheckParameters"));
    // Unlike logged(), inner() lets the error through, so Form_Load fails.
    proc.inner([&] {
        proc.step();
        if (const QString missing = MissingParameter(); !missing.isEmpty()) rt::raise(-1, missing);
    });
}

}  // namespace Module1
