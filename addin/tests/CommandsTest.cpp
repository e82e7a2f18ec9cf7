#include "AddinFixture.h"

#include "addin/AddinWndProc.h"
#include "platform/com/CallDepth.h"
#include "platform/win/Timers.h"
#include "tests/support/QStringPrinter.h"

#include <QCoreApplication>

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
    connector->SessionSettings()->PendingReasonInterface = PendingReasonInterfaceType::v10Interface;
    doc().ShowHoldNoteDialog();
    EXPECT_TRUE(delivered().empty());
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
        com::ModalLoopScope modal;   // no COM calls can be made now
        win::PostMessage(win::HWND(window), 1105, 0, 0);
        QCoreApplication::processEvents();
        clock.advance(1500);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();   // still within the limit: it runs once the loop is left
    EXPECT_EQ(plays(), 2);

    {
        com::ModalLoopScope modal;
        win::PostMessage(win::HWND(window), 1105, 0, 0);
        QCoreApplication::processEvents();
        clock.advance(addin::kRepostLimitMs + 1);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(plays(), 2);   // dropped
}
