/*
 * Builds the servers for the tests and plays the part of the actions they run. The factories that
 * makeServer passes in keep each record they create, so a test can read what the server told its
 * parts. Work queued through post reaches ActionRunner::Start by way of the overrides, and Start
 * ends each action as outcomes says.
 */
#include "ServerFixture.h"

#include "requestserver/dispatch/ServerLink.h"

#include <QCoreApplication>

namespace ReqServer::fixture {

ActionRunner::ActionRunner() {
    // One override for each action number from 0 to 62. They capture this, so the runner owns them
    // and must not be moved.
    for (qint32 action = 0; action <= 62; ++action)
        overrides.push_back(std::make_unique<ActionOverride>(
            DBR_REQUEST_TYPE(action), [this, action](clsDatabaseRequest& request) { Start(request, DBR_REQUEST_TYPE(action)); }));
}

void ActionRunner::Start(clsDatabaseRequest& request, DBR_REQUEST_TYPE eAction) {
    // Noted before the outcome is applied, so an action that raises is listed too.
    started << request.ID() + QLatin1Char(':') + QString::number(qint32(eAction));
    const auto found = outcomes.find(qint32(eAction));
    // An action without an entry in outcomes counts as Done.
    switch (found == outcomes.end() ? Outcome::Done : found->second) {
    case Outcome::Done:
        RequiredServer().EnableRequestTimer();
        break;
    case Outcome::Closed:
        request.SetGlobalErrorMessage(QStringLiteral("Bad call to getWorkAsync()."));
        request.CloseRequest();
        break;
    case Outcome::Raises:
        rt::raise(-1, QStringLiteral("Workqueue object is nothing.  This is needed when uploading files"));
    // Neither closes the request nor enables the timer, so the action stays open.
    case Outcome::InFlight:
        break;
    }
}

ServerFixture::ServerFixture() = default;

ServerFixture::~ServerFixture() {
    // Runs while the timers, the runner and the test context still exist, as members are destroyed
    // only after this body.
    for (const auto& server : servers) server->Cleanup();
    QCoreApplication::sendPostedEvents();  // what the servers let go of is destroyed now
}

std::shared_ptr<clsReqServer> ServerFixture::makeServer(const QString& instance, DBRQUEUE queue) {
    ClientParts parts;
    // Called again for each replacement, so the last element is the current handler.
    parts.formHandler = [this] {
        formHandlers.push_back(std::make_shared<FormHandlerRecord>());
        return formHandlers.back();
    };
    parts.logInfo = [this] { return logInfo = std::make_shared<LogInfoRecord>(); };
    parts.crashHandler = [this] {
        crashHandlers.push_back(std::make_shared<CrashHandlerRecord>());
        return crashHandlers.back();
    };
    auto server = clsReqServer::Create(parts);
    const QString folder = test.folder().path();
    server->SetQuillonVersion(QStringLiteral("10.0"));
    // Log paths and trace level go in before the instance, whose trace line the tests look for.
    server->SetGlobalLogFile(test.context().appTrace().detailLogPath);
    server->SetGlobalSummaryLogFile(test.context().appTrace().summaryLogPath);
    server->SetDownloadPath(folder + QStringLiteral("/Downloads"));
    server->SetLogFilePath(folder);
    server->SetAppPath(folder);
    server->SetTraceLevel(TRACE_LEVEL::tlHEAVYDEBUG);
    server->SetInstance(instance);
    server->InitializeTimeOutMechanism(1.0);
    server->DatabaseRequests()->SetQueueType(queue);
    servers.push_back(server);
    return server;
}

std::shared_ptr<clsDatabaseRequest> ServerFixture::post(clsReqServer& server, const ActionList& actions,
                                                        bool discardable) {
    auto spec = server.NewRequestSpec();
    spec->SetActions(actions);
    spec->SetDiscardable(discardable);
    spec->SetCompletionAction(QNC_COMPLETION_ACTION::CA_HANDLELISTRETRIEVAL);
    return server.DatabaseRequests()->Add(*spec);
}

}  // namespace ReqServer::fixture
