// The demo institution's users against the development servlet, through the client
// library's own requests: each logs in, gets the profile of its role (its work-queue mode,
// the rights to it and the work queue's privileges) and the review interface its features
// choose, and finds the sample dictations of its work in its queue and downloads them.
#include "SettingsFixture.h"

#include "clientlib/requests/LoginRequests.h"
#include "clientlib/requests/ListRequests.h"
#include "clientlib/requests/ProfileRequests.h"
#include "clientlib/requests/ReleaseRequests.h"
#include "clientlib/requests/fileDownloader.h"
#include "clientlib/tests/ChannelFixture.h"
#include "devserver/seed/DemoUsers.h"
#include "platform/xml/Dom.h"
#include "state/settings/clsConsoleSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace QNMTState;
using namespace QNMTState::testing;
using clientlib::testing::Channel;
using clientlib::testing::Completion;

namespace {

const QString kPassword = QStringLiteral("a demo & its password");

struct Expected {
    const char* role;
    WorkQueueModeType mode;
    QAReviewInterfaceType review;
    std::set<qint32> queue;  // the dictations its work list holds
    const char* file;   // a downloaded file of its first dictation (the work starts from it)
    const char* holds;  // and what it shows
};

// The sample dictations of every state in the servlet's folder, as the demo run makes them.
bool makeSampleDictations(const QString& data) {
    for (const char* set : {"tiny", "states"}) {
        QProcess generator;
        generator.start(QStringLiteral("python3"), {QStringLiteral(QUILLON_SOURCE_DIR "/scripts/make-sample-dictations"),
                                                    QStringLiteral("--data"), data, QStringLiteral("--set"),
                                                    QString::fromLatin1(set)});
        if (!generator.waitForFinished(120000) || generator.exitCode() != 0) return false;
    }
    return true;
}

class DemoRoles : public ::testing::Test, public SettingsFixture {
protected:
    void SetUp() override {
        devserver::DataFolder& data = channel.server->data();
        data.setDictationText(QStringLiteral("12"), QStringLiteral("modes.txt"), {});  // the channel's own, in no queue
        ASSERT_TRUE(makeSampleDictations(data.root())) << "the sample dictations could not be made";
        // As the demo run seeds the folder: the institution's profile, then its users'.
        QFile institution(QStringLiteral(QUILLON_SOURCE_DIR "/devserver/demo/options.xml"));
        ASSERT_TRUE(institution.open(QIODevice::ReadOnly));
        devserver::DataFolder::writePrivateFile(data.path(QStringLiteral("options.xml")), institution.readAll());
        devserver::seedDemoUsers(data, QStringLiteral("demo"));
        for (const devserver::DemoRole& role : devserver::demoRoles()) data.addUser(role.login, kPassword);
    }

    template <class Request>
    QString answerOf(Request& request, const std::function<bool()>& start, const std::function<QString()>& answer) {
        Completion done(request.RetrievalComplete);
        EXPECT_FALSE(start()) << "not sent";
        channel.runUntil([&] { return done.done(); });
        EXPECT_TRUE(done.done() && !done.flag) << channel.detailLog().toStdString();
        return answer();
    }

    QString loginAnswer(const QString& login) {
        clientlib::clsSecureLogin request;
        request.Init(channel.url(), login, kPassword);
        return answerOf(request, [&] { return !request.pingServlet(QStringLiteral("120318261015")); },
                        [&] { return request.getXMLResponse(); });
    }

    clsSettings& profileOf(const QString& login) {
        clientlib::clsGetOptions request;
        request.Init(channel.url(), login, kPassword, QStringLiteral("1"));
        const QString profile = answerOf(request, [&] { return request.GetOptions(); }, [&] { return request.xmlResponse(); });
        host.login = login;
        clsSettings& s = newSettings();
        s.InitLocalOptions();
        s.InitRealmOptions();
        s.InitializeRoamingOptionsXML(profile);
        return s;
    }

    // The console features the login's answer to 415 gives, as the client reads them.
    std::unique_ptr<clsConsoleSettings> consoleOf(const QString& login) {
        clientlib::clsAppFeatures request;
        request.Init(channel.url(), login, kPassword);
        const QString features =
            answerOf(request, [&] { return request.GetFeatureSettings(); }, [&] { return request.xmlResponse(); });
        write(QStringLiteral("AppConsoleFeatures_1_1_Norvane.xml"), features.toUtf8());
        auto console = std::make_unique<clsConsoleSettings>(host);
        console->Init(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Norvane"));
        return console;
    }

    std::set<qint32> workList(const QString& login, WorkQueueModeType mode, bool mtReview) {
        clientlib::workRetriever request;
        request.Init(channel.url(), 0, 1, login, kPassword, -1, qint16(mode), login, QStringLiteral("N"),
                     QStringLiteral("N"), QString(), mtReview);
        xml::Document rows;
        EXPECT_TRUE(rows.loadXML(answerOf(request, [&] { return !request.getWorkAsync(); },
                                          [&] { return request.getXMLResponse(); })));
        std::set<qint32> ids;
        for (const xml::Node& id : rows.selectNodes(QStringLiteral("InfoResponse/Row/utteranceID"))) ids.insert(id.text().toInt());
        return ids;
    }

    // Downloads the dictations as the work queue does; the folder they went to.
    QString download(const QString& login, WorkQueueModeType mode, bool mtReview, const std::set<qint32>& ids) {
        const QString folder = temp.file(QStringLiteral("downloads-") + login + QString::number(qint32(mode)));
        QDir().mkpath(folder);
        clientlib::fileDownloader downloader;
        Completion done(downloader.DownloadComplete);
        downloader.Init(channel.url(), folder, login, kPassword, qint16(mode), mtReview);
        rt::VbArray<UtteranceInfo> list(0, qint32(ids.size()) - 1);
        qint32 i = 0;
        for (qint32 id : ids) list(i++) = UtteranceInfo{1, id, QString(), false, QStringLiteral("1")};
        EXPECT_TRUE(downloader.getFilesAsync(list));
        channel.runUntil([&] { return done.done(); });
        EXPECT_TRUE(done.done() && !done.flag) << login.toStdString() << ": " << channel.detailLog().toStdString();
        return folder;
    }

    Channel channel;
};

}  // namespace

TEST_F(DemoRoles, EachUserLogsInToTheWorkOfItsRoleWithThePrivilegesItNeeds) {
    const Expected roles[] = {
        {"transcriptionist", WorkQueueModeType::Normal, QAReviewInterfaceType::v9Interface, {101, 107, 108, 109, 111, 112}, ".wal", "numVisible"},
        {"mtreview", WorkQueueModeType::MTReviewOriginal, QAReviewInterfaceType::v10Interface, {113, 117}, ".doc", "\\revised\\revauth1"},
        {"pending", WorkQueueModeType::PendingListReview, QAReviewInterfaceType::v10Interface, {110, 114}, ".doc", "\\par"},
        {"qa", WorkQueueModeType::MTReviewOriginal, QAReviewInterfaceType::v10Interface, {113, 117}, ".doc", "\\revised\\revauth1"},
        {"qa9", WorkQueueModeType::MTReviewOriginal, QAReviewInterfaceType::v9Interface, {115}, ".doc", "\\par"},
        {"rdr", WorkQueueModeType::RDR, QAReviewInterfaceType::v10Interface, {116}, ".doc", "\\par"},
        {"extras", WorkQueueModeType::Normal, QAReviewInterfaceType::v9Interface, {101, 107, 108, 109, 111, 112}, ".wal", "numVisible"},
    };
    const QList<devserver::DemoRole> users = devserver::demoRoles();
    ASSERT_EQ(users.size(), qsizetype(std::size(roles)));
    for (qsizetype i = 0; i < users.size(); ++i) {
        const devserver::DemoRole& user = users[i];
        const Expected& expected = roles[i];
        ASSERT_EQ(user.name, QLatin1String(expected.role));
        SCOPED_TRACE(user.login.toStdString());

        // Named by the full name the demo gives the user, which the review's own-work rule compares.
        const QString fullName = channel.server->data().fullName(user.login);
        EXPECT_TRUE(fullName.startsWith(QStringLiteral("Demo "))) << fullName.toStdString();
        EXPECT_TRUE(loginAnswer(user.login).contains("<transcriptionistName>" + fullName + "</transcriptionistName>"));
        const QAReviewInterfaceType review = consoleOf(user.login)->QAReviewInterface();
        EXPECT_EQ(review, expected.review);
        host.qaReviewInterface = review;
        clsSettings& s = profileOf(user.login);
        // The work queue downloads, locks and edits from 256 up.
        EXPECT_EQ(s.LoginPrivileges().toString(), QStringLiteral("256"));
        EXPECT_EQ(s.WorkQueueMode(), expected.mode);
        EXPECT_EQ(s.sfnGetOptionValue(99), user.mode) << "the mode holds: no missing right turned it back";

        const bool mtReview = review == QAReviewInterfaceType::v10Interface;
        const std::set<qint32> queue = workList(user.login, expected.mode, mtReview);
        EXPECT_EQ(queue, expected.queue);
        if (queue.empty()) continue;
        const QString folder = download(user.login, expected.mode, mtReview, queue);
        for (qint32 id : queue)
            EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Local_%1.pcm").arg(id))) << id;
        QFile first(folder + QStringLiteral("/Local_%1").arg(*queue.begin()) + QLatin1String(expected.file));
        ASSERT_TRUE(first.open(QIODevice::ReadOnly)) << first.fileName().toStdString();
        EXPECT_TRUE(first.readAll().contains(expected.holds));
    }
}

TEST_F(DemoRoles, TheMTReviewerChoosesBetweenTheOriginalAndTheCurrentDocuments) {
    host.qaReviewInterface = QAReviewInterfaceType::v10Interface;
    clsSettings& s = profileOf(QStringLiteral("mtreview"));
    EXPECT_TRUE(s.PromptForWorkqueueMode());
    EXPECT_TRUE(s.EnabledForMTReviewOriginal());
    EXPECT_TRUE(s.EnabledForMTReviewCurrent());
    EXPECT_FALSE(s.EnabledForPendingListReview());
    EXPECT_EQ(workList(QStringLiteral("mtreview"), WorkQueueModeType::MTReviewCurrent, true), (std::set<qint32>{113}));

    // The others go straight to their one kind of work.
    for (const char* login : {"demo", "pending", "qa", "qa9", "rdr"}) EXPECT_FALSE(profileOf(QLatin1String(login)).PromptForWorkqueueMode()) << login;
}

// The second transcriptionist has what the first one has off: the template page, the
// interop contact dialog and the spelling check before each upload.
TEST_F(DemoRoles, TheSecondTranscriptionistHasTheOptionalFeaturesTheFirstHasOff) {
    for (const auto& [login, on] : {std::pair{"extras", true}, {"demo", false}}) {
        SCOPED_TRACE(login);
        const std::unique_ptr<clsConsoleSettings> console = consoleOf(QLatin1String(login));
        EXPECT_EQ(console->TemplateInterface() == TemplateInterfaceType::V8Interface, on);
        EXPECT_EQ(console->CCListInterface() == CCListInterfaceType::v9Interface, on);
        EXPECT_EQ(profileOf(QLatin1String(login)).BatchSpellCheckBeforeUpload(), on);
    }
}

// What the work of each state starts from, as the servlet keeps it for the client.
TEST_F(DemoRoles, EachStateCarriesWhatItsWorkStartsFrom) {
    const devserver::DataFolder& data = channel.server->data();
    const auto value = [&](const char* id, const char* name) {
        xml::Document record;
        record.loadXML(QString::fromUtf8(data.dictationRecord(QLatin1String(id))));
        return record.selectSingleNode(QStringLiteral("WorkQueueItem/") + QLatin1String(name)).text();
    };
    EXPECT_LE(value("108", "priority").toInt(), 1) << "at the demo's high-priority level";
    EXPECT_GE(value("112", "duration").toInt(), 180) << "long enough to split";
    // The pended dictation: its note where the work list and the properties request find it,
    // and its reasons open.
    EXPECT_EQ(value("114", "problemNote"), data.dictationText(QStringLiteral("114"), QStringLiteral("holdNote.txt")).trimmed());
    xml::Document reasons;
    ASSERT_TRUE(reasons.loadXML(data.dictationText(QStringLiteral("114"), QStringLiteral("pendingReasons.xml"))));
    EXPECT_EQ(reasons.selectNodes(QStringLiteral("pendingReasons/pendingReason[status='open']")).length(), 2);
    // The MT review's document came from the transcriptionist, over the recognizer's draft.
    EXPECT_EQ(value("113", "documentUploadLogin"), QStringLiteral("demo"));
    EXPECT_TRUE(data.dictationFile(QStringLiteral("113"), QStringLiteral(".rtf"))->contains("hyper tension"));
    // The addendum's patient has an earlier dictation, signed and in no queue.
    EXPECT_EQ(value("109", "medicalRecordNumber"), value("100", "medicalRecordNumber"));
    EXPECT_FALSE(value("100", "signatureDate").isEmpty());
    EXPECT_EQ(data.dictationText(QStringLiteral("100"), QStringLiteral("status.txt")).trimmed(), QStringLiteral("CheckedIn"));
}
