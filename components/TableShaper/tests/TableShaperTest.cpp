/*
 * Inserts small WordprocessingML tables into a live document and checks the text that replaces
 * them. Two tests drive clsDocTable directly with a character width of 6 points, so the exact
 * lines can be computed and compared. The other two go through clsDocTables, where the width is
 * measured on the screen, and therefore check column positions and contents rather than exact
 * text.
 */
#include "components/TableShaper/clsDocTables.h"
#include "platform/word/Application.h"
#include "platform/word/StoryView.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace word;

namespace {
// A cell of WordprocessingML: width in points, grid span, vertical merge ("" none,
// "restart" first, "continue" merged), alignment and text.
QString cell(double points, const QString& text, qint32 span = 1, const QString& merge = {}, const QString& jc = {}) {
    // The dxa unit is a twentieth of a point, so 60 points are written as 1200.
    QString xml = QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"%1\" w:type=\"dxa\"/>").arg(qint32(points * 20));
    if (span > 1) xml += QStringLiteral("<w:gridSpan w:val=\"%1\"/>").arg(span);
    if (merge == "restart") xml += "<w:vmerge w:val=\"restart\"/>";
    if (merge == "continue") xml += "<w:vmerge/>";
    xml += "</w:tcPr><w:p>";
    if (!jc.isEmpty()) xml += "<w:pPr><w:jc w:val=\"" + jc + "\"/></w:pPr>";
    // The text goes in unescaped, so test strings must not contain an ampersand or an opening
    // angle bracket.
    if (!text.isEmpty()) xml += "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
    return xml + "</w:p></w:tc>";
}

// Each string is one row, made by joining the results of cell().
QString table(const QStringList& rows) {
    QString xml = "<?xml version=\"1.0\"?><w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\"><w:body><w:tbl>";
    for (const QString& r : rows) xml += "<w:tr>" + r + "</w:tr>";
    return xml + "</w:tbl></w:body></w:wordDocument>";
}

// The application must stay declared before the document, since members are initialised in that
// order and the document is created from it.
struct TableShaperTest : ::testing::Test {
    Application app;
    DocumentPtr doc = app.Documents().Add();
    // Widths are measured on the screen, so the window is given a size, shown and allowed to
    // process its events before a test runs.
    void SetUp() override {
        doc->ActiveWindow()->widget()->resize(800, 600);
        doc->ActiveWindow()->widget()->show();
        QApplication::processEvents();
    }
    void insertTable(const QString& xml) {
        doc->Range(0, 0)->InsertBefore("Before\rAfter");
        // "Before" and its carriage return take positions 0 to 6, so 7 is the start of "After" and
        // the table lands between the two paragraphs.
        app.Selection().SetRange(7, 7);
        app.Selection().InsertXML(xml);
    }
};
}  // namespace

TEST_F(TableShaperTest, RowsBecomeFixedWidthLinesAndLongLinesAreReported) {
    // The second cell has 90 / 6 + 1 = 16 characters, 15 of them for text. "John Smith has " fills
    // those 15, so "a" starts the next line.
    insertTable(table({cell(60, "Name") + cell(90, "John Smith has a long history"),
                       cell(60, "Age", 1, {}, "right") + cell(90, "45 (yrs)", 1, {}, "center")}));
    ASSERT_EQ(doc->Tables().Count(), 1);
    clsDocTable layout;
    layout.setTableXMLQueryString("w:wordDocument/w:body/w:tbl/w:tr");
    layout.Init(doc->Tables().Item(1), 6.0);   // 11 and 16 characters per line
    layout.setLineLengthLimit(25);   // 25 characters and the carriage return are long
    bool longLines = false;
    layout.ConvertToText(app, longLines);
    EXPECT_TRUE(longLines);
    EXPECT_EQ(doc->Tables().Count(), 0);
    // The first line is 11 + 14 = 25 characters plus its carriage return, just over the limit.
    // "Age" is set right with one blank after it, and "45 (yrs)" has 4 blanks on its left; the 4
    // on its right are cut.
    EXPECT_EQ(doc->Range()->Text(), "Before\r"
                                    "Name       John Smith has\r"
                                    "           a long history\r"
                                    "       Age     45 (yrs)\r"
                                    "After\r");
}

TEST_F(TableShaperTest, GridSpansGiveOneCharacterPerSpannedColumn) {
    // The second row has a single cell that spans three columns, although the first row has only
    // two cells.
    insertTable(table({cell(60, "a") + cell(60, "b"), cell(120, "wide", 3)}));
    clsDocTable layout;
    layout.setTableXMLQueryString("w:wordDocument/w:body/w:tbl/w:tr");
    layout.Init(doc->Tables().Item(1), 6.0);
    // 60 / 6 = 10 characters plus 1 for its single column.
    EXPECT_EQ(layout.Rows()[0]->Cells()[0]->CharsPerLine(), 11);
    // 120 / 6 = 20 characters plus 3 for the spanned columns.
    EXPECT_EQ(layout.Rows()[1]->Cells()[0]->CharsPerLine(), 23);
    bool longLines = false;
    layout.ConvertToText(app, longLines);
    EXPECT_FALSE(longLines);   // a limit of 0 never reports
    EXPECT_EQ(doc->Range()->Text(), "Before\ra          b\rwide\rAfter\r");
}

TEST_F(TableShaperTest, AMergedCellTableBecomesTextAndReportsALongLine) {
    insertTable(table({cell(72, "History", 1, "restart") + cell(144, "The patient, a 45-year-old, was seen today."),
                       cell(72, "", 1, "continue") + cell(144, "Follow up: two weeks.")}));
    // Makes sure the inserted table really has merges that block row access; without them the
    // removal step would not be exercised.
    ASSERT_THROW(doc->Tables().Item(1)->Rows(), rt::Error);
    clsDocTables shaper;
    shaper.InitLogs({});
    shaper.Init(doc, 0);
    // The merges are gone and the cells keep their text.
    ASSERT_EQ(doc->Tables().Count(), 1);
    // Row access works again, which is what building the layout depends on.
    EXPECT_NO_THROW(doc->Tables().Item(1)->Rows());
    EXPECT_EQ(doc->Tables().Item(1)->Range()->Font()->Name(), "Courier New");
    bool longLines = false;
    shaper.ConvertToText(longLines, 20);
    EXPECT_TRUE(longLines);
    EXPECT_EQ(doc->Tables().Count(), 0);
    const QString text = doc->Range()->Text();
    EXPECT_TRUE(text.startsWith("Before\rHistory"));
    EXPECT_TRUE(text.endsWith("\rAfter\r"));
    for (const char* word : {"patient,", "45-year-old,", "Follow", "up:", "weeks."}) EXPECT_TRUE(text.contains(QLatin1String(word))) << word;
    // Each column starts at one character position on every line.
    const QStringList lines = text.split('\r').mid(1, text.split('\r').size() - 3);
    // The list leaves out "Before", "After" and the empty piece behind the final carriage return.
    // Two rows must give at least two lines.
    ASSERT_GE(lines.size(), 2);
    // "The" opens the second cell, so its position on the first line is where the second column
    // starts.
    const qint32 column = qint32(lines[0].indexOf("The"));
    // "History" has 7 characters and at least one blank must follow it.
    ASSERT_GT(column, 7);
    for (const QString& line : lines) {
        // To the left of the second column there is either nothing or the first cell's word;
        // wrapped text must not slip into it.
        EXPECT_EQ(line.left(column).trimmed().isEmpty() || line.left(column).trimmed() == "History", true) << line.toStdString();
        EXPECT_NE(line.at(column), ' ') << line.toStdString();
    }
    // The final formatting covers the whole document, so "Before" and "After" have this size too.
    EXPECT_EQ(doc->Range()->Font()->Size(), 8);
    EXPECT_EQ(doc->Range()->Font()->Bold(), 0);
    // The object has let the word processor go.
    EXPECT_THROW(shaper.ConvertToText(longLines, 20), rt::Error);
}

TEST_F(TableShaperTest, TablesWithoutDisplayableCharactersStayAndTheOldReleaseGetsItsQuery) {
    // Set ahead of Init, which picks the row query by version.
    app.SetVersion("11.0");
    // Empty cells hold only their end marks, so the search for a displayable character finds none.
    insertTable(table({cell(72, "") + cell(72, "")}));
    // Bold text outside the table shows that Init clears bold in the whole document, even when no
    // table is converted.
    doc->Range(0, 6)->Font()->SetBold(true);
    clsDocTables shaper;
    shaper.Init(doc, 0);
    bool longLines = false;
    shaper.ConvertToText(longLines, 0);
    // The table was skipped by Init, so the conversion had no layout to write.
    EXPECT_EQ(doc->Tables().Count(), 1);
    EXPECT_EQ(doc->Range(0, 6)->Font()->Bold(), 0);

    // A table with text under the same version: its rows have to be found through the longer query
    // before it can turn into text.
    auto second = app.Documents().Add();
    second->Range(0, 0)->InsertBefore("x\r");
    // "x" and its carriage return take positions 0 and 1, so the table goes in at 2.
    app.Selection().SetRange(2, 2);
    app.Selection().InsertXML(table({cell(60, "one") + cell(60, "two")}));
    clsDocTables again;
    again.Init(second, 0);
    again.ConvertToText(longLines, 0);
    EXPECT_EQ(second->Tables().Count(), 0);
    // Only the contents are checked, because the spacing depends on the measured character width.
    EXPECT_TRUE(second->Range()->Text().contains("one"));
    EXPECT_TRUE(second->Range()->Text().contains("two"));
}
