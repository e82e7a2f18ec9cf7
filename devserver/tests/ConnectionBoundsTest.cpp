// What a client without an account can do to a connection: requests hidden in a refused
// request's body or in framings readers disagree on, bodies sent where none is taken, heads
// without end and bodies that come slowly. Raw sockets send what libcurl never would.
#include "devserver/DevServer.h"
#include "devserver/tests/HttpCall.h"
#include "devserver/tests/TestCertificates.h"
#include "tests/support/TempFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using devserver::DevServer;

namespace {

qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

// One connection of a raw client.
class RawConnection {
public:
    explicit RawConnection(int port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~RawConnection() { ::close(m_fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False once the servlet no longer takes bytes.
    bool send(const QByteArray& bytes) { return ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size(); }

    // What arrives until the servlet closes the connection, or `ms` pass (then `closed` is false).
    QByteArray readToEnd(int ms, bool* closed = nullptr) {
        QByteArray got;
        QDeadlineTimer deadline(ms);
        for (;;) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, int(std::max<qint64>(0, deadline.remainingTime()))) <= 0) break;
            char buffer[16384];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                if (closed) *closed = true;
                return got;
            }
            got.append(buffer, n);
        }
        if (closed) *closed = false;
        return got;
    }

private:
    int m_fd = -1;
};

int statusLines(const QByteArray& answer) { return int(answer.count("HTTP/1.1 ")); }

class ConnectionBounds : public ::testing::Test {
protected:
    void SetUp() override { start({}); }

    void start(devserver::ServerOptions options) {
        server.reset();
        options.dataFolder = temp.file("data");
        options.controlPath = true;
        server = std::make_unique<DevServer>(options);
        server->data().addUser("mt1", "secret pass");
        server->data().addDictation("12", {{"patientName", "Doe"}});
        server->data().setLock("12", "mt1");  // its writes are its holder's
        server->start();
    }

    static QByteArray servletHead(const QByteArray& login, const QByteArray& lines) {
        return "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic " + login.toBase64() + "\r\n" + lines + "\r\n";
    }

    // A logged-in header update: stored only if it runs.
    static QByteArray hiddenRequest() {
        const QByteArray body = "request=222&utteranceID=12&data=%3Chidden%2F%3E";
        return servletHead("mt1:secret pass", "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                                  QByteArray::number(body.size()) + "\r\n") + body;
    }

    bool hiddenRan() const {
        if (QFileInfo::exists(temp.file("data/queue/12/headerUpdate.xml"))) return true;
        const QList<devserver::LoggedRequest> entries = server->log().entries();
        return std::any_of(entries.begin(), entries.end(), [](const devserver::LoggedRequest& r) { return r.requestNumber == 222; });
    }

    testsupport::TempFolder temp;
    std::unique_ptr<DevServer> server;
};

// Each refusal ends its connection: what the client sent after the refused head, whether as
// its body or as a request of its own, is never read as a request.
TEST_F(ConnectionBounds, ARefusalClosesItsConnectionAndNoHiddenRequestRuns) {
    const QByteArray hidden = hiddenRequest();
    const QByteArray length = "Content-Length: " + QByteArray::number(hidden.size()) + "\r\n";
    const QByteArray form = "Content-Type: application/x-www-form-urlencoded\r\n";
    const QByteArray token = "X-Control-Token: wrong\r\n";
    const struct Case {
        const char* what;
        QByteArray request;
        const char* status;
    } cases[] = {
        {"a wrong password, the request in the body", servletHead("mt1:wrong", form + length) + hidden, "HTTP/1.1 401"},
        {"a wrong password, a large body announced", servletHead("mt1:wrong", form + "Content-Length: 900000\r\n") + hidden, "HTTP/1.1 401"},
        {"a wrong password, the request after it", servletHead("mt1:wrong", form + "Content-Length: 9\r\n") + "request=2" + hidden,
         "HTTP/1.1 401"},
        {"too many fields", servletHead("mt1:secret pass", QByteArray("X-Filler: 1\r\n").repeated(150) + length) + hidden,
         "HTTP/1.1 431"},
        {"a control request without the token",
         "POST /control/fault HTTP/1.1\r\nHost: x\r\n" + token + form + length + "\r\n" + hidden, "HTTP/1.1 403"},
        {"lengths that disagree", servletHead("mt1:secret pass", form + "Content-Length: 9\r\n" + length) + "request=2" + hidden,
         "HTTP/1.1 400"},
        {"a bad chunk", servletHead("mt1:secret pass", form + "Transfer-Encoding: chunked\r\n") + "9\r\nrequest=2\r\nzz\r\n" + hidden,
         "HTTP/1.1 400"},
        {"a length beside chunks", servletHead("mt1:secret pass", form + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n") +
                                       "0\r\n\r\n" + hidden, "HTTP/1.1 400"},
        {"chunks then another coding", servletHead("mt1:secret pass", form + "Transfer-Encoding: chunked, identity\r\n") +
                                           "0\r\n\r\n" + hidden, "HTTP/1.1 400"},
        {"a body on a GET", "GET /documentation/guide.pdf HTTP/1.1\r\nHost: x\r\n" + length + "\r\n" + hidden, "HTTP/1.1 400"},
        {"chunks on a GET", "GET /documentation/guide.pdf HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                QByteArray::number(hidden.size(), 16) + "\r\n" + hidden + "\r\n0\r\n\r\n", "HTTP/1.1 400"},
        {"a POST to a path the servlet does not have", "POST /nowhere HTTP/1.1\r\nHost: x\r\n" + length + "\r\n" + hidden,
         "HTTP/1.1 404"},
        {"a PUT", "PUT /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\n" + length + "\r\n" + hidden, "HTTP/1.1 404"},
        {"a blank before a field's colon", servletHead("mt1:secret pass", "Content-Length : 0\r\n") + hidden, "HTTP/1.1 400"},
        {"a folded field", servletHead("mt1:secret pass", "X-Note: a\r\n b\r\n" + length) + hidden, "HTTP/1.1 400"},
        {"a lone carriage return in a field", servletHead("mt1:secret pass", "X-Note: a\rContent-Length: 0\r\n" + length) + hidden,
         "HTTP/1.1 400"},
        {"no Host", servletHead("mt1:secret pass", form + length).replace("Host: 127.0.0.1\r\n", "") + hidden, "HTTP/1.1 400"},
        {"two Hosts", servletHead("mt1:secret pass", "Host: elsewhere\r\n" + form + length) + hidden, "HTTP/1.1 400"},
        {"two Hosts in HTTP/1.0", servletHead("mt1:secret pass", "Host: elsewhere\r\n" + form + length).replace("HTTP/1.1\r\n", "HTTP/1.0\r\n") + hidden,
         "HTTP/1.1 400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(server->port());
        connection.send(c.request);
        bool closed = false;
        const QByteArray answer = connection.readToEnd(5000, &closed);
        EXPECT_TRUE(answer.startsWith(c.status)) << answer.left(200).constData();
        EXPECT_TRUE(answer.contains("\r\nConnection: close\r\n")) << answer.left(200).constData();
        EXPECT_EQ(statusLines(answer), 1) << answer.constData();
        EXPECT_TRUE(closed) << "the refused connection stays open";
        EXPECT_FALSE(hiddenRan());
    }
    // The hidden request does run when sent as itself, so the cases above would have shown it.
    RawConnection direct(server->port());
    direct.send(hidden);
    EXPECT_TRUE(direct.readToEnd(300).startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(hiddenRan());
}

// Heads a client may write: a target in the absolute form, as to a proxy, is its path; an
// HTTP/1.0 request may name no host. Credentials whose decoded text holds a control
// character log in no one.
TEST_F(ConnectionBounds, HeadsAreReadAsTheProtocolSays) {
    const QByteArray ping = "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 9\r\n";
    const struct Case {
        const char* what;
        QByteArray request;
        const char* status;
    } cases[] = {
        {"the absolute form", servletHead("mt1:secret pass", ping).replace("POST /", "POST http://127.0.0.1/") + "request=2", "HTTP/1.1 200"},
        {"the absolute form with a query", servletHead("mt1:secret pass", ping).replace("POST /servlet/PenmanServlet", "POST HTTP://127.0.0.1:1/servlet/PenmanServlet?x=1") +
                                               "request=2", "HTTP/1.1 200"},
        {"HTTP/1.0 without a Host", servletHead("mt1:secret pass", ping).replace("HTTP/1.1\r\nHost: 127.0.0.1\r\n", "HTTP/1.0\r\n") + "request=2",
         "HTTP/1.1 200"},
        {"a tab in the password", servletHead("mt1:secret pass\t", ping) + "request=2", "HTTP/1.1 401"},
        {"a NUL after the password", servletHead(QByteArray("mt1:secret pass\0", 16), ping) + "request=2", "HTTP/1.1 401"},
        {"base64 with a stray character", servletHead("mt1:secret pass", ping).replace("Basic ", "Basic *") + "request=2", "HTTP/1.1 401"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(server->port());
        connection.send(c.request);
        const QByteArray answer = connection.readToEnd(2000);
        EXPECT_TRUE(answer.startsWith(c.status)) << answer.left(200).constData();
    }
}

// Plain HTTP sent to a TLS port is told so in plain text, not reset.
TEST_F(ConnectionBounds, APlainRequestToATlsPortIsAnswered400) {
    const auto files = devserver::testing::makeTestCertificates(temp.file("certs"));
    start({.https = true, .certificateFile = files.certificateFile, .keyFile = files.keyFile, .templatePagesPort = 0});
    for (const int port : {server->port(), QUrl(server->templatePagesUrl()).port()}) {
        RawConnection connection(port);
        connection.send(servletHead("mt1:secret pass", "Content-Length: 9\r\n") + "request=2");
        bool closed = false;
        const QByteArray answer = connection.readToEnd(5000, &closed);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.left(200).toStdString();
        EXPECT_TRUE(answer.contains("HTTPS")) << answer.toStdString();
        EXPECT_TRUE(closed);
    }
}

// Requests sent together in one segment are each answered, in order, on the one connection.
TEST_F(ConnectionBounds, PipelinedRequestsAreAnsweredInOrder) {
    const QByteArray ping = servletHead("mt1:secret pass", "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 9\r\n") +
                            "request=2";
    RawConnection connection(server->port());
    connection.send(ping + ping + hiddenRequest());
    const QByteArray answers = connection.readToEnd(1000);
    EXPECT_EQ(statusLines(answers), 3) << answers.constData();
    EXPECT_EQ(answers.count("HTTP/1.1 200"), 3);
    EXPECT_TRUE(hiddenRan());
}

// A chunked body is read as its pieces come, however the chunks' lines fall across them.
TEST_F(ConnectionBounds, AChunkedBodyIsTakenAcrossPieces) {
    const QByteArray form = "request=203&utteranceID=12&rtf=N&fileContent=" + QByteArray(3000, 'c');
    QByteArray chunked;
    for (qsizetype at = 0; at < form.size(); at += 1000)
        chunked += QByteArray::number(form.mid(at, 1000).size(), 16) + ";piece=" + QByteArray::number(at) + "\r\n" + form.mid(at, 1000) + "\r\n";
    chunked += "0\r\nX-Trailer: kept out\r\n\r\n";
    const QByteArray request =
        servletHead("mt1:secret pass", "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n") + chunked;
    RawConnection connection(server->port());
    for (qsizetype at = 0; at < request.size(); at += 97) {
        connection.send(request.mid(at, 97));
        QThread::msleep(1);
    }
    EXPECT_TRUE(connection.readToEnd(500).startsWith("HTTP/1.1 200"));
    EXPECT_EQ(QFileInfo(temp.file("data/uploads/12/0001_Local_12.xrn")).size(), 3000);
}

// A request the servlet refuses for its head is answered before its body comes: the client
// is not made to send it, and the servlet keeps none of it.
TEST_F(ConnectionBounds, ARefusedBodyIsNeverRead) {
    const QByteArray length = "Content-Length: 300000000\r\n";
    const QByteArray heads[] = {
        "POST /nowhere HTTP/1.1\r\nHost: x\r\n" + length + "\r\n",
        "PUT /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\n" + length + "\r\n",
        "POST /control/fault HTTP/1.1\r\nHost: x\r\n" + length + "\r\n",
        servletHead("mt1:wrong", length),
        servletHead("mt1:secret pass", "Content-Type: application/x-www-form-urlencoded\r\n" + length),  // past the form bound
    };
    for (const QByteArray& head : heads) {
        SCOPED_TRACE(head.left(40).constData());
        RawConnection connection(server->port());
        connection.send(head);
        const QByteArray answer = connection.readToEnd(2000);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 4")) << answer.left(100).constData();
    }

    // Eight clients sending 40 MB each where no body is taken: the servlet holds none of it.
    const qint64 before = residentBytes();
    std::vector<std::thread> senders;
    for (int i = 0; i < 8; ++i)
        senders.emplace_back([&, i] {
            RawConnection connection(server->port());
            connection.send(heads[i % std::size(heads)]);
            const QByteArray block(1 << 20, 'x');
            for (int sent = 0; sent < 40 && connection.send(block); ++sent) {}
        });
    for (std::thread& sender : senders) sender.join();
    EXPECT_LT(residentBytes() - before, 40 << 20);
    EXPECT_EQ(devserver::testing::perform({.url = server->servletUrl(), .body = "request=2", .login = "mt1", .password = "secret pass"}).status,
              200);
}

// A head that never ends is refused once it passes the bound, as it comes.
TEST_F(ConnectionBounds, AHeadIsBoundedAsItArrives) {
    const qint64 before = residentBytes();
    std::vector<std::thread> flooders;
    std::atomic<int> refused = 0;
    for (int i = 0; i < 8; ++i)
        flooders.emplace_back([&] {
            RawConnection connection(server->port());
            connection.send("POST /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\n");
            const QByteArray field = "X-Flood: " + QByteArray(8000, 'f') + "\r\n";
            for (int sent = 0; sent < 2000 && connection.send(field); ++sent) {}
            refused += connection.readToEnd(2000).startsWith("HTTP/1.1 431");
        });
    for (std::thread& flooder : flooders) flooder.join();
    EXPECT_EQ(refused.load(), 8);
    EXPECT_LT(residentBytes() - before, 20 << 20);
}

// Bytes no request line begins with, as a TLS client's hello sent to the plain port, are
// refused as they arrive: the sender does not wait out the head's time for its answer.
TEST_F(ConnectionBounds, BytesNoRequestBeginsWithAreRefusedAtOnce) {
    devserver::ServerOptions options;
    options.requestHeadMs = 600000;
    start(options);
    const QByteArray tlsHello("\x16\x03\x01\x00\xa5\x01\x00\x00\xa1\x03\x03", 11);
    for (const QByteArray& start : {tlsHello, QByteArray(" GET / HTTP/1.1"), QByteArray("GE\0T", 4)}) {
        RawConnection connection(server->port());
        connection.send(start);
        bool closed = false;
        const QByteArray answer = connection.readToEnd(30000, &closed);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.toStdString();
        EXPECT_TRUE(closed);
    }
    // A head still coming that may yet be a request is waited for.
    RawConnection coming(server->port());
    coming.send("GET /servlet/Pen");
    EXPECT_TRUE(coming.readToEnd(300).isEmpty());
}

// A body that keeps coming is taken however long it takes; one that stops, or crawls below
// the servlet's least rate past the stall bound, is answered 408 with the reason.
TEST_F(ConnectionBounds, ASlowBodyIsCutOnlyWhenItStallsOrCrawls) {
    start({.bodyStallMs = 400, .minBodyBytesPerSecond = 20000});
    const QByteArray body = "request=203&utteranceID=12&rtf=N&fileContent=" + QByteArray(60000, 'a');
    const QByteArray head =
        servletHead("mt1:secret pass", "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n");
    const struct Case {
        const char* what;
        int bytesPerStep;   // sent every 50 ms
        int stopAfter;      // bytes, then nothing more
        const char* status;
    } cases[] = {
        {"at 40 kB/s, three times the stall bound", 2000, INT_MAX, "HTTP/1.1 200"},
        {"half, then nothing", 4000, 30000, "HTTP/1.1 408"},
        {"at 4 kB/s, never a pause", 200, INT_MAX, "HTTP/1.1 408"},
    };
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(server->port());
        connection.send(head);
        QElapsedTimer took;
        took.start();
        QByteArray answer;
        for (qsizetype at = 0; at < body.size() && answer.isEmpty(); at += c.bytesPerStep) {
            if (at < c.stopAfter) connection.send(body.mid(at, c.bytesPerStep));
            answer = connection.readToEnd(50);
        }
        if (answer.isEmpty()) answer = connection.readToEnd(2000);
        EXPECT_TRUE(answer.startsWith(c.status)) << answer.left(300).constData();
        if (QByteArray(c.status).endsWith("408")) {
            EXPECT_TRUE(answer.contains("bytes a second")) << "the client is told why";
            EXPECT_LT(took.elapsed(), 1500);
        } else {
            ++stored;
            EXPECT_GT(took.elapsed(), 1200);
        }
    }
    const QStringList uploads = QDir(temp.file("data/uploads/12")).entryList(QDir::Files);
    ASSERT_EQ(uploads.size(), stored);
    EXPECT_EQ(QFileInfo(temp.file("data/uploads/12/" + uploads.first())).size(), 60000) << "stored whole";
}

}  // namespace
