// Posting to the queues and routing completions by their completion action.
#include "SessionFixture.h"

#include "state/settings/clsSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <tuple>

namespace QNMTState::testing {

namespace {

// The smallest request the queue tests need: a single ping action and at most two retries. The
// spec must later be posted to the same queue that is named here.
std::shared_ptr<ReqServer::clsRequestSpec> ping(clsStateMain& state, DBRQUEUE queue) {
    auto spec = state.NewRequestSpec(queue);
    spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_PINGSERVLET)});
    spec->SetMaxRetries(2);
    return spec;
}

}  // namespace

TEST_F(Session, PostsAreStampedRecordedAndCountAsActivityButStaleReleases) {
    int resets = 0;
    SessionOperations operations;
    // Counts the resets so that the posts which count as user activity can be told from those that
    // don't.
    operations.ResetInactivityTimer = [&] { ++resets; };
    makeState(operations);
    initWithBatchLogin();
    tick(3);
    EXPECT_EQ(resets, 1);  // the secure login

    auto spec = ping(*state, DBRQUEUE::qHighPriority);
    state->PostDBR(spec, QNC_COMPLETION_ACTION::CA_PINGFROMLOCATIONCHANGE, DBRQUEUE::qHighPriority);
    auto stale = ping(*state, DBRQUEUE::qNormal);
    state->PostDBR(stale, QNC_COMPLETION_ACTION::CA_RELEASE_STALE_DOWNLOADS, DBRQUEUE::qNormal);
    auto upload = ping(*state, DBRQUEUE::qUploadPriority);
    state->PostDBR(upload, QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD, DBRQUEUE::qUploadPriority);
    // One reset from the login plus two from the three posts: the stale release in the middle is
    // housekeeping and must not keep an idle session alive.
    EXPECT_EQ(resets, 3);

    const auto& records = *state->DBRCActions();
    // The prefix names the queue and each queue counts for itself. The login already took
    // DBR00001, so the stale release is DBR00002, while the first posts to the high and upload
    // queues both get 00001.
    EXPECT_TRUE(records.Exists(QStringLiteral("HDBR00001")));
    EXPECT_TRUE(records.Exists(QStringLiteral("DBR00002")));
    EXPECT_TRUE(records.Exists(QStringLiteral("UDBR00001")));
    EXPECT_FALSE(spec->Discardable());   // 9 always runs to its end
    EXPECT_TRUE(stale->Discardable());   // 34 may be dropped
    EXPECT_FALSE(upload->Discardable());
    EXPECT_EQ(stale->CompletionAction(), QNC_COMPLETION_ACTION::CA_RELEASE_STALE_DOWNLOADS);
}

TEST_F(Session, APostToNoQueueRecordsNothing) {
    makeState();
    state->Init(QStringLiteral("Dec19_0511.log"));  // no login: no servers yet
    // Made directly and not through NewRequestSpec, since there is no server yet to make one for.
    auto spec = std::make_shared<ReqServer::clsRequestSpec>();
    state->PostDBR(spec, QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN, DBRQUEUE::qNormal);
    // Not even an empty collection exists before the login, so code that can run this early must
    // check for null.
    EXPECT_EQ(state->DBRCActions(), nullptr);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("clsStateMain.AddRequestToQueue")));
    EXPECT_TRUE(prompts.shown().empty());

    // Drops the half-started state, so that the login below begins with a fresh one.
    state.reset();
    initWithBatchLogin();
    auto outside = ping(*state, DBRQUEUE::qNormal);
    // The three queues are numbered 0 to 2, so 7 is none of them. The post must neither reach a
    // server nor leave a record whose completion would never come.
    state->PostDBR(outside, QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN, DBRQUEUE(7));
    EXPECT_EQ(state->DBRCActions()->Count(), 1);  // the secure login only
}

TEST_F(Session, ACompletionIsRoutedByItsActionAndAcknowledgedOnce) {
    initWithBatchLogin();
    QStringList routed;
    // Both handlers are set after the login was posted but before the first tick, so they also
    // catch the login's own completion.
    state->SetCompletionHandler(QNC_COMPLETION_ACTION::CA_PINGFROMLOCATIONCHANGE,
                                [&](std::shared_ptr<ReqServer::clsDatabaseRequest>& request) {
                                    routed << QStringLiteral("ping ") + request->ID();
                                });
    state->SetCompletionHandler(QNC_COMPLETION_ACTION::CA_SECURELOGIN,
                                [&](std::shared_ptr<ReqServer::clsDatabaseRequest>& request) {
                                    routed << QStringLiteral("login ") + request->ID();
                                });
    auto spec = ping(*state, DBRQUEUE::qHighPriority);
    state->PostDBR(spec, QNC_COMPLETION_ACTION::CA_PINGFROMLOCATIONCHANGE, DBRQUEUE::qHighPriority);
    tick(4);
    // Each ID appears once, and the login comes before the ping although the ping went to the high
    // priority queue.
    EXPECT_EQ(routed, (QStringList{QStringLiteral("login DBR00001"), QStringLiteral("ping HDBR00001")}));
    // Handling a completion removes its record, so nothing is left waiting once both are done.
    EXPECT_EQ(state->DBRCActions()->Count(), 0);
    EXPECT_FALSE(detailLog().contains(QStringLiteral("Pass 1")));  // the server had no need to raise again
}

TEST_F(Session, AbortAllRequestsKeepsOnlyTheNamedRequest) {
    initWithBatchLogin();
    auto* normal = state->Server(DBRQUEUE::qNormal);
    // With the login as DBR00001, these two become DBR00002 and DBR00003, giving three requests on
    // the queue.
    for (int i = 0; i < 2; ++i) {
        auto spec = ping(*state, DBRQUEUE::qNormal);
        state->PostDBR(spec, QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN, DBRQUEUE::qNormal);
    }
    // The name is given in lower case on purpose: the request to keep is matched without regard to
    // case.
    state->AbortAllRequests(normal, QStringLiteral("dbr00002"));
    EXPECT_TRUE(normal->CancelAllRequests());
    ASSERT_EQ(normal->DatabaseRequests()->Count(), 1);
    // The collection counts from 1. The kept request also keeps its completion record, while the
    // records of the two dropped ones go with them; otherwise its answer could not be routed.
    EXPECT_EQ(normal->DatabaseRequests()->Item(1)->ID(), QStringLiteral("DBR00002"));
    EXPECT_EQ(state->DBRCActions()->Count(), 1);
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("Request DBR00001 discarded")));
}

// A shutdown's abort after a failure spares the releases, which its cancel lets run.
TEST_F(Session, AbortAllRequestsCanSpareTheReleases) {
    initWithBatchLogin();
    auto* normal = state->Server(DBRQUEUE::qNormal);
    auto spec = ping(*state, DBRQUEUE::qNormal);
    state->PostDBR(spec, QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN, DBRQUEUE::qNormal);
    auto release = state->NewRequestSpec(DBRQUEUE::qNormal);
    // A request whose only action is the uncheckout is what UnlocksOnly recognises, and that is
    // how it is spared.
    release->SetActions({qint32(DBR_REQUEST_TYPE::DBR_UNCHECKOUT)});
    state->PostDBR(release, QNC_COMPLETION_ACTION::CA_RELEASEDOWNLOADS, DBRQUEUE::qNormal);
    // The empty name keeps no request by ID, so the login and the ping both go and only the
    // release stays, together with its record.
    state->AbortAllRequests(normal, QString(), true);
    ASSERT_EQ(normal->DatabaseRequests()->Count(), 1);
    EXPECT_TRUE(normal->DatabaseRequests()->Item(1)->UnlocksOnly());
    EXPECT_EQ(state->DBRCActions()->Count(), 1);
}

TEST_F(Session, OneCommunicationsWarningPerOutage) {
    initWithBatchLogin();
    QString warning = QStringLiteral("The server cannot be reached.");
    auto none = COMMUNICATION_FAILURE_ACTION::None;
    QVariant info;
    prompts.answer(1);
    // Two queues report the same outage before the event loop runs. The box is put off until then,
    // so that no failing call waits on the user, and the second report adds no box of its own.
    state->OnCommunicationsWarning(DBRQUEUE::qUploadPriority, warning, none, info);
    state->OnCommunicationsWarning(DBRQUEUE::qHighPriority, warning, none, info);
    EXPECT_TRUE(prompts.shown().empty()) << "the box came inside the failing call";
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().title, QStringLiteral("Quillon MT Communications Warning"));
    EXPECT_TRUE(state->SessionHadCommunicationsErrors());

    // Ends the outage; while the flag stands, further warnings are held back.
    state->SetCommunicationsWarningRaised(false);  // the connection came back
    QString header, message;
    auto onHeader = state->RetrieveNewHeader.subscribe([&](QString& file, QString& text) {
        header = file;
        message = text;
    });
    auto retrieve = COMMUNICATION_FAILURE_ACTION::RetrieveNewHeader;
    // With RetrieveNewHeader the extra value is the dictation's number: 4711 becomes
    // Local_4711.hd3 in the download folder, and the subscriber gets that path along with the
    // warning's text.
    info = QStringLiteral("4711");
    state->OnCommunicationsWarning(DBRQUEUE::qNormal, warning, retrieve, info);
    EXPECT_EQ(header, state->DownloadPath() + QStringLiteral("/Local_4711.hd3"));
    EXPECT_EQ(message, warning);
    EXPECT_EQ(prompts.shown().size(), 1u);
}

// The notice stands while any of the three servers is silent and goes at the last answer.
TEST_F(Session, TheServerNoticeStandsWhileAnyServerIsSilent) {
    initWithBatchLogin();
    QStringList told;
    auto sink = state->ServerNotAnswering.subscribe([&](QString& text) { told << text; });
    // Step by step: upload falls silent and the notice is sent; normal falls silent and nothing is
    // added; upload answers, but normal is still silent, so the notice stands. That makes one
    // message so far.
    state->OnServerNotAnswering(DBRQUEUE::qUploadPriority, true);
    state->OnServerNotAnswering(DBRQUEUE::qNormal, true);
    state->OnServerNotAnswering(DBRQUEUE::qUploadPriority, false);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("The server is not answering."))) << told[0].toStdString();
    // The last silent server answers, and an empty text takes the notice down. The repeated answer
    // changes nothing and sends nothing, so two messages remain in all.
    state->OnServerNotAnswering(DBRQUEUE::qNormal, false);
    state->OnServerNotAnswering(DBRQUEUE::qNormal, false);
    EXPECT_EQ(told, (QStringList{told[0], QString()}));
}

TEST(InactivityCaption, CountsHoursAndMinutes) {
    // 5400 seconds are 90 minutes, told as 1 hour and 30 minutes. Below an hour the hour part is
    // left out, and seconds short of a full minute are dropped, so 59 gives 0 minutes.
    EXPECT_EQ(clsStateMain::sfnInactivityCaption(5400), QStringLiteral(" over 1 hour(s) 30 minutes."));
    EXPECT_EQ(clsStateMain::sfnInactivityCaption(1800), QStringLiteral(" over 30 minutes."));
    EXPECT_EQ(clsStateMain::sfnInactivityCaption(59), QStringLiteral(" over 0 minutes."));
}

}  // namespace QNMTState::testing

namespace QNMTState::testing {

TEST_F(Session, TheOptionsGoToEveryServer) {
    initWithBatchLogin();
    tick(3);
    state->Options()->InitializeRoamingOptionsXML(QString());  // as the retrieved options would
    // Options are addressed by number and given as text. Nothing reaches the servers until
    // InitializeOptions reads the values and hands them on.
    state->Options()->ApplyValueToSetting(39, "30");  // SecondsBetweenRetries
    state->Options()->ApplyValueToSetting(17, "4");   // TraceLevel
    state->Options()->ApplyValueToSetting(94, "True");  // BinaryRTFUploadsImplemented
    state->Options()->ApplyValueToSetting(95, "250");   // RTFTextUploadCutoff, in kilobytes
    state->InitializeOptions(false);
    for (qint32 q = 0; q < 3; ++q) {
        // The option is in seconds and the server's timer in milliseconds, so 30 becomes 30000.
        EXPECT_EQ(state->Server(DBRQUEUE(q))->RetryTimerInterval(), 30000) << q;
        EXPECT_EQ(state->Server(DBRQUEUE(q))->TraceLevel(), TRACE_LEVEL::tlHEAVYDEBUG) << q;
        EXPECT_TRUE(state->Server(DBRQUEUE(q))->BinaryRTFUploadsImplemented()) << q;
        EXPECT_EQ(state->Server(DBRQUEUE(q))->CutoffForRTFTextUpload(), 250) << q;
    }
    EXPECT_TRUE(detailLog().contains("geTraceLevel set to: 4"));
}

// The options the state applies at login are read as their typed gets check them: each bad
// value is asked for, and the session goes on with her answers.
TEST_F(Session, TheOptionsItAppliesAreCheckedFirst) {
    SessionOperations operations;
    std::vector<qint16> asked;
    operations.DownloadNextX = [&](qint16 count, bool, bool) { asked.push_back(count); };
    makeState(operations);
    initWithBatchLogin();
    tick(3);
    state->Options()->InitializeRoamingOptionsXML(QString());
    // One row for each option that is checked: its number, the name the prompt uses, the bad value
    // it is given, and the answer that replaces it.
    struct Bad {
        qint32 option;
        const char* name;
        const char* value;
        const char* answer;
    };
    // The rows stand in the order in which InitializeOptions asks, because the answers are queued
    // in this order and prompt i is compared with row i. A change to the order of the checks needs
    // the same change here.
    const Bad bad[] = {{17, "TraceLevel", "7", "3"},
                       {15, "NumberOfDictationsInCache", "0", "4"},
                       {39, "SecondsBetweenRetries", "-3", "20"},
                       {16, "MinutesBeforeCommTimeOut", "-1", "2"}};
    for (const Bad& b : bad) {
        state->Options()->ApplyValueToSetting(b.option, b.value);
        prompts.input(QString::fromLatin1(b.answer));
    }
    // Empties the list of shown prompts only; the answers queued above must survive it, as the
    // checks below use them.
    prompts.clear();
    state->InitializeOptions(false);
    ASSERT_EQ(prompts.shown().size(), std::size(bad));
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_TRUE(prompts.shown()[i].text.startsWith(QStringLiteral("The current value of the %1 entry downloaded from "
                                                                     "the server is invalid: %2.")
                                                           .arg(bad[i].name, bad[i].value)))
            << prompts.shown()[i].text.toStdString();
        EXPECT_EQ(state->Options()->sfnGetOptionValue(bad[i].option), bad[i].answer);
    }
    // The corrected values are applied, not just stored: 20 seconds reach each server as 20000,
    // and the time-out of 2 minutes is held as 120000 milliseconds.
    for (qint32 q = 0; q < 3; ++q) EXPECT_EQ(state->Server(DBRQUEUE(q))->RetryTimerInterval(), 20000) << q;
    EXPECT_EQ(state->UploadTimeOutMs(), 2 * 60 * 1000);
    EXPECT_TRUE(detailLog().contains("geTraceLevel set to: 3"));
    state->RapidCacheRefreshRequest();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), 3) << "the cache of four, less the one asked for at once";
}

// A cache the check could not correct (no box can be shown) still holds a dictation, so
// Get Next asks the server for one.
TEST_F(Session, AnUncorrectedCacheOfNoneStillHoldsOne) {
    SessionOperations operations;
    std::vector<qint16> asked;
    operations.DownloadNextX = [&](qint16 count, bool, bool) { asked.push_back(count); };
    makeState(operations);
    initWithBatchLogin();
    state->Options()->InitializeRoamingOptionsXML(QString());
    state->Options()->ApplyValueToSetting(15, "0");
    // With nobody to answer, the bad value 0 cannot be corrected and stays in the options.
    prompts.setUnattended(true);
    state->InitializeOptions(true);
    state->RapidCacheRefreshRequest();
    // The cache of 0 is treated as 1: one dictation is asked for at once, which leaves 1 - 1 = 0
    // for the second request.
    EXPECT_EQ(asked, (std::vector<qint16>{1, 0}));
}

TEST_F(Session, TheInactivityEndHaltsBoxesAndCancelsTheLogin) {
    initWithBatchLogin();
    bool canceled = false;
    auto onCanceled = state->LoginCanceled.subscribe([&] { canceled = true; });
    state->OnInactivityShutDown(5400);
    EXPECT_TRUE(canceled);
    EXPECT_EQ(state->InactivityCaption(), " over 1 hour(s) 30 minutes.");
    // The flag file in the application's folder is the visible sign that message boxes are halted.
    EXPECT_TRUE(QFileInfo::exists(appFile("NoMsgBox.flg")));
}

TEST_F(Session, ARapidRefreshAsksForOneAtOnceOnlyWhenNothingIsOnTheWay) {
    std::vector<std::tuple<int, bool, bool>> asked;
    SessionOperations operations;
    // Keeps all three arguments, since the two requests of a refresh differ in the rapid flag as
    // well as in the count.
    operations.DownloadNextX = [&](qint16 count, bool progress, bool rapid) { asked.emplace_back(count, progress, rapid); };
    makeState(operations);
    initWithBatchLogin();
    state->InitializeOptions(true);  // the cache size, 1 unless the options say more
    state->RapidCacheRefreshRequest();
    EXPECT_TRUE(state->RapidCacheRefresh());
    // First the rapid request for one dictation, then an ordinary one for the rest of the cache: 1
    // - 1 = 0. The second is made even when its count is 0.
    EXPECT_EQ(asked, (std::vector<std::tuple<int, bool, bool>>{{1, true, true}, {0, true, false}}));
    asked.clear();
    // One download is already on its way, so the rapid request is left out and only the ordinary
    // one remains.
    state->SetNumDownloadsPending(1);
    state->RapidCacheRefreshRequest();
    EXPECT_EQ(asked, (std::vector<std::tuple<int, bool, bool>>{{0, true, false}}));
}

}  // namespace QNMTState::testing
