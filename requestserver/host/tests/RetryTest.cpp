// What becomes of a request whose running action failed on the wire: retried after five
// seconds, asked about, ignored or ended, and the route tracer it starts once.
#include "ServerFixture.h"

#include "platform/prompt/Prompt.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::Outcome;
using fixture::ServerFixture;

// What the last failure of a case leads to: another attempt after the wait, the end of the request
// with an error text, or a request marked as ignored with neither a retry nor an error.
enum class Expect { Retried, Closed, Ignored };

// One failure with the state leading up to it. The members with defaults come last, so most rows
// can leave them out.
struct RetryCase {
    const char* name;
    const char* instance;
    // -1 means the request sets no limit of its own. 0 is a real limit and ends the request at its
    // first failure.
    qint16 maxRetries;
    qint16 priorRetries;  // failures retried before this one
    const char* message;
    Expect expect;
    const char* error = "";  // the request's error text when it is closed
    QNC_COMPLETION_ACTION completion = QNC_COMPLETION_ACTION::CA_HANDLELISTRETRIEVAL;
    qint32 answer = prompt::answer::Yes;  // to the question of the high-priority queue
    // Needed where one failure adds more than one to the retry count, as when the high-priority
    // queue asks the user and the count goes from 0 to 2.
    qint16 retriesAfter = -1;             // when not prior + 1
};

const char* const kNetwork = "A network communications error occurred";

// The limit is compared with the retries already made: with a limit of 3, a failure after 2
// retries is tried again and one after 3 closes the request. Without a limit, a list request is
// closed after 5 retries while an upload still goes on after 8. The checksum text is matched in
// either case of its letters, but the shutdown text only in capitals.
const RetryCase kCases[] = {
    {"first failure retried", "1", -1, 0, kNetwork, Expect::Retried},
    {"no limit of its own is still bounded", "1", -1, 5, kNetwork, Expect::Closed, kNetwork},
    {"an upload without a limit of its own goes on", "3", -1, 8, kNetwork, Expect::Retried, "",
     QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD},
    {"an upload with a limit ends at it", "3", 2, 2, kNetwork, Expect::Closed, kNetwork, QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD},
    {"limit 0 ends at once", "1", 0, 0, "Timeout (12002)", Expect::Closed, "Timeout (12002)"},
    {"below the limit", "1", 3, 2, kNetwork, Expect::Retried},
    {"at the limit", "1", 3, 3, kNetwork, Expect::Closed, kNetwork},
    {"second checksum failure retried", "1", -1, 1, "Bad checksum", Expect::Retried},
    {"third checksum failure ends", "1", -1, 2, "Bad Checksum", Expect::Closed, "Bad Checksum"},
    {"rights error is not retried", "1", -1, 0, "Error verifying security rights for jdoe", Expect::Closed,
     "Error verifying security rights for jdoe"},
    {"not found is not retried", "3", -1, 0, "Dictation 4711 Not Found", Expect::Closed, "Dictation 4711 Not Found"},
    {"truncated call ignored", "1", 3, 0, "REQUEST TERMINATED DURING SHUTDOWN", Expect::Ignored},
    {"truncate text in lower case is a failure", "1", -1, 0, "request terminated during shutdown", Expect::Retried},
    {"high priority asks and counts twice", "2", 3, 0, kNetwork, Expect::Retried, "",
     QNC_COMPLETION_ACTION::CA_HANDLELISTRETRIEVAL, prompt::answer::Yes, 2},
    {"high priority declined", "2", 3, 0, kNetwork, Expect::Closed, "  ", QNC_COMPLETION_ACTION::CA_HANDLELISTRETRIEVAL,
     prompt::answer::No},
    {"high priority without a limit is not asked", "2", -1, 0, kNetwork, Expect::Retried},
    {"high priority never retries a split", "2", 3, 0, kNetwork, Expect::Closed, kNetwork,
     QNC_COMPLETION_ACTION::CA_SPLITDICTATION},
};

TEST(Retry, TheOutcomeOfAFailureOnTheWire) {
    for (const RetryCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ServerFixture f;
        // The instance number decides the queue: 2 is high priority, 3 is upload and 1 is normal.
        const bool highPriority = QLatin1String(c.instance) == QLatin1String("2");
        auto server = f.makeServer(QLatin1String(c.instance),
                                   highPriority ? DBRQUEUE::qHighPriority
                                                : (QLatin1String(c.instance) == QLatin1String("3") ? DBRQUEUE::qUploadPriority
                                                                                                   : DBRQUEUE::qNormal));
        // In flight means the action starts but reports no end, so the test alone decides when and
        // how it fails.
        f.runner->outcomes[10] = Outcome::InFlight;
        const auto request = f.post(*server, {10});
        request->SetMaxRetries(c.maxRetries);
        request->SetCompletionAction(c.completion);
        auto& timer = server->TimerWindow()->tmrRequest;
        f.tick();
        ASSERT_EQ(f.runner->started.size(), 1);

        // Earlier failures all use the network message, also in the checksum cases. The checksum
        // limit therefore goes by the retries made so far, whatever caused them. Each wait is run
        // to its end so that the action is in flight again before the next failure.
        for (qint16 i = 0; i < c.priorRetries; ++i) {
            request->SetupRequestForRetry(QString::fromLatin1(kNetwork), nullptr);
            f.timers.advance(clsDatabaseRequest::kRetryWaitMs);
        }
        ASSERT_EQ(f.runner->started.size(), c.priorRetries + 1);
        // Read from the request and not taken from the case, because a retry in the high-priority
        // queue can add 2.
        const qint16 retriesBefore = request->Retries();
        // Drops the prompts of the earlier retries, so that what is shown below comes from the
        // failure under test.
        f.test.prompts().clear();
        f.test.prompts().answer(c.answer);
        // Switched off so that the check after the call proves that the failure itself turned the
        // timer on again, whichever way it ended.
        timer.SetEnabled(false);

        request->SetupRequestForRetry(QString::fromLatin1(c.message), nullptr);

        EXPECT_TRUE(timer.Enabled());
        // The user is asked only when three things hold: the queue is high priority, the request
        // has a limit of its own and it is not a split. The other cases are decided without a
        // prompt.
        EXPECT_EQ(!f.test.prompts().shown().empty(), highPriority && c.maxRetries >= 0 &&
                                                         c.completion != QNC_COMPLETION_ACTION::CA_SPLITDICTATION);
        switch (c.expect) {
        case Expect::Retried:
            EXPECT_EQ(request->Retries(), c.retriesAfter >= 0 ? c.retriesAfter : retriesBefore + 1);
            // The failed action is put back, so one action remains, and the request is inactive
            // until the timer starts it again.
            EXPECT_EQ(request->ActionsRemaining(), 1);
            EXPECT_FALSE(request->Active());
            EXPECT_EQ(timer.Interval(), 5000);
            // One millisecond before the wait is over nothing may have started; the next
            // millisecond starts the action exactly once more.
            f.timers.advance(4999);
            EXPECT_EQ(f.runner->started.size(), c.priorRetries + 1);
            f.timers.advance(1);
            EXPECT_EQ(f.runner->started.size(), c.priorRetries + 2);
            break;
        case Expect::Closed:
            EXPECT_EQ(request->GlobalErrorMessage(), QLatin1String(c.error));
            EXPECT_EQ(request->ActionsRemaining(), 0);
            // Closing leaves the retry count alone, since the last failure led to no further
            // attempt.
            EXPECT_EQ(request->Retries(), retriesBefore);
            break;
        case Expect::Ignored:
            EXPECT_TRUE(request->Ignore());
            EXPECT_EQ(request->Retries(), retriesBefore);
            EXPECT_TRUE(request->GlobalErrorMessage().isEmpty());
            break;
        }
    }
}

TEST(Retry, AtShutdownEveryFailureEndsTheRequestAndCancelsTheRest) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    f.runner->outcomes[10] = Outcome::InFlight;
    const auto request = f.post(*server, {10, 11});
    f.tick();
    // Set after the action has started, so the failure reaches a request that was running when the
    // shutdown began. The message would be retried in normal running.
    server->SetShutDownInProcess(true);
    request->SetupRequestForRetry(QString::fromLatin1(kNetwork), nullptr);
    EXPECT_EQ(request->GlobalErrorMessage(), "Request terminated because of communications problems during shutdown");
    // The failure also sets the flag that cancels the other requests, and the second action of
    // this request, 11, is dropped along with the failed one.
    EXPECT_TRUE(server->CancelAllRequests());
    EXPECT_EQ(request->ActionsRemaining(), 0);
}

// A release is the server's last chance to get its lock back: it is sent once more, quietly,
// then ends with the shutdown's error, and cancels no request behind it.
TEST(Retry, AtShutdownAReleaseIsSentOnceMoreAndStopsNoOtherRequest) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    // The release is the action DBR_UNCHECKOUT. It is the exception to the rule of the test above,
    // where the first failure during shutdown ends the request.
    const auto request = f.post(*server, {qint32(DBR_REQUEST_TYPE::DBR_UNCHECKOUT)});
    auto& timer = server->TimerWindow()->tmrRequest;
    server->SetShutDownInProcess(true);
    f.test.prompts().clear();

    // With the timer off beforehand, finding it on with the retry interval shows that the first
    // failure really arranged another sending.
    timer.SetEnabled(false);
    request->SetupRequestForRetry(QString::fromLatin1(kNetwork), nullptr);
    EXPECT_TRUE(request->GlobalErrorMessage().isEmpty());
    EXPECT_EQ(request->Retries(), 1);
    EXPECT_TRUE(timer.Enabled()) << "the release is not sent again";
    EXPECT_EQ(timer.Interval(), clsDatabaseRequest::kRetryWaitMs);

    // The second failure finds one retry already made and ends the request. Unlike other requests
    // at shutdown it leaves CancelAllRequests false, so the releases queued behind it still get
    // their turn.
    request->SetupRequestForRetry(QString::fromLatin1(kNetwork), nullptr);
    EXPECT_EQ(request->GlobalErrorMessage(), "Request terminated because of communications problems during shutdown");
    EXPECT_EQ(request->ActionsRemaining(), 0);
    EXPECT_FALSE(server->CancelAllRequests());
    // No prompt may appear for either failure, since the release is handled quietly while the
    // program is closing.
    EXPECT_TRUE(f.test.prompts().shown().empty());
}

// What the server answered, a refusal of its own, is no communications problem at the exit.
TEST(Retry, AtShutdownAReleaseTheServerRefusedEndsWithTheServersWords) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    const auto request = f.post(*server, {qint32(DBR_REQUEST_TYPE::DBR_UNCHECKOUT)});
    server->SetShutDownInProcess(true);
    const QString refusal = QStringLiteral("Http error 500: Internal Server Error");
    // The first call uses up the one retry of a release and the second ends the request, so the
    // error text is checked after both.
    request->SetupRequestForRetry(refusal, nullptr);
    request->SetupRequestForRetry(refusal, nullptr);
    EXPECT_EQ(request->GlobalErrorMessage(), refusal);
    EXPECT_EQ(request->ActionsRemaining(), 0);

    // An answer that carries no message of its own is told by its status line.
    const auto plain = f.post(*server, {qint32(DBR_REQUEST_TYPE::DBR_UNCHECKOUT)});
    // The text starts like a communications error but goes on with what the server answered. Only
    // the part from the server's answer on is kept as the error, and the general shutdown message
    // is not used.
    const QString status = QStringLiteral("network communications error.  The server answered: 500 Internal Server Error.");
    plain->SetupRequestForRetry(status, nullptr);
    plain->SetupRequestForRetry(status, nullptr);
    EXPECT_EQ(plain->GlobalErrorMessage(), "The server answered: 500 Internal Server Error.");
}

// Collects the warnings a server raises. The handler holds a pointer to this object, so it must
// not be copied or moved while subscribed. The subscription is declared last and is therefore
// destroyed before the two lists the handler writes to.
struct Warnings {
    std::vector<std::pair<COMMUNICATION_FAILURE_ACTION, QString>> raised;  // with the additional information
    QStringList texts;
    com::Subscription subscription;
    explicit Warnings(clsReqServer& server) {
        subscription = server.CommunicationsWarning.subscribe(
            [this](QString& text, COMMUNICATION_FAILURE_ACTION& action, QVariant& info) {
                // The arguments come by reference, so their values are copied here; the test can
                // look at them after the event is over.
                raised.emplace_back(action, info.toString());
                texts << text;
            });
    }
};

// Fails the request's running action on the wire this many times, each retry run again.
void failRepeatedly(ServerFixture& f, clsDatabaseRequest& request, qint32 times) {
    // The wait is run to its end after each failure, so on return the action is in flight again
    // and ready to fail once more.
    for (qint32 i = 0; i < times; ++i) {
        request.SetupRequestForRetry(QString::fromLatin1(kNetwork), nullptr);
        f.timers.advance(clsDatabaseRequest::kRetryWaitMs);
    }
}

TEST(Retry, WarningsToTheClient) {
    ServerFixture f;
    auto normal = f.makeServer("1", DBRQUEUE::qNormal);
    f.runner->outcomes[10] = Outcome::InFlight;
    Warnings fromNormal(*normal);
    const auto upload = f.post(*normal, {10});
    // An upload without a limit of its own is not ended by the number of retries, so it can fail
    // as often as the test needs. Both of its failures raise a warning.
    upload->SetCompletionAction(QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD);
    upload->ConstructDescription();
    f.tick();
    failRepeatedly(f, *upload, 2);
    ASSERT_EQ(fromNormal.raised.size(), 2u);
    EXPECT_EQ(fromNormal.raised[0].first, COMMUNICATION_FAILURE_ACTION::None);
    EXPECT_TRUE(fromNormal.texts[0].startsWith(
        "Quillon MT has encountered communications problems while uploading and checking in these dictations: "));
    EXPECT_TRUE(fromNormal.texts[0].endsWith("Thank you."));

    // A discardable request warns only while the client asks for it.
    auto lists = f.post(*normal, {10});
    // The upload has to end before the second request can become current, and the timer must run
    // for the queue to move on to it.
    upload->CloseRequest();
    f.timers.advance(clsDatabaseRequest::kRetryWaitMs);
    ASSERT_EQ(normal->DatabaseRequests()->CurrentRequest(), lists);
    // Cleared so that the next count shows the second request alone. Its first failure raises
    // nothing, and after the additional warning text is set the same kind of failure raises one.
    fromNormal.raised.clear();
    failRepeatedly(f, *lists, 1);
    EXPECT_TRUE(fromNormal.raised.empty());
    normal->SetAdditionalCommWarning(QStringLiteral("online search pending"));
    failRepeatedly(f, *lists, 1);
    EXPECT_EQ(fromNormal.raised.size(), 1u);

    // The upload queue warns of a new header only from the fifth retry on, naming the dictation.
    auto uploads = f.makeServer("3", DBRQUEUE::qUploadPriority);
    Warnings fromUploads(*uploads);
    auto records = uploads->NewUtteranceCollection();
    auto record = uploads->NewUtteranceObject();
    record->SetUtteranceID(4711);
    records->AddCompleteObject(record, QString());
    auto spec = uploads->NewRequestSpec();
    spec->SetActions({10});
    spec->SetUtterances(records);
    // High enough for the six failures below, so the request is still being retried when its
    // warnings are counted.
    spec->SetMaxRetries(7);
    spec->SetCompletionAction(QNC_COMPLETION_ACTION::CA_UPDATEDICTFIELDS_FORNEWHEADER);
    const auto header = uploads->DatabaseRequests()->Add(*spec);
    f.tick();
    // Four failures stay silent. The next two are the fifth and the sixth and raise one warning
    // each, which gives the 2 expected.
    failRepeatedly(f, *header, 4);
    EXPECT_TRUE(fromUploads.raised.empty());
    failRepeatedly(f, *header, 2);
    ASSERT_EQ(fromUploads.raised.size(), 2u);
    // The additional information is the number of the dictation as text, so the client can tell
    // which header to fetch again.
    EXPECT_EQ(fromUploads.raised[0], std::make_pair(COMMUNICATION_FAILURE_ACTION::RetrieveNewHeader, QString("4711")));
}

// The route tracer is a program of the modules folder; here a script that writes down the
// arguments it was started with, one a line.
QStringList routeTracerArguments(const QString& folder) {
    QFile file(folder + QStringLiteral("/RouteProbe.args"));
    // The script runs as a process of its own, so its result is awaited by polling every 20
    // milliseconds, for 10 seconds at most.
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(file.readAll());
            // The end line marks a complete result and stays in the returned list, so a call with
            // two arguments gives three entries. Skipping empty parts drops the piece after the
            // last line break, and would drop an empty argument too.
            if (text.endsWith(QLatin1String("--end\n"))) return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Closed before the next round, because opening a QFile that is already open fails.
            file.close();
        }
        QThread::msleep(20);
    }
    // An empty list tells the caller that no complete result came in time, and its check of the
    // size then fails.
    return {};
}

TEST(Retry, TheRouteTracerGetsTheErrorAsItsOwnArgumentOncePerRequest) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    const QString modules = f.test.folder().path() + QStringLiteral("/modules");
    ASSERT_TRUE(QDir().mkpath(modules));
    const QString script = modules + QStringLiteral("/RouteProbe");
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The output goes to a temporary name and is renamed when complete, so the polling reader
        // does not find a half-written file. Quoting the parameters keeps each argument on one
        // line even when it contains spaces.
        file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\necho --end >> \"$0.tmp\"\n"
                   "mv \"$0.tmp\" \"$0.args\"\n");
        // Closed before it is run, since Linux refuses to execute a file that is open for writing.
        // A newly written file is not executable either, so the right is added by hand.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The tracer is looked up in this folder, so the path has to be set before the first failure
    // starts it.
    server->context().appTrace().modulePath = modules;
    f.runner->outcomes[10] = Outcome::InFlight;
    const auto request = f.post(*server, {10});
    f.tick();

    // The message contains spaces, a semicolon and a second ERRORMESSAGE= on purpose. Passed
    // through a shell or split at spaces it would arrive as several arguments; here it must come
    // as one.
    const QString message = QStringLiteral("Timeout (12002) host=a b; touch hacked ERRORMESSAGE=x");
    request->SetupRequestForRetry(message, nullptr);
    const QStringList arguments = routeTracerArguments(modules);
    // The three entries are the log root, the error message and the script's own end line.
    ASSERT_EQ(arguments.size(), 3) << arguments.join('|').toStdString();
    EXPECT_TRUE(arguments[0].startsWith("LOGROOT="));
    EXPECT_EQ(arguments[1], "ERRORMESSAGE=" + message);
    EXPECT_FALSE(QFile::exists(modules + QStringLiteral("/hacked")));

    // The wait is run to its end so that the second failure hits a new attempt of the same
    // request. It must log that a trace was already sent and start no other.
    f.timers.advance(5000);
    request->SetupRequestForRetry(message, nullptr);
    // Read only after both failures, as the two counts cover the whole log. If the file does not
    // open, the text is empty and both counts of 1 fail.
    const QString summary = [&] {
        QFile file(server->context().appTrace().summaryLogPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    EXPECT_EQ(summary.count("Running a tracert."), 1);
    EXPECT_EQ(summary.count("have already sent a tracert for this request."), 1);
}

}  // namespace
}  // namespace ReqServer
