// The grid's set-up from the column definitions and its filling from the header state.
#include "GridFakes.h"

namespace gridtest {
namespace {

using HeaderGridSetupTest = HeaderGridTest;

// The two columns are hidden in different ways, one by isVisible and one by hideInEmbeddedSearch,
// and both count as not shown. No grid object is made, but the work on the state must still be
// done.
TEST_F(HeaderGridSetupTest, WithoutAShownColumnTheStateIsStillMarkedKeptReflectedAndFlushedOnce) {
    init(column(12, "Visit", "<isVisible>N</isVisible>") +
         column(121, "Visit ID", "<isRowIdentifier>Y</isRowIdentifier><hideInEmbeddedSearch>Y</hideInEmbeddedSearch>"));
    EXPECT_FALSE(grid.HasVisibleColumns());
    EXPECT_EQ(grid.GridObject(), nullptr);
    EXPECT_TRUE(form.gridControl->widget()->isHidden());
    EXPECT_FALSE(grid.HasTempVisitRow());
    ASSERT_TRUE(form.regions.contains(121));

    // The file is written apart from Populate so that the flush count covers Populate alone.
    writeState({row(true, cell(12, "V1") + cell(121, "555")), row(false, cell(12, "V2") + cell(121, "556"))});
    const qint32 before = flushes();
    grid.Populate(state, false, false);
    EXPECT_EQ(flushes(), before + 1);
    EXPECT_EQ(state.XMLDoc().RetrieveNodeList("InfoResponse/searchResults/resultRow/rowIndex").length(), 2);
    EXPECT_FALSE(state.XMLDoc().RetrieveNode("InfoResponse/OriginalGrid").isNull());
    // Loading from the state refills the row identifiers, keeping their changed state.
    EXPECT_EQ(form.field(121).values.value(0), "555");
    // Updating from empty to 555 sets changed in the region, so the grid has to put the earlier
    // state back afterwards. Otherwise opening a dictation would look like an edit.
    EXPECT_FALSE(form.field(121).Changed());
    EXPECT_EQ(form.field(121).curInit, 7);
}

TEST_F(HeaderGridSetupTest, TheCurrentCellRestsInTheFirstHiddenColumnAfterAFill) {
    init(column(12, "Visit") + column(30, "Type") + column(40, "Date", "<isVisible>N</isVisible>"));
    fill({row(false, cell(12, "V1") + cell(30, "A") + cell(40, "x")), row(false, cell(12, "V2") + cell(30, "B") + cell(40, "y"))});
    EXPECT_EQ(control().Row(), 1);
    // Grid columns count from 1 here, so 3 is the hidden Date column. A current cell there is out
    // of sight.
    EXPECT_EQ(control().Col(), 3);
    EXPECT_TRUE(control().Redraw());
}

// With no hidden column to rest in, the current cell falls back to column 1. There is no column 12
// and hence no temporary row, so an empty fill leaves one row, the heading.
TEST_F(HeaderGridSetupTest, WithEveryColumnShownTheCurrentCellIsTheFirstColumnAndAnEmptyFillLeavesTheHeadingRow) {
    init(column(11, "MRN") + column(30, "Type"));
    fill({row(false, cell(11, "M1") + cell(30, "A"))});
    EXPECT_EQ(control().Col(), 1);
    fill({});
    EXPECT_EQ(control().Rows(), 1);
    EXPECT_EQ(folder.errors(), "");
}

// The order number last entered is offered to an online search until the next fill: after it
// the current cell rests in the Type column, and the last dictation's order is offered no more.
TEST_F(HeaderGridSetupTest, AFillForgetsTheSearchPrefillOfTheRowsItReplaces) {
    init(column(30, "Type") + column(81, "Order"));
    // Runs once with a following dictation that has a row and once with an empty one, as the
    // remembered order must go in both cases.
    for (const QStringList& next : {QStringList{row(false, cell(30, "C") + cell(81, "P1"))}, QStringList{}}) {
        fill({row(false, cell(30, "A") + cell(81, "O1")), row(false, cell(30, "B") + cell(81, "O2"))});
        // Row 2, column 2 is the Order cell of the second row, so O2 is what the search would
        // offer before the next fill.
        control().setRow(2);
        control().setCol(2);
        ASSERT_EQ(grid.SearchPrefillValue(), "O2");
        fill(next);
        EXPECT_EQ(grid.SearchPrefillValue(), "") << next.size();
    }
}

// The flag is written into the definition document itself. Column 20 is mapped and gets Y, column
// 50 is mapped but is a contact list, and column 30 has no field on the form.
TEST_F(HeaderGridSetupTest, MappedColumnsBecomeSingleValuedExceptContactLists) {
    form.addField(20);
    form.addField(50);
    init(column(20, "Speaker", {}, headergrid::gui::Contact, 1) + column(50, "CC", {}, headergrid::gui::ContactList, 1) +
         column(30, "Unmapped"));
    auto mark = [&](int n) {
        return modXMLUtilities::ChildNodeValue(definitions.RetrieveNodeList("header/columnDefinitions/column").item(n),
                                               "mustBeSingleValue");
    };
    EXPECT_EQ(mark(0), "Y");
    EXPECT_EQ(mark(1), "");
    EXPECT_EQ(mark(2), "");
    // Item counts from 1, while item(n) on the node list above counts from 0: Item(1) and mark(0)
    // are the same column.
    EXPECT_EQ(grid.HeaderGridColumns().Item(1)->MappedRegion(), form.regions.value(20));
    EXPECT_EQ(grid.HeaderGridColumns().Item(3)->MappedRegion(), nullptr);
}

// Both Speaker columns have field type 20 and differ in sub type. The collection is keyed by the
// sub type as text, so "2" finds the second column, and Type with its own field type stays out.
TEST_F(HeaderGridSetupTest, ContactColumnsAssociateTheirSubTypeColumns) {
    form.addField(20);
    init(column(20, "Speaker", {}, headergrid::gui::Contact, 1) + column(20, "Speaker long", {}, headergrid::gui::Contact, 2) +
         column(30, "Type"));
    auto& associated = grid.HeaderGridColumns().Item(1)->AssociatedSubTypeCols();
    ASSERT_EQ(associated.Count(), 2);
    EXPECT_EQ(associated.Item("2"), grid.HeaderGridColumns().Item(2).get());
}

TEST_F(HeaderGridSetupTest, ExamTypeJoinsTheSelectedRowsOfTheLastExamColumn) {
    init(column(82, "Order name") + column(89, "Exam") + column(12, "Visit"),
         "<isSearchMultiSelect>Y</isSearchMultiSelect>");
    fill({row(true, cell(82, "x") + cell(89, "CT") + cell(12, "V")), row(true, cell(82, "y") + cell(89, "MR") + cell(12, "V")),
          row(false, cell(82, "z") + cell(89, "US") + cell(12, "V"))});
    // Columns 82 and 89 are both present, and the texts come from 89, the later one. CT and MR
    // belong to the selected rows; US is left out because its row is not selected.
    EXPECT_EQ(grid.ExamType(), "CT%9MR");
    // The objects made for the call are gone again.
    EXPECT_EQ(grid.HeaderGridColumns().Item(2)->MultiSelectObject(0), nullptr);
}

TEST_F(HeaderGridSetupTest, WithoutAnExamColumnExamTypeIsEmptyAndTraced) {
    init(column(12, "Visit"));
    fill({row(true, cell(12, "V"))});
    EXPECT_EQ(grid.ExamType(), "");
    EXPECT_TRUE(folder.trace().contains("Dictation has no orderGroupDescription column."));
}

TEST_F(HeaderGridSetupTest, TheGridStandsRightOfTheButtonsAndStoredSelectionsAndEditableCellsShow) {
    // The field already holds B, the type of the selected row 2, so the stored selection and the
    // field agree when the grid is filled.
    form.addField(30).value.UpdateFieldValue("B", FieldValueType::Default);
    init(column(12, "Visit", "<isEditable>N</isEditable>") + column(30, "Type"));
    // This gives left 1705, top 1570, width 9900 - 1755 = 8145 and height 1760. The 9900 comes
    // from the area's SizeControlToForm and not from the host's width of 12000.
    EXPECT_EQ(form.gridControl->Left(), 375 + 1230 + 100);
    EXPECT_EQ(form.gridControl->Top(), 1620 - 50);
    EXPECT_EQ(form.gridControl->Width(), 9900 - (1705 + 50));
    EXPECT_EQ(form.gridControl->Height(), 1710 + 50);
    EXPECT_TRUE(log.contains("Shortcuts 2"));

    fill({row(false, cell(12, "V1") + cell(30, "A")), row(true, cell(12, "V2") + cell(30, "B"))});
    EXPECT_EQ(marked(), QList<qint32>{2});
    EXPECT_EQ(isSelected(), (QStringList{"N", "Y", "N"}));
    for (qint32 r : {1, 2}) {
        control().setRow(r);
        control().setCol(2);
        // The colour marks the editable, mapped Type column in selected and unselected rows alike;
        // the Visit column, set to not editable, must not have it.
        EXPECT_EQ(control().CellBackColor(), 0xC0FFFF) << r;
        control().setCol(1);
        EXPECT_NE(control().CellBackColor(), 0xC0FFFF) << r;
    }
}

TEST_F(HeaderGridSetupTest, ResetBringsBackTheFirstRowsAndTheirSelection) {
    form.addField(30);
    init(column(12, "Visit") + column(30, "Type"));
    fill({row(true, cell(12, "V1") + cell(30, "A")), row(false, cell(12, "V2") + cell(30, "B"))});
    toggle(2);
    EXPECT_EQ(isSelected(), (QStringList{"N", "Y", "N"}));
    EXPECT_EQ(form.field(30).values.value(0), "B");
    // Cleared so that the Recalculate found below can only come from Reset.
    log.clear();
    grid.Reset();
    EXPECT_EQ(isSelected(), (QStringList{"Y", "N", "N"}));
    EXPECT_EQ(marked(), QList<qint32>{1});
    EXPECT_TRUE(log.contains("Recalculate"));
    // Two stored rows and the temporary one: Reset must bring back three indexed rows, with none
    // lost or doubled.
    EXPECT_EQ(state.XMLDoc().RetrieveNodeList("InfoResponse/searchResults/resultRow/rowIndex").length(), 3);
}

}  // namespace
}  // namespace gridtest
