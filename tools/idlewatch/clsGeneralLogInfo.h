#pragma once
// IdleWatchV10.clsGeneralLogInfo: the creator's four log settings, handed to Init.
#include "components/enums/TraceEnums.h"

#include <QString>

namespace idlewatch {

class clsGeneralLogInfo {
public:
    const QString& LogFilePath() const { return m_logFilePath; }
    void SetLogFilePath(const QString& value) { m_logFilePath = value; }
    const QString& GlobalLog() const { return m_globalLog; }
    void SetGlobalLog(const QString& value) { m_globalLog = value; }
    const QString& GlobalSummaryLog() const { return m_globalSummaryLog; }
    void SetGlobalSummaryLog(const QString& value) { m_globalSummaryLog = value; }
    TRACE_LEVEL TraceLevel() const { return m_traceLevel; }
    void SetTraceLevel(TRACE_LEVEL value) { m_traceLevel = value; }

private:
    QString m_logFilePath;
    QString m_globalLog;
    QString m_globalSummaryLog;
    TRACE_LEVEL m_traceLevel = TRACE_LEVEL::tlNORMALLOG;
};

}  // namespace idlewatch
