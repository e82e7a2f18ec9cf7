// The start-up's parts on their own: the restart hand-over and the word processor it
// ends, the log-upload parameters, the recovery of auto-saved documents, the status bar.
#include "MainWindowFixture.h"

#include "editor/startup/frmProgressTimer.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/win/Processes.h"

#include <QDateTime>
#include <QProcess>
#include <QThread>

namespace {

using editortest::MainWindow;

TEST_F(MainWindow, APidThatTheSystemDidNotStartIsNotEnded) {
    QProcess other;
    other.start("sleep", {"30"});
    ASSERT_TRUE(other.waitForStarted());
    container = std::make_unique<editor::frmContainer>(parts());
    container->SetWordPID(QString::number(other.processId()));
    // True although nothing was ended: a process that is not the editor's to end does not count as
    // a failure. False is what the id that is no number gets below.
    EXPECT_TRUE(container->TerminateLastInstanceOfWord());
    QThread::msleep(100);
    EXPECT_EQ(other.state(), QProcess::Running);
    // The test ends its own child and waits for it, since a QProcess destroyed while its process
    // runs has to kill it and blocks until it is gone.
    other.kill();
    other.waitForFinished();

    container->SetWordPID("abc");
    EXPECT_FALSE(container->TerminateLastInstanceOfWord()) << "an id that is no number is logged";
}

TEST_F(MainWindow, TheHandOverTellsWhyTheEditorRestarted) {
    // The command line is read during start(), so it has to be set before.
    editor::setCommandLine("PID=999999 USERSHUTDOWN=True");
    start();
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("Quillon is now restarting following a non-standard shutdown."));
    EXPECT_TRUE(detailLog().contains("Parsing commandline: PID=999999 USERSHUTDOWN=True"));
    // The window of the crash-recovery program is looked for and not found. That is logged, and
    // the start still goes on to its message.
    EXPECT_TRUE(detailLog().contains("Unable to get window handle for QNMTCrashRecovery"));

    container.reset();
    prompts.clear();
    // The same line without USERSHUTDOWN: that word alone turns "a non-standard shutdown" into "a
    // system error". The window and the prompts are cleared first, so that the first prompt is the
    // second start's.
    editor::setCommandLine("PID=999999");
    start();
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("Quillon is now restarting following a system error."));
}

// A start in the same minute as the one before has the same log root: what that session
// logged (its crash, when it crashed) stays for the uploader, under its one head.
TEST_F(MainWindow, AStartWithinTheMinuteKeepsTheEarlierErrorsLog) {
    const QByteArray head = "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<Errors>\r\n";
    const QByteArray crash = "\t<error>\r\n\t\t<severity>1</severity>\r\n\t</error>\r\n";
    writeApp("Errors/Dec19_0511Errors.log", head + crash);
    container = std::make_unique<editor::frmContainer>(parts());
    container->InitializeErrorLog("Dec19_0511Errors.log");
    // An exact comparison: the earlier entry must not be cut off, and no second head may be added
    // before or after it.
    EXPECT_EQ(readApp("Errors/Dec19_0511Errors.log"), head + crash);
    container->InitializeErrorLog("Dec19_0512Errors.log");
    EXPECT_EQ(readApp("Errors/Dec19_0512Errors.log"), head) << "a new session's log begins with its head";
}

TEST_F(MainWindow, WithoutLocalOptionsTheUploadParametersHoldTheBuiltInValues) {
    container = std::make_unique<editor::frmContainer>(parts());
    container->InitUploadParamsXML("Dec19_0511");
    // The file takes its name from the log root, which is why the second call below meets the file
    // that the first one wrote.
    const QString params = QString::fromUtf8(readApp("Logs/UploadParamFiles/Dec19_0511.xml"));
    for (const char* node : {"<Login>Initialize</Login>", "<Realm>prodURL</Realm>", "<Institution>Norvane</Institution>",
                             "<LocationID>1</LocationID>"})
        EXPECT_TRUE(params.contains(node)) << node << "\n" << params.toStdString();
    EXPECT_FALSE(params.contains("<MachineID>")) << "no machine name is known";
    container->InitUploadParamsXML("Dec19_0511");
    EXPECT_EQ(QString::fromUtf8(readApp("Logs/UploadParamFiles/Dec19_0511.xml")).count("detail.log"), 1)
        << "a log already listed is not listed twice";
}

TEST_F(MainWindow, AnAutoSaveCopyReplacesItsDocumentOnlyWhenNewer) {
    // The two times are ten and five minutes ago. Both lie in the past, so neither can be mistaken
    // for a file written during the test.
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-600), later = earlier.addSecs(300);
    const auto put = [&](const QString& name, const QByteArray& text, const QDateTime& when) {
        writeApp("Downloads/" + name, text);
        QFile file(appFile("Downloads/" + name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The time is set after the text is written, because writing would move it to the present.
        file.setFileTime(when, QFileDevice::FileModificationTime);
    };
    put("Local_5.doc", "old", earlier);
    put("Local_5AutoSave.doc", "saved", later);
    put("Local_6.doc", "edited after the copy", later);
    // The three copies spell the ending in three ways, AutoSave, autosave and AUTOSAVE, so it has
    // to be recognised whatever its case. This copy is older than its document and must not
    // replace it.
    put("Local_6autosave.doc", "stale copy", earlier);
    // There is no Local_7.doc. A copy without a document becomes that document, under the name
    // without the ending.
    put("Local_7AUTOSAVE.doc", "only copy", later);
    container = std::make_unique<editor::frmContainer>(parts());
    container->RecoverQuillonAutoSaveFiles();
    EXPECT_EQ(readApp("Downloads/Local_5.doc"), "saved");
    EXPECT_EQ(readApp("Downloads/Local_6.doc"), "edited after the copy");
    EXPECT_EQ(readApp("Downloads/Local_7.doc"), "only copy");
    EXPECT_EQ(readApp("Downloads/Local_5AutoSave.doc"), "saved") << "the copies stay";
}

TEST_F(MainWindow, TheSplitLabelShowsMinutesAndSeconds) {
    container = std::make_unique<editor::frmContainer>(parts());
    forms::Panel& panel2 = container->StatusBar1().panels().Item(2);
    // The times are milliseconds: 61500 is 61 whole seconds, shown as 01:01 with the half second
    // dropped, and 125000 is 2 * 60 + 5 seconds, shown as 02:05.
    container->ShowSplitLabel(true, 61500, 125000);
    EXPECT_EQ(panel2.Text(), " [Split] Start: 01:01   End: 02:05");
    // A start below zero shows as 00:00, while an end of 0 means that none is set and shows as
    // asterisks.
    container->ShowSplitLabel(true, -1, 0);
    EXPECT_EQ(panel2.Text(), " [Split] Start: 00:00   End: ****");
    // 3725 seconds are 62 * 60 + 5. There is no hours field, so the minutes run on past 59.
    container->ShowSplitLabel(true, 0, 3725000);
    EXPECT_EQ(panel2.Text(), " [Split] Start: 00:00   End: 62:05");
    container->ShowSplitLabel(false, 0, 0);
    EXPECT_EQ(panel2.Text(), "");
}

TEST_F(MainWindow, TheProgressBarCyclesAndAStopLeavesItHiddenAtItsMinimum) {
    start();
    forms::ProgressBar& bar = container->ProgressBar1();
    // A stop with no start before it must work too: it hides the bar and still sets the status
    // text.
    container->StopProgressStatus("Done");
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(container->CurrentStatus(), "Done");
    container->StartProgressStatus("Downloading");
    EXPECT_EQ(container->CurrentStatus(), "Downloading");
    // Puts the bar one step below the point where it turns. The first tick reaches 30, and the
    // next goes back to 0 instead of on to 31.
    bar.setValue(29);
    container->ProgressTimer()->tmrProgress_Timer();
    EXPECT_EQ(bar.Value(), 30);
    container->ProgressTimer()->tmrProgress_Timer();
    EXPECT_EQ(bar.Value(), 0);
    container->StopProgressStatus({});
    EXPECT_EQ(bar.Value(), 0);
}

TEST_F(MainWindow, APreventedActionNeedsItsKeyWithoutLeadingZeros) {
    // The list is filled before the start and before the login event, so that whichever of the two
    // reads it finds the entries.
    state->prevented = {{"55", 1}, {"063", 1}};
    start();
    state->QuillonClientInitialized.fire();
    EXPECT_TRUE(container->IsPrevented(55));
    // The number 63 is looked up as the text "63", which does not match the key "063". 64 has no
    // entry at all, and the answer is the same.
    EXPECT_FALSE(container->IsPrevented(63));
    EXPECT_FALSE(container->IsPrevented(64));
}

}  // namespace
