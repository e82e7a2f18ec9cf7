// The start-up chain: its order, the files it leaves, and the four checks that end the
// editor before any later step runs.
#include "MainWindowFixture.h"

#include <QRegularExpression>

#include "platform/win/Processes.h"
#include "platform/word/Application.h"

namespace {

using editortest::MainWindow;

TEST_F(MainWindow, TheChainRunsInOrderAndStartsTheLoginLast) {
    // Both files exist before start(), so the checks below prove that the chain removed them, not
    // that they were never there.
    writeApp("CrashHandler.txt", "x");
    writeApp("Abends.txt", "x");
    start();
    EXPECT_EQ(ended, 0);
    // The whole list is compared, so a second or an unexpected call on the state object fails here
    // as well.
    ASSERT_EQ(state->calls, QStringList{"Init detail.log"});
    EXPECT_FALSE(QFile::exists(appFile("CrashHandler.txt")));
    EXPECT_FALSE(QFile::exists(appFile("Abends.txt")));
    EXPECT_EQ(readApp("QuillonMT.pid"), QByteArray::number(win::GetCurrentProcessId()) + "\r\n");
    EXPECT_EQ(readApp("CurrentLogRoot.txt"), "Dec19_0511\r\n");
    EXPECT_EQ(statesMade, 1);
    EXPECT_EQ(queuesMade, 1);
    EXPECT_TRUE(container->SuppressingFramerActivationLogging()) << "until the login is through";
    EXPECT_FALSE(container->isVisible());
    const QString log = detailLog();
    const qsizetype disk = log.indexOf("frmContainer.CheckDiskSpace: Check for free diskspace");
    const qsizetype running = log.indexOf("frmContainer.CheckWhetherQNMTIsRunning: Try 0");
    const qsizetype stateMade = log.indexOf("modQuillonMT.SetStateMain: Initializing m_objStateMain");
    // indexOf gives -1 for a missing line. With disk at 0 or above and both comparisons below
    // strict, the other two lines are proven present as well as in order.
    ASSERT_GE(disk, 0);
    EXPECT_LT(disk, running);
    EXPECT_LT(running, stateMade);
    EXPECT_FALSE(log.contains("Parsing commandline")) << "an empty command line is not parsed";
    EXPECT_TRUE(summaryLog().contains("This machine is running Microsoft Word Version12.0. Build: 12.0.0."));
}

TEST_F(MainWindow, ACrashFlagOfAnEarlierSessionGoesFirst) {
    // Any error logged while the flag exists ends the process, so it goes before anything.
    writeApp("Crash.flg", "x");
    container = std::make_unique<editor::frmContainer>(parts());
    bool completed = false;
    // completed is read right after this call returns, so the chain has to call back before it
    // returns. A callback that came later would fail the test and write to a local that is gone.
    container->InitializeQuillonSession("Dec19_0511", [&] { completed = true; });
    EXPECT_FALSE(QFile::exists(appFile("Crash.flg")));
    EXPECT_TRUE(completed);
}

TEST_F(MainWindow, AFailedPermissionTestEndsTheEditorBeforeTheAbendFileGoes) {
    QFile::remove(appFile("QuillonClient.ini"));  // its attributes cannot be set
    writeApp("Abends.txt", "x");
    start();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(statesMade, 0);
    // The file is still there, although a start that succeeds removes it: the permission test
    // therefore comes before that removal.
    EXPECT_TRUE(QFile::exists(appFile("Abends.txt")));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("Your login account on this computer does not have permission to "
                                                   "change file attributes"));
    EXPECT_EQ(prompts.shown()[0].title, "Quillon Warning");
}

TEST_F(MainWindow, AReadOnlyDownloadsFolderIsNamedInTheWriteRefusal) {
    // A folder where the check's file should go: no user can write that file, root neither.
    ASSERT_TRUE(QDir().mkpath(appFile("Downloads/Test.txt")));
    start();
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains(appFile("Downloads") + "\r\n\r\nQuillon needs permission"));
}

// The check's megabytes are of 1,024,000 bytes: 4,880 MiB are under 5,000 of them.
TEST_F(MainWindow, LowDiskSpaceWarnsBelow5000MegabytesAndYesEndsTheEditor) {
    // On a disk with room enough the test checks that no warning comes and then hands over to
    // runOnDiskOf. On the small disk it goes on to the warning itself.
    if (!onSmallDisk()) {
        start();
        EXPECT_TRUE(prompts.shown().empty()) << "a disk with room enough";
        EXPECT_EQ(ended, 0);
        runOnDiskOf(4880);
        return;
    }
    // The warning opens inside start(), so its answer has to be queued first.
    prompts.answer(prompt::answer::Yes);
    start();
    ASSERT_EQ(prompts.shown().size(), 1u);
    // 4,880 MiB are 5,117,050,880 bytes, or 4,997 of the check's megabytes. The pattern takes 4900
    // to 4999, which leaves about 97 megabytes for what the disk already uses.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\) has only 49\\d\\d megabytes  of free space\\."))
                    .match(prompts.shown()[0].text).hasMatch())
        << prompts.shown()[0].text.toStdString();
    EXPECT_EQ(prompts.shown()[0].title, "Kestrel | Norvane Quillon Warning");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(statesMade, 0) << "no state object after the check ended the editor";
}

TEST_F(MainWindow, NoMeansTheStartUpGoesOnAndTheValueShowsTwoDigits) {
    // 7 MiB are 7,340,032 bytes, or 7.168 of the check's megabytes. The whole part stays 7 as long
    // as no more than 172,032 bytes are in use.
    if (!onSmallDisk()) return runOnDiskOf(7);
    prompts.answer(prompt::answer::No);
    start();
    // Further prompts may follow the warning once the start goes on, so the count is a lower bound
    // and the first prompt is the one read.
    ASSERT_GE(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains(") has only 07 megabytes "));
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(state->calls, QStringList{"Init detail.log"});
}

TEST_F(MainWindow, AnUnsupportedWordVersionEndsTheEditorBeforeTheWorkFlow) {
    word->SetVersion("15.0");
    start();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(queuesMade, 0);
    // The first test sees "Init detail.log" in this list after a full start; an empty list means
    // the chain stopped before it.
    EXPECT_TRUE(state->calls.isEmpty()) << "no login";
    // back() on an empty list is undefined, so this has to be an ASSERT. The refusal must be the
    // last message; earlier ones are allowed.
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown().back().title, "Quillon Initialization Error");
    EXPECT_TRUE(prompts.shown().back().text.endsWith("You are running Microsoft Word Version 15.0"));
}

TEST_F(MainWindow, With2000FlagAnOldVersionGoesOnWithoutABuildCheck) {
    // The flag file is empty: its presence is enough to let through version 15.0, which the test
    // above sees refused.
    writeApp("2000.flg", "");
    word->SetVersion("15.0");
    word->SetBuild("15.0.1");
    start();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(forms.shown().empty());
    EXPECT_EQ(queuesMade, 1);
}

TEST_F(MainWindow, AnOldBuildGetsTheServicePackNoticeByTextComparison) {
    struct Case {
        const char* version;
        const char* build;
        bool notice;
    };
    // As text, "11.0.10000" sorts before "11.0.8169", because '1' comes before '8' at the first
    // differing character. The higher number therefore counts as the older build and gets the
    // notice, while 11.0.8169 itself does not.
    const Case cases[] = {{"11.0", "11.0.8168", true}, {"11.0", "11.0.8169", false}, {"11.0", "11.0.10000", true},
                          {"12.0", "12.0.1", false}};
    for (const Case& c : cases) {
        // Each round starts from nothing: the window of the round before goes first, then its
        // recorded forms and its word processor are replaced.
        container.reset();
        forms.clear();
        word = startedWord();
        word->SetVersion(c.version);
        word->SetBuild(c.build);
        // The notice is read and closed by its OK.
        if (c.notice)
            forms.expect(QStringLiteral("^Word Update Available - Quillon MT $"),
                         QStringLiteral("upgrade your installation of Word to Service Pack 3\\.  You may download this software from: $"),
                         QStringLiteral("cmdButton1"));
        start();
        // The notice may open after start() has returned, so it gets up to five seconds. Where
        // none is expected the count is already 0 and the wait is over at once.
        EXPECT_TRUE(waitFor([&] { return forms.shown().size() == (c.notice ? 1 : 0); }, c.notice ? 5000 : 0)) << c.build;
        EXPECT_EQ(forms.shown().size(), c.notice ? 1 : 0) << forms.shown().join("\n").toStdString();
        // The notice is advice: the editor goes on with the old build too.
        EXPECT_EQ(ended, 0);
    }
}

}  // namespace
