#include "ModDownloader.h"

#include "platform/runtime/Convert.h"
#include "shared/toolkit/modUninstall.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ModDownloader {

Settings& settings() { return trace::current().module<Settings>(); }

void AssignCommandLineParm(const QString& name, const QString& value) {
    trace::Procedure proc(QStringLiteral("ModDownloader.AssignCommandLineParm"));
    proc.logged([&] {
        const QString key = name.toUpper();
        proc.step();
        if (key == QLatin1String("DOWNLOADURL")) {
            settings().downloadUrl = value;
        } else if (key == QLatin1String("LOCALDOWNLOADDIR")) {
            settings().localDownloadDir = value;
        } else if (key == QLatin1String("LOGFILE")) {
            auto& logs = trace::current().appTrace();
            logs.detailLogPath = value;
            logs.logFolder = modUninstall::GetPath(value);
            logs.summaryLogPath = value.chopped(qMin<qsizetype>(4, value.size())) + QStringLiteral("Summary.log");
            logs.traceLevel = qint32(TRACE_LEVEL::tlDEBUG);
            logs.componentName = QStringLiteral("NorvaneDownloader");
        } else if (key == QLatin1String("DOWNLOADPATCH")) {
            proc.step();
            settings().downloadPatch = rt::CBool(value);
        } else {
            modAppTrace::GlobalErrorsLog(QStringLiteral("Module1.AssignCommandlineParm"),
                                         QStringLiteral("Unexpected parameter in command line: ") + name, 2, true, true);
        }
    });
}

}  // namespace ModDownloader
