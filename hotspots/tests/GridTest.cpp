// The header grid: its definition and rows, its edits, its selections as request lists
// and its copy into a document table.
#include "HeaderXml.h"
#include "LibraryFixture.h"

#include "hotspots/clsGrid.h"
#include "hotspots/clsHotSpots.h"

#include "platform/runtime/Error.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "platform/word/Tables.h"

using namespace hotzone;
using namespace hotzone::testing;

namespace {

// The grid works on the nodes of this document, so a test can edit through the grid and read the
// result back from the XML.
struct GridTest : LibraryFixture {
    xml::Document document;
    clsGrid grid;

    // Loads the content under a gridText root and hands that root to the grid. The 80 is the field
    // type that the log messages repeat. A test may call it more than once: the document is
    // reloaded and the same grid is initialized again.
    clsGrid& init(const QByteArray& content) {
        EXPECT_TRUE(document.loadXML(QString::fromUtf8("<gridText>" + content + "</gridText>")));
        grid.Init(80, document.documentElement());
        return grid;
    }
    // Reads the rows from the XML, not from the grid. The fields of a row run together without a
    // separator, so a row of "a1" and "b1" reads "a1b1".
    QStringList rowTexts() const {
        QStringList out;
        for (const xml::Node& row : document.documentElement().selectNodes("columnData/row")) out << row.text();
        return out;
    }
};

// Check box, then A visible, B invisible, C visible.
const QByteArray mixedColumns = column("Sel", 7, false) + column("A", 1, true) + column("B", 1, false) + column("C", 1, true);

// Read through the document's own tables: they follow the edits.
word::RangePtr cellRange(const word::DocumentPtr& doc, qint32 table, qint32 row, qint32 cell) {
    return doc->Tables().Item(table)->Rows().Item(row)->Cells().Item(cell)->Range();
}

QString cellText(const word::DocumentPtr& doc, qint32 table, qint32 row, qint32 cell) {
    // Word ends a cell's text with its end-of-cell mark, a carriage return and a bell character.
    // Both are dropped, so an empty cell compares equal to "".
    QString text = cellRange(doc, table, row, cell)->Text();
    while (text.endsWith(QChar('\a')) || text.endsWith(QChar('\r'))) text.chop(1);
    return text;
}

}  // namespace

TEST_F(GridTest, DefinitionsAndRows) {
    // Without column definitions Init does not throw: it logs, the grid stays uninitialized, and
    // CheckedRows still returns an empty list that can be asked for its length.
    init("<nothing/>");
    EXPECT_FALSE(grid.Initialized());
    EXPECT_EQ(grid.NumGridColumns(), 0);
    EXPECT_TRUE(log().contains("GlobalErrorsLog >>> clsGrid.Init\tNo columndefinitions returned for grid. FieldType = 80\tSeverity: 2"));
    EXPECT_EQ(grid.CheckedRows().length(), 0);

    // Definitions alone are enough to initialize a grid. The missing rows are logged at severity
    // 5, where missing definitions are logged at severity 2, and both lists come back with length
    // 0.
    clsGrid noData;
    xml::Document second;
    second.loadXML("<gridText>" + gridText(column("A", 1, true), "", false) + "</gridText>");
    noData.Init(80, second.documentElement());
    EXPECT_TRUE(noData.Initialized());
    EXPECT_EQ(noData.GridFieldValues().length(), 0);
    EXPECT_TRUE(log().contains("No rows returned for grid. FieldType = 80\tSeverity: 5"));
    EXPECT_EQ(noData.CheckedRows().length(), 0);
}

TEST_F(GridTest, ColumnPropertiesFromTheirDefinitions) {
    // Six columns that differ in one respect each: a first check box, a visible column with a
    // width, an invisible one with an unreadable type, one whose isVisible is "yes", a visible one
    // of width 0 and a second check box.
    init(gridText(column("Sel", 7, false) + column("A", 1, true, "1.5", {"isEditable=y", "type=11", "dataType=3"}) +
                      column("B", 1, false, "9", {"type=x", "ccFieldMap=5"}) +
                      "<column><columnHeader>Odd</columnHeader><guiType>1</guiType><isVisible>yes</isVisible></column>" +
                      "<column><columnHeader>Low</columnHeader><guiType>1</guiType><isVisible>y</isVisible><width>0</width></column>" +
                      column("Sel2", 7, false),
                  row({"true", "1", "2", "3", "4", "TRUE"})));
    const auto columns = grid.GridColumns();
    ASSERT_EQ(grid.NumGridColumns(), 6);
    EXPECT_TRUE(columns->Item("A")->IsVisible());
    EXPECT_TRUE(columns->Item("A")->Editable());
    EXPECT_EQ(columns->Item("A")->Width(), 1.5 * 1440);
    EXPECT_EQ(columns->Item("A")->DataType(), HOTSPOT_DATATYPE::hsdtDate);
    EXPECT_EQ(columns->Item("B")->Width(), 0) << "an invisible column has no width";
    EXPECT_EQ(columns->Item("B")->FieldNumber(), 5) << "the copy-list field wins";
    EXPECT_TRUE(log().contains("Column definition does not contain <type> node"));
    EXPECT_FALSE(columns->Item("Odd")->IsVisible()) << "\"yes\" is not \"Y\"";
    EXPECT_TRUE(columns->Item("Low")->IsVisible());
    // The total is A's 1.5 * 1440 = 2160 alone: B and Odd are invisible, and Low is visible but
    // has width 0. Low still counts as a visible column, which makes two with A.
    EXPECT_EQ(grid.TotalColumnWidth(), 1.5 * 1440);
    EXPECT_EQ(grid.NumVisibleColumns(), 2);
    EXPECT_TRUE(grid.HasCheckBoxes());
    EXPECT_TRUE(grid.MultiSelect()) << "undecided";

    // The later check-box column is the grid's; its field reads "TRUE".
    EXPECT_EQ(grid.CheckedRows().length(), 1);
    // Row numbers start at 1 here. The value lands in the row's sixth field, which belongs to
    // Sel2, while the "true" of the first check box stays: "true1234false".
    grid.ApplyCheckBoxValue(1, false);
    EXPECT_EQ(grid.CheckedRows().length(), 0);
    EXPECT_EQ(rowTexts(), QStringList({"true1234false"}));

    EXPECT_EQ(grid.lfnColumnIndex("a"), 0) << "the check box is not counted, case is ignored";
    // Invisible columns keep their place in this index: A is 0, B is 1 and Odd is 2.
    EXPECT_EQ(grid.lfnColumnIndex("Odd"), 2);
    EXPECT_EQ(grid.lfnColumnIndex("none"), -1);

    // A width that is not a number makes Init throw, unlike missing definitions or rows, which are
    // only logged.
    clsGrid broken;
    xml::Document bad;
    bad.loadXML("<gridText>" + gridText(column("A", 1, true, "wide"), "") + "</gridText>");
    EXPECT_THROW(broken.Init(80, bad.documentElement()), rt::Error);
}

TEST_F(GridTest, FieldValuesAreEditedInTheHeaderDocument) {
    init(gridText(column("A", 1, true) + column("B", 1, true), row({"a1", "b1"}) + row({"a2", "b2"})));
    // The row number counts from 1 and the column index from 0, so (1, 0) is "a1" and (2, 1) is
    // "b2".
    grid.ApplyFieldValue(1, 0, "first");
    grid.ApplyFieldValue(2, 1, "last");
    EXPECT_EQ(rowTexts(), QStringList({"firstb1", "a2last"}));

    // With two columns and two rows the field values have the positions 0 to 3. Row 0 would fall
    // at -2 and row 3 at 4, so both edits are logged and dropped without an error.
    grid.ApplyFieldValue(0, 0, "nowhere");
    EXPECT_TRUE(log().contains("The calculated field value index was < 0. NumColumns = 2. RowNumber = 0. ColumnIndex = 0"));
    grid.ApplyFieldValue(3, 0, "nowhere");
    EXPECT_TRUE(log().contains(
        "The calculated field value index was > than the number of field value. NumColumns = 2. RowNumber = 3. ColumnIndex = 0"));
    grid.ApplyCheckBoxValue(1, true);
    EXPECT_TRUE(log().contains("Trying to change a checkbox value when there is not checkbox column in the XML."));
    // None of the three refused edits has touched the rows.
    EXPECT_EQ(rowTexts(), QStringList({"firstb1", "a2last"}));
}

TEST_F(GridTest, RowsAreRemovedFromTheLastNumberBack) {
    // The numbers passed to RemoveSelectedRows count from 0, unlike the row numbers of
    // ApplyFieldValue: {1, 3} takes out r1 and r3.
    const QByteArray rows = row({"r0"}) + row({"r1"}) + row({"r2"}) + row({"r3"});
    struct Case {
        QList<qint32> numbers;
        QStringList left;
        const char* logged;
    } cases[] = {
        {{1, 3}, {"r0", "r2"}, nullptr},
        {{3, 1}, {"r0", "r2", "r3"}, "The specified row numbers were not sorted. Skipping the deletion of row 3"},
        {{2, 2}, {"r0", "r1", "r3"}, "The specified row numbers were not sorted. Skipping the deletion of row 2"},
    };
    // The list is worked from its end, so that a removal does not shift the rows still to be
    // removed; this needs ascending numbers. With {3, 1} row 1 goes first, then 3 is not below it
    // and is skipped. With {2, 2} the repeated number is skipped, so r3, which has moved up into
    // its place, survives.
    for (const Case& c : cases) {
        init(gridText(column("A", 1, true), rows));
        grid.RemoveSelectedRows(c.numbers);
        EXPECT_EQ(rowTexts(), c.left);
        if (c.logged) { EXPECT_EQ(log().count(c.logged), 1) << c.logged; }
    }
    // The log runs on through all three cases. Two messages in total mean that the sorted list
    // caused none.
    EXPECT_EQ(log().count("not sorted"), 2);
}

TEST_F(GridTest, AppendedRowsGetAColumnDataElementAndRemovalsKeepTheDefinitions) {
    init(gridText(column("Sel", 7, false) + column("A", 1, true), "", false));
    // The new rows come from another document, so the append has to bring them into the grid's own
    // XML, where rowTexts finds them.
    xml::Document source;
    source.loadXML("<rows>" + row({"true", "x"}) + row({"false", "y"}) + "</rows>");
    grid.AppendRows(source.documentElement().childNodes());
    EXPECT_TRUE(log().contains("No data in grid. m_objGridRows is nothing."));
    // Two rows of two columns make four field values, available straight after the append.
    EXPECT_EQ(grid.GridFieldValues().length(), 4) << "the appended rows are the grid's field values";
    EXPECT_EQ(grid.CheckedRows().length(), 1);
    EXPECT_EQ(rowTexts(), QStringList({"truex", "falsey"}));

    // RemoveAllRows is called when both rows are already gone, which has to be harmless. The
    // column definitions must outlive both calls, since the grid can be filled again.
    grid.RemoveSelectedRows({0, 1});
    grid.RemoveAllRows();
    EXPECT_EQ(document.documentElement().selectNodes("columnDefinitions/column").length(), 2);
    // The grid reads its values again after the removals; the column count does not depend on
    // there being rows.
    grid.RefreshGridValues();
    EXPECT_EQ(grid.GridFieldValues().length(), 0);
    EXPECT_EQ(grid.NumGridColumns(), 2);
}

TEST_F(GridTest, SelectionModeAndConstraints) {
    // Three columns stand for three constraint flags: two through their type, one of them
    // invisible, and one through its copy-list field 10.
    init(gridText(column("Visit", 1, true, "1", {"type=12"}) + column("MRN", 1, false, "1", {"type=11"}) +
                      column("Mapped", 1, true, "1", {"ccFieldMap=10"}),
                  ""));
    EXPECT_EQ(grid.ConstraintFields(), 1 | 2 | 4);
    clsHotSpots spots;
    for (HOTSPOT_TYPE t : {HOTSPOT_TYPE::visitCode, HOTSPOT_TYPE::MRN}) {
        auto h = std::make_shared<clsHotSpot>();
        h->setHotSpotType(t);
        h->setGuiType(HOTSPOT_GUI_TYPE::gtText);
        spots.Add(h);
    }
    // Text hot spots for the visit and the MRN already fix those values, so the grid drops to
    // single selection. Only the visible Visit column is then marked as narrowing the choices.
    grid.DetermineSelectionMode(spots);
    EXPECT_FALSE(grid.MultiSelect());
    EXPECT_TRUE(grid.GridColumns()->Item("Visit")->ConstrainsChoices());
    EXPECT_FALSE(grid.GridColumns()->Item("MRN")->ConstrainsChoices()) << "an invisible column narrows nothing";

    // One hot spot shown as a grid is enough to bring multiple selection back, although the visit
    // and MRN hot spots are still in the collection.
    auto gridSpot = std::make_shared<clsHotSpot>();
    gridSpot->setHotSpotType(HOTSPOT_TYPE::patientName);
    gridSpot->setGuiType(HOTSPOT_GUI_TYPE::gtGrid);
    spots.Add(gridSpot);
    grid.DetermineSelectionMode(spots);
    EXPECT_TRUE(grid.MultiSelect());
}

TEST_F(GridTest, SelectionsAsRequestLists) {
    // The bound starts at -7, a value no call produces, so a call that leaves it alone can be told
    // from one that sets it to -1.
    struct Outputs {
        QStringList names{}, values{}, descs{};
        qint32 bound = -7;
    };
    // Not initialized: the field lists log, the 404 pairs return quietly.
    {
        init("<nothing/>");
        Outputs o;
        EXPECT_FALSE(grid.bfnSelected404Parameters(o.names, o.values, o.bound));
        EXPECT_EQ(o.bound, -1);
        EXPECT_FALSE(log().contains("Function called but GridColumn collection isn't initialized."));
        Outputs f;
        EXPECT_FALSE(grid.bfnSelected208Fields(f.names, f.values, f.bound));
        EXPECT_FALSE(grid.bfnUpdatableFields(f.names, f.values, f.descs, f.bound));
        // One message for each of the two field-list calls. They also leave the bound untouched,
        // while the 404 call has set it to -1.
        EXPECT_EQ(log().count("Function called but GridColumn collection isn't initialized."), 2);
        EXPECT_EQ(f.bound, -7);
    }
    // Every column "NULL": no parameter columns.
    {
        init(gridText(column("Sel", 7, false, "1", {"parameterName=NULL"}) + column("A", 1, true, "1", {"parameterName=NULL"}),
                      row({"true", "a"})));
        Outputs o;
        EXPECT_FALSE(grid.bfnSelected404Parameters(o.names, o.values, o.bound));
        EXPECT_TRUE(log().contains("No array elements returned from udtarrfn404GridColumns.  Error 9: "));
    }
    // The check-box column has the parameter name "NULL" and so gives no parameter; C1 to C3 give
    // one each.
    const QByteArray columns = column("Sel", 7, false, "1", {"parameterName=NULL"}) +
                               column("C1", 1, true, "1", {"parameterName=c1"}) +
                               column("C2", 1, true, "1", {"parameterName=c2"}) + column("C3", 1, true, "1", {"parameterName=c3"});
    // Parameter columns, nothing checked: the names with empty values.
    {
        init(gridText(columns, row({"false", "1", "2", "3"})));
        // The lists start with an old entry to show that the call replaces their content and does
        // not append to it.
        Outputs o{{"old"}, {"old"}};
        EXPECT_FALSE(grid.bfnSelected404Parameters(o.names, o.values, o.bound));
        // The bound is the last index, not the count: three names give 2. The return value is
        // false because no row is checked, even though the lists are filled.
        EXPECT_EQ(o.bound, 2);
        EXPECT_EQ(o.names, QStringList({"c1", "c2", "c3"}));
        EXPECT_EQ(o.values, QStringList({"", "", ""}));
    }
    // Two checked rows, one of them "TRUE", as CheckedRows reads it.
    {
        init(gridText(columns, row({"true", "1", "2", "3"}) + row({"false", "x", "x", "x"}) + row({"TRUE", "4", "5", "6"})));
        Outputs o{{"old"}, {"old"}};
        EXPECT_TRUE(grid.bfnSelected404Parameters(o.names, o.values, o.bound));
        // Two checked rows of three parameters make six entries, so the bound is 5. The names
        // repeat for each row and keep step with the values.
        EXPECT_EQ(o.bound, 5);
        EXPECT_EQ(o.names, QStringList({"c1", "c2", "c3", "c1", "c2", "c3"}));
        EXPECT_EQ(o.values, QStringList({"1", "2", "3", "4", "5", "6"}));
    }
    // Field lists: copy-list columns count in their saved form only; values are encoded.
    {
        // Builds a text column that gives no request parameter, so only its field number or XML
        // field name can bring it into the lists.
        const auto field = [](const char* caption, QStringList more, bool visible = true) {
            return column(caption, 1, visible, "1", QStringList{"parameterName=NULL"} + more);
        };
        init(gridText(column("Sel", 7, false, "1", {"parameterName=NULL"}) + field("Saved", {"ccFieldMap=7", "ccSubFieldType=3"}) +
                          field("Shown", {"ccFieldMap=8", "ccSubFieldType=1"}) + field("Order", {"xmlFieldName=orderItemCode"}) +
                          field("MRN", {"type=11"}, false),
                      row({"true", "", "s", "o1", "A&B=C"}) + row({"true", "v2", "s", "o2", ""}) +
                          row({"true", "v3", "s", "o3", "Z"})));
        Outputs o;
        EXPECT_TRUE(grid.bfnSelected208Fields(o.names, o.values, o.bound));
        // Two fields remain: Saved with field 7 and MRN with type 11, although MRN is invisible.
        // Shown has sub-field type 1 and drops out, and Order has no field number.
        EXPECT_EQ(o.bound, 1);
        EXPECT_EQ(o.names, QStringList({"7", "11"}));
        // Each field gathers its values over the checked rows, joined by "&value=". Saved has "",
        // "v2" and "v3": nothing is gathered before "v2", so no separator precedes it. MRN's empty
        // second value comes after a text and keeps its place. The values' own "&" and "=" are
        // encoded, so they cannot be taken for separators.
        EXPECT_EQ(o.values, QStringList({"v2&value=v3", "A%26B%3DC&value=&value=Z"}));

        Outputs u;
        EXPECT_TRUE(grid.bfnUpdatableFields(u.names, u.values, u.descs, u.bound));
        // Here each row gives its own entries: three rows of three fields make nine, with 8 as the
        // last index. The values stay unencoded and empty ones are kept.
        EXPECT_EQ(u.bound, 8);
        EXPECT_EQ(u.names.mid(0, 3), QStringList({"7", "0", "11"})) << "orderItemCode counts without a field number";
        EXPECT_EQ(u.descs.mid(0, 3), QStringList({"Saved", "Order", "MRN(invisible)"}));
        EXPECT_EQ(u.values.mid(0, 3), QStringList({"", "o1", "A&B=C"}));
    }
}

TEST_F(GridTest, CheckedRowsIntoATable) {
    word::Application app;
    const word::DocumentPtr doc = app.Documents().Add({}, false);
    init(gridText(mixedColumns, row({"true", "a1", "b1", "c1"}) + row({"false", "a2", "b2", "c2"})));

    // A table of one row has room for the captions only, so the checked row is not written and
    // only the visible columns A and C take a cell.
    const auto captionsOnly = doc->AddTable(doc->Range(0, 0), 1, 2);
    grid.FillTable(*captionsOnly);
    // One code for each column in grid order, with 3 for the check box, 1 for a visible and 2 for
    // an invisible column.
    EXPECT_EQ(grid.ColumnCharacteristics(), QList<qint32>({3, 1, 2, 1}));
    EXPECT_EQ(cellText(doc, 1, 1, 1), "A");
    EXPECT_EQ(cellText(doc, 1, 1, 2), "C");
    const word::RangePtr cell = cellRange(doc, 1, 1, 1);
    EXPECT_EQ(doc->Range(cell->Start(), cell->End() - 1)->Font()->Size(), 8) << "the text, not the cell's end mark";

    const word::DocumentPtr second = app.Documents().Add({}, false);
    // Two rows below the captions but only one checked row in the grid: the second stays empty and
    // is logged as row 2, counted without the caption row. No error box appears.
    const auto table = second->AddTable(second->Range(0, 0), 3, 2);
    grid.FillTable(*table);
    EXPECT_EQ(cellText(second, 1, 2, 1), "a1");
    EXPECT_EQ(cellText(second, 1, 2, 2), "c1");
    EXPECT_EQ(cellText(second, 1, 3, 1), "");
    EXPECT_TRUE(log().contains("Expecting to find a checked row but didn't find one at row 2"));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(GridTest, ANarrowTableLogsEachMissingCell) {
    word::Application app;
    const word::DocumentPtr doc = app.Documents().Add({}, false);
    init(gridText(mixedColumns, row({"true", "a1", "b1", "c1"})));
    // The table has one column for two visible ones. A is still written in both rows, so a missing
    // cell costs only its own value.
    const auto table = doc->AddTable(doc->Range(0, 0), 2, 1);
    grid.FillTable(*table);
    EXPECT_EQ(cellText(doc, 1, 1, 1), "A");
    EXPECT_EQ(cellText(doc, 1, 2, 1), "a1");
    EXPECT_EQ(log().count("Unable to retrieve table cell 2."), 1);
    // C is the fourth field, child node 3 counted from 0, but the second visible one, hence cell
    // 2. Row 1 is the first row below the captions.
    EXPECT_EQ(log().count("Error assigning childNode 3 to cell 2 in row 1"), 1);
    EXPECT_TRUE(prompts.shown().empty());

    // This grid was never initialized. FillTable does not throw to its caller but shows one error
    // box.
    clsGrid empty;
    empty.FillTable(*table);
    EXPECT_EQ(prompts.shown().size(), 1u) << "a grid without columns fails into the error box";
}
