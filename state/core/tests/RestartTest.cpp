// The restart inside the editor's process, the editor's events and the statistics archive.
#include "SessionFixture.h"

#include "state/core/lifecycle/SessionStatistics.h"

#include <QFileInfo>

namespace QNMTState::testing {

TEST_F(Session, ARestartLogsInWithTheSavedLoginAndShowsNoWindow) {
    makeState();
    bool loginEvents = false;
    auto onLoaded = state->LoginDialogLoaded.subscribe([&] { loginEvents = true; });
    auto onVisible = state->LoginVisible.subscribe([&](qint32&) { loginEvents = true; });
    RestartInfo info;
    info.Transcriptionist = kLogin;
    info.password = kPassword;
    info.CurrentLocation = QStringLiteral("Clinic North");
    info.Realm = QStringLiteral("playpen");
    state->Restart(QStringLiteral("Dec19_0600.log"), info);

    EXPECT_FALSE(loginEvents);
    EXPECT_FALSE(state->Login()->Visible());
    EXPECT_EQ(state->CurrentLocation(), QStringLiteral("Clinic North"));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Returning to Restart routine")));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Initializing connectioninfo. Realm = playpen")));
    tick(3);
    EXPECT_EQ(servletRequests(), QStringList{QStringLiteral("12")});
}

TEST_F(Session, TheEditorEventsAreRaisedUnlessTheInterfaceIsDisabled) {
    initWithBatchLogin();
    QStringList raised;
    auto edit = state->EditCall.subscribe([&](QString& file, bool& exists) { raised << file + (exists ? "+" : "-"); });
    auto upload = state->UploadCall.subscribe([&](QStringList& files) { raised << files.join(','); });
    auto insert = state->InlineContactInsert.subscribe([&](QString& text) { raised << "insert " + text; });
    QString file = QStringLiteral("Local_1.doc");
    bool exists = true;
    state->FireEditCall(file, exists);
    state->SetUIDisabled(true);
    state->FireEditCall(file, exists);
    QStringList files{QStringLiteral("a.doc"), QStringLiteral("b.doc")};
    state->FireUploadCall(files);
    QString contact = QStringLiteral("Dr. Who");
    state->Fire_InlineContactInsert(contact);
    EXPECT_EQ(raised, (QStringList{"Local_1.doc+", "a.doc,b.doc", "insert Dr. Who"}));
    EXPECT_EQ(detailLog().count(QStringLiteral("Opening Local_1.doc True")), 2);
    EXPECT_FALSE(state->QuillonServer().isValid());
}

TEST(SessionStatisticsArchive, RollsOverPastTheThresholdWithACountedName) {
    testsupport::TempFolder folder;
    const QString logs = folder.path();
    folder.write("SessionStats.tab", QByteArray(50000, 'x'));
    ArchiveLogFile(logs, logs, "SessionStats.tab");
    EXPECT_TRUE(QFileInfo::exists(folder.file("SessionStats.tab")));

    folder.write("SessionStats.tab", QByteArray(50001, 'x'));
    ArchiveLogFile(logs, logs, "SessionStats.tab");
    EXPECT_TRUE(QFileInfo::exists(folder.file("SessionStatsBase1.log")));
    EXPECT_EQ(folder.read("SessionStats.arc").trimmed(), "1");

    folder.write("SessionStats.arc", "not a number");
    EXPECT_EQ(nfnArchiveNum(logs, "SessionStats.tab"), 1);
    EXPECT_EQ(nfnArchiveNum(logs, "SessionStats.tab"), 2);
}

}  // namespace QNMTState::testing

namespace QNMTState::testing {

TEST_F(Session, TheFirstRunAfterAnInstallationCleansUpOnce) {
    initWithBatchLogin();
    EXPECT_FALSE(state->bfnIsNewRelease());
    folder.write("NewRelease.flg", "");
    folder.write("ContactList_1.lst", "x");
    folder.write("Logs/LogShipper.log", "x");
    ASSERT_TRUE(state->bfnIsNewRelease());
    state->CheckForNewRelease();
    EXPECT_FALSE(QFileInfo::exists(appFile("NewRelease.flg")));
    EXPECT_FALSE(QFileInfo::exists(appFile("ContactList_1.lst")));
    EXPECT_FALSE(QFileInfo::exists(appFile("Logs/LogShipper.log")));
    EXPECT_TRUE(QFileInfo::exists(appFile("Release5.tag")));
    // The summary log of the uploader was not there: one entry says so.
    EXPECT_TRUE(detailLog().contains("Error 53 while deleting contact files:"));

    folder.write("NewRelease.flg", "");  // with the tag there, only the flag goes
    folder.write("ContactList_2.lst", "x");
    EXPECT_FALSE(state->bfnIsNewRelease());
    EXPECT_FALSE(QFileInfo::exists(appFile("NewRelease.flg")));
    EXPECT_TRUE(QFileInfo::exists(appFile("ContactList_2.lst")));
}

}  // namespace QNMTState::testing
