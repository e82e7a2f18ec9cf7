// The two grids: their events in the order the user's edits and the caller's commands raise
// them, the session's rows, grading and resolving, and the files they keep.
#include "platform/reviewgrid/v10MTReviewGridCtl.h"
#include "platform/reviewgrid/v10PendingReasonGridCtl.h"
#include "platform/runtime/Error.h"
#include "tests/support/TempFolder.h"

#include "GridUser.h"

#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace reviewgrid {
namespace {

class ReviewGridsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mt.setCallList(&calls);
        pr.setCallList(&calls);
        subs.push_back(mt.CreateBookmark.subscribe([this](const QString& n, const QString& t, const QString& c) {
            events << "MT create " + n + " " + t + " " + c;
        }));
        subs.push_back(mt.DeleteBookmark.subscribe([this](const QString& n) { events << "MT delete " + n; }));
        subs.push_back(mt.DocumentIsGraded.subscribe([this](bool g) { events << QString("graded %1").arg(g); }));
        subs.push_back(mt.ReviseScore.subscribe([this] { events << "revise"; }));
        subs.push_back(pr.CreateBookmark.subscribe([this](const QString& n, const QString& t) { events << "PR create " + n + " " + t; }));
        subs.push_back(pr.RowFocus.subscribe([this](const QString& n) { events << "PR focus " + n; }));
        subs.push_back(pr.UpdateBookmark.subscribe([this](const QString& n, const QString& t) { events << "PR update " + n + " " + t; }));
        subs.push_back(pr.ResolveBookmark.subscribe([this](const QString& n, bool r) { events << QString("resolve %1 %2").arg(n).arg(r); }));
    }
    void bindMT(qint32 mode, const QString& file) {
        QString uploader = "mt1", name = "qa", version = "2", grading = file;
        double lines = 12;
        bool mayView = false;
        mt.InitGrid(uploader, name, mode, version, grading, lines, mayView);
    }
    void bindPR(const QString& file) {
        QString version = "2", path = file;
        pr.InitGrid(1, version, path);
    }

    testsupport::TempFolder folder;
    QStringList calls, events;
    v10MTReviewGridCtl mt;
    v10PendingReasonGridCtl pr;
    std::vector<com::Subscription> subs;
};

TEST_F(ReviewGridsTest, GradesAreSavedAndLoadedAgainInTheNextSession) {
    bindMT(2, folder.file("Local_9.qag"));
    mt.AddRowFromSelection("Misspelling", "hte", "the", "");
    mt.AddRowFromSelection("Omission", "", "and", "left out");
    EXPECT_EQ(events, QStringList({"MT create norvanev10bkmk1 Misspelling the", "graded 1",
                                   "MT create norvanev10bkmk2 left out and"}));
    EXPECT_TRUE(mt.HasNewItems());
    mt.SaveXml();
    mt.FinishSave();
    EXPECT_FALSE(mt.HasNewItems());

    v10MTReviewGridCtl next;
    QString u, n, v = "2", f = folder.file("Local_9.qag");
    double l = -1;
    bool m = false;
    next.InitGrid(u, n, 2, v, f, l, m);
    next.LoadXml();
    EXPECT_EQ(next.BookmarkNames(), QStringList({"norvanev10bkmk1", "norvanev10bkmk2"}));
    EXPECT_EQ(next.Rows()[0].version, "2");
    EXPECT_TRUE(next.IsGraded());
}

TEST_F(ReviewGridsTest, TheSessionsRowsGoWithTheirBookmarksAndNoNewOnesCome) {
    bindMT(2, folder.file("Local_9.qag"));
    mt.AddRowFromSelection("Misspelling", "hte", "the", "");
    mt.SaveXml();
    mt.FinishSave();
    mt.AddRowFromSelection("Omission", "", "and", "");
    events.clear();
    mt.RemoveNewEntries();
    mt.DisableNewModifications();
    EXPECT_EQ(events, QStringList({"MT delete norvanev10bkmk2"}));
    EXPECT_THROW(mt.AddRowFromSelection("Again", "", "", ""), rt::Error);
    QTableWidget& table = *mt.findChild<QTableWidget*>();
    table.setCurrentCell(0, 1);
    QTest::keyClick(&table, Qt::Key_Delete);  // nor does the user take one away or change it
    table.item(0, 1)->setText("changed");
    EXPECT_EQ(mt.BookmarkNames(), QStringList({"norvanev10bkmk1"}));
    EXPECT_EQ(table.item(0, 1)->text(), "");
    EXPECT_EQ(events, QStringList({"MT delete norvanev10bkmk2"}));
    mt.SelectEmptyRow();
    EXPECT_EQ(table.rowCount(), 1) << "a locked grid offers the empty row";
    EXPECT_EQ(table.currentRow(), -1);
}

// Each error added is the grid's one current and selected row, its entry whole on its line,
// so Delete by the keyboard takes the latest.
TEST_F(ReviewGridsTest, ANewErrorIsTheCurrentRowShownWholeAndDeleteTakesIt) {
    bindMT(2, folder.file("Local_9.qag"));
    mt.show();
    QTableWidget& table = *mt.findChild<QTableWidget*>();
    mt.AddRowFromSelection("Misspelling", "hte", "the", "");
    mt.AddRowFromSelection("Medication or dosage error", "", "", "");
    EXPECT_EQ(table.currentRow(), 1);
    EXPECT_EQ(table.selectionModel()->selectedRows().size(), 1);
    EXPECT_GE(table.columnWidth(0), table.fontMetrics().horizontalAdvance("Medication or dosage error"));
    mt.SelectLatestComment();
    EXPECT_EQ(table.selectionModel()->selectedRows().size(), 1) << "two rows highlighted after the comment key";
    events.clear();
    QTest::keyClick(&table, Qt::Key_Delete);
    EXPECT_EQ(events, QStringList({"MT delete norvanev10bkmk2"}));
}

// The error for the grid only: the empty row below the rows made current, the entry typed
// into it, then its comment. The row grades the dictation, has no mark in the text and is
// saved with the reviewer.
// The entry is a criterion of the institution's list, completed as it is typed; a name the
// list does not have adds nothing.
TEST_F(ReviewGridsTest, AnEntryTypedIntoTheEmptyRowIsAnErrorInTheGridOnly) {
    QString reviewer = "qa1";
    mt.SetLoggedInUser(reviewer);
    folder.write("494.xml", "<InfoResponse><criteria>Wrong word</criteria><criteria>Formatting</criteria></InfoResponse>");
    QString criteria = folder.file("494.xml");
    mt.LoadCriteria(criteria);
    bindMT(2, folder.file("Local_9.qag"));
    mt.AddRowFromSelection("Misspelling", "hte", "the", "");
    events.clear();
    mt.show();
    QTableWidget& table = *mt.findChild<QTableWidget*>();
    mt.SelectEmptyRow();
    mt.LeaveBookmarkCell();  // as the shortcut does when it brings the grid up
    ASSERT_EQ(table.currentRow(), 1);
    ASSERT_EQ(table.currentColumn(), 0);
    for (const char* refused : {"", "Wrong format", "Formating"}) {
        ASSERT_NO_FATAL_FAILURE(gridtest::typeInCell(table, refused));
        EXPECT_EQ(mt.Rows().size(), 1) << refused;
    }
    ASSERT_NO_FATAL_FAILURE(gridtest::typeInCell(table, "form"));
    ASSERT_EQ(mt.Rows().size(), 2);
    table.setCurrentCell(1, 1);
    ASSERT_NO_FATAL_FAILURE(gridtest::typeInCell(table, "dates as words"));
    EXPECT_EQ(table.rowCount(), 3) << "no empty row for the next entry";
    EXPECT_EQ(events, QStringList()) << "the entry in the grid only made a mark in the text";
    mt.SaveXml();
    const QList<ReviewRow> saved = ReadRows(folder.file("Local_9.qag"), GridKind::MTReview);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[1].description, "Formatting");
    EXPECT_EQ(saved[1].comments, "dates as words");
    EXPECT_EQ(saved[1].reviewer, "qa1");

    v10MTReviewGridCtl ungraded;
    bool graded = false;
    const com::Subscription sub = ungraded.DocumentIsGraded.subscribe([&](bool g) { graded = g; });
    ungraded.ResetGrid();
    ungraded.show();
    QTableWidget& empty = *ungraded.findChild<QTableWidget*>();
    ungraded.SelectEmptyRow();
    ASSERT_NO_FATAL_FAILURE(gridtest::typeInCell(empty, "Omission"));
    EXPECT_TRUE(graded) << "the first entry does not grade the dictation";
}

TEST_F(ReviewGridsTest, ScoreRevisionOnlyInRdrAndAScoreAloneGrades) {
    bindMT(3, folder.file("x.qag"));
    mt.BeginScoreRevision();
    EXPECT_FALSE(mt.AllowsRdrCorrection());
    EXPECT_FALSE(mt.RdrCorrectionMode());
    mt.setGradeScore(100);
    bindMT(v10MTReviewGridCtl::kRdrMode, folder.file("x.qag"));
    mt.ResetGrid();
    QTableWidget& table = *mt.findChild<QTableWidget*>();
    EXPECT_EQ(table.rowCount(), 0) << "a reviewed dictation takes entries before its score is revised";
    mt.BeginScoreRevision();
    mt.BeginScoreRevision();
    EXPECT_TRUE(mt.RdrCorrectionMode());
    EXPECT_EQ(table.rowCount(), 1) << "no empty row once the score is revised";
    EXPECT_EQ(events, QStringList({"graded 1", "revise"}));
    // A dictation graded before the revision reports each change the revision makes.
    events.clear();
    mt.setGradeScore(92);
    mt.AddRowFromSelection("Omission", "", "and", "");
    EXPECT_EQ(events, QStringList({"graded 1", "MT create norvanev10bkmk1 Omission and", "graded 1"}));
    // A comment changed, another reviewer's too, and a row removed are changes of the grades.
    events.clear();
    mt.show();
    table.setCurrentCell(0, 1);
    ASSERT_NO_FATAL_FAILURE(gridtest::typeInCell(table, "Checked"));
    EXPECT_EQ(mt.Rows()[0].comments, "Checked");
    mt.DeleteRow(0);
    EXPECT_EQ(events, QStringList({"graded 1", "MT delete norvanev10bkmk1", "graded 1"}));
}

// A reviewed dictation's grades are kept only while its score is revised: before that its
// rows, another reviewer's among them, open no editor and take no Delete, so no change is
// made that its close would drop unasked; once the revision begins they take both.
TEST_F(ReviewGridsTest, AReviewedDictationsRowsChangeOnlyOnceItsScoreIsRevised) {
    folder.write("Local_116.qag", "<InfoResponse><error><version>1</version><bookmarkRoot>norvanev10bkmk</bookmarkRoot>"
                                  "<bookmark>1</bookmark><description>Wrong word</description><transcribed/><dictated/>"
                                  "<comments>Seen</comments><reviewer>Another Reviewer</reviewer></error></InfoResponse>");
    bindMT(v10MTReviewGridCtl::kRdrMode, folder.file("Local_116.qag"));
    mt.LoadXml();
    mt.show();
    QTableWidget& table = *mt.findChild<QTableWidget*>();
    const auto editorOpens = [&] {
        table.setCurrentCell(0, 1);
        QTest::keyClick(&table, Qt::Key_F2);
        for (const QLineEdit* open : table.findChildren<QLineEdit*>())
            if (open->isVisible()) return true;
        return false;
    };
    EXPECT_FALSE(editorOpens()) << "another reviewer's comment opens for a change the close would drop";
    QTest::keyClick(&table, Qt::Key_Delete);
    ASSERT_EQ(mt.Rows().size(), 1) << "a row was removed before the revision";
    EXPECT_EQ(mt.Rows()[0].comments, "Seen");

    mt.BeginScoreRevision();
    events.clear();
    table.setCurrentCell(0, 1);
    ASSERT_NO_FATAL_FAILURE(gridtest::typeInCell(table, "Checked"));
    EXPECT_EQ(mt.Rows()[0].comments, "Checked");
    EXPECT_EQ(events, QStringList({"graded 1"}));
}

// The 100% grade has no row: the file keeps the score itself and who gave it, or none once
// it is cleared; a score read back keeps its reviewer.
TEST_F(ReviewGridsTest, AScoreWithoutRowsIsSavedAndLoadedAgain) {
    const QString file = folder.file("score.qag");
    bindMT(v10MTReviewGridCtl::kRdrMode, file);
    QString reviser = "rdr";
    mt.SetLoggedInUser(reviser);
    mt.setGradeScore(100);
    mt.SaveXml();
    EXPECT_EQ(ReadScoreReviewer(file), "rdr");
    bindMT(v10MTReviewGridCtl::kRdrMode, file);
    QString later = "other";
    mt.SetLoggedInUser(later);
    mt.LoadXml();
    EXPECT_TRUE(mt.IsGraded());
    EXPECT_EQ(mt.GradeScore(), 100);
    mt.SaveXml();
    EXPECT_EQ(ReadScoreReviewer(file), "rdr");
    mt.setGradeScore(-1);
    mt.SaveXml();
    bindMT(v10MTReviewGridCtl::kRdrMode, file);
    mt.LoadXml();
    EXPECT_FALSE(mt.IsGraded());
}

TEST_F(ReviewGridsTest, PendingReasonsAreCreatedFocusedEditedAndResolved) {
    bindPR(folder.file("Local_9.pr"));
    EXPECT_FALSE(pr.RequiresPend());
    pr.AddRowFromSelection("Unclear name");
    EXPECT_TRUE(pr.RequiresPend());
    pr.SelectRow(0);
    pr.EditRow(0, "Unclear drug");
    pr.ResolvePendingReason("REREZAVO10DIRUZE1");  // no such name: nothing
    pr.ResolvePendingReason("RERAZAVO10DIRUZE1");
    EXPECT_FALSE(pr.RequiresPend());
    pr.ResolvePendingReason("rerazavo10diruze1");
    // Without a name, the grid's key resolves the row its cursor is on.
    pr.ResolvePendingReason(QString());
    EXPECT_FALSE(pr.RequiresPend());
    EXPECT_EQ(events, QStringList({"PR create rerazavo10diruze1 Unclear name", "PR focus rerazavo10diruze1",
                                   "PR update rerazavo10diruze1 Unclear drug", "resolve rerazavo10diruze1 1",
                                   "resolve rerazavo10diruze1 0", "resolve rerazavo10diruze1 1"}));
    pr.SaveXml();
    v10PendingReasonGridCtl next;
    next.setPendingReasonXMLFile(folder.file("Local_9.pr"));
    next.LoadXml(false);
    ASSERT_EQ(next.Rows().size(), 1);
    EXPECT_EQ(next.Rows()[0].description, "Unclear drug");
}

// Each reason shows its comment as stored and its state beside it; resolving changes the
// state only, and the comment key leaves the reviewer on the latest comment, which typing
// changes.
TEST_F(ReviewGridsTest, PendingReasonsShowTheirCommentsAndTheirState) {
    const QString file = folder.file("Local_114.pr");
    WriteRows(file, GridKind::PendingReason,
              {ReviewRow{.bookmarkRoot = "rerazavo10diruze", .bookmark = 1, .version = "2", .description = "Incomplete dictation",
                         .comments = "The plan is missing."},
               ReviewRow{.bookmarkRoot = "rerazavo10diruze", .bookmark = 2, .version = "2", .description = "Unclear word",
                         .comments = "Medication name at 0:12."}});
    bindPR(file);
    pr.LoadXml(false);
    pr.show();
    QTableWidget& table = *pr.findChild<QTableWidget*>();
    const auto shown = [&](qint32 row) {
        QStringList cells;
        for (qint32 column = 0; column < table.columnCount(); ++column)
            cells << (table.item(row, column) ? table.item(row, column)->text() : QString());
        return cells;
    };
    EXPECT_EQ(shown(0), QStringList({"Incomplete dictation", "The plan is missing.", ""}));
    EXPECT_EQ(shown(1), QStringList({"Unclear word", "Medication name at 0:12.", ""}));
    pr.SelectRow(1);
    pr.ResolvePendingReason(QString());
    EXPECT_EQ(shown(1), QStringList({"Unclear word", "Medication name at 0:12.", "Resolved"}));
    pr.SelectLatestComment();
    EXPECT_EQ(table.currentColumn(), 1);
    // A comment typed changes the reason's comment; its entry in the text stays the reason.
    events.clear();
    table.item(1, 1)->setText("Medication name at 0:14.");
    EXPECT_EQ(pr.Rows()[1].comments, "Medication name at 0:14.");
    EXPECT_EQ(events, QStringList({"PR update rerazavo10diruze2 Unclear word"}));
    EXPECT_EQ(shown(1), QStringList({"Unclear word", "Medication name at 0:14.", "Resolved"}));
}

TEST_F(ReviewGridsTest, AGridWithoutItsDictationsFileRefusesToSave) {
    EXPECT_EQ(pr.PendingReasonXMLFile(), "[No Pending Reason XML file was set.]");
    pr.AddRowFromSelection("Unclear");
    EXPECT_THROW(pr.SaveXml(), rt::Error);
    bindMT(2, folder.file("Local_1.qag"));
    mt.ResetGrid();
    EXPECT_THROW(mt.SaveXml(), rt::Error);
    EXPECT_TRUE(calls.contains("ResetGrid"));
}

}  // namespace
}  // namespace reviewgrid
