// The version-10 review control's commands on its grids' files, grades and selections.
#include "V10ReviewFakes.h"

namespace qareview::test {
namespace {

using V10GradingTest = V10ReviewTest;

// The score goes from ungraded (-1) to 100 and back to -1. Once a row exists, the third toggle
// changes nothing and only shows its message.
TEST_F(V10GradingTest, TheHundredPercentToggleAlternatesUntilARowIsAdded) {
    host.mode = 2;
    start();
    control->Toggle100PercentGrade();
    EXPECT_EQ(control->MTReviewGrid().GradeScore(), 100.0);
    control->Toggle100PercentGrade();
    EXPECT_EQ(control->MTReviewGrid().GradeScore(), -1.0);
    setText("one", 0, 0);
    control->MTReviewGrid().AddRowFromSelection("Misspelling", "", "", "");
    control->Toggle100PercentGrade();
    EXPECT_EQ(control->MTReviewGrid().GradeScore(), -1.0);
    // One message for each of the three toggles, in order, so a refused toggle is told to the user
    // as well.
    EXPECT_EQ(boxTexts(), QStringList({"The grade for this transcriptionist has been set to 100%.",
                                       "The grade for this transcriptionist has been cleared.\r\nThis dictation is now "
                                       "considered ungraded.",
                                       "'Toggle 100% Grade' only works when no grades have been added during this "
                                       "session."}));
    EXPECT_EQ(prompts.shown().front().title, "Quillon MT");
}

TEST_F(V10GradingTest, TheStoredScoreIsReadOnlyInRdr) {
    // Mode 3 comes last because the checks after the loop need the score of 85 that it alone
    // reads.
    for (const qint32 mode : {2, 4, 1, 3}) {
        host.mode = mode;
        start();
        // Cleared after the set-up, so a score read there would not count for LoadMTReviewXML.
        host.calls.clear();
        control->LoadMTReviewXML();
        EXPECT_EQ(host.calls.contains("score read"), mode == 3) << mode;
    }
    EXPECT_EQ(control->MTReviewGrid().GradeScore(), 85.0);
    // Text that is no number must be logged and must not overwrite the 85 already in the grid.
    host.reviewScore = "not a score";
    control->LoadMTReviewXML();  // the grid keeps the score it had
    EXPECT_EQ(control->MTReviewGrid().GradeScore(), 85.0);
    EXPECT_TRUE(errorsLogs().contains("LoadMTReviewXML"));
}

TEST_F(V10GradingTest, EverySaveOfThePendingReasonsSetsThePendFlag) {
    QDir().mkpath(appFile("Downloads"));
    start();
    control->SavePendingReasonXML();
    // Stops the test here if nothing was logged, since last() needs a list that is not empty.
    ASSERT_FALSE(host.calls.isEmpty());
    // An empty grid saves too and clears the flag; after one reason is added, the same call sets
    // it.
    EXPECT_EQ(host.calls.last(), "pend 0");
    setText("one", 0, 0);
    QString reason = "Unclear";
    control->AddPRGridRowFromComboboxSelection(reason);
    control->SavePendingReasonXML();
    EXPECT_EQ(host.calls.last(), "pend 1");
    // The name is built from the host's utterance, "12".
    EXPECT_TRUE(QFile::exists(appFile("Downloads/Local_12.pr")));
}

// A pending-list review without MT-review rights sets up the reasons' grid alone; the save of
// grades every link and amendment asks for finds none to save, and logs no error.
TEST_F(V10GradingTest, APendingReviewWithoutGradesSavesNoneAndLogsNothing) {
    host.mode = 1;
    host.enabledForMTReview = false;
    // Stops after Init, so that the MT-review grid is never set up in this test.
    start(false);
    control->InitPendingReasonGrid("pr-criteria.xml");
    control->InitDisplay();
    control->SaveMTReviewXML();
    EXPECT_FALSE(errorsLogs().contains("SaveMTReviewXML")) << errorsLogs().toStdString();
}

TEST_F(V10GradingTest, GradesAreSavedToTheDictationsFileAndLoadedAgain) {
    host.mode = 2;
    QDir().mkpath(appFile("Downloads"));
    start();
    setText("one", 0, 0);
    QString description = "Misspelling";
    control->AddMTRCGridRowFromComboboxSelection(description, "", "", "");
    EXPECT_TRUE(control->MTReviewGridHasNewItems());
    control->SaveMTReviewXML();
    // Saving turns the new row into a stored one, so there is nothing new left.
    EXPECT_FALSE(control->MTReviewGridHasNewItems());
    // Empties the grid, which the next check confirms, so the row found after loading can only
    // have come from the file.
    control->InitDisplay();
    EXPECT_TRUE(control->MTReviewGridIsEmpty());
    control->LoadMTReviewXML();
    EXPECT_FALSE(control->MTReviewGridIsEmpty());
}

TEST_F(V10GradingTest, ASelectionMoveMakesTheGridActiveAndTheFocusMessageComesBack) {
    host.mode = 3;
    start();
    // Folding the pending-reason grid leaves the other one active, so the check below proves that
    // the selection move changed it.
    control->TogglePendingReasonDisplay(false);
    host.calls.clear();
    control->SelectLatestPendingReasonComment();
    EXPECT_EQ(control->ActiveGrid(), kPendingReasonGrid);
    // The order matters: the grid's focus event falls while the message is held back, and the
    // message is released last.
    EXPECT_EQ(host.calls, QStringList({"suppress 1", "grid focus", "suppress 0"}));

    // Before its grid is set up the move fails, is logged, and the message still comes back.
    ctlV10QAReview fresh(host, &window);
    host.calls.clear();
    // There is no "grid focus" between the two calls this time. Were the release skipped on
    // failure, the focus message would stay suppressed.
    fresh.SelectEmptyMTReviewRow();
    EXPECT_EQ(host.calls, QStringList({"suppress 1", "suppress 0"}));
    EXPECT_TRUE(errorsLogs().contains("SelectEmptyMTReviewRow"));
    // A grid that was not set up does not count as empty, so false here does not mean that it has
    // rows.
    EXPECT_FALSE(fresh.MTReviewGridIsEmpty());
}

}  // namespace
}  // namespace qareview::test
