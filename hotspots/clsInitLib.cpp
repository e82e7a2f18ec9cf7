/*
 * Copies the host's log paths, trace level and application name into the library context's trace
 * settings, with an empty component suffix, so it belongs before the calls that should use them.
 */
#include "clsInitLib.h"

#include "LibraryContext.h"

namespace hotzone {

void clsInitLib::Init(const clsGeneralLogInfo& objLogInfo, const QString& sApp) {
    auto proc = procedure(QStringLiteral("clsInitLib.Init"));
    proc.topLevel([&] {
        auto& s = libraryContext().appTrace();
        s.componentSuffix = QString();
        s.componentName = sApp;
        s.detailLogPath = objLogInfo.GlobalLog();
        s.summaryLogPath = objLogInfo.GlobalSummaryLog();
        s.logFolder = objLogInfo.LogFilePath();
        s.traceLevel = qint32(objLogInfo.TraceLevel());
    });
}

}  // namespace hotzone
