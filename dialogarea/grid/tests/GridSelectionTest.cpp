// Selection marks under the single-value rule, sorting from heading clicks and from the
// shortcuts' visible column numbers, the numbered titles and the scroll-bar reserve.
#include "GridTestSupport.h"

#include <QTest>

namespace gridtest {
namespace {

// Visit is the column that allows one value among the selected rows; Name and MRN carry no such
// rule.
class GridSelectionTest : public GridTest {
protected:
    const QString cols = column("Name", 1, 15) + column("Visit", 2, 15, "<mustBeSingleValue>Y</mustBeSingleValue>") +
                         column("MRN", 3, 10);
    // Turns {"a", "1"} into a row with field types 1 and 2. MRN gets no value, so column 3 stays
    // empty.
    QStringList rows(std::initializer_list<std::pair<const char*, const char*>> values) {
        QStringList list;
        for (auto [name, visit] : values) list << pair(1, name) + pair(2, visit);
        return list;
    }
    // Names in their present order on the grid, from row 1 so that the heading is left out.
    QStringList names() const {
        QStringList list;
        for (qint32 r = 1; r < control->Rows(); ++r) list << flex.GridCellValue(r, 1);
        return list;
    }
    // Sends a mouse click to the middle of the heading cell, in pixels of the viewport, so that a
    // sort runs through the grid's own event path and not through SortByColumn called by the test.
    void clickHeading(qint32 col) {
        const QPoint at(control->columnViewportPosition(col) + control->columnWidth(col) / 2, control->rowHeight(0) / 2);
        QTest::mouseClick(control->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(GridSelectionTest, SingleSelectionMovesTheMark) {
    // Without isSearchMultiSelect in the definitions, one row at a time can be marked: marking row
    // 3 clears row 1. SelectRow answers with an empty string when it accepts, otherwise with the
    // reason for refusing.
    load(cols, rows({{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    EXPECT_EQ(flex.SelectRow(true, 1), "");
    EXPECT_EQ(flex.SelectRow(true, 3), "");
    EXPECT_FALSE(flex.RowIsSelected(1, false));
    EXPECT_TRUE(flex.RowIsSelected(3, false));
    // Marking a marked row leaves it marked; the call sets a state and does not toggle it.
    EXPECT_EQ(flex.SelectRow(true, 3), "");
    EXPECT_TRUE(flex.RowIsSelected(3, false));
    EXPECT_EQ(control->TextMatrix(3, 0).trimmed(), QString(QChar(grid::kSelectionMark)));
    // Font and colour are read from the current cell, so the mark's cell in column 0 is made
    // current first.
    control->setRow(3);
    control->setCol(0);
    EXPECT_EQ(control->CellFontName(), "Wingdings");
    EXPECT_EQ(control->CellBackColor(), 16776960);
    EXPECT_EQ(control->RowSel(), 3);  // the chosen row is highlighted
    // Row 3 is both the current and the marked row at this point, and -1 is expected to answer for
    // it.
    EXPECT_TRUE(flex.RowIsSelected(-1, false));
    EXPECT_EQ(flex.SelectRow(false, 2), "");  // unmarking an unmarked row
    EXPECT_FALSE(flex.RowIsSelected(2, false));
}

TEST_F(GridSelectionTest, MultipleSelectionKeepsOneValueInSingleValueColumns) {
    // The three Visit values are V1, V1 and v1. The comparison minds case, so the third row is
    // refused although it differs in one letter's case.
    load(cols + "<isSearchMultiSelect>Y</isSearchMultiSelect>", rows({{"a", "V1"}, {"b", "V1"}, {"c", "v1"}}), true);
    EXPECT_EQ(flex.SelectRow(true, 1), "");
    EXPECT_EQ(flex.SelectRow(true, 2), "");
    const QString refusal = flex.SelectRow(true, 3);
    // The message names the column by its plain label, without the "2. " that its numbered title
    // shows.
    EXPECT_EQ(refusal,
              "You cannot select this row because its \"Visit\" value (\"v1\") differs from the \"Visit\" values in "
              "other previously selected rows. All selected rows must have identical \"Visit\" values.");
    // A refusal changes no marks, yet the highlight still moves to the refused row.
    EXPECT_FALSE(flex.RowIsSelected(3, false));
    EXPECT_TRUE(flex.RowIsSelected(1, false));
    EXPECT_EQ(control->RowSel(), 3);
    EXPECT_EQ(flex.GridCellValue(0, 2, false), "2. Visit");
    EXPECT_EQ(flex.GridCellValue(0, 2, true), "Visit");
}

TEST_F(GridSelectionTest, HeadingClicksSortUpDownUpAndMarksFollowTheirRows) {
    form.show();
    load(cols, rows({{"b", "1"}, {"C", "2"}, {"a", "3"}}));
    // Marks the row loaded first, "b", so that the checks after the sorts can follow it.
    flex.SelectRow(true, 1);
    clickHeading(1);
    // Case is ignored: by character code "C" would come before "a" and "b".
    EXPECT_EQ(names(), (QStringList{"a", "b", "C"}));
    clickHeading(1);
    EXPECT_EQ(names(), (QStringList{"C", "b", "a"}));
    clickHeading(1);
    EXPECT_EQ(names(), (QStringList{"a", "b", "C"}));
    // With true the number is a load number: row 1 as loaded is "b", now in position 2. With false
    // it is a position, and position 1 holds the unmarked "a". A load number that does not exist
    // answers false.
    EXPECT_TRUE(flex.RowIsSelected(1, true));  // wherever the first loaded row stands now
    EXPECT_FALSE(flex.RowIsSelected(1, false));
    EXPECT_FALSE(flex.RowIsSelected(7, true));
    // The last click on Name sorted upward, so another one directly after it would sort downward.
    // The click on Visit in between makes Name start afresh.
    clickHeading(2);
    clickHeading(1);
    EXPECT_EQ(names(), (QStringList{"a", "b", "C"}));  // another column in between: ascending again
    control->setColWidth(3, 0);
    const QStringList before = names();
    clickHeading(0);  // the fixed column
    EXPECT_EQ(names(), before);
}

TEST_F(GridSelectionTest, ShortcutsCountVisibleColumnsAndOnlyTwentyTitlesAreNumbered) {
    QString many;
    for (int i = 1; i <= 25; ++i) many += column(QStringLiteral("C%1").arg(i), i, 1, i == 2 ? "<isVisible>N</isVisible>" : "");
    QStringList data;
    // Row "b" is loaded before row "a", so an upward sort on a visible column has to swap them.
    for (const char* v : {"b", "a"}) {
        QString row;
        for (int i = 1; i <= 25; ++i) row += pair(i, QStringLiteral("%1%2").arg(v).arg(i));
        data << row;
    }
    load(many, data, true);
    // The hidden column takes no number, so from C3 on the number is one behind the column: C21 is
    // the twentieth and last to get one.
    EXPECT_EQ(flex.GridCellValue(0, 1, false), "1. C1");
    EXPECT_EQ(flex.GridCellValue(0, 2, false), "C2");  // hidden: not numbered
    EXPECT_EQ(flex.GridCellValue(0, 21, false), "20. C21");
    EXPECT_EQ(flex.GridCellValue(0, 22, false), "C22");
    // The count starts at 0 and passes over the hidden column: 0 is C1 and 1 is C3.
    flex.SortByColumn(1, true, true);  // the second visible data column: C3
    EXPECT_EQ(flex.GridCellValue(1, 3), "a3");
    flex.SortByColumn(40, true, true);  // beyond the visible ones: the last column
    EXPECT_EQ(flex.GridCellValue(1, 25), "a25");
}

TEST_F(GridSelectionTest, TheLastColumnGivesUpTheReserveWhileRowsOverflow) {
    load(cols, rows({{"a", "1"}}));
    const double withReserve = control->ColWidth(3);
    // Writing to the index equal to Rows() appends a row. The loop stops when one more row of the
    // greatest height would reach the grid's height, and the write after it adds that row. With
    // rows of 240 in a height of 6000 it stops at 24 rows, and the 25th fills the height.
    while (flex.MaximumRowHeight() * (control->Rows() + 1) < twips(control->height()))
        flex.SetGridCellValue(control->Rows(), 1, QStringLiteral("x"));
    flex.SetGridCellValue(control->Rows(), 1, QStringLiteral("x"));
    EXPECT_LT(control->ColWidth(3), withReserve);
    while (control->Rows() > 2) flex.RemoveRow(control->Rows() - 1);
    // With one data row left the column must have exactly its first width again; a difference
    // would mean that it drifts as rows come and go.
    EXPECT_EQ(control->ColWidth(3), withReserve);
}

}  // namespace
}  // namespace gridtest
