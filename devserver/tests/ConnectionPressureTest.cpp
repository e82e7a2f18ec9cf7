// The servlet program under pressure on its connections: TLS clients that hang up after the
// handshake, a flood of full handshakes, a client that sends on without reading and slow
// readers of a large file. Each measures the program's own process, started for the test.
#include "devserver/tests/HandshakeClient.h"
#include "devserver/tests/HttpCall.h"
#include "devserver/tests/ServletProgram.h"
#include "devserver/tests/TestCertificates.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <arpa/inet.h>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using devserver::testing::HttpResult;
using devserver::testing::ServletProgram;
using devserver::testing::connectToLoopback;
using devserver::testing::HandshakeClient;

namespace {

struct TlsServlet {
    TlsServlet() : files(devserver::testing::makeTestCertificates(QDir::temp().filePath(certificates.path()))),
                   servlet({"--https", "--cert", files.certificateFile, "--key", files.keyFile, "--pages-port", "0"}) {}

    HttpResult ping(const QString& base) const {
        return devserver::testing::perform({.url = base + "/servlet/PenmanServlet", .body = "request=2", .login = "mt1",
                                            .password = "secret pass", .caFile = files.caFile, .timeoutMs = 30000});
    }
    QString mainBase() const { return servlet.url.left(servlet.url.indexOf("/servlet/")); }

    testsupport::TempFolder certificates;
    devserver::testing::TestCertificates files;
    ServletProgram servlet;
};

int openDescriptors(qint64 process) { return int(QDir(QStringLiteral("/proc/%1/fd").arg(process)).entryList(QDir::Files | QDir::System).size()); }

}  // namespace

TEST(ConnectionPressure, TlsClientsThatHangUpAfterTheHandshakeLeaveTheServletRunning) {
    const TlsServlet tls;
    ASSERT_FALSE(tls.servlet.pagesUrl.isEmpty());
    const HandshakeClient client;
    for (const QString& base : {tls.mainBase(), tls.servlet.pagesUrl}) {
        SCOPED_TRACE(base.toStdString());
        int completed = 0;
        for (int i = 0; i < 100; ++i) completed += client.handshakeAndClose(QUrl(base).port());
        EXPECT_EQ(completed, 100);
        EXPECT_EQ(tls.servlet.process.state(), QProcess::Running);
        EXPECT_EQ(tls.ping(base).status, 200);
    }
    EXPECT_EQ(tls.servlet.process.state(), QProcess::Running) << "exit status " << tls.servlet.process.exitCode();
}

// Handshakes are made beside the connections' loop: while clients make full handshakes as
// fast as they can, a ping over TLS is answered, and the flood's connections are closed.
TEST(ConnectionPressure, TlsPingsAreAnsweredBesideAHandshakeFlood) {
    const TlsServlet tls;
    const int port = tls.servlet.port();
    const qint64 process = tls.servlet.process.processId();
    const int idleDescriptors = openDescriptors(process);
    std::atomic<bool> flooding = true;
    std::atomic<int> handshakes = 0;
    std::vector<std::thread> flood;
    for (int i = 0; i < 8; ++i)
        flood.emplace_back([&] {
            const HandshakeClient client;
            while (flooding) handshakes += client.handshakeAndClose(port);
        });
    QThread::msleep(300);
    int answered = 0;
    for (int i = 0; i < 5; ++i) answered += tls.ping(tls.mainBase()).status == 200;
    flooding = false;
    for (std::thread& t : flood) t.join();
    EXPECT_EQ(answered, 5);
    EXPECT_GT(handshakes.load(), 0);
    // What the flood opened is closed again.
    QDeadlineTimer settled(15000);
    while (openDescriptors(process) > idleDescriptors + 20 && !settled.hasExpired()) QThread::msleep(50);
    EXPECT_LE(openDescriptors(process), idleDescriptors + 20);
}

// A TLS connection that has sent nothing holds no TLS state of the servlet's.
TEST(ConnectionPressure, SilentTlsConnectionsCostLittle) {
    const TlsServlet tls;
    ASSERT_EQ(tls.ping(tls.mainBase()).status, 200);
    const qint64 process = tls.servlet.process.processId();
    const qint64 before = tls.servlet.peakBytes();
    const int idleDescriptors = openDescriptors(process);
    std::vector<int> silent;
    for (int i = 0; i < 3000; ++i) silent.push_back(connectToLoopback(tls.servlet.port()));
    QDeadlineTimer accepted(15000);
    while (openDescriptors(process) < idleDescriptors + 3000 && !accepted.hasExpired()) QThread::msleep(20);
    EXPECT_EQ(tls.ping(tls.mainBase()).status, 200) << "a ping beside them";
    EXPECT_LT(tls.servlet.peakBytes() - before, 40 << 20);
    for (int fd : silent) ::close(fd);
}

// A client that pipelines requests and never reads an answer is read only a bounded way
// ahead of the request it is at: the servlet holds little of what it sends.
TEST(ConnectionPressure, AClientThatNeverReadsIsReadABoundedWayAhead) {
    const ServletProgram servlet;
    ASSERT_EQ(servlet.post("request=2").status, 200);
    const qint64 before = servlet.peakBytes();
    const int fd = connectToLoopback(servlet.port());
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    const QByteArray requests = QByteArray("GET /documentation/none HTTP/1.1\r\nHost: x\r\n\r\n").repeated(20000);
    qint64 sent = 0;
    // Until the servlet has taken 400 MB, or takes no more for a second, or 20 s have passed.
    const QDeadlineTimer bound(20000);
    for (QDeadlineTimer stalled(1000); sent < (qint64(400) << 20) && !stalled.hasExpired() && !bound.hasExpired();) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::send(fd, requests.constData(), size_t(requests.size()), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            stalled.setRemainingTime(1000);
        }
    }
    EXPECT_EQ(servlet.post("request=2").status, 200) << "a ping beside it";
    EXPECT_LT(servlet.peakBytes() - before, 100 << 20) << sent / (1 << 20) << " MB sent";
    EXPECT_LT(sent, qint64(100) << 20);
    ::close(fd);
}

// An answer from a file is read as its reader takes it: twenty readers of a 50 MB file who
// stop after its first bytes cost the servlet little, and a reader who reads on gets it whole.
TEST(ConnectionPressure, SlowReadersOfALargeFileHoldLittleOfIt) {
    const ServletProgram servlet;
    QByteArray content(50 << 20, '\0');
    for (qsizetype i = 0; i < content.size(); ++i) content[i] = char(i * 7 + i / 4093);
    ASSERT_TRUE(QDir().mkpath(servlet.temp.file("data/documentation")));
    QFile file(servlet.temp.file("data/documentation/big.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    ASSERT_EQ(servlet.post("request=2").status, 200);
    const qint64 before = servlet.peakBytes();

    std::vector<int> readers;
    for (int i = 0; i < 20; ++i) {
        readers.push_back(connectToLoopback(servlet.port()));
        const QByteArray get = "GET /documentation/big.bin HTTP/1.1\r\nHost: x\r\n\r\n";
        ASSERT_EQ(::send(readers.back(), get.constData(), size_t(get.size()), MSG_NOSIGNAL), get.size());
    }
    // Each takes its answer's first 64 kB, so each answer has begun, and reads no more.
    for (int fd : readers) {
        char buffer[64 << 10];
        qsizetype got = 0;
        for (ssize_t n = 1; got < qsizetype(sizeof buffer) && n > 0; got += std::max<ssize_t>(n, 0))
            n = ::recv(fd, buffer + got, sizeof buffer - size_t(got), 0);
        EXPECT_EQ(got, qsizetype(sizeof buffer));
    }
    EXPECT_EQ(servlet.post("request=2").status, 200) << "a ping beside them";
    EXPECT_LT(servlet.peakBytes() - before, 100 << 20);
    const HttpResult whole = devserver::testing::perform({.url = servlet.url.left(servlet.url.indexOf("/servlet/")) + "/documentation/big.bin",
                                                          .timeoutMs = 30000, .get = true});
    EXPECT_EQ(whole.status, 200);
    EXPECT_TRUE(whole.body == content) << whole.body.size() << " bytes";
    for (int fd : readers) ::close(fd);
}
