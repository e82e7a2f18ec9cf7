// The grid control's keys, clicks, focus and current-cell moves.
#include "GridFakes.h"

namespace gridtest {
namespace {

// Raises the grid control's events and moves its current cell, then checks the marked rows, the
// search prefill, the focus cues and the calls logged by the fakes. Clearing the log at the end of
// SetUp keeps entries from the set-up and fill out of the tests.
class HeaderGridEventsTest : public HeaderGridTest {
protected:
    void SetUp() override {
        init(column(12, "Visit") + column(30, "Type") + column(81, "Order"));
        fill({row(false, cell(12, "V1") + cell(30, "A") + cell(81, "O1")),
              row(false, cell(12, "V2") + cell(30, "B") + cell(81, "O2"))});
        log.clear();
    }
    // The handler receives the code by reference and sets it to 0 when it has used the key, so the
    // return value tells whether the key was consumed.
    qint32 key(qint32 code, qint32 shift = 0) {
        emit control().KeyDown(code, shift);
        return code;
    }
};

TEST_F(HeaderGridEventsTest, SpaceTogglesTheCurrentRowAndShortcutsGoToTheForm) {
    control().setRow(2);
    EXPECT_EQ(key(32), 0);
    EXPECT_EQ(marked(), QList<qint32>{2});
    key(32);
    EXPECT_TRUE(marked().isEmpty());

    EXPECT_EQ(key('1', 2), 0);
    EXPECT_TRUE(log.contains("Shortcut 49 2"));
    // A plain letter is neither a toggle nor a shortcut here: its code comes back unchanged and no
    // row is marked.
    EXPECT_EQ(key('A'), 'A');
    EXPECT_TRUE(marked().isEmpty());
}

TEST_F(HeaderGridEventsTest, ADoubleClickOnTheHeadingRowSelectsNothingButTheNextOneDoes) {
    control().setRow(1);
    // Row 1 stays current while the mouse is over the headings, so only the position of the press
    // can tell the grid to ignore the double click.
    emit control().MouseDown(1, 0, 10, 10);  // over the heading row
    emit control().DblClick();
    EXPECT_TRUE(marked().isEmpty());
    // No press comes in between: the heading press suppresses one double click and is then
    // forgotten.
    emit control().DblClick();
    EXPECT_EQ(marked(), QList<qint32>{1});
}

TEST_F(HeaderGridEventsTest, AVisitOrOrderCellBecomesTheSearchPrefillAndOtherCellsKeepIt) {
    control().setRow(2);
    control().setCol(3);
    EXPECT_EQ(grid.SearchPrefillValue(), "O2");
    EXPECT_EQ(form.focusRegion, 81);
    // The type column supplies no prefill of its own, so the order number from column 3 stays.
    control().setCol(2);
    EXPECT_EQ(grid.SearchPrefillValue(), "O2");
    control().setCol(1);
    EXPECT_EQ(grid.SearchPrefillValue(), "V2");
    EXPECT_EQ(form.focusRegion, 12);
    EXPECT_FALSE(area.tips.isEmpty());
    // Patient values stay out of the normal trace.
    EXPECT_TRUE(folder.trace().contains("Setting current focus to Visit"));
    EXPECT_FALSE(folder.trace().contains("SearchPrefillValue = "));
}

TEST_F(HeaderGridEventsTest, GettingAndLosingTheFocusSwitchTheFocusCues) {
    emit control().GotFocus();
    EXPECT_EQ(control().BorderStyle(), 1);
    EXPECT_EQ(control().FocusRect(), 0);
    EXPECT_TRUE(log.contains("FocusOnGrid 1"));
    emit control().LostFocus();
    EXPECT_EQ(control().BorderStyle(), 0);
    EXPECT_EQ(control().FocusRect(), 1);
}

}  // namespace
}  // namespace gridtest

namespace gridtest {
namespace {

TEST_F(HeaderGridTest, EveryVisibleColumnIsCountedForTheShortcutsButOnlyShownOnesCanTakeTheFocus) {
    QString columns;
    for (int n = 1; n <= 25; ++n) columns += column(200 + n, QStringLiteral("C%1").arg(n));
    columns += column(300, "Hidden in search", "<hideInEmbeddedSearch>Y</hideInEmbeddedSearch>");
    init(columns);
    // The count is 25 plus the column hidden in the search, which is not shown and so cannot take
    // the focus.
    EXPECT_TRUE(log.contains("Shortcuts 26"));
    // Numbers out of range are held to the shown columns: 0 gives the first, 40 gives 25 and not
    // 26.
    EXPECT_EQ(grid.GetVisibleGridColumnNumber(0), 1);
    EXPECT_EQ(grid.GetVisibleGridColumnNumber(40), 25);
}

}  // namespace
}  // namespace gridtest

namespace gridtest {
namespace {

// After a refused toggle or a failed fill the grid paints again and follows the user's moves.
TEST_F(HeaderGridEventsTest, TheGridStaysLiveAfterARefusedToggleAndAFailedFill) {
    // Row 0 is the heading row, which cannot be selected; the refusal shows a message box.
    control().setRow(0);
    grid.SelectCurrentRow();
    ASSERT_EQ(boxes().size(), 1);
    // The prefill follows these moves only if the refused toggle left the handling of cell moves
    // switched on.
    control().setRow(1);
    control().setCol(1);
    EXPECT_EQ(grid.SearchPrefillValue(), "V1");

    // Without the area's state the fill fails. Populate must still return normally, with painting
    // switched back on.
    area.state = nullptr;
    grid.Populate(state, false, false);
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_TRUE(control().Redraw());
    control().setRow(2);
    EXPECT_EQ(grid.SearchPrefillValue(), "V2");
}

}  // namespace
}  // namespace gridtest
