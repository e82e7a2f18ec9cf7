#pragma once
// A request server set up as the client session sets one up, with small working parts of
// the client library: a form handler that keeps what it is told, and actions that end as
// the test says.
#include "platform/win/Timers.h"
#include "requestserver/dispatch/ActionTable.h"
#include "requestserver/host/clsReqServer.h"
#include "requestserver/testsupport/ServerTestContext.h"

#include <QStringList>
#include <map>

namespace ReqServer::fixture {

struct FormHandlerRecord : IFormHandler {
    bool binaryRTF = false;
    qint32 cutoff = 0;
    QString instance;
    QString logFolder, globalLog, summaryLog;
    bool customDates = false;
    bool reinitialize = false;
    bool preparedForShutDown = false;
    bool truncateFlag = false;
    qint32 timeOutMs = 0;
    double timeOutMinutes = 0;
    idlewatch::clsIdleWatch* monitor = nullptr;
    TRACE_LEVEL traceLevel = TRACE_LEVEL::tlNORMALLOG;

    void SetBinaryRTFUploadsImplemented(bool value) override { binaryRTF = value; }
    void SetCutoffForRTFTextUpload(qint32 kilobytes) override { cutoff = kilobytes; }
    void SetGlobalLogFile(const QString& path) override { globalLog = path; }
    void SetGlobalSummaryLogFile(const QString& path) override { summaryLog = path; }
    void InitializeTimeOutMechanism(qint32 ms, idlewatch::clsIdleWatch& watch, double minutes) override {
        timeOutMs = ms;
        monitor = &watch;
        timeOutMinutes = minutes;
    }
    void SetInstance(const QString& value) override { instance = value; }
    void SetLogFilePath(const QString& folder) override { logFolder = folder; }
    void PrepareForShutDown() override { preparedForShutDown = true; }
    bool Reinitialize() const override { return reinitialize; }
    void SetTraceLevel(TRACE_LEVEL level) override { traceLevel = level; }
    void TruncateRequest() override { truncateFlag = true; }
    void TurnOffTruncateFlag() override { truncateFlag = false; }
    void SetUseCustomDateFormat(bool value) override { customDates = value; }
};

struct LogInfoRecord : ILogInfo {
    QString globalLog, summaryLog;
    void SetGlobalLogFile(const QString& path) override { globalLog = path; }
    void SetGlobalSummaryFile(const QString& path) override { summaryLog = path; }
};

struct CrashHandlerRecord : ICrashHandler {
    QString appName;
    bool vectored = false;
    bool crashDue = false;
    void Init(bool, const QString& sAppName, bool bAddVector) override {
        appName = sAppName;
        vectored = bAddVector;
    }
    bool ForceCrash(const QString&) override { return crashDue; }
};

// How an action ends: done (the timer runs again), closed with an error, or a failure
// raised while it starts.
enum class Outcome { Done, Closed, Raises, InFlight };

// Stands in for the client-library classes of every action while it lives.
struct ActionRunner {
    ActionRunner();
    QStringList started;  // "ID:action"
    std::map<qint32, Outcome> outcomes;
    void Start(clsDatabaseRequest& request, DBR_REQUEST_TYPE eAction);
    std::vector<std::unique_ptr<ActionOverride>> overrides;
};

class ServerFixture {
public:
    ServerFixture();
    ~ServerFixture();

    // A server set up as the client session does, with its logs those of the test's context
    // (test.traceLines() reads them).
    std::shared_ptr<clsReqServer> makeServer(const QString& instance, DBRQUEUE queue);
    // Posts a spec with these actions to a server's queue.
    std::shared_ptr<clsDatabaseRequest> post(clsReqServer& server, const ActionList& actions,
                                             bool discardable = false);
    // The request timer's next tick: at once after work was posted, else one interval on.
    void tick() { timers.fireNext(1000); }

    ServerTestContext test;
    win::TimerOverride timers;
    std::shared_ptr<ActionRunner> runner = std::make_shared<ActionRunner>();
    std::vector<std::shared_ptr<FormHandlerRecord>> formHandlers;
    std::vector<std::shared_ptr<CrashHandlerRecord>> crashHandlers;
    std::shared_ptr<LogInfoRecord> logInfo;
    std::vector<std::shared_ptr<clsReqServer>> servers;
};

}  // namespace ReqServer::fixture
