#pragma once
// modAppTrace: the tracing and error-reporting module every program carries. Its state
// belongs to the current component (Context.h).
#include "components/enums/TraceEnums.h"

#include <QString>
#include <QtGlobal>

namespace modAppTrace {

// ---- Application folder, module paths and component identity
QString AppPath();
bool UseQuillonAppPath();
bool IsQuillonModule();
bool InQuillonDevEnv();
QString sfnAppDataFolder();
QString QuillonAppDataPath();
void CreateAppDataFolders();
QString ModulePath();
QString GetQuillonModulePath();
QString QuillonPathVal();
QString AppName();
void SetAppName(const QString& name);
QString ComponentName();
void SetComponentSuffix(const QString& suffix);
QString Version();
QString CrashHandlerFile();
QString CurrentUtteranceIDConfigFile();
QString SystemTimeStamp();
QString StripNulls(const QString& text);

// ---- Trace lines, detail log and the global tracer window
void GlobalTrace(const QString& source, const QString& message, TRACE_LEVEL level = TRACE_LEVEL::tlNORMALLOG,
                 bool showSource = true, bool traceEntry = false,
                 LOG_ENTRY_TYPE eventType = LOG_ENTRY_TYPE::letDefault, bool tracerFlag = false);
void GlobalLog(const QString& text, bool timeStamp, bool tracerFlag = false);
void WriteToDetailLog(const QString& text);
void OutputTraceLine(const QString& text);
bool UseSendTrace();
void SendTraceStatement(const QString& text, qint32 dataKind, bool tracerFlag);
quintptr GlobalTracerWindow();
void CloseQMNTGlobalTracer();
QString sfnDetailLogName();
QString LogRoot();
void DefaultInitLogs(const QString& prefix);
QString QuillonLogRoot();

// ---- Error reporting convention
// text may be extended (remote-call errors); buttons and title are accepted and unused.
qint32 ErrMsgBox(QString& text, qint32 buttons = 0, const QString& title = {}, bool explain = true);
bool DisplayErrorsToUser();
void SetDisplayErrorsToUser(bool value);
void GlobalErrorsLog(const QString& source, const QString& message, qint32 severity = 2, bool toSummary = true,
                     bool toErrorNode = true);
bool bfnRemoteCallError(const QString& text);
void ParseErrorText(const QString& text, QString& lineNumber, QString& errorNumber, QString& location,
                    QString& description);
QString ErrorNumberFromText(const QString& text, qint32& endPosition);
void ParseErrorSource(const QString& source, QString& module, QString& member);

}  // namespace modAppTrace
