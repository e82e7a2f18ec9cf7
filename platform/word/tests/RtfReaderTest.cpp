// The rich-text reader on what other programs write: font tables with alternates, rows
// with a left edge, highlights through the colour table, nested rows, list numbers,
// footnote marks and code pages.
#include "platform/word/rtf/Rtf.h"

#include <gtest/gtest.h>

using namespace word;

namespace {

// Wraps the body in a whole document. The colour table begins with an empty entry, which is number
// 0, so 1 is black, 2 yellow and 3 a red that is slightly off. The tests' highlight numbers depend
// on this order.
QByteArray rtfOf(const QByteArray& body, const QByteArray& header = "\\ansi\\ansicpg1252") {
    return "{\\rtf1" + header + "{\\fonttbl{\\f0\\froman\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}}" +
           "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue0;\\red250\\green10\\blue5;}\n" + body + "}";
}

// Reads the text on construction, so a test can look at the finished story at once, by its shown
// text or by the format at a word.
struct Read {
    explicit Read(const QByteArray& rtf) { rtf::read(rtf, story); }
    QString shown() const {
        QString out;
        rtf::forEachShownRun(story, [&](const QString& text, const CharFormat&) { out += text; });
        return out;
    }
    // The format of the first character of the text.
    CharFormat at(const QString& text) const { return story.formatAt(qint32(story.text().indexOf(text))); }
    Story story;
};

}  // namespace

TEST(RtfReader, FontAlternatesAndStarredGroupsInTheFontTableAreNotPartOfTheName) {
    // The alternate name stands between the font's name and the semicolon that ends it, so the
    // reader has to drop that group and still finish the name correctly.
    const Read r(rtfOf("\\f0 x"));
    EXPECT_EQ(r.at("x").fontName, "Liberation Serif");
}

TEST(RtfReader, CodePagesOfTheDocumentAndOfFonts) {
    struct Case {
        const char* header;
        const char* fonts;
        const char* body;
        QString text;
    };
    // The same byte changes its meaning with the code page: c6 is Ж in 1251 and Æ in 1252. In 932,
    // 82 a0 gives あ, 83 with the literal A gives ア, and b1 is a whole character alone. An unknown
    // page still reads e9 as é.
    const Case cases[] = {
        {"\\ansi\\ansicpg1251", "", "\\'c6\\'f3\\'ea", QString::fromUtf8("Жук")},
        {"\\ansi\\ansicpg1252", "", "\\'c6\\'80", QString::fromUtf8("Æ€")},
        {"\\ansi\\ansicpg1252", "{\\f1\\fcharset204 Arial;}{\\f2\\fcharset238 Arial;}", "\\f1\\'c6 {\\f2\\'a3} \\plain\\'c6",
         QString::fromUtf8("Ж Ł Æ")},
        // a double-byte character from two escapes, or an escape and the literal byte after it
        {"\\ansi\\ansicpg932", "", "\\'82\\'a0\\'83A\\'b1", QString::fromUtf8("あアｱ")},
        {"\\ansi\\ansicpg1252", "{\\f1\\fcharset134 SimSun;}", "\\f1\\'d6\\'d0\\u25991\\'ce\\'c4", QString::fromUtf8("中文")},
        // a lead byte with nothing after it
        {"\\ansi\\ansicpg949", "", "a\\'b0}", QString::fromUtf8("a\uFFFD")},
        {"\\ansi\\ansicpg99999", "", "\\'e9", QString::fromUtf8("é")},
        // before any font the document's code page, after \plain the default font's
        {"\\ansi\\ansicpg1251\\deff1", "{\\f1\\fcharset0 Arial;}", "\\'c6 \\plain\\'c6", QString::fromUtf8("Ж Æ")},
    };
    for (const Case& c : cases) {
        const QByteArray rtf = "{\\rtf1" + QByteArray(c.header) + "{\\fonttbl{\\f0 Arial;}" + c.fonts + "}\\uc2 " + c.body + "}";
        EXPECT_EQ(rtf::toText(rtf), c.text) << rtf.toStdString();
    }
}

TEST(RtfReader, HighlightsAreReadThroughTheColourTable) {
    // yellow, black and a red near enough to the highlight red; a file that names the
    // highlight past the end of its colour table keeps that highlight.
    const Read r(rtfOf("{\\highlight2 yellow}{\\highlight1 black}{\\highlight3 red}{\\highlight7 old}{\\highlight0 none}{\\highlight40 far}"));
    EXPECT_EQ(r.at("yellow").highlight, 7);
    EXPECT_EQ(r.at("black").highlight, 1);
    EXPECT_EQ(r.at("red").highlight, 6);
    EXPECT_EQ(r.at("old").highlight, 7);
    EXPECT_EQ(r.at("none").highlight, 0);
    EXPECT_EQ(r.at("far").highlight, 0);
}

TEST(RtfReader, RowsWithALeftEdgeAndNestedRows) {
    // The nested row's properties come after its cells, so the widths can be set only once the row
    // ends. The \nonesttables group is meant for readers without nested tables; if its \par were
    // read, an extra line break would stand before "after".
    const Read r(rtfOf("\\trowd\\trleft-108\\cellx1332\\cellx4212\\pard\\intbl narrow\\cell\\pard\\intbl wide\\par"
                       "\\pard\\intbl\\itap2 inner a\\nestcell\\pard\\intbl\\itap2 inner b\\nestcell"
                       "{\\*\\nesttableprops\\trowd\\trleft0\\cellx1000\\clvmgf\\cellx3000\\nestrow}{\\nonesttables\\par}"
                       "\\pard\\intbl after\\cell\\row\\pard end"));
    EXPECT_EQ(r.shown(), QString("narrow\twide\ninner a\tinner b\t\nafter\t\nend"));
    const std::vector<TableSpan> outer = r.story.tables(0, r.story.length(), 1);
    ASSERT_EQ(outer.size(), 1u);
    ASSERT_EQ(outer[0].rows.size(), 1u);
    ASSERT_EQ(outer[0].rows[0].cells.size(), 2u);
    // Cell edges are in twips, 20 to a point, and a width runs from the edge before it. The first
    // is (1332 + 108) / 20 = 72 because the row starts at -108, the second (4212 - 1332) / 20 =
    // 144.
    EXPECT_DOUBLE_EQ(r.story.formatAt(outer[0].rows[0].cells[0].end).cellWidth, 72);
    EXPECT_DOUBLE_EQ(r.story.formatAt(outer[0].rows[0].cells[1].end).cellWidth, 144);
    const std::vector<TableSpan> inner = r.story.tables(0, r.story.length(), 2);
    ASSERT_EQ(inner.size(), 1u);
    ASSERT_EQ(inner[0].rows.size(), 1u);
    ASSERT_EQ(inner[0].rows[0].cells.size(), 2u);
    EXPECT_DOUBLE_EQ(r.story.formatAt(inner[0].rows[0].cells[0].end).cellWidth, 50);
    // (3000 - 1000) / 20 = 100. The merge flag stands before this cell's edge and so belongs to
    // the second cell only.
    EXPECT_DOUBLE_EQ(r.story.formatAt(inner[0].rows[0].cells[1].end).cellWidth, 100);
    EXPECT_EQ(r.story.formatAt(inner[0].rows[0].cells[1].end).verticalMerge, 1);
}

TEST(RtfReader, ListTextIsTheParagraphsNumberAndAFootnoteKeepsItsMark) {
    // The b7 escape is the fallback for the bullet before it and must not appear beside it. The
    // tab and the spaces around a number are dropped too. A footnote is numbered whether its group
    // follows the raised mark or lies inside it.
    const Read r(rtfOf("\\pard\\ls1 {\\listtext\\pard\\plain \\u61623\\'b7\\tab}first\\par"
                       "\\pard\\ls2 {\\listtext\\pard\\plain  2.\\tab}second\\par"
                       "\\pard See{{\\super\\chftn}{\\*\\footnote\\chftn\\pard\\plain The note.}} and{\\super\\chftn{\\footnote\\chftn x}}."));
    EXPECT_EQ(r.shown(), QString("first\nsecond\nSee1 and2."));
    EXPECT_EQ(r.story.paragraphFormatAt(0).listText, QString(QChar(61623)));
    // "first" and its paragraph end take positions 0 to 5, so 7 lies in "second" and 14 in the
    // paragraph after it.
    EXPECT_EQ(r.story.paragraphFormatAt(7).listText, "2.");
    EXPECT_EQ(r.story.paragraphFormatAt(14).listText, "");
}

TEST(RtfReader, WhatTheWriterWritesReadsBackWithEveryFormat) {
    const QByteArray inputs[] = {
        rtfOf("{\\highlight2 yellow} \\b bold\\b0  \\i italic\\i0\\par\\pard {\\listtext 1.\\tab}item\\par\\pard\\'e9\\u1046?"),
        rtfOf("\\trowd\\trleft720\\cellx2160\\clvmgf\\cellx5040\\pard\\intbl a\\cell\\pard\\intbl b\\par"
              "\\pard\\intbl\\itap2 x\\nestcell\\pard\\intbl\\itap2 y\\nestcell"
              "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx3000\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\cell\\row\\pard end"),
        rtfOf("plain \\{braces\\} and \\\\ then\\tab tab\\line line\\~space\\'e9\\u1046?\\'80 end\\par\\pard {\\b\\{\\}}"),
    };
    // The first reading is the measure for the second, so this shows that writing loses nothing
    // the reader took in; whether the reader took it in rightly is left to the other tests.
    for (const QByteArray& input : inputs) {
        Story first;
        rtf::read(input, first);
        const QByteArray written = rtf::write(first);
        Story second;
        rtf::read(written, second);
        EXPECT_EQ(second.text(), first.text()) << written.toStdString();
        // A difference in the texts does not stop the test, so the loop ends at the shorter story
        // to stay inside both.
        for (qint32 p = 0; p < first.length() && p < second.length(); ++p)
            EXPECT_TRUE(second.formatAt(p) == first.formatAt(p)) << "at " << p << " of " << written.toStdString();
    }
}
