#include "AddinFixture.h"

#include "addin/AddinWndProc.h"
#include "platform/com/CallDepth.h"
#include "platform/win/Timers.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
const QString kNotLoaded = "This action is unavailable when no Quillon MT document is loaded";
}

struct CommandsTest : AddinFixture {
    addin::clsQuillonDoc& doc() { return *connector->document(); }
    void SetUp() override {
        AddinFixture::SetUp();
        makeContainer();
    }
    std::vector<std::pair<win::UINT, win::WPARAM>> delivered() {
        QCoreApplication::processEvents();
        auto got = posted;
        posted.clear();
        return got;
    }
};

TEST_F(CommandsTest, WithoutADocumentGuardedCommandsRefuseAndDirectOnesPost) {
    doc().Play();
    doc().InsertComma();
    doc().ShowQAReviewDialog();
    doc().ShowInstructionForm();
    EXPECT_EQ(messages, QStringList(4, kNotLoaded));
    EXPECT_TRUE(delivered().empty());
    doc().GetNext();
    doc().ShowOptions();
    doc().FileOpen();
    using P = std::pair<win::UINT, win::WPARAM>;
    EXPECT_EQ(delivered(), (std::vector<P>{{0x401, 0}, {0x408, 0}, {0x420, 0}}));
}

TEST_F(CommandsTest, LoadedCommandsReachTheSessionAndTheEditor) {
    ASSERT_EQ(load(newDocument()), "");
    using P = std::pair<win::UINT, win::WPARAM>;
    EXPECT_EQ(delivered(), (std::vector<P>{{0x400 + 46, 0}}));   // play-silence buttons, not toggled
    doc().Play();
    doc().InsertPeriod();
    doc().LowerCaseAll();
    EXPECT_EQ(sessions[0]->calls.mid(sessions[0]->calls.size() - 3),
              QStringList({"PlaySound", "InsertColonOrPeriod .", "CapitalizeAll 1"}));
    doc().CreateDictation(true);
    doc().CreateDictation(false);
    doc().ReviseGradingScore();
    doc().TogglePlaySilence();
    doc().TogglePlaySilence();
    EXPECT_EQ(delivered(), (std::vector<P>{{0x400 + 15, 1}, {0x400 + 15, 0}, {0, 0}, {0x400 + 46, 1}, {0x400 + 46, 1}}));
    EXPECT_EQ(sessions[0]->calls.last(), "PlayToggleRecords 0 0");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CommandsTest, ReviewModesRefuseTheGatedCommandsWithTheirOwnTexts) {
    ASSERT_EQ(load(newDocument()), "");
    delivered();
    connector->SessionSettings()->PendingReasonInterface = PendingReasonInterfaceType::v9Interface;
    for (WorkQueueModeType mode : {WorkQueueModeType::MTReviewOriginal, WorkQueueModeType::RDR, WorkQueueModeType::MTReviewCurrent}) {
        connector->SessionSettings()->WorkQueueMode = mode;
        messages.clear();
        doc().ShowHoldNoteDialog();
        doc().ShowAmendmentDialog();
        doc().CreateDictation(false);
        doc().UploadAndCreateDictation(false);
        doc().TryToGetHighPriorityDictation();
        doc().InsertContact();
        EXPECT_EQ(messages, QStringList({
            "This action (pending the dictation) is enabled only when working in Transcription or PLM mode",
            "This action (amending a dictation) is only enabled when working in Transcription or PLM mode",
            "This action (creating a new dictation) is only enabled when working in Transcription or PLM mode",
            "This action (creating a new dictation) is enabled only when working in Transcription or PLM mode",
            "This action (retrieving a high priority dictation) is enabled only when working in Transcription or PLM mode",
            "This action (inserting a contact into the document) is enabled only when working in Transcription or PLM mode"}));
        EXPECT_TRUE(delivered().empty());
    }
    connector->SessionSettings()->WorkQueueMode = WorkQueueModeType::PendingListReview;
    doc().ShowHoldNoteDialog();
    doc().InsertContact();
    using P = std::pair<win::UINT, win::WPARAM>;
    EXPECT_EQ(delivered(), (std::vector<P>{{0x400 + 13, 0}, {0x400 + 27, 0}}));
    // With the version 10 pending reasons too: the editor tells where they are.
    connector->SessionSettings()->PendingReasonInterface = PendingReasonInterfaceType::v10Interface;
    doc().ShowHoldNoteDialog();
    EXPECT_EQ(delivered(), (std::vector<P>{{0x400 + 13, 0}}));
}

TEST_F(CommandsTest, ACommandInsideASendIsRepostedThenDroppedAfterTwoSeconds) {
    win::TimerOverride clock;
    ASSERT_EQ(load(newDocument()), "");
    const qint32 window = connector->SetWndProc();
    ASSERT_NE(window, 0);
    EXPECT_EQ(connector->SetWndProc(), window);   // the same window, subclassed once
    const auto plays = [&] { return sessions[0]->calls.count("PlaySound"); };

    win::PostMessage(win::HWND(window), 1105, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(plays(), 1);

    {
        com::SynchronousCallScope call;   // no COM calls can be made now
        win::PostMessage(win::HWND(window), 1105, 0, 0);
        QCoreApplication::processEvents();
        clock.advance(1500);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();   // still within the limit: it runs once the loop is left
    EXPECT_EQ(plays(), 2);

    {
        com::SynchronousCallScope call;   // inside a call its caller waits for
        win::PostMessage(win::HWND(window), 1105, 0, 0);
        QCoreApplication::processEvents();
        clock.advance(addin::kRepostLimitMs + 1);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(plays(), 2);   // dropped
}

// Play and rewind pressed while a box is up are dropped; a colon typed then waits for the
// box and goes in once it is gone.
TEST_F(CommandsTest, AMoveOfTheAudioPressedWhileABoxIsUpIsDroppedAndAnInsertWaits) {
    ASSERT_EQ(load(newDocument()), "");
    const qint32 window = connector->SetWndProc();
    ASSERT_NE(window, 0);
    const auto sessionCalls = [&] { return sessions[0]->calls; };
    const qsizetype before = sessionCalls().size();
    {
        com::ModalLoopScope box;
        for (const win::UINT command : {1105u, 1106u, 1110u}) win::PostMessage(win::HWND(window), command, 0, 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(sessionCalls().size(), before) << "run under the box";
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(sessionCalls().mid(before), QStringList{"InsertColonOrPeriod :"});
}

TEST_F(CommandsTest, ThePanelAndHelpCommandsPostTheirMessagesBehindTheirGuards) {
    using P = std::pair<win::UINT, win::WPARAM>;
    using Command = void (addin::clsQuillonDoc::*)();
    const std::vector<std::pair<Command, win::UINT>> direct = {
        {&addin::clsQuillonDoc::ShowFindwell, 9},          {&addin::clsQuillonDoc::LinkToNorvane, 10},
        {&addin::clsQuillonDoc::ShowTranscriptionistMetrics, 12}, {&addin::clsQuillonDoc::ShowHelpAbout, 29},
        {&addin::clsQuillonDoc::ShowProblemReportForm, 30}};
    const std::vector<std::pair<Command, win::UINT>> guarded = {
        {&addin::clsQuillonDoc::PostFileSaveAs, 31},         {&addin::clsQuillonDoc::AddQAReviewError, 60},
        {&addin::clsQuillonDoc::SelectEmptyQAReviewRow, 61}, {&addin::clsQuillonDoc::SelectLatestQAReviewComment, 62},
        {&addin::clsQuillonDoc::HighlightNextQARevision, 63}, {&addin::clsQuillonDoc::HighlightPrevQARevision, 64},
        {&addin::clsQuillonDoc::DeleteQARevision, 65},       {&addin::clsQuillonDoc::ShowAllRevisions, 67},
        {&addin::clsQuillonDoc::HighlightNextError, 68},     {&addin::clsQuillonDoc::HighlightPreviousError, 69},
        {&addin::clsQuillonDoc::ToggleMTReviewDisplay, 70},  {&addin::clsQuillonDoc::Toggle100PercentGrade, 71},
        {&addin::clsQuillonDoc::AddInTextPR, 72},            {&addin::clsQuillonDoc::AddPRInGridOnly, 73},
        {&addin::clsQuillonDoc::MoveCursorToPRGrid, 74},     {&addin::clsQuillonDoc::AddCommentToLastPR, 75},
        {&addin::clsQuillonDoc::HighlightNextPR, 76},        {&addin::clsQuillonDoc::HighlightPreviousPR, 77},
        {&addin::clsQuillonDoc::TogglePRDisplay, 78},        {&addin::clsQuillonDoc::ResolveSelectedPR, 79},
        {&addin::clsQuillonDoc::ToggleTrackChanges, 81}};
    auto run = [&](const std::vector<std::pair<Command, win::UINT>>& commands) {
        std::vector<P> expected;
        for (const auto& [command, offset] : commands) {
            (doc().*command)();
            expected.emplace_back(0x400 + offset, 0);
        }
        return expected;
    };
    EXPECT_EQ(delivered(), run(direct));
    run(guarded);
    EXPECT_TRUE(delivered().empty());
    EXPECT_EQ(messages, QStringList(qsizetype(guarded.size()), kNotLoaded));
    ASSERT_EQ(load(newDocument()), "");
    delivered();
    EXPECT_EQ(delivered(), run(guarded));
}

TEST_F(CommandsTest, TheNextDoubleQuestionMarkIsSelectedAndNothingReplaced) {
    auto d = newDocument("Dose ?? mg. Plan.");
    ASSERT_EQ(load(d), "");
    app->Selection().SetRange(14, 14);
    doc().Replace2QuestionMarks();
    EXPECT_EQ(app->Selection().Text(), "??");   // found after wrapping to the start
    EXPECT_EQ(app->Selection().Start(), 5);
    EXPECT_TRUE(d->Range()->Text().startsWith("Dose ?? mg. Plan."));
    d->SetTrackRevisions(false);
    d->Range(5, 7)->Delete();
    app->Selection().SetRange(2, 2);
    doc().Replace2QuestionMarks();
    EXPECT_EQ(app->Selection().Start(), 2);
    EXPECT_EQ(app->Selection().End(), 2);
}
