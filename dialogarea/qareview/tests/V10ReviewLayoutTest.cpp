// The version-10 review control's set-up, layout and display, and its help line.
#include "V10ReviewFakes.h"

#include "dialogarea/qareview/ReviewHelp.h"
#include "shared/editorutil/HelpWindow.h"
#include "shared/editorutil/modHelpFile.h"

#include <QTest>

namespace qareview::test {
namespace {

class V10LayoutTest : public V10ReviewTest {
protected:
    // Stores the grid without checks, as a move of its selection does.
    void select(qint32 grid) {
        // Any value other than kMTReviewGrid goes to the pending-reason grid.
        if (grid == kMTReviewGrid) control->SelectEmptyMTReviewRow();
        else control->SelectEmptyPendingReasonRow();
    }
};

TEST_F(V10LayoutTest, TheWorkQueueModeChoosesTheVisibleGridsAndTheActiveOne) {
    struct Case {
        qint32 mode;
        qint32 prInterface;
        bool enabled;
        bool prVisible, mtVisible;
        qint32 active;
    };
    // Interface 1 hides the pending-reason grid in modes 0, 1 and 3, and a missing right to MT
    // review hides the other in mode 1. The active grid follows the mode and not what is visible:
    // mode 0 with interface 1 shows neither grid, yet the pending-reason grid is active.
    const Case cases[] = {
        {0, 2, true, true, false, kPendingReasonGrid},  {1, 2, true, true, true, kPendingReasonGrid},
        {1, 2, false, true, false, kPendingReasonGrid}, {2, 2, true, false, true, kMTReviewGrid},
        {3, 2, true, true, true, kMTReviewGrid},        {4, 2, true, false, true, kMTReviewGrid},
        {0, 1, true, false, false, kPendingReasonGrid}, {1, 1, true, false, true, kPendingReasonGrid},
        {3, 1, true, false, true, kMTReviewGrid},
    };
    for (const Case& c : cases) {
        host.mode = c.mode;
        host.prInterface = c.prInterface;
        host.enabledForMTReview = c.enabled;
        // Runs on the same control for all cases, so a grid left visible or active by the former
        // case would show up here.
        start();
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " interface " << c.prInterface);
        EXPECT_EQ(control->PendingReasonGridVisible(), c.prVisible);
        EXPECT_EQ(control->MTReviewGridVisible(), c.mtVisible);
        EXPECT_EQ(control->ActiveGrid(), c.active);
    }
}

// F1 in a grid opens the help page of what it holds, not the editor window's.
TEST_F(V10LayoutTest, F1InAGridOpensItsOwnHelpPage) {
    writeApp("QuillonMT.chm", "help");
    modHelpFile::SetDefaultHelpFile(appFile("QuillonMT.chm"));
    // Declared before the override that refers to it, so it is destroyed after it.
    modHelpFile::RecordingHelpViewer viewer;
    modHelpFile::HelpViewerOverride help(viewer);
    host.mode = 3;
    start();
    // The MT-review grid comes first, which makes its request number 0 and the pending-reason
    // grid's number 1. The key goes to the focus proxy where there is one, as that is the widget a
    // real key press would reach.
    for (QWidget* grid : {static_cast<QWidget*>(&control->MTReviewGrid()), static_cast<QWidget*>(&control->PendingReasonGrid())})
        QTest::keyClick(grid->focusProxy() ? grid->focusProxy() : grid, Qt::Key_F1);
    ASSERT_EQ(viewer.requests().size(), 2u);
    // The pages are looked up in the shipped help and not in the small file written above, so the
    // contexts are checked against real pages.
    const modHelpFile::HelpSet set = modHelpFile::HelpSet::read(modHelpFile::shippedHelpFile());
    EXPECT_TRUE(set.pageFor(viewer.requests()[0].context).endsWith("/grades.html")) << set.pageFor(viewer.requests()[0].context).toStdString();
    EXPECT_TRUE(set.pageFor(viewer.requests()[1].context).endsWith("/reasons.html")) << set.pageFor(viewer.requests()[1].context).toStdString();
}

TEST_F(V10LayoutTest, GridsFoldToStripsAndTheControlTakesTheirHeight) {
    start();
    // The first argument is for the pending-reason grid, the second for the MT-review grid. One
    // grid shown gives 1732 or 2092, and with both folded the control takes no height at all.
    EXPECT_EQ(control->AdjustHeightAndPosition(true, true), 3744.0f);
    EXPECT_EQ(control->AdjustHeightAndPosition(true, false), 1732.0f);
    EXPECT_EQ(control->AdjustHeightAndPosition(false, true), 2092.0f);
    EXPECT_EQ(control->MTReviewGridVBCtl().Top(), 0.0);  // under the 40-high pending-reason strip
    EXPECT_EQ(control->AdjustHeightAndPosition(false, false), 0.0f);

    host.mode = 0;  // the pending-reason grid in full, the MT-review grid a strip below it
    control->InitDisplay();
    control->Display(false);
    EXPECT_EQ(extender->Height(), 1732.0);
    // The strip starts at 1680 and is 40 high, so it ends at 1720 and leaves 12 of the control's
    // 1732 below it.
    EXPECT_EQ(control->MTReviewGridVBCtl().Top(), 1680.0);
    EXPECT_EQ(control->MTReviewGridVBCtl().Height(), 40.0);
    // The window itself is not shown here, so isVisible() would be false; isVisibleTo() asks
    // whether the control would show along with it.
    EXPECT_TRUE(control->isVisibleTo(&window));
    EXPECT_TRUE(control->PendingReasonGrid().IsDisplayed());
    EXPECT_FALSE(control->MTReviewGrid().IsDisplayed());
}

TEST_F(V10LayoutTest, BothGridsAreBoundToTheDictationInTheQAHeaderModeOfTheWorkQueue) {
    // The header mode is not the work queue mode plus one throughout: 4 gives 4, 3 gives 5, and 7,
    // which has no header mode, gives 0.
    for (const auto& [mode, qaMode] : {std::pair{0, 1}, {1, 2}, {2, 3}, {4, 4}, {3, 5}, {7, 0}}) {
        host.mode = mode;
        start();
        EXPECT_EQ(control->GetQAHeaderMode(), qaMode);
        EXPECT_EQ(control->PendingReasonGrid().Mode(), qaMode);
        EXPECT_EQ(control->MTReviewGrid().Mode(), qaMode);
    }
    // Read after mode 7, so the grids get their files, line count and user even where the header
    // mode is 0.
    EXPECT_EQ(control->PendingReasonGrid().PendingReasonXMLFile(), appFile("Downloads/Local_12.pr"));
    EXPECT_EQ(control->MTReviewGrid().GradingFile(), appFile("Downloads/Local_12.qag"));
    EXPECT_EQ(control->MTReviewGrid().LineCount(), 10.0);
    EXPECT_EQ(control->MTReviewGrid().LoggedInUser(), "mt1");
    EXPECT_EQ(control->MTReviewGrid().CriteriaFile(), "mt-criteria.xml");
}

TEST_F(V10LayoutTest, LineCountNamesAndTheRightToViewOthersComeFromTheRecord) {
    host.mode = 1;
    host.lineCount = 0;
    start();
    // A line count of 0 reaches the grid as -1.
    EXPECT_EQ(control->MTReviewGrid().LineCount(), -1.0);
    // The reviewer's name has three sources. In mode 1 it is the transcriptionist when the record
    // names the logged-in user, otherwise the name in the record ("MT1" below); in mode 3 it is
    // the dictation's reviewer.
    EXPECT_EQ(control->MTReviewGrid().ReviewerName(), "typist");
    EXPECT_FALSE(control->MTReviewGrid().MayViewOthers());  // the user's own dictation

    host.record->DocumentUploadFullName = "MT1";  // another letter case is another person
    control->InitDisplay();
    EXPECT_TRUE(control->MTReviewGrid().MayViewOthers());

    // The record still names another person, so the lost permission alone takes the right away.
    host.record->HasMTReviewSGPermission = false;
    control->InitDisplay();
    EXPECT_FALSE(control->MTReviewGrid().MayViewOthers());
    EXPECT_EQ(control->MTReviewGrid().ReviewerName(), "MT1");

    host.mode = 3;
    host.record->HasMTReviewSGPermission = true;
    control->InitDisplay();
    EXPECT_EQ(control->MTReviewGrid().ReviewerName(), "reviewer");
}

TEST_F(V10LayoutTest, WithoutARecordOrWithABadIdentifierTheGridsGetNoFileAndSaveNothing) {
    host.record.reset();
    start();
    EXPECT_EQ(boxTexts().size(), 2);
    EXPECT_TRUE(boxTexts().value(0).contains("CurrentUtteranceInfo missing"));
    // Without a file the two grids answer differently: this one gives a fixed text, the MT-review
    // grid an empty string.
    EXPECT_EQ(control->PendingReasonGrid().PendingReasonXMLFile(), "[No Pending Reason XML file was set.]");
    EXPECT_EQ(control->MTReviewGrid().GradingFile(), "");

    host.record = ReviewRecord{"3", "mt1", true};
    // The identifier becomes part of a file name, so it has to be a number. Taken as it stands,
    // Downloads/Local_12/../../13.qag would lead out of the Downloads folder.
    host.utterance = "12/../../13";
    host.mode = 2;
    control->InitDisplay();
    EXPECT_EQ(control->MTReviewGrid().GradingFile(), "");
    EXPECT_TRUE(errorsLogs().contains("is not a number"));
    QString description = "Misspelling";
    setText("one", 0, 3);
    // Gives the save a row to write, so that a file would appear if the missing name were not
    // noticed.
    control->AddMTRCGridRowFromComboboxSelection(description, "", "", "");
    control->SaveMTReviewXML();
    control->SavePendingReasonXML();
    EXPECT_TRUE(errorsLogs().contains("no review file is set"));
    // Holds when the folder was never made as well as when it is there but empty.
    EXPECT_FALSE(QDir(appFile("Downloads")).exists() && !QDir(appFile("Downloads")).isEmpty());
    // A failed save of the reasons must not clear the pend flag.
    EXPECT_FALSE(host.calls.contains("pend 0"));
}

TEST_F(V10LayoutTest, TogglesFoldAGridHideItsBookmarksAndReportTheHeightOnlyWhenShown) {
    host.mode = 3;
    start();
    // Puts the control on display before the log is cleared, so the set-up's own calls are left
    // out.
    control->Display(false);
    host.calls.clear();
    control->ToggleMTReviewDisplay(false);
    EXPECT_FALSE(control->MTReviewGridVisible());
    // Folding the active grid hands its role to the other one; unfolding it below takes the role
    // back.
    EXPECT_EQ(control->ActiveGrid(), kPendingReasonGrid);
    // The whole log is compared: folding hides the bookmarks but reports no height and asks for no
    // refresh. The name list is empty, hence the two spaces.
    EXPECT_EQ(host.calls, QStringList({"show  0"}));

    control->ToggleMTReviewDisplay(true);
    EXPECT_EQ(control->ActiveGrid(), kMTReviewGrid);
    // Both grids are open again, which is the 3744 of the layout test.
    EXPECT_TRUE(host.calls.contains("height 3744 0"));
    EXPECT_EQ(host.calls.last(), "refresh");
    EXPECT_EQ(extender->Height(), 3744.0);

    // Screen updating comes back when the add-in fails in the middle.
    host.toggleFails = true;
    control->ToggleMTReviewDisplay(true);
    EXPECT_TRUE(app.ScreenUpdating());
    EXPECT_TRUE(errorsLogs().contains("the add-in is gone"));

    // The add-in still fails at this point, yet the grid folds and the active grid is right.
    control->TogglePendingReasonDisplay(false);
    EXPECT_EQ(control->ActiveGrid(), kMTReviewGrid);
    EXPECT_FALSE(control->PendingReasonGridVisible());
}

TEST_F(V10LayoutTest, TheHelpLineFollowsTheActiveGridAndTheMode) {
    struct Case {
        qint32 mode;
        qint32 grid;
        QString starts;
    };
    // The two pending-reason lines for modes 0 and 1 part only at their last letter, Alt-Shift-P
    // against Alt-Shift-B, so these beginnings must not be cut shorter.
    const Case cases[] = {
        {1, kMTReviewGrid, "Alt-E: Main Header.  Alt-C: Contact List.  Alt-Shift-\\: Add Error In Grid Only.  Alt-Shift-Q"},
        {2, kMTReviewGrid, "Alt-E: Main Header.  Alt-Shift-\\: Add Error In Grid Only. Alt-Shift-C"},
        {4, kMTReviewGrid, "Alt-E: Main Header.  Alt-Shift-\\: Add Error In Grid Only. Alt-Shift-C"},
        {0, kPendingReasonGrid, "Alt-E: Main Header.  Alt-C: Contact List.  Alt-Shift-N: Add PR in Grid Only.  Alt-Shift-P"},
        {1, kPendingReasonGrid, "Alt-E: Main Header.  Alt-C: Contact List.  Alt-Shift-N: Add PR in Grid Only.  Alt-Shift-B"},
        {3, kPendingReasonGrid, "Alt-E: Main Header.  Alt-]: Highlight Next PR.  Alt-[: Highlight Previous PR."},
    };
    for (const Case& c : cases) {
        host.mode = c.mode;
        start();
        // Set after start(), which can write a help line of its own; if the selection wrote none,
        // "kept" would remain and fail the case.
        host.toolTip = "kept";
        select(c.grid);
        select(c.grid);  // stored again: written again
        EXPECT_EQ(control->ActiveGrid(), c.grid) << c.mode;
        EXPECT_TRUE(host.toolTip.startsWith(c.starts)) << c.mode << " " << host.toolTip.toStdString();
    }

    // The status bar keeps its text where the table has no line.
    for (const auto& [mode, grid] : {std::pair{0, kMTReviewGrid}, {2, kPendingReasonGrid}, {4, kPendingReasonGrid}}) {
        host.mode = mode;
        start();
        host.toolTip = "kept";
        select(grid);
        EXPECT_EQ(host.toolTip, "kept") << mode;
    }
}

TEST_F(V10LayoutTest, InRdrTheCorrectionModeDropsTheReviseShortcut) {
    host.mode = 3;
    start(false);  // the MT-review grid not yet set up: no correction, and no error for it
    EXPECT_TRUE(host.toolTip.startsWith("Alt-E: Main Header.  Alt-C: Contact List.  Alt-Shift-Q"));
    EXPECT_EQ(errorsLogs(), "");
    control->InitPendingReasonGrid("pr-criteria.xml");
    control->InitMTReviewGrid("mt-criteria.xml");
    control->InitDisplay();
    QString version = "3", file = appFile("Downloads/Local_12.qag"), u = "other", n = "qa";
    double lines = 5;
    bool mayView = false;
    // Sets up the grid directly in header mode 3, while the host stays in work queue mode 3, whose
    // header mode is 5. The control therefore finds a grid that allows no correction and writes
    // the same beginning as before the grids were set up.
    control->MTReviewGrid().InitGrid(u, n, 3, version, file, lines, mayView);  // a grid that allows no correction
    select(kMTReviewGrid);
    EXPECT_TRUE(host.toolTip.startsWith("Alt-E: Main Header.  Alt-C: Contact List.  Alt-Shift-Q: Move Cursor to Error Grid."));
    EXPECT_TRUE(host.toolTip.endsWith("Alt-Shift-X: Revise Grading Score."));

    // With header mode 5 correction is possible but not yet begun: the contact list leaves the
    // line, and the revise shortcut still ends it.
    control->MTReviewGrid().InitGrid(u, n, 5, version, file, lines, mayView);
    select(kMTReviewGrid);
    EXPECT_TRUE(host.toolTip.startsWith("Alt-E: Main Header.  Alt-Shift-Q: Move Cursor to Error Grid. Alt-Shift-C"));
    EXPECT_TRUE(host.toolTip.endsWith("Alt-Shift-X: Revise Grading Score."));
    // Starts the correction. The next selection move writes the line again, now without the revise
    // shortcut and with the one that adds an error.
    control->ReviseGradingScore();
    select(kMTReviewGrid);
    EXPECT_FALSE(host.toolTip.contains("Revise Grading Score"));
    EXPECT_TRUE(host.toolTip.startsWith("Alt-E: Main Header.  Alt-Shift-\\: Add Error In Grid Only. Alt-Shift-Q"));
}

}  // namespace
}  // namespace qareview::test
