#pragma once
// modAppTrace: the tracing and error-reporting module every program carries. Its state
// belongs to the current component (Context.h).
#include "shared/enums/TraceEnums.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

namespace trace {
class Context;
}

namespace modAppTrace {

// ---- Application folder, module paths and component identity
QString AppPath();
// The crash flag file: while it is there, an error ends the process that records it.
QString CrashFlagFile();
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
// The file of a program of the system in a folder ("QuillonMT" for the editor).
QString ProgramFile(const QString& folder, const QString& program);

// ---- Trace lines, detail log and the global tracer window
inline constexpr const char* kTracerCaption = "GlobalTracer - QuillonMT";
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
// The log root of a session started at time: "MMMdd_hhnn" ("Mar07_1405").
QString sfnLogRootAt(const QDateTime& time);
QString sfnDetailLogName();
// The root in the detail log's name: the first "MMMdd_hhnn" in it, else its first ten letters.
QString LogRoot();
// The logs of a program or library without a host's: "<prefix><root>.log", the root the
// running session's, else the time now and, without a prefix, `ownName` before it.
void DefaultInitLogs(const QString& prefix, const QString& ownName = {});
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
qint32 lfnBackwardsInstr(const QString& text, const QString& sought, qint32 length = -1);

// ---- Crash detection and editor restart
bool bfnCrashDetected();
// Ends the editor's other processes, optionally starts the editor again and ends this one.
// No editor is started while another one (of another installation) still runs on the
// application folder. True when the editor was started again.
bool CallTerminateQuillon(qint32& processId, bool userShutdown, bool restart, bool exitProcess);
// The editor's restart line: the editor in quotes, " PID=" and " USERSHUTDOWN=" True or False.
QString sfnRestartCommandLine(qint32 processId, bool userShutdown);

// ---- Errors log
void AppendErrorNode(qint32 severity, const QString& description, bool displayed, const QString& errorNumber,
                     const QString& lineNumber, const QString& routine);
void WriteErrorNode(const QString& logName, const QString& firstOccurrence, const QString& severity, bool displayed,
                    const QString& errorNumber, const QString& description, const QString& component,
                    const QString& module, const QString& member, const QString& lineNumber);
QString GetErrorLogFullPath(const QString& logName);
// The errors folder beside a log folder: its last "/Logs" (any case) made "/Errors"; a log folder
// with another name keeps its errors itself.
QString ErrorsFolderBeside(const QString& logFolder);
QString EncodeForInternalXML(const QString& text);
QString EncodeForXML(const QString& text);
QString XMLVersionStatement();
QString NodeStart(const QString& name, qint32 level);
QString NodeEnd(const QString& name, qint32 level);
enum class NodeKind : qint32 { Text = 0, Numeric = 1, Date = 2 };
QString CompleteNode(const QString& name, const QString& value, qint32 level, NodeKind kind);
bool bfnGoodDataType(const QString& value, NodeKind kind);
void InitializeErrorsLog(const QString& path);
QString sfnErrorsLog();

// ---- Message boxes
qint32 MsgBox(const QString& prompt, qint32 buttons, const QString& title = {}, qint32 severity = 3);
// The same box, answered by its default button once it has stood `ms` unanswered.
qint32 MsgBoxStandingAtMost(const QString& prompt, qint32 buttons, const QString& title, qint32 severity, int ms);
// The same box and logs, but no call waits for its answer: what runs on goes on while it is
// up, so a wait for the busy event (a dictation more urgent than the open one) ends when it
// closes. Its answer goes to the logs of `owner`, the component that showed it.
void ShowMsgBox(const QString& prompt, qint32 buttons, const QString& title, qint32 severity,
                const std::shared_ptr<trace::Context>& owner);
// The text without the server's exception-class prefix ("com.Norvane.penman.Class: ").
QString sfnRemoveExceptionPrefix(const QString& text);
void SuppressMessageBoxes(bool suppress);
bool MessageBoxesSuppressed();
void ResumeMessageBoxes(QStringList& messages, qint32& count);
void ShowSuppressedMessages(const QStringList& messages);
QString sfnFormatMsgboxForLog(const QString& text);
QString sfnMsgboxReturn(qint32 answer);
// Marks document or patient text inside a box's prompt: the box shows it, while the logs,
// the errors log and the debugger output hold it only at the heavy-debug trace level.
QString DocumentTextInBox(const QString& text);
inline constexpr const char* kBusyEventName = "QuillonBusyEvent";

// ---- Hang-dump trigger and process-monitor signals
bool MonitorForHangDumps();
bool DiagnoseThisComponent();
bool DebuggerObjectInitialized();
bool InModalState();
void CloseProcessMonitor();
void SendLoggerProcMonMessage();
bool ForceRepro(const QString& key);
// A developer's switch of the test file LabTest.ini in the application folder: false without
// the file, the key or a value that reads as a Boolean.
bool LabTestSwitch(const QString& section, const QString& key);
// A developer's time of LabTest.ini in milliseconds (a whole number above 0); `fallback` without
// the file or the key, and, logged, for a value that is no such number.
qint32 LabTestMs(const QString& section, const QString& key, qint32 fallback);

// ---- Summary log, abnormal ends
void GlobalSummaryLog(const QString& source, const QString& message, bool blankLine = true, bool fourth = true,
                      bool header = true, bool alsoTrace = true);
QString SummaryLogMessage(const QString& source, const QString& message, bool blankLine, bool fourth, bool header);
void WriteToSummaryLog(const QString& line);
void SummaryLogEvents(LOG_ENTRY_TYPE eventType, const QString& text);
// The summary text of a productivity event; empty when the event has none.
QString sfnSummaryEventText(LOG_ENTRY_TYPE eventType, const QString& text);
qint32 CurBytesPerSecond();
void SetBytesPerSecond(qint32 bytes);
void ClearBytesPerSecond();
void InitAbendFile();
void MarkAbnormalProcessEnd(const QString& reason);
QString sfnAbendInfo();

// ---- Session statistics
QString sfnSessionStatIniName();
QString sfnSessionStatFieldName(SESSION_STAT_TYPE field);
void WriteSessionStat(SESSION_STAT_TYPE field, const QString& value);
QString sfnReadSessionStat(SESSION_STAT_TYPE field);
void IncrementFieldCount(SESSION_STAT_TYPE field);
void LogSessionEnd();
void LogMachine(const QString& machine);
void LogUser(const QString& login);
void LogVersion(const QString& version);
void LogInstitution(const QString& institution, const QString& realm);
void AppendSessionStatRecord();
void LogPrematureShutDown(const QString& source, const QString& message);
void InitializeSessionStats();

// ---- Productivity log
void LogProductivityEvent(LOG_ENTRY_TYPE eventType, const QString& text);
QString sfnProductivityLog(const QString& dictationId);
QString CurrentProductivityLog();
void SetCurrentDictation(const QString& dictationId);
// Keystroke counting of the word processor's edit window; a program without the hook counts 0.
qint32 lfnKeyStrokesInSegment();
void StartKeyStrokeSegment();

// ---- Log upload and process start
inline constexpr const char* kLogShipperCaption = "Quillon Log Uploader";
void InvokeLogShipper(const QString& logRoot, bool postSession, const QString& login, const QString& password,
                      const QString& servletUrl);
// The uploader's arguments; the password is not among them (it goes on standard input).
QString sfnLogShipperArguments(const QString& logRoot, bool postSession, const QString& login, const QString& servletUrl);
bool bfnLogShipperRunning(quintptr& window, const QString& caption);
bool UploadEnabled();
QString sfnWindowText(quintptr window);

}  // namespace modAppTrace
