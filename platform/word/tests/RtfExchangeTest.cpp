// Rich-text files exchanged with LibreOffice, a reader and writer that is not ours: what it
// writes reads into the story, and what the writer writes opens in it with the same text,
// formats, tables and lists.
#include "LibreOffice.h"
#include "platform/word/rtf/Rtf.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace word;
using testsupport::TempFolder;
using wordtests::LibreOffice;

namespace {

// Opens an OpenDocument text file kept as one XML file. The prefixes used by the body in
// flatDocument are declared here, and the mimetype attribute marks the content as a text document.
const char* const kDocumentStart =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">)";

// A document with every kind of content the exchange must keep.
QByteArray flatDocument() {
    // The table's columns are 1in and 4in wide and it stands 0.5in from the margin, so a reader
    // that adds the left edge to the first cell gives a wrong width. The inner table sits in the
    // second cell with a paragraph before and after it, which shows whether the cell goes on after
    // the nested row.
    return QByteArray(kDocumentStart) + R"(
<office:automatic-styles>
<style:style style:name="B" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="I" style:family="text"><style:text-properties fo:font-style="italic"/></style:style>
<style:style style:name="H" style:family="text"><style:text-properties fo:background-color="#ffff00"/></style:style>
<style:style style:name="T" style:family="table"><style:table-properties style:width="5in" fo:margin-left="0.5in" table:align="left"/></style:style>
<style:style style:name="T.A" style:family="table-column"><style:table-column-properties style:column-width="1in"/></style:style>
<style:style style:name="T.B" style:family="table-column"><style:table-column-properties style:column-width="4in"/></style:style>
<text:list-style style:name="L"><text:list-level-style-number text:level="1" style:num-suffix="." style:num-format="1"/></text:list-style>
</office:automatic-styles>
<office:body><office:text>
<text:p>Plain <text:span text:style-name="B">bold</text:span> and <text:span text:style-name="I">italic</text:span> <text:span text:style-name="H">marked</text:span> Жук.</text:p>
<text:list text:style-name="L"><text:list-item><text:p>first item</text:p></text:list-item><text:list-item><text:p>second item</text:p></text:list-item></text:list>
<text:p>See<text:note text:id="n1" text:note-class="footnote"><text:note-citation>1</text:note-citation><text:note-body><text:p>The note.</text:p></text:note-body></text:note> here.</text:p>
<table:table table:name="Outer" table:style-name="T"><table:table-column table:style-name="T.A"/><table:table-column table:style-name="T.B"/>
<table:table-row><table:table-cell><text:p>narrow</text:p></table:table-cell><table:table-cell><text:p>wide</text:p>
<table:table table:name="Inner"><table:table-column table:number-columns-repeated="2"/><table:table-row><table:table-cell><text:p>inner a</text:p></table:table-cell><table:table-cell><text:p>inner b</text:p></table:table-cell></table:table-row></table:table>
<text:p>after</text:p></table:table-cell></table:table-row></table:table>
<text:p>End.</text:p>
</office:text></office:body></office:document>
)";
}

// Gives the text as a reader sees it, not the story's raw characters: a cell's end comes out as a
// tab, a row's end as a line break, and a footnote as its number.
QString shownText(const Story& story) {
    QString out;
    rtf::forEachShownRun(story, [&](const QString& text, const CharFormat&) { out += text; });
    return out;
}

// A cell's width is kept in the format of the character that ends it, so it is read at c.end.
// Level 1 takes the outer tables and level 2 those nested in them; the widths come in document
// order, in points.
std::vector<double> cellWidths(const Story& story, qint32 level) {
    std::vector<double> out;
    for (const TableSpan& t : story.tables(0, story.length(), level))
        for (const RowSpan& r : t.rows)
            for (const CellSpan& c : r.cells) out.push_back(story.formatAt(c.end).cellWidth);
    return out;
}

// insertFormatted is given one format for each UTF-16 unit, so the vector is as long as the text.
// Inserting at the story's length lets a test build its document from front to back.
void append(Story& story, const QString& text, const CharFormat& format) {
    story.insertFormatted(story.length(), text, std::vector<CharFormat>(size_t(text.size()), format));
}

// The text properties of the automatic style of the span holding the text.
QString spanStyle(const QString& document, const QString& text) {
    // The lookup takes two steps, from the span to its style's name and from that name to the
    // properties. The closing "<" in the pattern makes the text fill the span up to the next tag,
    // so "bold" does not match a span that goes on after the word. When either step finds nothing
    // the result is empty, and the caller's check for a property fails.
    const auto span = QRegularExpression("<text:span text:style-name=\"([^\"]+)\">" + QRegularExpression::escape(text) + "<").match(document);
    if (!span.hasMatch()) return {};
    const auto style = QRegularExpression("<style:style style:name=\"" + QRegularExpression::escape(span.captured(1)) +
                                          "\"[^>]*>\\s*<style:text-properties([^>]*)>")
                           .match(document);
    return style.captured(1);
}

// The widths in inches of the columns of the document's table, the first or the one after.
std::vector<double> columnWidths(const QString& document, qsizetype after = 0) {
    // LibreOffice names column styles after their table, as Table1.A and Table1.B, so matching on
    // the table's name leaves out the columns of a table nested in it. Column elements are
    // counted, not columns: equal neighbours that are folded into one repeated element would give
    // a single width, while the tests' columns all differ from their neighbours.
    std::vector<double> out;
    const auto table = QRegularExpression("<table:table table:name=\"([^\"]+)\"").match(document, std::max(after, document.indexOf("<office:body>")));
    const QString name = QRegularExpression::escape(table.captured(1));
    auto columns = QRegularExpression("<table:table-column table:style-name=\"(" + name + "\\.[A-Z]+)\"").globalMatch(document);
    while (columns.hasNext()) {
        const QString style = QRegularExpression::escape(columns.next().captured(1));
        const auto width = QRegularExpression("<style:style style:name=\"" + style +
                                              "\"[^>]*>\\s*<style:table-column-properties style:column-width=\"([0-9.]+)in\"")
                               .match(document);
        // A column whose style is not found adds 0, which keeps the count right and fails the
        // width check instead.
        out.push_back(width.captured(1).toDouble());
    }
    return out;
}

}  // namespace

TEST(RtfExchange, WhatLibreOfficeWritesReadsIntoTheStory) {
    NEED_LIBREOFFICE();
    TempFolder folder;
    folder.write("doc.fodt", flatDocument());
    LibreOffice office(folder);
    Story story;
    rtf::read(office.convert("doc.fodt", "rtf"), story);

    // The list numbers and the footnote's own text are absent here: the first are kept in the
    // paragraph format, and of the note only its mark 1 is shown. The nested row ends with a tab
    // and a line break before "after", which still belongs to the outer cell.
    EXPECT_EQ(shownText(story), QString::fromUtf8("Plain bold and italic marked Жук.\nfirst item\nsecond item\nSee1 here.\n"
                                                  "narrow\twide\ninner a\tinner b\t\nafter\t\nEnd."));
    // Looks at the first occurrence of the text only. The leading space in " and" and " Ж" is
    // deliberate: it is the character right behind the formatted word, so it shows that the format
    // stops there.
    const auto at = [&](const char* text) { return story.formatAt(qint32(story.text().indexOf(text))); };
    EXPECT_TRUE(at("bold").bold);
    EXPECT_FALSE(at(" and").bold);
    EXPECT_TRUE(at("italic").italic);
    EXPECT_EQ(at("marked").highlight, 7);
    EXPECT_EQ(at(" Ж").highlight, 0);
    // The number belongs to the paragraph, and the paragraph after the list has to come back
    // without one.
    EXPECT_EQ(story.paragraphFormatAt(qint32(story.text().indexOf("first"))).listText, "1.");
    EXPECT_EQ(story.paragraphFormatAt(qint32(story.text().indexOf("second"))).listText, "2.");
    EXPECT_EQ(story.paragraphFormatAt(qint32(story.text().indexOf("See"))).listText, "");

    const std::vector<double> outer = cellWidths(story, 1);
    ASSERT_EQ(outer.size(), 2u);
    // 1in is 72 points and 4in is 288. The tolerance of 3% accepts 69.84 to 74.16 for the first;
    // had the left edge of 0.5in been counted in, it would be 108.
    EXPECT_NEAR(outer[0], 72, 72 * 0.03);
    EXPECT_NEAR(outer[1], 288, 288 * 0.03);
    // The inner table shows up at level 2 only. Its columns have no width in the source document,
    // so just the number of cells is checked.
    const std::vector<TableSpan> inner = story.tables(0, story.length(), 2);
    ASSERT_EQ(inner.size(), 1u);
    ASSERT_EQ(inner[0].rows.size(), 1u);
    EXPECT_EQ(inner[0].rows[0].cells.size(), 2u);
}

TEST(RtfExchange, CodePagesAndFontTablesReadAsLibreOfficeReadsThem) {
    NEED_LIBREOFFICE();
    TempFolder folder;
    // Each font's charset decides how its bytes are read: 204 is Cyrillic, 238 Central European,
    // 128 Shift-JIS and 0 Western. The byte c6 is therefore Ж under the first font and Æ under the
    // last. Under the third, the escape 83 and the plain letter A after it form one character, ア.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Liberation Serif{\\*\\falt Times New Roman};}"
        "{\\f1\\fswiss\\fcharset238 Arial;}{\\f2\\fnil\\fcharset128 MS Mincho;}{\\f3\\fcharset0 Arial;}}\n"
        "\\pard\\plain\\f0 \\'c6\\'f3\\'ea {\\f1\\'a3\\'f3d\\'9f} {\\f2\\'82\\'a0\\'83A} {\\f3\\'c6}\\par}";
    folder.write("cp.rtf", rtf);
    LibreOffice office(folder);
    const QString theirs = QString::fromUtf8(office.convert("cp.rtf", "txt:Text (encoded):UTF8"));
    EXPECT_EQ(rtf::toText(rtf).trimmed(), theirs.trimmed());
    // Checked against fixed text as well, so that both programs going wrong in the same way does
    // not pass.
    EXPECT_EQ(rtf::toText(rtf).trimmed(), QString::fromUtf8("Жук Łódź あア Æ"));
    Story story;
    rtf::read(rtf, story);
    EXPECT_EQ(story.formatAt(0).fontName, "Liberation Serif");
}

TEST(RtfExchange, WhatTheWriterWritesOpensInLibreOffice) {
    NEED_LIBREOFFICE();
    Story story;
    CharFormat plain;
    CharFormat bold = plain, italic = plain, marked = plain;
    bold.bold = true;
    italic.italic = true;
    marked.highlight = 7;
    append(story, "Plain ", plain);
    append(story, "bold", bold);
    append(story, " and ", plain);
    append(story, "italic", italic);
    append(story, " ", plain);
    append(story, "marked", marked);
    append(story, QString::fromUtf8(" Жук, café.\r"), plain);
    CharFormat item = plain;
    // In this story the list number is set on the carriage return that ends the paragraph, while
    // the item's text keeps the plain format.
    item.listText = "1.";
    append(story, "first item", plain);
    append(story, "\r", item);
    item.listText = "2.";
    append(story, "second item", plain);
    append(story, "\r", item);

    CharFormat outer = plain, nested = plain;
    outer.tableLevel = 1;
    nested.tableLevel = 2;
    // Takes the format by value, so the outer and nested formats it is called with stay free of
    // widths and row ends for the text appended later.
    const auto cellEnd = [](CharFormat f, double width, bool rowEnd = false) {
        f.cellWidth = width;
        f.rowEnd = rowEnd;
        return f;
    };
    append(story, "narrow", outer);
    append(story, QString(kCellEnd), cellEnd(outer, 72));
    // The carriage return ends a paragraph inside the cell, not the cell. The outer cell stays
    // open while the nested row is appended, and is closed only by the mark after "after".
    append(story, "wide\r", outer);
    append(story, "inner a", nested);
    append(story, QString(kCellEnd), cellEnd(nested, 50));
    append(story, "inner b", nested);
    append(story, QString(kCellEnd), cellEnd(nested, 100));
    // A row is closed by one more cell mark with rowEnd set, after the marks of its cells. It is
    // no cell of its own: the converted tables are expected to have two columns each.
    append(story, QString(kCellEnd), cellEnd(nested, 72, true));
    append(story, "after", outer);
    append(story, QString(kCellEnd), cellEnd(outer, 288));
    append(story, QString(kCellEnd), cellEnd(outer, 72, true));
    append(story, "End.\r", plain);

    TempFolder folder;
    folder.write("ours.rtf", rtf::write(story));
    LibreOffice office(folder);
    // Converted to the single-file XML form, so that the result can be searched as plain text.
    const QString document = QString::fromUtf8(office.convert("ours.rtf", "fodt"));
    const qsizetype body = document.indexOf("<office:body>");
    ASSERT_GT(body, 0) << document.toStdString();

    EXPECT_TRUE(spanStyle(document, "bold").contains("fo:font-weight=\"bold\"")) << spanStyle(document, "bold").toStdString();
    EXPECT_TRUE(spanStyle(document, "italic").contains("fo:font-style=\"italic\"")) << spanStyle(document, "italic").toStdString();
    EXPECT_TRUE(spanStyle(document, "marked").contains("fo:background-color=\"#ffff00\"")) << spanStyle(document, "marked").toStdString();
    EXPECT_TRUE(document.contains(QString::fromUtf8(" Жук, café.")));

    // the list's number shown as it stands, before its paragraph
    const qsizetype list = document.indexOf("<text:list ", body);
    EXPECT_GT(list, 0);
    EXPECT_LT(list, document.indexOf("first item"));
    // The suffix holds the digit as well, whereas in flatDocument it is only the full stop and a
    // counter supplies the number. So the number arrives as fixed text.
    EXPECT_TRUE(document.contains("style:num-suffix=\"1.\"")) << "the first item's number";
    EXPECT_TRUE(document.contains("style:num-suffix=\"2.\"")) << "the second item's number";

    // the nested table inside the outer table's second cell, before the text after it
    const qsizetype outerTable = document.indexOf("<table:table ", body);
    // The search starts one character on, or it would find the outer table's tag again. Without a
    // nested table the result is -1 and the next check fails.
    const qsizetype innerTable = document.indexOf("<table:table ", outerTable + 1);
    EXPECT_GT(innerTable, document.indexOf(">wide<"));
    EXPECT_LT(innerTable, document.indexOf(">inner a<"));
    EXPECT_LT(document.indexOf(">inner b<"), document.indexOf(">after<"));

    const std::vector<double> widths = columnWidths(document);
    ASSERT_EQ(widths.size(), 2u) << document.toStdString();
    // The story's points become inches: 72 is 1.0 and 288 is 4.0, again within 3%.
    EXPECT_NEAR(widths[0], 1.0, 0.03);
    EXPECT_NEAR(widths[1], 4.0, 0.12);
    // Starting at the nested table's tag makes columnWidths pass over the outer one. The widths of
    // 50 and 100 points are about 0.69in and 1.39in.
    const std::vector<double> nestedWidths = columnWidths(document, innerTable);
    ASSERT_EQ(nestedWidths.size(), 2u);
    EXPECT_NEAR(nestedWidths[0], 50 / 72.0, 0.03);
    EXPECT_NEAR(nestedWidths[1], 100 / 72.0, 0.04);
}
