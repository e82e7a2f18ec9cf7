/*
 * Drives the request queue of a server through its public calls and checks the identifiers it
 * hands out, which request is current and what state a new request takes over. Each test builds
 * its own fixture, posts requests to a fresh server and reads the result back from the queue, the
 * request timer, the prompts or the logs. Nothing here ticks the timer, so the requests stay as
 * posted unless a test truncates, removes or stops them. The tests depend on order: identifiers
 * count up per queue, and a request is made current as soon as Add finds the queue idle.
 */
#include "ServerFixture.h"

#include <gtest/gtest.h>

using namespace ReqServer;
using fixture::ServerFixture;

TEST(Queue, IdentifiersCarryThePrefixOfTheirQueue) {
    ServerFixture f;
    struct Case {
        DBRQUEUE queue;
        const char* first;
        const char* second;
    };
    const Case cases[] = {{DBRQUEUE::qNormal, "DBR00001", "DBR00002"},
                          {DBRQUEUE::qHighPriority, "HDBR00001", "HDBR00002"},
                          {DBRQUEUE::qUploadPriority, "UDBR00001", "UDBR00002"}};
    // Each case gets a server with its own instance number, so all three counters start at 1 and
    // the prefix is what differs.
    int instance = 1;
    for (const Case& c : cases) {
        auto server = f.makeServer(QString::number(instance++), c.queue);
        EXPECT_EQ(f.post(*server, {10})->ID(), QLatin1String(c.first));
        EXPECT_EQ(f.post(*server, {10})->ID(), QLatin1String(c.second));
    }
}

TEST(Queue, AddOnAnIdleQueueStartsTheOldestRequestAndTheTimer) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    auto queue = server->DatabaseRequests();
    const auto first = f.post(*server, {10});
    EXPECT_TRUE(queue->RequestActive());
    EXPECT_EQ(queue->CurrentRequest(), first);
    EXPECT_EQ(queue->CurrentRequestKey(), "DBR00001");
    EXPECT_TRUE(server->TimerWindow()->tmrRequest.Enabled());

    // On a busy queue a new request waits; the current one and the timer stay as they are.
    server->TimerWindow()->tmrRequest.SetEnabled(false);
    // The timer was switched off by hand just before, so finding it still off after this post
    // shows that Add on a busy queue does not touch it.
    const auto second = f.post(*server, {10});
    EXPECT_EQ(queue->CurrentRequest(), first);
    EXPECT_FALSE(server->TimerWindow()->tmrRequest.Enabled());

    // Idle again with an older request still queued: Add makes that older one current.
    queue->SetRequestActive(false);
    // This third request is not the one that starts. DBR00001 is still the oldest, which is why
    // the summary log holds its start line twice.
    f.post(*server, {10});
    EXPECT_EQ(queue->CurrentRequest(), first);
    EXPECT_EQ(queue->Count(), 3);

    const QString summary = f.test.folder().read("summary.log");
    EXPECT_TRUE(summary.contains("Request DBR00002 added to queue: "));
    EXPECT_EQ(summary.count("Request DBR00001 started: "), 2);
    EXPECT_NE(second, nullptr);
}

TEST(Queue, GetNextPendingGoesOnInPostingOrderPastTruncatedRequests) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    auto queue = server->DatabaseRequests();
    const auto r1 = f.post(*server, {10});
    const auto r2 = f.post(*server, {10});
    const auto r3 = f.post(*server, {10});
    // A truncated request keeps its place in the queue but no longer counts as pending, so the
    // search from DBR00001 has to step over DBR00002 and land on DBR00003.
    r2->TruncateRequest();

    EXPECT_EQ(queue->GetNextPending("DBR00001"), r3);
    EXPECT_EQ(queue->CurrentRequest(), r3);
    // Nothing follows the last request, so the current request becomes null, yet the current key
    // reads DBR00001, the first in the queue. A caller must not take a non-empty key as proof of a
    // current request.
    EXPECT_EQ(queue->GetNextPending("DBR00003"), nullptr);
    EXPECT_EQ(queue->CurrentRequest(), nullptr);
    EXPECT_EQ(queue->CurrentRequestKey(), "DBR00001");
    // A key the queue does not hold makes the search begin at the oldest request. Once every
    // request is truncated, the same call finds nothing.
    EXPECT_EQ(queue->GetNextPending("DBR09999"), r1);
    r1->TruncateRequest();
    r3->TruncateRequest();
    EXPECT_EQ(queue->GetNextPending("DBR09999"), nullptr);
}

TEST(Queue, RefusalsAndRemovals) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    auto queue = server->DatabaseRequests();

    // Removing an unknown key prompts the user in normal running. During shutdown the same mistake
    // goes to the error log only, so the prompt count stays at 1.
    queue->Remove(QStringLiteral("DBR00042"));
    EXPECT_EQ(f.test.prompts().shown().size(), 1u);
    server->SetShutDownInProcess(true);
    queue->Remove(QStringLiteral("DBR00042"));
    EXPECT_EQ(f.test.prompts().shown().size(), 1u);
    EXPECT_EQ(f.test.errorsLogged("Error removing index: DBR00042 during shutdown.").size(), 1);

    // A spec without actions is reported; the identifier it took is not used again.
    auto spec = server->NewRequestSpec();
    queue->Add(*spec);
    EXPECT_EQ(f.post(*server, {10})->ID(), "DBR00002");

    server->StopAllRequests();
    EXPECT_FALSE(server->TimerWindow()->tmrRequest.Enabled());
    // After StopAllRequests the queue takes no more work: the post yields null, so callers have to
    // check the pointer before using it.
    EXPECT_EQ(f.post(*server, {10}), nullptr);
    EXPECT_FALSE(queue->RequestActive());
}

TEST(Queue, IdentifiersGoOnPastSixteenBits) {
    ServerFixture f;
    ClientParts parts;
    // The server is created directly from its parts here, so the test itself adds it to the
    // fixture's list and sets the queue type.
    parts.formHandler = [] { return std::make_shared<fixture::FormHandlerRecord>(); };
    parts.logInfo = [] { return std::make_shared<fixture::LogInfoRecord>(); };
    auto server = clsReqServer::Create(parts);
    f.servers.push_back(server);
    auto queue = server->DatabaseRequests();
    queue->SetQueueType(DBRQUEUE::qUploadPriority);
    // Past both the signed and the unsigned 16-bit limits.
    for (int i = 1; i <= 65536; ++i) queue->Remove(f.post(*server, {0})->ID());
    // The number is padded to five digits but goes on counting from 65536 to 65537 without
    // wrapping, although every earlier request has already been removed.
    EXPECT_EQ(f.post(*server, {0})->ID(), "UDBR65537");
    EXPECT_EQ(f.post(*server, {0})->ID(), "UDBR65538");
    EXPECT_TRUE(f.test.prompts().shown().empty());
}

TEST(Queue, RequestsShareTheQueueConnectionAndTheSpecObjects) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    auto queue = server->DatabaseRequests();
    auto records = server->NewUtteranceCollection();
    auto record = server->NewUtteranceObject();
    record->SetUtteranceID(4711);
    record->SetErrorString(QStringLiteral("left over from an earlier request"));
    records->AddCompleteObject(record, QString());
    auto spec = server->NewRequestSpec();
    spec->SetActions({1});
    spec->SetUtterances(records);
    spec->SetLocation(QStringLiteral("East"));
    spec->SetMaxRetries(2);
    spec->SetIsVersionGraded(true);
    const auto first = queue->Add(*spec);
    const auto second = f.post(*server, {2});

    // Posting clears the error text left on the record. The request holds the same collection as
    // the spec, so the caller's own record is the one changed.
    EXPECT_TRUE(record->ErrorString().isEmpty());
    EXPECT_EQ(first->Utterances(), records);
    EXPECT_EQ(first->GenericRequests(), spec->GenericRequests());
    EXPECT_FALSE(first->ShowProgress());
    EXPECT_EQ(first->Location(), "East");
    EXPECT_EQ(first->MaxRetries(), 2);
    EXPECT_TRUE(first->IsVersionGraded());
    EXPECT_EQ(first->CompletionAction(), QNC_COMPLETION_ACTION(0));
    EXPECT_TRUE(second->GenericRequests());
    EXPECT_EQ(first->ConnectionInfo(), queue->ConnectionInfo());
    EXPECT_EQ(second->ConnectionInfo(), queue->ConnectionInfo());
    // Both requests and the queue point to one connection object, so a location set through the
    // queue shows up in a request that was posted before.
    queue->ConnectionInfo()->SetCurrentLocation(QStringLiteral("West"));
    EXPECT_EQ(second->ConnectionInfo()->CurrentLocation(), "West");
    EXPECT_EQ(queue->ConnectionInfo()->CurrentLocationID(), 0);

    // Changes made through the client's collection after posting reach the request.
    record->SetErrorString(QStringLiteral("Locked by another user"));
    EXPECT_EQ(first->Utterances()->Item(QStringLiteral("U4711"), QStringLiteral("0"))->ErrorString(),
              "Locked by another user");
}
