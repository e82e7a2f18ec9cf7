// The document side of the review grids' rows and the grids' other events.
#include "V10ReviewFakes.h"

#include "platform/word/Range.h"

#include <QTableWidget>
#include <QTest>

namespace qareview::test {
namespace {

// Tests drive the grids, directly or through their events, and then check the document text, the
// bookmarks and the calls the host recorded. Positions count characters from 0 and a range's end
// is exclusive.
class V10BookmarksTest : public V10ReviewTest {
protected:
    void SetUp() override {
        // The mode is set before start(), so whatever start() sets up already sees mode 3.
        host.mode = 3;
        start();
    }
    word::RangePtr range(qint32 start, qint32 end) { return host.doc->Range(start, end); }
    QString bookmarkText(const QString& name) { return host.doc->Bookmarks().Item(name)->Range()->Text(); }
};

TEST_F(V10BookmarksTest, AnEntryStandsBracketedAndHighlightedWithItsBookmarkInside) {
    for (const bool pending : {false, true}) {
        // The caret stands between the two spaces, so the entry fills positions 4 to 9: bracket at
        // 4, abc from 5 to 8, bracket at 8. The spaces at 3 and 9 are the neighbours checked
        // below.
        setText("one  two", 4, 4);
        if (pending) control->PendingReasonGrid().AddRowFromSelection("abc");
        else control->MTReviewGrid().AddRowFromSelection("abc", "", "", "");
        // Each grid has its own bookmark name with a running number, so entries of both grids can
        // stand in one document without clashing.
        const QString name = pending ? "rerazavo10diruze1" : "norvanev10bkmk1";
        EXPECT_TRUE(text().startsWith("one [abc] two"));
        // The bookmark leaves the brackets out while the highlight takes them in. Update, delete
        // and resolve depend on this: they start from the bookmark and treat the brackets
        // separately.
        EXPECT_EQ(bookmarkText(name), "abc");
        EXPECT_EQ(range(4, 9)->HighlightColorIndex(), pending ? 3 : 7);
        EXPECT_EQ(range(3, 4)->HighlightColorIndex(), 0);
        EXPECT_EQ(range(9, 10)->HighlightColorIndex(), 0);
        // The selection ends collapsed behind the closing bracket, so text typed next does not
        // fall into the entry.
        EXPECT_EQ(app.Selection().Start(), 9);
        EXPECT_EQ(app.Selection().End(), 9);
        control->PendingReasonGrid().ResetGrid();
        control->MTReviewGrid().ResetGrid();
    }
}

TEST_F(V10BookmarksTest, TheCorrectionReplacesTheSelectionBeforeTheEntry) {
    // Positions 4 to 7 hold hte. The correction in the third argument takes its place, and the
    // entry is then inserted at 4.
    setText("one hte two", 4, 7);
    control->MTReviewGrid().AddRowFromSelection("Misspelling", "hte", "the", "");
    // The entry goes in front of the correction, which the selection then holds.
    EXPECT_TRUE(text().startsWith("one [Misspelling]the two")) << text().toStdString();
    // A pick with no correction keeps the selected words.
    setText("one pulse two", 4, 9);
    control->MTReviewGrid().AddRowFromSelection("Wrong word", "", "", "");
    EXPECT_TRUE(text().startsWith("one [Wrong word]pulse two")) << text().toStdString();
}

// A caret inside a word puts the entry before the word, never into it; one between words,
// or at a word's end, puts it where it is.
TEST_F(V10BookmarksTest, AnEntryAtACaretInsideAWordStandsBeforeTheWord) {
    // The word his covers 4 to 7. Caret 5 is inside it and moves back to 4; caret 4 is already its
    // start; caret 7 is its end and stays; caret 1 is inside one and moves back to 0.
    const std::pair<qint32, const char*> cases[] = {{5, "one [abc]his two"}, {4, "one [abc]his two"},
                                                    {7, "one his[abc] two"}, {1, "[abc]one his two"}};
    for (const auto& [caret, expected] : cases) {
        SCOPED_TRACE(caret);
        setText("one his two", caret, caret);
        control->MTReviewGrid().AddRowFromSelection("abc", "", "", "");
        EXPECT_TRUE(text().startsWith(expected)) << text().toStdString();
        control->MTReviewGrid().ResetGrid();
    }
    // A selection begun inside a word keeps the mark at its start.
    setText("one his two", 5, 7);
    // The step back to the word's start applies to a bare caret. This selection covers "is", so
    // the entry goes in at 5 and splits the word.
    control->MTReviewGrid().AddRowFromSelection("abc", "", "", "");
    EXPECT_TRUE(text().startsWith("one h[abc]is two")) << text().toStdString();
}

TEST_F(V10BookmarksTest, ALongTextLeavesTheDocumentAlone) {
    setText("one two", 4, 4);
    // With its two brackets this entry would be 32768 characters long. It is refused as a whole:
    // no text, no bookmark, just a log line.
    control->MTReviewGrid().AddRowFromSelection(QString(32766, 'x'), "", "", "");
    EXPECT_TRUE(text().startsWith("one two"));
    EXPECT_EQ(host.doc->Bookmarks().Count(), 0);
    EXPECT_TRUE(errorsLogs().contains("CreateBookmark"));
}

TEST_F(V10BookmarksTest, DeleteTakesTheBracketsAndOnlyThem) {
    setText("one  two", 4, 4);
    control->PendingReasonGrid().AddRowFromSelection("abc");
    // The second entry lands at the caret behind the first, giving [abc][def] side by side.
    // Deleting the first must not take a bracket of the second.
    control->MTReviewGrid().AddRowFromSelection("def", "", "", "");
    host.calls.clear();
    control->PendingReasonGrid().DeleteRow(0);
    control->MTReviewGrid().DeleteRow(0);
    EXPECT_TRUE(text().startsWith("one  two"));
    EXPECT_FALSE(host.doc->Bookmarks().Exists("rerazavo10diruze1"));
    // The keyboard stays on the grid, where a second Delete takes no letter of the text.
    EXPECT_FALSE(host.calls.contains("framer focus")) << host.calls.join(", ").toStdString();

    // The user typed over the brackets: the neighbours are the user's and stay.
    setText("one xabcy two", 5, 8);
    // The bookmark is made by hand over abc, without a grid row, so the event is fired directly.
    // The characters around it are x and y, not brackets, so only 5 to 8 is removed.
    host.doc->Bookmarks().Add("rerazavo10diruze1", range(5, 8));
    control->PendingReasonGrid().DeleteBookmark.fire("rerazavo10diruze1");
    EXPECT_TRUE(text().startsWith("one xy two"));
}

TEST_F(V10BookmarksTest, UnknownNamesChangeNothing) {
    setText("one two", 4, 4);
    const QString before = text();
    // An update of an unknown name must not fall through to creating a bookmark, which is why the
    // count is checked as well as the text.
    control->PendingReasonGrid().UpdateBookmark.fire("rerazavo10diruze9", "new");
    control->PendingReasonGrid().DeleteBookmark.fire("rerazavo10diruze9");
    control->PendingReasonGrid().ResolveBookmark.fire("rerazavo10diruze9", true);
    EXPECT_EQ(text(), before);
    EXPECT_EQ(host.doc->Bookmarks().Count(), 0);
}

TEST_F(V10BookmarksTest, AnUpdateReplacesTheEntryInPlace) {
    setText("one  two", 4, 4);
    control->PendingReasonGrid().AddRowFromSelection("abc");
    // The text between the brackets changes from 5 to 8 into 5 to 11, and the bookmark is found
    // again under the same name around the new text.
    control->PendingReasonGrid().EditRow(0, "longer");
    EXPECT_TRUE(text().startsWith("one [longer] two"));
    EXPECT_EQ(bookmarkText("rerazavo10diruze1"), "longer");
}

TEST_F(V10BookmarksTest, AnUpdateWhoseDeleteFailsLeavesNoSecondCopy) {
    setText("one  two", 4, 4);
    control->PendingReasonGrid().AddRowFromSelection("abc");
    // An update deletes the old entry and then creates the new one. The hook makes ranges fail
    // from the moment the bookmark is selected, so the delete breaks off halfway; creating after
    // that would leave two entries in the text.
    host.onSelect = [this] { app.faults().refuseRanges = true; };
    control->PendingReasonGrid().EditRow(0, "new");
    // The fault is switched off before the document is read again for the checks.
    app.faults().refuseRanges = false;
    EXPECT_TRUE(text().startsWith("one [abc] two"));
    EXPECT_EQ(text().count('['), 1);
    EXPECT_TRUE(errorsLogs().contains("DeleteBookmark"));
}

TEST_F(V10BookmarksTest, ResolveStrikesTheTextButNotTheBrackets) {
    setText("one  two", 4, 4);
    control->PendingReasonGrid().AddRowFromSelection("abc");
    // Resolving toggles: the first call strikes the text through, which reads as -1, and the
    // second call with the same name takes it off again.
    control->ResolveSelectedPendingReason("rerazavo10diruze1");
    EXPECT_EQ(range(5, 8)->Font()->StrikeThrough(), -1);
    EXPECT_EQ(range(4, 5)->Font()->StrikeThrough(), 0);
    EXPECT_EQ(range(8, 9)->Font()->StrikeThrough(), 0);
    control->ResolveSelectedPendingReason("rerazavo10diruze1");
    EXPECT_EQ(range(5, 8)->Font()->StrikeThrough(), 0);
}

TEST_F(V10BookmarksTest, RowFocusSelectsOnlyForTheActiveGridAndNotWhileIgnored) {
    setText("one  two", 4, 4);
    control->MTReviewGrid().AddRowFromSelection("abc", "", "", "");
    host.calls.clear();
    // The event carries a bookmark that does exist, so it is the inactive grid, not an unknown
    // name, that makes it do nothing.
    control->PendingReasonGrid().RowFocus.fire("norvanev10bkmk1");  // the inactive grid
    control->setIgnoreRowFocus(true);
    control->MTReviewGrid().SelectRow(0);
    EXPECT_TRUE(host.calls.filter("select").isEmpty());
    control->setIgnoreRowFocus(false);
    control->MTReviewGrid().SelectRow(0);
    // The order matters: the switch goes on before the framer takes the focus for the selection,
    // the grid gets the focus back after it, and the switch goes off last.
    EXPECT_EQ(host.calls, QStringList({"switch 1", "framer focus", "select norvanev10bkmk1", "grid focus", "switch 0"}));
    // The selection is widened to the brackets, although the bookmark itself covers only abc.
    EXPECT_EQ(app.Selection().Text(), "[abc]");

    // The framer's switch goes off again when the selection fails.
    host.calls.clear();
    host.onSelect = [] { rt::raise(5, "selection failed"); };
    // The error stays inside the control: SelectRow returns normally here, and the last recorded
    // call still turns the switch off.
    control->MTReviewGrid().SelectRow(0);
    EXPECT_EQ(host.calls.last(), "switch 0");
}

TEST_F(V10BookmarksTest, TheCheckedChangeOfTheActiveGridRefusesWhereTheSessionForbids) {
    // With this value the pending-reason grid is refused and the MT-review grid stays active. With
    // 2 the same call succeeds below and unfolds the chosen grid, leaving the other folded.
    host.prInterface = 1;
    control->setActiveGrid(kPendingReasonGrid);
    EXPECT_EQ(control->ActiveGrid(), kMTReviewGrid);
    host.prInterface = 2;
    control->ToggleMTReviewDisplay(false);
    control->TogglePendingReasonDisplay(false);  // both folded, the MT-review grid active
    control->setActiveGrid(kPendingReasonGrid);
    EXPECT_EQ(control->ActiveGrid(), kPendingReasonGrid);
    EXPECT_TRUE(control->PendingReasonGridVisible());
    EXPECT_FALSE(control->MTReviewGridVisible());

    // The two refusals have different grounds: mode 0 refuses although MT review is enabled, and
    // mode 1 refuses because it is not.
    for (const auto& [mode, enabled] : {std::pair{0, true}, {1, false}}) {
        host.mode = mode;
        host.enabledForMTReview = enabled;
        control->SetActiveGridFocus(kMTReviewGrid);
        EXPECT_EQ(control->ActiveGrid(), kPendingReasonGrid) << mode;
    }
    // The mode is still 1 from the loop's last pass, so the enabling flag alone now lets the
    // change through.
    host.enabledForMTReview = true;
    control->SetActiveGridFocus(kMTReviewGrid);
    EXPECT_EQ(control->ActiveGrid(), kMTReviewGrid);
    EXPECT_TRUE(control->MTReviewGridVisible());
}

TEST_F(V10BookmarksTest, InRdrAGradeCountsOnlyOnceTheCorrectionBegan) {
    // In mode 3 a grade reported as true is passed on as not graded. Mode 2 passes it on
    // unchanged.
    control->MTReviewGrid().DocumentIsGraded.fire(true);
    EXPECT_EQ(host.calls.last(), "graded 0");
    host.mode = 2;
    control->MTReviewGrid().DocumentIsGraded.fire(true);
    EXPECT_EQ(host.calls.last(), "graded 1");

    host.mode = 3;
    control->InitDisplay();  // QA header mode 5: the correction is allowed
    host.calls.clear();
    control->ReviseGradingScore();
    EXPECT_EQ(host.calls, QStringList({"tool 150 1", "tool 145 1", "tool 148 1", "tool 153 1", "tool 155 1", "tool 174 0"}));
    // The same event that gave 0 in mode 3 at the start now gives 1, because ReviseGradingScore
    // has begun the correction.
    control->MTReviewGrid().DocumentIsGraded.fire(true);
    EXPECT_EQ(host.calls.last(), "graded 1");
}

// The control's key preview: a header-area shortcut typed in either grid goes to the header
// area, other keys do not, and every key still reaches the grid (Delete removes the entry).
TEST_F(V10BookmarksTest, KeysTypedInAGridMeetTheHeaderAreasShortcutsFirst) {
    // The shortcut is Q with shift value 5, made of 1 for Shift and 4 for Alt. Alt+Shift+Q
    // therefore matches and is recorded as 81, the code of Q, and 5, while Alt+Q gives 4 and does
    // not match.
    host.shortcuts = {{qint16('Q'), qint16(5)}};
    setText("one  two", 4, 4);
    control->MTReviewGrid().AddRowFromSelection("abc", "", "", "");
    control->PendingReasonGrid().AddRowFromSelection("def");
    // A reviewed dictation's grades take the user's Delete once its score is being revised.
    control->MTReviewGrid().BeginScoreRevision();
    // The two grids are different classes, so both are cast to their common base to share one
    // list.
    for (reviewgrid::ReviewGridTable* grid : {static_cast<reviewgrid::ReviewGridTable*>(&control->MTReviewGrid()),
                                              static_cast<reviewgrid::ReviewGridTable*>(&control->PendingReasonGrid())}) {
        auto* table = grid->findChild<QTableWidget*>();
        // Delete works on the current row, so the entry's row is made current before the keys are
        // sent.
        table->setCurrentCell(0, 0);
        host.calls.clear();
        QTest::keyClick(table, Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(table, Qt::Key_Q, Qt::AltModifier);
        QTest::keyClick(table, Qt::Key_Delete);
        EXPECT_EQ(host.calls.filter("shortcut"), QStringList{"shortcut 81 5"});
        EXPECT_TRUE(grid->IsEmpty());
    }
    // Emptying the grids by key must also have removed the entries from the document, not just the
    // rows.
    EXPECT_FALSE(host.doc->Bookmarks().Exists("norvanev10bkmk1"));
    EXPECT_FALSE(host.doc->Bookmarks().Exists("rerazavo10diruze1"));
}

}  // namespace
}  // namespace qareview::test
