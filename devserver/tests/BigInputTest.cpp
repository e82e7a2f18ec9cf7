// Big inputs and slow clients: a profile of many options, bodies of very many parts or very
// large values, a burst of large uploads to the servlet program, control characters in a path, connections that
// trickle their heads and what a killed servlet left among the uploads.
#include "devserver/store/DataFolder.h"
#include "devserver/DevServer.h"
#include "devserver/connection/FormFields.h"
#include "devserver/tests/HttpCall.h"
#include "devserver/tests/ServletProgram.h"
#include "devserver/tests/TestCertificates.h"
#include "tests/support/TempFolder.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <arpa/inet.h>
#include <atomic>
#include <memory>
#include <tuple>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using devserver::DevServer;
using devserver::testing::HttpResult;
using devserver::testing::ServletProgram;
using devserver::testing::connectToLoopback;

namespace {

// A process's resident bytes.
qint64 residentBytes(qint64 process) {
    QFile statm(QStringLiteral("/proc/%1/statm").arg(process));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    // The second field of statm counts resident pages, hence the page size; a process whose file
    // cannot be read gives 0.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

// The identifiers run from 0 to options - 1 and share one value, so a profile of one option more
// covers every option of the shorter one and adds a single new one.
QByteArray profile(int options, const QByteArray& value) {
    QByteArray text = "<InfoResponse><Options>";
    for (int i = 0; i < options; ++i)
        text += "<option><optionID>" + QByteArray::number(i) + "</optionID><optionValue>" + value + "</optionValue></option>";
    return text + "</Options></InfoResponse>";
}

// A multipart body as the client writes one: the request number, values, a file when one
// is given and values after it.
QByteArray multipart(const QByteArray& boundary, int values, const QByteArray& file = {}, int valuesAfter = 0) {
    // The content is the index the name ends in, so a test can tell from a part's content which
    // one it is: v39999 holds "39999".
    const auto value = [&](const QByteArray& name, int i) {
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + QByteArray::number(i) + "\"\r\n\r\n" +
               QByteArray::number(i) + "\r\n";
    };
    QByteArray body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"request\"\r\n\r\n2\r\n";
    for (int i = 0; i < values; ++i) body += value("v", i);
    // Null, not empty, means no file: an empty but non-null array still writes a file part, with
    // no content.
    if (!file.isNull())
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.wav\"\r\n" +
                "Content-Type: application/octet-stream\r\n\r\n" + file + "\r\n";
    for (int i = 0; i < valuesAfter; ++i) body += value("w", i);
    return body + "--" + boundary + "--\r\n";
}

class BigInput : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // Apart from SetUp so that a test can stop the server, change the data folder and start
    // another over it. Such a test resets `server` first, as the assignment here would build the
    // new server while the old one still lives on the same folder.
    void start() {
        server = std::make_unique<DevServer>(devserver::ServerOptions{.dataFolder = temp.file("data")});
        server->data().addUser("mt1", "secret pass");
        server->start();
    }

    HttpResult post(const QByteArray& body, const QByteArray& contentType = "application/x-www-form-urlencoded",
                    long timeoutMs = 5000) {
        return devserver::testing::perform({.url = server->servletUrl(), .body = body, .contentType = contentType,
                                            .login = "mt1", .password = "secret pass", .timeoutMs = timeoutMs});
    }

    HttpResult get(const QString& path) {
        return devserver::testing::perform(
            {.url = server->baseUrl() + path, .login = "mt1", .password = "secret pass", .get = true});
    }

    // Destroyed after the server, being declared before it, so the folder is still there while the
    // server stops.
    testsupport::TempFolder temp;
    std::unique_ptr<DevServer> server;
};

}  // namespace

TEST_F(BigInput, AProfileOfManyOptionsMergesWithinAnAnswerAndPingsGoOnMeanwhile) {
    constexpr int options = 12000;  // within the bound of a stored text, as a profile must be
    const auto store = [&](const QByteArray& text) {
        return post("request=215&profileData=" + QUrl::toPercentEncoding(QString::fromLatin1(text)));
    };
    ASSERT_EQ(store(profile(options, "a")).status, 200);

    // Each ping is counted before it is sent and again once answered with 200, so the two counts
    // agree only when none failed or timed out during the merge.
    std::atomic<bool> storing = true;
    std::atomic<int> pings = 0, answered = 0;
    std::thread pinger([&] {
        while (storing) {
            ++pings;
            if (post("request=2").status == 200) ++answered;
        }
    });
    // Every option changed, over the whole stored profile, and one new.
    const HttpResult merged = store(profile(options + 1, "b"));
    storing = false;
    // Joined before the counts are compared, as the last ping may still be under way when
    // `storing` turns false.
    pinger.join();
    ASSERT_EQ(merged.status, 200) << merged.curlCode;
    EXPECT_EQ(answered.load(), pings.load());

    const QByteArray kept = post("request=214").body;
    EXPECT_EQ(kept.count("<option>"), options + 1);
    // The 12,000 stored options must all have been overwritten and option 12000 added: 12,001 in
    // all, with no "a" left and no identifier doubled.
    EXPECT_EQ(kept.count("<optionValue>b</optionValue>"), options + 1);
    EXPECT_TRUE(kept.contains("<optionID>11999</optionID><optionValue>b</optionValue>"));
}

TEST_F(BigInput, AMultipartBodyIsReadInOnePassAndOneOfTooManyPartsRefusedAtOnce) {
    const QByteArray boundary = "gff6x607k491351";
    const QByteArray type = "multipart/form-data; boundary=" + boundary;
    // 160,000 parts (8 MB) are far more than any request has.
    const HttpResult refused = post(multipart(boundary, 160000), type);
    EXPECT_EQ(refused.status, 413) << refused.curlCode;
    EXPECT_TRUE(refused.body.contains("more parts")) << refused.body.constData();

    // A file of 1 MiB among few enough parts is taken. The request number and the 500 values make
    // the 501 logged fields; the file is listed apart from them.
    const HttpResult taken = post(multipart(boundary, 500, QByteArray(1 << 20, 'w')), type);
    EXPECT_EQ(taken.status, 200) << taken.curlCode;
    const devserver::LoggedRequest logged = server->log().entries().last();
    EXPECT_EQ(logged.fields.size(), 501);
    ASSERT_EQ(logged.files.size(), 1);
    // The size is there even where the entry holds no content, because the log notes it before it
    // lets the content go.
    EXPECT_EQ(logged.files[0].size, 1 << 20);

    // The reader itself, without the servlet's bound: 80,000 parts and a file among them.
    const std::optional<QList<devserver::FilePart>> parts =
        devserver::parseMultipart(multipart(boundary, 40000, QByteArray(300000, 'f'), 40000), boundary);
    ASSERT_TRUE(parts.has_value());
    // The request number, 40,000 values, the file and 40,000 more values. Index 0 is the request
    // number, so v39999 is at 40000, the file at 40001 and w0 at 40002.
    ASSERT_EQ(parts->size(), 80002);
    EXPECT_EQ(parts->at(40000).content, "39999");
    EXPECT_EQ(parts->at(40001).fileName, "a.wav");
    EXPECT_EQ(parts->at(40001).content, QByteArray(300000, 'f'));
    EXPECT_EQ(parts->at(40002).field, "w0");
    EXPECT_EQ(parts->last().content, "39999");
}

// A body the connection spooled is read from its file as strictly as one in memory, a
// delimiter across the file's reading windows found as any other; a large part is left in
// the file and read back whole.
TEST(SpooledMultipart, IsReadAsABodyInMemoryIs) {
    const QByteArray boundary = "gff6x607k491351", delimiter = "--" + boundary, between = "\r\n" + delimiter;
    // Ends without a line break, since `between` and `fileHead` each begin with the one that
    // belongs to the delimiter; the cases are joined from these pieces as they stand.
    const QByteArray value = delimiter + "\r\nContent-Disposition: form-data; name=\"request\"\r\n\r\n3";
    const QByteArray fileHead = between + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.bin\"\r\n"
                                          "Content-Type: application/octet-stream\r\n\r\n";
    // A content of this size puts the delimiter after it across the first window's end.
    const qsizetype straddling = (1 << 20) - value.size() - fileHead.size() - 3;
    // The first part, the file's head and `large` come to 3 bytes less than 1 MiB, so of the 19
    // bytes of `between` 3 lie before that mark and 16 after it. `larger` runs over several
    // windows and, with its 7 odd bytes, ends on no round size.
    const QByteArray large(straddling, 'x'), larger((3 << 20) + 7, 'y');
    // No case says what it should give: the in-memory reader's result for the same bytes is the
    // measure, whether that is a list of parts or a refusal. A new case needs only a name and a
    // body.
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"a delimiter across a window's end", value + fileHead + large + between + "--\r\n"},
        {"a large part among values",
         value + fileHead + larger + between + "\r\nContent-Disposition: form-data; name=\"w\"\r\n\r\nv" + between + "--"},
        {"the closing dashes on the next line", value + fileHead + larger + between + "\r\n--"},
        {"a preamble and a delimiter right after another",
         "preamble" + between + "\r\n" + delimiter + fileHead.mid(2 + delimiter.size()) + larger + between + "--"},
        {"no closing delimiter", value + fileHead + larger + between},
        {"cut off in a part", value + fileHead + larger},
        {"a delimiter not followed by a line end", value + fileHead + larger + between + "x"},
        {"no delimiter at all", QByteArray(2 << 20, 'z')},
    };
    const testsupport::TempFolder temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path serves every case, so Truncate is needed: a shorter body would otherwise
        // keep the tail of a longer one before it.
        auto spool = std::make_shared<QFile>(temp.file("body"));
        ASSERT_TRUE(spool->open(QIODevice::ReadWrite | QIODevice::Truncate) && spool->write(c.body) == c.body.size());
        // The delimiters are counted without parsing the parts, and that count must agree between
        // file and memory for malformed bodies too.
        EXPECT_EQ(devserver::spooledDelimiters(*spool, boundary), devserver::DelimiterCount(boundary).add(c.body));
        const auto inMemory = devserver::parseMultipart(c.body, boundary);
        const auto spooled = devserver::parseSpooledMultipart(spool, boundary);
        ASSERT_EQ(spooled.has_value(), inMemory.has_value());
        // Both readers refused the body, which is agreement enough; there are no parts to compare.
        if (!inMemory) continue;
        ASSERT_EQ(spooled->size(), inMemory->size());
        for (qsizetype i = 0; i < inMemory->size(); ++i) {
            const devserver::FilePart &read = spooled->at(i), &held = inMemory->at(i);
            EXPECT_EQ(std::tie(read.field, read.fileName, read.contentType), std::tie(held.field, held.fileName, held.contentType));
            EXPECT_EQ(read.contentBytes(), held.content.size());
            // Compared inside EXPECT_TRUE so that a mismatch names the part and does not print
            // megabytes of content.
            EXPECT_TRUE(read.bytes() == held.content) << "part " << i;
            // Only a part of more than 1 MiB stays in the file. `larger` does; `large`, a little
            // under that, is read into memory although its body was spooled.
            EXPECT_EQ(bool(read.spool), held.content.size() > (1 << 20)) << "part " << i;
        }
    }
}

// Of 4,194,304 characters 4,096 stay and the note tells of the other 4,190,208, which makes 4,121
// characters with the note. Every entry is checked, as the five posts are the only requests this
// server has had.
TEST_F(BigInput, TheLogKeepsAFewKilobytesOfEachValueAndNotesTheRest) {
    const QByteArray value(4 << 20, 'v');
    for (int i = 0; i < 5; ++i) ASSERT_EQ(post("request=2&note=" + value).status, 200);
    for (const devserver::LoggedRequest& r : server->log().entries()) {
        const QString note = r.field("note");
        EXPECT_LT(note.size(), 5000);
        EXPECT_TRUE(note.startsWith(QString(4096, u'v')));
        EXPECT_TRUE(note.endsWith(QStringLiteral(" <%1 characters cut>").arg(value.size() - 4096))) << note.right(40).toStdString();
    }
}

// The servlet runs as a process of its own, so its memory is measured apart from the bodies and
// threads the test itself holds.
TEST(BigInputProgram, MemoryReturnsAfterABurstOfLargeUploads) {
    const ServletProgram servlet;
    ASSERT_FALSE(servlet.url.isEmpty());
    const auto post = [&](const QByteArray& body, const QByteArray& type) { return servlet.post(body, type); };
    // One request is answered before the idle size is read, so what the servlet sets up for its
    // first request counts as idle and not as growth.
    ASSERT_EQ(post("request=2", "application/x-www-form-urlencoded").status, 200);
    const qint64 idle = residentBytes(servlet.process.processId());

    // 25 bodies of 30 MB at once.
    const QByteArray boundary = "gff6x607k491351";
    const QByteArray body = multipart(boundary, 3, QByteArray(30 << 20, 'u'));
    std::vector<std::thread> clients;
    std::atomic<int> answered = 0;
    // Each of the 25 clients posts the body twice, which makes the 50 answers expected below. The
    // threads share one constant body, so the test holds it once.
    for (int c = 0; c < 25; ++c)
        clients.emplace_back([&] {
            for (int i = 0; i < 2; ++i)
                if (post(body, "multipart/form-data; boundary=" + boundary).status == 200) ++answered;
        });
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(answered.load(), 50);
    // Memory may go back to the system a little after the last answer, so the size is polled for
    // up to 3 seconds before it is judged.
    QDeadlineTimer settled(3000);
    while (residentBytes(servlet.process.processId()) > 2 * idle && !settled.hasExpired()) QThread::msleep(50);
    EXPECT_LE(residentBytes(servlet.process.processId()), 2 * idle) << "idle " << idle / 1024 << " KiB";
}

// A form body is read in one pass: its fields past the bound are refused as a multipart
// body's parts are, and what it costs is a small multiple of its size.
TEST(BigInputProgram, AFormBodyCostsASmallMultipleOfItsSize) {
    const ServletProgram servlet;
    ASSERT_EQ(servlet.post("request=2").status, 200);
    const qint64 before = servlet.peakBytes();
    // Four MiB of separators ask for over four million empty fields: the costliest form for its
    // size if every field were made before the count was checked.
    const QByteArray ampersands(4 << 20, '&');
    const HttpResult refused = servlet.post(ampersands);
    EXPECT_EQ(refused.status, 413);
    EXPECT_TRUE(refused.body.contains("more parts or fields")) << refused.body.constData();
    // With the 998 below this makes 999 fields of about 4 MB together, near the refused body in
    // size but not in number of fields.
    QByteArray fields = "request=2";
    for (int i = 0; i < 998; ++i) fields += "&v" + QByteArray::number(i) + "=" + QByteArray(4000, 'x');
    EXPECT_EQ(servlet.post(fields).status, 200) << "a form of many large fields within the bound is answered";
    // A peak does not fall again, so the difference covers both the refused and the answered form:
    // together they may raise it by less than 40 MiB.
    EXPECT_LT(servlet.peakBytes() - before, qint64(10) * ampersands.size()) << "peak before " << before / 1024 << " KiB";
}

// A form of one large value, written as a client writes a document's text, costs the servlet
// a small multiple of its size: the value is held decoded, once as sent and once as text, and
// the request log's line is cut without the whole value escaped again.
TEST(BigInputProgram, AFormOfOneLargeValueCostsLittleMoreThanItsSize) {
    const ServletProgram servlet;
    ASSERT_EQ(servlet.post("request=2").status, 200);
    const qint64 before = servlet.peakBytes();
    const QByteArray sentence = QUrl::toPercentEncoding(QStringLiteral("The patient was seen today, \"well\" & 100% alert.\r\n"));
    // Whole escaped sentences are added until 16 MiB is passed, so no escape is cut in half. The
    // limit below is reckoned from this encoded size, which is more than the decoded value's.
    QByteArray form = "request=2&note=";
    while (form.size() < (16 << 20)) form += sentence;
    ASSERT_EQ(servlet.post(form).status, 200);
    EXPECT_LT(servlet.peakBytes() - before, 3 * form.size()) << "peak before " << before / 1024 << " KiB";
}

// A multipart value, which is no file, is held in memory: it is bounded by what a field
// holds, and the values together by what a form may carry, each refused before it is read
// whole, by any login, whatever the request; what many values within the bounds took is
// given back once the request ends.
TEST(BigInputProgram, AValuePartIsBoundedByWhatAFieldHoldsAndItsMemoryGivenBack) {
    const ServletProgram servlet;
    ASSERT_EQ(servlet.post("request=2").status, 200);
    const QByteArray boundary = "gff6x607k491351", type = "multipart/form-data; boundary=" + boundary;
    // The request number is a parameter so that the bound is tried on different requests, a ping
    // and a list to average.
    const auto values = [&](const QByteArray& request, int count, qsizetype size) {
        QByteArray body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"request\"\r\n\r\n" + request + "\r\n";
        for (int i = 0; i < count; ++i)
            body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"v" + QByteArray::number(i) + "\"\r\n\r\n" +
                    QByteArray(size, 'v') + "\r\n";
        return body + "--" + boundary + "--\r\n";
    };
    const qint64 idle = servlet.residentBytes(), before = servlet.peakBytes();
    // The first two bodies break the bound on a single value. In the third each value is of a size
    // that is taken below, and only their sum, about 98 MiB, is too much.
    const struct {
        const char* what;
        QByteArray body;
    } refused[] = {
        {"a ping's value of 100 MB", values("2", 1, 100 << 20)},
        {"a list of 100 MB to average", values("228", 1, 100 << 20)},
        {"1,000 values of 100 KB", values("2", 1000, 100 << 10)},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        const HttpResult answer = servlet.post(r.body, type);
        EXPECT_EQ(answer.status, 413);
        EXPECT_TRUE(answer.body.contains("more than a field holds")) << answer.body.constData();
    }
    // Each refused body is larger than this limit, so holding even one of them whole before
    // refusing it would show in the peak.
    EXPECT_LT(servlet.peakBytes() - before, qint64(80) << 20) << "peak before " << before / 1024 << " KiB";

    // 250 values of 100 KiB are about 24 MiB, three times the 8 MiB of growth allowed below, so
    // memory kept from this request would be seen.
    ASSERT_EQ(servlet.post(values("2", 250, 100 << 10), type).status, 200) << "values within the bounds are taken";
    QDeadlineTimer settled(3000);
    while (servlet.residentBytes() > idle + (8 << 20) && !settled.hasExpired()) QThread::msleep(50);
    EXPECT_LE(servlet.residentBytes(), idle + (8 << 20)) << "idle " << idle / 1024 << " KiB";
}

// A dictation's uploads do not read its journal whole, nor keep requests that are not
// theirs waiting: with 8,000 uploads in the journal, pings are answered at once while many
// clients upload, and each upload is kept.
TEST_F(BigInput, PingsAreAnsweredAtOnceWhileALongJournalGrows) {
    // The journal is put in place while no server runs, so the next one meets it at its first
    // upload of the dictation.
    server.reset();
    // Each line has the nine tab-separated values a journal line needs to be read as an upload,
    // the time percent-encoded; a line with another number of values would be passed over.
    QByteArray journal;
    for (int i = 1; i <= 8000; ++i)
        journal += "Local_12.xrn\t" + QByteArray::number(i) + "_Local_12.xrn\t1\t" + QByteArray(64, 'a') +
                   "\tmt1\t2026-01-01T10%3A00%3A00Z\t0\t60\t3\n";
    temp.write("data/received/12.tsv", journal);
    start();
    server->data().addDictation("12");
    server->data().setLock("12", "mt1");  // the uploads are its holder's
    std::atomic<bool> uploading = true;
    std::atomic<int> uploads = 0, failed = 0;
    std::vector<std::thread> uploaders;
    for (int c = 0; c < 32; ++c)
        uploaders.emplace_back([&, c] {
            for (int i = 0; uploading; ++i) {
                // The text differs for each client and round, so no upload repeats the content of
                // another and each is expected to add a line.
                const QByteArray text = "line " + QByteArray::number(c) + " " + QByteArray::number(i);
                const HttpResult answer = post("request=203&utteranceID=12&documentVersion=2&fileContent=" + text);
                (answer.status == 200 ? uploads : failed) += 1;
            }
        });
    // Gives the uploads time to get going, so that the first ping is already timed beside them.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    qint64 slowest = 0;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(post("request=2").status, 200);
        slowest = std::max(slowest, took.elapsed());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    uploading = false;
    // The uploads under way are waited for, so the counters and the journal are final when they
    // are compared.
    for (std::thread& uploader : uploaders) uploader.join();
    EXPECT_LT(slowest, 1000) << "ms for the slowest ping";
    EXPECT_EQ(failed.load(), 0);
    EXPECT_GT(uploads.load(), 32);
    // One new line for each upload answered with 200, after the 8,000 that were there: none lost,
    // none written twice. A line marking a new hold would be counted here as well.
    EXPECT_EQ(temp.read("data/received/12.tsv").count('\n'), 8000 + uploads.load());
    EXPECT_EQ(QDir(temp.file("data/uploads/12")).entryList(QDir::Files).size(), 1) << "the latest copy of the part alone";
}

TEST_F(BigInput, APathWithAControlCharacterIsRefused) {
    QDir().mkpath(temp.file("data/downloads"));
    QFile ok(temp.file("data/downloads/ok.txt"));
    ASSERT_TRUE(ok.open(QIODevice::WriteOnly));
    ok.write("ok\n");
    ok.close();
    // Shows that the plain path is served, so the refusals below come from the control character
    // and not from a missing file.
    EXPECT_EQ(get("/common/ok.txt").status, 200);
    // The characters appear only once the path is decoded. A name cut at the NUL of the first path
    // would be that of the existing file, which is why the body is checked as well as the status.
    for (const char* path : {"/common/ok.txt%00.jpg", "/common/ok.txt%0A", "/common/ok%01.txt", "/common/ok.txt%7F",
                             "/Norvane/a%00.html"}) {
        SCOPED_TRACE(path);
        const HttpResult answer = get(QString::fromLatin1(path));
        EXPECT_EQ(answer.status, 400);
        EXPECT_FALSE(answer.body.contains("ok\n"));
    }
}

TEST_F(BigInput, RequestsAreAnsweredWhileManyConnectionsTrickleTheirHeads) {
    std::vector<int> tricklers;
    for (int i = 0; i < 200; ++i) {
        const int fd = connectToLoopback(server->port());
        ASSERT_GE(fd, 0);
        tricklers.push_back(fd);
    }
    std::atomic<bool> trickling = true;
    std::thread sender([&] {
        const QByteArray request = "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\nX-Slow: ";
        // The index stops at the last byte, which is then sent over and over: the header's value
        // keeps growing and the blank line that ends a head never comes.
        for (qsizetype at = 0; trickling; at = std::min(at + 1, request.size() - 1)) {
            // MSG_NOSIGNAL keeps a connection the server has closed from ending the test with a
            // signal, and MSG_DONTWAIT keeps one with a full buffer from holding up the others.
            for (int fd : tricklers) ::send(fd, request.constData() + at, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int i = 0; i < 5; ++i) {
        const HttpResult answer = post("request=2", "application/x-www-form-urlencoded", 1500);
        EXPECT_EQ(answer.status, 200) << answer.curlCode;
    }
    trickling = false;
    // The sender must have ended before the sockets are closed, or it could write to a descriptor
    // already closed or given to something else.
    sender.join();
    for (int fd : tricklers) ::close(fd);
}

// Idle connections hold no worker: a ping is answered at once beside 1,000 of them, and
// beside connections kept alive after an answer that outnumber the workers.
TEST_F(BigInput, IdleConnectionsKeepNoOneWaiting) {
    // The request may take 3 seconds but must take less than one, so a slow answer is told apart
    // from none.
    const auto pingsAnswered = [&] {
        for (int i = 0; i < 10; ++i) {
            QElapsedTimer took;
            took.start();
            const HttpResult answer = post("request=2", "application/x-www-form-urlencoded", 3000);
            EXPECT_EQ(answer.status, 200) << answer.curlCode;
            EXPECT_LT(took.elapsed(), 1000) << "ms for ping " << i;
        }
    };
    std::vector<int> idle;
    for (int i = 0; i < 1000; ++i) {
        idle.push_back(connectToLoopback(server->port()));
        ASSERT_GE(idle.back(), 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pingsAnswered();
    for (int fd : idle) ::close(fd);

    // The second server is given no user: mt1 has to come from the data folder, where the first
    // one put it.
    server.reset();
    server = std::make_unique<DevServer>(devserver::ServerOptions{.dataFolder = temp.file("data"), .workers = 4});
    server->start();
    // HTTP/1.1 without a Connection header leaves the connection open after the answer. The length
    // of 9 is that of "request=2" exactly; a larger one would leave the server waiting for the
    // rest of the body.
    const QByteArray ping = "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " +
                            QByteArray("mt1:secret pass").toBase64() +
                            "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 9\r\n\r\nrequest=2";
    std::vector<int> keptAlive;
    // A hundred connections to 4 workers, so if each kept its worker after the answer, none would
    // be left for the pings.
    for (int i = 0; i < 100; ++i) {
        const int fd = connectToLoopback(server->port());
        ASSERT_GE(fd, 0);
        ::send(fd, ping.constData(), size_t(ping.size()), MSG_NOSIGNAL);
        keptAlive.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    pingsAnswered();
    for (int fd : keptAlive) ::close(fd);
}

// The template pages' port, which takes the diagnostics and route-trace uploads too, has the
// main port's bounds: a few idle or trickling connections keep no one waiting there.
TEST_F(BigInput, TheTemplatePagesPortServesBesideIdleAndTricklingConnections) {
    server.reset();
    const auto files = devserver::testing::makeTestCertificates(temp.file("certs"));
    // The port is asked for as 0 and the one in use read back from the pages' address. The head's
    // bound is set to a second so that the test can wait it out.
    server = std::make_unique<DevServer>(devserver::ServerOptions{.dataFolder = temp.file("data"),
                                                                  .certificateFile = files.certificateFile,
                                                                  .keyFile = files.keyFile,
                                                                  .templatePagesPort = 0,
                                                                  .requestHeadMs = 1000});
    server->start();
    const int pagesPort = QUrl(server->templatePagesUrl()).port();
    std::vector<int> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(connectToLoopback(pagesPort));
        ASSERT_GE(idle.back(), 0);
    }
    const QByteArray hello("\x16\x03\x01", 3);  // the start of a TLS record, a byte at a time
    for (int i = 0; i < 3; ++i) {
        // The first four connections send nothing at all; the last four send three bytes of a TLS
        // record and then stop, so their handshake never completes.
        for (size_t fd = 4; fd < idle.size(); ++fd) ::send(idle[fd], hello.constData() + i, 1, MSG_NOSIGNAL);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (int i = 0; i < 4; ++i) {
        QElapsedTimer took;
        took.start();
        const HttpResult answer = devserver::testing::perform({.url = server->templatePagesUrl() + devserver::DevServer::servletPath,
                                                               .body = "request=2", .login = "mt1", .password = "secret pass",
                                                               .caFile = files.caFile, .timeoutMs = 5000});
        EXPECT_EQ(answer.status, 200) << answer.curlCode;
        EXPECT_LT(took.elapsed(), 1000) << "ms for ping " << i;
    }
    // Neither kind is kept past the head's bound.
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    for (int fd : idle) {
        char buffer[256];
        ssize_t n;
        // Whatever the server sent before closing is read away first, as only the call after it
        // tells the connection's state: 0 for a close, EAGAIN for one still open, another error
        // for one that was reset.
        while ((n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {}
        EXPECT_TRUE(n == 0 || errno != EAGAIN) << "an idle connection is still open";
        ::close(fd);
    }
}

TEST_F(BigInput, WhatAKilledServletLeftHalfWrittenGoesAtTheStart) {
    server.reset();
    const QString staging = temp.file("data/uploads/.staging");
    // Written between two servers, as a servlet stopped in mid-write would leave them: a staged
    // upload, a stored profile and a status file with a suffix of six characters, beside finished
    // files that must stay.
    temp.write("data/uploads/.staging/0205_Local_2.xrn.AbC12z", "half");
    temp.write("data/uploads/12/0003_Local_12.backup", "an upload");
    temp.write("data/storedProfiles/alice.xml.WY409T", "<InfoResponse");
    temp.write("data/storedProfiles/alice.xml", "<InfoResponse/>");
    temp.write("data/queue/12/status.txt.Qa1b2C", "Check");
    // This ending is six letters and digits as well, so a sweep that went by the name's shape
    // alone in every folder would take a file that is served.
    temp.write("data/downloads/Setup.exe.sha256", "a served file");
    start();
    EXPECT_TRUE(QDir(staging).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(temp.file("data/uploads/12/0003_Local_12.backup")));
    EXPECT_FALSE(QFileInfo::exists(temp.file("data/storedProfiles/alice.xml.WY409T")));
    EXPECT_FALSE(QFileInfo::exists(temp.file("data/queue/12/status.txt.Qa1b2C")));
    EXPECT_TRUE(QFileInfo::exists(temp.file("data/storedProfiles/alice.xml")));
    EXPECT_TRUE(QFileInfo::exists(temp.file("data/downloads/Setup.exe.sha256")));

    const QString stored = server->data().storeUpload("12", "Local_12.xrn", "sound");
    QFile file(stored);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "sound");
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // The upload has left the staging folder by the time storeUpload returns, so nothing of it
    // remains there for a later start to remove.
    EXPECT_TRUE(QDir(staging).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A disk that takes no more: the refusal names the file, never the servlet's data folder.
TEST_F(BigInput, AnUploadThatCannotBeStoredIsRefusedWithoutTheDataFolder) {
    const QString staging = temp.file("data/uploads/.staging");
    // With a plain file in the folder's place nothing can be created under it, whatever rights the
    // test runs with, which a change of permissions would not ensure.
    ASSERT_TRUE(QDir(staging).removeRecursively());
    temp.write("data/uploads/.staging", "a file where the folder goes");
    try {
        server->data().storeUpload("12", "Local_12.xrn", "sound");
        ADD_FAILURE() << "the upload was stored";
    } catch (const std::runtime_error& refused) {
        const QString text = QString::fromUtf8(refused.what());
        // The anchors hold the message to the numbered file name and nothing else, so a path
        // before the name would fail the match.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^The server could not store \\d{4}_Local_12\\.xrn\\.$")).match(text).hasMatch())
            << text.toStdString();
        EXPECT_FALSE(text.contains(temp.path())) << text.toStdString();
    }
}
