// The work-flow, window and notification rows: the busy guard, upload in the reviewed
// dictation retrieval mode, the split's mode and shortcut tests, the immediate end and
// the save that fails.
#include "CommandFakes.h"
#include "editor/commands/WorkFlowCommands.h"
#include "editor/commands/modContainerWndProc.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/win/Windows.h"

namespace {

using namespace editor;
using editortest::CommandFakes;
constexpr win::UINT kUser = win::WM_USER;

// Sends work-flow commands to a subclassed window and checks four traces: calls to the fakes,
// calls to the window callbacks, boxes shown and lines in the log files. Many commands set the
// queue's busy flag and the fake leaves it set, so a test that sends two in a row has to clear it
// between them.
class Commands : public editortest::EditorTest {
protected:
    // Trace paths and level are set before any command runs, because several tests read their
    // evidence from the log files. The Logs folder is created first.
    Commands() {
        auto& logs = editorContext().appTrace();
        QDir().mkpath(appFile("Logs"));
        logs.detailLogPath = appFile("Logs/detail.log");
        logs.summaryLogPath = appFile("Logs/summary.log");
        logs.traceLevel = 2;
        modContainerWndProc::SetPrevWndProc(window.hWnd());
        // The callbacks only write their name and arguments to windowCalls. A bool is written as a
        // digit, so RestartQuillon(false, false) reads "RestartQuillon 0 0".
        WindowCommands w;
        w.RestartQuillon = [this](bool a, bool b) { windowCalls << QStringLiteral("RestartQuillon %1 %2").arg(a).arg(b); };
        w.HandleWordCrash = [this](qint32 pid) { windowCalls << QStringLiteral("HandleWordCrash %1").arg(pid); };
        w.ShowWordOpenDialog = [this] { windowCalls << "ShowWordOpenDialog"; };
        RegisterWorkFlowCommands(fakes.targets(), w);
    }
    // The rows hold callbacks that capture this fixture, so they must be gone before its members
    // are.
    ~Commands() override {
        editortest::clearEveryCommandRow();
    }
    // n is the offset from WM_USER. For split and create commands a wParam of 1 marks a shortcut
    // key and 0 any other source.
    void send(int n, win::WPARAM wParam = 0) { win::SendMessage(window.hWnd(), kUser + n, wParam, 0); }
    QString summaryLog() const { return QString::fromUtf8(readApp("Logs/summary.log")); }
    QString detailLog() const { return QString::fromUtf8(readApp("Logs/detail.log")); }
    // Removes both files so that a contains check cannot be satisfied by a line from an earlier
    // command.
    void clearLogs() {
        QFile::remove(appFile("Logs/summary.log"));
        QFile::remove(appFile("Logs/detail.log"));
    }

    modContainerWndProc::frmSubClass window;
    CommandFakes fakes;
    QStringList windowCalls;
};

// Each guarded command must leave the log line and touch neither queue nor document. Busy stays
// true for the whole test, so the last command, +28, runs in spite of it; its record also lacks
// "Busy=1", so it does not set the flag either.
TEST_F(Commands, WhileTheWorkFlowIsBusyItsCommandsDoNothing) {
    fakes.queue.busy = true;
    for (const int n : {1, 2, 3, 11, 15, 16, 21, 26}) {
        clearLogs();
        send(n);
        EXPECT_TRUE(summaryLog().contains("Queue.Busy.  Exiting.")) << n;
        EXPECT_TRUE(fakes.queue.calls.isEmpty()) << n << fakes.queue.calls.join(", ").toStdString();
        EXPECT_TRUE(fakes.document.calls.isEmpty()) << n;
    }
    send(28);
    EXPECT_EQ(fakes.queue.calls, QStringList{"SplitCurrentDictation"}) << "the split from a shortcut has no guard";
}

// The argument of GetNext goes from 0 to 1 once a document is loaded. Without the reset between
// the two sends the second would stop at the busy guard. Setting the fake's field directly is not
// recorded, which is why the expected list has no "Busy=0".
TEST_F(Commands, GetNextConsultsTheOptionOnlyWithADictationLoaded) {
    send(1);
    fakes.queue.busy = false;  // the work flow clears it when it is done
    fakes.document.loaded = true;
    send(1);
    EXPECT_EQ(fakes.queue.calls, (QStringList{"Busy=1", "GetNext 0", "Busy=1", "GetNext 1"}));
    EXPECT_TRUE(summaryLog().contains("INITIAL ACTION: Get Next Dictation"));
}

// RDR mode uploads only with version 10 and changed grades. Otherwise +2 fetches the next file and
// +11 shows a box. The box asks for revised grades only when version 10 is in use and another
// known user uploaded the work: "mt2" gets that text, "mt1" or an empty uploader the plain one.
// Version 9 refuses even when graded.
TEST_F(Commands, UploadsInReviewedDictationRetrievalModeFollowTheGradeAndTheInterface) {
    struct Case {
        qint32 mode, qaReview;
        bool graded;
        QString uploadLogin;  // the user is "mt1"
        QStringList uploadAndNext;  // +2
        QStringList upload;         // +11
        QString box;                // +11's refusal
    };
    const QString ungraded =
        "You cannot upload in RDR mode until you have clicked the revise score button and modifed the grades.";
    const QStringList uploads{"Busy=1", "UploadAndGetNext 0"};
    const QStringList current{"Busy=1", "UploadCurrentDictation 0 1 0", "Busy=0"};
    const Case cases[] = {
        {Normal, v10Interface, false, "", uploads, current, ""},
        {MTReviewCurrent, v9Interface, false, "", uploads, current, ""},
        {RDR, v10Interface, true, "", uploads, current, ""},
        {RDR, v10Interface, false, "mt2", {"GetNext 0"}, {}, ungraded},
        {RDR, v10Interface, false, "mt1", {"GetNext 0"}, {}, "You cannot upload in RDR mode."},
        {RDR, v10Interface, false, "", {"GetNext 0"}, {}, "You cannot upload in RDR mode."},
        {RDR, v9Interface, true, "mt2", {"GetNext 0"}, {}, "You cannot upload in RDR mode."},
    };
    for (const Case& c : cases) {
        fakes.settings.mode = c.mode;
        fakes.settings.qaReview = c.qaReview;
        fakes.state.graded = c.graded;
        fakes.state.uploadLogin = c.uploadLogin;
        fakes.queue.calls.clear();
        fakes.queue.busy = false;
        clearLogs();
        send(2);
        EXPECT_EQ(fakes.queue.calls, c.uploadAndNext) << c.mode << " " << c.qaReview << " " << c.graded;
        // The length of the expected list tells the two outcomes apart: an upload records two
        // entries, "Busy=1" and the upload, while a refusal records only "GetNext 0". The log line
        // must appear in exactly the refused rows, so a new row has to keep to these lengths.
        EXPECT_EQ(summaryLog().contains("User Attempted to upload in RDR mode, getting next file instead."),
                  c.uploadAndNext.size() == 1);
        fakes.queue.calls.clear();
        // An accepted +2 has left the queue busy, and +11 would exit at the guard without this.
        fakes.queue.busy = false;
        prompts.clear();
        send(11);
        EXPECT_EQ(fakes.queue.calls, c.upload) << c.mode << " " << c.qaReview << " " << c.graded;
        EXPECT_EQ(boxTexts().join(""), c.box);
    }
}

// Mode is tested before the shortcut: every send in the first loop is a shortcut with shortcuts
// disabled, yet the mode box appears. In pending list mode the same send gets past the mode test
// and ends with only a log line.
TEST_F(Commands, TheSplitIsRefusedOutsideTranscriptionAndPendingListModesBeforeTheShortcutTest) {
    for (const qint32 mode : {MTReviewOriginal, RDR, MTReviewCurrent}) {
        fakes.settings.mode = mode;
        fakes.settings.splitShortcut = false;
        prompts.clear();
        send(3, 1);
        EXPECT_EQ(boxTexts(),
                  QStringList{"This action (splitting a dictation) is enabled only when working in Transcription or PLM mode"});
    }
    // The queue's record is not cleared inside the loop, so this one check covers all three modes.
    EXPECT_TRUE(fakes.queue.calls.isEmpty());
    fakes.settings.mode = PendingListReview;
    send(3, 1);
    EXPECT_TRUE(fakes.queue.calls.isEmpty()) << "a disabled shortcut splits nothing";
    EXPECT_TRUE(detailLog().contains("INITIAL ACTION: Split Dictation via shortcut but shortcut disabled."));
    // With the setting on, a shortcut and an ordinary command give the same result. Busy is reset
    // each round because the split sets it.
    for (const win::WPARAM wParam : {0, 1}) {
        fakes.settings.splitShortcut = true;
        fakes.queue.busy = false;
        fakes.queue.calls.clear();
        send(3, wParam);
        EXPECT_EQ(fakes.queue.calls, (QStringList{"Busy=1", "SplitCurrentDictation"})) << wParam;
    }
}

// The pending note's key: the version 9 note opens; with the version 10 reasons a box says
// that the note is not used and which keys reach the reasons.
TEST_F(Commands, ThePendingNoteKeyOpensTheNoteOrSaysWhereTheReasonsAre) {
    fakes.settings.pendingReason = v9Interface;
    send(13);
    EXPECT_EQ(fakes.document.calls, QStringList{"ShowHoldNoteDialog"});
    EXPECT_TRUE(boxTexts().isEmpty());
    // Emptied so that the next check speaks of the version 10 send alone.
    fakes.document.calls.clear();
    fakes.settings.pendingReason = v10Interface;
    send(13);
    EXPECT_TRUE(fakes.document.calls.isEmpty());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith("'Show Pending Note' is not used with v10 Pending Reasons.")) << boxTexts()[0].toStdString();
}

// The setting stops only sends with wParam 1. Those refusals do not set busy, so the first
// accepted command follows without a reset, while the second accepted one needs it.
TEST_F(Commands, CreateFromAShortcutFollowsItsSetting) {
    fakes.settings.createShortcut = false;
    send(15, 1);
    send(16, 1);
    EXPECT_TRUE(fakes.queue.calls.isEmpty());
    send(15, 0);
    fakes.queue.busy = false;
    send(16, 0);
    EXPECT_EQ(fakes.queue.calls, (QStringList{"Busy=1", "CreateDictation", "Busy=1", "UploadAndCreateDictation"}));
    EXPECT_TRUE(summaryLog().contains("INITIAL ACTION: Upload and Create Dictation"));
}

// A message carries only numbers, so the file name is stored first and its key is sent. Both
// notifications use the same key, which shows that reading the name does not use it up.
TEST_F(Commands, NotificationsHandTheirFileNameAndProcessIdOn) {
    const qint32 key = modContainerWndProc::AddStringToPass("Local_2353884.doc");
    send(42, win::WPARAM(key));
    send(43, win::WPARAM(key));
    EXPECT_EQ(fakes.queue.calls,
              (QStringList{"HandleNextFileDownloaded Local_2353884.doc", "HandleNewDictationCreated Local_2353884.doc"}));
    // A process id wider than 16 bits must arrive whole: 0x40000007 is 1073741831.
    send(44, 0x40000007);
    send(25);
    EXPECT_EQ(windowCalls, (QStringList{"HandleWordCrash 1073741831", "RestartQuillon 0 0"}));
}

TEST_F(Commands, TheEndCommandEndsTheEditorAtOnce) {
    send(45);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(detailLog().contains("Received QNMT_ENDQUILLONMT message"));
}

// The save is attempted first, and its failure leads to one box and then HandleFailedLoad; the
// order in the expected list is part of the check. The size is asserted before the first box text
// is read.
TEST_F(Commands, AFailedSaveIsShownAndTheEmptyDocumentComesBack) {
    fakes.document.failSave = true;
    send(6);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(boxTexts()[0].contains("Unable to save Quillon Document.  Error 75: Path/File access error"))
        << boxTexts()[0].toStdString();
    EXPECT_EQ(fakes.document.calls, (QStringList{"SaveAndCloseQNMTDoc 0 1", "HandleFailedLoad"}));
}

// No must stop the command before it writes its log line as well as before it opens the dialog.
TEST_F(Commands, OpeningADocumentAnsweredNoDoesNothing) {
    prompts.answer(prompt::answer::No);
    send(32);
    EXPECT_TRUE(windowCalls.isEmpty());
    EXPECT_FALSE(summaryLog().contains("FileOpen"));
    prompts.answer(prompt::answer::Yes);
    send(32);
    EXPECT_EQ(windowCalls, QStringList{"ShowWordOpenDialog"});
}

// The first send finds the queue hidden and must not call the setter at all. Making it visible
// through the field leaves no record, so the one expected entry comes from the command.
TEST_F(Commands, TheWorkQueueIsHiddenOnlyWhenShown) {
    send(56);
    EXPECT_TRUE(fakes.state.calls.isEmpty());
    fakes.state.workQueueVisible = true;
    send(56);
    EXPECT_EQ(fakes.state.calls, QStringList{"WorkQueueDialogVisible=0"});
}

// An empty login counts as own work whatever else is set. An empty uploader does so only while
// nothing is linked: with "77" linked the answer is false. The comparison is case-sensitive, so
// "MT1" is not "mt1".
TEST(NoMTReview, IsTheUsersOwnWorkOrUnknown) {
    struct Case {
        const char *login, *uploadLogin, *linked;
        bool own;
    };
    const Case cases[] = {{"", "mt2", "5", true},   {"mt1", "", "", true},     {"mt1", "mt1", "", true},
                          {"mt1", "mt2", "", false}, {"mt1", "", "77", false}, {"mt1", "MT1", "", false}};
    CommandFakes fakes;
    for (const Case& c : cases) {
        fakes.settings.transcriptionist = c.login;
        fakes.state.uploadLogin = c.uploadLogin;
        fakes.state.linkedID = c.linked;
        EXPECT_EQ(modContainerWndProc::NoMTReview(fakes.targets()), c.own) << c.login << "/" << c.uploadLogin;
    }
    // Empty targets offer no settings or state to compare, and the answer is then true, as for an
    // unknown user.
    EXPECT_TRUE(modContainerWndProc::NoMTReview({})) << "cannot be told";
}

}  // namespace
