/*
 * Drives the control against real servers on the loopback address, with the test's thread running
 * the event loop that the control depends on. Most tests build an Exchange, which joins a
 * development server, a control and a record of the reported states, start a request and wait in
 * runToEnd for a final state. They then check the states, the head, the body or the error code.
 * Misbehaving servers and injected faults cover the ways in which an answer can fail.
 */
#include "platform/http/async/TransferControl.h"

#include "devserver/DevServer.h"
#include "platform/http/Request.h"
#include "platform/http/tests/LoopbackServer.h"
#include "platform/runtime/Error.h"
#include "devserver/tests/TestCertificates.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

using http::TransferControl;

namespace {

// One server and one control, logged in as a user the server knows. The subscription captures this
// object's address, so an Exchange must stay where it was built. Members go in reverse order: the
// subscription ends before the control it listens to, and the temporary folder outlasts the server
// that keeps its data there.
struct Exchange {
    testsupport::TempFolder temp;
    std::unique_ptr<devserver::DevServer> server;
    TransferControl control;
    std::vector<qint16> states;
    com::Subscription subscription;
    std::function<void(qint16)> onState;

    explicit Exchange(bool https = false) {
        devserver::ServerOptions options;
        options.dataFolder = temp.file("data");
        if (https) {
            // The authority made here is not trusted by the control until a test names caFile in
            // the environment.
            const auto certificates = devserver::testing::makeTestCertificates(temp.file("certs"));
            options.https = true;
            options.certificateFile = certificates.certificateFile;
            options.keyFile = certificates.keyFile;
            caFile = certificates.caFile;
        }
        server = std::make_unique<devserver::DevServer>(options);
        server->data().addUser("mt1", "secret pass");
        server->data().addDictation("12");
        server->start();
        control.setURL(server->servletUrl());
        control.setUserName("mt1");
        control.setPassword(QStringLiteral("secret pass"));
        subscription = control.StateChanged.subscribe([this](qint16 state) {
            // Recorded before the hook runs, so a hook that cancels still leaves the state that
            // triggered it as the last one.
            states.push_back(state);
            if (onState) onState(state);
        });
    }
    ~Exchange() { server->stop(); }

    // Runs the event loop until a final state arrives (or a few seconds pass).
    bool runToEnd() {
        // Only the last state is looked at, so states must be cleared before a second exchange;
        // otherwise the old final state would end the wait at once.
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (!states.empty() && (states.back() == TransferControl::icResponseCompleted ||
                                    states.back() == TransferControl::icError))
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return false;
    }
    void post(const QByteArray& body) {
        control.Execute("POST", body, "Content-Type: application/x-www-form-urlencoded");
    }
    QString caFile;
};

// Reads until the first empty piece, which marks the end of the body. The sizes put in pieces
// count UTF-16 units, not bytes.
QString readText(TransferControl& control, qint32 size, std::vector<qsizetype>* pieces = nullptr) {
    QString all;
    for (QString piece = control.GetChunk(size, TransferControl::DataType::icString).toString(); !piece.isEmpty();
         piece = control.GetChunk(size, TransferControl::DataType::icString).toString()) {
        if (pieces) pieces->push_back(piece.size());
        all += piece;
    }
    return all;
}

}  // namespace

TEST(TransferControl, StatesComeInOrderOnTheOwnersLoopAndTheBodyIsReadInPieces) {
    Exchange x;
    // A long answer with characters beyond ASCII, so pieces are counted in characters.
    QByteArray answer = "<?xml version=\"1.0\"?>\r\n<InfoResponse>";
    // Each accented letter is two bytes in UTF-8 but one character once decoded, so pieces cut by
    // bytes would differ from pieces cut by characters.
    for (int i = 0; i < 600; ++i) answer += "<n>\xC3\xA9t\xC3\xA9 " + QByteArray::number(i) + "</n>";
    answer += "</InfoResponse>";
    x.server->data().setDictationText("12", "template.xml", answer);
    x.post("request=205&locationID=1&utteranceID=12");
    // The first states are already queued here, but they need a pass of the event loop to be
    // delivered.
    EXPECT_TRUE(x.states.empty()) << "nothing is reported from inside Execute";
    EXPECT_TRUE(x.control.StillExecuting());
    ASSERT_TRUE(x.runToEnd());
    EXPECT_FALSE(x.control.StillExecuting());
    // Only the first seven states have a fixed order. How often icReceivingResponse and
    // icResponseReceived follow depends on how the body arrives, so of the rest only the end is
    // checked.
    const std::vector<qint16> start(x.states.begin(), x.states.begin() + 7);
    EXPECT_EQ(start, (std::vector<qint16>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(x.states.back(), TransferControl::icResponseCompleted);
    EXPECT_EQ(std::count(x.states.begin(), x.states.end(), TransferControl::icResponseCompleted), 1);
    const QString head = x.control.GetHeader();
    EXPECT_TRUE(head.startsWith("HTTP/1.1 200 OK\r\n")) << head.toStdString();
    EXPECT_EQ(head.mid(9, 3), "200");
    std::vector<qsizetype> pieces;
    EXPECT_EQ(readText(x.control, 1024, &pieces), QString::fromUtf8(answer));
    ASSERT_GT(pieces.size(), 2u);
    // The first piece is full because the answer has more than 1024 characters and none of them
    // needs a surrogate pair.
    EXPECT_EQ(pieces.front(), 1024);
    EXPECT_LE(pieces.back(), 1024);
}

TEST(TransferControl, BytesArriveUnchangedAndErrorStatusesAreAnswers) {
    Exchange x;
    // Held in memory, and past the 4 MB a body is held in memory before it goes to a file.
    for (const int size : {3000, 5 * 1024 * 1024 + 1500}) {
        SCOPED_TRACE(size);
        x.states.clear();
        QByteArray bytes;
        // The added i / 251 shifts the pattern from block to block: byte 0 is 0, while byte 256 is
        // 1. A kilobyte lost, doubled or out of place therefore changes the comparison.
        for (int i = 0; i < size; ++i) bytes.append(char((i * 7 + i / 251) % 256));
        x.server->data().addDictationFile("12", ".pcm", bytes);
        x.post("request=202&locationID=1&transcriptionistLogin=mt1&utteranceID=12&fileType=1&version=1");
        ASSERT_TRUE(x.runToEnd());
        QByteArray received;
        for (QByteArray piece = x.control.GetChunk(1024, TransferControl::DataType::icByteArray).toByteArray();
             !piece.isEmpty(); piece = x.control.GetChunk(1024, TransferControl::DataType::icByteArray).toByteArray()) {
            // The 3000 bytes come as 1024, 1024 and 952. The larger body, 5244380 bytes, is past
            // the limit of 4194304 and is read back through the temporary file.
            EXPECT_LE(piece.size(), 1024);
            received += piece;
        }
        // Compared inside EXPECT_TRUE, so a mismatch prints two lengths and not megabytes of data.
        EXPECT_TRUE(received == bytes) << received.size() << " of " << bytes.size();
    }

    x.states.clear();
    // A refused login is still a complete HTTP answer: it ends in icResponseCompleted, and only
    // the head tells of the 401.
    x.control.setPassword(QStringLiteral("wrong"));
    x.post("request=2");
    ASSERT_TRUE(x.runToEnd());
    EXPECT_EQ(x.states.back(), TransferControl::icResponseCompleted);
    EXPECT_EQ(x.control.GetHeader().mid(9, 3), "401");
}

// A status-200 answer goes to the answer file as it comes: nothing is at the path until it
// is kept, its pieces are followed by length, and an answer of another status is held as
// ever. A failed, canceled or unkept answer leaves nothing in the folder.
TEST(TransferControl, AnAnswerFileIsWrittenBesideItsPathAndPutThereWhenKept) {
    Exchange x;
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i) bytes.append(char(i * 7 + i / 251));
    x.server->data().addDictationFile("12", ".pcm", bytes);
    const QByteArray download = "request=202&locationID=1&transcriptionistLogin=mt1&utteranceID=12&fileType=1&version=1";
    // The folder has to exist beforehand, because the body is staged beside its final path; the
    // last case shows what happens without it.
    QDir().mkpath(x.temp.file("d"));
    const QString path = x.temp.file("d/Local_12.pcm");
    const auto folder = [&] { return QDir(x.temp.file("d")).entryList(QDir::Files); };
    x.control.setAnswerFile(path);
    x.post(download);
    ASSERT_TRUE(x.runToEnd());
    ASSERT_EQ(x.states.back(), TransferControl::icResponseCompleted);
    EXPECT_FALSE(QFile::exists(path));
    // The body went to the answer file, so nothing is held for GetChunk.
    EXPECT_TRUE(x.control.GetChunk(1024, TransferControl::DataType::icByteArray).toByteArray().isEmpty());
    qint64 followed = 0;
    // The 200000 bytes are followed as 195 pieces of 1024 and a last one of 320, then 0.
    for (qint64 piece = x.control.GetFileChunk(1024); piece > 0; piece = x.control.GetFileChunk(1024)) {
        EXPECT_LE(piece, 1024);
        followed += piece;
    }
    EXPECT_EQ(followed, bytes.size());
    ASSERT_TRUE(x.control.KeepAnswerFile());
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll() == bytes);
    // The mask covers the group's and the others' rights in QFileDevice's permissions, so any
    // right given to them fails the check.
    EXPECT_EQ(QFileInfo(path).permissions() & 0x0077, 0) << "the download is the user's alone";
    // The staged file must be gone as well: the kept download is the only entry in the folder.
    EXPECT_EQ(folder(), QStringList({"Local_12.pcm"}));

    x.states.clear();
    // The answer file is still set, but a 401 answer is held in memory, so GetChunk has data and
    // there is nothing to keep.
    x.control.setPassword(QStringLiteral("wrong"));
    x.post("request=2");
    ASSERT_TRUE(x.runToEnd());
    EXPECT_EQ(x.control.GetHeader().mid(9, 3), "401");
    EXPECT_FALSE(x.control.GetChunk(1024, TransferControl::DataType::icByteArray).toByteArray().isEmpty());
    EXPECT_FALSE(x.control.KeepAnswerFile());
    // The cases below need the login to work again.
    x.control.setPassword(QStringLiteral("secret pass"));

    // An ending that must leave no file behind: either a fault spoils the answer, or a complete
    // answer is canceled before it is kept.
    struct Case {
        const char* name;
        std::optional<devserver::Fault> fault;
        bool cancel;
    } ends[] = {
        {"truncated", devserver::Fault{.kind = devserver::Fault::Kind::Truncate}, false},
        {"canceled after the answer", std::nullopt, true},
    };
    for (const Case& k : ends) {
        SCOPED_TRACE(k.name);
        // Removes what an earlier step kept, so that an empty folder proves this case left
        // nothing.
        QFile::remove(path);
        x.states.clear();
        // The number matches the request=202 in the download's body.
        if (k.fault) x.server->faults().add(202, *k.fault);
        x.post(download);
        ASSERT_TRUE(x.runToEnd());
        // The exchange is already complete here; Cancel then discards the staged file.
        if (k.cancel) x.control.Cancel();
        else EXPECT_EQ(x.states.back(), TransferControl::icError);
        EXPECT_FALSE(x.control.KeepAnswerFile());
        EXPECT_TRUE(folder().isEmpty()) << folder().join(", ").toStdString();
    }

    x.states.clear();
    // The missing folder makes opening the staged file fail once the 200 head has ended, and this
    // code is reported in place of curl's write error.
    x.control.setAnswerFile(x.temp.file("no such folder/Local_12.pcm"));
    x.post(download);
    ASSERT_TRUE(x.runToEnd());
    EXPECT_EQ(x.states.back(), TransferControl::icError);
    EXPECT_EQ(x.control.ResponseCode(), TransferControl::errAnswerFileNotOpened);
    EXPECT_TRUE(x.control.ResponseInfo().contains("no such folder/Local_12.pcm")) << x.control.ResponseInfo().toStdString();
}

// Covers a connection nobody accepts, which relies on port 1 having no listener, and two schemes
// that Execute refuses before it makes a transfer. Both kinds arrive as icError through the event
// loop, with a text to show.
TEST(TransferControl, TransferErrorsGiveTheirCodeAndText) {
    struct Case {
        QString url;
        qint32 code;
    } cases[] = {
        {"http://127.0.0.1:1/servlet", http::failure::CannotConnect},
        {"ftp://127.0.0.1/file", TransferControl::errAddressRefused},
        {"file:///etc/passwd", TransferControl::errAddressRefused},
    };
    for (const Case& c : cases) {
        // A new control for each case, so no code or text is left from the one before.
        Exchange x;
        x.control.setURL(c.url);
        x.post("request=2");
        ASSERT_TRUE(x.runToEnd()) << c.url.toStdString();
        EXPECT_EQ(x.states.back(), TransferControl::icError) << c.url.toStdString();
        EXPECT_EQ(x.control.ResponseCode(), c.code) << c.url.toStdString();
        EXPECT_FALSE(x.control.ResponseInfo().isEmpty());
        EXPECT_FALSE(x.control.StillExecuting());
    }
}

TEST(TransferControl, DroppedAndTruncatedAnswersAreTransferErrors) {
    for (const auto kind : {devserver::Fault::Kind::Drop, devserver::Fault::Kind::Truncate}) {
        Exchange x;
        x.server->data().setDictationText("12", "template.xml", QByteArray(5000, 'x'));
        x.server->faults().add(205, {.kind = kind});
        x.post("request=205&locationID=1&utteranceID=12");
        ASSERT_TRUE(x.runToEnd());
        EXPECT_EQ(x.states.back(), TransferControl::icError);
        // Codes from 12000 up rule out the control's own small numbers for a refused address (5)
        // and for the answer file (57 and 75).
        EXPECT_GE(x.control.ResponseCode(), 12000);
    }
}

// Both answers would go on past any wait, so each must be ended by a bound. The endless one has to
// reach the size limit within its one second, while the trickle stays below that limit and runs
// into the deadline.
TEST(TransferControl, EndlessAndTricklingAnswersFailWithinTheirBounds) {
    httptest::LoopbackServer misbehaving;
    httptest::serveEndless(misbehaving.routes(), "/endless");
    httptest::serveTrickle(misbehaving.routes(), "/trickle", std::chrono::milliseconds(20));
    misbehaving.start();
    struct Case {
        const char* path;
        qint32 code;
        const char* info;
    } cases[] = {
        {"/endless", http::failure::InvalidServerResponse, "larger than the limit of 1048576 bytes"},
        {"/trickle", TransferControl::errTimedOut, "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Exchange x;
        // 1 << 20 is 1048576, the number expected in the error text.
        x.control.setMaxAnswerBytes(1 << 20);
        x.control.setExchangeTimeout(1);
        x.control.setURL(misbehaving.url(c.path));
        x.control.Execute("GET", {}, {});
        ASSERT_TRUE(x.runToEnd());
        EXPECT_EQ(x.states.back(), TransferControl::icError);
        EXPECT_EQ(x.control.ResponseCode(), c.code);
        EXPECT_TRUE(x.control.ResponseInfo().contains(c.info)) << x.control.ResponseInfo().toStdString();
        EXPECT_FALSE(x.control.StillExecuting());
    }
}

// The request limit holds against a server that sends a few bytes a second, which the
// time-out monitor (restarted by every byte) never ends.
TEST(TransferControl, ATricklingAnswerEndsWithinTheRequestLimit) {
    httptest::LoopbackServer misbehaving;
    httptest::serveTrickle(misbehaving.routes(), "/trickle", std::chrono::milliseconds(200));
    misbehaving.start();
    Exchange x;
    // Execute makes this one second both the time to connect and the length of a stretch that is
    // too slow. Data comes every 200 ms, so the line is never silent for long; it is the low speed
    // that must end the transfer.
    x.control.setRequestTimeout(1);
    x.control.setURL(misbehaving.url("/trickle"));
    x.control.Execute("GET", {}, {});
    // The wait gives up after ten seconds, which is how a trickle that never ends would show.
    ASSERT_TRUE(x.runToEnd()) << "the trickle went on";
    EXPECT_EQ(x.states.back(), TransferControl::icError);
    EXPECT_EQ(x.control.ResponseCode(), TransferControl::errTimedOut);
}

TEST(TransferControl, DisagreeingLengthsAndAnOversizedHeadAreTransferErrors) {
    // Each answer is sent as raw bytes, since a regular server would not produce these heads. In
    // the first, the body fits the length of 5, so only the second length can be at fault. The
    // second has a single header line of 10 MiB.
    struct Case {
        QByteArray answer;
        const char* info;
    };
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 10\r\n\r\nhello", "Content-Length fields disagree"},
        {"HTTP/1.1 200 OK\r\nX-Big: " + QByteArray(10 << 20, 'a') + "\r\n\r\n", "head is larger than the client accepts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        httptest::CannedServer canned(c.answer);
        Exchange x;
        x.control.setURL(canned.url("/"));
        x.control.Execute("GET", {}, {});
        ASSERT_TRUE(x.runToEnd());
        EXPECT_EQ(x.states.back(), TransferControl::icError);
        EXPECT_EQ(x.control.ResponseCode(), http::failure::InvalidServerResponse);
        EXPECT_TRUE(x.control.ResponseInfo().contains(c.info)) << x.control.ResponseInfo().toStdString();
    }
}

TEST(TransferControl, HttpsVerifiesTheServerAgainstTheTrustedAuthority) {
    Exchange x(true);
    // No authority is named yet, so the verification must fail, and with the code for an unknown
    // authority rather than a general one.
    x.post("request=2");
    ASSERT_TRUE(x.runToEnd());
    EXPECT_EQ(x.states.back(), TransferControl::icError) << "an authority nobody trusts is refused";
    EXPECT_EQ(x.control.ResponseCode(), http::failure::InvalidCertificateAuthority);

    // Execute asks for the setting at each exchange, so the same control picks up the change.
    qputenv("QUILLON_CA_FILE", x.caFile.toLocal8Bit());
    x.states.clear();
    x.post("request=2");
    // Kept in a variable so that the environment is restored before the assertion can leave the
    // test; otherwise later tests would trust this authority too.
    const bool ended = x.runToEnd();
    qunsetenv("QUILLON_CA_FILE");
    ASSERT_TRUE(ended);
    EXPECT_EQ(x.states.back(), TransferControl::icResponseCompleted);
    EXPECT_TRUE(readText(x.control, 1024).contains("<Ack>1</Ack>"));
}

TEST(TransferControl, CancelDropsTheExchangeAndItsStates) {
    Exchange x;
    // The delay holds the answer back, so the cancel comes while the exchange is still waiting for
    // it.
    x.server->faults().add(2, {.delayMs = 3000});
    // Cancels from inside a state change, the case in which the control is called back while it is
    // delivering.
    x.onState = [&](qint16 state) {
        if (state == TransferControl::icRequestSent) x.control.Cancel();
    };
    x.post("request=2");
    // A fixed number of passes instead of runToEnd, because no final state comes after a cancel.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(x.states.back(), TransferControl::icRequestSent) << "nothing follows a cancel";
    EXPECT_FALSE(x.control.StillExecuting());
    x.post("request=2");  // the control takes the next exchange at once
    // The test ends with this exchange still running, so the control's destructor has to release a
    // live transfer.
    EXPECT_TRUE(x.control.StillExecuting());
}

