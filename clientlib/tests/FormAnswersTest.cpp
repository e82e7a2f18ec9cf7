// The answers of the servlet as the request form delivers them: text, files, error
// statuses, the login and lock-out pages and transfer failures.
#include "ChannelFixture.h"
#include "clientlib/ErrorTexts.h"
#include "platform/http/tests/LoopbackServer.h"
#include "tests/support/FileSizeLimit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using clientlib::testing::Channel;
using clientlib::testing::kLogin;
using clientlib::testing::kPassword;
using devserver::Fault;

namespace {

const QString kNetworkError = QStringLiteral("network communications error");

// Over 6000 bytes, far beyond the 1024 characters in which an error message is looked for. Each é
// takes two bytes in UTF-8, so a text decoded wrongly or cut short would differ from the expected
// one.
QByteArray longAnswer() {
    QByteArray answer = "<?xml version=\"1.0\"?>\r\n<InfoResponse>";
    for (int i = 0; i < 400; ++i) answer += "<t>caf\xC3\xA9 " + QByteArray::number(i) + "</t>";
    return answer + "</InfoResponse>";
}

}  // namespace

TEST(FormAnswers, TextAnswerWithStatus200RaisesRequestCompleteWithTheWholeText) {
    Channel c;
    const QByteArray answer = longAnswer();
    c.server->data().setDictationText("12", "template.xml", answer);
    c.form().getTemplateText(c.url(), 1, 12, kLogin, kPassword);
    c.settle();
    ASSERT_EQ(c.completes.size(), 1);
    // The bytes are compared after decoding as UTF-8, from the declaration to the closing tag.
    EXPECT_EQ(c.completes[0], QString::fromUtf8(answer));
    EXPECT_TRUE(c.errors.isEmpty());
    EXPECT_EQ(c.last().login, kLogin) << "the login and password travel as HTTP authentication";
    EXPECT_FALSE(c.watch.timerEnabled()) << "a delivered answer stops the time-out monitor";
    // The password must show up in neither of the two logs, although it went out with the request.
    EXPECT_FALSE(c.detailLog().contains(kPassword));
    EXPECT_FALSE(c.summaryLog().contains(kPassword));
}

TEST(FormAnswers, FileAnswerIsWrittenOverAnOldFileAndRaisesBinaryReceived) {
    Channel c;
    QByteArray audio;
    // The factor 7 takes the bytes through all 256 values, zero and line ends among them, so any
    // handling of the file as text would change it.
    for (int i = 0; i < 5000; ++i) audio.append(char(i * 7));
    c.server->data().addDictationFile("12", ".wal", audio);
    c.temp.write("Downloads/Local_12.wal", "an older and longer file than the new one is meant to be, ...........");
    c.form().getFile(c.url(), 1, 12, c.temp.file("Downloads"), 2, kLogin, kPassword, "1", 0);
    c.settle();
    EXPECT_EQ(c.binaries, 1);
    EXPECT_TRUE(c.errors.isEmpty());
    EXPECT_EQ(c.temp.read("Downloads/Local_12.wal"), audio);

    // An empty file answer leaves an empty file.
    c.server->data().addDictationFile("12", ".pcm", QByteArray());
    // The number after the folder picks the kind of file: 2 above fetched the .wal, 1 here fetches
    // the .pcm.
    c.form().getFile(c.url(), 1, 12, c.temp.file("Downloads"), 1, kLogin, kPassword, "1", 0);
    c.settle();
    // The count runs on from the first download: an empty file raises its own BinaryReceived and
    // is no error.
    EXPECT_EQ(c.binaries, 2);
    EXPECT_TRUE(QFile::exists(c.temp.file("Downloads/Local_12.pcm")));
    EXPECT_EQ(c.temp.read("Downloads/Local_12.pcm"), QByteArray());
    EXPECT_EQ(QDir(c.temp.file("Downloads")).entryList(QDir::Files), QStringList({"Local_12.pcm", "Local_12.wal"}))
        << "nothing is left beside the files";
}

// A download that ends early leaves the file that was there before, never a part of the
// new one, and nothing beside it.
TEST(FormAnswers, AFileAnswerCutShortLeavesNoPartOfItAtThePath) {
    QByteArray audio;
    // Three megabytes, so that the limit of one megabyte set below is reached in the middle of the
    // file.
    for (int i = 0; i < 3 * 1024 * 1024; ++i) audio.append(char(i * 13 + i / 977));
    const QByteArray old = "the file of an earlier download";
    // A case has either a fault of the server or a full disk. Without a fault the server sends the
    // whole file and the writing fails on the client's side.
    struct Case {
        const char* name;
        std::optional<Fault> fault;
        bool diskFills;
        QString error;
    } cases[] = {
        {"truncated answer", Fault{.kind = Fault::Kind::Truncate}, false, kNetworkError},
        {"dropped connection", Fault{.kind = Fault::Kind::Drop}, false, kNetworkError},
        {"the disk fills halfway", std::nullopt, true, "Error downloading utterance 12 .pcm file. Error number 57:  File too large"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Channel c;
        c.server->data().addDictationFile("12", ".pcm", audio);
        if (k.fault) c.server->faults().add(202, *k.fault);
        c.temp.write("Downloads/Local_12.pcm", old);
        {
            // The limit is in force only while the file is fetched. It ends with the block, before
            // the checks read the folder.
            std::optional<testsupport::FileSizeLimit> full;
            if (k.diskFills) full.emplace(1024 * 1024);
            c.form().getFile(c.url(), 1, 12, c.temp.file("Downloads"), 1, kLogin, kPassword, "1", 0);
            c.settle();
        }
        // Communications failures are raised by the timer after a second, so the tick is needed
        // before counting. It would also bring out a second error for the same download.
        c.timers.advance(1000);
        EXPECT_EQ(c.binaries, 0);
        ASSERT_EQ(c.errors.size(), 1);
        EXPECT_TRUE(c.errors[0].startsWith(k.error)) << c.errors[0].toStdString();
        // The old file must be intact to the byte. A download written straight to this path would
        // have overwritten it before the failure was known.
        EXPECT_EQ(c.temp.read("Downloads/Local_12.pcm"), old);
        EXPECT_EQ(QDir(c.temp.file("Downloads")).entryList(QDir::Files), QStringList({"Local_12.pcm"}));
    }
}

TEST(FormAnswers, ServerErrorEndsWithPrefixAndMessageAfterTheDeferredCancel) {
    Channel c;
    // The ampersand tests the way back from the error page: the message has to arrive with the
    // plain character.
    c.server->faults().add(205, {.kind = Fault::Kind::Status, .status = 500, .message = "Dictation 12 is locked & busy"});
    c.form().getTemplateText(c.url(), 1, 12, kLogin, kPassword);
    c.settle();
    EXPECT_EQ(c.outcomes(), 0) << "nothing is raised from inside the transfer's event";
    // The cancel is put off by exactly 1000 milliseconds: at 999 nothing has been raised, and one
    // more brings the error.
    c.timers.advance(999);
    EXPECT_EQ(c.outcomes(), 0);
    c.timers.advance(1);
    ASSERT_EQ(c.errors.size(), 1);
    // The request's own prefix, two spaces, then the server's message.
    EXPECT_EQ(c.errors[0], "Error retrieving template for utterance 12.  Dictation 12 is locked & busy");
    EXPECT_TRUE(c.completes.isEmpty());
}

TEST(FormAnswers, ErrorPagesAndFailuresGiveTheirTexts) {
    // The letter case decides in two of these cases. "Connection Refused" is turned into the
    // network error, while "connection refused" is passed on as a message of the server, with the
    // request's prefix. The login, lock-out and network texts come without that prefix.
    struct Case {
        const char* name;
        Fault fault;
        QString prefixOfPing;  // empty: the template request
        QString expected;
    } cases[] = {
        {"401", {.kind = Fault::Kind::Unauthorized}, {}, clientlib::kLoginText},
        {"403 lock-out page", {.kind = Fault::Kind::LockedOut}, {}, clientlib::kLockedOutText},
        {"status without a message", {.kind = Fault::Kind::Status, .status = 503}, {},
         kNetworkError + QStringLiteral(".  The server answered: 503 Service Unavailable.")},
        {"connection refused by the server", {.kind = Fault::Kind::Status, .message = "Connection Refused"}, {},
         kNetworkError},
        {"other letter case is a message", {.kind = Fault::Kind::Status, .message = "connection refused"}, {},
         "Error retrieving template for utterance 12.  connection refused"},
        {"dropped connection", {.kind = Fault::Kind::Drop}, {}, kNetworkError},
        {"truncated answer", {.kind = Fault::Kind::Truncate}, {}, kNetworkError},
    };
    for (const Case& k : cases) {
        Channel c;
        // A good template is stored in each case, so an error can only come from the fault laid
        // over it.
        c.server->data().setDictationText("12", "template.xml", longAnswer());
        c.server->faults().add(205, k.fault);
        c.form().getTemplateText(c.url(), 1, 12, kLogin, kPassword);
        c.settleAndTick();
        ASSERT_EQ(c.errors.size(), 1) << k.name;
        EXPECT_EQ(c.errors[0], k.expected) << k.name;
        EXPECT_TRUE(c.completes.isEmpty()) << k.name;
    }
}

// A success status proves nothing by itself: the server's error document under it, or no
// answer at all, is the request's failure in the server's words, text or file alike, and
// no completion is raised.
TEST(FormAnswers, AnErrorDocumentOrNothingUnderStatus200IsTheRequestsFailure) {
    // The file member chooses between request 202, which fetches a file, and 205, which fetches
    // the template's text. The fault is set for the same request.
    struct Case {
        const char* name;
        Fault fault;
        bool file;
        QString expected;
    } cases[] = {
        {"error document", {.kind = Fault::Kind::Status, .status = 200, .message = "Dictation 12 is busy"}, false,
         "Error retrieving template for utterance 12.  Dictation 12 is busy"},
        {"empty answer", {.kind = Fault::Kind::Empty, .status = 200}, false,
         "Error retrieving template for utterance 12.  The server sent an empty answer."},
        {"error document for a file", {.kind = Fault::Kind::Status, .status = 200, .message = "Dictation 12 is busy"}, true,
         "Dictation 12 is busy"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Channel c;
        c.server->data().setDictationText("12", "template.xml", longAnswer());
        c.server->data().addDictationFile("12", ".wal", "the word alignment");
        c.server->faults().add(k.file ? 202 : 205, k.fault);
        // The folder has to exist, or the download could fail for want of it and hide the error
        // under test.
        QDir().mkpath(c.temp.file("Downloads"));
        if (k.file)
            c.form().getFile(c.url(), 1, 12, c.temp.file("Downloads"), 2, kLogin, kPassword, "1", 0);
        else
            c.form().getTemplateText(c.url(), 1, 12, kLogin, kPassword);
        c.settleAndTick();
        ASSERT_EQ(c.errors.size(), 1);
        // Only the end is compared, as the case of the file gives the server's words without the
        // prefix before them.
        EXPECT_TRUE(c.errors[0].endsWith(k.expected)) << c.errors[0].toStdString();
        EXPECT_TRUE(c.completes.isEmpty());
        EXPECT_EQ(c.binaries, 0);
        EXPECT_FALSE(QFile::exists(c.temp.file("Downloads/Local_12.wal"))) << "the error document stands as the file";
    }
}

// No archive is empty: an archive answered with nothing is the empty answer, not a file
// that cannot be unpacked, and nothing of it is left.
TEST(FormAnswers, AnArchiveAnsweredWithNothingIsTheEmptyAnswer) {
    Channel c;
    c.server->faults().add(206, {.kind = Fault::Kind::Empty, .status = 200});
    const QString archive = c.temp.file("ContactList_1_1_R_1.zip");
    // The archive goes to a path named by the caller. An empty answer is an error here, whereas
    // the empty .pcm file of the earlier test is delivered as a file.
    c.form().GetContactsFile(c.url(), kLogin, kPassword, archive, QString(), "0", "1");
    c.settleAndTick();
    ASSERT_EQ(c.errors.size(), 1);
    EXPECT_EQ(c.errors[0], "Error downloading contacts list.  The server sent an empty answer.");
    EXPECT_EQ(c.binaries, 0);
    EXPECT_FALSE(QFile::exists(archive));
}

TEST(FormAnswers, EndlessAndTricklingAnswersAreCommunicationsFailures) {
    // The servlet's faults end an answer early; answers that go on too long need a server of their
    // own.
    httptest::LoopbackServer misbehaving;
    httptest::serveEndless(misbehaving.routes(), "/endless");
    // A piece every 20 milliseconds keeps the connection busy, so it is the limit on the whole
    // exchange that has to end it.
    httptest::serveTrickle(misbehaving.routes(), "/trickle", std::chrono::milliseconds(20));
    misbehaving.start();
    // The user gets the same network error for both. Which limit was reached can be read in the
    // detailed log only, and these are the texts looked for there.
    const std::pair<const char*, const char*> cases[] = {
        {"/endless", "Error 12152. The answer is larger than the limit of 1048576 bytes"},
        {"/trickle", "Error 35761. Operation timed out"},
    };
    for (const auto& [path, logged] : cases) {
        SCOPED_TRACE(path);
        Channel c;
        // 1 << 20 is the 1048576 named in the logged text. Both limits are set low for both paths,
        // so that each case ends soon and by the limit it is meant for.
        c.form().transferControl().setMaxAnswerBytes(1 << 20);
        c.form().transferControl().setExchangeTimeout(1);
        c.form().getTemplateText(misbehaving.url(path), 1, 12, kLogin, kPassword);
        c.settleAndTick();
        ASSERT_EQ(c.errors.size(), 1);
        EXPECT_EQ(c.errors[0], kNetworkError);
        EXPECT_TRUE(c.completes.isEmpty());
        EXPECT_TRUE(c.detailLog().contains(logged)) << c.detailLog().toStdString();
    }
}

TEST(FormAnswers, AnErrorMessageIsLookedForInTheFirst1024CharactersOnly) {
    Channel c;
    c.server->data().setDictationText(
        "12", "template.xml",
        "<?xml version=\"1.0\"?>\r\n<ErrorResponse><pad>" + QByteArray(1100, 'x') +
            "</pad><ErrorMessage>late</ErrorMessage></ErrorResponse>");
    // A fixed answer with status 200 is a text answer; the late message matters only with another status.
    c.server->faults().add(205, {.kind = Fault::Kind::Status, .status = 500, .message = QString(1100, 'y')});
    c.form().getTemplateText(c.url(), 1, 12, kLogin, kPassword);
    c.settleAndTick();
    ASSERT_EQ(c.errors.size(), 1);
    EXPECT_EQ(c.errors[0], kNetworkError + QStringLiteral(".  The server answered: 500 Internal Server Error."))
        << "an ErrorMessage that ends after 1024 characters is not seen";
}

TEST(FormAnswers, PingWithWrongPasswordAndTheLoginPrefix) {
    Channel c;
    c.form().pingServlet(c.url(), kLogin, kPassword);
    c.settle();
    ASSERT_EQ(c.completes.size(), 1);
    EXPECT_TRUE(c.completes[0].contains("<Ack>1</Ack>"));
    // A ping's body is the request number alone; login and password are not among its fields.
    EXPECT_EQ(c.last().fields.size(), 1);
    EXPECT_EQ(c.last().field("request"), "2");

    // No fault is set here: the servlet itself refuses the password, and the error is the plain
    // login text without any prefix.
    c.form().pingServlet(c.url(), kLogin, QStringLiteral("wrong"));
    c.settleAndTick();
    ASSERT_EQ(c.errors.size(), 1);
    EXPECT_EQ(c.errors[0], clientlib::kLoginText);
}

TEST(FormAnswers, TransferErrorsWithOtherCodesArriveAtOnce) {
    Channel c;
    // The scheme is refused before anything is sent. The timers are not advanced before the error
    // is counted, which shows that it was not put off.
    c.form().getTemplateText("ftp://127.0.0.1/servlet", 1, 12, kLogin, kPassword);
    c.settle();
    ASSERT_EQ(c.errors.size(), 1) << "no deferred cancel for a code that is not a communications failure";
    EXPECT_EQ(c.errors[0], "Error retrieving template for utterance 12. Error number 5:  only http and https addresses "
                           "are opened");
    c.timers.advance(61000);
    EXPECT_EQ(c.errors.size(), 1) << "the ended request's monitor raises nothing later";

    c.errors.clear();
    // Port 1 of the local machine stands for an address where nothing listens. Unlike the refused
    // scheme, this failure waits for the timer.
    c.form().getTemplateText("http://127.0.0.1:1/servlet", 1, 12, kLogin, kPassword);
    c.settle();
    EXPECT_TRUE(c.errors.isEmpty()) << "a refused connection is a communications failure, delivered by the timer";
    c.timers.advance(1000);
    ASSERT_EQ(c.errors.size(), 1);
    EXPECT_EQ(c.errors[0], kNetworkError);
}

TEST(FormAnswers, PostRequestReturningImmediatelyOrWithoutADownloadPath) {
    Channel c;
    const qsizetype before = c.received();
    // The last argument makes PostRequest return at once without sending. Both calls come before
    // the tick, and the tick raises a single RequestComplete with an empty text.
    c.form().PostRequest(c.url(), kLogin, kPassword, "request=2", "Prefix", true, {}, true);
    c.form().PostRequest(c.url(), kLogin, kPassword, "request=2", "Prefix", true, {}, true);
    c.timers.advance(1000);
    ASSERT_EQ(c.completes.size(), 1) << "one tick, one completion";
    EXPECT_EQ(c.completes[0], "");
    // With false as the sixth argument the same tick raises BinaryReceived instead. The missing
    // path does no harm here because nothing is to be fetched.
    c.form().PostRequest(c.url(), kLogin, kPassword, "request=2", "Prefix", false, {}, true);
    c.timers.advance(1000);
    EXPECT_EQ(c.binaries, 1);

    // Now the request is meant to be sent, so the missing path is an error. It isn't raised from
    // within the call: after settling there is still none, and the tick brings it.
    c.form().PostRequest(c.url(), kLogin, kPassword, "request=202&utteranceID=12", "Download prefix", false, {}, false);
    c.settle();
    EXPECT_TRUE(c.errors.isEmpty());
    c.timers.advance(1000);
    ASSERT_EQ(c.errors.size(), 1);
    // The text ends with a line number that may change, so only the part before it is compared.
    EXPECT_TRUE(c.errors[0].startsWith("Download prefix\r\nError -1: Internal Quillon Error: No download file path "
                                       "specified for a request which requires this path. Parameters=request=202&"
                                       "utteranceID=12\r\nin QuillonClientDLL.quillonPenmanTalker.PostRequest.\r\n"
                                       "The error occured at line: "))
        << c.errors[0].toStdString();
    EXPECT_EQ(c.received(), before) << "nothing is sent";
}

TEST(FormAnswers, WholeAnswersAreTracedOnlyAtHeavyDebugWhileTheFlagIsSet) {
    // Both conditions are needed. The first case meets them, and each of the other two takes one
    // away, so neither can be enough by itself.
    struct Case {
        TRACE_LEVEL level;
        bool flag;
        bool traced;
    } cases[] = {{TRACE_LEVEL::tlHEAVYDEBUG, true, true},
                 {TRACE_LEVEL::tlDEBUG, true, false},
                 {TRACE_LEVEL::tlHEAVYDEBUG, false, false}};
    for (const Case& k : cases) {
        Channel c;
        // Level and flag are set before the ping, since they have to hold when its answer arrives.
        c.handler->SetTraceLevel(k.level);
        c.handler->library().traceResponses = k.flag;
        c.form().pingServlet(c.url(), kLogin, kPassword);
        c.settle();
        ASSERT_EQ(c.completes.size(), 1);
        EXPECT_EQ(c.detailLog().contains("Response complete: "), k.traced) << int(k.level) << k.flag;
    }
}

TEST(FormAnswers, StateChangesAfterTheFormUnloadsAreDropped) {
    Channel c;
    c.form().pingServlet(c.url(), kLogin, kPassword);
    // The form unloads while the ping is still on its way. The answer then reaches a form that is
    // shutting down, which logs the halt and raises neither completion nor error.
    c.form().Form_Unload();
    c.settle();
    EXPECT_EQ(c.outcomes(), 0);
    EXPECT_TRUE(c.detailLog().contains("Communication responses halted because of shutdown."));
    EXPECT_FALSE(c.watch.timerEnabled()) << "unloading stops the monitor";
}

// A request server may discard its form while the form still runs: from inside the answer's
// own handler, or from an event posted when its answer arrives (stopping the time-out monitor
// on the way lets no event run). The form is not touched again and nothing more is raised.
TEST(FormAnswers, AFormDiscardedWhileItDeliversItsAnswerIsNotTouchedAgain) {
    for (const bool postedDuringTheDelivery : {false, true}) {
        SCOPED_TRACE(postedDuringTheDelivery ? "discarded by an event posted during the delivery" : "discarded by the handler");
        Channel c;
        clientlib::ClientLibrary& library = c.handler->library();
        // Both subscriptions are declared after the channel, so they are released before it at the
        // end of each pass.
        com::Subscription discardInHandler;
        com::Subscription discardOnReceipt;
        if (postedDuringTheDelivery) {
            // The discard is queued and not called here, so it runs from the event loop, at
            // whatever point the loop next gets control, and not within the state change itself.
            discardOnReceipt = c.form().transferControl().StateChanged.subscribe([&](qint16 state) {
                if (state == http::TransferControl::icResponseReceived)
                    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { library.discardForm(); }, Qt::QueuedConnection);
            });
        } else {
            // Here the form is discarded in the middle of raising its own event, and control then
            // returns into the code that raised it.
            discardInHandler = c.form().RequestComplete.subscribe([&](QString&) { library.discardForm(); });
        }
        c.form().pingServlet(c.url(), kLogin, kPassword);
        // The wait asks the library whether a form is loaded and doesn't go through the form,
        // which is about to disappear. Each pass runs events for 20 milliseconds, and ten seconds
        // bound the whole wait.
        for (QDeadlineTimer deadline(10000); library.formLoaded() && !deadline.hasExpired();) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // A few more rounds let events still in the queue run, so that a late use of the discarded
        // form or a second event would come out before the checks.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_FALSE(library.formLoaded());
        // A discard posted at the answer's receipt runs before or after the delivery, as the
        // body's arrival falls; either way the answer is delivered at most once.
        if (postedDuringTheDelivery) EXPECT_LE(c.completes.size(), 1u);
        else EXPECT_EQ(c.completes.size(), 1u);
        EXPECT_TRUE(c.errors.isEmpty());
    }
}
