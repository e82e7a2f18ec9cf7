// Rows loaded from XML and the one cell writer: wrapping, line counts, dates, the stored
// full texts by load number, removal and row colours.
#include "GridTestSupport.h"

namespace gridtest {
namespace {

// GoogleTest builds a new fixture for each test, so flex starts without columns; load or Init has
// to run before cells are written.
class GridCellsTest : public GridTest {
protected:
    // Column 0 is the fixed column, so field types 1, 2 and 3 land in grid columns 1, 2 and 3. The
    // dataTypeID on Seen is what sets it apart from the other two: its values are expected back
    // without seconds.
    const QString cols = column("Name", 1, 20) + column("Seen", 2, 20, "<dataTypeID>3</dataTypeID>") + column("MRN", 3, 10);
    // Taken from a grid nobody has touched, so expected heights follow the control's default row
    // height and not a number written here.
    double lineHeight() const { return forms::Grid().RowHeight(0); }
};

TEST_F(GridCellsTest, CellsWrapToTheirColumnAndRowsGrowToFit) {
    // No result rows: the grid starts with its heading alone, and the writes below make the rows,
    // each to the index one past the last.
    load(cols, {});
    const QString longWord(60, QLatin1Char('W'));
    struct Case {
        qint32 col;
        QString written, stored, shown;
        int lines;
    };
    // The shown text ends in one space that the stored text lacks, except for the empty text,
    // which stays empty in both. A lone line feed is expected to give two lines, carriage return
    // plus line feed four, with both characters kept in the stored text.
    const QList<Case> cases = {
        {1, "a b", "a b", "a b ", 1},
        {1, "one\ntwo", "one\ntwo", "one\ntwo ", 2},
        {1, "one\r\ntwo", "one\r\ntwo", "one\r\ntwo ", 4},
        {2, "10/30/2013 06:44:48.0", "10/30/2013 06:44", "10/30/2013 06:44 ", 1},
        {2, "10/30/2013 06:44", "10/30/2013 06:44", "10/30/2013 06:44 ", 1},
        {1, "", "", "", 1},
    };
    qint32 row = 1;
    for (const Case& c : cases) {
        // A copy that can be changed, because the writer hands back through its argument the text
        // it stored: "10/30/2013 06:44:48.0" returns as "10/30/2013 06:44".
        QString text = c.written;
        flex.SetGridCellValue(row, c.col, text);
        EXPECT_EQ(text, c.stored) << c.written.toStdString();
        EXPECT_EQ(flex.GridCellValue(row, c.col), c.stored);
        EXPECT_EQ(control->TextMatrix(row, c.col), c.shown);
        EXPECT_EQ(control->RowHeight(row), lineHeight() * c.lines) << c.written.toStdString();
        // A row made by a write gets its load number in RowData; with no sort or removal so far,
        // that equals its position.
        EXPECT_EQ(control->RowData(row), row);
        ++row;
    }

    // After six cases row is 7. The word has no space to break at, so it is cut into pieces with a
    // space between them. Trimming removes the closing space, which would otherwise add an empty
    // piece to the count, and the joined pieces must give back all 60 letters.
    flex.SetGridCellValue(row, 1, longWord);
    const QStringList pieces = control->TextMatrix(row, 1).trimmed().split(' ');
    EXPECT_GT(pieces.size(), 1);
    EXPECT_EQ(pieces.join(QString()), longWord);
    EXPECT_EQ(control->RowHeight(row), lineHeight() * pieces.size());
    EXPECT_EQ(flex.GridCellValue(row, 1), longWord);

    // A word that fits a line of its own moves whole to the next line, not broken at the
    // end of the first.
    ++row;
    QString fits(QStringLiteral("W"));
    // Writes the text and tells whether the row kept the height of one line. The loop below uses
    // it to find the longest run of W that fits, whatever the font: it stops at the first run that
    // needs more.
    const auto oneLine = [&](const QString& text) {
        flex.SetGridCellValue(row, 1, text);
        return control->RowHeight(row) == lineHeight();
    };
    while (oneLine(fits + QLatin1Char('W'))) fits += QLatin1Char('W');
    // Three letters, a space and a word as wide as the column cannot share a line. The break must
    // fall at the space, so the shown text gains nothing but its closing space.
    const QString twoWords = fits.left(3) + ' ' + fits;
    flex.SetGridCellValue(row, 1, twoWords);
    EXPECT_EQ(control->TextMatrix(row, 1), twoWords + ' ');
    EXPECT_EQ(control->RowHeight(row), lineHeight() * 2);
}

TEST_F(GridCellsTest, RowsLoadThroughTheMapAndTheirMarks) {
    QList<qint32> loadedSelected;
    // Subscribed before load, because the event is raised while the rows are being loaded. It
    // passes the grid row, here 2.
    com::Subscription sub = flex.LoadedSelectedRow.subscribe([&](qint32& row) { loadedSelected << row; });
    // Values go to columns by field type and not by the order sent: "M1" comes first yet lands in
    // column 3. Type 9 has no column and is dropped. A lower-case "y" does not mark its row, an
    // upper-case "Y" does.
    load(cols, {pair(3, "M1") + pair(1, "null") + pair(9, "stray") + "<isSelected>y</isSelected>",
                pair(1, "NULL") + pair(2, "01/02/2020 10:11:12.5") + "<isSelected>Y</isSelected>", pair(3, "M3")});
    ASSERT_EQ(control->Rows(), 4);
    EXPECT_EQ(flex.GridCellValue(1, 3), "M1");
    EXPECT_EQ(flex.GridCellValue(1, 1), "null");  // through the map values are kept as sent
    EXPECT_EQ(flex.GridCellValue(2, 1), "NULL");
    EXPECT_EQ(flex.GridCellValue(2, 2), "01/02/2020 10:11");
    EXPECT_EQ(loadedSelected, QList<qint32>{2});
    EXPECT_TRUE(flex.RowIsSelected(2, false));
    EXPECT_FALSE(flex.RowIsSelected(1, false));
    for (qint32 r = 1; r < 4; ++r)
        for (qint32 c = 0; c < 4; ++c) EXPECT_FALSE(control->TextMatrix(r, c).contains("stray"));
}

TEST_F(GridCellsTest, PositionalRowsShowNullAsNothing) {
    // Columns are handed to Init directly here, with no column map, so values are placed by
    // position.
    auto set = std::make_shared<grid::clsFlexGridCols>();
    for (const char* header : {"", "A", "B"}) {
        auto col = std::make_shared<grid::clsFlexGridCol>();
        col->MaxDisplayChars = 10;
        col->Header = header;
        set->Add(col, header);
    }
    flex.Init(*control, set, false);
    rowsDoc.LoadXMLFromMemory("<InfoResponse><WorkQueueItem><a>null</a><b>NULL</b></WorkQueueItem></InfoResponse>");
    grid::clsXMLRows rows;
    rows.setRowType(1);
    // The order of the names is the order of the columns: "a" fills column 1 and "b" column 2, as
    // column 0 is fixed. Without a map a lower-case "null" becomes an empty cell, while "NULL"
    // stays as text.
    rows.AddColName("a");
    rows.AddColName("b");
    rows.Init(rowsDoc, "InfoResponse/WorkQueueItem");
    flex.Populate(rows, nullptr);
    EXPECT_EQ(flex.GridCellValue(1, 1), "");
    EXPECT_EQ(flex.GridCellValue(1, 2), "NULL");

    const QStringList two = {"x", "y"};
    // Populate has run the iterator to its end; without Reset the next call would find no rows.
    rows.Reset();
    try {
        // Two fixed values against one row must raise an error; FAIL is reached if it does not.
        flex.Populate(rows, &two);
        FAIL();
    } catch (const rt::Error& error) {
        EXPECT_TRUE(error.description().startsWith("Number of fixed values does not equal the number of rows in the grid"));
    }
    // Reset again, so that the next load does not depend on how far the refused one got.
    rows.Reset();
    // One value for one row: it lands in the fixed column.
    const QStringList one = {"7"};
    flex.Populate(rows, &one);
    EXPECT_EQ(control->TextMatrix(1, 0), "7");
}

TEST_F(GridCellsTest, StoredTextsFollowTheirRowsThroughASort) {
    load(cols, {pair(1, "Carol") + pair(3, "3"), pair(1, "alice") + pair(3, "1"), pair(1, "Bob") + pair(3, "2")});
    // Ascending without regard to case gives alice, Bob, Carol, so the row loaded second comes
    // first. An order by character code would put Bob there, and RowData(1) would be 3.
    flex.SortByColumn(1, false, false);
    EXPECT_EQ(control->RowData(1), 2);
    // The shown texts move with the sort, and the stored ones must be found through the row's load
    // number. Looked up by position, row 1 would answer "Carol" beside the shown "alice".
    for (qint32 r = 1; r < 4; ++r) {
        EXPECT_EQ(flex.GridCellValue(r, 1), control->TextMatrix(r, 1).trimmed());
        EXPECT_EQ(flex.GridCellValue(r, 3), control->TextMatrix(r, 3).trimmed());
    }
    EXPECT_EQ(flex.GridCellValue(1, 1), "alice");
}

TEST_F(GridCellsTest, RemovingAndColouringRows) {
    load(cols, {pair(1, "A"), pair(1, "B"), pair(1, "C")});
    // A block from row 2, column 1 to row 3, column 2 is selected first, to check that colouring
    // another row leaves the user's selection as it was.
    control->setRow(2);
    control->setCol(1);
    control->setRowSel(3);
    control->setColSel(2);
    flex.SetRowBackgroundColor(1, 0x00FF00);
    EXPECT_EQ(control->Row(), 2);
    EXPECT_EQ(control->Col(), 1);
    EXPECT_EQ(control->RowSel(), 3);
    EXPECT_EQ(control->ColSel(), 2);
    // Row 9 does not exist; colouring it, like removing it below, must pass without an error or a
    // change.
    flex.SetRowBackgroundColor(9, 0x00FF00);

    flex.RemoveRow(9);
    EXPECT_EQ(control->Rows(), 4);
    // C moves up from row 3 to row 2 and its load number becomes 2 as well, so its stored text has
    // to move along or the lookup would miss it.
    flex.RemoveRow(2);
    ASSERT_EQ(control->Rows(), 3);
    EXPECT_EQ(flex.GridCellValue(2, 1), "C");
    EXPECT_EQ(control->RowData(2), 2);
    // The same index twice: after the first removal C stands in row 1. The heading row stays.
    flex.RemoveRow(1);
    flex.RemoveRow(1);
    EXPECT_EQ(control->Rows(), 1);
    EXPECT_EQ(flex.GridCellValue(0, 1), "Name");

    // A response without rows loads without an error and leaves the heading alone.
    rowsDoc.LoadXMLFromMemory("<InfoResponse/>");
    grid::clsXMLRows none;
    none.setRowType(2);
    none.Init(rowsDoc, "InfoResponse/resultRow");
    flex.Populate(none);
    EXPECT_EQ(control->Rows(), 1);
}

}  // namespace
}  // namespace gridtest
