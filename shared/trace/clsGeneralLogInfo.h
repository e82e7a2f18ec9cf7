#pragma once
// clsGeneralLogInfo: one component's log settings handed to another that writes its own
// logs (the transcription library's to its hot-spot library, a caller's to the time-out
// monitor). It only carries them: nothing is checked or converted, and the receiver takes
// its own copies when it is initialised. A trace level of 0, as a new object has, is
// taken as the normal level by the receiving tracing.
#include "shared/enums/TraceEnums.h"

#include <QString>

class clsGeneralLogInfo {
public:
    const QString& LogFilePath() const { return m_logFilePath; }
    void SetLogFilePath(const QString& sNewValue) { m_logFilePath = sNewValue; }
    const QString& GlobalLog() const { return m_globalLog; }
    void SetGlobalLog(const QString& sNewValue) { m_globalLog = sNewValue; }
    const QString& GlobalSummaryLog() const { return m_globalSummaryLog; }
    void SetGlobalSummaryLog(const QString& sNewValue) { m_globalSummaryLog = sNewValue; }
    TRACE_LEVEL TraceLevel() const { return m_traceLevel; }
    void SetTraceLevel(TRACE_LEVEL eNewValue) { m_traceLevel = eNewValue; }

private:
    QString m_logFilePath;
    QString m_globalLog;
    QString m_globalSummaryLog;
    TRACE_LEVEL m_traceLevel = TRACE_LEVEL(0);
};
