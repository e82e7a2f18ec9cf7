// What a hostile or broken client sends: documents nested past the bound, bodies that do
// not arrive whole, bytes that are no UTF-8, heads no client writes and very long requests.
// Raw sockets send what libcurl never would.
#include "devserver/store/DataFolder.h"
#include "devserver/store/ReceivedUploads.h"
#include "devserver/DevServer.h"
#include "devserver/tests/HttpCall.h"
#include "platform/xml/Limits.h"
#include "tests/support/OutsideXmlReader.h"
#include "tests/support/TempFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QThread>
#include <QUrl>
#include <QXmlStreamReader>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using devserver::DevServer;
using devserver::testing::HttpCall;
using devserver::testing::HttpResult;

namespace {

QByteArray nested(const QByteArray& outer, int depth) {
    return "<InfoResponse><" + outer + ">" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) +
           "</" + outer + "></InfoResponse>";
}

// The text of the first element of that name, as a reader that is not ours reads it.
QString textOf(const QByteArray& answer, const QString& name) {
    QXmlStreamReader reader(answer);
    while (reader.readNextStartElement() || !reader.atEnd())
        if (reader.isStartElement() && reader.name() == name) return reader.readElementText();
    return {};
}

class HostileInput : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::ServerOptions options;
        options.dataFolder = temp.file("data");
        server = std::make_unique<DevServer>(options);
        server->data().addUser("mt1", "secret pass");
        server->data().addDictation("12", {{"patientName", "Doe"}});
        server->data().setLock("12", "mt1");
        server->start();
    }

    HttpResult post(const QByteArray& body, const QByteArray& contentType = "application/x-www-form-urlencoded",
                    const QByteArrayList& headers = {}) {
        return devserver::testing::perform({.url = server->servletUrl(), .body = body, .contentType = contentType,
                                            .login = "mt1", .password = "secret pass", .headers = headers});
    }

    // Sends the bytes on a connection of its own; with `drop` the connection closes at once,
    // else the answer is read until the servlet closes the connection (a request that is
    // answered names "Connection: close"). Answers what came back.
    QByteArray raw(const QByteArray& bytes, bool drop = false) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(server->port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
        QByteArray answer;
        if (!drop) {
            const timeval limit{5, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            char buffer[4096];
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, n);
        }
        ::close(fd);
        return answer;
    }

    QByteArray head(const QByteArray& lines) const {
        return "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic " +
               QByteArray("mt1:secret pass").toBase64() + "\r\n" + lines + "\r\n";
    }

    // The status of the servlet's latest log entry once there are `count`; 0 when none came.
    int loggedStatus(qsizetype count) {
        QDeadlineTimer deadline(5000);
        while (server->log().entries().size() < count && !deadline.hasExpired()) QThread::msleep(10);
        return server->log().entries().size() >= count ? server->log().entries().last().status : 0;
    }

    QStringList uploads() const { return QDir(temp.file("data/uploads/12")).entryList(QDir::Files); }

    testsupport::TempFolder temp;
    std::unique_ptr<DevServer> server;
};

TEST_F(HostileInput, DocumentsNestedPastTheBoundAreRefusedAndTheServletServesOn) {
    const auto store = [&](const QByteArray& profile) { return post("request=215&profileData=" + QUrl::toPercentEncoding(profile)); };
    const HttpResult deep = store(nested("Personalized", 20000));
    EXPECT_TRUE(deep.body.contains("<ErrorResponse>")) << deep.body.left(200).constData();
    EXPECT_TRUE(deep.body.contains(xml::nestingTooDeepReason().toUtf8()));
    // The next profile replaces the part the deep one would have left: the servlet is still
    // there to merge it.
    const HttpResult next = store(nested("Personalized", 3));
    EXPECT_EQ(next.status, 200);
    EXPECT_TRUE(next.body.contains("<Ack>1</Ack>"));
    EXPECT_TRUE(post("request=214&transcriptionistLogin=mt1").body.contains("<Personalized><a><a>"));
    EXPECT_TRUE(store(nested("Options", 200000)).body.contains("<ErrorResponse>"));
    EXPECT_TRUE(store(QByteArray("<p>").repeated(200000) + QByteArray("</p>").repeated(200000)).body.contains("<ErrorResponse>"))
        << "one kept as sent";

    // Any XML the servlet keeps for the client is bounded alike; up to the bound it is kept.
    const QByteArray deepFields = QByteArray("<f>").repeated(xml::maxNestingDepth + 1) +
                                  QByteArray("</f>").repeated(xml::maxNestingDepth + 1);
    EXPECT_TRUE(post("request=222&utteranceID=12&data=" + QUrl::toPercentEncoding(deepFields)).body.contains("<ErrorResponse>"));
    EXPECT_FALSE(QFile::exists(temp.file("data/queue/12/headerUpdate.xml")));
    const QByteArray atBound =
        QByteArray("<f>").repeated(xml::maxNestingDepth) + QByteArray("</f>").repeated(xml::maxNestingDepth);
    EXPECT_TRUE(post("request=222&utteranceID=12&data=" + QUrl::toPercentEncoding(atBound)).body.contains("<Ack>1</Ack>"));
    EXPECT_EQ(temp.read("data/queue/12/headerUpdate.xml"), atBound);
}

TEST_F(HostileInput, ABodyThatDidNotArriveWholeIsRefusedAndNothingIsStored) {
    const QByteArray form = "request=203&utteranceID=12&rtf=N&fileContent=" + QByteArray(100000, 'x');
    const QByteArray boundary = "gff6x607k491351";
    const QByteArray multipart = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"request\"\r\n\r\n203\r\n--" +
                                 boundary + "\r\nContent-Disposition: form-data; name=\"utteranceID\"\r\n\r\n12\r\n--" +
                                 boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"Local_12.xrn\"\r\n"
                                 "Content-Type: application/octet-stream\r\n\r\n" + QByteArray(1000, 'y');
    const QByteArray formType = "Content-Type: application/x-www-form-urlencoded\r\n";
    const QByteArray multipartType = "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n";
    struct Case {
        const char* what;
        QByteArray request;
        bool drop;
    } cases[] = {
        {"half a form body, then the connection drops",
         head(formType + "Content-Length: " + QByteArray::number(form.size()) + "\r\n") + form.left(form.size() / 2), true},
        {"a multipart body cut off", head(multipartType + "Content-Length: 5000\r\n") + multipart, true},
        {"a chunked body cut off",
         head(formType + "Transfer-Encoding: chunked\r\n") + QByteArray::number(form.size(), 16) + "\r\n" + form.left(5000), true},
        {"a multipart body without its closing boundary",
         head(multipartType + "Content-Length: " + QByteArray::number(multipart.size()) + "\r\n") + multipart, false},
    };
    qsizetype logged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray answer = raw(c.request, c.drop);
        EXPECT_EQ(loggedStatus(++logged), 400);
        if (!c.drop) { EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.left(100).constData(); }
        EXPECT_TRUE(uploads().isEmpty()) << uploads().join(' ').toStdString();
    }
    // The same bodies whole are stored.
    EXPECT_EQ(post(form).status, 200);
    EXPECT_EQ(post(multipart + "\r\n--" + boundary + "--\r\n", "multipart/form-data; boundary=" + boundary).status, 200);
    EXPECT_EQ(devserver::receivedUploads(server->data(), "12").size(), 2);
}

TEST_F(HostileInput, SentBytesAreStoredAsTheyCame) {
    ASSERT_EQ(post("request=203&utteranceID=12&rtf=N&fileContent=caf%E9%FF%00end").status, 200);
    EXPECT_EQ(temp.read("data/uploads/12/0001_Local_12.xrn"), QByteArray("caf\xE9\xFF\0end", 9));
    const QByteArray boundary = "gff6x607k491351";
    const QByteArray value = "r\xE9sum\xE9 \xC3";
    const QByteArray multipart = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"request\"\r\n\r\n203\r\n--" +
                                 boundary + "\r\nContent-Disposition: form-data; name=\"utteranceID\"\r\n\r\n12\r\n--" +
                                 boundary + "\r\nContent-Disposition: form-data; name=\"fileContent\"\r\n\r\n" + value +
                                 "\r\n--" + boundary + "--\r\n";
    ASSERT_EQ(post(multipart, "multipart/form-data; boundary=" + boundary).status, 200);
    EXPECT_EQ(temp.read("data/uploads/12/0002_Local_12.xrn"), value);
}

TEST_F(HostileInput, HeadsNoClientWritesAreRefused) {
    struct Case {
        const char* what;
        QByteArray lines;
        const char* status;
    } cases[] = {
        {"lengths that disagree", "Content-Length: 9\r\nContent-Length: 20\r\n", "HTTP/1.1 400"},
        {"a list of lengths that disagree", "Content-Length: 9, 20\r\n", "HTTP/1.1 400"},
        {"a length that is no number", "Content-Length: +9\r\n", "HTTP/1.1 400"},
        {"too many header fields", QByteArray("X-Filler: 1\r\n").repeated(200) + "Content-Length: 9\r\n", "HTTP/1.1 431"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray answer = raw(head(c.lines) + "request=2");
        EXPECT_TRUE(answer.startsWith(c.status)) << answer.left(300).constData();
    }
    EXPECT_TRUE(raw(head("Content-Length: 9\r\nContent-Length: 9\r\nConnection: close\r\n") + "request=2")
                    .startsWith("HTTP/1.1 200"))
        << "one length twice is one length";

    // The request number only as the client writes it.
    for (const QByteArray& number : {QByteArray("2+"), QByteArray("%2B2"), QByteArray("02"), QByteArray("2%00"),
                                     QByteArray("%202"), QByteArray("2.0"), QByteArray("0x2"), QByteArray("")}) {
        SCOPED_TRACE(number.constData());
        EXPECT_EQ(post("request=" + number).status, 400);
    }
    EXPECT_EQ(post("request=2").status, 200);
    EXPECT_EQ(post("request=009").status, 200) << "the server-time request, as the client writes it";
    EXPECT_EQ(post("request=09").status, 400);
}

// What only a lenient reader takes is refused with 400: a NUL in a file name (the file's path
// would end at it), a split from before the audio's start, a link of a dictation to itself,
// chunks in an HTTP/1.0 request, a chunk size with a blank, a chunk line ended by a bare line
// feed. The same requests written as a client writes them are answered.
TEST_F(HostileInput, WhatOnlyALenientReaderTakesIsRefused) {
    devserver::DataFolder::writePrivateFile(server->data().path("dictionaries/Medical.dic"), "words\n");
    const QByteArray formType = "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n";
    const auto form = [&](const QByteArray& body) {
        return head(formType + "Content-Length: " + QByteArray::number(body.size()) + "\r\n") + body;
    };
    const auto chunked = [&](const QByteArray& version, const QByteArray& chunks) {
        return head(formType + "Transfer-Encoding: chunked\r\n").replace(" HTTP/1.1\r\n", " " + version + "\r\n") + chunks;
    };
    const struct {
        const char* what;
        QByteArray request;
    } refused[] = {
        {"a NUL in a file name", form("request=232&fileName=Medical.dic%00.x")},
        {"a dictation linked to itself", form("request=223&utteranceID=12&parentID=12")},
        {"chunks in an HTTP/1.0 request", chunked("HTTP/1.0", "9\r\nrequest=2\r\n0\r\n\r\n")},
        {"a blank before a chunk size", chunked("HTTP/1.1", " 9\r\nrequest=2\r\n0\r\n\r\n")},
        {"a blank after a chunk size", chunked("HTTP/1.1", "9 \r\nrequest=2\r\n0\r\n\r\n")},
        {"a chunk size ended by a bare line feed", chunked("HTTP/1.1", "9\nrequest=2\r\n0\r\n\r\n")},
        {"a chunk's data ended by a bare line feed", chunked("HTTP/1.1", "9\r\nrequest=2\n0\r\n\r\n")},
        {"the last chunk ended by a bare line feed", chunked("HTTP/1.1", "9\r\nrequest=2\r\n0\n\r\n")},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        const QByteArray answer = raw(r.request);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.left(300).constData();
    }
    EXPECT_EQ(server->data().dictations(), QStringList({"12"}));
    EXPECT_TRUE(server->data().dictationText("12", "parent.txt").isEmpty());

    EXPECT_TRUE(raw(form("request=232&fileName=Medical.dic")).endsWith("\r\n\r\nwords\n"));
    EXPECT_TRUE(raw(chunked("HTTP/1.1", "9 ;piece=1\r\nrequest=2\r\n0\r\n\r\n")).startsWith("HTTP/1.1 200"))
        << "a chunk extension after its blanks";
    EXPECT_TRUE(raw(form("request=212&utteranceID=12&audioStart=0&audioEnd=10")).startsWith("HTTP/1.1 200"));
}

TEST_F(HostileInput, ALongRequestsLogLineIsCutWithANote) {
    const QByteArray value(300000, 'v');
    ASSERT_EQ(post("request=2&note=" + value).status, 200);
    const QList<QByteArray> lines = temp.read("data/log/requests.log").split('\n');
    ASSERT_GE(lines.size(), 1);
    const qsizetype bound = devserver::RequestLogSettings{}.lineBytes;
    EXPECT_LE(lines[0].size(), bound);
    EXPECT_GT(lines[0].size(), bound - 100);
    EXPECT_TRUE(lines[0].endsWith(" bytes cut>")) << lines[0].right(60).constData();
    EXPECT_TRUE(lines[0].contains("\tmt1\trequest=2&note=vvvv"));
    EXPECT_TRUE(server->log().entries().last().field("note").endsWith(QStringLiteral("characters cut>")))
        << "the entry in memory keeps the start of the value";
}

// The servlet's answers as another program reads them: well-formed, and holding what was sent.
TEST_F(HostileInput, ControlCharactersNeverReachAnAnswerAndACarriageReturnReadsBack) {
    const QByteArray controls = post(devserver::testing::formBody(
        {{"request", "4"}, {"application", "QuillonMT"}, {"majorVersion", QStringLiteral("ctl\x01\x02\x1f")}})).body;
    EXPECT_EQ(testsupport::xmllintRefusal(controls), QString()) << controls.toStdString();
    EXPECT_EQ(textOf(controls, "majorVersion"), QStringLiteral("ctl\uFFFD\uFFFD\uFFFD"));

    const QByteArray lines = post(devserver::testing::formBody(
        {{"request", "4"}, {"application", "QuillonMT"}, {"majorVersion", QStringLiteral("cr\r\nlf")}})).body;
    EXPECT_EQ(testsupport::xmllintRefusal(lines), QString()) << lines.toStdString();
    EXPECT_EQ(textOf(lines, "majorVersion"), QStringLiteral("cr\r\nlf"));
}

}  // namespace

// A folder swapped for a link to the data folder between a check and the read, or a second
// name of a file outside the served folders, never serves the users' file.
TEST_F(HostileInput, ServedFilesCannotBeRacedOrHardLinkedOutOfTheirFolder) {
    const QString root = server->data().root();
    devserver::DataFolder::writePrivateFile(root + "/documentation/racedir/users.txt", "public\n");
    ASSERT_TRUE(QFile::link(root, root + "/documentation/swapped"));
    std::atomic<bool> racing = true;
    std::thread swapper([&] {
        const QByteArray a = QFile::encodeName(root + "/documentation/racedir"), b = QFile::encodeName(root + "/documentation/swapped");
        while (racing) ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE);
    });
    int served = 0, leaked = 0;
    for (QDeadlineTimer until(1500); !until.hasExpired();) {
        const HttpResult answer = devserver::testing::perform({.url = server->baseUrl() + "/documentation/racedir/users.txt", .get = true});
        served += answer.body == "public\n";
        leaked += answer.body.contains("mt1\t");
    }
    racing = false;
    swapper.join();
    EXPECT_EQ(leaked, 0);
    EXPECT_GT(served, 0);

    for (const char* folder : {"documentation", "downloads"}) {
        ASSERT_TRUE(QDir().mkpath(root + '/' + folder));
        const QString hard = root + '/' + folder + "/users.txt";
        ASSERT_EQ(::link(QFile::encodeName(root + "/users.txt").constData(), QFile::encodeName(hard).constData()), 0);
    }
    for (const char* path : {"/documentation/users.txt", "/common/users.txt"}) {
        const HttpResult refused = devserver::testing::perform(
            {.url = server->baseUrl() + path, .login = "mt1", .password = "secret pass", .get = true});
        EXPECT_EQ(refused.status, 404) << path;
        EXPECT_FALSE(refused.body.contains("mt1\t")) << path;
    }
}

// Stored texts have a size bound and stored XML the nesting bound, whatever the file's
// name; each refusal says why, and nothing of it is kept.
TEST_F(HostileInput, StoredTextsOverTheirBoundsAreRefusedWithTheReason) {
    const auto deep = [](int levels) { return QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels); };
    struct Case {
        const char* what;
        QByteArray body;
        const char* reason;
        const char* unstored;
    };
    const Case cases[] = {
        {"a 14 MB note", "request=201&utteranceID=12&operation=4&holdNote=" + deep(2'000'000), "larger than the servlet keeps",
         "queue/12/holdNote.txt"},
        {"a deep note", "request=201&utteranceID=12&operation=4&holdNote=" + deep(50'000), "nested more than", "queue/12/holdNote.txt"},
        {"a deep route trace", "request=8&tracertData=" + QUrl::toPercentEncoding("<TraceRt>" + deep(50'000) + "</TraceRt>"),
         "nested more than", "uploads/binary"},
    };
    ASSERT_EQ(post("request=201&utteranceID=12&operation=1").status, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResult refused = post(c.body);
        EXPECT_EQ(refused.status, 500);
        EXPECT_TRUE(refused.body.contains(c.reason)) << refused.body.left(300).constData();
        EXPECT_FALSE(QFileInfo::exists(server->data().path(QString::fromLatin1(c.unstored))));
    }
    EXPECT_EQ(server->data().lockOwner("12"), "mt1") << "a refused check-in leaves the dictation checked out";
    EXPECT_EQ(post("request=200&includeAll=1").status, 200);
}

// The nesting bound and the parser read the same bytes: XML in UTF-16 or UTF-32 (its
// byte-order mark or its declaration telling), which the parser would decode into tags the
// bound never saw (raw "<!--" "-->" bytes hiding an entry or deep nesting from it, a DOCTYPE
// with entities), is refused with the reason and nothing of it is kept; UTF-8 whose
// declaration names another encoding is read as the UTF-8 the form sends.
TEST_F(HostileInput, XmlInAWideEncodingIsRefusedAndUtf8IsReadAsSent) {
    server->data().addDictation("13");
    server->data().setDictationText("12", "qaScore.txt", "92");
    server->data().setDictationText("13", "qaScore.txt", "50");
    const auto entry = [](const char* id) { return "<DocumentIdentifier><utteranceID>" + QByteArray(id) + "</utteranceID></DocumentIdentifier>"; };
    const QByteArray hidden = "<!--" + entry("12") + "-->";
    const QByteArray deep = QByteArray("<a>").repeated(20000) + QByteArray("</a>").repeated(20000);
    const QByteArray list = "<DocumentIdentifierList>" + entry("13");
    struct Encoding {
        const char* what;
        QStringConverter::Encoding encoding;
        const char* declared;  // none: the byte-order mark tells
    };
    const Encoding encodings[] = {{"UTF-16LE, its mark", QStringConverter::Utf16LE, nullptr},
                                  {"UTF-16BE, its mark", QStringConverter::Utf16BE, nullptr},
                                  {"UTF-16LE, declared", QStringConverter::Utf16LE, "UTF-16"},
                                  {"UTF-32LE, its mark", QStringConverter::Utf32LE, nullptr},
                                  {"UTF-32BE, declared", QStringConverter::Utf32BE, "UTF-32"}};
    for (const Encoding& e : encodings) {
        SCOPED_TRACE(e.what);
        const auto wide = [&](const QByteArray& text) {
            return QByteArray(QStringEncoder(e.encoding, QStringConverter::Flag::Stateless).encode(QString::fromUtf8(text)));
        };
        const QByteArray head = wide(e.declared ? "<?xml version=\"1.0\" encoding=\"" + QByteArray(e.declared) + "\"?>" : "\xEF\xBB\xBF");
        // Raw single bytes among the wide ones: what the bound alone would read as a comment.
        const QByteArray bodies[] = {
            head + wide(list) + "<!--" + wide(entry("12")) + "-->" + wide("</DocumentIdentifierList>"),
            head + wide(list) + "<!--" + wide(deep) + "-->" + wide("</DocumentIdentifierList>"),
            head + wide("<!DOCTYPE d [<!ENTITY e \"12\">]>" + list +
                        "<DocumentIdentifier><utteranceID>&e;</utteranceID></DocumentIdentifier></DocumentIdentifierList>"),
        };
        for (const QByteArray& body : bodies) {
            const HttpResult average = post("request=228&xmlUtteranceList=" + QUrl::toPercentEncoding(body));
            EXPECT_EQ(average.status, 500);
            EXPECT_TRUE(average.body.contains("UTF-8 alone")) << average.body.left(300).constData();
            EXPECT_TRUE(post("request=222&utteranceID=12&data=" + QUrl::toPercentEncoding(body)).body.contains("<ErrorResponse>"));
            EXPECT_FALSE(QFile::exists(temp.file("data/queue/12/headerUpdate.xml")));
        }
    }
    const QByteArray singleByte = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + list + hidden + "</DocumentIdentifierList>";
    EXPECT_EQ(textOf(post("request=228&xmlUtteranceList=" + QUrl::toPercentEncoding(singleByte)).body, "averageScore"), "50.00");
}
