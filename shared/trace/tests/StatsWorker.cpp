// A second program of the session: counts errors in the session statistics of the log
// folder given, as many times as asked (log folder, count).
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 3) return 2;
    trace::Context component("StatsWorker", "StatsWorker");
    trace::ContextScope enter(component);
    auto& s = component.appTrace();
    s.appPath = QString::fromLocal8Bit(argv[1]);
    s.logFolder = s.appPath.value();
    for (int i = 0, n = atoi(argv[2]); i < n; ++i) modAppTrace::IncrementFieldCount(SESSION_STAT_TYPE::statSeverity2Count);
    return 0;
}
