/*
 * Drives the development servlet over HTTP and compares its answers with its request log and with
 * the files in its data folder. The subjects are logins and the holding back of password guesses,
 * option profiles in their layers, planned faults, HTTPS, bounds on body sizes and clients that
 * send too slowly. A case that needs other settings or a restart first destroys the fixture's
 * server and then starts another on the same folder. Where a single call would show nothing,
 * threads send requests at the same moment or Tricklers keeps raw sockets half finished beside an
 * ordinary client.
 */
#include "devserver/tests/DevServerFixture.h"

using namespace devserver::testing;

namespace {

// after another, round and round, every 50 ms, and never finish their requests.
class Tricklers {
public:
    // Opens the connections and sends the text of "first" on each from the calling thread, then
    // starts one thread that trickles to all of them. The list of sockets is complete before that
    // thread starts and does not change afterwards, so it is read without a lock. The trickled
    // text needs at least one byte, because the position is taken modulo its size.
    Tricklers(int port, int count, const QByteArray& first, QByteArray trickled) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            // An empty first text is fine: the send returns 0, which equals its size. MSG_NOSIGNAL
            // keeps a connection closed by the server from ending the test process with SIGPIPE.
            EXPECT_EQ(::send(fd, first.constData(), size_t(first.size()), MSG_NOSIGNAL), first.size());
            m_fds.push_back(fd);
        }
        m_sender = std::thread([this, trickled = std::move(trickled)] {
            // The position wraps round, so a text of three bytes goes out as 0, 1, 2, 0 and so on
            // until the flag falls.
            for (qsizetype at = 0; m_trickling; at = (at + 1) % trickled.size()) {
                // Every socket gets the same byte in one round. The results are ignored, as the
                // server is expected to close these connections sooner or later, and MSG_DONTWAIT
                // keeps one full buffer from delaying the others.
                for (int fd : m_fds) ::send(fd, trickled.constData() + at, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    // The order matters: the thread must have ended before the sockets are closed. Otherwise it
    // could send to a descriptor number that the system had already given to another connection.
    ~Tricklers() {
        m_trickling = false;
        m_sender.join();
        for (int fd : m_fds) ::close(fd);
    }

    // True while no connection has been closed or answered. A receive that would have to wait
    // means open and silent; 0 would mean closed, and a positive result an answer already there.
    bool allOpen() const {
        return std::all_of(m_fds.begin(), m_fds.end(), [](int fd) {
            char byte = 0;
            // MSG_PEEK leaves any received byte in place, so expectEachCutOff can still read the
            // answer from its start.
            return ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        });
    }

    // Each finds its connection closed (the receive ends instead of waiting), told why.
    void expectEachCutOff() const {
        // Waits up to ten seconds for each receive, so a server that never closes makes the test
        // fail instead of hang.
        for (int fd : m_fds) {
            timeval wait{.tv_sec = 10, .tv_usec = 0};
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            QByteArray told;
            char buffer[512];
            ssize_t got;
            while ((got = ::recv(fd, buffer, sizeof buffer, 0)) > 0) told.append(buffer, got);
            // Kept at once, because the calls made for the checks may change errno.
            const int error = errno;
            // Both an orderly end and a reset count as closed: a server that closes while bytes of
            // the client are still unread makes the system send a reset. Only a receive that ran
            // out of time means the connection was left open.
            EXPECT_TRUE(got == 0 || (error != EAGAIN && error != EWOULDBLOCK)) << got << " " << error;
            // Status 408 is the HTTP answer for a request that took too long to arrive.
            EXPECT_TRUE(told.startsWith("HTTP/1.1 408")) << told.constData();
        }
    }

private:
    std::vector<int> m_fds;
    // Atomic, as the sending thread reads it while the destructor sets it from another thread.
    std::atomic<bool> m_trickling = true;
    std::thread m_sender;
};

// A client learns from the institution information where to send everything else, so the addresses
// in it must be those of the server that is running, with its real port.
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

// Three refused logins and one good one, followed by what the request log and the users file may
// say about them.
TEST_F(DevServerTest, BasicAuthenticationIsChecked) {
    // A wrong password, an unknown login and empty credentials get the same answer, so it does not
    // tell which logins exist.
    for (const auto& [login, password] : {std::pair<QString, QString>{"mt1", "wrong"}, {"nobody", "secret pass"}, {"", ""}}) {
        const HttpResult refused = post("request=2", login, password);
        EXPECT_EQ(refused.status, 401) << login.toStdString();
        EXPECT_TRUE(refused.body.contains("Authorization Required"));
        EXPECT_TRUE(refused.headers.contains("WWW-Authenticate: Basic"));
    }
    EXPECT_EQ(post("request=2", "mt2", "other").status, 200);
    const auto entries = server->log().entries();
    // Three refusals and the ping of mt2 make four entries, in the order in which the requests
    // were answered; a refused one is logged as well.
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].login, "mt1");
    EXPECT_EQ(entries[0].status, 401);
    EXPECT_EQ(entries[3].status, 200);
    const QByteArray logFile = temp.read("data/log/requests.log");
    EXPECT_EQ(logFile.count('\n'), 4);
    EXPECT_FALSE(logFile.contains("secret")) << "passwords never reach the request log";
    // Masking covers the certificate as well as the password, and it applies both to the file and
    // to the entries held in memory.
    post("request=12&certificate=abc&password=secret%20pass");
    EXPECT_TRUE(temp.read("data/log/requests.log").contains("request=12&certificate=****&password=****"));
    EXPECT_EQ(server->log().entries().last().field("password"), "****");

    // The body of a request whose login fails is neither read nor logged.
    EXPECT_EQ(post("request=417&patientLastName=Doe", "mt1", "wrong").status, 401);
    EXPECT_TRUE(server->log().entries().last().fields.isEmpty());
    // The number stands in the body, which was not read, so the entry has -1 in its place.
    EXPECT_EQ(server->log().entries().last().requestNumber, -1);

    // Stored as a slow salted derivation, readable by the owner only.
    const QByteArray users = temp.read("data/users.txt");
    EXPECT_TRUE(users.startsWith("mt1\tpbkdf2-sha256:100000:")) << users.constData();
    EXPECT_EQ(modeOf(temp.file("data/users.txt")), 0600);
}

// The log must show the fields as a client sent them, in order and repeatable as text, while the
// entry in memory gives their decoded values.
TEST_F(DevServerTest, RequestFieldsAreLoggedInOrderAndDecoded) {
    const QByteArray body = "request=200&transcriptionistLogin=mt1&includeAll=0&locationID=1&maxDesired=-1&mode=0"
                            "&includeViewing=Y&includeViewed=Y&version=10.0&note=a+b%2Bc%26d%3De";
    ASSERT_EQ(post(body).status, 200);
    const devserver::LoggedRequest logged = server->log().entries().last();
    EXPECT_EQ(logged.requestNumber, 200);
    EXPECT_EQ(logged.fieldNames(), (QStringList{"request", "transcriptionistLogin", "includeAll", "locationID", "maxDesired",
                                                 "mode", "includeViewing", "includeViewed", "version", "note"}));
    // Here a plus sign means a space, %2B a plus, %26 an ampersand and %3D an equals sign.
    // Splitting into fields has to come before decoding, or the encoded ampersand would start a
    // new field named d.
    EXPECT_EQ(logged.field("note"), "a b+c&d=e");
    EXPECT_EQ(logged.path, DevServer::servletPath);
    EXPECT_TRUE(temp.read("data/log/requests.log").contains("\t200\tPOST\t/servlet/PenmanServlet\tmt1\trequest=200&"));
}

// A sent profile holds only the changed options; the next retrieval is the whole profile.
TEST_F(DevServerTest, ASentOptionsProfileChangesTheLoginsOwnProfile) {
    // Stands for the institution's profile, the base on which a login's first stored profile is
    // built.
    devserver::DataFolder::writePrivateFile(server->data().path("options.xml"),
                                 "<InfoResponse><Personalized>1</Personalized><Options>"
                                 "<option><optionID>8</optionID><name>TrainingMode</name><value>FALSE</value><guiType>7</guiType></option>"
                                 "<option><optionID>16</optionID><name>TraceLevel</name><value>2</value><guiType>2</guiType></option>"
                                 "</Options></InfoResponse>");
    const auto profile = [&](const QString& login, const QString& password) {
        return post("request=214&transcriptionistLogin=" + login.toUtf8(), login, password).body;
    };
    // Option 8 comes with just its number and value, and option 40 is unknown to the institution:
    // one is to be merged, the other added.
    const QByteArray sent = "<InfoResponse><Options><option><optionID>8</optionID><value>TRUE</value></option>"
                            "<option><optionID>40</optionID><name>New</name><value>x</value></option></Options></InfoResponse>";
    ASSERT_EQ(post("request=215&profileData=" + QUrl::toPercentEncoding(QString::fromUtf8(sent))).status, 200);
    // The whole text is compared: option 8 has the new value but keeps its name and guiType and
    // its place, option 16 is untouched, and option 40 follows at the end with just what was sent.
    EXPECT_EQ(profile("mt1", "secret pass"),
              "<?xml version=\"1.0\"?>\r\n<InfoResponse><Personalized>1</Personalized><Options>"
              "<option><optionID>8</optionID><name>TrainingMode</name><value>TRUE</value><guiType>7</guiType></option>"
              "<option><optionID>16</optionID><name>TraceLevel</name><value>2</value><guiType>2</guiType></option>"
              "<option><optionID>40</optionID><name>New</name><value>x</value></option></Options></InfoResponse>");
    EXPECT_TRUE(profile("mt2", "other").contains("<value>FALSE</value>")) << "another login keeps the institution's";
    // The data decodes to "<not", which is no complete XML document.
    EXPECT_EQ(post("request=215&profileData=%3Cnot").status, 500);

    // A stored profile removed by hand while the servlet runs: the next store begins again
    // from the institution's.
    ASSERT_TRUE(QFile::remove(server->data().path("storedProfiles/mt1.xml")));
    ASSERT_EQ(post("request=215&profileData=" + QUrl::toPercentEncoding(QString::fromUtf8(sent))).status, 200);
    // TraceLevel was not in the profile that was sent, so its name can only have come from the
    // institution's file.
    EXPECT_TRUE(profile("mt1", "secret pass").contains("<name>TraceLevel</name>"));
}

// A stored profile is kept in the data folder, as the servlet's other data: a restart reads
// it back, and the next store goes over it.
TEST_F(DevServerTest, AStoredProfileIsReadBackAfterARestart) {
    // The profile is percent-encoded as a form field must be, since its XML contains equals signs
    // that would otherwise stand raw in the body.
    const auto store = [&](const QByteArray& options) {
        return post("request=215&profileData=" + QUrl::toPercentEncoding("<InfoResponse><Options>" + options + "</Options></InfoResponse>"));
    };
    ASSERT_EQ(store("<option><optionID>71</optionID><name>ShowWorkqueueModeDialog</name><value>N</value></option>").status, 200);
    // The reset cannot be left to the assignment: startServer would run before the old server was
    // destroyed, and two servers would work on one folder for a moment.
    server.reset();
    server = startServer({});
    const QByteArray first = post("request=214").body;
    EXPECT_TRUE(first.contains("<optionID>71</optionID><name>ShowWorkqueueModeDialog</name><value>N</value>")) << first.constData();
    // Sends option 72 alone to the restarted server. That option 71 is still there after the next
    // restart shows that the store was merged with the profile read from the file and did not
    // replace it.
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
    // The value 7 was sent by this login alone, so it shows whose profile comes back; that of mt1
    // must not have it.
    EXPECT_TRUE(post("request=214", "../mt1", "odd").body.contains("<Personalized>7</Personalized>"));
    EXPECT_FALSE(post("request=214").body.contains("<Personalized>7</Personalized>"));
    // The slash is stored as %2F, which keeps both names apart and inside the folder. Hidden files
    // are listed as well, so nothing left over from a write would go unnoticed.
    EXPECT_EQ(QDir(temp.file("data/storedProfiles")).entryList(QDir::Files | QDir::Hidden), (QStringList{"..%2Fmt1.xml", "mt1.xml"}));
}

// Two stores of one login at the same instant, each of an option of its own: both are kept,
// as they are when sent one after the other. Each round begins on a profile stored already.
TEST_F(DevServerTest, TwoProfileStoresAtOnceKeepBothChanges) {
    const auto store = [&](const QByteArray& id, const QByteArray& value) {
        return post("request=215&profileData=" +
                    QUrl::toPercentEncoding("<InfoResponse><Options><option><optionID>" + id + "</optionID><value>" + value +
                                            "</value></option></Options></InfoResponse>"))
            .status;
    };
    // Without a profile stored beforehand the first round would also test the creation of the
    // file, which is a different path from changing it.
    ASSERT_EQ(store("1", "start"), 200);
    int lost = 0;
    // Two stores that read the same old profile and write one after the other lose a change only
    // when their timing overlaps, so one round could pass by luck.
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        const QByteArray a = "a" + QByteArray::number(round), b = "b" + QByteArray::number(round);
        std::atomic<int> ready = 0;
        // Each thread reports itself ready and then spins until the other is ready too, so the two
        // requests leave as close together as possible. Without this the first could be finished
        // before the second thread had even started.
        const auto storeAtOnce = [&](const QByteArray& id, const QByteArray& value, int* status) {
            ++ready;
            while (ready < 2) std::this_thread::yield();
            *status = store(id, value);
        };
        int first = 0, second = 0;
        std::thread one(storeAtOnce, "2", a, &first), other(storeAtOnce, "3", b, &second);
        one.join();
        other.join();
        // The results are read after both joins, so plain integers are enough for them.
        ASSERT_EQ(first, 200);
        ASSERT_EQ(second, 200);
        const QByteArray profile = post("request=214").body;
        // The values carry the number of the round: round 5 looks for a5 and b5, and a value left
        // over from round 4 counts as a loss. A round adds at most 1, even if both changes are
        // missing.
        lost += !profile.contains("<optionID>2</optionID><value>" + a + "</value>") || !profile.contains("<optionID>3</optionID><value>" + b + "</value>");
    }
    EXPECT_EQ(lost, 0) << "rounds of " << kRounds << " in which one of two stores at once was lost";
}

// A login's own options and features lie over the institution's, the others get those alone.
TEST_F(DevServerTest, ALoginsOwnOptionsAndFeaturesLieOverTheInstitutions) {
    // Three layers are built up here: the institution's files, files set for the login, and at the
    // end a profile that the login stores itself. Each may change what lies below it, for that
    // login alone.
    devserver::DataFolder& data = server->data();
    devserver::DataFolder::writePrivateFile(data.path("options.xml"),
                                            "<InfoResponse><Options><option><optionID>8</optionID><value>FALSE</value></option>"
                                            "</Options></InfoResponse>");
    data.setLoginFile("mt1", "options.xml",
                      "<InfoResponse><Options><option><optionID>8</optionID><value>TRUE</value></option>"
                      "<option><optionID>6</optionID><value>256</value></option></Options></InfoResponse>");
    // The institution's features are simply the fixed answer file for request 415, and the login's
    // own file is laid over it.
    devserver::DataFolder::writePrivateFile(data.path("answers/415.xml"),
                                            "<InfoResponse><applicationOptionRow><optionName>mtReviewInterface</optionName>"
                                            "<optionSetting>N</optionSetting></applicationOptionRow><applicationOptionRow>"
                                            "<optionName>XPLMU</optionName><optionSetting>Y</optionSetting></applicationOptionRow>"
                                            "</InfoResponse>");
    data.setLoginFile("mt1", "features.xml",
                      "<InfoResponse><applicationOptionRow><optionName>mtReviewInterface</optionName>"
                      "<optionSetting>Y</optionSetting></applicationOptionRow></InfoResponse>");
    data.addUser("../mt1", "odd");  // a login no folder may be named after
    // The folder of a login's files bears its name, so a name with a path in it is refused here,
    // although the login itself is allowed and can store a profile.
    EXPECT_THROW(data.setLoginFile("../mt1", "options.xml", "<InfoResponse/>"), std::invalid_argument);

    // Option 8 takes the login's value in its old place, and option 6, which the institution
    // lacks, comes after it.
    EXPECT_EQ(post("request=214").body,
              "<?xml version=\"1.0\"?>\r\n<InfoResponse><Options><option><optionID>8</optionID><value>TRUE</value></option>"
              "<option><optionID>6</optionID><value>256</value></option></Options></InfoResponse>");
    // Features are merged in another way than options: the institution's row for mtReviewInterface
    // is gone and the login's own row stands after the remaining ones, so XPLMU now comes first.
    EXPECT_EQ(post("request=415").body,
              "<?xml version=\"1.0\"?>\r\n<InfoResponse><applicationOptionRow><optionName>XPLMU</optionName>"
              "<optionSetting>Y</optionSetting></applicationOptionRow><applicationOptionRow><optionName>mtReviewInterface"
              "</optionName><optionSetting>Y</optionSetting></applicationOptionRow></InfoResponse>");
    // Neither login has files of its own, the second because setLoginFile refused it, so both see
    // the institution's values.
    for (const auto& [login, password] : {std::pair{"mt2", "other"}, {"../mt1", "odd"}}) {
        EXPECT_TRUE(post("request=214", login, password).body.contains("<value>FALSE</value>")) << login;
        EXPECT_TRUE(post("request=415", login, password).body.contains("<optionSetting>N</optionSetting>")) << login;
    }
    // A profile the login stores goes over its own.
    ASSERT_EQ(post("request=215&profileData=" +
                   QUrl::toPercentEncoding("<InfoResponse><Options><option><optionID>8</optionID><value>no</value></option>"
                                           "</Options></InfoResponse>")).status, 200);
    // All layers show in one answer: option 8 is "no" from the stored profile, and 256 is still
    // there from the login's own file, which the stored profile did not mention.
    const QByteArray stored = post("request=214").body;
    EXPECT_TRUE(stored.contains("<optionID>8</optionID><value>no</value>") && stored.contains("<value>256</value>")) << stored.constData();
}

// Beside a guesser of mt1's password, on the same host, the right passwords of mt1 and of
// logins checked for the first time are answered at once; the guesser is answered 401.
TEST_F(DevServerTest, ARightPasswordIsTakenBesideAGuesser) {
    // Twelve logins that have not been used before, so none of their passwords has been checked by
    // the server when the guessing is under way.
    const int logins = 12;
    for (int i = 0; i < logins; ++i) server->data().addUser(QStringLiteral("user%1").arg(i), QStringLiteral("pass %1").arg(i));
    std::atomic<bool> guessing = true;
    std::atomic<int> guesses = 0, guessesTaken = 0;
    std::vector<std::thread> guessers;
    // Eight threads guess at the same time, and each guess is a new text, such as "guess 3 17", so
    // no wrong password is ever repeated.
    for (int g = 0; g < 8; ++g)
        guessers.emplace_back([&, g] {
            for (int n = 0; guessing; ++n) {
                // Counts a guess that was accepted, which must never happen. The count of guesses
                // goes up after the answer, so it stands for guesses that the server has dealt
                // with.
                guessesTaken += post("request=2", "mt1", QStringLiteral("guess %1 %2").arg(g).arg(n)).status == 200;
                ++guesses;
            }
        });
    while (guesses < 48) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Started once 48 guesses have been answered, so that whatever the server does against
    // guessing has had reason to begin.
    std::vector<std::thread> users;
    std::atomic<int> taken = 0;
    for (int i = 0; i < logins; ++i)
        users.emplace_back([&, i] { taken += post("request=2", QStringLiteral("user%1").arg(i), QStringLiteral("pass %1").arg(i)).status == 200; });
    // The owner of the attacked login asks from the main thread meanwhile; a guard that locked the
    // login itself would refuse this one.
    taken += post("request=2", "mt1", "secret pass").status == 200;
    for (std::thread& user : users) user.join();
    // Cleared only after all the right logins were answered, so the guessing lasts through every
    // one of them.
    guessing = false;
    for (std::thread& guesser : guessers) guesser.join();
    // Twelve new logins and mt1 make thirteen.
    EXPECT_EQ(taken, logins + 1);
    EXPECT_EQ(guessesTaken, 0);
}

// A guess held back holds no worker: beside ten times as many guessers of mt1 as the
// servlet has workers, each guess held back a second or more, mt2's pings are answered
// while the guessers wait, long before a guess is.
TEST_F(DevServerTest, GuessesHeldBackLeaveTheWorkersToOtherLogins) {
    server.reset();
    // Four workers against the forty guessers below: if a held guess kept its worker, four of them
    // would be enough to stop the servlet.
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
                // Only a real 401 counts. A call that fails because the server was stopped has no
                // such status, however long it took.
                heldLong += refused.status == 401 && std::chrono::steady_clock::now() - sent >= std::chrono::seconds(1);
            }
        });
    // Waits until eight guesses have been held for a second or more, so the pings below are
    // measured while the holding is in force. The bound of 30 seconds ends the wait if that never
    // happens.
    for (const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30); heldLong < 8 && std::chrono::steady_clock::now() < bound;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GE(heldLong, 8) << "the guard holds the guesses back";
    // The longest time is kept and not an average, because a single ping stuck behind a guess is
    // already the failure looked for.
    std::chrono::steady_clock::duration longest{};
    for (int ping = 0; ping < 10; ++ping) {
        const auto sent = std::chrono::steady_clock::now();
        EXPECT_EQ(post("request=2", "mt2", "other").status, 200);
        longest = std::max(longest, std::chrono::steady_clock::now() - sent);
    }
    EXPECT_LT(longest, std::chrono::seconds(1)) << "a guess is held back for up to 4 s";
    // The flag comes first, so a guesser whose call is ended by the stop leaves its loop and does
    // not try again. Without the stop the joins would have to wait until the held guesses were
    // answered.
    guessing = false;
    server->stop();  // ends the guesses still held
    for (std::thread& guesser : guessers) guesser.join();
}

// A dictation's work queues are the work-list request's modes its folder names; without the
// file every queue lists it, and a request that names no mode lists them all.

TEST_F(DevServerTest, FaultsApplyPerRequestNumber) {
    // A fault is given as its kind, status, message, delay in milliseconds and the number of
    // requests it applies to. A status fault without a message falls back to a general text, and
    // the kind None with a delay is a normal answer that comes late.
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
        // The second ping follows directly, so it would be hit if the plan were not used up by the
        // first.
        EXPECT_EQ(post("request=2").status, 200) << "a fault for one request is used once";
    }
    // A count of -1 keeps the fault until it is cleared, so both downloads fail. The ping between
    // them and the planning shows that a plan touches no other request number.
    server->faults().add(202, {Fault::Kind::Status, 500, "only downloads", 0, -1});
    EXPECT_EQ(post("request=2").status, 200);
    EXPECT_EQ(post("request=202&utteranceID=12&fileType=1").status, 500);
    EXPECT_EQ(post("request=202&utteranceID=12&fileType=1").status, 500);
    server->faults().clear();
    EXPECT_EQ(post("request=202&utteranceID=12&fileType=1").status, 200);
}

// The three ways a transfer can break, each told by the curl code a real client would see: too
// slow, closed without an answer, and cut in the middle.
TEST_F(DevServerTest, BrokenTransfers) {
    // The answer is delayed by two seconds while the client below waits 200 ms, so the client
    // gives up first.
    server->faults().add(2, {Fault::Kind::None, 0, "", 2000, 1});
    HttpCall slow{.url = server->servletUrl(), .body = "request=2", .login = "mt1", .password = "secret pass", .timeoutMs = 200};
    EXPECT_EQ(devserver::testing::perform(slow).curlCode, CURLE_OPERATION_TIMEDOUT);

    server->faults().add(2, {Fault::Kind::Drop, 0, "", 0, 1});
    const HttpResult dropped = post("request=2");
    EXPECT_EQ(dropped.curlCode, CURLE_GOT_NOTHING);
    // No status line was ever sent, which the log records as 0.
    EXPECT_EQ(server->log().entries().last().status, 0);

    // Status and headers arrive whole, so the status is 200, but the body stops after 128 bytes.
    // curl calls that a partial file because the announced length was greater.
    server->faults().add(202, {Fault::Kind::Truncate, 0, "", 0, 1});
    const HttpResult cut = post("request=202&utteranceID=12&fileType=1");
    EXPECT_EQ(cut.curlCode, CURLE_PARTIAL_FILE);
    EXPECT_EQ(cut.status, 200);
    EXPECT_EQ(cut.body, allBytes().left(128));
    EXPECT_EQ(post("request=2").status, 200) << "the server serves on after broken transfers";
}

// A number without support gives 500 and names itself, while a body without any request number is
// a bad request, 400. A file in the answers folder then takes the place of the missing support.
TEST_F(DevServerTest, FixedAnswersAndUnknownRequests) {
    const HttpResult unknown = post("request=999");
    EXPECT_EQ(unknown.status, 500);
    EXPECT_TRUE(unknown.body.contains("<ErrorMessage>Request 999 is not supported by the development servlet.</ErrorMessage>"));
    EXPECT_EQ(post("nothing=1").status, 400);
    // Written while the server runs and used by the very next request, so answers are not read
    // just once at the start. The file is sent exactly as it is, without a declaration of the
    // servlet's own.
    temp.write("data/answers/999.xml", "<?xml version=\"1.0\"?><InfoResponse><Count>3</Count></InfoResponse>");
    EXPECT_EQ(post("request=999").body, "<?xml version=\"1.0\"?><InfoResponse><Count>3</Count></InfoResponse>");
    temp.write("data/patients.xml", "<searchResults><resultRow><patientLastName>Doe</patientLastName><medicalRecordNumber>111"
                                    "</medicalRecordNumber></resultRow><resultRow><patientLastName>Roe</patientLastName>"
                                    "<medicalRecordNumber>222</medicalRecordNumber></resultRow></searchResults>");
    // "do" finds Doe without regard to case and does not occur in Roe. The two empty fields set no
    // condition; if they did, nothing would match.
    const QByteArray found = post("request=417&patientLastName=do&medicalRecordNumber=&visitCode=").body;
    EXPECT_TRUE(found.contains("<InfoResponse><searchResults><resultRow><patientLastName>Doe</patientLastName>"));
    EXPECT_FALSE(found.contains("Roe"));
}

TEST_F(DevServerTest, HttpsWithTheTestAuthority) {
    // The certificates are made afresh in the temporary folder, so the test depends on no file
    // that could expire.
    const auto files = devserver::testing::makeTestCertificates(temp.file("certs"));
    server.reset();
    devserver::ServerOptions options;
    options.https = true;
    options.certificateFile = files.certificateFile;
    options.keyFile = files.keyFile;
    server = startServer(options);
    ASSERT_TRUE(server->servletUrl().startsWith("https://127.0.0.1:"));
    // The client is given the test authority as its only reason to accept the server's
    // certificate.
    HttpCall call{.url = server->servletUrl(), .body = "request=2", .login = "mt1", .password = "secret pass", .caFile = files.caFile};
    const HttpResult trusted = devserver::testing::perform(call);
    EXPECT_EQ(trusted.curlCode, CURLE_OK);
    EXPECT_EQ(trusted.status, 200);
    // The same call without that authority must fail. This proves that the success above came from
    // a real verification and not from a client that accepts anything.
    call.caFile.clear();
    EXPECT_EQ(devserver::testing::perform(call).curlCode, CURLE_PEER_FAILED_VERIFICATION);
}

// The control path can make the servlet fail and show its log, so a token guards it; after that
// the plans themselves are checked.
TEST_F(DevServerTest, TheControlPathNeedsItsTokenAndChecksFaultPlans) {
    HttpCall anonymous{.url = server->baseUrl() + "/control/fault", .body = "request=2&kind=drop"};
    EXPECT_EQ(devserver::testing::perform(anonymous).status, 403);
    // A wrong token is refused just as a missing one. The call object keeps it below, where it is
    // turned into a GET for the log.
    anonymous.headers = {"X-Control-Token: 0123"};
    EXPECT_EQ(devserver::testing::perform(anonymous).status, 403);
    anonymous.url = server->baseUrl() + "/control/log";
    anonymous.get = true;
    EXPECT_EQ(devserver::testing::perform(anonymous).status, 403);

    // 99 and 600 lie just outside the range of statuses taken. 555 is refused as a number the
    // servlet does not know at this point, and a count of -2 has no meaning, whereas 0 is accepted
    // and plans nothing.
    const struct { const char* body; long status; } plans[] = {
        {"request=2&kind=status&status=99", 400},   {"request=2&kind=status&status=600", 400},
        {"request=2&kind=status&status=abc", 400},  {"request=555&kind=drop", 400},
        {"request=two&kind=drop", 400},             {"request=2&kind=none&delay=soon", 400},
        {"request=2&kind=drop&times=-2", 400},      {"request=2&kind=drop&times=0", 200},
        {"request=2&kind=status&status=418&times=1", 200},
    };
    for (const auto& plan : plans) EXPECT_EQ(control("/control/fault", plan.body).status, plan.status) << plan.body;
    // Two plans of the table were accepted for request 2. The earlier one, the drop with count 0,
    // must not act, so the first ping already meets the 418 and the second is normal.
    EXPECT_EQ(post("request=2").status, 418);
    EXPECT_EQ(post("request=2").status, 200) << "times=0 planned nothing";
    temp.write("data/answers/555.xml", "<InfoResponse/>");
    // This plan is left unused on purpose: the clearing below has to remove it, which the last
    // request of the test checks.
    EXPECT_EQ(control("/control/fault", "request=555&kind=drop").status, 200) << "a fixed answer makes the number known";

    // Makes sure there is something to clear, as the checks for emptiness would otherwise prove
    // nothing.
    ASSERT_FALSE(temp.read("data/log/requests.log").isEmpty());
    // Clearing is a POST with no body at all, which the servlet has to accept. The token is read
    // under its bare file name because it lies directly in the temporary folder.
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
    // A bound of 1000 bytes lets small bodies show both sides: 5000 characters of content are
    // refused, and 500 with the few fields before them still fit.
    server = startServer({.maxBodyBytes = 1000});
    server->data().setLock("12", "mt1");  // the uploads are its holder's
    const HttpResult refused = post("request=203&utteranceID=12&fileContent=" + QByteArray(5000, 'x'));
    EXPECT_EQ(refused.status, 413);
    // An entry without fields shows that the body was refused by its announced size and not parsed
    // first.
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
    // The two bounds are far apart, so that a size between them tells which one was applied.
    server = startServer({.maxBodyBytes = 1000, .maxUploadBytes = 20000});
    // Builds a multipart body with three ordinary fields and one file of the given size, as a
    // client does, and returns just the status.
    const auto dump = [&](int size) {
        return post(clientMultipart({{"request", "3"}, {"locationID", "1"}, {"fileTypeID", "15"}}, "dump.zip", "application/zip",
                                    QByteArray(size, 'z')),
                    "mt1", "secret pass", multipartType)
            .status;
    };
    // 10000 bytes are ten times the bound for forms and half of that for uploads, so only the
    // upload's own bound can have let them through.
    EXPECT_EQ(dump(10000), 200);
    EXPECT_EQ(dump(30000), 413);
    EXPECT_EQ(post("request=203&utteranceID=12&fileContent=" + QByteArray(5000, 'x')).status, 413) << "a form's body keeps its bound";
}

TEST_F(DevServerTest, ASecondServletCannotTakeABusyPort) {
    // The second servlet gets a folder of its own, so the port is the one thing the two compete
    // for.
    DevServer second({.dataFolder = temp.file("second"), .port = server->port()});
    try {
        second.start();
        FAIL() << "two servlets listen on one port";
    } catch (const std::runtime_error& e) {
        // The message must name the port, since that is what the user has to change.
        EXPECT_TRUE(QString(e.what()).contains(QString::number(server->port()) + ": the port is in use")) << e.what();
    }
    // The failed start must not have disturbed the servlet that holds the port.
    EXPECT_EQ(post("request=2").status, 200);
}

TEST_F(DevServerTest, TricklingClientsAreCutOffWhileOthersAreAnswered) {
    server.reset();
    // The trickled request head has 73 bytes, so at one byte every 50 ms it needs over three and a
    // half seconds, far more than the 1000 ms allowed. The twelve connections are three times the
    // number of workers.
    server = startServer({.requestHeadMs = 1000, .workers = 4});
    // More tricklers than workers: each sends one byte of a request at a time and never finishes.
    Tricklers tricklers(server->port(), 12, {}, "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n");
    // The client comes later than the tricklers, as it would to a servlet they hold, so their
    // time runs out first.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // An ordinary request must be answered although every worker could be busy with a trickler; at
    // the latest it gets its turn when their time for the head runs out.
    const HttpResult answered = post("request=2");
    EXPECT_EQ(answered.status, 200) << answered.curlCode;
    tricklers.expectEachCutOff();
}

// Logged-in clients trickling their bodies hold no worker: a ping is answered while they are
// still sending, and each is cut off once it has come slower than the servlet's least rate
// for longer than the stall bound.
TEST_F(DevServerTest, TricklingBodiesKeepNoWorkerFromOthers) {
    server.reset();
    // Two workers and six tricklers: if reading a body held a worker, the ping could not be
    // answered before the stall bound of three seconds.
    server = startServer({.bodyStallMs = 3000, .workers = 2});
    // The head is complete and has the right password, so the login is accepted and the servlet is
    // at the stage of reading the body, whose first field has already come. Of the 100000 bytes
    // announced nearly all are still missing.
    const QByteArray head = "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " +
                            QByteArray("mt1:secret pass").toBase64() +
                            "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 100000\r\n\r\nrequest=203";
    // One byte every 50 ms is about 20 bytes a second, at which this body would take well over an
    // hour.
    Tricklers tricklers(server->port(), 6, head, "x");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // every body under way
    HttpCall ping{.url = server->servletUrl(), .body = "request=2", .login = "mt1", .password = "secret pass", .timeoutMs = 4000};
    const HttpResult answered = devserver::testing::perform(ping);
    EXPECT_EQ(answered.status, 200) << answered.curlCode;
    // Has to be asked before the next call, which waits for the connections to close. It gives the
    // ping its meaning: an answer after the tricklers were gone would prove nothing about the
    // workers.
    EXPECT_TRUE(tricklers.allOpen()) << "the ping did not wait for a trickler to be cut off";
    tricklers.expectEachCutOff();
    EXPECT_FALSE(QFileInfo::exists(temp.file("data/uploads/12"))) << "nothing of a body cut off is stored";
}

}  // namespace
