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
#include <QFileInfo>
#include <QThread>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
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
// Every answer from a file is read as its connection takes it: 20 readers of a 50 MB file
// that stop after its first 64 kB hold little of it, as a documentation file and as a
// dictation's audio (request 202).
TEST(ConnectionPressure, SlowReadersOfALargeFileHoldLittleOfIt) {
    const ServletProgram servlet;
    QByteArray content(50 << 20, '\0');
    for (qsizetype i = 0; i < content.size(); ++i) content[i] = char(i * 7 + i / 4093);
    ASSERT_TRUE(QDir().mkpath(servlet.temp.file("data/documentation")));
    QFile file(servlet.temp.file("data/documentation/big.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    devserver::DataFolder data(servlet.temp.file("data"));
    data.addDictation("31");
    data.addDictationFile("31", ".pcm", content);
    const QByteArray form = "request=202&fileType=1&utteranceID=31";
    const struct {
        const char* name;
        QByteArray request;
        devserver::testing::HttpCall whole;
    } downloads[] = {
        {"a documentation file", "GET /documentation/big.bin HTTP/1.1\r\nHost: x\r\n\r\n",
         {.url = servlet.url.left(servlet.url.indexOf("/servlet/")) + "/documentation/big.bin", .timeoutMs = 30000, .get = true}},
        {"a dictation's audio", "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " + QByteArray("mt1:secret pass").toBase64() +
                                    "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + QByteArray::number(form.size()) +
                                    "\r\n\r\n" + form,
         {.url = servlet.url, .body = form, .login = "mt1", .password = "secret pass", .timeoutMs = 30000}},
    };
    for (const auto& download : downloads) {
        ASSERT_EQ(servlet.post("request=2").status, 200);
        const qint64 before = servlet.residentBytes();
        std::vector<int> readers;
        for (int i = 0; i < 20; ++i) {
            readers.push_back(connectToLoopback(servlet.port()));
            ASSERT_EQ(::send(readers.back(), download.request.constData(), size_t(download.request.size()), MSG_NOSIGNAL), download.request.size());
        }
        // Each takes its answer's first 64 kB, so each answer has begun, and reads no more.
        for (int fd : readers) {
            char buffer[64 << 10];
            qsizetype got = 0;
            for (ssize_t n = 1; got < qsizetype(sizeof buffer) && n > 0; got += std::max<ssize_t>(n, 0))
                n = ::recv(fd, buffer + got, sizeof buffer - size_t(got), 0);
            EXPECT_EQ(got, qsizetype(sizeof buffer)) << download.name;
        }
        EXPECT_EQ(servlet.post("request=2").status, 200) << "a ping beside them";
        EXPECT_LT(servlet.residentBytes() - before, 100 << 20) << download.name;
        const HttpResult whole = devserver::testing::perform(download.whole);
        EXPECT_EQ(whole.status, 200) << download.name;
        EXPECT_TRUE(whole.body == content) << download.name << ": " << whole.body.size() << " bytes";
        for (int fd : readers) ::close(fd);
    }
}

namespace {

// The bytes of client `client`'s upload, made as they are sent: the first names the client.
char uploadByte(int client, qint64 at) { return at == 0 ? char('0' + client) : char(at * 131 + at / 9973 + client); }

QByteArray uploadBytes(int client, qint64 from, qint64 size) {
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = uploadByte(client, from + i);
    return bytes;
}

// Client `client`'s upload of `fileBytes`; the status answered.
int streamUpload(const ServletProgram& servlet, int client, qint64 fileBytes) {
    return devserver::testing::streamUpload(servlet.port(), "mt1:secret pass", fileBytes,
                                            [client](qint64 at, qint64 n) { return uploadBytes(client, at, n); });
}

// The descriptors of the process open on files of its spool folder.
int spoolFilesOpen(qint64 process, const QString& spool) {
    const QString fds = QStringLiteral("/proc/%1/fd").arg(process);
    int open = 0;
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(fds + u'/' + fd).constData(), target, sizeof target);
        open += n > 0 && QString::fromUtf8(target, n).startsWith(spool + u'/');
    }
    return open;
}

// What the process's threads of that name have written to files, in bytes.
qint64 bytesWrittenBy(qint64 process, const QByteArray& thread) {
    const QString tasks = QStringLiteral("/proc/%1/task").arg(process);
    qint64 written = 0;
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks + u'/' + task + "/comm"), io(tasks + u'/' + task + "/io");
        if (!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != thread || !io.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : io.readAll().split('\n'))
            if (line.startsWith("wchar:")) written += line.mid(6).trimmed().toLongLong();
    }
    return written;
}

bool waitFor(const std::function<bool()>& done) {
    for (QDeadlineTimer bound(15000); !done(); QThread::msleep(20))
        if (bound.hasExpired()) return false;
    return true;
}

// The first byte at which the file differs from client `client`'s upload, -1 where none does.
qint64 firstDifference(const QString& path, int client, qint64 fileBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != fileBytes) return 0;
    for (qint64 at = 0; at < fileBytes; at += 1 << 20) {
        const QByteArray expected = uploadBytes(client, at, std::min<qint64>(1 << 20, fileBytes - at));
        const QByteArray stored = file.read(expected.size());
        if (stored != expected) return at;
    }
    return -1;
}

}  // namespace

// An upload is written to a spool file as it comes and stored from there: four of 150 MB at
// once keep the servlet's peak under 100 MB, pings beside them are answered, every upload is
// stored as sent, and nothing of them stays in the spool.
TEST(ConnectionPressure, LargeUploadsAtOnceAreSpooledRatherThanHeld) {
    const ServletProgram servlet;
    ASSERT_EQ(servlet.post("request=2").status, 200);
    constexpr qint64 fileBytes = qint64(150) << 20;
    constexpr int clients = 4;
    std::atomic<int> uploading = clients;
    std::vector<int> statuses(clients);
    std::vector<std::thread> uploads;
    for (int client = 0; client < clients; ++client)
        uploads.emplace_back([&, client] {
            statuses[size_t(client)] = streamUpload(servlet, client, fileBytes);
            --uploading;
        });
    int pings = 0, answered = 0;
    for (; uploading > 0; QThread::msleep(100)) ++pings, answered += servlet.post("request=2").status == 200;
    for (std::thread& t : uploads) t.join();
    EXPECT_EQ(statuses, std::vector<int>(clients, 200));
    EXPECT_EQ(answered, pings) << "pings beside the uploads";
    EXPECT_LT(servlet.peakBytes(), 100 << 20);
    // A write to the disk may stall for seconds: the connections' thread, which every ping
    // waits on, writes none of the spool (its sockets' bytes are not counted as written).
    EXPECT_LT(bytesWrittenBy(servlet.process.processId(), "connections"), 16 << 20);

    const QDir stored(servlet.temp.file("data/uploads/binary"));
    const QStringList files = stored.entryList(QDir::Files);
    ASSERT_EQ(files.size(), clients);
    for (const QString& name : files) {
        QFile file(stored.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const int client = file.read(1).toInt();
        EXPECT_EQ(firstDifference(stored.filePath(name), client, fileBytes), -1) << name.toStdString();
    }
    const QString spool = QFileInfo(servlet.temp.file("data/uploads/.spool")).canonicalFilePath();
    EXPECT_TRUE(waitFor([&] { return spoolFilesOpen(servlet.process.processId(), spool) == 0; }));
}

// What the spool held for a body is given back when its connection closes before the end.
TEST(ConnectionPressure, AnUploadCutOffLeavesNothingInTheSpool) {
    const ServletProgram servlet;
    ASSERT_EQ(servlet.post("request=2").status, 200);
    const QString spool = QFileInfo(servlet.temp.file("data/uploads/.spool")).canonicalFilePath();
    const qint64 process = servlet.process.processId();
    const int fd = connectToLoopback(servlet.port());
    const QByteArray head = "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " +
                            QByteArray("mt1:secret pass").toBase64() +
                            "\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: 100000000\r\n\r\n";
    const QByteArray begun = head + QByteArray(8 << 20, 'u');
    ASSERT_EQ(::send(fd, begun.constData(), size_t(begun.size()), MSG_NOSIGNAL), begun.size());
    EXPECT_TRUE(waitFor([&] { return spoolFilesOpen(process, spool) == 1; })) << "the body is spooled as it comes";
    ::close(fd);
    EXPECT_TRUE(waitFor([&] { return spoolFilesOpen(process, spool) == 0; }));
    EXPECT_EQ(servlet.post("request=2").status, 200);
}
