// The current-release check against the development servlet: a newer release downloaded
// without the account on the command line, the grace logins of a release that waits to be
// installed, and the old installs tidied.
#include "LoginChainFixture.h"

#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace QNMTState::testing {

namespace {

// Runs the release check of a session against the development servlet, with release() building the
// answer and check() serving it as the reply to request 4. start() builds a state whose downloader
// only records its arguments, so no real download begins. Tests about a waiting release start a
// session, store the release, drop the state and start again, because the effect shows at the next
// login. What carries over lies in the fixture's folder, and servlet counts are compared with a
// reading taken shortly before.
QByteArray release(const QByteArray& major, const QByteArray& minor, const QByteArray& patch, int grace) {
    // The blanks around the address are deliberate: the download test expects a URL ending in
    // quillon/setup.zip without them, so the check has to trim the value.
    return "<InfoResponse><InstallInformation><majorVersion>" + major + "</majorVersion><minorVersion>" + minor +
           "</minorVersion><patchNumber>" + patch + "</patchNumber><installURL> quillon/setup.zip </installURL><gracePeriods>" +
           QByteArray::number(grace) + "</gracePeriods></InstallInformation></InfoResponse>";
}

class ReleaseCheck : public Session {
protected:
    // Can be called again for a later session; the tests drop the old state first. Each call puts
    // a new login window in place.
    void start() {
        SessionOperations operations;
        operations.StartReleaseDownloader = [this](const QStringList& arguments) { downloads.push_back(arguments); };
        makeState(std::move(operations), [this](clsStateMain&) {
            auto made = std::make_unique<RecordingLoginWindow>();
            // The state takes ownership of the window; this plain pointer only observes it and
            // must not be used once that state is gone.
            window = made.get();
            return made;
        });
        initWithBatchLogin();
        tick(3);
        state->Options()->InitializeRoamingOptionsXML(QString());
        state->SetCurrentLocation(QStringLiteral("1001"));
    }
    // Asks for the release information and lets the answer be handled.
    void check(const QByteArray& answer, bool bPingAfterReturn = false) {
        // The answer has to be in place before the request is posted, since the servlet reads it
        // to reply.
        serverData.write(QStringLiteral("answers/4.xml"), answer);
        const int before = servletCount(4);
        state->PostGetCurRelInfoRequest(bPingAfterReturn);
        // Both conditions are needed: the queue may be empty before the request has gone out, and
        // the servlet counts the request before its answer has been handled. A failed ASSERT
        // leaves only this helper, so the calling test still runs on.
        ASSERT_TRUE(runTransfersUntil([&] { return servletCount(4) > before && state->DBRCActions()->Count() == 0; }));
    }
    // Counts over the whole log of the server, including earlier sessions of the same test, so a
    // caller needs a reading from before to compare with.
    int servletCount(int request) const {
        int n = 0;
        for (const auto& entry : server->log().entries()) n += entry.requestNumber == request;
        return n;
    }
    QString storedRelease() const { return QString::fromUtf8(folder.read(QStringLiteral("CurRelInfo.xml"))); }

    std::vector<QStringList> downloads;
    RecordingLoginWindow* window = nullptr;
};

}  // namespace

TEST(ReleaseVersions, LaterGoesPartByPartAsNumbers) {
    struct Case {
        const char *later, *than;
        bool expected;
    };
    const Case cases[] = {
        {"10.3.0", "10.2.9", true},    {"10.2.10", "10.2.9", true}, {"10.2.9", "10.2.9", false},
        {"10.2", "10.2.9", false},     {"11", "10.2.9", false},     {"10.2.9.1", "10.2.8", true},
        {"10.2.9.1", "10.2.9", false}, {"11.x.y", "10.2.5", true},  {"10.2.9", "10.3.0", false},
        {"99999.0.0", "10.2.9", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsStateMain::bfnVersionIsLater(QLatin1String(c.later), QLatin1String(c.than)), c.expected)
            << c.later << " than " << c.than;
}

// After an upgrade an online start asks once for the running version's release notes and
// sends the profile; an offline start does not look.
TEST_F(ReleaseCheck, AnUpgradeAsksOnceForTheRunningVersionsReleaseNotes) {
    start();
    clsSettings& options = *state->Options();
    // A stored version below the running 10.0.7 is what makes this start look like the first after
    // an upgrade.
    options.setMostRecentReleaseNoteVersion(QStringLiteral("10.0.6"));
    options.setShowReleaseNotes(false);
    state->InitializeOptions(true);
    EXPECT_FALSE(options.ShowReleaseNotes());
    // The offline start must leave the old version stored, or the next online start would no
    // longer notice the upgrade.
    EXPECT_EQ(options.MostRecentReleaseNoteVersion(), "10.0.6");

    // Read only now, so that profile requests sent during start() are not taken for the one
    // expected here.
    const int sent = servletCount(215);  // the profile sent
    state->InitializeOptions(false);
    EXPECT_TRUE(options.ShowReleaseNotes());
    EXPECT_EQ(options.MostRecentReleaseNoteVersion(), "10.0.7") << "the running version";
    EXPECT_TRUE(runTransfersUntil([&] { return servletCount(215) > sent; })) << servletRequests().join(' ').toStdString();

    // Stands for the user having seen the notes. The stored version is now 10.0.7, so the next
    // online start finds no upgrade and leaves the flag off.
    options.setShowReleaseNotes(false);
    state->InitializeOptions(false);
    EXPECT_FALSE(options.ShowReleaseNotes()) << "seen once, not asked again";
}

TEST_F(ReleaseCheck, ANewerReleaseIsDownloadedWithTheAccountInAFileOfTheUsersOwn) {
    folder.write(QStringLiteral("PrivateSettings.ini"), "[Secrets]\r\nDownloadAccount=dluser:dl-pass\r\n");
    start();
    check(release("10", "3", "0", 3));
    EXPECT_TRUE(storedRelease().contains(QStringLiteral("<majorVersion>10</majorVersion>")));
    // The folder name uses underscores for the dots of the version, so 10.3.0 becomes 10_3_0.
    const QString releaseDir = folder.file(QStringLiteral("Installs/10_3_0"));
    EXPECT_TRUE(QFile::exists(releaseDir + QStringLiteral("/CurRelInfo.xml")));
    EXPECT_TRUE(state->PromptForInstall());
    ASSERT_EQ(downloads.size(), 1u);
    const QStringList expected{QStringLiteral("DOWNLOADPATCH=TRUE"),
                               QStringLiteral("DownloadURL=https://download.norvane.com/common/quillon/setup.zip"),
                               QStringLiteral("LocalDownloadDir=") + releaseDir, QStringLiteral("LogFile=") + state->GlobalLogFile(),
                               QStringLiteral("AccountFile=") + releaseDir + QStringLiteral("/DownloadAccount.txt")};
    EXPECT_EQ(downloads[0], expected);
    // The downloader gets the path of the account file only; neither its arguments nor the detail
    // log may hold the password itself.
    EXPECT_FALSE(downloads[0].join(' ').contains(QStringLiteral("dl-pass")));
    EXPECT_FALSE(detailLog().contains(QStringLiteral("dl-pass")));
    EXPECT_EQ(folder.read(QStringLiteral("Installs/10_3_0/DownloadAccount.txt")), "dluser:dl-pass");
    // In Qt's permission bits the last two hex digits belong to group and others, so zero under
    // this mask means that only the owner has access.
    EXPECT_EQ(QFileInfo(releaseDir + QStringLiteral("/DownloadAccount.txt")).permissions() & 0x0077, 0);

    // A version that is no number names no folder and starts nothing.
    check(release("11", "../x", "0", 3));
    // The version comparison alone would not stop this one, as it settles 11 against 10 at the
    // first part; the count staying at one shows that the other parts are checked too.
    EXPECT_EQ(downloads.size(), 1u);
    EXPECT_EQ(QDir(folder.file(QStringLiteral("Installs"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("10_3_0")});

    // Once the downloader has finished, the end of the session makes it the waiting release.
    folder.write(QStringLiteral("Installs/10_3_0/Download.flg"), "done");
    // Shutdown goes on after the call returns, so the log line is awaited before the waiting
    // release is read.
    state->ShutDown();
    ASSERT_TRUE(runTransfersUntil([&] { return summaryLog().contains(QStringLiteral("QuillonClient shutdown is completed.")); }));
    EXPECT_EQ(state->NewInstall(), QStringLiteral("10.3.0"));
    EXPECT_EQ(state->NewInstallDir(), releaseDir);
}

TEST_F(ReleaseCheck, TheGraceLoginsOfAWaitingReleaseCountDown) {
    struct Case {
        const char* name;
        std::optional<qint16> allowed;  // none: the profile carries no allowance
        qint16 storedGrace;
        qint16 graceAfter;
        bool prompt;
    };
    // With a stored count of 2 this login leaves 1. A new allowance of 3 replaces that count and
    // leaves 3 - 1 = 2. The values -1 and -2 are not counted down, and -2 also silences the
    // prompt.
    const Case cases[] = {
        {"the server's count", 0, 2, 1, true},
        {"no allowance in the profile: the server's count", std::nullopt, 2, 1, true},
        {"a new allowance of 3", 3, 2, 2, true},
        {"no limit", -1, 2, -1, true},
        {"no limit and no prompt", -2, 2, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The release waits from an earlier session: the start-up takes its stored count.
        state.reset();
        folder.write(QStringLiteral("CurRelInfo.xml"), release("10", "3", "0", c.storedGrace));
        start();
        // Stored by this first session so that the second start below finds 10.3.0 already
        // waiting.
        state->SetNewInstall(QStringLiteral("10.3.0"));
        state->SetNewInstallDir(folder.file(QStringLiteral("Installs/10_3_0")));
        state.reset();
        start();
        // A profile without an allowance is played by applying an empty value, and that case
        // expects the same result as an allowance of 0.
        if (c.allowed)
            state->Options()->setAdditionalGracePeriodsAllowed(*c.allowed);
        else
            state->Options()->ApplyValueToSetting(71, QString());
        const qint16 usedBefore = state->Options()->AdditionalGracePeriodsUsed();
        // The answer offers 9, yet no case ends near 9: for a release that already waits, the
        // count kept from before goes on.
        check(release("10", "3", "0", 9));
        EXPECT_EQ(state->GracePeriods(), c.graceAfter);
        EXPECT_EQ(state->PromptForInstall(), c.prompt);
        const qint16 allowed = c.allowed.value_or(0);
        // A new allowance starts the used count afresh at 1, while with 0 or none it rises by one
        // from its earlier value. Negative allowances are left out of this check.
        if (allowed >= 0) { EXPECT_EQ(state->Options()->AdditionalGracePeriodsUsed(), allowed == 3 ? 1 : usedBefore + 1); }
        // The release is already waiting, so checking it again must not fetch it a second time.
        // The list is not cleared between cases, so a download in an earlier one would show as
        // well.
        EXPECT_TRUE(downloads.empty());
    }
}

// A later release waits and no grace login is left: the login asks for the release
// information instead of logging in, and the answer cancels it with the upgrade message;
// no ping continues it.
TEST_F(ReleaseCheck, NoGraceLoginLeftAtLoginCancelsIt) {
    folder.write(QStringLiteral("CurRelInfo.xml"), release("10", "3", "0", 0));
    start();
    state->SetNewInstall(QStringLiteral("10.3.0"));
    state.reset();
    serverData.write(QStringLiteral("answers/4.xml"), release("10", "3", "0", 0));
    // Taken after the first session, whose own requests would otherwise hide whether the second
    // start logs in or pings.
    const int logins = servletCount(12), pings = servletCount(2), checks = servletCount(4);
    prompts.clear();
    start();
    ASSERT_TRUE(runTransfersUntil([&] { return servletCount(4) > checks && state->DBRCActions()->Count() == 0; }));
    // Gives a late login or ping the chance to show itself before the counts are compared.
    tick(3);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("No more grace periods left. Canceling login.")));
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_TRUE(prompts.shown().back().text.contains(QStringLiteral("You may no longer log in to Quillon MT until this upgrade has been installed.")));
    EXPECT_EQ(servletCount(12), logins) << "no secure login";
    EXPECT_EQ(servletCount(2), pings) << "no ping continues the login";
    EXPECT_EQ(state->NewInstall(), QStringLiteral("10.3.0"));
}

// The development servlet's own answer names the release asked about: the check finds nothing
// newer, starts nothing and logs no error.
TEST_F(ReleaseCheck, TheServletsAnswerForTheRunningReleaseIsReadWithoutError) {
    start();
    const int before = servletCount(4);
    // Posted directly because check() would put a prepared answer in place of the servlet's own.
    state->PostGetCurRelInfoRequest(false);
    ASSERT_TRUE(runTransfersUntil([&] { return servletCount(4) > before && state->DBRCActions()->Count() == 0; }));
    EXPECT_TRUE(storedRelease().contains(QStringLiteral("<InstallInformation>"))) << storedRelease().toStdString();
    EXPECT_TRUE(downloads.empty());
    EXPECT_FALSE(state->PromptForInstall());
    EXPECT_FALSE(detailLog().contains(QStringLiteral("HandleCurRelInfoRequest\tError"))) << detailLog().right(3000).toStdString();
    EXPECT_FALSE(detailLog().contains(QStringLiteral("Error 91")));
}

TEST_F(ReleaseCheck, ALoginTimeCheckThatFailsGivesTheLoginWindowBack) {
    start();
    const int pings = servletCount(2);
    // Applies to request 4, the release check; the connection is dropped, so the answer that
    // check() writes is not delivered.
    server->faults().add(4, devserver::Fault{devserver::Fault::Kind::Drop, 500, QString(), 0, 1});
    // The second argument asks for a ping after the return. The failed check must not send it, and
    // must enable the login window again exactly once.
    check(release("10", "3", "0", 0), true);
    EXPECT_EQ(window->reEnabled, 1);
    EXPECT_EQ(servletCount(2), pings);
}

TEST_F(ReleaseCheck, InstallsOlderThanTheRunningVersionGo) {
    start();  // running 10.0.7
    // Each folder gets a file, so removing it means deleting its contents too. 9_9_9 is older than
    // 10_0_7 only when the parts are compared as numbers, and Backup names no version, so it has
    // to stay.
    for (const char* name : {"Installs/10_0_6", "Installs/9_9_9", "Installs/10_0_7", "Installs/10_1_0", "Installs/Backup",
                             "QuillonInstall/10_0_5"})
        folder.write(QString::fromLatin1(name) + QStringLiteral("/setup.zip"), "package");
    state->CleanupOldInstalls();
    const auto kept = [&](const char* name) { return QDir(folder.file(QString::fromLatin1(name))).exists(); };
    EXPECT_FALSE(kept("Installs/10_0_6"));
    EXPECT_FALSE(kept("Installs/9_9_9"));
    EXPECT_FALSE(kept("QuillonInstall/10_0_5"));
    EXPECT_TRUE(kept("Installs/10_0_7"));
    EXPECT_TRUE(kept("Installs/10_1_0"));
    EXPECT_TRUE(kept("Installs/Backup"));
}

// Once the waiting release runs (or an older one is left from before), the login ends its
// offer: the release check that follows offers nothing and counts no grace login.
TEST_F(ReleaseCheck, TheRunningReleaseEndsItsOwnOffer) {
    const QStringList running = modAppTrace::Version().split(QLatin1Char('.'));
    // Guards the three parts read by index below; a version with more parts is cut to three for
    // the comparison.
    ASSERT_GE(running.size(), 3);
    const QString runningRelease = running.mid(0, 3).join(QLatin1Char('.'));
    // Covers a waiting release equal to the running one and one older than it; neither is an
    // upgrade.
    for (const QString& waiting : {runningRelease, QStringLiteral("9.9.9")}) {
        SCOPED_TRACE(waiting.toStdString());
        state.reset();
        folder.write(QStringLiteral("CurRelInfo.xml"), release(running[0].toUtf8(), running[1].toUtf8(), running[2].toUtf8(), 3));
        start();
        state->SetNewInstall(waiting);
        state->SetNewInstallDir(folder.file(QStringLiteral("Installs/") + waiting));
        state.reset();
        start();
        // Cleared by the second start alone, before the release check below is posted.
        EXPECT_EQ(state->NewInstall(), QString());
        EXPECT_EQ(state->NewInstallDir(), QString());
        check(release(running[0].toUtf8(), running[1].toUtf8(), running[2].toUtf8(), 3));
        EXPECT_FALSE(state->PromptForInstall());
        // The 3 from the answer stays whole, where a release still waiting would have lost one to
        // this login.
        EXPECT_EQ(state->GracePeriods(), 3);
        EXPECT_EQ(state->Options()->AdditionalGracePeriodsUsed(), 0);
    }
}

}  // namespace QNMTState::testing
