// The newer release the servlet offers, taken as a typist takes it: it downloads while she
// works (asked for once Get Next filled the cache), the exit asks to install it and Yes installs it into a new folder of her home; the
// editor of that folder, started next, is the new version and runs its own helpers; it has
// reached the release it was offered, and its exit offers it no more.
#include "OwnStart.h"
#include "tests/support/BesideTheTests.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kInstallQuestion = QStringLiteral("^Kestrel \\| Norvane has released a new version of Quillon");

class ReleaseRoad : public OwnStart {
protected:
    void SetUp() override {
        OwnStart::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The package installs below the home folder: the road's own, never the machine's.
        home = folder.file(QStringLiteral("home"));
        QDir().mkpath(home);
        previousHome = qgetenv("HOME");
        qputenv("HOME", home.toLocal8Bit());
    }
    void TearDown() override {
        OwnStart::TearDown();
        if (!previousHome.isNull()) qputenv("HOME", previousHome);
    }
    // The servlet's data seeded as scripts/run seeds it, with the newer release switched on.
    void offerTheNewerRelease() {
        ASSERT_NO_FATAL_FAILURE(prepareTheServlet({QStringLiteral("--seed-demo"), QStringLiteral("--demo-login"),
                                                   QStringLiteral("demo"), QStringLiteral("--release-package"),
                                                   testsupport::besideTheTests(QStringLiteral(QUILLON_RELEASE_PACKAGE_FROM_THE_TESTS))}));
        ASSERT_NO_FATAL_FAILURE(prepareTheServlet({QStringLiteral("--feature"), QStringLiteral("newerRelease=Y")}));
    }
    // The versions the editor reported in request 227, oldest first.
    QStringList reportedVersions() const {
        QStringList versions;
        for (const QUrlQuery& report : loggedSoFar(227, QString())) versions << report.queryItemValue(QStringLiteral("version"));
        return versions;
    }
    // The release checks (request 4) the servlet answered.
    qsizetype releaseChecks() const { return loggedSoFar(4, QString()).size(); }
    // A local option as the program stored it.
    QString option(const QString& name) const {
        const QRegularExpression stored(QStringLiteral("<name>") + name + QStringLiteral("</name>\\s*<value>([^<]*)</value>"));
        return stored.match(QString::fromUtf8(readAll(appFolder() + QStringLiteral("/LocalOptions.xml")))).captured(1);
    }
    // The folders the running helpers of that name were started from.
    static QStringList foldersOf(const QString& program) {
        QStringList folders;
        for (const pid_t pid : testsupport::descendantProcesses()) {
            const QFileInfo exe(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)));
            if (exe.fileName() == program) folders << exe.path();
        }
        return folders;
    }
    QString sessionLogs() const {
        QString logs;
        for (const QFileInfo& log : QDir(appFolder() + QStringLiteral("/Logs")).entryInfoList(QDir::Files))
            logs += QString::fromUtf8(readAll(log.filePath()));
        return logs;
    }

    // The installed editor as its installation's link starts it, up to its main window.
    void startTheInstalledProgram(const QString& installed) {
        ASSERT_NO_FATAL_FAILURE(startTheServletAlone());
        run = startAnEditor(installed + QStringLiteral("/QuillonMT"), folder.file(QStringLiteral("run.out")));
        ASSERT_NO_FATAL_FAILURE(reachTheMainWindow(180000));
    }

    QString home;
    QByteArray previousHome;
};

TEST_F(ReleaseRoad, TheOfferedReleaseDownloadsInstallsAtTheExitAndTakesOverAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(offerTheNewerRelease());
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    // The offer is asked for once the work queue's cache was filled: after the first Get Next.
    ASSERT_FALSE(getNext().isEmpty()) << "get next loaded no dictation";
    const QString release = appFolder() + QStringLiteral("/Installs/10_1_0");
    ASSERT_TRUE(waitFor([&] { return QFile::exists(release + QStringLiteral("/Download.flg")); }, 240000))
        << "the release was not downloaded: " << whatShows();
    EXPECT_EQ(readAll(release + QStringLiteral("/QNPatch.exe")), readAll(testsupport::besideTheTests(QStringLiteral(QUILLON_RELEASE_PACKAGE_FROM_THE_TESTS))));
    EXPECT_FALSE(QFile::exists(release + QStringLiteral("/DownloadAccount.txt"))) << "the account outlived the download";
    EXPECT_EQ(logged(227, QString()).value(0).queryItemValue(QStringLiteral("version")), QStringLiteral("10.0.0.1"));

    // Alt+F4, Yes to leaving, Yes to installing: the package is verified and installs.
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kExitQuestion + QLatin1Char('|') + kCloseDocumentQuestion,
                                   QStringLiteral("alt+y")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^New Quillon Release$"), kInstallQuestion, QStringLiteral("alt+y")));
    const QString installed = home + QStringLiteral("/QuillonMT_10_1_0");
    ASSERT_TRUE(waitFor([&] { return QFile::exists(installed + QStringLiteral("/QuillonMT")); }, 180000))
        << "nothing was installed: " << whatShows() << "\n" << sessionLogs().right(3000).toStdString();
    EXPECT_FALSE(sessionLogs().contains(QStringLiteral("does not match its checksum")));
    ASSERT_TRUE(run->waitForExit(120000)) << "the program did not end: " << runOutput().toStdString();
    run.reset();
    EXPECT_EQ(readAll(installed + QStringLiteral("/Version.txt")), "10.1.0\n");

    // The next start is the installed editor's, against the servlet of the demo's data (the
    // installation carries no servlet) and with the demo's batch login.
    ASSERT_NO_FATAL_FAILURE(startTheInstalledProgram(installed));
    EXPECT_TRUE(waitFor([&] { return reportedVersions().contains(QStringLiteral("10.1.0")); }, 60000))
        << "request 227 sent " << reportedVersions().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(sessionLogs().contains(QStringLiteral("Starting Quillon Version 10.1.0.")));
    EXPECT_EQ(QString::fromUtf8(readAll(appFolder() + QStringLiteral("/ModulePath.txt"))).trimmed(), QDir(installed).canonicalPath());
    for (const QString& helper : {QStringLiteral("QNMTLogger"), QStringLiteral("QNMTProcMon")})
        EXPECT_EQ(foldersOf(helper), QStringList{QDir(installed).canonicalPath()}) << helper.toStdString();
    ASSERT_TRUE(waitUntilReadyForGetNext());
    EXPECT_EQ(option(QStringLiteral("NewInstall")), QString()) << "the installed release still waits";

    // Its own release check, asked for once Get Next filled the cache, finds it installed:
    // the exit offers nothing, and her grace logins stay what the server gives.
    const qsizetype checks = releaseChecks();
    const qsizetype offered = sessionLogs().count(QStringLiteral("PromptForInstall = True"));
    ASSERT_FALSE(getNext().isEmpty()) << "get next loaded no dictation";
    ASSERT_TRUE(waitFor([&] { return releaseChecks() > checks; }, 60000)) << "no release check";
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kExitQuestion + QLatin1Char('|') + kCloseDocumentQuestion,
                                   QStringLiteral("alt+y")));
    ASSERT_TRUE(run->waitForExit(120000)) << "the installed program did not end: " << whatShows() << "\n"
                                          << runOutput().toStdString();
    EXPECT_EQ(sessionLogs().count(QStringLiteral("PromptForInstall = True")), offered) << "the exit offered the release";
    EXPECT_TRUE(readAll(appFolder() + QStringLiteral("/CurRelInfo.xml")).contains("<gracePeriods>3</gracePeriods>"))
        << readAll(appFolder() + QStringLiteral("/CurRelInfo.xml")).toStdString();
}

}  // namespace
