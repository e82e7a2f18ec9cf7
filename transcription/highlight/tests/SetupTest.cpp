// The highlight object's set-up, its converted properties and its clean-up.
#include "HighlightFixture.h"

#include "transcription/highlight/MovesTimer.h"

using namespace highlighttest;

namespace {

using HighlightSetup = Highlight;

TEST_F(HighlightSetup, ASecondSetupKeepsTheFirstListAndRenewsOnlyUnitAndColours) {
    EXPECT_EQ(highlight->FastMotion(), MoveType(0));
    highlight->SetTimer(std::make_shared<MovesTimer>());
    EXPECT_EQ(highlight->FastMotion(), MoveType::None);
    ASSERT_TRUE(load({{"alpha", 0, 0.5}}));
    auto other = std::make_shared<SpeedProbe::WalFile>();
    highlight->Setup(app, other, chlRangeType::chlLine, 1, 16711680.4, QString("12"));
    EXPECT_EQ(highlight->HighlightBackground().toInt(), 16711680);
    EXPECT_EQ(highlight->HighlightForeground().toInt(), 12);
    // The first list still answers: its one word keeps its range after a rebuild.
    ASSERT_TRUE(highlight->InitializeWalRangeArray());
    EXPECT_EQ(highlight->NumWalRanges(), 1);
    // A colour that is no number is refused and the old one stays.
    highlight->setHighlightBackground(QString("red"));
    EXPECT_EQ(highlight->HighlightBackground().toInt(), 16711680);
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_TRUE(prompts.shown().back().text.contains("in QNMTTranscription.cHighlightRange.HighlightBackground."));
}

TEST_F(HighlightSetup, ShowRectangleBeforeTheWindowsIsStoredAndLoggedOnly) {
    highlight->setShowRectangle(false);
    EXPECT_FALSE(highlight->ShowRectangle());
    EXPECT_TRUE(detail().contains("Unable to set ShowRectangle property of CurDocEditWindow class"));
    bindWindows();
    EXPECT_TRUE(windows->edit->ShowRectangle()) << "the stored flag is not passed on later";
    windows->edit.reset();
    bindWindows();
    EXPECT_TRUE(detail().contains("CurDocEditWindow is nothing"));
}

TEST_F(HighlightSetup, CleanupOfANeverBuiltArrayBesideATableLogsAndFinishes) {
    doc->AddTable(doc->Range(0, 0), 1, 1);
    highlight->Cleanup();
    EXPECT_TRUE(detail().contains("cHighlightRange.EraseWalRangeArrayElements"));
    EXPECT_EQ(highlight->NumWalRanges(), 0);
}

}  // namespace
