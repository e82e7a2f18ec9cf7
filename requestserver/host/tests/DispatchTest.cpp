// Which action a tick starts and how a request ends when it cannot start one, the
// completion frame, truncation, and the texts a request describes itself with.
#include "ServerFixture.h"

#include "requestserver/dispatch/ServletURLCache.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::Outcome;
using fixture::ServerFixture;

const QString kRealm = QStringLiteral("QuillonTEST");

// A request meant for "Beta" while the queue's connection points to "Alpha".
std::shared_ptr<clsDatabaseRequest> postForOtherLocation(ServerFixture& f, clsReqServer& server, qint16 maxRetries = -1) {
    const auto request = f.post(server, {10, 11});
    request->SetLocation(QStringLiteral("Beta"));
    request->SetMaxRetries(maxRetries);
    // The connection stands at "Alpha" and the request wants "Beta", and this difference is what
    // makes a tick see to the location first. The information address set here occurs in none of
    // the servlet lists, so a test that reads one of theirs knows that the tick replaced it.
    auto connection = request->ConnectionInfo();
    connection->SetCurrentLocation(QStringLiteral("Alpha"));
    connection->SetRealm(kRealm);
    connection->SetInformationURL(QStringLiteral("https://login-info/"));
    return request;
}

// The lookup is slipped in ahead of the request's own actions and is not counted among them: with
// {10, 11} due, 2 remain while action 8 runs, and 1 remains once action 10 has started.
TEST(Dispatch, AnotherLocationLooksItsInformationUpBeforeTheDueAction) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    {
        trace::ContextScope scope(server->context());
        ServerAllServletURL().SetURLs(1, {QStringLiteral("https://info1/"), QStringLiteral("https://info2/")});
    }
    // An action in flight leaves the request timer off, so the test plays the answer itself
    // further down: it moves the connection to "Beta" and turns the timer on. If the location
    // still read "Alpha", the next tick would meet the same difference again.
    f.runner->outcomes[8] = Outcome::InFlight;
    const auto request = postForOtherLocation(f, *server);
    f.tick();
    EXPECT_EQ(f.runner->started, QStringList({"DBR00001:8"}));
    EXPECT_EQ(request->CurrentAction(), DBR_REQUEST_TYPE::DBR_GETLOCATIONINFO);
    EXPECT_EQ(request->ActionsRemaining(), 2);
    EXPECT_EQ(request->ConnectionInfo()->InformationURL(), "https://info1/");

    // The lookup's completion points the connection to the location; the due action follows.
    request->ConnectionInfo()->SetCurrentLocation(QStringLiteral("Beta"));
    server->EnableRequestTimer();
    f.tick();
    EXPECT_EQ(f.runner->started.last(), "DBR00001:10");
    EXPECT_EQ(request->ActionsRemaining(), 1);
}

// With a complete entry for the realm and location in the cache no lookup is needed: the same tick
// copies the entry into the connection and starts action 10. The text "12" arrives as the number
// 12.
TEST(Dispatch, ACachedLocationRunsTheDueActionAtOnce) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    {
        trace::ContextScope scope(server->context());
        ServerURLCache().StoreEntry(kRealm, QStringLiteral("Beta"), QStringLiteral("https://beta-db/"),
                                    QStringLiteral("chooser"), QStringLiteral("rtpath"), QStringLiteral("INST7"),
                                    QStringLiteral("instdir"), QStringLiteral("12"), QStringLiteral("/beta"));
    }
    f.runner->outcomes[10] = Outcome::InFlight;
    const auto request = postForOtherLocation(f, *server);
    f.tick();
    EXPECT_EQ(f.runner->started, QStringList({"DBR00001:10"}));
    const auto connection = request->ConnectionInfo();
    EXPECT_EQ(connection->CurrentDatabaseURL(), "https://beta-db/");
    EXPECT_EQ(connection->CurrentLocation(), "Beta");
    EXPECT_EQ(request->Location(), "Beta");
    EXPECT_EQ(connection->CurrentLocationID(), 12);
    EXPECT_EQ(connection->CurrentUrlStem(), "/beta");
    EXPECT_EQ(connection->InstitutionID(), "INST7");
    EXPECT_EQ(connection->InstitutionDirectory(), "instdir");
}

// The two entries stored here differ in the location ID alone: a blank in the first part, "12" in
// the second. The blank makes the first entry incomplete; the second lookup comes from the login's
// retry limit, not from its entry.
TEST(Dispatch, AnIncompleteCacheEntryOrASecureLoginAtItsLimitLooksUpAgain) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    {
        trace::ContextScope scope(server->context());
        ServerURLCache().StoreEntry(kRealm, QStringLiteral("Beta"), QStringLiteral("https://beta-db/"), QString(),
                                    QString(), QString(), QString(), QStringLiteral(" "), QStringLiteral("/beta"));
    }
    f.runner->outcomes[8] = Outcome::InFlight;
    const auto request = postForOtherLocation(f, *server);
    f.tick();
    EXPECT_EQ(f.runner->started, QStringList({"DBR00001:8"}));
    // What the entry had is taken all the same.
    EXPECT_EQ(request->ConnectionInfo()->CurrentDatabaseURL(), "https://beta-db/");

    auto login = f.makeServer("2", DBRQUEUE::qHighPriority);
    {
        trace::ContextScope scope(login->context());
        ServerURLCache().StoreEntry(kRealm, QStringLiteral("Beta"), QStringLiteral("https://beta-db/"), QString(),
                                    QString(), QString(), QString(), QStringLiteral("12"), QStringLiteral("/beta"));
    }
    const auto secure = f.post(*login, {41});
    secure->SetLocation(QStringLiteral("Beta"));
    // A limit of 0 with no retry made yet puts the login at its limit on the very first try, so
    // the cached address is passed over and action 8 runs.
    secure->SetMaxRetries(0);
    secure->ConnectionInfo()->SetRealm(kRealm);
    f.tick();
    EXPECT_EQ(f.runner->started.last(), "HDBR00001:8");
}

TEST(Dispatch, EveryInformationServletTriedEndsTheRequest) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    {
        trace::ContextScope scope(server->context());
        ServerAllServletURL().SetURLs(1, {QStringLiteral("https://info1/")});
        // Taking the one address in the list leaves none for the lookup, so the tick ends the
        // request without starting an action.
        ServerAllServletURL().GetNextURL(1);
    }
    const auto request = postForOtherLocation(f, *server);
    f.tick();
    EXPECT_TRUE(f.runner->started.isEmpty());
    EXPECT_EQ(request->GlobalErrorMessage(), "Information for the current institution was not found.");
    EXPECT_EQ(request->ActionsRemaining(), 0);
    // The timer has to be on although nothing ran: it takes another tick to complete this request
    // and remove it, and with the timer off the queue would stand still.
    EXPECT_TRUE(server->TimerWindow()->tmrRequest.Enabled());
}

// Fails the running location lookup on the wire; the retry runs it again.
void failLookup(ServerFixture& f, clsDatabaseRequest& request) {
    // The retry waits on a timer of the fixture, so advancing it by the full wait runs the lookup
    // again without real waiting. A shorter advance would leave the request waiting, with no
    // running lookup for the next failure.
    request.SetupRequestForRetry(QStringLiteral("A network communications error occurred"), nullptr);
    f.timers.advance(clsDatabaseRequest::kRetryWaitMs);
}

TEST(Dispatch, AFailingLookupMovesToTheNextInformationServletAndEnds) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    {
        trace::ContextScope scope(server->context());
        ServerAllServletURL().SetURLs(1, {QStringLiteral("https://info1/"), QStringLiteral("https://info2/"),
                                          QStringLiteral("https://info3/")});
    }
    f.runner->outcomes[8] = Outcome::InFlight;
    const auto request = postForOtherLocation(f, *server, 5);
    f.tick();
    EXPECT_EQ(request->ConnectionInfo()->InformationURL(), "https://info1/");
    // Between the first try and the last two of the limit the servlet stays.
    for (qint32 i = 0; i < 3; ++i) failLookup(f, *request);
    EXPECT_EQ(request->Retries(), 3);
    EXPECT_EQ(request->ConnectionInfo()->InformationURL(), "https://info1/");
    // The limit is 5. Failures one to three make 1, 2 and 3 retries on the first servlet; the
    // fourth moves to the second servlet and starts the count at 0 again.
    failLookup(f, *request);
    EXPECT_EQ(request->ConnectionInfo()->InformationURL(), "https://info2/");
    EXPECT_EQ(request->Retries(), 0);
    EXPECT_EQ(f.runner->started.size(), 5);
}

// The two rounds end differently: with servlets listed, the lookup uses them up and ends with the
// not-found text; without a list there is no next servlet to turn to, and the network error stays
// as the request's message.
TEST(Dispatch, ALookupThatKeepsFailingIsBounded) {
    for (const bool withList : {true, false}) {
        SCOPED_TRACE(withList);
        ServerFixture f;
        auto server = f.makeServer("1", DBRQUEUE::qNormal);
        if (withList) {
            trace::ContextScope scope(server->context());
            ServerAllServletURL().SetURLs(1, {QStringLiteral("https://info1/"), QStringLiteral("https://info2/")});
        }
        f.runner->outcomes[8] = Outcome::InFlight;
        const auto request = postForOtherLocation(f, *server);
        f.tick();
        for (qint32 i = 0; i < 20 && request->ActionsRemaining() > 0; ++i) failLookup(f, *request);
        EXPECT_EQ(request->ActionsRemaining(), 0);
        EXPECT_EQ(request->GlobalErrorMessage(), withList ? "Information for the current institution was not found."
                                                          : "A network communications error occurred");
    }
}

// A name can hold more than one of the words: "prod-play" gives 2 and not 0, so "play" outweighs
// "prod". Case does not matter, and a name with none of the words has no kind, which a caller must
// tell apart from kind 0.
TEST(Dispatch, RealmKinds) {
    EXPECT_EQ(clsAllServletURL::RealmKind("prod-play"), 2);
    EXPECT_EQ(clsAllServletURL::RealmKind("Test"), 1);
    EXPECT_EQ(clsAllServletURL::RealmKind("ProdEast"), 0);
    EXPECT_EQ(clsAllServletURL::RealmKind("East"), std::nullopt);
}

TEST(Dispatch, AnActionThatCannotStartEndsItsRequestAndTheQueueGoesOn) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    f.runner->overrides.clear();  // only what this build really has
    // A null start stands for an action that is known but cannot be run; it gives the "not
    // available yet" text, unlike number 19, which gives "Unrecognized Request Type" and a logged
    // error.
    const ActionOverride withoutStart(DBR_REQUEST_TYPE::DBR_GETNUMREVIEWS, nullptr);
    const auto unavailable = f.post(*server, {46, 10});
    const auto unknown = f.post(*server, {19});
    const auto listless = f.post(*server, {1});
    f.tick();
    EXPECT_EQ(unavailable->GlobalErrorMessage(), "Action 46 is not available yet in this request server.");
    // Action 10 was still due behind 46. The failure drops it too, so the request does not go on
    // with a step missing.
    EXPECT_EQ(unavailable->ActionsRemaining(), 0);
    f.tick();
    f.tick();
    EXPECT_EQ(unknown->GlobalErrorMessage(), "Unrecognized Request Type");
    EXPECT_EQ(f.test.errorsLogged("Unrecognized Request Type").size(), 1);
    f.tick();
    f.tick();
    // An action on dictations of a request that has none has nothing to do.
    EXPECT_TRUE(listless->GlobalErrorMessage().isEmpty());
    EXPECT_EQ(listless->ActionsRemaining(), 0);
    f.tick();
    EXPECT_EQ(server->DatabaseRequests()->Count(), 0);
    EXPECT_TRUE(f.test.prompts().shown().empty());
}

TEST(Dispatch, TruncationReleasesTheRequestObjects) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    const ActionOverride start(DBR_REQUEST_TYPE::DBR_REFRESH, [](clsDatabaseRequest& request) {
        request.SetRequestObject(RequestObject::WorkRetrieval, std::make_shared<com::Object>());
    });
    const auto request = f.post(*server, {2, 2});
    f.tick();
    // A weak pointer, since a shared one held by the test would keep the object alive and hide
    // whether the truncation let go of it.
    std::weak_ptr<com::Object> running = request->RequestObjectOf(RequestObject::WorkRetrieval);
    ASSERT_FALSE(running.expired());
    request->TruncateRequest();
    EXPECT_TRUE(running.expired());
    EXPECT_TRUE(request->Truncated());
    EXPECT_EQ(request->GlobalErrorMessage(), "Request truncated.");
    EXPECT_EQ(request->ActionsRemaining(), 0);
    EXPECT_EQ(f.formHandlers.size(), 2u);
}

// The old handler unloads the library's one form when it goes: an action started before the
// event loop let it go would lose its transfer to that unload.
TEST(Dispatch, AHandlerRetiredByATruncationIsGoneBeforeTheNextActionStarts) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    std::vector<long> oldHandlerHolders;
    // The count is taken inside the start, the moment that matters. front() stays the first
    // handler throughout, and the fixture's list holds one share of it, so 1 means that nobody
    // else has it any more.
    const ActionOverride start(DBR_REQUEST_TYPE::DBR_REFRESH,
                               [&](clsDatabaseRequest&) { oldHandlerHolders.push_back(f.formHandlers.front().use_count()); });
    const auto truncated = f.post(*server, {2});
    f.post(*server, {2});
    f.tick();
    truncated->TruncateRequest();
    ASSERT_GT(f.formHandlers.front().use_count(), 1) << "retired, not yet gone";
    f.tick();  // the truncated request ends and the next one starts, with no event loop between
    // At the first start the fixture and the server hold the handler, which makes 2. After the
    // truncation it still has another holder; the second tick must drop that one before it starts
    // the next request, so the second start sees 1.
    EXPECT_EQ(oldHandlerHolders, (std::vector<long>{2, 1}));
    EXPECT_EQ(server->FormHandler(), f.formHandlers.back().get());
}

TEST(Dispatch, EachRunStartsWithoutTheObjectsOfTheActionBefore) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    int runs = 0;
    const ActionOverride start(DBR_REQUEST_TYPE::DBR_REFRESH, [&runs](clsDatabaseRequest& request) {
        ++runs;
        // Both runs put an object on the request right after this, so the second run passes the
        // check only if the first one's object was released in between.
        EXPECT_FALSE(request.RequestObjectOf(RequestObject::WorkRetrieval)) << "run " << runs;
        request.SetRequestObject(RequestObject::WorkRetrieval, std::make_shared<com::Object>());
        RequiredServer().EnableRequestTimer();
    });
    f.post(*server, {2, 2});
    f.tick();
    f.tick();
    EXPECT_EQ(runs, 2);
}

// One way an answer can come back to a request with the actions {24, 10}. What remains afterwards
// tells the outcome: 1 when the request goes on to action 10, 0 when it is ended, 2 when action 24
// is put back for another try.
struct FrameCase {
    const char* name;
    bool withGenerics;
    qint32 genericsOfType;
    bool errors;
    const char* message;
    const char* expectResponse;
    const char* expectGenericError;
    const char* expectGlobal;
    qint16 remainingAfter;
};

TEST(Dispatch, TheCompletionFrameOfASingleAnswer) {
    const char* const caller = "clsDatabaseRequest.m_objGetRelInfo_ResponseComplete";
    // A server error such as "No such user" goes to the generic request and leaves the request
    // itself without a message. The network text is treated as a time-out: it appears in neither
    // message and the action is tried again.
    const FrameCase cases[] = {
        {"answer stored", true, 1, false, "", "<Answer/>", "", "", 1},
        {"server error stored, the request goes on", true, 1, true, "No such user", "", "No such user", "", 1},
        {"no collection", false, 0, false, "", "", "",
         "GenericObjects collection uninitialized on return from clsDatabaseRequest.m_objGetRelInfo_ResponseComplete request.", 0},
        {"no free generic request", true, 0, false, "", "", "",
         "No free GenericRequest objects on return from clsDatabaseRequest.m_objGetRelInfo_ResponseComplete request.", 0},
        {"time-out retried", true, 1, true, "A network communications error occurred", "", "", "", 2},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        ServerFixture f;
        auto server = f.makeServer("1", DBRQUEUE::qNormal);
        f.runner->outcomes[24] = Outcome::InFlight;
        const auto request = f.post(*server, {24, 10});
        if (!c.withGenerics) request->SetGenericRequests(nullptr);
        std::shared_ptr<clsGenericRequest> generic;
        for (qint32 i = 0; i < c.genericsOfType; ++i) generic = request->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_GETCURRELINFO);
        f.tick();
        auto& timer = server->TimerWindow()->tmrRequest;
        // The timer must be off here, or the check after the completion would prove nothing.
        // Afterwards it is on in all five cases, errors included, so that the queue goes on.
        ASSERT_FALSE(timer.Enabled());
        request->CompleteSingleAnswer(QLatin1String(caller), DBR_REQUEST_TYPE::DBR_GETCURRELINFO, c.errors,
                                      QLatin1String(c.message), QStringLiteral("<Answer/>"));
        EXPECT_TRUE(timer.Enabled());
        EXPECT_EQ(request->GlobalErrorMessage(), QLatin1String(c.expectGlobal));
        EXPECT_EQ(request->ActionsRemaining(), c.remainingAfter);
        if (generic) {
            EXPECT_EQ(generic->ResponseStrings()->Count() ? generic->ResponseStrings()->Item(QStringLiteral("1")) : QString(),
                      QLatin1String(c.expectResponse));
            EXPECT_EQ(generic->ErrorMessages()->Count() ? generic->ErrorMessages()->Item(1) : QString(),
                      QLatin1String(c.expectGenericError));
        }
    }
}

TEST(Dispatch, ParameterStringsEncodeTheirValues) {
    // A percent sign has to be encoded before the other characters or in the same pass: done
    // afterwards, it would turn the "%26" made from "&" into "%2526". A text that already looks
    // encoded is encoded again, and blanks are left as they are.
    EXPECT_EQ(clsDatabaseRequest::encode("a b&c=d"), "a b%26c%3Dd");
    EXPECT_EQ(clsDatabaseRequest::encode("50%"), "50%25");
    EXPECT_EQ(clsDatabaseRequest::encode("%26"), "%2526");
    EXPECT_EQ(clsDatabaseRequest::encode("?#$+<>,/~{}[]:;!"), "%3F%23%24%2B%3C%3E%2C%2F%7E%7B%7D%5B%5D%3A%3B%21");
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    const auto request = f.post(*server, {23});
    auto parameters = server->NewParametersCollection();
    // In the string a value loses its outer blanks and keeps the inner ones, the key goes in
    // unencoded ("na&me"), and the "HoldNote" entry is left out.
    parameters->Add(QStringLiteral(" 12 "), QStringLiteral("locationID"));
    parameters->Add(QStringLiteral("note"), QStringLiteral("HoldNote"));
    parameters->Add(QStringLiteral("  Smith  John "), QStringLiteral("na&me"));
    EXPECT_EQ(request->sfnHL7SearchParameterString(*parameters), "&locationID=12&na&me=Smith  John");
}

// A download request for the dictations, of which those with an error text failed before.
std::shared_ptr<clsDatabaseRequest> postDownload(clsReqServer& server, const std::vector<std::pair<qint32, bool>>& dictations) {
    auto records = server.NewUtteranceCollection();
    auto spec = server.NewRequestSpec();
    for (const auto& [number, failed] : dictations) {
        auto record = server.NewUtteranceObject();
        record->SetUtteranceID(number);
        records->AddCompleteObject(record, QString());
    }
    // Action 10 behind the download lets a test see whether a download with nothing to do ends the
    // whole request.
    spec->SetActions({1, 10});
    spec->SetUtterances(records);
    auto request = server.DatabaseRequests()->Add(*spec);
    for (const auto& [number, failed] : dictations)
        if (failed) records->Item(QStringLiteral("U") + QString::number(number), QStringLiteral("0"))->SetErrorString("Locked");
    request->ConnectionInfo()->SetCurrentLocationID(3);
    request->ConnectionInfo()->SetDownloadPath(server.DownloadPath());
    return request;
}

// A download that keeps the list it was handed and is over at once.
ActionOverride downloadHandingOver(std::vector<UtteranceInfo>& handed) {
    // The vector is captured by reference and filled when the action starts, so it has to outlive
    // the override; both callers declare it first.
    return ActionOverride(DBR_REQUEST_TYPE::DBR_DOWNLOAD, [&handed](clsDatabaseRequest& request) {
        handed = request.UtteranceList();
        RequiredServer().EnableRequestTimer();
    });
}

TEST(Dispatch, TheDictationListOfAnAction) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    std::vector<UtteranceInfo> handed;
    const ActionOverride start = downloadHandingOver(handed);
    postDownload(*server, {{4711, false}, {4712, true}, {4713, false}});
    f.tick();
    // 4712 failed earlier and is left out, so two of the three dictations are handed over, in
    // their order. The location ID 3 comes from the connection.
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0].UtteranceID, 4711);
    EXPECT_EQ(handed[1].UtteranceID, 4713);
    EXPECT_EQ(handed[1].LocationID, 3);
    EXPECT_EQ(handed[1].DocumentVersion, "0");
}

TEST(Dispatch, AReviewDownloadTakesOneDictationNotOnTheMachineYet) {
    for (const bool alreadyHere : {false, true}) {
        SCOPED_TRACE(alreadyHere);
        ServerFixture f;
        auto server = f.makeServer("1", DBRQUEUE::qNormal);
        std::vector<UtteranceInfo> handed;
        const ActionOverride start = downloadHandingOver(handed);
        const auto request = postDownload(*server, {{4711, false}, {4712, false}, {4713, false}});
        // The tick gives the request a collection with just the dictation picked; this pointer
        // keeps the client's own, which must still hold all three.
        const auto clientRecords = request->Utterances();
        request->SetWorkQueue(server->NewWorkQueue());
        // In mode 3, asking for 1 out of three picks the last of the list, 4713.
        request->WorkQueue()->SetWorkQueueMode(3);
        request->WorkQueue()->SetNumToRetrieve(1);
        // The two files carry the number of the dictation that will be picked. It is still the one
        // picked, but nothing is handed to the download and the request ends with action 10
        // dropped.
        if (alreadyHere) {
            ASSERT_TRUE(QDir().mkpath(server->DownloadPath()));
            for (const char* extension : {".wav", ".hd3"}) {
                QFile file(server->DownloadPath() + "/Local_4713" + extension);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
        f.tick();
        EXPECT_EQ(request->Utterances()->Count(), 1);
        EXPECT_EQ(request->Utterances()->NewEnum().front()->UtteranceID(), 4713);
        EXPECT_EQ(clientRecords->Count(), 3);
        EXPECT_EQ(request->WorkQueue()->NumToRetrieve(), 1);
        if (alreadyHere) {
            EXPECT_TRUE(handed.empty());
            EXPECT_EQ(request->ActionsRemaining(), 0);
        } else {
            ASSERT_EQ(handed.size(), 1u);
            EXPECT_EQ(handed[0].UtteranceID, 4713);
        }
    }
}

// The work queue's refresh gives the four filters, but "includeViewed" only with its box
// checked: the box unchecked is the default, read with no error logged.
TEST(Dispatch, TheReviewFiltersOfARefresh) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    enum Refresh { None, Every, ViewedUnchecked };
    for (const qint16 mode : {qint16(0), qint16(3)}) {
        for (const Refresh refresh : {Every, None, ViewedUnchecked}) {
            SCOPED_TRACE(mode * 10 + refresh);
            const auto request = f.post(*server, {2});
            request->SetWorkQueue(server->NewWorkQueue());
            request->WorkQueue()->SetWorkQueueMode(mode);
            if (refresh != None) {
                auto parameters = request->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_REFRESH)->Parameters();
                parameters->Add(QStringLiteral("jdoe"), QStringLiteral("rdrTranscriptionist"));
                parameters->Add(QStringLiteral("asmith"), QStringLiteral("rdrReviewer"));
                parameters->Add(QStringLiteral("Y"), QStringLiteral("includeViewing"));
                if (refresh == Every) parameters->Add(QStringLiteral("Y"), QStringLiteral("includeViewed"));
            }
            const qsizetype errorsBefore = f.test.errorsLogged(QString()).size();
            // Start values that no result has: a filter left unwritten would show as "?", also in
            // the unfiltered cases, where the call has to write "", "N", "N" and "".
            QString transcriptionist = "?", viewing = "?", viewed = "?", reviewer = "?";
            request->GetRDRArgs(transcriptionist, viewing, viewed, reviewer);
            // The filters count in mode 3 and with a refresh among the generic requests; in mode 0
            // the same parameters are ignored. A missing "includeViewed" reads as "N" and must log
            // nothing.
            const bool filtered = mode == 3 && refresh != None;
            EXPECT_EQ(transcriptionist, filtered ? "jdoe" : "");
            EXPECT_EQ(viewing, filtered ? "Y" : "N");
            EXPECT_EQ(viewed, filtered && refresh == Every ? "Y" : "N");
            EXPECT_EQ(reviewer, filtered ? "asmith" : "");
            EXPECT_EQ(f.test.errorsLogged(QString()).mid(errorsBefore), QStringList());
        }
    }
}

TEST(Dispatch, TheTimeOfTheLastContactList) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    const auto request = f.post(*server, {12});
    auto connection = request->ConnectionInfo();
    connection->SetInstitutionID(QStringLiteral("INST7"));
    connection->SetCurrentLocationID(3);
    connection->SetRealm(kRealm);
    const QString file = request->sfnTimeStampFile();
    EXPECT_EQ(file, f.test.folder().path() + "/ContactList_INST7_3_QuillonTEST.ts");
    EXPECT_EQ(request->sfnContactDeltaTimestamp(), "");
    EXPECT_EQ(f.test.traceLinesWith("Can't find " + file).size(), 1);
    const auto write = [&](const char* text) {
        // Opening for writing empties the file, so the second text replaces the first rather than
        // following it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    };
    write("\"01/02/2007 10:11:12\"\r\n");
    EXPECT_EQ(request->sfnContactDeltaTimestamp(), "01/02/2007 10:11:12");
    // Text that is not a time gives an empty answer, like a missing file, but is logged as an
    // error with the file and the text.
    write("yesterday\r\n");
    EXPECT_EQ(request->sfnContactDeltaTimestamp(), "");
    EXPECT_EQ(f.test.errorsLogged("Bad timestamp in " + file + ": yesterday").size(), 1);
}

TEST(Dispatch, TheSourceControlOperationOfEachAction) {
    struct Case {
        DBR_REQUEST_TYPE action;
        qint16 mode;  // -1: no work queue
        bool graded;
        std::optional<CONTROL_OPERATION> operation;
    };
    using A = DBR_REQUEST_TYPE;
    using O = CONTROL_OPERATION;
    // Mode 3 changes what the same action means: a check-out starts viewing, an undone check-out
    // returns the review, and a check-in is a correction if the version was graded and has no
    // operation otherwise. A load notification has an operation in modes 0 and 3 but none in 2 and
    // 4.
    const Case cases[] = {
        {A::DBR_CHECKOUT, -1, false, O::OP_CHECKOUT},
        {A::DBR_CHECKOUT, 3, false, O::OP_STARTVIEWING},
        {A::DBR_CHECKIN, 0, false, O::OP_CHECKIN},
        {A::DBR_CHECKIN, 3, true, O::OP_CORRECTION},
        {A::DBR_CHECKIN, 3, false, std::nullopt},
        {A::DBR_CHECKINWITHPENDING, 3, false, O::OP_CHECKINWITHPENDING},
        {A::DBR_UNCHECKOUT, 3, false, O::OP_RETURNREVIEW},
        {A::DBR_UNCHECKOUT, 1, false, O::OP_UNCHECKOUT},
        {A::DBR_LOADNOTIFICATION, 3, false, O::OP_STARTVIEWING},
        {A::DBR_LOADNOTIFICATION, 2, false, std::nullopt},
        {A::DBR_LOADNOTIFICATION, 4, false, std::nullopt},
        {A::DBR_LOADNOTIFICATION, 0, false, O::OP_LOADNOTIFICATION},
        {A::DBR_RDR_ENDVIEWING, 0, false, O::OP_FINISHVIEWING},
        {A::DBR_CHECKOUTSOFT, 0, false, std::nullopt},
    };
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    for (const Case& c : cases) {
        SCOPED_TRACE(qint32(c.action) * 100 + c.mode);
        const auto request = f.post(*server, {qint32(c.action)});
        if (c.mode >= 0) {
            request->SetWorkQueue(server->NewWorkQueue());
            request->WorkQueue()->SetWorkQueueMode(c.mode);
        }
        request->SetIsVersionGraded(c.graded);
        // A request without a work queue, -1 in the table, reports mode 0.
        EXPECT_EQ(request->SourceControlMode(), qMax<qint16>(c.mode, 0));
        EXPECT_EQ(request->SourceControlOperation(c.action), c.operation);
    }
    // Folder, extension and the "Local_" in front are removed; a name without that prefix gives
    // its number just the same.
    EXPECT_EQ(clsDatabaseRequest::sfnUtteranceFromFileName("C:/x/Local_4711.cfg"), "4711");
    EXPECT_EQ(clsDatabaseRequest::sfnUtteranceFromFileName("4711.cfg"), "4711");
}

}  // namespace
}  // namespace ReqServer
