// Grid cells edited, reset and cleared, and the overrides checked after a fill.
#include "GridFakes.h"

#include "dialogarea/header/clsFieldValStrings.h"

namespace gridtest {
namespace {

// Edits, resets and clears grid cells through the column objects and the grid's KeyUp event, then
// looks at the outcome in the stored result rows, the shown cell's back colour and the form's
// fields. Control columns run 1 visit, 2 type, 3 to 5 the contact's sub-types and 6 date. Each
// test fills its own rows, because SetUp defines only the columns. The edit and colour helpers
// move the current cell, and a key sent afterwards acts wherever they left it.
class HeaderGridCellEditsTest : public HeaderGridTest {
protected:
    // Visit code (read-only), an editable type column, an editable contact with its three
    // sub-types, and a date; several rows may be selected.
    void SetUp() override {
        for (qint16 id : {30, 20, 40}) form.addField(id);
        init(column(12, "Visit", "<isEditable>N</isEditable>") + column(30, "&Type:") +
                 column(20, "Dr", {}, headergrid::gui::Contact, 1) + column(20, "Dr long", {}, headergrid::gui::Contact, 2) +
                 column(20, "Dr save", {}, headergrid::gui::Contact, 3) + column(40, "Date"),
             "<isSearchMultiSelect>Y</isSearchMultiSelect>");
    }
    static QString visit(bool selected, const char* code, const char* type, const char* date = "01/15/2008") {
        return row(selected, cell(12, code) + cell(30, type) + cell(20, "D", 1) + cell(20, "Dr D", 2) + cell(20, "d1", 3) +
                                 cell(40, date));
    }
    // Hands the value straight to the column, with no input control opened. The cell has to be
    // made current first, since CellValueChanged is not told which row is meant.
    void edit(qint32 gridRow, qint32 col, const QString& value) {
        control().setRow(gridRow);
        control().setCol(col);
        clsFieldValStrings typed;
        typed.Add(value, FieldValueType::Default);
        grid.HeaderGridColumns().Item(col)->CellValueChanged(typed);
    }
    // CellBackColor takes no position, so reading a colour moves the current cell. Set row and
    // column again before sending a key to a different cell.
    qint64 colour(qint32 r, qint32 c) {
        control().setRow(r);
        control().setCol(c);
        return control().CellBackColor();
    }
    // resultRow counts the state's result rows, which is not the grid line once the grid has been
    // sorted.
    QString stored(qint32 resultRow, qint32 fieldType, qint32 subType = 0) {
        return state.GridCellValue(resultRow, fieldType, subType);
    }
    qint32 key(qint32 code) {
        emit control().KeyUp(code, 0);
        return code;
    }
};

TEST_F(HeaderGridCellEditsTest, AnEditInAnUnchosenRowOnlyPaintsGreen) {
    fill({visit(false, "V1", "A"), visit(false, "V1", "B")});
    // Drops whatever the fill logged, so the missing "Recalculate" below speaks for the edit
    // alone.
    log.clear();
    edit(2, 2, "Z");
    EXPECT_EQ(colour(2, 2), 0xC0FFC0);
    EXPECT_EQ(stored(2, 30), "Z");
    EXPECT_TRUE(state.CellOverrideExists(state.GridValueNode(state.ResultRowNode(2), 30, 0)));
    EXPECT_FALSE(log.contains("Recalculate"));
    EXPECT_FALSE(form.field(30).values.contains(0));
}

TEST_F(HeaderGridCellEditsTest, AnEditBreakingASingleValueColumnDeselectsTheRow) {
    // The field must hold "A" before the fill: a fill rewrites selected cells that differ from
    // their field, and here both rows have to start out in agreement.
    form.field(30).value.UpdateFieldValue("A", FieldValueType::Default);
    fill({visit(true, "V1", "A"), visit(true, "V1", "A")});
    ASSERT_EQ(marked(), (QList<qint32>{1, 2}));
    edit(2, 2, "Z");
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].count("&Type:"), 3) << shown[0].toStdString();
    EXPECT_EQ(marked(), QList<qint32>{1});
    // Two rows were filled, but the temporary row adds a third entry, which is not selected.
    EXPECT_EQ(isSelected(), (QStringList{"Y", "N", "N"}));
    EXPECT_EQ(form.field(30).values.value(0), "A");
}

TEST_F(HeaderGridCellEditsTest, EscapeResetsAPlainCellToYellowAndAContactsThreeSubFields) {
    fill({visit(false, "V1", "A"), visit(false, "V1", "B")});
    control().setRow(1);
    control().setCol(2);
    key(27);
    // Even a cell that was never edited turns yellow on Escape; its value stays as it was.
    EXPECT_EQ(colour(1, 2), 0xC0FFFF);
    EXPECT_EQ(stored(1, 30), "A");

    // A contact chosen in the dialog writes all three sub-type cells; a reset restores them.
    control().setRow(1);
    control().setCol(3);
    clsFieldValStrings contact;
    contact.Add("E", FieldValueType::displayAs);
    contact.Add("Dr E", FieldValueType::DisplayLongAs);
    contact.Add("e1", FieldValueType::SaveAs);
    grid.HeaderGridColumns().Item(3)->CellValueChanged(contact);
    EXPECT_EQ(stored(1, 20, 2), "Dr E");
    EXPECT_EQ(stored(1, 20, 3), "e1");
    control().setRow(1);
    // The contact was set through column 3 and Escape comes on column 4, so the reset has to cover
    // the whole field and not just the current cell.
    control().setCol(4);
    key(27);
    EXPECT_EQ(stored(1, 20, 1), "D");
    EXPECT_EQ(stored(1, 20, 2), "Dr D");
    EXPECT_EQ(stored(1, 20, 3), "d1");
}

TEST_F(HeaderGridCellEditsTest, AfterASortResetActsOnTheShownRow) {
    fill({visit(false, "V2", "A"), visit(false, "V1", "B")});
    edit(2, 2, "Z");
    grid.SortByColumn(1);  // by type: the temporary row's empty one, A, Z
    ASSERT_EQ(control().RowData(3), 2);
    control().setRow(3);
    control().setCol(2);
    key(27);
    EXPECT_EQ(stored(2, 30), "B");
    EXPECT_EQ(stored(1, 30), "A");
    EXPECT_EQ(grid.GridObject()->GridCellValue(3, 2), "B");
}

TEST_F(HeaderGridCellEditsTest, F3ClearsACellUnlessItsFieldIsRequired) {
    fill({visit(false, "V1", "A")});
    form.field(30).required = true;
    control().setRow(1);
    control().setCol(2);
    key(114);
    // The message names the column without the ampersand and colon of its label "&Type:".
    EXPECT_EQ(boxes(), QStringList{"Quillon MT|The Type field must contain a value.  You cannot blank it out."});
    EXPECT_EQ(stored(1, 30), "A");

    form.field(30).required = false;
    const qint32 before = flushes();
    key(114);
    EXPECT_EQ(stored(1, 30), "");
    // A clear counts as an override with an empty value, hence the same green as a typed edit.
    EXPECT_EQ(colour(1, 2), 0xC0FFC0);
    EXPECT_EQ(flushes(), before + 1);
    // Nothing happens on a read-only column.
    control().setCol(1);
    key(114);
    EXPECT_EQ(stored(1, 12), "V1");
}

TEST_F(HeaderGridCellEditsTest, TheFillRewritesSelectedCellsThatDifferFromTheirFieldComparingDatesByTheirDay) {
    form.field(30).value.UpdateFieldValue("A", FieldValueType::Default);
    form.field(40).value.UpdateFieldValue("01/15/2008", FieldValueType::Default);
    // Row 1 differs from its field in type, "B" against "A", and is rewritten. Its date differs
    // only by the time 10:30, falls on the same day and keeps its text and colour.
    fill({visit(true, "V1", "B", "01/15/2008 10:30"), visit(false, "V1", "C", "01/16/2008")});
    EXPECT_EQ(stored(1, 30), "A");
    EXPECT_EQ(colour(1, 2), 0xC0FFC0);
    EXPECT_EQ(stored(1, 40), "01/15/2008 10:30");
    EXPECT_EQ(colour(1, 6), 0xC0FFFF);
    // Rows not selected are left alone.
    EXPECT_EQ(stored(2, 30), "C");
}

}  // namespace
}  // namespace gridtest
