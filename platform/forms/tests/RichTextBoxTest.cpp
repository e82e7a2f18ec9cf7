/*
 * These tests check the RichTextBox's text, selection, searching, character formats and RTF in
 * both directions. Positions are counted in the text the box shows, where a line break is two
 * characters and hidden text is none, so they differ from positions in the Qt document and in a
 * word::Story. What the box writes is read back with word::rtf::read and compared there, and is
 * also loaded into a second box that must write the same RTF again. That makes the position
 * arithmetic the thing to watch when a sample text is changed.
 */
#include "platform/forms/Colors.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "platform/word/rtf/Rtf.h"

#include <QTest>
#include <QTextBlock>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

TEST(RichTextBox, TextAndSelectionCountALineBreakAsTwo) {
    forms::RichTextBox box;
    box.setText("HISTORY:\r\nPatient is well.\r\nPLAN: rest");
    EXPECT_EQ(box.Text(), "HISTORY:\r\nPatient is well.\r\nPLAN: rest");
    // "PLAN" starts at 28: 8 characters, a break of 2, 16 characters and another break of 2. A
    // count with one character for each break would give 26.
    const qint32 plan = qint32(box.Text().indexOf("PLAN"));
    box.setSelStart(plan);
    box.setSelLength(4);
    EXPECT_EQ(box.SelStart(), plan);
    EXPECT_EQ(box.SelText(), "PLAN");
    // Fifteen characters from 5 take in "RY:" (3), the break (2) and "Patient is" (10). Replacing
    // them with nothing joins the two lines into "HISTO well.".
    box.setSelStart(5);
    box.setSelLength(15);
    EXPECT_EQ(box.SelText(), "RY:\r\nPatient is");
    EXPECT_EQ(box.SelLength(), 15);
    box.setSelText("");
    EXPECT_EQ(box.Text(), "HISTO well.\r\nPLAN: rest");
    box.setSelStart(1000);  // past the end: the end
    EXPECT_EQ(box.SelStart(), qint32(box.Text().size()));
}

TEST(RichTextBox, FindAnswersAPlaceOrMinusOne) {
    forms::RichTextBox box;
    box.setText("Plan one.\r\nplan two.\r\nplanning");
    // The lines start at 0, 11 and 22. An end of -1 searches to the end of the text, option 4
    // makes case count and option 2 asks for whole words. An empty search text is not found rather
    // than found at the start.
    struct Case {
        QString text;
        qint32 start, end, options, expected;
    } cases[] = {
        {"plan", 0, -1, 0, 0},
        {"plan", 1, -1, 0, 11},
        {"plan", 0, -1, 4, 11},        // case counts
        {"plan", 12, -1, 2, -1},       // whole words: "planning" is none
        {"plan", 12, -1, 0, 22},
        {"two", 0, 13, 0, -1},         // beyond the end given
        {"missing", 0, -1, 0, -1},
        {"", 0, -1, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(box.Find(c.text, c.start, c.end, c.options), c.expected) << c.text.toStdString() << " from " << c.start;
    box.setSelStart(0);
    // Option 8 finds without selecting, so the length stays 0. The plain call after it selects the
    // match, at 11 + 5 = 16.
    box.Find("two", 0, -1, 8);  // no highlight
    EXPECT_EQ(box.SelLength(), 0);
    box.Find("two");
    EXPECT_EQ(box.SelStart(), 16);
    EXPECT_EQ(box.SelText(), "two");
}

TEST(RichTextBox, TheSelectionsFontAndTheEvents) {
    forms::RichTextBox box;
    int changes = 0, selections = 0;
    QObject::connect(&box, &forms::RichTextBox::Change, [&] { ++changes; });
    QObject::connect(&box, &forms::RichTextBox::SelChange, [&] { ++selections; });
    box.setText("bold and plain");
    EXPECT_EQ(changes, 1);
    box.setSelStart(0);
    box.setSelLength(4);
    // Just a lower bound, since setting the text, the start and the length may each raise the
    // signal.
    EXPECT_GE(selections, 1);
    box.setSelBold(true);
    // Red is the low byte here, so 0x0000FF is red and not blue.
    box.setSelColor(0x0000FF);  // red
    box.setSelFontSize(14);
    box.setSelFontName("Arial");
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelColor(), 0x0000FF);
    EXPECT_EQ(box.SelFontSize(), 14.0);
    EXPECT_EQ(box.SelFontName(), QString("Arial"));
    // Characters 2 to 7 are "ld and", partly formatted and partly not. A property that differs
    // within the selection has no value, while italic is the same throughout and answers false.
    box.setSelStart(2);
    box.setSelLength(6);  // half bold
    EXPECT_FALSE(box.SelBold().has_value());
    EXPECT_FALSE(box.SelColor().has_value());
    EXPECT_FALSE(box.SelFontSize().has_value());
    EXPECT_EQ(box.SelItalic(), false);
    box.setSelStart(9);
    box.setSelLength(5);
    EXPECT_EQ(box.SelBold(), false);

    // Locking stops the user's typing but not the KeyDown signal, which still reports the key.
    box.setLocked(true);
    box.show();
    std::vector<qint32> keys;
    QObject::connect(&box, &forms::RichTextBox::KeyDown, [&](qint32& code, qint32) { keys.push_back(code); });
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.Text(), "bold and plain");  // locked against the user
    // 0x58 is the code of the X key and not of the character "x", which would be 0x78.
    EXPECT_EQ(keys, (std::vector<qint32>{0x58}));
}

TEST(RichTextBox, RtfShowsItsTextAndFormatsAndIsWrittenBack) {
    forms::RichTextBox box;
    int changes = 0;
    QObject::connect(&box, &forms::RichTextBox::Change, [&] { ++changes; });
    // RTF gives font sizes in half points, so fs20 is 10 points and fs28 is 14. The colour table
    // opens with an empty entry, number 0, which makes cf1 the red one.
    const QByteArray rtf = R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil Arial;}{\f1\fnil Courier New;}})"
                           R"({\colortbl;\red255\green0\blue0;}\pard\plain \f0\fs20 Plain {\b bold}{\cf1 red}{\v hidden}\par)"
                           R"(\pard\plain {\f1\fs28\i\ul second line}\par})";
    box.setTextRTF(QString::fromLatin1(rtf));
    EXPECT_EQ(box.Text(), "Plain boldred\r\nsecond line");  // hidden text is not shown
    EXPECT_EQ(changes, 1);
    // Offsets in the shown text: "Plain " takes 0 to 5, "bold" 6 to 9, "red" 10 to 12 and the
    // break 13 and 14, so the second line starts at 15. The hidden word takes up none.
    struct Case {
        qint32 start, length;
        QString font;
        double size;
        bool bold, italic, underline;
        qint64 color;  // -1: the box's own text colour
    } cases[] = {
        {0, 5, "Arial", 10, false, false, false, -1},
        {6, 4, "Arial", 10, true, false, false, -1},
        {10, 3, "Arial", 10, false, false, false, 0x0000FF},
        {15, 11, "Courier New", 14, false, true, true, -1},
    };
    for (const Case& c : cases) {
        box.setSelStart(c.start);
        box.setSelLength(c.length);
        SCOPED_TRACE(box.SelText().toStdString());
        EXPECT_EQ(box.SelFontName(), c.font);
        EXPECT_EQ(box.SelFontSize(), c.size);
        EXPECT_EQ(box.SelBold(), c.bold);
        EXPECT_EQ(box.SelItalic(), c.italic);
        EXPECT_EQ(box.SelUnderline(), c.underline);
        // Text without a colour of its own reports the palette's text colour, converted to the
        // same low-byte-red form.
        EXPECT_EQ(box.SelColor(), c.color >= 0 ? c.color : forms::toOleColor(box.palette().color(QPalette::Text)));
    }

    // What the box writes reads back to the text it shows, with its formats and the hidden
    // text in its place.
    word::Story written;
    // A Story counts hidden text and has one character for a paragraph's end. "hidden" therefore
    // takes 13 to 18, the mark 19, and the second line starts at 20 instead of 15.
    word::rtf::read(box.TextRTF().toLatin1(), written);
    EXPECT_EQ(written.text(), "Plain boldredhidden\rsecond line\r");
    EXPECT_TRUE(written.formatAt(6).bold);
    EXPECT_FALSE(written.formatAt(0).bold);
    EXPECT_EQ(written.formatAt(10).color, 0x0000FF);
    EXPECT_EQ(written.formatAt(0).color, word::kColorAutomatic);
    EXPECT_TRUE(written.formatAt(13).hidden);
    EXPECT_FALSE(written.formatAt(12).hidden);
    EXPECT_EQ(written.formatAt(20).fontName, "Courier New");
    EXPECT_EQ(written.formatAt(20).size, 14.0);
    EXPECT_TRUE(written.formatAt(20).italic);
    EXPECT_EQ(written.formatAt(20).underline, 1);
    // The RTF need not match the input, but it must be stable: reading it and writing it again
    // gives the same bytes.
    forms::RichTextBox copy;
    copy.setTextRTF(box.TextRTF());
    EXPECT_EQ(copy.TextRTF(), box.TextRTF());

    // Without an RTF header the string is taken as plain text, braces included, and none of the
    // earlier formatting is left on it.
    box.setTextRTF("plain {text}\r\nnot rich");  // shown as it stands
    EXPECT_EQ(box.Text(), "plain {text}\r\nnot rich");
    EXPECT_EQ(box.SelBold(), false);
}

// A paragraph's alignment and indents, a table with a cell merged down and hidden text are
// kept in the box's document, shown there, and written out again.
TEST(RichTextBox, ParagraphFormatsTablesAndHiddenTextStayInTheDocument) {
    forms::RichTextBox box;
    // The cellx values are the right edges of the cells, so the second column is 4320 - 1440 =
    // 2880 twips wide. clvmgf opens the vertical merge in the first row and clvmrg continues it in
    // the second.
    const QByteArray rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil Arial;}})"
                           R"(\pard\qc\li720\ri360\fi-360 Centred{\v  secret} text\par)"
                           R"(\trowd\cellx1440\clvmgf\cellx4320\pard\intbl A1\cell\qr B{\v x}\cell\row)"
                           R"(\trowd\cellx1440\clvmrg\cellx4320\pard\intbl A2\cell\cell\row)"
                           R"(\pard After\par})";
    box.setTextRTF(QString::fromLatin1(rtf));
    // Each cell ends in a tab and each row in a line break. The merged cell still gives its tab in
    // the second row, so columns line up in the text, and neither hidden run appears.
    EXPECT_EQ(box.Text(), "Centred text\r\nA1\tB\t\r\nA2\t\t\r\nAfter");

    const QTextBlock first = box.document()->begin();
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // At 15 twips to the pixel the margins are 48 and 24 pixels, and the first line is drawn back
    // by 24.
    EXPECT_DOUBLE_EQ(first.blockFormat().leftMargin(), 720 / forms::twipsPerPixel());
    EXPECT_DOUBLE_EQ(first.blockFormat().rightMargin(), 360 / forms::twipsPerPixel());
    EXPECT_DOUBLE_EQ(first.blockFormat().textIndent(), -360 / forms::twipsPerPixel());
    const QTextTable* table = QTextCursor(first.next()).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    // Qt answers any position inside a merged cell with the cell that covers it, so asking for row
    // 1 gives the cell that starts in row 0.
    EXPECT_EQ(table->cellAt(1, 1).row(), 0) << "the second column's cells are one, merged down";
    EXPECT_EQ(table->cellAt(0, 1).rowSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().block().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_DOUBLE_EQ(table->format().columnWidthConstraints().value(1).rawValue(), 2880 / forms::twipsPerPixel());

    // Positions count only what is shown: the hidden text lies after the place before it.
    box.setSelStart(7);
    box.setSelLength(5);
    // The hidden run is held in the document as an object character, which can turn up in the
    // selected text and is dropped before comparing.
    EXPECT_EQ(box.SelText().remove(QChar::ObjectReplacementCharacter), " text");
    EXPECT_EQ(box.Find("text"), 8);
    EXPECT_EQ(box.Find("After"), qint32(box.Text().indexOf("After")));

    // Hidden text takes no room on the view.
    box.resize(400, 200);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // These are document positions: "Centred" takes 0 to 6, so 7 and 8 lie on either side of the
    // object that holds the hidden text. The same x for both means it is drawn with no width.
    QTextCursor before(box.document()), after(box.document());
    before.setPosition(7);
    after.setPosition(8);
    EXPECT_EQ(box.cursorRect(before).x(), box.cursorRect(after).x());

    word::Story written;
    word::rtf::read(box.TextRTF().toLatin1(), written);
    // \a is written for the cell end mark and replaced before comparing. Two in a row close a cell
    // and then its row; the second row has three because its merged cell is empty.
    EXPECT_EQ(written.text(), QString("Centred secret text\rA1\aBx\a\aA2\a\a\aAfter\r").replace('\a', word::kCellEnd));
    const word::CharFormat mark = written.paragraphFormatAt(0);
    EXPECT_EQ(mark.alignment, 1);
    // A Story measures in points, 20 twips each: 720 becomes 36, 360 becomes 18 and -360 becomes
    // -18.
    EXPECT_DOUBLE_EQ(mark.leftIndent, 36);
    EXPECT_DOUBLE_EQ(mark.rightIndent, 18);
    EXPECT_DOUBLE_EQ(mark.firstLineIndent, -18);
    // "Centred" takes 0 to 6, the hidden " secret" 7 to 13 and " text" starts at 14.
    EXPECT_TRUE(written.formatAt(8).hidden);
    EXPECT_FALSE(written.formatAt(15).hidden);
    const std::vector<word::TableSpan> tables = written.tables(0, written.length());
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0].rows.size(), 2u);
    ASSERT_EQ(tables[0].rows[1].cells.size(), 2u);
    // A cell's properties are read at its end mark. A verticalMerge of 1 opens the merge and 2
    // continues it; the width is 2880 / 20 = 144 points.
    EXPECT_EQ(written.formatAt(tables[0].rows[0].cells[1].end).verticalMerge, 1);
    EXPECT_EQ(written.formatAt(tables[0].rows[1].cells[1].end).verticalMerge, 2);
    EXPECT_DOUBLE_EQ(written.formatAt(tables[0].rows[0].cells[1].end).cellWidth, 144);
    EXPECT_EQ(written.formatAt(tables[0].rows[0].cells[1].end).alignment, 2);
    forms::RichTextBox copy;
    copy.setTextRTF(box.TextRTF());
    EXPECT_EQ(copy.TextRTF(), box.TextRTF());

    // A table that opens the text has no empty paragraph before it.
    copy.setTextRTF(R"({\rtf1\ansi\trowd\cellx1440\pard\intbl X\cell\row\pard Y\par})");
    EXPECT_EQ(copy.Text(), "X\t\r\nY");
    word::Story again;
    word::rtf::read(copy.TextRTF().toLatin1(), again);
    EXPECT_EQ(again.text(), QString("X\a\aY\r").replace('\a', word::kCellEnd));
}

}  // namespace
