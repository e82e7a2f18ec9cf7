// A second program of the session: counts errors in the session statistics of the log
// folder given, as many times as asked (log folder, count); or, given "error" for the
// count, logs one error as a component's handler does.
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>

#include <string_view>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 3) return 2;
    trace::Context component("StatsWorker", "StatsWorker");
    trace::ContextScope enter(component);
    auto& s = component.appTrace();
    s.appPath = QString::fromLocal8Bit(argv[1]);
    s.logFolder = s.appPath.value();
    if (std::string_view(argv[2]) == "error") {
        s.detailLogPath = s.logFolder + QStringLiteral("/StatsWorker.log");
        trace::Procedure proc("modMain.Main");
        proc.logged([] { rt::raise(rt::err::Overflow); });
        return 0;
    }
    for (int i = 0, n = atoi(argv[2]); i < n; ++i) modAppTrace::IncrementFieldCount(SESSION_STAT_TYPE::statSeverity2Count);
    return 0;
}
