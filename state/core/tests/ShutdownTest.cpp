// The two-half shutdown: what may be dropped goes, the rest is waited for (within a bound).
#include "SessionFixture.h"

#include <QCoreApplication>

namespace QNMTState::testing {

namespace {

// Puts requests in a chosen state, calls ShutDown() and follows DBRShutDownWait() until the
// servers are released. post() queues one request and returns; a tick() is needed to start it, and
// that decides its fate, as the queued download here is dropped while running requests are waited
// for. Actions listed in runner->heldBack start but stay unfinished until finishHeldBack() lets
// one go. Timers are advanced by hand, so long waits take no real time.
void post(clsStateMain& state, DBR_REQUEST_TYPE action, QNC_COMPLETION_ACTION completion, DBRQUEUE queue) {
    auto spec = state.NewRequestSpec(queue);
    spec->SetActions({qint32(action)});
    state.PostDBR(spec, completion, queue);
}

}  // namespace

TEST_F(Session, ShutdownDropsTheQueuedDownloadWaitsForTheUploadThenReleasesTheServers) {
    initWithBatchLogin();
    tick(3);
    server->data().setLock(QStringLiteral("4711"), kLogin);
    folder.write("Downloads/Local_4711.cfg", "<Row>\r\n    <documentVersion>1</documentVersion>\r\n</Row>\r\n");
    folder.write("Downloads/Local_4711.xrn", "xrn");
    state->CurrentDownloadCollection()->Add(4711, 1, "0", appFile("Downloads/Local_4711.cfg"), "1");

    runner->heldBack = {qint32(DBR_REQUEST_TYPE::DBR_PINGSERVLET), qint32(DBR_REQUEST_TYPE::DBR_UPLOAD)};
    post(*state, DBR_REQUEST_TYPE::DBR_PINGSERVLET, QNC_COMPLETION_ACTION::CA_PINGFROMLOCATIONCHANGE, DBRQUEUE::qNormal);
    tick();
    // The ping, DBR00002 after the login's DBR00001, is still running in this queue, so the
    // download stays queued behind it as DBR00003. The upload gets its own number, UDBR00001, and
    // can start beside the ping.
    post(*state, DBR_REQUEST_TYPE::DBR_DOWNLOAD, QNC_COMPLETION_ACTION::CA_PLAINDOWNLOAD, DBRQUEUE::qNormal);
    state->UploadSingleFile(QStringLiteral("Local_4711.doc"), false);
    tick();
    ASSERT_EQ(runner->running.size(), 2u);  // the ping and the upload are under way

    // These raw pointers are good while the shutdown is waiting. Once the servers are released
    // they must not be used, which is why the later checks ask the state object again.
    std::vector<ReqServer::clsReqServer*> servers;
    for (qint32 q = 0; q < 3; ++q) servers.push_back(state->Server(DBRQUEUE(q)));
    state->ShutDown();
    EXPECT_TRUE(state->DBRShutDownWait());
    EXPECT_FALSE(state->DBRCActions()->Exists(QStringLiteral("DBR00003")));
    EXPECT_EQ(servers[0]->DatabaseRequests()->Item(QStringLiteral("DBR00003")), nullptr);
    for (auto* server : servers) {
        EXPECT_TRUE(server->ShutDownInProcess());
        // The timer has to stay open during the wait, because the pending requests still need it
        // to finish.
        EXPECT_FALSE(server->TimerBlocked());
    }
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("Request DBR00003 discarded")));
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("waiting for 2 pending database requests to complete: \r\n\tDBR00002\tUDBR00001")));

    finishHeldBack();  // the ping
    tick(2);
    EXPECT_TRUE(state->DBRShutDownWait());
    ASSERT_NE(state->Server(DBRQUEUE::qNormal), nullptr);

    finishHeldBack();  // the upload's file; its check-in follows
    tick(4);
    // Delivers what was posted to the event queue before the servers are expected to be gone.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(state->DBRShutDownWait());
    for (qint32 q = 0; q < 3; ++q) EXPECT_EQ(state->Server(DBRQUEUE(q)), nullptr);
    // One upload id is sent twice, as 203 and then 201, so the second step still gets through
    // after the shutdown has begun.
    EXPECT_EQ(runner->sent.filter(QStringLiteral("UDBR00001")),
              (QStringList{QStringLiteral("UDBR00001:203"), QStringLiteral("UDBR00001:201")}));
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("QuillonClient shutdown is completed.")));
}

TEST_F(Session, WithNothingPendingTheServersGoAtOnce) {
    initWithBatchLogin();
    tick(3);
    // Nothing is running, so the servers are gone when the call returns, without a tick or a
    // posted event.
    state->ShutDown();
    EXPECT_FALSE(state->DBRShutDownWait());
    EXPECT_EQ(state->Server(DBRQUEUE::qNormal), nullptr);
}

TEST_F(Session, TheWaitForARequestThatNeverCompletesIsBounded) {
    initWithBatchLogin();
    tick(3);
    runner->heldBack = {qint32(DBR_REQUEST_TYPE::DBR_PINGSERVLET)};
    post(*state, DBR_REQUEST_TYPE::DBR_PINGSERVLET, QNC_COMPLETION_ACTION::CA_PINGFROMLOCATIONCHANGE,
         DBRQUEUE::qUploadPriority);
    tick();
    state->Server(DBRQUEUE::qUploadPriority)->InitializeTimeOutMechanism(1000.0);  // its own monitor stays quiet
    state->ShutDown();
    ASSERT_TRUE(state->DBRShutDownWait());
    // The ping stays held back, so the passing of the limit is what ends the wait.
    timers.advance(clsStateMain::kShutdownWaitLimitMs);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(state->DBRShutDownWait());
    EXPECT_EQ(state->Server(DBRQUEUE::qUploadPriority), nullptr);
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("Pending requests did not complete within 300 seconds")));
}

}  // namespace QNMTState::testing

namespace QNMTState::testing {

TEST_F(Session, StaleDownloadsAreReleasedEveryQuarterHourUntilTheShutdown) {
    int releases = 0;
    SessionOperations operations;
    // A call that is not for stale downloads adds 100, so a total of 2 proves two stale releases
    // and no other kind.
    operations.ReleaseUntouchedDownloads = [&](bool stale) { releases += stale ? 1 : 100; };
    makeState(operations);
    initWithBatchLogin();
    tick(3);
    state->InitializeOptions(false);
    // Thirty steps of one minute cover two quarter hours, hence two releases. The same half hour
    // after ShutDown() must add none.
    for (int minute = 0; minute < 30; ++minute) timers.advance(60000);
    EXPECT_EQ(releases, 2);
    state->ShutDown();
    for (int minute = 0; minute < 30; ++minute) timers.advance(60000);
    EXPECT_EQ(releases, 2);
}

}  // namespace QNMTState::testing
