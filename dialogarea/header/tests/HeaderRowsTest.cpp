/*
 * Checks how clsHeaderState reads, overrides, selects, adds and restores the search result rows of
 * a dictation's header file. Small builders compose the XML text from cells and rows, the fixture
 * writes it to a folder and loads it into one state object, and each test then reads back values,
 * nodes, the file or the trace. A cell is addressed by a row number counted from 1, a field type
 * and a sub field type, which the state turns into a position within the row. Loading has to come
 * first, since the row calls work on the loaded document.
 */
#include "HeaderTestSupport.h"
#include "dialogarea/header/clsHeaderState.h"

#include <gtest/gtest.h>

using headertest::HeaderFolder;

namespace {

// A null sub leaves out the ccSubFieldType element, and the state then finds the cell under sub
// type 0: cell("12", nullptr, "V1") answers to (12, 0).
QByteArray cell(const char* type, const char* sub, const char* value) {
    QByteArray text = QByteArray("<fieldValuePair><fieldTypeID>") + type + "</fieldTypeID>";
    if (sub) text += QByteArray("<ccSubFieldType>") + sub + "</ccSubFieldType>";
    return text + "<value>" + value + "</value></fieldValuePair>";
}

QByteArray row(const QByteArray& cells, const char* selected = "N") {
    return "<resultRow><isSelected>" + QByteArray(selected) + "</isSelected>" + cells + "</resultRow>";
}

// Two rows whose cells stand in the same places, though the second row names them otherwise.
QByteArray twoRows(const char* lastVisitCode = "V2") {
    return "<InfoResponse><changed>n</changed><searchResults>" +
           row(cell("11", "0", "M1") + cell("12", nullptr, "V1") + cell("50", "1", "C1")) +
           row(cell("99", "0", "M2") + cell("98", nullptr, lastVisitCode) + cell("50", "1", "C2")) +
           "</searchResults></InfoResponse>";
}

struct Rows : ::testing::Test {
    void load(const QByteArray& content) {
        folder.write("Downloads/Local_3.hd3", content);
        state.Init(folder.path("Downloads/Local_3.hd3"));
    }
    // The row belongs to temp, a member of the fixture, so the returned node outlives this call.
    xml::Node tempRow(const char* visitCode) {
        temp.loadXML(QString::fromLatin1(row(cell("11", "0", "") + cell("12", nullptr, visitCode) + cell("50", "1", ""))));
        return temp.documentElement();
    }
    HeaderFolder folder{4};
    clsHeaderState state;
    xml::Document temp;
};

TEST_F(Rows, CellsAreFoundByTheFirstRowsPositions) {
    load(twoRows());
    EXPECT_EQ(state.FieldValuePairColumn(11, 0), 0);
    EXPECT_EQ(state.FieldValuePairColumn(12, 0), 1);
    EXPECT_EQ(state.FieldValuePairColumn(50, 1), 2);
    // The first row has field 12 at position 1, so row 2 is read at position 1 as well and gives
    // V2, although its cell there is named 98.
    EXPECT_EQ(state.GridCellValue(2, 12, 0), "V2");
    EXPECT_EQ(state.GridCellValue(2, 50, 1), "C2");
    EXPECT_EQ(state.GridCellValue(3, 12, 0), "") << "a row past the end is logged";
    EXPECT_EQ(state.GridCellValue(1, 50, 2), "") << "an unknown column is logged";
    EXPECT_TRUE(folder.errors().contains("clsHeaderState.GridCellValue"));
    EXPECT_TRUE(state.ResultRowNode(0).isNull());
    EXPECT_TRUE(state.ResultRowNode(3).isNull());
    // A read from an unknown column yields an empty text and a log entry, but a write to one
    // throws.
    EXPECT_THROW(state.UpdateGridValue(1, 50, 2, "x"), rt::Error);
}

TEST_F(Rows, TwoOverridesKeepTheFirstOriginalAndAResetRestoresIt) {
    load(twoRows());
    state.UpdateGridValue(1, 12, 0, "A");
    state.UpdateGridValue(1, 12, 0, "B");
    // target is a live node: the later checks see the reset through it without fetching it again.
    // The original V1 is stored by the first override and not replaced by A on the second, so the
    // reset goes from B straight to V1, and a second reset finds nothing to undo.
    const xml::Node target = state.GridValueNode(state.ResultRowNode(1), 12, 0);
    EXPECT_TRUE(state.CellOverrideExists(target));
    EXPECT_EQ(target.selectSingleNode("originalValue").text(), "V1");
    EXPECT_EQ(state.GridCellValue(1, 12, 0), "B");
    state.ResetSingleCell(1, 12, 0);
    EXPECT_EQ(state.GridCellValue(1, 12, 0), "V1");
    EXPECT_FALSE(state.CellOverrideExists(target));
    EXPECT_TRUE(folder.trace().contains("Successfully reset node from B to V1"));
    state.ResetSingleCell(1, 12, 0);
    EXPECT_EQ(state.GridCellValue(1, 12, 0), "V1");
    state.SetGridCellValue(1, 12, 0, "S");
    EXPECT_FALSE(state.CellOverrideExists(target)) << "a plain set keeps no original";
}

TEST_F(Rows, CellValuesOfAResetStayOutOfTheNormalTrace) {
    // At the trace level of the test above, a reset names both the old and the new value; at level
    // 2 the overridden text must not appear.
    trace::current().appTrace().traceLevel = 2;
    load(twoRows());
    state.UpdateGridValue(1, 12, 0, "Secret");
    state.ResetSingleCell(1, 12, 0);
    EXPECT_EQ(state.GridCellValue(1, 12, 0), "V1");
    EXPECT_FALSE(folder.trace().contains("Secret"));
}

TEST_F(Rows, SelectionsFlipTheirChangedMark) {
    load(twoRows());
    // The row is already unselected, so no changed mark is made. Selecting and unselecting it
    // later does leave the mark, set back to N, and that no longer counts as a change.
    state.SetRowSelected(1, false);
    EXPECT_TRUE(state.ResultRowNode(1).selectSingleNode("changed").isNull()) << "the same selection changes nothing";
    state.SetRowSelected(1, true);
    EXPECT_EQ(state.SelectedRows().length(), 1);
    EXPECT_TRUE(state.RowSelectionsHaveChanged());
    state.SetRowSelected(1, false);
    EXPECT_EQ(state.ResultRowNode(1).selectSingleNode("changed").text(), "N");
    EXPECT_FALSE(state.RowSelectionsHaveChanged());
}

TEST_F(Rows, OnlyACapitalTInTheLastRowIsTheVisitRow) {
    struct Case {
        const char* lastVisitCode;
        bool check;
        qint32 rowsAfter;
    };
    // With check on, a last row that already holds T blocks the addition and two rows stay. A
    // small t doesn't count as one, and with check off the row is added regardless, so both give
    // three.
    for (const Case& c : {Case{"T", true, 2}, Case{"t", true, 3}, Case{"T", false, 3}}) {
        load(twoRows(c.lastVisitCode));
        state.AddTemporaryVisitRow(tempRow("T"), c.check);
        EXPECT_EQ(state.GridRows().length(), c.rowsAfter) << c.lastVisitCode << c.check;
    }
}

TEST_F(Rows, ARestoreAfterASearchBringsTheSavedRows) {
    load(twoRows());
    // The indices are marked before the save so that the saved copy carries them; the rowIndex of
    // 2 read after the restore comes from there.
    state.MarkRowIndices();
    state.SaveOriginalGrid();
    const QByteArray quick = folder.read("Downloads/Local_3.hd3");
    EXPECT_TRUE(quick.startsWith("<InfoResponse>")) << "the quick write has no declaration";
    EXPECT_TRUE(quick.endsWith("</InfoResponse>\r\n"));
    state.SaveOriginalGrid();
    EXPECT_TRUE(folder.trace().contains("We've already saved the original grid"));
    // The temporary row goes into the saved grid as well as the current one. That is why the copy,
    // saved with two rows, now has three and the restore brings back T as row 3.
    state.AddTemporaryVisitRow(tempRow("T"), true);
    EXPECT_EQ(state.XMLDoc().RetrieveNodeList("InfoResponse/OriginalGrid/searchResults/resultRow").length(), 3);

    xml::Document search;
    ASSERT_TRUE(search.loadXML(QString::fromLatin1("<searchResults>" + row(cell("11", "0", "S1")) + "</searchResults>")));
    state.ApplyNewSearchResults(search.documentElement());
    EXPECT_EQ(state.GridRows().length(), 1);
    EXPECT_EQ(state.ResultRowNode(1).selectSingleNode("changed").text(), "Y");
    EXPECT_TRUE(state.RowSelectionsHaveChanged());

    state.RestoreOriginalGrid();
    ASSERT_EQ(state.GridRows().length(), 3);
    EXPECT_EQ(state.GridCellValue(1, 11, 0), "M1");
    EXPECT_EQ(state.ResultRowNode(2).selectSingleNode("rowIndex").text(), "2");
    EXPECT_EQ(state.GridCellValue(3, 12, 0), "T");
    // The restored rows replace the search's element; a second searchResults beside it would make
    // this 2.
    EXPECT_EQ(state.XMLDoc().RetrieveNodeList("InfoResponse/searchResults").length(), 1);
}

TEST_F(Rows, WithoutRowsNothingIsSelectedOrChanged) {
    load("<InfoResponse><changed>n</changed></InfoResponse>");
    EXPECT_EQ(state.SelectedRows().length(), 0);
    EXPECT_FALSE(state.RowSelectionsHaveChanged());
    EXPECT_TRUE(state.ResultRowNode(1).isNull());
    // The loaded text has no searchResults element, so an empty one is added before the row that
    // goes into it.
    state.AddEmptySearchResults();
    state.AddTemporaryVisitRow(tempRow("T"), true);
    EXPECT_EQ(state.GridRows().length(), 1);
    EXPECT_EQ(state.FieldValuePairColumn(12, 0), 1) << "the first row added builds the map";
}

}  // namespace
