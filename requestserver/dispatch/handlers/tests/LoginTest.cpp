// The login certificate and its file, the secure login's outcomes and the location lookup's
// answer reaching the connection and the cache.
#include "ServerFixture.h"

#include "requestserver/dispatch/ServletURLCache.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::Outcome;
using fixture::ServerFixture;

const QString kRealm = QStringLiteral("QuillonTEST");

struct Login {
    ServerFixture f;
    // Members are initialised in the order of their declaration, so the fixture must stand above
    // the server that is made from it.
    std::shared_ptr<clsReqServer> server = f.makeServer("1", DBRQUEUE::qNormal);
    std::shared_ptr<clsDatabaseRequest> request;

    // A request for "Beta" whose action is in flight, with the connection already at "Beta".
    explicit Login(DBR_REQUEST_TYPE action = DBR_REQUEST_TYPE::DBR_SECURELOGIN) {
        // The outcome is set before the request is posted and ticked, so the action stays open
        // until the test reports its end by calling the completion handler itself.
        f.runner->outcomes[qint32(action)] = Outcome::InFlight;
        // Action 10 follows the one under test, so one remaining action later means that the
        // request has moved on.
        request = f.post(*server, {qint32(action), 10});
        request->GenericRequests()->Add(action);
        request->SetLocation(QStringLiteral("Beta"));
        request->SetMaxRetries(3);
        auto& c = *request->ConnectionInfo();
        c.SetRealm(kRealm);
        c.SetTranscriptionist(QStringLiteral("mt01"));
        c.SetCurrentLocation(QStringLiteral("Beta"));
        c.SetCurrentLocationID(12);
        c.SetCurrentUrlStem(QStringLiteral("/beta"));
        c.SetCurrentDatabaseURL(QStringLiteral("https://beta-db/servlet/PenmanServlet"));
        // The tick comes last because it starts the action, which by then must find the connection
        // filled in.
        f.tick();
    }
    // The path is made of realm, user and location id, so a certificate belongs to one user at one
    // location: id 12 gives QuillonTEST/mt01/12.cfg.
    QString file(qint16 location) const {
        return f.test.folder().path() + QStringLiteral("/Logins/QuillonTEST/mt01/") + QString::number(location) +
               QStringLiteral(".cfg");
    }
};

TEST(Login, TheCertificateIsRandomMadeOnceAndOnlyTheUserCanReadIt) {
    Login l;
    const QString first = l.request->Certificate();
    EXPECT_EQ(first.size(), 32);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(first).hasMatch()) << first.toStdString();
    const QString path = l.file(12);
    ASSERT_TRUE(QFile::exists(path));
    // The mask leaves out the owner's own rights; what remains must be empty, so neither the group
    // nor others can read or write the file.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(l.request->Certificate(), first);

    // Another location gets its own; the first file stays.
    l.request->ConnectionInfo()->SetCurrentLocationID(-3);
    const QString other = l.request->Certificate();
    // The location name is still "Beta" here, so the certificate follows the id alone. A negative
    // id goes into the file name as it is, giving -3.cfg.
    EXPECT_TRUE(QFile::exists(l.file(-3)));
    EXPECT_NE(other, first);
    l.request->ConnectionInfo()->SetCurrentLocationID(12);
    // Going back to id 12 must give the old value again; a new one would mean that the stored file
    // was ignored or overwritten.
    EXPECT_EQ(l.request->Certificate(), first);
}

TEST(Login, AnExistingCertificateIsReadAsItIsAndAnEmptyOneFails) {
    Login l;
    // No certificate has been asked for yet, so the test makes the folder itself before it writes
    // the file.
    QDir().mkpath(QFileInfo(l.file(12)).path());
    {
        QFile out(l.file(12));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Twelve digits are not the 32 hex characters of a generated certificate, yet they are
        // accepted. Only the first line is returned, and the file keeps both.
        out.write("121726104512\r\nsecond line\r\n");
    }
    EXPECT_EQ(l.request->Certificate(), "121726104512");
    QFile kept(l.file(12));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "121726104512\r\nsecond line\r\n");

    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement.
    QFile(l.file(7)).open(QIODevice::WriteOnly);
    l.request->ConnectionInfo()->SetCurrentLocationID(7);
    // Earlier prompts are cleared so that the single one counted below belongs to the empty
    // certificate.
    l.f.test.prompts().clear();
    EXPECT_EQ(l.request->Certificate(), "");
    EXPECT_EQ(l.f.test.prompts().shown().size(), 1u);
}

TEST(Login, TheSecureLoginsErrorsAreStoredOrRetried) {
    // The flag says whether the error leads to a retry. Letter case decides between the first two
    // rows: "Class Request0012" is stored as an error, "Class request0012" is retried.
    const std::pair<const char*, bool> cases[] = {
        {"Class Request0012 not found", false},
        {"Class request0012 not found", true},
        {"404 Not Found", true},
        {"A network communications error occurred", true},
        {"Invalid certificate", false},
    };
    for (const auto& [text, retried] : cases) {
        SCOPED_TRACE(text);
        Login l;
        l.request->m_objSecureLogin_RetrievalComplete(true, QLatin1String(text), QString());
        // The location is cleared for both kinds of error, so the connection no longer claims to
        // be at "Beta" after a failed login.
        EXPECT_TRUE(l.request->ConnectionInfo()->CurrentLocation().isEmpty());
        // A retried login is sent afresh (the retry step decides whether it runs again); a stored
        // error reaches the poster in the generic request and the request goes on.
        const auto generic = l.request->GenericRequests()->Item(1);
        EXPECT_EQ(generic->Completed(), !retried);
        EXPECT_EQ(generic->ErrorMessages()->Count(), retried ? 0 : 1);
        if (!retried) {
            // The one action left is the 10 that follows the login: a stored error does not stop
            // the request or become a global error.
            EXPECT_EQ(l.request->ActionsRemaining(), 1);
            EXPECT_TRUE(l.request->GlobalErrorMessage().isEmpty());
        }
    }
}

TEST(Login, ASecureLoginThatWentThroughCachesTheLocationForLaterRequests) {
    Login l;
    l.request->m_objSecureLogin_RetrievalComplete(false, QString(), QStringLiteral("<InfoResponse/>"));
    // The answer is stored unparsed, under the key "1".
    EXPECT_EQ(l.request->GenericRequests()->Item(1)->ResponseStrings()->Item(QStringLiteral("1")), "<InfoResponse/>");
    EXPECT_EQ(l.request->ConnectionInfo()->CurrentLocation(), "Beta");
    EXPECT_TRUE(l.server->TimerWindow()->tmrRequest.Enabled());

    // A later request for the location, from a connection that points elsewhere, needs no lookup.
    l.f.runner->started.clear();
    // The list of started actions was emptied after the login had begun. These ticks let the first
    // request run its remaining action 10 before the second one is posted.
    l.f.tick();
    l.f.tick();
    const auto later = l.f.post(*l.server, {10});
    later->SetLocation(QStringLiteral("Beta"));
    later->ConnectionInfo()->SetRealm(kRealm);
    later->ConnectionInfo()->SetCurrentLocation(QStringLiteral("Alpha"));
    l.f.tick();
    // Each request shows its action 10 and nothing else; a location lookup for the second would
    // appear as a further entry. The address checked next must therefore come from the cache.
    EXPECT_EQ(l.f.runner->started, QStringList({"DBR00001:10", "DBR00002:10"}));
    EXPECT_EQ(later->ConnectionInfo()->CurrentDatabaseURL(), "https://beta-db/servlet/PenmanServlet");
}

// The address element is passed in through extra, so that a test can leave it out and get an
// answer that is refused.
QString institution(const QString& extra) {
    return QStringLiteral("<InfoResponse><Institution><locationID>12</locationID><urlStem>/beta</urlStem>"
                          "<institutionID>007</institutionID><directoryName>BetaDir</directoryName><name>Other</name>") +
           extra + QStringLiteral("</Institution></InfoResponse>");
}

TEST(Login, TheLocationAnswerPointsTheConnectionAtTheLocation) {
    Login l(DBR_REQUEST_TYPE::DBR_GETLOCATIONINFO);
    // The constructor put the connection at "Beta" already, so it is cleared to make sure that the
    // value checked below was set by the handler.
    l.request->ConnectionInfo()->SetCurrentLocation(QString());
    l.request->SetWorkQueue(std::make_shared<clsWorkQueue>());
    l.request->m_Ir_RetrievalComplete(false, QString(),
                                      institution(QStringLiteral("<url>https://b/SERVLET/PenmanServlet</url>")));
    const auto& c = *l.request->ConnectionInfo();
    // The name is the one the request asked for, not the "Other" in the answer.
    EXPECT_EQ(c.CurrentLocation(), "Beta");
    EXPECT_EQ(c.CurrentLocationID(), 12);
    // The leading zeros are gone: "007" is kept as "7".
    EXPECT_EQ(c.InstitutionID(), "7");
    EXPECT_EQ(c.RealTimePath(), "https://b");
    EXPECT_EQ(c.RealTimeTemplateChooser(), "NorvaneRealTime/QNNormals.jsp");
    EXPECT_EQ(l.request->WorkQueue()->RetrieveLocation(), 12);
    EXPECT_TRUE(l.server->TimerWindow()->tmrRequest.Enabled());

    // An answer that cannot be read changes nothing and keeps the work list's location.
    Login broken(DBR_REQUEST_TYPE::DBR_GETLOCATIONINFO);
    broken.request->SetWorkQueue(std::make_shared<clsWorkQueue>());
    // The preset 4 differs from the 12 in the answer, so a partly applied answer would show.
    broken.request->WorkQueue()->SetRetrieveLocation(4);
    broken.request->m_Ir_RetrievalComplete(false, QString(), institution(QString()));
    EXPECT_EQ(broken.request->WorkQueue()->RetrieveLocation(), 4);
    // The timer stays off, so an unreadable answer does not move the request on to its next
    // action.
    EXPECT_FALSE(broken.server->TimerWindow()->tmrRequest.Enabled());
}

}  // namespace
}  // namespace ReqServer
