#include "devserver/DemoInstitution.h"
#include "devserver/DemoUsers.h"
#include "devserver/DevServer.h"
#include "devserver/ReceivedUploads.h"
#include "devserver/tests/HttpCall.h"
#include "devserver/tests/TestCertificates.h"
#include "devserver/seed/DemoSeed.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"
#include "devserver/tests/LoginQueues.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QXmlStreamReader>
#include <arpa/inet.h>
#include <atomic>
#include <sys/socket.h>
#include <sys/stat.h>
#include <chrono>
#include <thread>
#include <unistd.h>
#include <curl/curl.h>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <tuple>

using devserver::DevServer;
using devserver::Fault;
using devserver::testing::formBody;
using devserver::testing::HttpCall;
using devserver::testing::HttpResult;

namespace {

QByteArray allBytes() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) bytes.append(char(i));
    return bytes;
}

// A multipart body laid out the way the client lays it out: every value part ends with a
// delimiter line and every part begins with one, so two stand between parts.
QByteArray clientMultipart(const QList<std::pair<QByteArray, QByteArray>>& values, const QByteArray& fileName,
                           const QByteArray& type, const QByteArray& content) {
    const QByteArray d = "--gff6x607k491351\r\n";
    const QByteArray head = d + "Content-Disposition: form-data;";
    QByteArray body;
    for (const auto& [name, value] : values) body += head + "name=\"" + name + "\"\r\n\r\n" + value + "\r\n" + d;
    body += head + "name=\"file\";filename=\"" + fileName + "\"\r\nContent-Type: " + type + "\r\n\r\n" + content;
    return body + "\r\n" + d + "--";
}
int modeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

const QByteArray multipartType = "multipart/form-data;boundary=gff6x607k491351";

// Connections to the servlet that each send `first` at once, then one byte of `trickled`
// after another, round and round, every 50 ms, and never finish their requests.
class Tricklers {
public:
    Tricklers(int port, int count, const QByteArray& first, QByteArray trickled) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            EXPECT_EQ(::send(fd, first.constData(), size_t(first.size()), MSG_NOSIGNAL), first.size());
            m_fds.push_back(fd);
        }
        m_sender = std::thread([this, trickled = std::move(trickled)] {
            for (qsizetype at = 0; m_trickling; at = (at + 1) % trickled.size()) {
                for (int fd : m_fds) ::send(fd, trickled.constData() + at, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~Tricklers() {
        m_trickling = false;
        m_sender.join();
        for (int fd : m_fds) ::close(fd);
    }

    bool allOpen() const {
        return std::all_of(m_fds.begin(), m_fds.end(), [](int fd) {
            char byte = 0;
            return ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        });
    }

    // Each finds its connection closed (the receive ends instead of waiting), told why.
    void expectEachCutOff() const {
        for (int fd : m_fds) {
            timeval wait{.tv_sec = 10, .tv_usec = 0};
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            QByteArray told;
            char buffer[512];
            ssize_t got;
            while ((got = ::recv(fd, buffer, sizeof buffer, 0)) > 0) told.append(buffer, got);
            const int error = errno;
            EXPECT_TRUE(got == 0 || (error != EAGAIN && error != EWOULDBLOCK)) << got << " " << error;
            EXPECT_TRUE(told.startsWith("HTTP/1.1 408")) << told.constData();
        }
    }

private:
    std::vector<int> m_fds;
    std::atomic<bool> m_trickling = true;
    std::thread m_sender;
};

class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override { server = startServer({}); }

    std::unique_ptr<DevServer> startServer(devserver::ServerOptions options) {
        options.dataFolder = temp.file("data");
        options.controlPath = true;
        auto started = std::make_unique<DevServer>(options);
        started->data().addUser("mt1", "secret pass");
        started->data().addUser("mt2", "other");
        for (const char* login : {"mt1", "mt2"}) devserver::testing::worksEveryQueue(started->data(), login);
        started->data().addDictation("12", {{"patientName", "Doe"}, {"documentVersion", "1"}});
        started->data().addDictation("13", {{"patientName", "Roe"}});
        started->data().addDictationFile("12", ".pcm", allBytes());
        started->data().addDictationFile("12", ".Markup.RTF", "{\\rtf1 markup}");
        started->start();
        return started;
    }

    HttpResult post(const QByteArray& body, const QString& login = "mt1", const QString& password = "secret pass",
                    const QByteArray& contentType = "application/x-www-form-urlencoded") {
        HttpCall call{.url = server->servletUrl(), .body = body, .contentType = contentType, .login = login, .password = password};
        return devserver::testing::perform(call);
    }

    // A call on the control path with the token the server wrote beside its data folder.
    HttpResult control(const QString& path, const QByteArray& body, bool get = false) {
        QFile token(server->controlTokenFile());
        EXPECT_TRUE(token.open(QIODevice::ReadOnly));
        HttpCall call{.url = server->baseUrl() + path, .body = body, .get = get, .headers = {"X-Control-Token: " + token.readAll()}};
        return devserver::testing::perform(call);
    }

    testsupport::TempFolder temp;
    std::unique_ptr<DevServer> server;
};

TEST_F(DevServerTest, InstitutionInformationAndPing) {
    HttpCall call{.url = server->informationUrl(), .body = "request=1&institutionAlias=dev&appVersion=1", .login = "mt1",
                  .password = "secret pass"};
    const HttpResult info = devserver::testing::perform(call);
    EXPECT_EQ(info.status, 200);
    EXPECT_TRUE(info.body.startsWith("<?xml version=\"1.0\"?>\r\n<InfoResponse><Institution><locationID>1</locationID>"));
    EXPECT_TRUE(info.body.contains("<url>" + server->servletUrl().toUtf8() + "</url>")) << info.body.constData();
    EXPECT_TRUE(info.body.contains("<urlStem>" + server->baseUrl().toUtf8() + "/</urlStem>"));
    const HttpResult ping = post("request=2");
    EXPECT_EQ(ping.status, 200);
    EXPECT_TRUE(ping.body.contains("<InfoResponse><Ack>1</Ack></InfoResponse>"));
    EXPECT_GT(server->port(), 0);
}

TEST_F(DevServerTest, BasicAuthenticationIsChecked) {
    for (const auto& [login, password] : {std::pair<QString, QString>{"mt1", "wrong"}, {"nobody", "secret pass"}, {"", ""}}) {
        const HttpResult refused = post("request=2", login, password);
        EXPECT_EQ(refused.status, 401) << login.toStdString();
        EXPECT_TRUE(refused.body.contains("Authorization Required"));
        EXPECT_TRUE(refused.headers.contains("WWW-Authenticate: Basic"));
    }
    EXPECT_EQ(post("request=2", "mt2", "other").status, 200);
    const auto entries = server->log().entries();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].login, "mt1");
    EXPECT_EQ(entries[0].status, 401);
    EXPECT_EQ(entries[3].status, 200);
    const QByteArray logFile = temp.read("data/log/requests.log");
    EXPECT_EQ(logFile.count('\n'), 4);
    EXPECT_FALSE(logFile.contains("secret")) << "passwords never reach the request log";
    post("request=12&certificate=abc&password=secret%20pass");
    EXPECT_TRUE(temp.read("data/log/requests.log").contains("request=12&certificate=****&password=****"));
    EXPECT_EQ(server->log().entries().last().field("password"), "****");

    // The body of a request whose login fails is neither read nor logged.
    EXPECT_EQ(post("request=417&patientLastName=Doe", "mt1", "wrong").status, 401);
    EXPECT_TRUE(server->log().entries().last().fields.isEmpty());
    EXPECT_EQ(server->log().entries().last().requestNumber, -1);

    // Stored as a slow salted derivation, readable by the owner only.
    const QByteArray users = temp.read("data/users.txt");
    EXPECT_TRUE(users.startsWith("mt1\tpbkdf2-sha256:100000:")) << users.constData();
    EXPECT_EQ(modeOf(temp.file("data/users.txt")), 0600);
}

TEST_F(DevServerTest, RequestFieldsAreLoggedInOrderAndDecoded) {
    const QByteArray body = "request=200&transcriptionistLogin=mt1&includeAll=0&locationID=1&maxDesired=-1&mode=0"
                            "&includeViewing=Y&includeViewed=Y&version=10.0&note=a+b%2Bc%26d%3De";
    ASSERT_EQ(post(body).status, 200);
    const devserver::LoggedRequest logged = server->log().entries().last();
    EXPECT_EQ(logged.requestNumber, 200);
    EXPECT_EQ(logged.fieldNames(), (QStringList{"request", "transcriptionistLogin", "includeAll", "locationID", "maxDesired",
                                                 "mode", "includeViewing", "includeViewed", "version", "note"}));
    EXPECT_EQ(logged.field("note"), "a b+c&d=e");
    EXPECT_EQ(logged.path, DevServer::servletPath);
    EXPECT_TRUE(temp.read("data/log/requests.log").contains("\t200\tPOST\t/servlet/PenmanServlet\tmt1\trequest=200&"));
}

// A sent profile holds only the changed options; the next retrieval is the whole profile.
TEST_F(DevServerTest, ASentOptionsProfileChangesTheLoginsOwnProfile) {
    devserver::DataFolder::writePrivateFile(server->data().path("options.xml"),
                                 "<InfoResponse><Personalized>1</Personalized><Options>"
                                 "<option><optionID>8</optionID><name>TrainingMode</name><value>FALSE</value><guiType>7</guiType></option>"
                                 "<option><optionID>16</optionID><name>TraceLevel</name><value>2</value><guiType>2</guiType></option>"
                                 "</Options></InfoResponse>");
    const auto profile = [&](const QString& login, const QString& password) {
        return post("request=214&transcriptionistLogin=" + login.toUtf8(), login, password).body;
    };
    const QByteArray sent = "<InfoResponse><Options><option><optionID>8</optionID><value>TRUE</value></option>"
                            "<option><optionID>40</optionID><name>New</name><value>x</value></option></Options></InfoResponse>";
    ASSERT_EQ(post("request=215&profileData=" + QUrl::toPercentEncoding(QString::fromUtf8(sent))).status, 200);
    EXPECT_EQ(profile("mt1", "secret pass"),
              "<?xml version=\"1.0\"?>\r\n<InfoResponse><Personalized>1</Personalized><Options>"
              "<option><optionID>8</optionID><name>TrainingMode</name><value>TRUE</value><guiType>7</guiType></option>"
              "<option><optionID>16</optionID><name>TraceLevel</name><value>2</value><guiType>2</guiType></option>"
              "<option><optionID>40</optionID><name>New</name><value>x</value></option></Options></InfoResponse>");
    EXPECT_TRUE(profile("mt2", "other").contains("<value>FALSE</value>")) << "another login keeps the institution's";
    EXPECT_EQ(post("request=215&profileData=%3Cnot").status, 500);
}

// A stored profile is kept in the data folder, as the servlet's other data: a restart reads
// it back, and the next store goes over it.
TEST_F(DevServerTest, AStoredProfileIsReadBackAfterARestart) {
    const auto store = [&](const QByteArray& options) {
        return post("request=215&profileData=" + QUrl::toPercentEncoding("<InfoResponse><Options>" + options + "</Options></InfoResponse>"));
    };
    ASSERT_EQ(store("<option><optionID>71</optionID><name>ShowWorkqueueModeDialog</name><value>N</value></option>").status, 200);
    server.reset();
    server = startServer({});
    const QByteArray first = post("request=214").body;
    EXPECT_TRUE(first.contains("<optionID>71</optionID><name>ShowWorkqueueModeDialog</name><value>N</value>")) << first.constData();
    ASSERT_EQ(store("<option><optionID>72</optionID><value>Y</value></option>").status, 200);
    server.reset();
    server = startServer({});
    const QByteArray second = post("request=214").body;
    EXPECT_TRUE(second.contains("<optionID>71</optionID><name>ShowWorkqueueModeDialog</name><value>N</value>") &&
                second.contains("<optionID>72</optionID><value>Y</value>")) << second.constData();
    EXPECT_FALSE(post("request=214", "mt2", "other").body.contains("<optionID>71</optionID>")) << "another login keeps its own";
    EXPECT_EQ(modeOf(temp.file("data/storedProfiles/mt1.xml")), 0600);

    // Any login keeps its own, whatever characters it holds.
    server->data().addUser("../mt1", "odd");
    ASSERT_EQ(post("request=215&profileData=%3CInfoResponse%3E%3COptions%2F%3E%3CPersonalized%3E7%3C%2FPersonalized%3E%3C%2FInfoResponse%3E",
                   "../mt1", "odd").status, 200);
    server.reset();
    server = startServer({});
    server->data().addUser("../mt1", "odd");
    EXPECT_TRUE(post("request=214", "../mt1", "odd").body.contains("<Personalized>7</Personalized>"));
    EXPECT_FALSE(post("request=214").body.contains("<Personalized>7</Personalized>"));
    EXPECT_EQ(QDir(temp.file("data/storedProfiles")).entryList(QDir::Files | QDir::Hidden), (QStringList{"..%2Fmt1.xml", "mt1.xml"}));
}

// A login's own options and features lie over the institution's, the others get those alone.
TEST_F(DevServerTest, ALoginsOwnOptionsAndFeaturesLieOverTheInstitutions) {
    devserver::DataFolder& data = server->data();
    devserver::DataFolder::writePrivateFile(data.path("options.xml"),
                                            "<InfoResponse><Options><option><optionID>8</optionID><value>FALSE</value></option>"
                                            "</Options></InfoResponse>");
    data.setLoginFile("mt1", "options.xml",
                      "<InfoResponse><Options><option><optionID>8</optionID><value>TRUE</value></option>"
                      "<option><optionID>6</optionID><value>256</value></option></Options></InfoResponse>");
    devserver::DataFolder::writePrivateFile(data.path("answers/415.xml"),
                                            "<InfoResponse><applicationOptionRow><optionName>mtReviewInterface</optionName>"
                                            "<optionSetting>N</optionSetting></applicationOptionRow><applicationOptionRow>"
                                            "<optionName>XPLMU</optionName><optionSetting>Y</optionSetting></applicationOptionRow>"
                                            "</InfoResponse>");
    data.setLoginFile("mt1", "features.xml",
                      "<InfoResponse><applicationOptionRow><optionName>mtReviewInterface</optionName>"
                      "<optionSetting>Y</optionSetting></applicationOptionRow></InfoResponse>");
    data.addUser("../mt1", "odd");  // a login no folder may be named after
    EXPECT_THROW(data.setLoginFile("../mt1", "options.xml", "<InfoResponse/>"), std::invalid_argument);

    EXPECT_EQ(post("request=214").body,
              "<?xml version=\"1.0\"?>\r\n<InfoResponse><Options><option><optionID>8</optionID><value>TRUE</value></option>"
              "<option><optionID>6</optionID><value>256</value></option></Options></InfoResponse>");
    EXPECT_EQ(post("request=415").body,
              "<?xml version=\"1.0\"?>\r\n<InfoResponse><applicationOptionRow><optionName>XPLMU</optionName>"
              "<optionSetting>Y</optionSetting></applicationOptionRow><applicationOptionRow><optionName>mtReviewInterface"
              "</optionName><optionSetting>Y</optionSetting></applicationOptionRow></InfoResponse>");
    for (const auto& [login, password] : {std::pair{"mt2", "other"}, {"../mt1", "odd"}}) {
        EXPECT_TRUE(post("request=214", login, password).body.contains("<value>FALSE</value>")) << login;
        EXPECT_TRUE(post("request=415", login, password).body.contains("<optionSetting>N</optionSetting>")) << login;
    }
    // A profile the login stores goes over its own.
    ASSERT_EQ(post("request=215&profileData=" +
                   QUrl::toPercentEncoding("<InfoResponse><Options><option><optionID>8</optionID><value>no</value></option>"
                                           "</Options></InfoResponse>")).status, 200);
    const QByteArray stored = post("request=214").body;
    EXPECT_TRUE(stored.contains("<optionID>8</optionID><value>no</value>") && stored.contains("<value>256</value>")) << stored.constData();
}

// Beside a guesser of mt1's password, on the same host, the right passwords of mt1 and of
// logins checked for the first time are answered at once; the guesser is answered 401.
TEST_F(DevServerTest, ARightPasswordIsTakenBesideAGuesser) {
    const int logins = 12;
    for (int i = 0; i < logins; ++i) server->data().addUser(QStringLiteral("user%1").arg(i), QStringLiteral("pass %1").arg(i));
    std::atomic<bool> guessing = true;
    std::atomic<int> guesses = 0, guessesTaken = 0;
    std::vector<std::thread> guessers;
    for (int g = 0; g < 8; ++g)
        guessers.emplace_back([&, g] {
            for (int n = 0; guessing; ++n) {
                guessesTaken += post("request=2", "mt1", QStringLiteral("guess %1 %2").arg(g).arg(n)).status == 200;
                ++guesses;
            }
        });
    while (guesses < 48) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::thread> users;
    std::atomic<int> taken = 0;
    for (int i = 0; i < logins; ++i)
        users.emplace_back([&, i] { taken += post("request=2", QStringLiteral("user%1").arg(i), QStringLiteral("pass %1").arg(i)).status == 200; });
    taken += post("request=2", "mt1", "secret pass").status == 200;
    for (std::thread& user : users) user.join();
    guessing = false;
    for (std::thread& guesser : guessers) guesser.join();
    EXPECT_EQ(taken, logins + 1);
    EXPECT_EQ(guessesTaken, 0);
}

// A guess held back holds no worker: beside ten times as many guessers of mt1 as the
// servlet has workers, each guess held back a second or more, mt2's pings are answered
// while the guessers wait, long before a guess is.
TEST_F(DevServerTest, GuessesHeldBackLeaveTheWorkersToOtherLogins) {
    server.reset();
    server = startServer({.workers = 4});
    ASSERT_EQ(post("request=2", "mt2", "other").status, 200);
    std::atomic<bool> guessing = true;
    std::atomic<int> heldLong = 0;  // guesses answered a second or more after they were sent
    std::vector<std::thread> guessers;
    for (int g = 0; g < 40; ++g)
        guessers.emplace_back([&, g, url = server->servletUrl()] {
            for (int n = 0; guessing; ++n) {
                const auto sent = std::chrono::steady_clock::now();
                const HttpResult refused = devserver::testing::perform(
                    {.url = url, .body = "request=2", .login = "mt1", .password = QStringLiteral("guess %1 %2").arg(g).arg(n), .timeoutMs = 60000});
                heldLong += refused.status == 401 && std::chrono::steady_clock::now() - sent >= std::chrono::seconds(1);
            }
        });
    for (const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30); heldLong < 8 && std::chrono::steady_clock::now() < bound;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GE(heldLong, 8) << "the guard holds the guesses back";
    std::chrono::steady_clock::duration longest{};
    for (int ping = 0; ping < 10; ++ping) {
        const auto sent = std::chrono::steady_clock::now();
        EXPECT_EQ(post("request=2", "mt2", "other").status, 200);
        longest = std::max(longest, std::chrono::steady_clock::now() - sent);
    }
    EXPECT_LT(longest, std::chrono::seconds(1)) << "a guess is held back for up to 4 s";
    guessing = false;
    server->stop();  // ends the guesses still held
    for (std::thread& guesser : guessers) guesser.join();
}

// A dictation's work queues are the work-list request's modes its folder names; without the
// file every queue lists it, and a request that names no mode lists them all.
TEST_F(DevServerTest, TheWorkListOfAModeHoldsTheDictationsOfItsQueue) {
    server->data().addDictation("14");
    server->data().setDictationText("12", "modes.txt", "4 5\n");
    server->data().setDictationText("14", "modes.txt", "");
    const auto listed = [&](const QByteArray& mode) {
        const QByteArray rows = post("request=200&transcriptionistLogin=mt1&includeAll=0&locationID=1&maxDesired=-1" + mode).body;
        QStringList ids;
        for (const char* id : {"12", "13", "14"})
            if (rows.contains(QByteArray("<utteranceID>") + id + "</utteranceID>")) ids << id;
        return ids;
    };
    EXPECT_EQ(listed("&mode=4"), (QStringList{"12", "13"}));
    EXPECT_EQ(listed("&mode=0"), QStringList{"13"});
    EXPECT_EQ(listed(""), (QStringList{"12", "13", "14"}));
}

// The servlet keeps the files it reads for every work list in memory; a person or a test
// editing the data folder behind it is still seen at the next request, however soon, and
// whether the file is rewritten in place at the same size or removed.
TEST_F(DevServerTest, TheWorkListSeesFilesChangedBehindTheServlet) {
    const auto listed = [&] {
        const QByteArray rows = post("request=200&transcriptionistLogin=mt1&includeAll=0&locationID=1&maxDesired=-1").body;
        QStringList seen;
        for (const char* id : {"12", "13"})
            if (rows.contains(QByteArray("<utteranceID>") + id + "</utteranceID>")) seen << id;
        for (const char* name : {"Doe", "Roe", "Poe", "Moe"})
            if (rows.contains(QByteArray("<patientName>") + name + "</patientName>")) seen << name;
        return seen.join(u' ').toStdString();
    };
    const auto record = [](const char* id, const char* name) {
        return QByteArray("<WorkQueueItem><utteranceID>") + id + "</utteranceID><patientName>" + name + "</patientName></WorkQueueItem>";
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the seeded files settled, so the servlet keeps them
    ASSERT_EQ(listed(), "12 13 Doe Roe");
    const struct {
        const char* file;
        QByteArray content;  // empty: the file is removed
        const char* expected;
    } steps[] = {
        {"queue/13/record.xml", record("13", "Poe"), "12 13 Doe Poe"},
        {"queue/13/record.xml", record("13", "Moe"), "12 13 Doe Moe"},
        {"queue/12/status.txt", "CheckedIn", "13 Moe"},
        {"locks/13.lock", "mt2", ""},
        {"queue/12/status.txt", "Available", "12 Doe"},
        {"locks/13.lock", {}, "12 13 Doe Moe"},
    };
    for (const auto& step : steps) {
        if (step.content.isEmpty()) QFile::remove(temp.file(QStringLiteral("data/") + step.file));
        else temp.write(QStringLiteral("data/") + step.file, step.content);
        EXPECT_EQ(listed(), step.expected) << step.file << " " << step.content.constData();
    }
}

TEST_F(DevServerTest, CheckOutCheckInAndLocks) {
    const auto control = [&](const char* operation, const char* id, const QString& login, const QString& password,
                             const QString& note = {}, const char* mode = "0") {
        return post(formBody({{"request", "201"}, {"locationID", "1"}, {"utteranceID", id}, {"transcriptionistLogin", login},
                              {"operation", operation}, {"mode", mode}, {"documentVersion", "1"}, {"holdNote", note}}),
                    login, password);
    };
    const auto workList = [&](const QString& login, const QString& password, const char* includeAll = "0",
                              const char* mode = "0") {
        return post("request=200&transcriptionistLogin=" + login.toUtf8() + "&includeAll=" + includeAll +
                        "&locationID=1&maxDesired=10&mode=" + mode,
                    login, password).body;
    };
    EXPECT_TRUE(workList("mt2", "other").contains("<utteranceID>12</utteranceID>"));
    EXPECT_EQ(control("1", "12", "mt1", "secret pass").status, 200);
    EXPECT_EQ(server->data().lockOwner("12"), "mt1");

    const HttpResult taken = control("1", "12", "mt2", "other");
    EXPECT_EQ(taken.status, 500);
    EXPECT_TRUE(taken.body.contains("<ErrorResponse><ErrorMessage>Dictation 12 is checked out by another user.</ErrorMessage>"));
    EXPECT_FALSE(workList("mt2", "other").contains("<utteranceID>12</utteranceID>"));
    EXPECT_FALSE(workList("mt1", "secret pass").contains("<utteranceID>12</utteranceID>"))
        << "a get-next of the holder is not handed its own checked-out dictation again";
    EXPECT_TRUE(workList("mt1", "secret pass", "1").contains("<utteranceID>12</utteranceID>"));
    const QByteArray locked = post("request=209&locationID=1&transcriptionistLogin=mt1").body;
    EXPECT_TRUE(locked.contains("<utteranceID>12</utteranceID>"));
    EXPECT_FALSE(locked.contains("<utteranceID>13</utteranceID>"));

    // The dictation information tells its state and holder, which a client asks before it
    // believes a refusal of its check-in.
    EXPECT_TRUE(post("request=421&utteranceID=12").body.contains(
        "<sourceControlStatus>CheckedOut</sourceControlStatus><checkedOutBy>mt1</checkedOutBy>"));
    EXPECT_EQ(control("2", "12", "mt2", "other").status, 500) << "only the holder checks in";
    EXPECT_EQ(control("2", "12", "mt1", "secret pass").status, 200);
    EXPECT_TRUE(server->data().lockOwner("12").isEmpty());
    EXPECT_FALSE(workList("mt1", "secret pass").contains("<utteranceID>12</utteranceID>"));
    EXPECT_TRUE(post("request=421&utteranceID=12").body.contains(
        "<sourceControlStatus>CheckedIn</sourceControlStatus><checkedOutBy></checkedOutBy>"))
        << post("request=421&utteranceID=12").body.constData();
    // A checked-in dictation is finished: an unlock (as a release at exit sends) leaves it so.
    const HttpResult unlock = control("3", "12", "mt1", "secret pass");
    EXPECT_EQ(unlock.status, 500);
    EXPECT_TRUE(unlock.body.contains("Dictation 12 is checked in and cannot be unlocked.")) << unlock.body.constData();
    EXPECT_EQ(server->data().dictationStatus("12"), "CheckedIn");
    EXPECT_FALSE(workList("mt1", "secret pass").contains("<utteranceID>12</utteranceID>"));

    ASSERT_EQ(control("1", "13", "mt1", "secret pass").status, 200);
    ASSERT_EQ(control("4", "13", "mt1", "secret pass", "Need <the> MRN & date").status, 200);
    EXPECT_EQ(control("3", "13", "mt1", "secret pass").status, 500) << "a pended dictation is checked in too";
    EXPECT_EQ(server->data().dictationStatus("13"), "Pending");
    const QByteArray properties = post("request=421&utteranceID=13").body;
    EXPECT_TRUE(properties.contains("<problemNote>Need &lt;the&gt; MRN &amp; date</problemNote>")) << properties.constData();
    EXPECT_FALSE(workList("mt1", "secret pass").contains("<utteranceID>13</utteranceID>")) << "pended, out of transcription";
    EXPECT_TRUE(workList("mt1", "secret pass", "0", "1").contains("<utteranceID>13</utteranceID>")) << "and in the pending list";
    // The client's note is a list of items: the pending list shows their texts, one a line.
    ASSERT_EQ(control("1", "13", "mt1", "secret pass", {}, "1").status, 200);
    ASSERT_EQ(control("4", "13", "mt1", "secret pass",
                      "<?xml version=\"1.0\" ?>\r\n<holdNote>\r\n<item><type>3</type><text><![CDATA[Not heard. ]]></text></item>"
                      "<item><type>3</type><text><![CDATA[Ask for the dose]]></text></item>\r\n</holdNote>")
                  .status,
              200);
    EXPECT_TRUE(workList("mt1", "secret pass", "0", "1").contains("<problemNote>Not heard.&#13;\nAsk for the dose</problemNote>"))
        << workList("mt1", "secret pass", "0", "1").constData();

    EXPECT_EQ(control("1", "99", "mt1", "secret pass").status, 500);
    EXPECT_EQ(control("77", "13", "mt1", "secret pass").status, 500);
}

// The pending-list reviewer takes a pended dictation, pends it again with reasons and no
// note, and the cache takes it back until the exit's unlock: the dictation stays Pending
// under each lock, with the note it was first pended with; a dictation to transcribe is
// checked out and back to Available as before.
TEST_F(DevServerTest, APendedDictationKeepsItsStateAndItsNoteUnderEveryLock) {
    const auto control = [&](const char* operation, const char* field = nullptr, const QString& value = {}) {
        QByteArray body = QByteArray("request=201&utteranceID=13&operation=") + operation;
        if (field) body += QByteArray("&") + field + '=' + QUrl::toPercentEncoding(value);
        return post(body).status;
    };
    const auto pendingList = [&] { return post("request=200&includeAll=0&maxDesired=10&mode=1", "mt2", "other").body; };
    // The state as the dictation information tells it, and the lock's holder.
    const auto state = [&] {
        static const QRegularExpression shown(QStringLiteral("<sourceControlStatus>([^<]*)</sourceControlStatus><checkedOutBy>([^<]*)<"));
        const QRegularExpressionMatch told = shown.match(QString::fromUtf8(post("request=421&utteranceID=13").body));
        return told.captured(1) + u'|' + told.captured(2);
    };
    const QString note = QStringLiteral("Held for the signed referral; send a copy to the referring physician.");
    ASSERT_EQ(control("1"), 200);
    ASSERT_EQ(control("4", "holdNote", note), 200);
    ASSERT_EQ(state(), "Pending|");

    ASSERT_EQ(control("1", "mode", "1"), 200);
    EXPECT_EQ(state(), "Pending|mt1") << "held, and still pended";
    EXPECT_FALSE(pendingList().contains("<utteranceID>13</utteranceID>")) << "another reviewer cannot take it";
    const QByteArray reasons = "<pendingReasons><pendingReason><comment>Wrong work type</comment></pendingReason></pendingReasons>";
    // The upload of the pending reasons sends no note; an empty one keeps it too.
    ASSERT_EQ(control("4", "pendingReasons", QString::fromUtf8(reasons)), 200);
    EXPECT_EQ(server->data().dictationText("13", "holdNote.txt"), note);
    EXPECT_EQ(server->data().dictationText("13", "pendingReasons.xml").toUtf8(), reasons);
    ASSERT_EQ(control("1", "mode", "1"), 200);
    ASSERT_EQ(control("4", "holdNote", ""), 200);
    EXPECT_EQ(server->data().dictationText("13", "holdNote.txt"), note);

    // The cache takes it back, and the exit unlocks it: pended, on the pending list again.
    ASSERT_EQ(control("1", "mode", "1"), 200);
    EXPECT_EQ(state(), "Pending|mt1");
    EXPECT_EQ(control("3"), 200);
    EXPECT_EQ(state(), "Pending|");
    EXPECT_TRUE(pendingList().contains("<utteranceID>13</utteranceID>"));
    EXPECT_EQ(control("3"), 500) << "an unlock of a dictation nobody holds is refused, as for a checked-in one";
    EXPECT_EQ(state(), "Pending|");

    // A note brought by the check-in replaces the stored one.
    ASSERT_EQ(control("1", "mode", "1"), 200);
    ASSERT_EQ(control("4", "holdNote", "Ask for the dose"), 200);
    EXPECT_EQ(server->data().dictationText("13", "holdNote.txt"), "Ask for the dose");

    const auto stateOf12 = [&] { return server->data().dictationStatus("12") + u'|' + server->data().lockOwner("12"); };
    ASSERT_EQ(post("request=201&utteranceID=12&operation=1").status, 200);
    EXPECT_EQ(stateOf12(), "CheckedOut|mt1");
    ASSERT_EQ(post("request=201&utteranceID=12&operation=3").status, 200);
    EXPECT_EQ(stateOf12(), "Available|");
}

// The sample dictations write their status with a line end, as a person's editor does: a
// checked-in one is still a dictation to link to.
TEST_F(DevServerTest, TheDictationSearchOffersOnlyCheckedInDictationsForALink) {
    for (const char* id : {"31", "32"}) server->data().addDictation(id, {{"medicalRecordNumber", "M9"}});
    devserver::DataFolder::writePrivateFile(server->data().root() + "/queue/31/status.txt", "CheckedIn\n");
    devserver::DataFolder::writePrivateFile(server->data().root() + "/queue/32/status.txt", "Available");
    const QByteArray found = post("request=421&linkStatus=Y&medicalRecordNumber=m9&useCustomDateFormatting=N").body;
    const auto linkStatusOf = [&](const QString& id) {
        return QRegularExpression("<utteranceID>" + id + "</utteranceID>(?:(?!</WorkQueueItem>).)*<linkStatus>(\\d)</linkStatus>")
            .match(QString::fromUtf8(found))
            .captured(1);
    };
    EXPECT_EQ(linkStatusOf("31"), "0") << found.constData();
    EXPECT_EQ(linkStatusOf("32"), "1") << found.constData();
}

TEST_F(DevServerTest, FileDownloadsByType) {
    const struct { const char* type; int status; QByteArray start; } cases[] = {
        {"1", 200, allBytes()},
        {"13", 200, "{\\rtf1 markup}"},
        // A part the dictation lacks ends in the server's words the client tells it by.
        {"2", 500, "<?xml version=\"1.0\"?>\r\n<ErrorResponse><ErrorMessage>No .wal file for dictation 12. Database record not found in request 0202.</"},
        {"7", 500, "<?xml version=\"1.0\"?>\r\n<ErrorResponse><ErrorMessage>No .doc file for dictation 12. Rtf file not found in request 0202.</"},
        {"4", 500, "<?xml version=\"1.0\"?>\r\n<ErrorResponse><ErrorMessage>Unknown file type 4."},
        {"3", 500, "<?xml version=\"1.0\"?>\r\n<ErrorResponse><ErrorMessage>No .tem file for dictation 12. No prototype file found in request 0202.</"},
    };
    for (const auto& c : cases) {
        const HttpResult r = post("request=202&locationID=1&transcriptionistLogin=mt1&utteranceID=12&fileType=" +
                                  QByteArray(c.type) + "&version=1");
        EXPECT_EQ(r.status, c.status) << c.type;
        EXPECT_TRUE(r.body.startsWith(c.start)) << c.type << r.body.left(120).constData();
    }
    // The template document of file type 3 is a part a dictation may have: then it is sent.
    server->data().addDictationFile("13", ".tem", "{\\rtf1 template}");
    const HttpResult tem = post("request=202&locationID=1&transcriptionistLogin=mt1&utteranceID=13&fileType=3&version=1");
    EXPECT_EQ(tem.status, 200);
    EXPECT_EQ(tem.body, "{\\rtf1 template}");
    // Identifiers are checked before they reach a path.
    const HttpResult outside = post("request=202&utteranceID=..%2F..%2Fusers.txt%00&fileType=1");
    EXPECT_EQ(outside.status, 500);
    EXPECT_FALSE(outside.body.contains("secret"));
}

// Request 221 with the dictation's id alone asks for its header; with criteria it is the
// online search, whose rows the header request never answers with.
TEST_F(DevServerTest, TheHeaderRequestAnswersTheDictationsOwnHeaderAndASearchItsRows) {
    const auto row = [](const char* visit) {
        return QByteArray("<resultRow><fieldValuePair><fieldTypeID>10</fieldTypeID><value>DOE, JANE</value></fieldValuePair>"
                          "<fieldValuePair><fieldTypeID>12</fieldTypeID><value>") + visit + "</value></fieldValuePair></resultRow>";
    };
    // A header file copied from another dictation names that one: the answer names the one asked for.
    server->data().setDictationText("12", "header.xml",
                                    "<InfoResponse><dictation><utteranceID>99</utteranceID><fieldValuePair><fieldTypeID>10"
                                    "</fieldTypeID><value>Doe &amp; Roe</value></fieldValuePair></dictation><searchResults>" +
                                        row("V1") + "</searchResults><extra>kept</extra></InfoResponse>");
    devserver::DataFolder::writePrivateFile(server->data().path("onlineSearch.xml"),
                                            "<searchResults>" + row("S1") + row("S2") + "</searchResults>");
    const QByteArray header = post("request=221&utteranceID=12&useCustomDateFormatting=N").body;
    EXPECT_EQ(header, "<?xml version=\"1.0\"?>\r\n<InfoResponse><dictation><utteranceID>12</utteranceID><fieldValuePair>"
                      "<fieldTypeID>10</fieldTypeID><value>Doe &amp; Roe</value></fieldValuePair></dictation><searchResults>" +
                          row("V1") + "</searchResults><extra>kept</extra></InfoResponse>");
    EXPECT_EQ(post("request=221&utteranceID=13&useCustomDateFormatting=N").body,
              "<?xml version=\"1.0\"?>\r\n<InfoResponse><dictation><utteranceID>13</utteranceID></dictation><searchResults/>"
              "</InfoResponse>")
        << "a dictation without header data has an empty header";
    const QByteArray search = post("request=221&utteranceID=12&patientLastName=do&useCustomDateFormatting=N").body;
    EXPECT_TRUE(search.contains(row("S2"))) << search.constData();
    EXPECT_FALSE(search.contains(row("V1")));
    EXPECT_EQ(post("request=221&utteranceID=77").status, 500);
    server->data().setDictationText("13", "header.xml", "<InfoResponse><dictation>");
    EXPECT_EQ(post("request=221&utteranceID=13").status, 500);
}

// A write that fails is told to the client by the file's place in the data folder, never by
// where on the disk the folder lies.
TEST_F(DevServerTest, AFailedWriteNamesNoAbsolutePath) {
    server->data().setLock("12", "mt1");  // the uploads are its holder's
    temp.write("data/uploads/12", "a file where the dictation's folder would be");
    const HttpResult failed = post("request=203&utteranceID=12&rtf=N&fileContent=text");
    EXPECT_EQ(failed.status, 500);
    EXPECT_TRUE(failed.body.contains("The server could not store 0001_Local_12.xrn.")) << failed.body.constData();
    EXPECT_FALSE(failed.body.contains(temp.path().toUtf8())) << failed.body.constData();
}

TEST_F(DevServerTest, UploadsAreStoredAndLogged) {
    server->data().setLock("12", "mt1");  // the uploads are its holder's
    const QByteArray text = "line one & two = 100% \r\nline <b>";
    ASSERT_EQ(post(formBody({{"request", "203"}, {"locationID", "1"}, {"utteranceID", "12"}, {"linkedDocument", ""},
                             {"transcriptionistLogin", "mt1"}, {"version", "10"}, {"fileContent", QString::fromUtf8(text)},
                             {"audioSpeed", "100"}, {"transcriptionDuration", "30"}, {"documentVersion", "1"}, {"mode", "0"}}))
                  .status,
              200);
    EXPECT_EQ(temp.read("data/uploads/12/0001_Local_12.xrn"), text);

    const QByteArray rtf = "{\\rtf1 " + allBytes() + "}";
    const HttpResult binary = post(clientMultipart({{"request", "203"}, {"locationID", "1"}, {"utteranceID", "12"},
                                                    {"transcriptionistLogin", "mt1"}, {"version", "10"}, {"audioSpeed", "100"},
                                                    {"QAReview", "Y"}, {"rtf", "Y"}, {"transcriptionDuration", "30"},
                                                    {"documentVersion", "1"}, {"mode", "0"}},
                                                   "C:\\Quillon\\Local_12.Markup.RTF", "multipart/form-data", rtf),
                                   "mt1", "secret pass", multipartType);
    EXPECT_EQ(binary.status, 200) << binary.body.constData();
    const devserver::LoggedRequest logged = server->log().entries().last();
    EXPECT_EQ(logged.fieldNames(), (QStringList{"request", "locationID", "utteranceID", "transcriptionistLogin", "version",
                                                 "audioSpeed", "QAReview", "rtf", "transcriptionDuration", "documentVersion", "mode"}));
    ASSERT_EQ(logged.files.size(), 1);
    EXPECT_EQ(logged.files[0].fileName, "C:\\Quillon\\Local_12.Markup.RTF");
    EXPECT_EQ(logged.files[0].contentType, "multipart/form-data");
    EXPECT_EQ(logged.files[0].size, rtf.size());
    EXPECT_EQ(temp.read("data/uploads/12/0002_Local_12.Markup.RTF"), rtf);

    const HttpResult other = post(clientMultipart({{"request", "3"}, {"locationID", "1"}, {"fileTypeID", "15"},
                                                   {"transcriptionistLogin", "mt1"}, {"clientMachine", "ws1"}, {"institution", "1"}},
                                                  "/tmp/../../etc/snapshot.zip", "application/zip", "PK\x03\x04"),
                                  "mt1", "secret pass", multipartType);
    EXPECT_EQ(other.status, 200);
    EXPECT_EQ(temp.read("data/uploads/binary/0003_upload.zip"), QByteArray("PK\x03\x04"));
    EXPECT_EQ(post("request=203&utteranceID=999&fileContent=x").status, 500);

    // The standard layout: one delimiter between parts and the closing delimiter.
    const QByteArray standard = "--XyZ123\r\nContent-Disposition: form-data; name=\"request\"\r\n\r\n203\r\n"
                                "--XyZ123\r\nContent-Disposition: form-data; name=\"utteranceID\"\r\n\r\n12\r\n"
                                "--XyZ123\r\nContent-Disposition: form-data; name=\"rtf\"\r\n\r\nY\r\n"
                                "--XyZ123\r\nContent-Disposition: form-data; name=\"file\"; filename=\"Local_12.rtf\"\r\n"
                                "Content-Type: application/rtf\r\n\r\n" + rtf + "\r\n--XyZ123--\r\n";
    ASSERT_EQ(post(standard, "mt1", "secret pass", "multipart/form-data; boundary=XyZ123").status, 200);
    EXPECT_EQ(server->log().entries().last().fieldNames(), (QStringList{"request", "utteranceID", "rtf"}));
    EXPECT_EQ(temp.read("data/uploads/12/0004_Local_12.rtf"), rtf);
}

// A client resends an upload whose answer it did not get: the servlet keeps one copy and
// answers as it did the first time, through a fault, a lost answer and a restart. Other bytes,
// another part or another document version are an upload of their own.
TEST_F(DevServerTest, AResentUploadIsAnsweredAsTheFirstAndStoredOnce) {
    server->data().setLock("12", "mt1");  // the uploads are its holder's
    const auto upload = [&](const QString& text, const char* version = "1", const char* rtf = "N") {
        return post(formBody({{"request", "203"}, {"locationID", "1"}, {"utteranceID", "12"}, {"transcriptionistLogin", "mt1"},
                              {"version", "10"}, {"rtf", rtf}, {"fileContent", text}, {"transcriptionDuration", "30"},
                              {"documentVersion", version}, {"mode", "0"}}));
    };
    const auto stored = [&] { return QDir(temp.file("data/uploads/12")).entryList(QDir::Files, QDir::Name); };
    const HttpResult first = upload("first draft");
    ASSERT_EQ(first.status, 200);
    server->faults().add(203, {Fault::Kind::Status, 503, "", 0, 1});
    EXPECT_EQ(upload("first draft").status, 503);
    server->faults().add(203, {Fault::Kind::Drop, 0, "", 0, 1});
    EXPECT_EQ(upload("first draft").curlCode, CURLE_GOT_NOTHING);
    const HttpResult resent = upload("first draft");
    EXPECT_EQ(resent.status, 200);
    EXPECT_EQ(resent.body, first.body);
    server.reset();
    server = startServer({});
    EXPECT_EQ(upload("first draft").body, first.body);
    EXPECT_EQ(stored(), QStringList{"0001_Local_12.xrn"});

    struct Case {
        const char* what;
        const char* text;
        const char* version;
        const char* rtf;
    } const others[] = {
        {"other bytes", "second draft", "1", "N"},
        {"the first bytes again after other ones", "first draft", "1", "N"},
        {"the same bytes for the next document version", "first draft", "2", "N"},
        {"the same bytes as another part", "first draft", "2", "Y"},
    };
    for (const Case& c : others) {
        const qsizetype before = stored().size();
        EXPECT_EQ(upload(c.text, c.version, c.rtf).status, 200) << c.what;
        EXPECT_EQ(stored().size(), before + 1) << c.what;
    }
    EXPECT_EQ(temp.read("data/uploads/12/" + stored().last()), "first draft");
}

// A document part past what a request is held in memory is read from the spool: its digest
// tells a resend from it, its lines are counted, and it is stored and held as sent.
TEST_F(DevServerTest, ALargeDocumentPartIsStoredAndToldFromTheSpool) {
    server->data().setLock("12", "mt1");  // the uploads are its holder's
    QByteArray rtf = "{\\rtf1\r\n";
    qint64 lines = 2;  // the first and the last, "}"
    for (int i = 0; rtf.size() < (3 << 20); ++i) {
        const bool blank = i % 3 == 0;
        rtf += blank ? QByteArray(" \t \r\n") : "\\par line " + QByteArray::number(i) + "\r\n";
        lines += !blank;
    }
    rtf += "}";
    const QByteArray body = clientMultipart({{"request", "203"}, {"utteranceID", "12"}, {"rtf", "Y"}, {"documentVersion", "1"}},
                                            "Local_12.rtf", "application/rtf", rtf);
    const HttpResult first = post(body, "mt1", "secret pass", multipartType);
    ASSERT_EQ(first.status, 200) << first.body.constData();
    EXPECT_EQ(post(body, "mt1", "secret pass", multipartType).body, first.body);
    EXPECT_EQ(QDir(temp.file("data/uploads/12")).entryList(QDir::Files), QStringList{"0001_Local_12.rtf"});
    EXPECT_TRUE(temp.read("data/uploads/12/0001_Local_12.rtf") == rtf);
    EXPECT_TRUE(temp.read("data/queue/12/held/Local_12.rtf") == rtf);
    const QList<devserver::ReceivedUpload> received = devserver::receivedUploads(devserver::DataFolder(temp.file("data")), "12");
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].lines, lines);
    EXPECT_EQ(received[0].digest, QCryptographicHash::hash(rtf, QCryptographicHash::Sha256).toHex());
}

TEST_F(DevServerTest, FaultsApplyPerRequestNumber) {
    const struct { Fault fault; long status; QByteArray contains; } cases[] = {
        {{Fault::Kind::Status, 503, "Server busy", 0, 1}, 503, "<ErrorMessage>Server busy</ErrorMessage>"},
        {{Fault::Kind::Status, 500, "", 0, 1}, 500, "Error 500"},
        {{Fault::Kind::Unauthorized, 0, "", 0, 1}, 401, "Authorization Required"},
        {{Fault::Kind::LockedOut, 0, "", 0, 1}, 403, "You don't have permission to access /servlet/PenmanServlet"},
        {{Fault::Kind::None, 0, "", 150, 1}, 200, "<Ack>1</Ack>"},
    };
    for (const auto& c : cases) {
        server->faults().add(2, c.fault);
        const HttpResult r = post("request=2");
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.body.contains(c.contains)) << r.body.constData();
        EXPECT_EQ(post("request=2").status, 200) << "a fault for one request is used once";
    }
    server->faults().add(202, {Fault::Kind::Status, 500, "only downloads", 0, -1});
    EXPECT_EQ(post("request=2").status, 200);
    EXPECT_EQ(post("request=202&utteranceID=12&fileType=1").status, 500);
    EXPECT_EQ(post("request=202&utteranceID=12&fileType=1").status, 500);
    server->faults().clear();
    EXPECT_EQ(post("request=202&utteranceID=12&fileType=1").status, 200);
}

TEST_F(DevServerTest, BrokenTransfers) {
    server->faults().add(2, {Fault::Kind::None, 0, "", 2000, 1});
    HttpCall slow{.url = server->servletUrl(), .body = "request=2", .login = "mt1", .password = "secret pass", .timeoutMs = 200};
    EXPECT_EQ(devserver::testing::perform(slow).curlCode, CURLE_OPERATION_TIMEDOUT);

    server->faults().add(2, {Fault::Kind::Drop, 0, "", 0, 1});
    const HttpResult dropped = post("request=2");
    EXPECT_EQ(dropped.curlCode, CURLE_GOT_NOTHING);
    EXPECT_EQ(server->log().entries().last().status, 0);

    server->faults().add(202, {Fault::Kind::Truncate, 0, "", 0, 1});
    const HttpResult cut = post("request=202&utteranceID=12&fileType=1");
    EXPECT_EQ(cut.curlCode, CURLE_PARTIAL_FILE);
    EXPECT_EQ(cut.status, 200);
    EXPECT_EQ(cut.body, allBytes().left(128));
    EXPECT_EQ(post("request=2").status, 200) << "the server serves on after broken transfers";
}

TEST_F(DevServerTest, FixedAnswersAndUnknownRequests) {
    const HttpResult unknown = post("request=999");
    EXPECT_EQ(unknown.status, 500);
    EXPECT_TRUE(unknown.body.contains("<ErrorMessage>Request 999 is not supported by the development servlet.</ErrorMessage>"));
    EXPECT_EQ(post("nothing=1").status, 400);
    temp.write("data/answers/999.xml", "<?xml version=\"1.0\"?><InfoResponse><Count>3</Count></InfoResponse>");
    EXPECT_EQ(post("request=999").body, "<?xml version=\"1.0\"?><InfoResponse><Count>3</Count></InfoResponse>");
    temp.write("data/patients.xml", "<searchResults><resultRow><patientLastName>Doe</patientLastName><medicalRecordNumber>111"
                                    "</medicalRecordNumber></resultRow><resultRow><patientLastName>Roe</patientLastName>"
                                    "<medicalRecordNumber>222</medicalRecordNumber></resultRow></searchResults>");
    const QByteArray found = post("request=417&patientLastName=do&medicalRecordNumber=&visitCode=").body;
    EXPECT_TRUE(found.contains("<InfoResponse><searchResults><resultRow><patientLastName>Doe</patientLastName>"));
    EXPECT_FALSE(found.contains("Roe"));
}

TEST_F(DevServerTest, HttpsWithTheTestAuthority) {
    const auto files = devserver::testing::makeTestCertificates(temp.file("certs"));
    server.reset();
    devserver::ServerOptions options;
    options.https = true;
    options.certificateFile = files.certificateFile;
    options.keyFile = files.keyFile;
    server = startServer(options);
    ASSERT_TRUE(server->servletUrl().startsWith("https://127.0.0.1:"));
    HttpCall call{.url = server->servletUrl(), .body = "request=2", .login = "mt1", .password = "secret pass", .caFile = files.caFile};
    const HttpResult trusted = devserver::testing::perform(call);
    EXPECT_EQ(trusted.curlCode, CURLE_OK);
    EXPECT_EQ(trusted.status, 200);
    call.caFile.clear();
    EXPECT_EQ(devserver::testing::perform(call).curlCode, CURLE_PEER_FAILED_VERIFICATION);
}

TEST_F(DevServerTest, RecordsWithADeclarationEnterTheListsAsElements) {
    temp.write("data/queue/12/record.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- kept by hand -->\n"
                                           "<WorkQueueItem><utteranceID>12</utteranceID><patientName>Doe</patientName></WorkQueueItem>\n");
    ASSERT_EQ(post("request=201&utteranceID=12&transcriptionistLogin=mt1&operation=1&clientMachine=ws1").status, 200);
    // Work-list entries are rows, locked-list entries utterances that name the machine of the lock.
    const std::tuple<QByteArray, QByteArray, QByteArray> lists[] = {
        {post("request=200&transcriptionistLogin=mt1&includeAll=1&maxDesired=10").body, "Row", ""},
        {post("request=209&transcriptionistLogin=mt1").body, "Utterance", "<clientMachine>ws1</clientMachine>"}};
    for (const auto& [body, element, listValues] : lists) {
        EXPECT_EQ(body.count("<?xml"), 1) << body.constData();
        EXPECT_TRUE(body.contains("<InfoResponse><" + element + "><utteranceID>12</utteranceID><patientName>Doe</patientName>" +
                                  listValues + "</" + element + ">"))
            << body.constData();
        QXmlStreamReader reader(body);
        while (!reader.atEnd()) reader.readNext();
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    }
}

TEST_F(DevServerTest, UsersIdentifiersAndFileModes) {
    auto& data = server->data();
    for (const auto& [login, password] : std::initializer_list<std::pair<QString, QString>>{
             {"mt3", ""}, {"", "pw"}, {"a:b", "pw"}, {"a\tb", "pw"}, {"a\nb", "pw"}, {QString("a") + QChar(0x7f), "pw"}})
        EXPECT_THROW(data.addUser(login, password), std::invalid_argument) << login.toStdString();
    EXPECT_FALSE(temp.read("data/users.txt").contains("mt3"));
    data.addUser("mt1", "changed");
    EXPECT_EQ(post("request=2", "mt1", "secret pass").status, 401) << "a replaced password stops working";
    EXPECT_EQ(post("request=2", "mt1", "changed").status, 200);
    EXPECT_EQ(post("request=2", "mt1", "").status, 401);

    for (const auto& [text, valid] : std::initializer_list<std::pair<QString, bool>>{
             {"12", true}, {"1234567890", true}, {"12\n", false}, {"\n12", false}, {"", false}, {"12345678901", false}, {"1a", false}})
        EXPECT_EQ(devserver::DataFolder::isIdentifier(text), valid) << text.toStdString();

    for (const char* file : {"data/users.txt", "data/institution.xml", "data/queue/12/record.xml", "data/log/requests.log"})
        EXPECT_EQ(modeOf(temp.file(file)), 0600) << file;
    EXPECT_EQ(modeOf(server->controlTokenFile()), 0600);
    EXPECT_EQ(QFileInfo(server->controlTokenFile()).path(), temp.path()) << "the token lies beside the data folder";
    for (const char* folder : {"data", "data/queue", "data/queue/12", "data/queue/12/samples", "data/log"})
        EXPECT_EQ(modeOf(temp.file(folder)), 0700) << folder;
}

TEST_F(DevServerTest, TheControlPathNeedsItsTokenAndChecksFaultPlans) {
    HttpCall anonymous{.url = server->baseUrl() + "/control/fault", .body = "request=2&kind=drop"};
    EXPECT_EQ(devserver::testing::perform(anonymous).status, 403);
    anonymous.headers = {"X-Control-Token: 0123"};
    EXPECT_EQ(devserver::testing::perform(anonymous).status, 403);
    anonymous.url = server->baseUrl() + "/control/log";
    anonymous.get = true;
    EXPECT_EQ(devserver::testing::perform(anonymous).status, 403);

    const struct { const char* body; long status; } plans[] = {
        {"request=2&kind=status&status=99", 400},   {"request=2&kind=status&status=600", 400},
        {"request=2&kind=status&status=abc", 400},  {"request=555&kind=drop", 400},
        {"request=two&kind=drop", 400},             {"request=2&kind=none&delay=soon", 400},
        {"request=2&kind=drop&times=-2", 400},      {"request=2&kind=drop&times=0", 200},
        {"request=2&kind=status&status=418&times=1", 200},
    };
    for (const auto& plan : plans) EXPECT_EQ(control("/control/fault", plan.body).status, plan.status) << plan.body;
    EXPECT_EQ(post("request=2").status, 418);
    EXPECT_EQ(post("request=2").status, 200) << "times=0 planned nothing";
    temp.write("data/answers/555.xml", "<InfoResponse/>");
    EXPECT_EQ(control("/control/fault", "request=555&kind=drop").status, 200) << "a fixed answer makes the number known";

    ASSERT_FALSE(temp.read("data/log/requests.log").isEmpty());
    HttpCall clear{.url = server->baseUrl() + "/control/clear", .postWithoutBody = true,
                   .headers = {"X-Control-Token: " + temp.read(QFileInfo(server->controlTokenFile()).fileName())}};
    EXPECT_EQ(devserver::testing::perform(clear).status, 200);
    EXPECT_TRUE(server->log().entries().isEmpty());
    EXPECT_TRUE(temp.read("data/log/requests.log").isEmpty()) << "clearing empties the file too";
    EXPECT_EQ(control("/control/log", {}, true).body, "");
    EXPECT_EQ(post("request=555").status, 200) << "the cleared plan drops nothing";
}

TEST_F(DevServerTest, LargeBodiesAreRefusedBeforeTheyAreRead) {
    server.reset();
    server = startServer({.maxBodyBytes = 1000});
    server->data().setLock("12", "mt1");  // the uploads are its holder's
    const HttpResult refused = post("request=203&utteranceID=12&fileContent=" + QByteArray(5000, 'x'));
    EXPECT_EQ(refused.status, 413);
    EXPECT_TRUE(server->log().entries().last().fields.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(temp.file("data/uploads/12")));
    EXPECT_EQ(post("request=203&utteranceID=12&fileContent=" + QByteArray(500, 'x')).status, 200);
    // A body too large for a wrong login is refused for the login.
    EXPECT_EQ(post("request=2&x=" + QByteArray(5000, 'x'), "mt1", "wrong").status, 401);
}

// A file upload (a dump of the diagnostics program) has a bound of its own, above the bound
// of a form's body.
TEST_F(DevServerTest, AFileUploadIsTakenUpToItsOwnBound) {
    server.reset();
    server = startServer({.maxBodyBytes = 1000, .maxUploadBytes = 20000});
    const auto dump = [&](int size) {
        return post(clientMultipart({{"request", "3"}, {"locationID", "1"}, {"fileTypeID", "15"}}, "dump.zip", "application/zip",
                                    QByteArray(size, 'z')),
                    "mt1", "secret pass", multipartType)
            .status;
    };
    EXPECT_EQ(dump(10000), 200);
    EXPECT_EQ(dump(30000), 413);
    EXPECT_EQ(post("request=203&utteranceID=12&fileContent=" + QByteArray(5000, 'x')).status, 413) << "a form's body keeps its bound";
}

TEST_F(DevServerTest, ASecondServletCannotTakeABusyPort) {
    DevServer second({.dataFolder = temp.file("second"), .port = server->port()});
    try {
        second.start();
        FAIL() << "two servlets listen on one port";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString(e.what()).contains(QString::number(server->port()) + ": the port is in use")) << e.what();
    }
    EXPECT_EQ(post("request=2").status, 200);
}

TEST_F(DevServerTest, TricklingClientsAreCutOffWhileOthersAreAnswered) {
    server.reset();
    server = startServer({.requestHeadMs = 1000, .workers = 4});
    // More tricklers than workers: each sends one byte of a request at a time and never finishes.
    Tricklers tricklers(server->port(), 12, {}, "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n");
    // The client comes later than the tricklers, as it would to a servlet they hold, so their
    // time runs out first.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const HttpResult answered = post("request=2");
    EXPECT_EQ(answered.status, 200) << answered.curlCode;
    tricklers.expectEachCutOff();
}

// Logged-in clients trickling their bodies hold no worker: a ping is answered while they are
// still sending, and each is cut off once it has come slower than the servlet's least rate
// for longer than the stall bound.
TEST_F(DevServerTest, TricklingBodiesKeepNoWorkerFromOthers) {
    server.reset();
    server = startServer({.bodyStallMs = 3000, .workers = 2});
    const QByteArray head = "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " +
                            QByteArray("mt1:secret pass").toBase64() +
                            "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 100000\r\n\r\nrequest=203";
    Tricklers tricklers(server->port(), 6, head, "x");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // every body under way
    HttpCall ping{.url = server->servletUrl(), .body = "request=2", .login = "mt1", .password = "secret pass", .timeoutMs = 4000};
    const HttpResult answered = devserver::testing::perform(ping);
    EXPECT_EQ(answered.status, 200) << answered.curlCode;
    EXPECT_TRUE(tricklers.allOpen()) << "the ping did not wait for a trickler to be cut off";
    tricklers.expectEachCutOff();
    EXPECT_FALSE(QFileInfo::exists(temp.file("data/uploads/12"))) << "nothing of a body cut off is stored";
}

// A link in a served folder is followed only to a file inside the folder; a link out of it
// (to the users' file, or a folder beside) is not found, for pages and requests alike.
TEST_F(DevServerTest, LinksOutOfAServedFolderAreNotFollowed) {
    const QString root = server->data().root();
    const auto write = [&](const QString& relative, const QByteArray& content) {
        devserver::DataFolder::writePrivateFile(root + '/' + relative, content);
    };
    const auto link = [&](const QString& target, const QString& relative) {
        QDir().mkpath(QFileInfo(root + '/' + relative).path());
        ASSERT_TRUE(QFile::link(target, root + '/' + relative)) << relative.toStdString();
    };
    write("downloads/QuillonMT.pkg", "package");
    write("outside/secret.txt", "not for download");
    link(root + "/users.txt", "downloads/users.pkg");
    link("../users.txt", "documentation/Guide.pdf");
    link(root + "/outside", "templatepages/beside");
    link(root + "/users.txt", "templates/7");
    link(root + "/users.txt", "dictionaries/Medical.dic");
    link("QuillonMT.pkg", "downloads/Latest.pkg");
    const auto get = [&](const QString& path, const QString& login = "mt1") {
        HttpCall call{.url = server->baseUrl() + path, .login = login, .password = "secret pass", .get = true};
        return devserver::testing::perform(call);
    };
    for (const char* path : {"/common/users.pkg", "/documentation/Guide.pdf", "/Norvane/beside/secret.txt",
                             "/cgi-bin/getTemplate/7/Note.doc"}) {
        const HttpResult refused = get(QString::fromLatin1(path));
        EXPECT_EQ(refused.status, 404) << path;
        EXPECT_FALSE(refused.body.contains("mt1") || refused.body.contains("not for download")) << path;
    }
    for (const char* body : {"request=219&templateID=7", "request=232&fileName=Medical.dic"}) {
        const HttpResult refused = post(body);
        EXPECT_EQ(refused.status, 500) << body;
        EXPECT_FALSE(refused.body.contains("mt1\t")) << body;
    }
    const HttpResult inside = get("/common/Latest.pkg");
    EXPECT_EQ(inside.status, 200);
    EXPECT_EQ(inside.body, "package") << "a link to a file of the folder is served";
}

TEST(DevServerProgram, AddsUsersFromStandardInputAndServesWithTheControlPath) {
    testsupport::TempFolder temp;
    const QString program = testsupport::binaryFolder() + "/QuillonDevServer";
    QProcess addUser;
    addUser.start(program, {"--data", temp.file("data"), "--add-user", "demo"});
    addUser.write("pass word\r\n");
    addUser.closeWriteChannel();
    ASSERT_TRUE(addUser.waitForFinished(10000));
    EXPECT_EQ(addUser.exitCode(), 0);
    EXPECT_FALSE(temp.read("data/users.txt").contains("pass word"));

    QProcess serving;
    serving.start(program, {"--data", temp.file("data"), "--port", "0"});
    QString servlet;
    while (servlet.isEmpty() && (serving.canReadLine() || serving.waitForReadyRead(10000))) {
        const QString line = QString::fromUtf8(serving.readLine()).trimmed();
        if (line.startsWith("Servlet: ")) servlet = line.mid(9);
    }
    ASSERT_TRUE(servlet.startsWith("http://127.0.0.1:")) << servlet.toStdString();
    const QString base = servlet.left(servlet.indexOf("/servlet/"));
    const QByteArrayList token = {"X-Control-Token: " + temp.read("data.control-token")};

    HttpCall fault{.url = base + "/control/fault", .body = "request=2&kind=status&status=502&message=Gateway%20down&times=1",
                   .headers = token};
    EXPECT_EQ(devserver::testing::perform(fault).status, 200);
    HttpCall ping{.url = servlet, .body = "request=2", .login = "demo", .password = "pass word"};
    const HttpResult failed = devserver::testing::perform(ping);
    EXPECT_EQ(failed.status, 502);
    EXPECT_TRUE(failed.body.contains("<ErrorMessage>Gateway down</ErrorMessage>"));
    EXPECT_EQ(devserver::testing::perform(ping).status, 200);
    HttpCall log{.url = base + "/control/log", .get = true, .headers = token};
    const QByteArray lines = devserver::testing::perform(log).body;
    EXPECT_EQ(lines.count('\n'), 2);
    EXPECT_TRUE(lines.contains("\t502\tPOST\t/servlet/PenmanServlet\tdemo\trequest=2"));
    HttpCall badFault{.url = base + "/control/fault", .body = "request=2&kind=explode", .headers = token};
    EXPECT_EQ(devserver::testing::perform(badFault).status, 400);

    serving.terminate();
    EXPECT_TRUE(serving.waitForFinished(10000));
    EXPECT_EQ(serving.exitCode(), 0);
}

// The demo's lists and its users' profiles: written into a folder without any, with headers and
// the rules that choose them; files already there are the owner's and stay.
TEST(DevServerProgram, SeedsTheDemoListsAndProfilesOnlyWhereNoneAre) {
    testsupport::TempFolder temp;
    const QString program = testsupport::binaryFolder() + "/QuillonDevServer";
    const auto seed = [&] {
        QProcess seeding;
        seeding.start(program, {"--data", temp.file("data"), "--seed-demo"});
        EXPECT_TRUE(seeding.waitForFinished(10000));
        EXPECT_EQ(seeding.exitCode(), 0) << seeding.readAllStandardError().constData();
    };
    seed();
    EXPECT_EQ(temp.read("data/lists/Lists.xml"), devserver::demoLists());
    EXPECT_EQ(modeOf(temp.file("data/lists/Lists.xml")), 0600);
    EXPECT_EQ(temp.read("data/profiles/qa9/options.xml"), devserver::demoRoleOptions("qa9"));
    // The transcriptionist, whose queue holds 111, sees its MT instructions.
    EXPECT_TRUE(temp.read("data/profiles/demo/features.xml")
                    .contains("<optionName>mtInstruction</optionName><optionSetting>Y</optionSetting>"));
    temp.write("data/lists/Lists.xml", "<InfoResponse/>");
    temp.write("data/profiles/qa9/options.xml", "<InfoResponse/>");
    seed();
    EXPECT_EQ(temp.read("data/lists/Lists.xml"), "<InfoResponse/>");
    EXPECT_EQ(temp.read("data/profiles/qa9/options.xml"), "<InfoResponse/>");
}

TEST(DevServerProgram, RefusesBadArgumentsAndUnwritableFoldersClearly) {
    testsupport::TempFolder temp;
    temp.write("plain", "a file, not a folder");
    const QString data = temp.file("data");
    const struct { QStringList arguments; QByteArray input; const char* error; } cases[] = {
        {{"--data", data, "--port", "70000"}, {}, "--port takes a number from 1 to 65535"},
        {{"--data", data, "--port", "http"}, {}, "--port takes a number from 1 to 65535"},
        {{"--data", data, "--port", "-1"}, {}, "--port takes a number from 1 to 65535"},
        {{"--data", temp.file("plain/data"), "--port", "0"}, {}, "the data folder"},
        {{"--data", temp.file("plain/data"), "--add-user", "demo"}, "pw\n", "the data folder"},
        {{"--data", data, "--add-user", "demo"}, {}, "the password is empty"},
        {{"--data", data, "--add-user", "demo"}, "\r\n", "the password is empty"},
        {{"--data", data, "--add-user", "de:mo"}, "pw\n", "a login is not empty and holds no ':'"},
        {{"--data", data, "--add-user", ""}, "pw\n", "a login is not empty"},
    };
    for (const auto& c : cases) {
        QProcess program;
        program.start(testsupport::binaryFolder() + "/QuillonDevServer", c.arguments);
        program.write(c.input);
        program.closeWriteChannel();
        ASSERT_TRUE(program.waitForFinished(10000)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 2) << c.arguments.join(' ').toStdString();
        const QByteArray error = program.readAllStandardError();
        EXPECT_TRUE(error.contains(c.error)) << error.constData();
    }
    EXPECT_FALSE(QFileInfo::exists(data + "/users.txt"));
}

}  // namespace

TEST(DataFolderWrite, AShortWriteFailsAndKeepsTheOldFile) {
    testsupport::TempFolder temp;
    const QString path = temp.file("store/users.txt");
    devserver::DataFolder::writePrivateFile(path, "mt1:old\n");
    {
        const testsupport::FileSizeLimit limit(64);
        EXPECT_THROW(devserver::DataFolder::writePrivateFile(path, QByteArray(4096, 'x')), std::runtime_error);
    }
    EXPECT_EQ(temp.read("store/users.txt"), "mt1:old\n");
    EXPECT_EQ(QDir(temp.file("store")).entryList(QDir::Files | QDir::Hidden), QStringList{"users.txt"});
    EXPECT_EQ(modeOf(path), 0600);
}

TEST_F(DevServerTest, TemplatePagesGoToUsersTypedAndStayInTheirFolder) {
    devserver::DataFolder::writePrivateFile(server->data().root() + "/templatepages/QNNormals.html", "<p>pick</p>");
    devserver::DataFolder::writePrivateFile(server->data().root() + "/templatepages/t/Echo.rtf", "{\\rtf1 echo}");
    const auto get = [&](const QString& path, const QString& login = "mt1", const QString& password = "secret pass") {
        HttpCall call{.url = server->baseUrl() + path, .login = login, .password = password, .get = true};
        return devserver::testing::perform(call);
    };
    const HttpResult page = get("/Norvane/QNNormals.html?speaker=471");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<p>pick</p>");
    EXPECT_TRUE(page.headers.contains("text/html"));
    const HttpResult document = get("/Norvane/t/Echo.rtf");
    EXPECT_EQ(document.status, 200);
    EXPECT_TRUE(document.headers.contains("application/msword"));
    const HttpResult refused = get("/Norvane/QNNormals.html", "mt1", "wrong");
    EXPECT_EQ(refused.status, 401);
    EXPECT_TRUE(refused.headers.contains("Basic realm=\"templates\""));
    EXPECT_EQ(get("/Norvane/../users.txt").status, 404);
    EXPECT_EQ(get("/Norvane/%2E%2E/users.txt").status, 404);
    EXPECT_EQ(get("/Norvane/missing.html").status, 404);
}

// The user guide and the feature notes, as a desktop's viewer fetches them: without a login,
// typed as PDF, one page that names its document; nothing outside their folder.
TEST_F(DevServerTest, TheDocumentationPagesServeTheSeededDocumentsToAnyone) {
    devserver::seedDocumentation(server->data());
    const auto get = [&](const QString& path) {
        return devserver::testing::perform(HttpCall{.url = server->baseUrl() + path, .get = true});
    };
    for (const auto& [file, title] : {std::pair{"QuillonMT_USER_GUIDE_V100.pdf", "(Quillon MT User Guide)"},
                                      std::pair{"Feature_Notes_V100.pdf", "(Quillon MT Feature Notes)"}}) {
        const HttpResult document = get(QStringLiteral("/documentation/") + file);
        EXPECT_EQ(document.status, 200) << file;
        EXPECT_TRUE(document.headers.contains("application/pdf")) << file;
        EXPECT_TRUE(document.body.startsWith("%PDF-1.4\n")) << file;
        EXPECT_TRUE(document.body.contains(title)) << file;
        EXPECT_TRUE(document.body.trimmed().endsWith("%%EOF")) << file;
        // The cross-reference table points at each object it names.
        const qsizetype xref = document.body.lastIndexOf("\nxref\n") + 1;
        const QByteArray tail = document.body.mid(document.body.lastIndexOf("startxref\n") + 10);
        EXPECT_EQ(tail.left(tail.indexOf('\n')).toLongLong(), xref) << file;
        const QList<QByteArray> rows = document.body.mid(xref).split('\n').mid(3, 6);
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_TRUE(document.body.mid(rows[i].left(10).toLongLong()).startsWith(QByteArray::number(i + 1) + " 0 obj")) << file << i;
    }
    EXPECT_EQ(get("/documentation/../users.txt").status, 404);
    EXPECT_EQ(get("/documentation/%2E%2E/users.txt").status, 404);
    EXPECT_EQ(get("/documentation/Missing.pdf").status, 404);
}

TEST_F(DevServerTest, TheTemplateListLinksEachTemplateToItsDocument) {
    const QString root = server->data().root();
    devserver::DataFolder::writePrivateFile(root + "/lists/218.xml",
        "<InfoResponse><Count>3</Count>"
        "<Template><TemplateID>1</TemplateID><Filename>Clinic&lt;Note&gt;.doc</Filename><Path>\\Templates\\General</Path></Template>"
        "<Template><TemplateID>../users.txt</TemplateID><Filename>Bad.doc</Filename><Path>\\Templates</Path></Template>"
        "<Template><TemplateID>2</TemplateID><Filename>Missing.doc</Filename><Path>\\Templates</Path></Template>"
        "</InfoResponse>");
    devserver::DataFolder::writePrivateFile(root + "/templates/1", "{\\rtf1 clinic}");
    const auto get = [&](const QString& path, const QString& password = "secret pass") {
        HttpCall call{.url = server->baseUrl() + path, .login = "mt1", .password = password, .get = true};
        return devserver::testing::perform(call);
    };
    const HttpResult list = get("/cgi-bin/getTemplateList?locationID=1&utteranceID=101&speakerID=DRX&workTypeID=CONS");
    ASSERT_EQ(list.status, 200);
    EXPECT_TRUE(list.headers.contains("text/html"));
    EXPECT_TRUE(list.body.contains("<a id=\"template1\" href=\"/cgi-bin/getTemplate/1/Clinic%3CNote%3E.doc\">"
                                   "Clinic&lt;Note&gt; (General)</a>")) << list.body.constData();
    EXPECT_FALSE(list.body.contains("Bad.doc")) << "a row that names no document by its digits is left out";
    const HttpResult document = get("/cgi-bin/getTemplate/1/ClinicNote.doc");
    EXPECT_EQ(document.status, 200);
    EXPECT_EQ(document.body, "{\\rtf1 clinic}");
    EXPECT_TRUE(document.headers.contains("application/msword"));
    EXPECT_EQ(get("/cgi-bin/getTemplate/2/Missing.doc").status, 404);
    EXPECT_EQ(get("/cgi-bin/getTemplate/..%2Fusers.txt/Bad.doc").status, 404);
    EXPECT_EQ(get("/cgi-bin/getTemplate/../../users.txt").status, 404);
    EXPECT_EQ(get("/cgi-bin/getTemplateList", "wrong").status, 401);
    EXPECT_EQ(get("/cgi-bin/getTemplate/1/ClinicNote.doc", "wrong").status, 401);
}
