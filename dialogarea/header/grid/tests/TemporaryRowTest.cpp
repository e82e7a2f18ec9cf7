// The temporary visit row: its element, its copies in the header state, and choosing it.
#include "GridFakes.h"

namespace gridtest {
namespace {

// The visit code is shown and mapped, which lets the grid offer the temporary row; the visit id is
// a hidden row identifier that choosing this row has to empty.
class HeaderGridTemporaryRowTest : public HeaderGridTest {
protected:
    void visits() {
        form.addField(12);
        init(column(12, "Visit") + column(20, "Speaker", {}, headergrid::gui::Contact, 2) +
             column(121, "Visit ID", "<isRowIdentifier>Y</isRowIdentifier><hideInEmbeddedSearch>Y</hideInEmbeddedSearch>"
                                 "<isEditable>N</isEditable>"));
    }
    static QString visit(bool selected, const char* code, const char* id) {
        return row(selected, cell(12, code) + cell(20, "Dr", 2) + cell(121, id));
    }
};

TEST_F(HeaderGridTemporaryRowTest, TheRowHasOneCellPerColumnWithTInTheVisitCode) {
    visits();
    ASSERT_TRUE(grid.HasTempVisitRow());
    // The comparison is exact, so the order of the elements counts too. Column 20 has sub type 2
    // and gets a ccSubFieldType; the others have 0 and get none.
    EXPECT_EQ(grid.TemporaryVisitRow().xml(),
              "<resultRow><isSelected>N</isSelected>"
              "<fieldValuePair><fieldTypeID>12</fieldTypeID><value>T</value><hideInEmbeddedSearch>N</hideInEmbeddedSearch></fieldValuePair>"
              "<fieldValuePair><fieldTypeID>20</fieldTypeID><ccSubFieldType>2</ccSubFieldType><value/>"
              "<hideInEmbeddedSearch>N</hideInEmbeddedSearch></fieldValuePair>"
              "<fieldValuePair><fieldTypeID>121</fieldTypeID><value/><hideInEmbeddedSearch>Y</hideInEmbeddedSearch></fieldValuePair>"
              "</resultRow>");
}

TEST_F(HeaderGridTemporaryRowTest, AHiddenVisitCodeColumnOffersNoRow) {
    init(column(12, "Visit", "<hideInEmbeddedSearch>Y</hideInEmbeddedSearch>") + column(30, "Type"));
    fill({row(false, cell(12, "V") + cell(30, "A"))});
    EXPECT_EQ(control().Rows(), 2) << "the heading and the one row filled";
    EXPECT_FALSE(grid.HasTempVisitRow());
    EXPECT_FALSE(grid.TemporaryVisitRowSelected());
    EXPECT_TRUE(grid.TemporaryVisitRow().isNull());
    // Must do nothing when there is no such row, rather than select the row that happens to be
    // current.
    grid.SelectTemporaryVisitRow();
    EXPECT_TRUE(marked().isEmpty());
}

TEST_F(HeaderGridTemporaryRowTest, AStoredStateEndingWithTheRowGetsNoSecond) {
    visits();
    fill({visit(false, "V1", "1")});
    // The fill has already appended the row, so this second call must recognise it at the end. The
    // grid keeps three rows: the heading, V1 and the temporary one.
    state.AddTemporaryVisitRow(grid.TemporaryVisitRow(), true);
    EXPECT_EQ(state.GridRows().length(), 2);
    EXPECT_EQ(control().Rows(), 3);
}

TEST_F(HeaderGridTemporaryRowTest, CtrlTFindsTheRowAfterASortAndEmptiesTheVisitId) {
    visits();
    // The form's field holds the selected row's visit code, so the fill overrides no cell.
    form.field(12).value.UpdateFieldValue("V2", FieldValueType::Default);
    fill({visit(true, "V2", "1"), visit(false, "V1", "2")});
    ASSERT_EQ(form.field(121).values.value(0), "1");
    grid.SortByColumn(0);  // ascending by visit code: T before V1 and V2
    // RowData holds the position of the result row, counted from 1. The temporary row is third in
    // the state but first on the screen, so it cannot be found by its place in the control.
    ASSERT_EQ(control().RowData(1), 3);
    EXPECT_FALSE(grid.TemporaryVisitRowSelected());

    log.clear();
    grid.SelectTemporaryVisitRow();
    EXPECT_EQ(marked(), QList<qint32>{1});
    // The mark is on grid row 1, yet the third stored row is the selected one, which shows that
    // the selection is carried through RowData.
    EXPECT_EQ(isSelected(), (QStringList{"N", "N", "Y"}));
    EXPECT_TRUE(grid.TemporaryVisitRowSelected());
    // The temporary row has an empty visit id, so the id 1 of the row chosen before must not
    // remain for the upload.
    EXPECT_EQ(form.field(121).values.value(0), "");
    EXPECT_EQ(form.field(12).values.value(0), "T");
    EXPECT_TRUE(log.contains("Confirm 1"));
    EXPECT_EQ(control().TopRow(), 1);

    // Again: deselected, and the visit id is emptied and Confirm enabled all the same.
    log.clear();
    grid.SelectTemporaryVisitRow();
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_FALSE(grid.TemporaryVisitRowSelected());
    EXPECT_TRUE(log.contains("Confirm 1"));
}

TEST_F(HeaderGridTemporaryRowTest, ASortKeepsTheCurrentCellAndTogglesItsDirection) {
    visits();
    fill({visit(false, "V2", "1"), visit(false, "V1", "2")});
    control().setRow(2);
    control().setCol(1);
    // The column index counts from 0, so 0 sorts by the visit code in grid column 1. Ascending
    // gives T, V1, V2, and the second call on the same column reverses this, with V2 on top.
    grid.SortByColumn(0);
    // The position of the current cell is kept, not the record it showed before the sort.
    EXPECT_EQ(control().Row(), 2);
    EXPECT_EQ(control().Col(), 1);
    EXPECT_EQ(control().TextMatrix(1, 1).trimmed(), "T");
    grid.SortByColumn(0);
    EXPECT_EQ(control().TextMatrix(1, 1).trimmed(), "V2");
    EXPECT_FALSE(grid.InSort());
}

TEST_F(HeaderGridTemporaryRowTest, FocusOnAColumnGoesToTheSelectedRowOrRowOne) {
    visits();
    fill({visit(false, "V2", "1"), visit(false, "V1", "2")});
    control().setRow(3);
    // Index 1 means grid column 2. No row is selected, so the focus goes to row 1 and not to the
    // current row 3.
    grid.SetFocusOnColumn(1);
    EXPECT_EQ(control().Row(), 1);
    EXPECT_EQ(control().Col(), 2);
    control().setRow(2);
    grid.SelectCurrentRow();
    control().setRow(3);
    // Index 5 lies beyond the three columns, and the focus ends in column 2, the last one shown.
    // The row is 2, the selected one, although row 3 was current.
    grid.SetFocusOnColumn(5);
    EXPECT_EQ(control().Row(), 2);
    EXPECT_EQ(control().Col(), 2);
}

}  // namespace
}  // namespace gridtest
