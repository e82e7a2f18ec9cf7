/*
 * Exercises an HTTP client class against local servers, from connecting to saving the answer in a
 * file. The usual path is Init with a shared session, the settings, Connect, OpenRequest,
 * parameters, SendRequest and DownloadFile; uploads use DoBinaryUpload in place of SendRequest. A
 * failed exchange comes back as a result code with an error text, while calls out of order and
 * failed downloads throw rt::Error. The fixture holds the server, the session and a temporary
 * folder whose log the tests inspect. Later tests cover time-outs kept by the session and trust in
 * a test certificate authority over HTTPS.
 */
#include "ComponentFixture.h"
#include "devserver/DevServer.h"
#include "devserver/tests/TestCertificates.h"
#include "platform/http/tests/LoopbackServer.h"
#include "platform/runtime/Error.h"
#include "shared/clientutil/clsHttpRequest.h"
#include "shared/clientutil/modQuillonClientUtils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <sys/stat.h>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The field record the tools fill their uploads with.
struct Field {
    // The type is local to this test, so DoBinaryUpload has to accept the collection as a
    // template. The tests pass it both plain Field values and shared pointers to them.
    QString name, value;
    const QString& sName() const { return name; }
    const QString& sValue() const { return value; }
};

class HttpRequestClass : public ::testing::Test {
protected:
    // Routes are registered before the server starts, and the session is made anew for each test,
    // so limits that one test puts on it do not carry over to the next.
    void SetUp() override {
        auto& r = server.routes();
        r.Get("/servlet/page", [](const httplib::Request& req, httplib::Response& res) {
            if (httptest::authorized(req, res, "mt1", "pa55word")) res.set_content("template page", "text/html");
        });
        r.Post("/servlet/form", [](const httplib::Request& req, httplib::Response& res) {
            if (!httptest::authorized(req, res, "mt1", "pa55word")) return;
            res.set_content(req.get_param_value("request") + "|" + req.get_param_value("note") + "|" +
                                req.get_header_value("Content-Type"),
                            "text/plain");
        });
        r.Get("/servlet/slow", [](const httplib::Request&, httplib::Response& res) {
            // Four times the 100 ms limit used by the time-out test, so that the client gives up
            // well before this answer is due.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            res.set_content("late", "text/plain");
        });
        // Registered for POST alone: a request sent as GET would find no route here, so the answer
        // itself proves which method went out.
        r.Post("/servlet/method", [](const httplib::Request&, httplib::Response& res) { res.set_content("POST", "text/plain"); });
        r.Get("/servlet/status", [](const httplib::Request& req, httplib::Response& res) {
            // The status to return comes from the query string. std::stoi throws on text without a
            // number, so a caller has to pass code.
            res.status = std::stoi(req.get_param_value("code"));
            res.set_content("status page", "text/html");
        });
        r.Get("/servlet/sized", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "application/octet-stream");
        });
        // Sends an announced 4096 bytes as 16 pieces of 256, each a letter of its own: offset 0
        // gives 'a' and offset 3840 gives 'p'. The pauses keep the pieces from arriving as one
        // block.
        r.Get("/servlet/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(4096, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                         sink.write(std::string(256, char('a' + offset / 256)).data(), 256);
                                         return true;
                                     });
        });
        r.Get("/servlet/short", [](const httplib::Request&, httplib::Response& res) {
            // Announces 1000 bytes, delivers 900 and returns false, which makes httplib drop the
            // connection. The client sees a body shorter than its Content-Length.
            res.set_content_provider(1000, "application/octet-stream",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         sink.write(std::string(900, 'y').data(), 900);
                                         return false;
                                     });
        });
        r.Get("/servlet/chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // Offsets 0 and 1500 each write 1500 bytes; at offset 3000 done() sends the
                // closing chunk. The body is thus 3000 bytes with no length announced.
                if (offset < 3000)
                    sink.write(std::string(1500, 'c').data(), 1500);
                else
                    sink.done();
                return true;
            });
        });
        r.Get("/servlet/brokenchunks", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // Stops after the first 1500 bytes without calling done(), so the closing chunk is
                // missing. That is the sole sign of a broken transfer when no length was
                // announced.
                if (offset > 0) return false;
                sink.write(std::string(1500, 'c').data(), 1500);
                return true;
            });
        });
        httptest::serveEndless(r, "/servlet/endless");
        // Fast enough for any speed limit, and never done.
        r.Get("/servlet/steady", [](const httplib::Request&, httplib::Response& res) {
            // Sends 1024 bytes about every 5 ms, at most some 200 KB a second. Returning the
            // result of write ends the provider once the client has gone away.
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return sink.write(std::string(1024, 's').data(), 1024);
            });
        });
        httptest::serveTrickle(r, "/servlet/endlesstrickle", std::chrono::milliseconds(20));
        r.Post("/servlet/upload", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before the answer is sent, so a count of zero shows that no upload reached
            // the server. The parts are copied because the request does not outlive the handler.
            ++uploads;
            received = req.files;
            res.set_content("<InfoResponse/>", "text/xml");
        });
        server.start();
        session = std::make_shared<clsInternetSession>();
    }

    // A request ready to open: the server, the user's login and the path.
    std::unique_ptr<clsHttpRequest> connected(const QString& path, const QString& password = "pa55word") {
        auto request = std::make_unique<clsHttpRequest>();
        request->Init(session);
        request->setURL("127.0.0.1");
        request->setPort(server.port());
        request->setLogin("mt1");
        request->setPassword(password);
        request->setSubDirectory(path);
        // Connect comes after the settings because it rejects a missing URL or port. It does not
        // look at the path: an empty one passes here and is refused by OpenRequest.
        request->Connect();
        return request;
    }

    clientutiltest::ComponentFixture component;
    httptest::LoopbackServer server;
    // Shared with the requests, so a test can change limits or the authority file through it and
    // have the next request work under them.
    std::shared_ptr<clsInternetSession> session;
    int uploads = 0;
    // The parts of the latest upload, keyed by field name. Each upload replaces the whole map, so
    // a test must read it before sending another.
    httplib::MultipartFormDataMap received;
};

TEST_F(HttpRequestClass, AnAuthenticatedGetIsSavedToAFile) {
    auto request = connected("/servlet/page");
    // OpenRequest clears parameters set earlier, as the empty result below shows. Anything meant
    // to be sent has to be set between OpenRequest and SendRequest.
    request->setParameters("dropped=1");
    request->OpenRequest("GET");
    EXPECT_EQ(request->Parameters(), "");
    EXPECT_EQ(request->TimeOut(), 30000);
    // Success leaves the caller's error text as it was instead of emptying it, so a caller that
    // reuses the string must clear it or go by the result code.
    QString error = "untouched";
    EXPECT_EQ(request->SendRequest(error, true), 200);
    EXPECT_EQ(error, "untouched");
    // A file that cannot be made costs nothing of the answer.
    const QString unmakeable = component.folder().file("no/such/folder/page.html");
    try {
        request->DownloadFile(unmakeable);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -2);
        EXPECT_TRUE(e.description().startsWith(
            "Unable to open a file in order to download the content from the internet.  FileName = " + unmakeable + "\r\n"));
    }
    // The same request can still be saved after the failed attempt above, so an attempt whose file
    // cannot be created must not use up the body.
    const QString file = component.folder().file("page.html");
    request->DownloadFile(file);
    EXPECT_EQ(component.folder().read("page.html"), "template page");
    request->CloseRequest();
    // Closing twice is allowed; the second call finds nothing open and must not throw.
    request->CloseRequest();

    const QString log = component.log();
    EXPECT_TRUE(log.contains(QString("Opening connection to 127.0.0.1 (Port %1 ). Login = mt1").arg(server.port())));
    EXPECT_TRUE(log.contains("Sending request: 127.0.0.1/servlet/page?\r\n"));
    // "template page" is 13 characters long, so the announced count and the written count agree.
    EXPECT_TRUE(log.contains("Request will return 13 bytes."));
    EXPECT_TRUE(log.contains("13 bytes written to " + file));
    EXPECT_FALSE(log.contains("pa55word"));
}

TEST_F(HttpRequestClass, AFormPostCarriesItsEscapedValues) {
    auto request = connected("/servlet/form");
    request->OpenRequest("POST", 0);
    // The note holds the field separator, an equals sign, quotes, a line break and a non-ASCII
    // letter. It has to come back as one field, followed by the content type that the client set
    // for the form.
    const QString note = QString::fromUtf8("a&b=c \"d\"\r\n\u00e9");
    request->setParameters("request=3&note=" + modQuillonClientUtils::EncodeStringForHttp(note));
    QString error;
    EXPECT_EQ(request->SendRequest(error), 200);
    request->DownloadFile(component.folder().file("answer.txt"));
    EXPECT_EQ(QString::fromUtf8(component.folder().read("answer.txt")),
              "3|" + note + "|application/x-www-form-urlencoded");
}

TEST_F(HttpRequestClass, OnlyATwoHundredStatusIsSuccess) {
    struct Case {
        int code;
        qint32 result;
        QString error;
    };
    const Case cases[] = {
        {200, 200, ""},
        {202, 202, ""},
        {404, 404, "Http error 404: file not found"},
        {400, 400, "Http error 400: invalid syntax"},
        {415, 415, "Http error 415: unsupported media type"},
        {500, 500, "Http error 500: Internal Server Error"},
        {503, 503, "Http error 503: Service Unavailable"},
        {302, 302, "Http error 302: Found"},
    };
    for (const Case& c : cases) {
        // Each row judges the log by its own entries, so those of the row before are removed
        // first.
        component.clearLog();
        auto request = connected(QString("/servlet/status?code=%1").arg(c.code));
        request->OpenRequest("GET");
        QString error;
        EXPECT_EQ(request->SendRequest(error), c.result) << c.code;
        EXPECT_EQ(error, c.error) << c.code;
        // The client errors 400, 404 and 415 have texts of their own and are not logged as
        // unexpected. 500, 503 and 302 are, which also shows that a redirect status counts as a
        // failure.
        EXPECT_EQ(component.log().contains("Unexpected Error Status returned by HttpQueryInfo after HttpSendRequest: " +
                                           QString::number(c.code)),
                  c.code >= 500 || c.code == 302)
            << c.code;
        // An error page is never saved as the answer.
        const QString file = component.folder().file("answer.html");
        // Written anew for each row, so that an unchanged file after a failure proves the refused
        // page did not overwrite it.
        component.folder().write("answer.html", "previous answer");
        if (c.error.isEmpty()) {
            request->DownloadFile(file);
            EXPECT_EQ(component.folder().read("answer.html"), "status page");
        } else {
            try {
                request->DownloadFile(file);
                ADD_FAILURE() << "saved the error page of " << c.code;
            } catch (const rt::Error& e) {
                // The exception carries the HTTP status as its number: a 404 from SendRequest is
                // again 404 when DownloadFile refuses the answer.
                EXPECT_EQ(e.number(), c.result);
                EXPECT_TRUE(e.description().startsWith(c.error));
            }
            EXPECT_EQ(component.folder().read("answer.html"), "previous answer");
        }
    }
}

TEST_F(HttpRequestClass, ASilentServerRunsIntoTheRequestsTimeOut) {
    auto request = connected("/servlet/slow");
    // Set before OpenRequest, and shorter than the route's 400 ms. No status ever arrives, so the
    // result is -1 and the code 12002 appears in the error text and in the log.
    request->setTimeOut(100);
    request->OpenRequest("GET");
    QString error;
    EXPECT_EQ(request->SendRequest(error), -1);
    EXPECT_EQ(error, "Http error 12002: Unspecified error raised by HttpQueryInfo");
    EXPECT_TRUE(component.log().contains("HttpSendRequest failed.  GetLastError = 12002"));
}

TEST_F(HttpRequestClass, AWrongPasswordIsAccessDenied) {
    auto request = connected("/servlet/page", "guess");
    request->OpenRequest("GET");
    QString error;
    // A refused login is an ordinary result with an error text, not an exception: the server did
    // answer.
    EXPECT_EQ(request->SendRequest(error), 401);
    EXPECT_EQ(error, "Http error 401: access denied");
}

TEST_F(HttpRequestClass, ConnectChecksItsSettingsInOrder) {
    struct Case {
        std::function<void(clsHttpRequest&)> setUp;
        qint32 number;
        QString text;
    };
    const QString prefix = "Unable to connect to internet.  ";
    // Each change is made to a request that is otherwise complete, so just one setting is wrong
    // per row. Port 0 counts as not specified, while values outside 0 to 65535 raise an overflow:
    // 65535 is still accepted below, 65536 is not.
    const Case cases[] = {
        {[](clsHttpRequest& r) { r.Init(nullptr); }, -1, prefix + "No internet session object as been established."},
        {[](clsHttpRequest& r) { r.setPort(0); }, -1, prefix + "No port has been specified."},
        {[](clsHttpRequest& r) { r.setURL(""); }, -1, prefix + "No URL has been specified."},
        {[](clsHttpRequest& r) { r.setPort(65536); }, rt::err::Overflow, "Overflow"},
        {[](clsHttpRequest& r) { r.setPort(70000); }, rt::err::Overflow, "Overflow"},
        {[](clsHttpRequest& r) { r.setPort(-1); }, rt::err::Overflow, "Overflow"},
    };
    for (const Case& c : cases) {
        clsHttpRequest request;
        request.Init(session);
        request.setURL("127.0.0.1");
        request.setPort(80);
        c.setUp(request);
        try {
            request.Connect();
            ADD_FAILURE() << c.text.toStdString();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            // The message is followed by a line naming where it was raised, so the text is
            // compared as a prefix.
            EXPECT_TRUE(e.description().startsWith(c.text + "\r\nRaised at line ")) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(" in QNMTStateExeV10.clsHttpRequest.Connect"));
        }
    }
    clsHttpRequest high;
    high.Init(session);
    high.setURL("127.0.0.1");
    // Both ports exceed 32767, the largest signed 16-bit value, and must still be accepted. The
    // test puts no server on them, as Connect is not expected to need one; an unreachable host
    // would show when the request is sent.
    for (const qint32 port : {40000, 65535}) {
        high.setPort(port);
        EXPECT_NO_THROW(high.Connect()) << port;
    }
}

TEST_F(HttpRequestClass, RequestsNeedTheirPredecessors) {
    clsHttpRequest request;
    request.Init(session);
    QString error;
    // Runs a call that must throw. Returning normally is recorded as a failure without ending the
    // test, so the remaining checks still run.
    const auto failsWith = [](auto&& call, const QString& text) {
        try {
            call();
            ADD_FAILURE() << text.toStdString();
        } catch (const rt::Error& e) {
            EXPECT_TRUE(e.description().startsWith(text)) << e.description().toStdString();
        }
    };
    failsWith([&] { request.OpenRequest("GET"); }, "No internet connection has been opened prior to the OpenRequest call");
    failsWith([&] { request.SendRequest(error); }, "No http request was opened prior to call to SendRequest.");
    // This request is connected and lacks only its path, which separates the path check from the
    // connection check above.
    auto noPath = connected("");
    failsWith([&] { noPath->OpenRequest("GET"); }, "No SubDirectory has been specified prior to the OpenRequest call.");
    failsWith([&] { request.DownloadFile(component.folder().file("x")); }, "Unable to open an answered HTTP request for ");
    // With nothing open EndRequest reports false instead of throwing; after a completed exchange
    // it returns true, as the method test shows.
    EXPECT_FALSE(request.EndRequest());
}

TEST_F(HttpRequestClass, AURLThatIsNoPlainHostIsRefused) {
    // The URL setting takes a bare host. A path, a user name, a port or a space in it is accepted
    // by setURL and Connect but makes OpenRequest fail with 12005, so such text cannot redirect
    // the request to another place.
    for (const QString url : {"127.0.0.1/elsewhere", "mt1@127.0.0.1", "127.0.0.1:8080", "bad host"}) {
        clsHttpRequest request;
        request.Init(session);
        request.setURL(url);
        request.setPort(server.port());
        request.setSubDirectory("/servlet/page");
        request.Connect();
        try {
            request.OpenRequest("GET");
            ADD_FAILURE() << url.toStdString();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), -1);
            EXPECT_TRUE(e.description().startsWith(QString("Unable to open HTTP request to %1:%2/servlet/page. Error = 12005\r\n")
                                                       .arg(url)
                                                       .arg(server.port())))
                << e.description().toStdString();
        }
    }
}

TEST(HttpRequestHostAndPort, OnlyAValidPortAfterTheLastColonIsSplitOff) {
    const struct {
        const char* address;
        const char* host;
        qint32 port;
    } cases[] = {
        {"upload.example.org", "upload.example.org", 443},
        {"127.0.0.1:8443", "127.0.0.1", 8443},
        {"127.0.0.1:65535", "127.0.0.1", 65535},
        {"127.0.0.1:65536", "127.0.0.1:65536", 443},
        {"127.0.0.1:0", "127.0.0.1:0", 443},
        {"127.0.0.1:web", "127.0.0.1:web", 443},
        {":8443", ":8443", 443},
        {"", "", 443},
    };
    for (const auto& c : cases) {
        const auto [host, port] = clsHttpRequest::HostAndPort(QString::fromLatin1(c.address));
        EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.address;
        EXPECT_EQ(port, c.port) << c.address;
    }
}

TEST_F(HttpRequestClass, AnythingButUpperCaseGetOpensAPost) {
    auto request = connected("/servlet/method");
    // The method is compared with its case: "get" is not "GET" and therefore opens a POST, which
    // the route confirms in its answer.
    request->OpenRequest("get");
    QString error;
    EXPECT_EQ(request->SendRequest(error), 200);
    request->DownloadFile(component.folder().file("m.txt"));
    EXPECT_EQ(component.folder().read("m.txt"), "POST");
    EXPECT_TRUE(request->EndRequest());
}

TEST_F(HttpRequestClass, ProgressIsRaisedAsTheBodyArrives) {
    struct Case {
        const char* path;
        std::vector<qint16> percents;
        qsizetype size;
    };
    // Announced lengths give a step per whole buffer, however small the pieces the body
    // arrives in; an answer of unknown length gives none.
    const Case cases[] = {
        {"/servlet/sized", {25, 50, 75, 100}, 4096},
        {"/servlet/trickle", {25, 50, 75, 100}, 4096},
        {"/servlet/chunked", {}, 3000},
    };
    for (const Case& c : cases) {
        auto request = connected(c.path);
        std::vector<qint16> percents;
        // A lambda connected without a context object runs directly inside the emitting call, so
        // the list is complete when DownloadFile returns.
        QObject::connect(request.get(), &clsHttpRequest::PercentDownloaded, [&](qint16 p) { percents.push_back(p); });
        request->OpenRequest("GET");
        QString error;
        ASSERT_EQ(request->SendRequest(error), 200) << c.path;
        request->DownloadFile(component.folder().file("download.bin"), true);
        // The announced 4096 bytes give four steps of 1024. On the trickling route four pieces of
        // 256 fill one step, so 16 pieces still raise 25, 50, 75 and 100 and no more.
        EXPECT_EQ(percents, c.percents) << c.path;
        EXPECT_EQ(component.folder().read("download.bin").size(), c.size) << c.path;
    }
}

// The files of the folder other than its log: a download leaves no temporary behind.
QStringList savedFiles(const clientutiltest::ComponentFixture& component) {
    QStringList names = QDir(component.path()).entryList(QDir::Files);
    names.removeAll("detail.log");
    return names;
}

TEST_F(HttpRequestClass, ABrokenOrUnboundedBodyFailsAndLeavesTheOldFile) {
    struct Case {
        const char* path;
        http::Timeouts timeouts;
        QString error;
    };
    const Case cases[] = {
        {"/servlet/short", {},
         "Request failed to download the expected number of bytes in the file.  Expected: 1000. Downloaded: 900\r\n"},
        // Without an announced length the broken transfer is no complete download either.
        {"/servlet/brokenchunks", {}, "Request failed to download the file.  Error 12030. Downloaded: 1500\r\n"},
        // How much of the bound arrives before the stop depends on how the body was cut up.
        {"/servlet/endless", {}, "Request failed to download the file.  Error 12152. Downloaded: "},
        {"/servlet/endlesstrickle", httptest::exchangeLimitedTo(300), "Request failed to download the file.  Error 12002. Downloaded: "},
        {"/servlet/endlesstrickle", httptest::speedLimitedTo(1000, 1), "Request failed to download the file.  Error 12002. Downloaded: "},
    };
    // 1 << 20 is 1,048,576 bytes. The endless route runs into this bound, which is reported as
    // 12152, while the slower rows run out of time first and report 12002.
    session->session().setMaxAnswerBytes(1 << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        component.folder().write("broken.bin", "the old file");
        // The last two rows differ only in the limit: one caps the duration of the whole exchange,
        // the other demands a minimum speed. Both are needed because a trickle keeps sending and
        // so need not trip a limit on silence.
        session->session().setTimeouts(c.timeouts);
        auto request = connected(c.path);
        request->setTimeOut(c.timeouts.receiveMs);  // the request's own silence limits
        request->OpenRequest("GET");
        QString error;
        // The status arrives ahead of the body, so SendRequest succeeds even here and the fault
        // surfaces in DownloadFile.
        ASSERT_EQ(request->SendRequest(error), 200);
        try {
            request->DownloadFile(component.folder().file("broken.bin"));
            ADD_FAILURE() << "a broken body was accepted";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), -1);
            EXPECT_TRUE(e.description().startsWith(c.error)) << e.description().toStdString();
        }
        EXPECT_EQ(component.folder().read("broken.bin"), "the old file");
        // Neither a partial file nor a temporary one may remain, whichever way the transfer ended.
        EXPECT_EQ(savedFiles(component), QStringList{"broken.bin"});
    }
}

// An answer that never ends, steady or trickling, fails once the time-out the caller gave
// has passed, however steadily it comes (the session allows 20 seconds).
TEST_F(HttpRequestClass, TheTimeOutGivenBoundsTheWholeExchange) {
    session->session().setTimeouts(httptest::exchangeLimitedTo(20000));
    const auto downloaded = [](const rt::Error& e) {
        const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("Downloaded: ([0-9]+)")).match(e.description());
        // Gives -1 when the message holds no count. The checks for at least 0 are therefore
        // needed, since -1 alone would pass the upper limit.
        return count.hasMatch() ? count.captured(1).toLongLong() : -1;
    };
    for (const char* path : {"/servlet/steady", "/servlet/endlesstrickle"}) {
        SCOPED_TRACE(path);
        component.folder().write("endless.bin", "the old file");
        auto request = connected(path);
        request->setTimeOut(300);
        request->OpenRequest("GET");
        QString error;
        ASSERT_EQ(request->SendRequest(error), 200);
        try {
            request->DownloadFile(component.folder().file("endless.bin"));
            ADD_FAILURE() << "an endless body was taken whole";
        } catch (const rt::Error& e) {
            EXPECT_TRUE(e.description().startsWith("Request failed to download the file.  Error 12002.")) << e.description().toStdString();
            EXPECT_GE(downloaded(e), 0);
            // The limit of 2 << 20 is 2,097,152 bytes. In 300 ms the steady route can send about
            // 60 pieces, or 61,440 bytes, whereas the session's 20 seconds would allow up to about
            // 4 million, so passing shows that the shorter limit applied.
            EXPECT_LT(downloaded(e), 2 << 20) << "20 seconds' worth came in";
        }
        EXPECT_EQ(component.folder().read("endless.bin"), "the old file");
    }

    // The session's time-out bounds a download without a request of the caller's.
    session->setTimeOutSeconds(1);
    clsHttpRequest request;
    request.Init(session);
    try {
        request.ReadFileFromURL(server.url("/servlet/steady"), component.folder().file("endless.bin"));
        ADD_FAILURE() << "an endless body was taken whole";
    } catch (const rt::Error& e) {
        EXPECT_GE(downloaded(e), 0) << e.description().toStdString();
        EXPECT_LT(downloaded(e), 2 << 20) << e.description().toStdString();
    }
    EXPECT_EQ(component.folder().read("endless.bin"), "the old file");
}

TEST_F(HttpRequestClass, ACompleteDownloadReplacesTheFileAsAPrivateOne) {
    component.folder().write("page.html", "the old page");
    // The old file is readable by others, so the check below would notice if its permissions were
    // carried over to the new one.
    QFile::setPermissions(component.folder().file("page.html"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // With a mask of 0 the system removes no permission bits, so a private result must come from
    // the class itself. The mask belongs to the whole process and is restored after the download.
    const mode_t previous = ::umask(0);
    auto request = connected("/servlet/page");
    request->OpenRequest("GET");
    QString error;
    EXPECT_EQ(request->SendRequest(error), 200);
    request->DownloadFile(component.folder().file("page.html"));
    ::umask(previous);
    EXPECT_EQ(component.folder().read("page.html"), "template page");
    // Qt reports the rights of the owner and of the current user separately. Here they are the
    // same account, so both pairs are expected.
    EXPECT_EQ(QFile::permissions(component.folder().file("page.html")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(savedFiles(component), QStringList{"page.html"});
}

TEST_F(HttpRequestClass, ALengthThatIsNoNumberIsRefused) {
    // With a bound the client refuses the length itself; without one the class does.
    for (const qint64 bound : {http::defaultMaxAnswerBytes, qint64(0)}) {
        // One length is too large for 64 bits, one is negative and one is digits followed by
        // letters. Taking the leading 12 of "12ab" would be wrong, so the whole text has to be a
        // number.
        for (const char* length : {"99999999999999999999", "-5", "12ab"}) {
            SCOPED_TRACE(std::string(length) + " with bound " + std::to_string(bound));
            httptest::CannedServer canned(QByteArray("HTTP/1.1 200 OK\r\nContent-Length: ") + length +
                                          "\r\nConnection: close\r\n\r\nshort");
            session->session().setMaxAnswerBytes(bound);
            auto request = std::make_unique<clsHttpRequest>();
            request->Init(session);
            request->setURL("127.0.0.1");
            request->setPort(canned.port());
            request->setSubDirectory("/servlet/page");
            request->Connect();
            request->OpenRequest("GET");
            QString error;
            // The refusal comes from SendRequest, before any body is saved, and DownloadFile must
            // then throw as well, leaving the old file alone.
            EXPECT_EQ(request->SendRequest(error), -1);
            EXPECT_TRUE(error.startsWith("Http error 12152: ")) << error.toStdString();
            component.folder().write("page.html", "the old page");
            EXPECT_THROW(request->DownloadFile(component.folder().file("page.html")), rt::Error);
            EXPECT_EQ(component.folder().read("page.html"), "the old page");
        }
    }
}

TEST_F(HttpRequestClass, AMultipartUploadReadsBackFieldByFieldAndByteForByte) {
    QByteArray content;
    // Every byte value occurs once, including zero and the line break characters, so any text
    // conversion on the way would show. The lines added next imitate a part header behind the
    // default boundary, which forces the class to choose another.
    for (int i = 0; i < 256; ++i) content.append(char(i));
    content += "\r\n--gff6x607k491351\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\n";
    component.folder().write("logs/Dump 100%.zip", content);
    const std::vector<Field> fields{{"request", "3"},
                                    {"sendTo", "it@example.org"},
                                    {"comment", QString::fromUtf8("cr\r\nlf \"quoted\" \u00e9")},
                                    {"fileTypeID", "18"}};
    auto request = connected("/servlet/upload");
    request->OpenRequest("POST", 1);
    QString error;
    EXPECT_EQ(request->DoBinaryUpload(fields, component.folder().file("logs/Dump 100%.zip"), error,
                                      "application/x-zip-compressed"),
              200);
    EXPECT_EQ(error, "");
    // Four fields and the file make five parts.
    ASSERT_EQ(received.size(), 5u);
    for (const Field& f : fields) {
        ASSERT_EQ(received.count(f.name.toStdString()), 1u) << f.name.toStdString();
        EXPECT_EQ(QString::fromStdString(received.find(f.name.toStdString())->second.content), f.value);
    }
    const auto& file = received.find("file")->second;
    // The name in its percent form, which a receiver decodes, so a percent sign stays one.
    EXPECT_EQ(file.filename, "Dump 100%25.zip");
    EXPECT_EQ(QUrl::fromPercentEncoding(QByteArray::fromStdString(file.filename)), "Dump 100%.zip");
    EXPECT_EQ(file.content_type, "application/x-zip-compressed");
    EXPECT_EQ(QByteArray::fromStdString(file.content), content);

    // The fields go in the collection's order, and the boundary is one the content lacks.
    const QByteArray body = request->Parameters().toLatin1();
    EXPECT_LT(body.indexOf("name=\"request\""), body.indexOf("name=\"sendTo\""));
    EXPECT_LT(body.indexOf("name=\"comment\""), body.indexOf("name=\"fileTypeID\""));
    // The hyphen after the default boundary shows that something was appended to it, because the
    // file's content already contains the plain form.
    EXPECT_TRUE(body.startsWith("--gff6x607k491351-"));
    EXPECT_TRUE(body.endsWith("--\r\n"));
    // The upload is logged without the file's bytes; the first 40 of them serve as the sample to
    // look for.
    EXPECT_FALSE(component.log().contains(QString::fromLatin1(content.left(40))));
    EXPECT_TRUE(component.log().contains("Parameters without binary file content: \r\n"));
}

TEST_F(HttpRequestClass, FieldsAreStandardFormParts) {
    component.folder().write("empty.zip", "");
    const std::vector<std::shared_ptr<Field>> fields{std::make_shared<Field>(Field{"request", "3"}),
                                                     std::make_shared<Field>(Field{"fileTypeID", "18"})};
    auto request = connected("/servlet/upload");
    request->OpenRequest("POST", 1);
    QString error;
    EXPECT_EQ(request->DoBinaryUpload(fields, component.folder().file("empty.zip"), error), 200);
    // The whole body, byte for byte. The empty file does not contain the default boundary, so it
    // is used unchanged, and the content type falls back to application/octet-stream as none was
    // passed. The empty content leaves two line breaks in a row after the blank line's start.
    EXPECT_EQ(request->Parameters().toLatin1(),
              "--gff6x607k491351\r\nContent-Disposition: form-data; name=\"request\"\r\n\r\n3\r\n"
              "--gff6x607k491351\r\nContent-Disposition: form-data; name=\"fileTypeID\"\r\n\r\n18\r\n"
              "--gff6x607k491351\r\nContent-Disposition: form-data; name=\"file\"; filename=\"empty.zip\"\r\n"
              "Content-Type: application/octet-stream\r\n\r\n\r\n--gff6x607k491351--\r\n");
    EXPECT_EQ(received.find("file")->second.content, "");

    // A quote or line break in the file's name cannot end its header or add a part.
    component.folder().write("say \"hi\"\r\nname=\"x.zip", "quoted");
    auto quoted = connected("/servlet/upload");
    quoted->OpenRequest("POST", 1);
    EXPECT_EQ(quoted->DoBinaryUpload(fields, component.folder().file("say \"hi\"\r\nname=\"x.zip"), error), 200);
    EXPECT_TRUE(quoted->Parameters().contains("; filename=\"say %22hi%22%0D%0Aname=%22x.zip\"\r\n"));
    // Two fields and the file. An unescaped name would have closed the filename early and started
    // new text after its line break; instead quotes become %22 and the line break %0D%0A.
    ASSERT_EQ(received.size(), 3u);
    ASSERT_EQ(received.count("file"), 1u);
    EXPECT_EQ(received.find("file")->second.content, "quoted");
    EXPECT_EQ(received.count("x.zip"), 0u);

    auto none = connected("/servlet/upload");
    none->OpenRequest("POST", 1);
    // An empty collection is valid: the body then opens directly with the file part.
    EXPECT_EQ(none->DoBinaryUpload(std::vector<Field>{}, component.folder().file("empty.zip"), error), 200);
    EXPECT_TRUE(none->Parameters().startsWith("--gff6x607k491351\r\nContent-Disposition: form-data; name=\"file\""));
}

TEST_F(HttpRequestClass, AMissingFileIsNotSent) {
    auto request = connected("/servlet/upload");
    request->OpenRequest("POST", 1);
    QString error;
    const QString missing = component.folder().file("missing.zip");
    // The file is looked for before anything is sent. The caller gets -1 and a text naming the
    // path, and the server's count stays at zero.
    EXPECT_EQ(request->DoBinaryUpload(std::vector<Field>{{"request", "3"}}, missing, error), -1);
    EXPECT_EQ(error, "Error uploading " + missing + ": file does not exist.");
    EXPECT_EQ(uploads, 0);

    clsHttpRequest unopened;
    component.folder().write("present.zip", "x");
    // Without an open request the result is 0, neither a status nor -1, and nothing is thrown.
    // SendRequest in that state throws instead.
    EXPECT_EQ(unopened.DoBinaryUpload(std::vector<Field>{}, component.folder().file("present.zip"), error), 0);
}

TEST_F(HttpRequestClass, ReadFileFromURLSavesOrRefuses) {
    clsHttpRequest request;
    request.Init(session);
    request.ReadFileFromURL(server.url("/servlet/status?code=200"), component.folder().file("whole.html"));
    EXPECT_EQ(component.folder().read("whole.html"), "status page");
    try {
        request.ReadFileFromURL(server.url("/servlet/status?code=404"), component.folder().file("missing.html"));
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        // Unlike DownloadFile, this call reports -1 for a refused status; the 404 is found only in
        // the text.
        EXPECT_EQ(e.number(), -1);
        EXPECT_TRUE(e.description().startsWith("Error downloading from surl:\r\n\r\nHttp error 404: file not found\r\n"));
    }
    // A scheme other than HTTP and a port where nobody listens end in the same message, and
    // neither may leave a file behind.
    for (const QString& url : {QString("file:///etc/hostname"), QString("http://127.0.0.1:%1/").arg(httptest::closedLoopbackPort())}) {
        try {
            request.ReadFileFromURL(url, component.folder().file("other"));
            ADD_FAILURE() << url.toStdString();
        } catch (const rt::Error& e) {
            EXPECT_TRUE(e.description().startsWith("InternetOpenURL is unable to open handle to: " + url))
                << e.description().toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(component.folder().file("other")));
}

TEST(InternetSession, TimeOutsAreKeptInMilliseconds) {
    clientutiltest::ComponentFixture component;
    clsInternetSession session;
    EXPECT_NE(session.Handle(), 0);
    EXPECT_EQ(session.TimeOutSeconds(), 0);
    // The setter takes seconds but the getter returns milliseconds, so 600 reads back as 600000.
    // Code that copies the value from one session to another has to divide by 1000.
    session.setTimeOutSeconds(600);
    EXPECT_EQ(session.TimeOutSeconds(), 600000);
    EXPECT_EQ(session.session().timeouts().receiveMs, 600000);
    try {
        // 2147484 seconds are 2,147,484,000 ms, just above the 32-bit maximum of 2,147,483,647.
        // The setter throws before storing, so the earlier value survives.
        session.setTimeOutSeconds(2147484);
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::Overflow);
    }
    EXPECT_EQ(session.TimeOutSeconds(), 600000);
    EXPECT_TRUE(component.log().contains("Internet session successfully opened."));
}

TEST(HttpsRequestClass, ATestServerIsRefusedUntilItsAuthorityIsTrusted) {
    clientutiltest::ComponentFixture component;
    // The authority's certificate is written to a file that the session is not told about at
    // first, so the first attempt has to fail.
    httptest::TestCertificates certificates(component.folder().file("ca.pem"));
    httptest::LoopbackServer server(certificates);
    server.routes().Get("/servlet/page", [](const httplib::Request& req, httplib::Response& res) {
        if (httptest::authorized(req, res, "mt1", "pa55word")) res.set_content("secure page", "text/html");
    });
    server.start();
    auto session = std::make_shared<clsInternetSession>();
    // Builds a new request on the same session each time, so the authority file set between the
    // two calls is the only difference between them.
    const auto fetch = [&](QString& error) {
        clsHttpRequest request;
        request.Init(session);
        request.setURL("127.0.0.1");
        request.setPort(server.port());
        request.setSSL(true);
        request.setLogin("mt1");
        request.setPassword(QStringLiteral("pa55word"));
        request.setSubDirectory("/servlet/page");
        request.Connect();
        request.OpenRequest("GET");
        return request.SendRequest(error);
    };
    QString error;
    EXPECT_EQ(fetch(error), -1);
    EXPECT_EQ(error, "Http error 12045: Unspecified error raised by HttpQueryInfo");
    session->session().setCaFile(certificates.caFile());
    // The text of the failed attempt would otherwise remain, since success does not touch it.
    error.clear();
    EXPECT_EQ(fetch(error), 200);
    EXPECT_EQ(error, "");
}

}  // namespace

namespace {

TEST(HttpsRequestClass, TheServletsTestAuthorityIsTrustedThroughTheInstallationsSetting) {
    clientutiltest::ComponentFixture component;
    const auto certificates = devserver::testing::makeTestCertificates(component.folder().file("certs"));
    devserver::ServerOptions options;
    options.dataFolder = component.folder().file("data");
    options.https = true;
    options.certificateFile = certificates.certificateFile;
    options.keyFile = certificates.keyFile;
    devserver::DevServer servlet(options);
    servlet.data().addUser("mt1", "secret pass");
    servlet.start();
    const auto post = [&](QString& error) {
        // Each call makes a session of its own, so the second attempt does not depend on one
        // created before the environment variable was set.
        auto session = std::make_shared<clsInternetSession>();
        clsHttpRequest request;
        request.Init(session);
        request.setURL("127.0.0.1");
        request.setPort(servlet.port());
        request.setSSL(true);
        request.setLogin("mt1");
        request.setPassword(QStringLiteral("secret pass"));
        request.setSubDirectory(devserver::DevServer::servletPath);
        request.Connect();
        request.OpenRequest("POST");
        // Set after OpenRequest, which empties the parameters.
        request.setParameters("request=2");
        const qint32 result = request.SendRequest(error);
        // DownloadFile throws for a failed exchange, so it is called only for 200 and the failing
        // attempt can return its code.
        if (result == 200) request.DownloadFile(component.folder().file("answer.xml"));
        return result;
    };
    QString error;
    EXPECT_EQ(post(error), -1);
    EXPECT_EQ(error, "Http error 12045: Unspecified error raised by HttpQueryInfo");

    qputenv("QUILLON_CA_FILE", certificates.caFile.toLocal8Bit());
    error.clear();
    const qint32 trusted = post(error);
    // The variable applies to the whole process. It is removed before the checks, so no later test
    // inherits the trust.
    qunsetenv("QUILLON_CA_FILE");
    servlet.stop();
    EXPECT_EQ(trusted, 200) << error.toStdString();
    // The content of the saved answer proves that the servlet accepted the login and handled the
    // request, beyond the status alone.
    EXPECT_TRUE(component.folder().read("answer.xml").contains("<Ack>1</Ack>"));
}

}  // namespace
