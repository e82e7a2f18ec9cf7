/*
 * Drives the request server's timer by hand through ServerFixture and checks what a tick does:
 * start an action, raise the completion or let the queue rest. A test makes a server, subscribes a
 * completion handler where it needs one, posts requests and then calls tick, or moves the
 * fixture's timers when the delay itself matters. Results are read from the runner's started list,
 * whose entries such as DBR00001:10 give request and action, and from the logs, the prompts and
 * the queue. A handler must be subscribed before the tick that raises the completion. Each test
 * builds a fresh fixture, so its requests are numbered from DBR00001.
 */
#include "ServerFixture.h"

#include <gtest/gtest.h>

using namespace ReqServer;
using fixture::Outcome;
using fixture::ServerFixture;

namespace {
// A client's completion handler that acknowledges at the n-th raise (never with 0).
struct Client {
    qint32 acknowledgeAt = 1;
    QStringList completed;
    qint32 raises = 0;
    com::Subscription subscription;
    // The handler captures this, so a Client must stay at its address once connected; copying or
    // moving it would leave the handler counting in the old object.
    void connect(clsReqServer& server) {
        subscription = server.DatabaseRequestComplete.subscribe([this](std::shared_ptr<clsDatabaseRequest>& request, bool& bReceived) {
            // Counted before the comparison below, so the first raise is number 1 and an
            // acknowledgeAt of 0 can never match.
            ++raises;
            completed << request->ID();
            if (raises == acknowledgeAt) bReceived = true;
        });
    }
};

// A server with two one-action requests posted, the first of them started.
std::shared_ptr<clsReqServer> firstOfTwoStarted(ServerFixture& f) {
    // The requests become DBR00001 with action 10 and DBR00002 with action 11. The single tick
    // starts only the first, which leaves its completion and the second start to the caller's next
    // tick.
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    f.post(*server, {10});
    f.post(*server, {11});
    f.tick();
    return server;
}
}  // namespace

TEST(TimerLoop, ThreeActionsRunOnePerTickThenTheCompletionIsRaised) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    Client client;
    client.connect(*server);
    const auto request = f.post(*server, {29, 30, 11});
    auto generic = request->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_TEMPLATELIST);

    // Each pass is one tick and one action, in the order posted. The completion list must stay
    // empty even after the last action has started, because the raise belongs to a tick of its
    // own.
    for (const char* expected : {"DBR00001:29", "DBR00001:30", "DBR00001:11"}) {
        f.tick();
        EXPECT_EQ(f.runner->started.last(), QLatin1String(expected));
        EXPECT_TRUE(client.completed.isEmpty());
    }
    EXPECT_EQ(request->ActionsRemaining(), 0);
    f.tick();
    EXPECT_EQ(client.completed, QStringList({"DBR00001"}));
    EXPECT_FALSE(request->Active());
    // An acknowledged request leaves the queue in the same tick that raised its completion, and
    // with nothing left the timer goes off.
    EXPECT_EQ(server->DatabaseRequests()->Count(), 0);
    EXPECT_FALSE(server->DatabaseRequests()->RequestActive());
    EXPECT_FALSE(server->TimerWindow()->tmrRequest.Enabled());
    EXPECT_EQ(f.test.traceLinesWith("No more requests pending. Exiting with timer disabled.").size(), 1);
    // A Pass line is logged for a raise that nobody acknowledged; this client accepts the first
    // one.
    EXPECT_TRUE(f.test.errorsLogged("Pass ").isEmpty());

    // A later request starts the loop again through Add, and runs after one tick.
    f.post(*server, {10});
    f.tick();
    // Numbering goes on at DBR00002 although the queue was empty in between.
    EXPECT_EQ(f.runner->started.last(), "DBR00002:10");
    EXPECT_NE(generic, nullptr);
}

// Posted work starts at once: a request on an idle queue and an action that is over wake
// the loop at the next turn of the event loop. What the loop waits out stays a wait: the
// retry's five seconds, and a blocked timer, which re-enables itself without spinning.
TEST(TimerLoop, PostedWorkRunsAtOnceAndOnlyRetriesAndABlockedTimerWait) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    Client client;
    client.connect(*server);
    const win::DWORD start = win::GetTickCount();
    f.post(*server, {10, 11});
    // Advancing by zero runs only what is due now. Two actions and the completion all fit in, so
    // none of these steps waited for an interval.
    f.timers.advance(0);
    EXPECT_EQ(f.runner->started, QStringList({"DBR00001:10", "DBR00001:11"}));
    EXPECT_EQ(client.completed, QStringList({"DBR00001"}));
    EXPECT_EQ(win::GetTickCount() - start, 0u);
    EXPECT_FALSE(server->TimerWindow()->tmrRequest.Enabled());

    // An action in flight does not end by itself, so the test decides when it is over by calling
    // EnableRequestTimer further down.
    f.runner->outcomes[12] = Outcome::InFlight;
    f.post(*server, {12});
    f.timers.advance(0);
    server->SetTimerBlocked(true);
    server->EnableRequestTimer();  // the action is over while a client walks the queue
    // The first tick is due at once but finds the timer blocked. It re-arms at the normal
    // interval, so a second tick at zero delay must find nothing to fire.
    EXPECT_TRUE(f.timers.fireNext(0));
    EXPECT_FALSE(f.timers.fireNext(0)) << "a blocked timer ticks at its interval";
    EXPECT_TRUE(server->TimerWindow()->tmrRequest.Enabled());
    server->SetTimerBlocked(false);
    // With the block lifted, the tick that was waiting comes within a second and completes
    // DBR00002.
    EXPECT_TRUE(f.timers.fireNext(1000));
    EXPECT_EQ(client.completed.mid(0, 2), QStringList({"DBR00001", "DBR00002"}));

    server->ArmRequestTimer(clsDatabaseRequest::kRetryWaitMs);
    // One millisecond short of the retry wait nothing may fire, which shows that the delay passed
    // to ArmRequestTimer is kept in full.
    EXPECT_FALSE(f.timers.fireNext(clsDatabaseRequest::kRetryWaitMs - 1));
    server->StopAllRequests();
}

TEST(TimerLoop, TheCompletionIsRaisedUntilAcknowledged) {
    struct Case {
        qint32 acknowledgeAt;
        qint32 raises;
        qint32 passLines;
    };
    // Acknowledged at the first raise, no Pass line is logged. Acknowledged at the third, the two
    // refused raises log one each. Never acknowledged, five raises log five lines, numbered 0 to
    // 4, and then the server gives up.
    for (const Case& c : {Case{1, 1, 0}, Case{3, 3, 2}, Case{0, 5, 5}}) {
        ServerFixture f;
        auto server = f.makeServer("1", DBRQUEUE::qNormal);
        Client client;
        client.acknowledgeAt = c.acknowledgeAt;
        client.connect(*server);
        const auto request = f.post(*server, {10});
        const auto generic = request->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_PINGSERVLET);
        // This second subscriber never touches the acknowledgement. It only looks at the request
        // during each raise, so the client's count decides the case.
        const auto check = server->DatabaseRequestComplete.subscribe([&](std::shared_ptr<clsDatabaseRequest>& r, bool&) {
            // Each raise hands the answers out afresh.
            EXPECT_EQ(r->GenericRequests()->NextAction(DBR_REQUEST_TYPE::DBR_PINGSERVLET, REQUEST_STATE::NotRetrieved),
                      generic);
        });
        f.tick();
        // The first tick starts the action and this one raises the completion, repeating the raise
        // within the same tick until it is acknowledged or given up.
        f.tick();
        EXPECT_EQ(client.raises, c.raises) << c.acknowledgeAt;
        EXPECT_EQ(f.test.errorsLogged("\tPass ").size(), c.passLines) << c.acknowledgeAt;
        // Holds for all three cases: an unacknowledged request leaves the queue as well and does
        // not hold up later ones.
        EXPECT_EQ(server->DatabaseRequests()->Count(), 0);
        if (c.acknowledgeAt == 0) {
            EXPECT_EQ(f.test.errorsLogged("Pass 4: Exiting sub").size(), 1);
            // Not dropped silently: logged with its identity, its answers still there to take.
            const QStringList unacknowledged = f.test.errorsLogged("DBR00001 was not acknowledged");
            ASSERT_EQ(unacknowledged.size(), 1);
            EXPECT_TRUE(unacknowledged[0].endsWith("\tSeverity: 2")) << unacknowledged[0].toStdString();
            EXPECT_FALSE(generic->Retrieved());
        }
    }
}

TEST(TimerLoop, CancelAllCompletesTheCurrentRequestAndStartsNoOther) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    Client client;
    client.connect(*server);
    f.post(*server, {10});
    f.post(*server, {10});
    f.tick();
    server->SetCancelAllRequests(true);
    EXPECT_TRUE(server->CancelAllRequests());
    EXPECT_EQ(f.test.traceLinesWith("Set CancelAllRequests = True").size(), 1);
    // The first tick completes the request that had already started; the second shows that the
    // other one is still not picked up. It stays in the queue, and the timer is off.
    f.tick();
    f.tick();
    EXPECT_EQ(client.completed, QStringList({"DBR00001"}));
    EXPECT_EQ(f.runner->started, QStringList({"DBR00001:10"}));
    EXPECT_EQ(server->DatabaseRequests()->Count(), 1);
    EXPECT_FALSE(server->TimerWindow()->tmrRequest.Enabled());
}

// The releases behind a cancel still go, in their order: the server gets its locks back.
TEST(TimerLoop, CancelAllSparesTheReleasesBehindIt) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    QStringList completed;
    const com::Subscription subscription = server->DatabaseRequestComplete.subscribe(
        [&](std::shared_ptr<clsDatabaseRequest>& request, bool& bReceived) {
            completed << request->ID();
            bReceived = true;
        });
    const qint32 release = qint32(DBR_REQUEST_TYPE::DBR_UNCHECKOUT);
    // In order these become DBR00001 to DBR00004, with the releases at 2 and 4 and ordinary work
    // at 1 and 3.
    for (const ActionList& actions : {ActionList{10}, ActionList{release}, ActionList{10}, ActionList{release}})
        f.post(*server, actions);
    f.tick();
    server->SetCancelAllRequests(true);
    // Six ticks are more than the three completions need, so DBR00003 had its chance to run and
    // was held back by the cancel. It is the one request still counted at the end.
    for (int i = 0; i < 6; ++i) f.tick();
    EXPECT_EQ(completed, QStringList({"DBR00001", "DBR00002", "DBR00004"}));
    EXPECT_EQ(server->DatabaseRequests()->Count(), 1);
}

TEST(TimerLoop, TruncationAtShutdownEndsTheRunningRequest) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    Client client;
    client.connect(*server);
    // Action 10 stays in flight, so the request is still running when the shutdown begins and its
    // action 11 has not started.
    f.runner->outcomes[10] = Outcome::InFlight;
    const auto running = f.post(*server, {10, 11}, true);
    const auto upload = f.post(*server, {12});
    f.tick();
    ASSERT_EQ(f.runner->started, QStringList({"DBR00001:10"}));

    server->SetShutDownInProcess(true);
    EXPECT_TRUE(f.formHandlers.back()->preparedForShutDown);
    server->TruncateRequest();
    EXPECT_TRUE(f.formHandlers.back()->truncateFlag);
    // Truncating the request sets its error message and brings in a second form handler. The flag
    // set through the server stays on the first handler, and the new one starts without it.
    running->TruncateRequest();
    EXPECT_EQ(running->GlobalErrorMessage(), "Request truncated.");
    // An assertion that stops the test, since the lines below index the second handler. It must
    // serve the same instance and the same idle watch as the server.
    ASSERT_EQ(f.formHandlers.size(), 2u);
    EXPECT_EQ(f.formHandlers[1]->instance, "1");
    EXPECT_EQ(f.formHandlers[1]->monitor, server->IdleWatch());
    EXPECT_FALSE(f.formHandlers[1]->truncateFlag);

    // One tick both completes the truncated request, without ever starting its action 11, and
    // starts the upload behind it.
    f.tick();
    EXPECT_EQ(client.completed, QStringList({"DBR00001"}));
    EXPECT_EQ(f.test.traceLinesWith("Deactivating request: DBR00001.  Truncate = True").size(), 1);
    EXPECT_EQ(f.runner->started.last(), "DBR00002:12");
    EXPECT_EQ(server->DatabaseRequests()->Count(), 1);
    EXPECT_NE(upload, nullptr);
}

TEST(TimerLoop, BlockedIdleAndFailingTicks) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    // A reference into the server's timer window, so it must not be used after the server is gone.
    auto& timer = server->TimerWindow()->tmrRequest;

    f.tick();
    EXPECT_FALSE(timer.Enabled());
    // Switched on by hand, because an idle queue keeps the timer off. The single trace line
    // counted below comes from this second tick, not from the first.
    timer.SetEnabled(true);
    f.tick();
    EXPECT_EQ(f.test.traceLinesWith("Timer fired with no request active").size(), 1);
    EXPECT_FALSE(timer.Enabled());

    f.post(*server, {10, 11});
    server->SetTimerBlocked(true);
    // Repeated on purpose: the setter traces each call, not each change, hence two lines.
    server->SetTimerBlocked(true);
    EXPECT_EQ(f.test.traceLinesWith("TimerBlocked set to: True").size(), 2);
    // Blocked ticks start nothing but leave the timer enabled; otherwise the queue would stay
    // asleep once the block is lifted.
    f.tick();
    f.tick();
    EXPECT_TRUE(f.runner->started.isEmpty());
    EXPECT_TRUE(timer.Enabled());
    server->SetTimerBlocked(false);

    // A start that raises is logged (no box stops the queue), and the request ends with
    // the error instead of leaving the queue stopped.
    f.runner->outcomes[10] = Outcome::Raises;
    f.tick();
    EXPECT_TRUE(f.test.prompts().shown().empty());
    EXPECT_EQ(f.test.errorsLogged("Workqueue object is nothing.").size(), 1);
    const auto request = server->DatabaseRequests()->CurrentRequest();
    EXPECT_TRUE(request->GlobalErrorMessage().startsWith("Workqueue object is nothing."));
    // The failing start of action 10 also drops action 11, which leaves only the completion to do.
    // The timer must still be on for the tick that does it.
    EXPECT_EQ(request->ActionsRemaining(), 0);
    EXPECT_TRUE(timer.Enabled());
    // No handler is subscribed here, and the request is still taken out of the queue.
    f.tick();
    EXPECT_EQ(server->DatabaseRequests()->Count(), 0);
}

TEST(TimerLoop, AFailingTickIsReportedAndTheTimerRunsOn) {
    ServerFixture f;
    auto server = firstOfTwoStarted(f);
    // Without its form handler the server cannot hand the next request over: the tick fails.
    server->ShutDownQuillonClientDLL();
    f.tick();
    ASSERT_EQ(f.test.prompts().shown().size(), 1u);
    EXPECT_TRUE(f.test.prompts().shown()[0].text.contains("frmTimer.tmrRequest_Timer"))
        << f.test.prompts().shown()[0].text.toStdString();
    // The failure is shown in a prompt naming the timer procedure, yet the timer stays on, so the
    // next tick can start DBR00002; the request was not lost with the failed tick.
    EXPECT_TRUE(server->TimerWindow()->tmrRequest.Enabled());
    f.tick();
    EXPECT_EQ(f.runner->started, QStringList({"DBR00001:10", "DBR00002:11"}));
}

TEST(TimerLoop, TheRetryIntervalSwitchesTheTimerToAHundredMilliseconds) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    server->SetRetryTimerInterval(1000);
    f.post(*server, {10, 11});
    f.tick();
    // The 1000 passed to the setter is not the timer's own interval, which becomes 100. Advancing
    // by 100 is therefore enough for the second action.
    EXPECT_EQ(server->TimerWindow()->tmrRequest.Interval(), 100);
    f.timers.advance(100);
    EXPECT_EQ(f.runner->started.size(), 2);
}

TEST(TimerLoop, ARequestRemovedWhileItRunsIsCompletedAndTheOldestNextStarts) {
    ServerFixture f;
    auto server = firstOfTwoStarted(f);
    // Taken out by its key while it is still the current request, so the next tick finds the
    // current request gone from the collection. It logs one error for that and moves on to
    // DBR00002.
    server->DatabaseRequests()->Remove(QStringLiteral("DBR00001"));
    f.tick();
    EXPECT_EQ(f.test.errorsLogged("removing DBR00001:").size(), 1);
    EXPECT_EQ(f.runner->started.last(), "DBR00002:11");
}

TEST(TimerLoop, TheClientMayCallBackWhileItHandlesTheCompletion) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    int handled = 0;
    const auto repost = server->DatabaseRequestComplete.subscribe([&](std::shared_ptr<clsDatabaseRequest>& r, bool& b) {
        b = true;
        // The first completion posts action 11 as DBR00002, the second posts action 12 as
        // DBR00003.
        f.post(*server, {qint32(11 + handled)});  // a follow-up request, posted from the handler
        // True only in the second completion, after the count has gone from 1 to 2. Cleanup then
        // drops the queue while the tick that raised the event is still running.
        if (handled++ == 1) server->Cleanup();     // the session ends inside the event
    });
    f.post(*server, {10});
    // The ticks after Cleanup must find no queue and still raise no prompt; DBR00003 never shows
    // up in the started list.
    for (int i = 0; i < 4; ++i) f.tick();
    EXPECT_EQ(f.runner->started, QStringList({"DBR00001:10", "DBR00002:11"}));
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(server->DatabaseRequests(), nullptr);
    // The tick that raised the completion ends quietly: the request posted last is not started.
    EXPECT_TRUE(f.test.prompts().shown().empty());
}
