/*
 * Tests http::Request and http::Session against real servers on loopback: plain exchanges,
 * failures and their numbers, the proxy, certificate trust, and the limits on size and time. A
 * test sets up a server, builds a Request on a Session, calls send(), and then reads the body in
 * pieces; send() returning true means an answer's head has arrived, whatever its status. Failures
 * before the head show in send(), later ones in read(). Some tests change environment variables,
 * which the whole process shares, and put them back before their assertions can leave the test.
 */
#include "LoopbackServer.h"
#include "platform/http/Request.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using http::Request;

namespace {

// A negative result from read() ends the loop just as the end of the body does, so a failure shows
// here only as a body that is too short; drain() tells the two apart. The piece must not exceed
// the 4096 bytes of the buffer.
QByteArray readAll(Request& request, qint64 piece = 1024) {
    QByteArray body;
    char buffer[4096];
    for (qint64 n; (n = request.read(buffer, piece)) > 0;) {
        EXPECT_LE(n, piece);
        body.append(buffer, n);
    }
    return body;
}

// GoogleTest builds a new fixture for each test, so no test shares a session, server or port with
// another.
class HttpRequest : public ::testing::Test {
protected:
    void SetUp() override {
        server.routes().Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            if (!httptest::authorized(req, res, "mt1", "s3cret")) return;
            res.set_content("hello " + req.get_header_value("User-Agent"), "text/plain");
        });
        server.routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // Runs on a thread of the server. The text is filled before start() and not changed while
        // requests run, so it needs no lock.
        server.routes().Get("/large", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(large, "application/octet-stream");
        });
        server.routes().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Must stay well above the 100 ms limit that the timeout case sets for this route.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            res.set_content("late", "text/plain");
        });
        server.routes().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/large");
        });
        // The repeating alphabet makes a lost or swapped piece visible: 1024 is 39 times 26 plus
        // 10, so dropping one piece of 1024 bytes shifts the letters that follow by ten.
        for (int i = 0; i < 300000; ++i) large.push_back(char('a' + i % 26));
        server.start();
    }
    http::Session session{"NorvaneHttpUtility/1.0"};
    httptest::LoopbackServer server;
    std::string large;
};

TEST_F(HttpRequest, AnAuthenticatedGetAnswersWithStatusHeadersAndBody) {
    Request request(session, Request::Method::Get, QUrl(server.url("/hello")));
    request.setCredentials("mt1", QStringLiteral("s3cret"));
    ASSERT_TRUE(request.send()) << request.failureText().toStdString();
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.reasonPhrase(), "OK");
    // The 28 bytes are the 6 of "hello " and the 22 of the user agent, so this changes with the
    // session's name. The lower-case name shows that the lookup ignores case.
    EXPECT_EQ(request.header("content-length").value_or(""), "28");
    EXPECT_FALSE(request.header("X-Missing").has_value());
    EXPECT_EQ(readAll(request), "hello NorvaneHttpUtility/1.0");
    // Reading on after the end must give 0 again, not a failure.
    char rest[8];
    EXPECT_EQ(request.read(rest, 8), 0);
}

TEST_F(HttpRequest, WrongOrMissingCredentialsAreRefusedByTheServer) {
    // The empty password stands for a request with no credentials at all, since setCredentials()
    // is then skipped. A 401 is still an answer, so send() succeeds and the body can be read.
    for (const char* password : {"", "wrong"}) {
        Request request(session, Request::Method::Get, QUrl(server.url("/hello")));
        if (*password) request.setCredentials("mt1", QString::fromLatin1(password));
        ASSERT_TRUE(request.send());
        EXPECT_EQ(request.status(), 401);
        EXPECT_EQ(request.reasonPhrase(), "Unauthorized");
        EXPECT_EQ(readAll(request), "login required");
    }
}

TEST_F(HttpRequest, APostCarriesItsBodyAndHeaders) {
    Request request(session, Request::Method::Post, QUrl(server.url("/echo")));
    request.setHeader("Content-Type", "text/other");
    // The name differs from the one above only in case, so this must replace the first value. Were
    // both sent, the echo would return the first, "text/other".
    request.setHeader("content-type", "application/x-www-form-urlencoded");
    request.setVersion(Request::Version::Http10);
    // The length is explicit because the text holds a zero byte, where a C string would end. The
    // 24 bytes are 23 characters and the literal's own closing zero, so the body must be carried
    // by length in both directions.
    const QByteArray body("request=3&value=a%26b\0z", 24);
    ASSERT_TRUE(request.send(body));
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(readAll(request), "application/x-www-form-urlencoded|" + body);
}

TEST_F(HttpRequest, ALargeBodyStreamsInPiecesUnchanged) {
    Request request(session, Request::Method::Get, QUrl(server.url("/large")));
    ASSERT_TRUE(request.send());
    // With pieces of at most 1024 bytes, the 300000 bytes take at least 293 reads.
    EXPECT_EQ(readAll(request).toStdString(), large);
}

TEST_F(HttpRequest, RedirectsAreFollowedOnlyWhenAsked) {
    Request plain(session, Request::Method::Get, QUrl(server.url("/moved")));
    ASSERT_TRUE(plain.send());
    // Without the option, the caller sees the redirect itself as the answer.
    EXPECT_EQ(plain.status(), 302);
    Request following(session, Request::Method::Get, QUrl(server.url("/moved")));
    following.setFollowRedirects(true);
    ASSERT_TRUE(following.send());
    EXPECT_EQ(following.status(), 200);
    // The size shows that the body is that of /large, not that of the redirect.
    EXPECT_EQ(readAll(following).size(), qsizetype(large.size()));
}

TEST_F(HttpRequest, FailuresCarryTheirNumbers) {
    struct Case {
        QString url;
        http::Timeouts timeouts;
        qint32 number;
    };
    const quint16 closedPort = httptest::closedLoopbackPort();
    // The first case allows 100 ms to a route that sleeps for 400. Empty braces keep the default
    // timeouts, so the other cases must fail for their address or scheme alone.
    const Case cases[] = {
        {server.url("/slow"), {5000, 5000, 100}, http::failure::Timeout},
        {QStringLiteral("http://127.0.0.1:%1/").arg(closedPort), {}, http::failure::CannotConnect},
        {"ftp://127.0.0.1/file", {}, http::failure::UnrecognizedScheme},
        {"file:///etc/passwd", {}, http::failure::UnrecognizedScheme},
    };
    for (const Case& c : cases) {
        Request request(session, Request::Method::Get, QUrl(c.url));
        request.setTimeouts(c.timeouts);
        EXPECT_FALSE(request.send()) << c.url.toStdString();
        // A status of 0 means no answer came, which sets these failures apart from an error status
        // sent by a server.
        EXPECT_EQ(request.status(), 0);
        EXPECT_EQ(request.failureNumber(), c.number) << c.url.toStdString();
        EXPECT_FALSE(request.failureText().isEmpty());
    }
}

// A client sends a plain HTTP proxy the whole URL as its request target, so an ordinary server
// with a route for every path can play the proxy. Names under .example are reserved and belong to
// no real host, so the answer can come only through the proxy.
TEST(HttpProxy, TheSystemsProxyCarriesRequestsToOtherHosts) {
    httptest::LoopbackServer proxy;
    std::string target;
    proxy.routes().Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        target = req.target;
        res.set_content("via proxy", "text/plain");
    });
    proxy.start();
    const QByteArray previous = qgetenv("http_proxy");
    // Set before the session and the request exist, so that it counts whichever of them reads it.
    qputenv("http_proxy", proxy.url("").toUtf8());
    http::Session session("NorvaneHttpUtility/1.0");
    Request request(session, Request::Method::Get, QUrl("http://transcription.example/servlet/page"));
    const bool sent = request.send();
    // Restored before the assertions, because ASSERT_TRUE leaves the test at once and would let
    // the proxy setting leak into later tests. An empty earlier value is treated as unset.
    if (previous.isEmpty())
        qunsetenv("http_proxy");
    else
        qputenv("http_proxy", previous);
    ASSERT_TRUE(sent) << request.failureText().toStdString();
    EXPECT_EQ(readAll(request), "via proxy");
    EXPECT_EQ(target, "http://transcription.example/servlet/page");
}

TEST(HttpsRequest, AServerIsRefusedUntilItsAuthorityIsTrusted) {
    testsupport::TempFolder folder;
    httptest::TestCertificates certificates(folder.file("ca.pem"));
    httptest::LoopbackServer server(certificates);
    server.routes().Get("/page", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    server.start();
    http::Session session("NorvaneHttpUtility/1.0");

    // The session knows nothing of the test's authority yet, so the handshake must fail, and with
    // the number for an unknown authority rather than a general one.
    Request untrusted(session, Request::Method::Get, QUrl(server.url("/page")));
    EXPECT_FALSE(untrusted.send());
    EXPECT_EQ(untrusted.failureNumber(), http::failure::InvalidCertificateAuthority)
        << untrusted.failureText().toStdString();

    // The same session has already been refused once, so the new authority must take effect for
    // requests made after this call.
    session.setCaFile(certificates.caFile());
    Request trusted(session, Request::Method::Get, QUrl(server.url("/page")));
    ASSERT_TRUE(trusted.send()) << trusted.failureText().toStdString();
    EXPECT_EQ(readAll(trusted), "secure");

    // The certificate names 127.0.0.1 and localhost only.
    Request otherName(session, Request::Method::Get, QUrl(server.url("/page").replace("127.0.0.1", "127.0.0.2")));
    EXPECT_FALSE(otherName.send());
}

}  // namespace

namespace {

// What a reader gets from a request to the end of its body or its failure.
struct Drained {
    bool sent = false;
    qint64 bytes = 0;
    // Set only when reading the body fails. If send() fails, this stays false and sent is false
    // too, so a whole answer needs both checked.
    bool failed = false;
};

// Sends the request and counts the body without keeping it, so that very large answers cost no
// memory here. The bytes read before a failure stay counted.
Drained drain(Request& request) {
    Drained result;
    result.sent = request.send();
    if (!result.sent) return result;
    char buffer[16384];
    for (qint64 n; (n = request.read(buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            result.failed = true;
            break;
        }
        result.bytes += n;
    }
    return result;
}

}  // namespace

TEST(HttpLimits, EndlessTricklingAndOversizedAnswersFailWithinTheirBounds) {
    httptest::LoopbackServer server;
    httptest::serveEndless(server.routes(), "/endless");
    httptest::serveTrickle(server.routes(), "/trickle", std::chrono::milliseconds(20));
    server.routes().Get("/announced", [](const httplib::Request&, httplib::Response& res) {
        // Announces 2097152 bytes, twice the bound, so the answer can be refused from its head
        // alone, before any of the body is read.
        res.set_content_provider(2 << 20, "application/octet-stream", [](size_t, size_t, httplib::DataSink& sink) {
            static const std::string piece(4096, 'a');
            return sink.write(piece.data(), piece.size());
        });
    });
    server.start();
    // 1 << 20 is 1048576, the number that the expected texts spell out; change them together.
    constexpr qint64 bound = 1 << 20;
    struct Case {
        const char* path;
        http::Timeouts timeouts;
        bool headIn;  // the failure comes while the body is read
        qint32 number;
        const char* text;
    };
    // The endless answer is chunked and announces no length, so its size shows only while reading.
    // The trickle sends a byte every 20 ms, at most 50 a second: that never trips the one-second
    // silence limit but stays far below 1000 bytes a second, so only the limit under test can end
    // it.
    const Case cases[] = {
        {"/endless", {}, true, http::failure::InvalidServerResponse, "larger than the limit of 1048576 bytes"},
        {"/announced", {}, false, http::failure::InvalidServerResponse, "larger than the limit of 1048576 bytes"},
        {"/trickle", httptest::exchangeLimitedTo(300), true, http::failure::Timeout, "timed out"},
        {"/trickle", httptest::speedLimitedTo(1000, 1), true, http::failure::Timeout, "too slow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new session for each case keeps the limits of one from reaching the next.
        http::Session session("NorvaneHttpUtility/1.0");
        session.setMaxAnswerBytes(bound);
        session.setTimeouts(c.timeouts);
        Request request(session, Request::Method::Get, QUrl(server.url(c.path)));
        const Drained drained = drain(request);
        // One flag serves both checks: with the head in, send() succeeds and a read fails; without
        // it, send() fails and nothing is read.
        EXPECT_EQ(drained.sent, c.headIn);
        EXPECT_EQ(drained.failed, c.headIn);
        // Holds for the failing cases too: the reader never gets more than the bound, even when
        // the server has sent more.
        EXPECT_LE(drained.bytes, bound);
        EXPECT_EQ(request.failureNumber(), c.number);
        EXPECT_TRUE(request.failureText().contains(c.text)) << request.failureText().toStdString();
    }
}

TEST(HttpLimits, AnAnswerWithinTheBoundsIsWhole) {
    httptest::LoopbackServer server;
    server.routes().Get("/exact", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(1 << 16, 'x'), "application/octet-stream");
    });
    server.start();
    http::Session session("NorvaneHttpUtility/1.0");
    Request request(session, Request::Method::Get, QUrl(server.url("/exact")));
    // The limit equals the body's 65536 bytes exactly, so a check that refused a size equal to the
    // limit would fail here. It is set on the request, where the other test sets it on the
    // session.
    request.setMaxAnswerBytes(1 << 16);
    const Drained drained = drain(request);
    EXPECT_TRUE(drained.sent && !drained.failed) << request.failureText().toStdString();
    EXPECT_EQ(drained.bytes, 1 << 16);
}

TEST(HttpLimits, AnOverflowingLengthIsRefused) {
    // The length does not fit in 64 bits. It must be refused, not wrapped or cut to some smaller
    // number that would pass for a real length.
    httptest::CannedServer server("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\nConnection: close\r\n\r\nshort");
    http::Session session("NorvaneHttpUtility/1.0");
    Request request(session, Request::Method::Get, QUrl(server.url("/")));
    EXPECT_FALSE(drain(request).sent);
    // The server did send a 200, but a head that is refused must leave no status behind.
    EXPECT_EQ(request.status(), 0);
    EXPECT_EQ(request.failureNumber(), http::failure::InvalidServerResponse);
}

// Heads no honest server sends: lengths that disagree leave the body's end a guess, and a
// head line past the client library's bound is too large, not a lack of memory.
TEST(HttpLimits, DisagreeingLengthsAndAnOversizedHeadAreBadAnswers) {
    struct Case {
        QByteArray answer;
        const char* text;
    };
    // The lengths disagree once in two fields and once as a list within a single field, since both
    // forms mean the same in HTTP. The third head holds one line of more than 10 MiB.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 10\r\n\r\nhello", "Content-Length fields disagree"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 5, 10\r\n\r\nhello", "Content-Length fields disagree"},
        {"HTTP/1.1 200 OK\r\nX-Big: " + QByteArray(10 << 20, 'a') + "\r\nContent-Length: 5\r\n\r\nhello",
         "head is larger than the client accepts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The canned server writes these bytes as they are, where a server library would build the
        // head itself.
        httptest::CannedServer server(c.answer);
        http::Session session("NorvaneHttpUtility/1.0");
        Request request(session, Request::Method::Get, QUrl(server.url("/")));
        EXPECT_FALSE(drain(request).sent);
        EXPECT_EQ(request.failureNumber(), http::failure::InvalidServerResponse);
        EXPECT_TRUE(request.failureText().contains(c.text)) << request.failureText().toStdString();
    }
    // The same length twice is one length.
    httptest::CannedServer twice("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\nhello");
    http::Session session("NorvaneHttpUtility/1.0");
    Request request(session, Request::Method::Get, QUrl(twice.url("/")));
    const Drained drained = drain(request);
    EXPECT_TRUE(drained.sent && !drained.failed) << request.failureText().toStdString();
    EXPECT_EQ(drained.bytes, 5);
}

TEST(HttpsRequest, TheInstallationsAuthorityIsTrustedBesideTheSystemStore) {
    testsupport::TempFolder folder;
    httptest::TestCertificates certificates(folder.file("ca.pem"));
    httptest::LoopbackServer server(certificates);
    server.routes().Get("/page", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    server.start();
    // The variable is set only while the session is constructed. The request made after it is
    // unset still succeeds, so the session must take the path in its constructor and keep it.
    qputenv("QUILLON_CA_FILE", certificates.caFile().toLocal8Bit());
    http::Session session("NorvaneHttpUtility/1.0");
    qunsetenv("QUILLON_CA_FILE");
    EXPECT_EQ(session.caFile(), certificates.caFile());
    Request trusted(session, Request::Method::Get, QUrl(server.url("/page")));
    ASSERT_TRUE(trusted.send()) << trusted.failureText().toStdString();
    EXPECT_EQ(readAll(trusted), "secure");

    // An authority file that cannot be read must fail the request, not fall back silently to the
    // authorities loaded before. Its number differs from the InvalidCertificateAuthority of a
    // server that is merely not trusted.
    session.setCaFile(folder.file("missing.pem"));
    Request unreadable(session, Request::Method::Get, QUrl(server.url("/page")));
    EXPECT_FALSE(unreadable.send());
    EXPECT_EQ(unreadable.failureNumber(), http::failure::SecureChannelError) << unreadable.failureText().toStdString();
}

// The authorities are read once for a file, so a file renewed in place must be read again.
TEST(HttpsRequest, AnAuthorityFileRenewedInPlaceIsReadAgain) {
    testsupport::TempFolder folder;
    const QString file = folder.file("ca.pem");
    http::Session session("NorvaneHttpUtility/1.0");
    // The path is set once, before the file exists, and not again after the renewal, so the
    // session has to notice the new content by itself.
    session.setCaFile(file);
    for (int renewal = 0; renewal < 2; ++renewal) {
        // Each round makes new keys under the same names and overwrites the file. An authority
        // kept from the first round could not verify the second server's signature, so the second
        // send() would fail.
        httptest::TestCertificates certificates(file);
        httptest::LoopbackServer server(certificates);
        server.routes().Get("/page", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
        server.start();
        Request trusted(session, Request::Method::Get, QUrl(server.url("/page")));
        ASSERT_TRUE(trusted.send()) << renewal << ' ' << trusted.failureText().toStdString();
        EXPECT_EQ(readAll(trusted), "secure");
    }
}

// The server stays silent for 1500 ms, longer than the one-second speed window. Were that wait
// counted as slow transfer, the request would fail, so the speed must not be judged before the
// answer begins.
TEST(HttpLimits, TheSpeedLimitLeavesAServerThatThinksAsLongAsTheSilenceLimitAllows) {
    httptest::LoopbackServer server;
    server.routes().Get("/thinking", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("considered", "text/plain");
    });
    server.start();
    http::Session session("NorvaneHttpUtility/1.0");
    http::Timeouts timeouts = httptest::speedLimitedTo(1000, 1);
    // speedLimitedTo() has set the silence limit to 1000 ms, which would itself cut off the wait
    // of 1500 ms; raising it leaves the speed limit as the only one that could interfere.
    timeouts.receiveMs = 3000;
    session.setTimeouts(timeouts);
    Request request(session, Request::Method::Get, QUrl(server.url("/thinking")));
    ASSERT_TRUE(request.send()) << request.failureText().toStdString();
    EXPECT_EQ(readAll(request), "considered");
}
