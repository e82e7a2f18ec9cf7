// The completion dispatcher: every known action reaches its handler, an unknown one is
// reported, a request cut short is only discarded, the reconnection box after an outage,
// and the end of the shutdown wait.
#include "SessionFixture.h"
#include "WorkInMode.h"

#include "state/core/requests/CompletionTakers.h"

#include "requestserver/dispatch/ActionTable.h"
#include "requestserver/dispatch/ServerLink.h"
#include "requestserver/record/clsUtterances.h"

#include "shared/trace/Context.h"

#include <map>
#include <optional>

#include <QCoreApplication>
#include <QDir>

namespace QNMTState::testing {
namespace {

using CA = QNC_COMPLETION_ACTION;
using Request = std::shared_ptr<ReqServer::clsDatabaseRequest>;

// The text that the tests use for a server out of reach: it drives the retries of the parked
// pings, leaves the warning standing when a request ends with it, and ends a shutdown wait early.
const QString kNetworkError = QStringLiteral("A network communications error occurred.");
const QString kReconnected =
    QStringLiteral("Quillon MT has successfully reestablished a connection to the Kestrel | Norvane Database");

class Dispatcher : public Session {
protected:
    // The login runs in the constructor. Members of a derived fixture are built after it, so the
    // ping override of Reconnection is not yet in place while the login's own requests run.
    Dispatcher() {
        initWithBatchLogin();
        tick(3);  // the secure login has completed
    }
    // A finished request of that action, its entry pending, handed to the dispatcher.
    Request complete(CA action, const QString& id, const std::function<void(ReqServer::clsDatabaseRequest&)>& fill = {}) {
        auto request = std::make_shared<ReqServer::clsDatabaseRequest>();
        request->SetID(id);
        // The filling comes before the dispatch, so errors, records or the ignore flag are on the
        // request when the dispatcher looks at it.
        if (fill) fill(*request);
        // The request itself is not told its action here. The pair under the same ID is what links
        // the two, so the ID given to SetID and to Add must agree.
        state->DBRCActions()->Add(id, action);
        // The dispatcher sets the pointer it is handed to null. This second pointer takes that,
        // while `request` keeps the object alive for the caller.
        Request handed = request;
        trace::ContextScope scope(state->context());  // as the servers' sinks do
        state->HandleDBRCompletionEvent(handed);
        EXPECT_EQ(handed, nullptr) << "the dispatcher releases the request";
        return request;
    }
    // Whether a line of the detail log from that procedure holds the text.
    bool logged(const QString& procedure, const QString& text) const {
        // Both texts must stand on one line. A procedure name on one line and the text on another
        // do not count as a match.
        for (const QString& line : detailLog().split(QLatin1Char('\n')))
            if (line.contains(procedure) && line.contains(text)) return true;
        return false;
    }
    // Unlike complete(), this sends a ping through a server's queue, so the completion comes back
    // by the server's own route and the test has to tick for it.
    void post(DBRQUEUE queue, CA action = CA::CA_PINGFROMLOCATIONCHANGE) {
        auto spec = state->NewRequestSpec(queue);
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_PINGSERVLET)});
        state->PostDBR(spec, action, queue);
    }
};

TEST_F(Dispatcher, EveryMappedActionReachesItsHandlerAndOthersAreUnexpected) {
    // Every action the state takes has its handler, registered by the state object itself.
    for (const auto& [action, name] : kCompletionActions)
        if (completionTaker(action) == CompletionTaker::State) {
            // An EXPECT in the loop lets one run name each action that lacks a handler, not just
            // the first.
            EXPECT_TRUE(state->HasCompletionHandler(action))
                << name << " is the state's (state/core/requests/CompletionTakers.h) but no handler of it is registered "
                << "(SetCompletionHandler beside the others)";
        }

    std::vector<CA> reached, mapped;
    for (const auto& [action, name] : kCompletionActions) {
        // CA_DISCARD and the unmapped values are left out, so `mapped` holds exactly the actions
        // that are completed below.
        if (action == CA::CA_DISCARD || !clsStateMain::IsMappedCompletionAction(action)) continue;
        mapped.push_back(action);
        // The recording handler takes the place of the action's real one, so just the routing is
        // tested. It holds `action` by value because it stays registered after this turn of the
        // loop.
        state->SetCompletionHandler(action, [&reached, action](Request& request) {
            EXPECT_NE(request, nullptr);
            reached.push_back(action);
        });
        complete(action, QStringLiteral("T%1").arg(qint32(action)));
    }
    // Comparing the two lists in order catches a handler that was skipped, run twice or run for
    // another action.
    EXPECT_EQ(reached, mapped);
    EXPECT_TRUE(prompts.shown().empty());

    // Each number is cast to the enum though the dispatcher has no handler for it. The cast itself
    // is no check, so such a value does reach the dispatcher, which must answer with one box that
    // names the number.
    for (const qint32 value : {7, 45, 99, -1, 14, 54}) {
        SCOPED_TRACE(value);
        // Clearing the boxes of the previous value lets the count below be exactly 1 for this one;
        // the queued answer is for the box that is about to come.
        prompts.clear();
        prompts.answer(1);
        complete(CA(value), QStringLiteral("U%1").arg(value));
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("Unexpected completion action. eAction=%1").arg(value)));
        EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("clsStateMain.HandleDBRCompletionEvent")));
        EXPECT_FALSE(state->DBRCActions()->Exists(QStringLiteral("U%1").arg(value))) << "its entry is dropped all the same";
    }
}

TEST_F(Dispatcher, ARequestCutShortIsOnlyDiscardedButStillLoggedAndRemoved) {
    int runs = 0;
    state->SetCompletionHandler(CA::CA_CREATENEWDICTATION, [&](Request&) { ++runs; });
    // The flag is set in the filling step, before the dispatcher sees the request. The pending
    // pair still names the real action, so its handler would run but for the flag.
    complete(CA::CA_CREATENEWDICTATION, QStringLiteral("DBR09001"), [](auto& request) { request.SetIgnore(true); });
    EXPECT_EQ(runs, 0);
    const QString log = detailLog();
    // The log writes actions as numbers; CA_CREATENEWDICTATION stands there as 36.
    EXPECT_TRUE(log.contains(QStringLiteral("Completion action = 36. ID = DBR09001")));
    EXPECT_TRUE(log.contains(QStringLiteral("Discarding DBR09001")));
    // This line is written although no handler ran, so the log shows a completed pass for a
    // discarded request as well.
    EXPECT_TRUE(log.contains(QStringLiteral("Returned from individual event handler. ID = DBR09001. Action = 36")));
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("Request DBR09001")));
    EXPECT_EQ(state->DBRCActions()->Count(), 0);
}

TEST_F(Dispatcher, ALoadNotificationInReviewOfOriginalsRunsNoHandler) {
    int runs = 0;
    state->SetCompletionHandler(CA::CA_LOADNOTIFICATION, [&](Request&) { ++runs; });
    // The handler stays registered through both halves of the test and just the mode changes, so
    // the mode alone explains why the first completion is dropped and the second is not.
    workIn(*state, WorkQueueModeType::MTReviewOriginal);
    complete(CA::CA_LOADNOTIFICATION, QStringLiteral("HDBR09001"));
    EXPECT_EQ(runs, 0);
    workIn(*state, WorkQueueModeType::Normal);
    complete(CA::CA_LOADNOTIFICATION, QStringLiteral("HDBR09002"));
    // The counter is not reset: it was 0 after the first completion, so 1 means that the second
    // one ran the handler.
    EXPECT_EQ(runs, 1);
}

TEST_F(Dispatcher, ALoadNotificationReportsADictationNoLongerTheUsersOutsideReviews) {
    const QString box = QStringLiteral("Quillon has detected that you do not have the current dictation U4711 checked out.  "
                                       "Please retrieve the next dictation in your queue.");
    // `answer` is the error on the current dictation's record, `global` the error of the whole
    // request. The same "checked out to mt2" answer gives a box in Normal mode and a log line in
    // RDR, in any case of letters. An answer that it is checked out to the user gives neither.
    // With a global error the records are not searched, so even "Work Queue entry not found" shows
    // nothing.
    struct Case {
        WorkQueueModeType mode;
        QString answer;
        QString global;
        bool boxed;
        bool logged;
    } const cases[] = {
        {WorkQueueModeType::Normal, QStringLiteral("Dictation 4711 IS CHECKED OUT TO mt2"), {}, true, false},
        {WorkQueueModeType::RDR, QStringLiteral("Dictation 4711 is checked out to mt2"), {}, false, true},
        {WorkQueueModeType::Normal, QStringLiteral("Dictation 4711 Is Already Checked Out To You"), {}, false, false},
        {WorkQueueModeType::Normal, QStringLiteral("x"), {}, false, false},
        {WorkQueueModeType::Normal, QStringLiteral("Work Queue entry not found"), QStringLiteral("Servlet down"), false, false},
    };
    // Makes 4711 the current dictation, the one whose record decides whether a box appears.
    state->SetCurrentlyEditedUtterance(QStringLiteral("4711"));
    qint32 number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        prompts.clear();
        prompts.answer(1);
        workIn(*state, c.mode);
        // The counter makes the IDs HDBR09101 to HDBR09105, one for each case, so their log lines
        // can be told apart.
        complete(CA::CA_LOADNOTIFICATION, QStringLiteral("HDBR0910%1").arg(++number), [&](auto& request) {
            auto records = std::make_shared<ReqServer::clsUtterances>();
            // This record has a check-out error too but is not the current dictation. In the case
            // with the answer "x" it would be the one reason for a box, and none may come.
            records->Add(4700, 1, QString(), QString(), QStringLiteral("1"))->SetErrorString(QStringLiteral("is not checked out"));
            records->Add(4711, 1, QString(), QString(), QStringLiteral("1"))->SetErrorString(c.answer);
            request.SetUtterances(records);
            request.SetGlobalErrorMessage(c.global);
        });
        EXPECT_EQ(prompts.shown().size(), c.boxed ? 1u : 0u);
        if (c.boxed) {
            EXPECT_EQ(prompts.shown()[0].text, box);
        }
        // The answer "x" is not looked up in the log, because an ordinary line such as "Exited
        // Sub" holds that letter anyway.
        if (c.answer.size() > 1) {
            EXPECT_EQ(logged(QStringLiteral("clsStateMain.HandleUtteranceLoadNotification"), c.answer), c.logged);
        }
        // Just the last case has a global error and expects the "did not find" text, although 4711
        // is among its records too.
        EXPECT_EQ(detailLog().contains(c.global.isEmpty() ? QStringLiteral("Exited Sub after finding current utterance.")
                                                          : QStringLiteral("Exited Sub did not find current utterance.")),
                  true);
    }
}

TEST_F(Dispatcher, AHandlerThatFailsIsReportedHereAndTheCompletionIsAcknowledged) {
    int runs = 0;
    state->SetCompletionHandler(CA::CA_PINGFROMLOCATIONCHANGE, [&](Request&) {
        ++runs;
        // Raised inside the handler, this error must be caught by the dispatcher. If it went on to
        // the server, the server would take the completion as not delivered.
        rt::raise(5, QStringLiteral("Invalid procedure call or argument"));
    });
    prompts.answer(1);
    post(DBRQUEUE::qNormal);
    tick(4);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(prompts.shown().size(), 1u);
    // The box names the dispatcher as the place of the error, not the handler that raised it.
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("in QNMTStateExe.clsStateMain.HandleDBRCompletionEvent.")));
    // The pair is gone although the handler failed; otherwise it would still count as a pending
    // request.
    EXPECT_EQ(state->DBRCActions()->Count(), 0);
    EXPECT_FALSE(detailLog().contains(QStringLiteral("Pass 1"))) << "the server had no need to raise it again";
}

// Pings that fail on the wire twice (each retry warns the user, once per outage), or
// `failures` times, and are then left running, for the test to answer.
class Reconnection : public Dispatcher {
protected:
    Reconnection()
        : ping(DBR_REQUEST_TYPE::DBR_PINGSERVLET, [this](ReqServer::clsDatabaseRequest& request) {
              // Starts are counted for each request ID. With failures = 2, starts 1 and 2 are sent
              // to a retry and start 3 falls through to be parked.
              if (++starts[request.ID()] <= failures) return request.SetupRequestForRetry(kNetworkError, nullptr);
              // The request is kept as a bare pointer and is not owned here. The server link is
              // taken while the action runs and is stored with it, because answer() must later
              // restart the timer of that same server.
              parked.push_back({&request, ReqServer::gobjReqServer()});
          }) {}
    // Posts a ping on the queue and runs the servers until it is parked after its retries.
    void retriedPing(DBRQUEUE queue) {
        const size_t before = parked.size();
        auto spec = state->NewRequestSpec(queue);
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_PINGSERVLET)});
        // Five retries are more than the one or two failures the tests use, so the ping is started
        // again and does not end with an error of its own.
        spec->SetMaxRetries(5);
        state->PostDBR(spec, CA::CA_PINGFROMLOCATIONCHANGE, queue);
        // The number of ticks is limited, so a ping that is never parked fails the assertion below
        // instead of hanging the test.
        for (int i = 0; i < 60 && parked.size() == before; ++i) tick();
        ASSERT_EQ(parked.size(), before + 1);
    }
    // Ends the oldest parked ping, with the error when one is given.
    void answer(const QString& error = {}) {
        ASSERT_FALSE(parked.empty());
        auto [request, link] = parked.front();
        // The entry was copied out first, so it can be dropped before the ticks below, during
        // which another ping may be parked.
        parked.erase(parked.begin());
        // Taken before the request is closed. The loop below ticks until the count differs from
        // this, that is until the completion has been handled.
        const qint32 pending = state->DBRCActions()->Count();
        // The error has to be on the request before it is closed, since the completion reads it.
        if (!error.isEmpty()) request->SetGlobalErrorMessage(error);
        request->CloseRequest();
        link->EnableRequestTimer();
        // The table is tested for null on each turn, as it can go away when the answer ends a
        // shutdown.
        for (int i = 0; i < 20 && state->DBRCActions() && state->DBRCActions()->Count() == pending; ++i) tick();
    }
    int boxes(const QString& text) const {
        int count = 0;
        // The whole text must match, so the warnings about the outage are not counted with the
        // reconnection box.
        for (const auto& shown : prompts.shown()) count += shown.text == text ? 1 : 0;
        return count;
    }

    // Read each time a ping starts, so a test can change it before it posts one.
    int failures = 2;
    std::map<QString, int> starts;
    std::vector<std::pair<ReqServer::clsDatabaseRequest*, std::shared_ptr<ReqServer::ServerLink>>> parked;
    // Declared last, so the counters and the parked list exist before the override that uses them,
    // and the override is the first to be destroyed.
    ReqServer::ActionOverride ping;
};

TEST_F(Reconnection, ShowsOnceWhenTheServerAnswersAgainAfterTheOutage) {
    retriedPing(DBRQUEUE::qNormal);
    // The second ping needs another queue: the normal one runs one request at a time and is still
    // occupied by the first parked ping.
    retriedPing(DBRQUEUE::qUploadPriority);
    ASSERT_TRUE(state->CommunicationsWarningRaised());
    // An answer without an error is the proof that the server is back: it shows the box and clears
    // the warning flag.
    answer();
    EXPECT_EQ(boxes(kReconnected), 1);
    EXPECT_FALSE(state->CommunicationsWarningRaised());
    answer();
    EXPECT_EQ(boxes(kReconnected), 1) << "the flag was cleared by the first";
}

// The warning went up at the first retry: that retry going through tells her so.
TEST_F(Reconnection, ShowsWhenTheFirstRetryGoesThrough) {
    // Start 1 fails and start 2 is parked, so the ping goes through at its first retry.
    failures = 1;
    retriedPing(DBRQUEUE::qUploadPriority);
    ASSERT_TRUE(state->CommunicationsWarningRaised());
    answer();
    EXPECT_EQ(boxes(kReconnected), 1);
    EXPECT_FALSE(state->CommunicationsWarningRaised());
    // The warning still standing unanswered goes with it.
    EXPECT_EQ(prompts.closed(), std::vector<QString>{QStringLiteral("Quillon MT Communications Warning")});
}

TEST_F(Reconnection, ATimeOutTextShowsNothingAnotherErrorMeansTheServerAnswered) {
    retriedPing(DBRQUEUE::qNormal);
    retriedPing(DBRQUEUE::qUploadPriority);
    // A completion with this text means that the server is still out of reach, so the flag stays
    // up for the second ping.
    answer(kNetworkError);
    EXPECT_EQ(boxes(kReconnected), 0);
    EXPECT_TRUE(state->CommunicationsWarningRaised());
    // This is an error as well, but one that the server itself must have sent, so it counts as a
    // new connection.
    answer(QStringLiteral("Dictation 4711 was not found."));
    EXPECT_EQ(boxes(kReconnected), 1);
}

TEST_F(Reconnection, NoBoxWhileTheShutdownWaits) {
    retriedPing(DBRQUEUE::qNormal);
    ASSERT_TRUE(state->CommunicationsWarningRaised());
    state->ShutDown();
    ASSERT_TRUE(state->DBRShutDownWait());
    // The same answer would show the box in normal running. Here it ends the wait, and the box is
    // left out.
    answer();
    EXPECT_FALSE(state->DBRShutDownWait());
    EXPECT_EQ(boxes(kReconnected), 0);
}

TEST_F(Dispatcher, OfThreePendingAtShutdownTheThirdEndsTheWait) {
    // Requests with this action stay in runner->running until the test finishes them, which keeps
    // them pending when ShutDown is called.
    runner->heldBack = {qint32(DBR_REQUEST_TYPE::DBR_PINGSERVLET)};
    for (const DBRQUEUE queue : {DBRQUEUE::qNormal, DBRQUEUE::qNormal, DBRQUEUE::qNormal}) post(queue);
    tick(3);
    ASSERT_EQ(runner->running.size(), 1u);  // one at a time on the normal queue
    state->ShutDown();
    ASSERT_TRUE(state->DBRShutDownWait());
    for (int finished = 1; finished <= 3; ++finished) {
        SCOPED_TRACE(finished);
        // The next ping starts only after the one before it has ended, so a few ticks may pass
        // before there is one to finish.
        for (int i = 0; i < 5 && runner->running.empty(); ++i) tick();
        finishHeldBack();
        tick(2);
        // The logged count falls with each turn: 2 after the first, 1 after the second, 0 after
        // the third, and the wait ends at 0.
        EXPECT_TRUE(detailLog().contains(QStringLiteral("Pending requests count: %1. Current Request TimeOut: False.  "
                                                        "WaitingForDBRShutdown = True")
                                             .arg(3 - finished)));
        if (finished < 3) {
            EXPECT_TRUE(state->DBRShutDownWait());
        }
    }
    EXPECT_FALSE(state->DBRShutDownWait());
    // The servers are taken down by a posted event, so that a server is not destroyed while its
    // own completion call is still running. The event has to be delivered before the check.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(state->Server(DBRQUEUE::qNormal), nullptr) << "the servers went down after the completion returned";
}

TEST_F(Dispatcher, AHandlerThatFailsDuringTheShutdownWaitIsLoggedAndStillEndsTheWait) {
    // The same failure as in the earlier test of a failing handler, which gets a box; during the
    // wait it goes to the log.
    state->SetCompletionHandler(CA::CA_PINGFROMLOCATIONCHANGE,
                                [](Request&) { rt::raise(5, QStringLiteral("Invalid procedure call or argument")); });
    runner->heldBack = {qint32(DBR_REQUEST_TYPE::DBR_PINGSERVLET)};
    post(DBRQUEUE::qNormal);
    tick(3);
    state->ShutDown();
    ASSERT_TRUE(state->DBRShutDownWait());
    finishHeldBack();
    tick(2);
    EXPECT_FALSE(state->DBRShutDownWait());
    EXPECT_TRUE(prompts.shown().empty()) << "nobody is there to answer a box";
    EXPECT_TRUE(logged(QStringLiteral("clsStateMain.HandleDBRCompletionEvent"), QStringLiteral("Invalid procedure call")));
}

TEST_F(Dispatcher, ATimeOutDuringTheShutdownWaitAbortsTheRestAndEndsItAtOnce) {
    runner->heldBack = {qint32(DBR_REQUEST_TYPE::DBR_PINGSERVLET)};
    // Three requests on two queues are pending, and just one of them is answered below. The wait
    // can end at once only if the other two are dropped.
    for (const DBRQUEUE queue : {DBRQUEUE::qNormal, DBRQUEUE::qNormal, DBRQUEUE::qHighPriority}) post(queue);
    tick(3);
    state->ShutDown();
    ASSERT_TRUE(state->DBRShutDownWait());
    ASSERT_EQ(state->DBRCActions()->Count(), 3);
    // Copied, so the request and its server can still be used after the entry is erased. The steps
    // are done by hand here because the error must be set before the request is closed.
    const auto held = runner->running.front();
    held.request->SetGlobalErrorMessage(kNetworkError);
    held.request->CloseRequest();
    runner->running.erase(runner->running.begin());
    held.server->EnableRequestTimer();
    tick(2);
    EXPECT_FALSE(state->DBRShutDownWait());
    // Depending on how far the shutdown has come, the table is either gone or empty; both mean
    // that nothing is pending.
    EXPECT_TRUE(!state->DBRCActions() || state->DBRCActions()->Count() == 0);
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("While waiting for pending requests to complete during a shutdown, a "
                                                     "timeout occured. All pending requests will now be canceled.")));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(state->Server(DBRQUEUE::qNormal), nullptr);
}

}  // namespace
// A source-control answer for a dictation without its work-queue key is the poster's fault:
// the assertion says so, and the answer is taken all the same.
TEST_F(Dispatcher, ASourceControlAnswerWithoutAWorkQueueKeyIsAssertedAndStillTaken) {
    const QString previousFolder = QDir::currentPath();
    // The assertion writes its .DBG file to the current folder, so the process is moved to the
    // test's folder for this call and back afterwards, since the setting holds for the whole
    // process.
    QDir::setCurrent(folder.path());
    complete(CA::CA_LISTVIEWSOURCECONTROL, QStringLiteral("DBR03001"), [&](auto& request) {
        auto records = std::make_shared<ReqServer::clsUtterances>();
        // This record has its key and the next one has not, so exactly one assertion is expected
        // and it must name 4711.
        records->Add(4700, 1, QString(), QString(), QStringLiteral("1"))->SetListViewKey(QStringLiteral("4700.1"));
        records->Add(4711, 1, QString(), QString(), QStringLiteral("1"));
        request.SetUtterances(records);
    });
    QDir::setCurrent(previousFolder);
    const QStringList debugFiles = QDir(folder.path()).entryList({QStringLiteral("*.DBG")}, QDir::Files);
    ASSERT_EQ(debugFiles.size(), 1) << debugFiles.join(QLatin1Char(' ')).toStdString();
    const QString recorded = QString::fromUtf8(folder.read(debugFiles.front()));
    EXPECT_EQ(recorded.count(QStringLiteral("Assertion failed: ")), 1) << recorded.toStdString();
    EXPECT_TRUE(recorded.contains(QStringLiteral("4711"))) << recorded.toStdString();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("Assertion failed: ")));
    // The line comes from the handler for this action, which shows that the assertion did not stop
    // the completion.
    EXPECT_TRUE(logged(QStringLiteral("clsStateMain.ListViewSourceControl"), QStringLiteral("Entering sub.")));
}

}  // namespace QNMTState::testing
