// Paragraph borders: kept on the paragraphs a range touches, read back per side, and
// carried through the document's rich-text file.
#include "platform/word/Application.h"
#include "platform/word/Borders.h"
#include "platform/word/Document.h"
#include "platform/word/WordErrors.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace word;

namespace {
// The sides as callers number them; the paragraph's own array keeps the same five in slots 0 to 4.
constexpr qint32 wdBorderTop = -1, wdBorderLeft = -2, wdBorderBottom = -3, wdBorderRight = -4, wdBorderHorizontal = -5;

struct BordersTest : ::testing::Test {
    BordersTest() { doc->Range(0, 0)->InsertBefore("Caption\rField  value\r\f" "Body text\rMore"); }
    // Each call makes a new range and Borders object, so a check through it reads what the
    // document holds, not what an earlier object remembers.
    std::shared_ptr<Borders> borders(qint32 start, qint32 end) { return doc->Range(start, end)->ParagraphFormat()->Borders(); }
    Application app;
    DocumentPtr doc = app.Documents().Add({}, false);
    // "Caption\r" 0-8, "Field  value\r" 8-21, the section break at 21, "Body text\r" 22-32.
};

int rtfCount(const QByteArray& rtf, const char* word) { return int(rtf.count(word)); }
}  // namespace

TEST_F(BordersTest, ASideIsSetOnEveryParagraphTheRangeTouchesAndNoFurther) {
    // Positions 0 to 21 take in the caption and the field paragraph, whose marks are at 7 and 20.
    const auto box = borders(0, 21);
    for (const qint32 side : {wdBorderLeft, wdBorderRight, wdBorderTop}) {
        box->Item(side)->SetLineStyle(1);
        box->Item(side)->SetLineWidth(4);
        box->Item(side)->SetColor(kColorAutomatic);
    }
    box->SetShadow(true);
    box->SetDistanceFromLeft(4);
    EXPECT_FALSE(doc->Saved());
    // An empty range inside a paragraph reads that paragraph's borders.
    EXPECT_EQ(borders(2, 2)->Item(wdBorderLeft)->LineStyle(), 1) << "the caption's paragraph";
    EXPECT_EQ(borders(10, 12)->Item(wdBorderRight)->LineStyle(), 1);
    EXPECT_EQ(borders(0, 21)->Item(wdBorderTop)->LineWidth(), 4);
    // Setting the left distance leaves the others at their defaults, here 1 point for the bottom.
    EXPECT_EQ(borders(0, 21)->DistanceFromBottom(), 1) << "the word processor's own distances";
    EXPECT_EQ(borders(0, 21)->Item(wdBorderBottom)->LineStyle(), 0) << "a side not asked for";
    // A shadow that is on reads as -1, and off as 0.
    EXPECT_EQ(borders(0, 21)->Shadow(), -1);
    // The section break ends the box's last paragraph: the body keeps no border.
    EXPECT_EQ(borders(23, 23)->Item(wdBorderLeft)->LineStyle(), 0);
    EXPECT_EQ(borders(23, 23)->Shadow(), 0);
    borders(0, 22)->Item(wdBorderTop)->SetLineStyle(2);   // the whole section, its break included
    // The range ended at 22, where the body begins, so the body stays untouched.
    EXPECT_EQ(borders(23, 23)->Item(wdBorderTop)->LineStyle(), 0);
    // The range now reaches bordered paragraphs and the plain body, so no single style can be
    // given.
    EXPECT_EQ(borders(0, 31)->Item(wdBorderLeft)->LineStyle(), kUndefined) << "paragraphs that differ";

    // A range ending just after a paragraph mark leaves the next paragraph alone.
    borders(0, 8)->Item(wdBorderBottom)->SetLineStyle(7);
    // The caption's mark is at 7, so a range ending at 8 stops right behind it, and position 9
    // lies in the next paragraph.
    EXPECT_EQ(borders(0, 1)->Item(wdBorderBottom)->LineStyle(), 7);
    EXPECT_EQ(borders(9, 9)->Item(wdBorderBottom)->LineStyle(), 0);
}

TEST_F(BordersTest, UnknownSidesAndStylesAreRefused) {
    const auto box = borders(0, 5);
    // The valid sides run from -1 to -5; these three lie just outside at both ends.
    for (const qint32 index : {0, -6, 1}) {
        try {
            box->Item(index);
            ADD_FAILURE() << index;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), err::RequestedMemberMissing);
        }
    }
    try {
        box->Item(wdBorderTop)->SetLineStyle(25);
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), err::ValueOutOfRange);
    }
    // The refused style left the line as it was.
    EXPECT_EQ(box->Item(wdBorderTop)->LineStyle(), 0);
}

TEST_F(BordersTest, BordersDistancesAndShadowSurviveTheRichTextFile) {
    testsupport::TempFolder folder;
    const auto box = borders(0, 21);
    box->Item(wdBorderLeft)->SetLineStyle(1);
    box->Item(wdBorderRight)->SetLineStyle(1);
    box->Item(wdBorderRight)->SetLineWidth(12);
    box->Item(wdBorderBottom)->SetLineStyle(7);
    box->Item(wdBorderBottom)->SetColor(0x0000FF);
    box->Item(wdBorderHorizontal)->SetLineStyle(0);
    box->SetDistanceFromTop(3);
    box->SetShadow(true);
    doc->SaveAs(folder.file("Local_5.rtf"), SaveFormat::Rtf);

    QFile file(folder.file("Local_5.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    // The file counts in twentieths of a point. The left line keeps the default width of 4
    // eighths, half a point, hence 10, and the default distance of 4 points gives 80.
    EXPECT_TRUE(rtf.contains("\\brdrl\\brdrs\\brdrsh\\brdrw10\\brsp80")) << rtf.toStdString();
    // A width of 12 eighths is one and a half points, hence 30.
    EXPECT_TRUE(rtf.contains("\\brdrr\\brdrs\\brdrsh\\brdrw30\\brsp80"));
    // The top side is written for both paragraphs although it has no line, as its distance and the
    // shadow still have to be kept.
    EXPECT_EQ(rtfCount(rtf, "\\brdrt"), 2) << "both paragraphs of the box, and none of the body";

    Application second;
    const auto reopened = second.Documents().Open(folder.file("Local_5.rtf"), false);
    // Positions 7 and 20 are the two paragraph marks, where the borders are stored; whole
    // structures are compared, so the sides not set count too.
    EXPECT_EQ(reopened->story().formatAt(7).borders, doc->story().formatAt(7).borders);
    EXPECT_EQ(reopened->story().formatAt(20).borders, doc->story().formatAt(20).borders);
    const auto back = reopened->Range(0, 21)->ParagraphFormat()->Borders();
    EXPECT_EQ(back->Item(wdBorderRight)->LineWidth(), 12);
    EXPECT_EQ(back->Item(wdBorderBottom)->LineStyle(), 7);
    EXPECT_EQ(back->Item(wdBorderBottom)->Color(), 0x0000FF);
    EXPECT_EQ(back->Item(wdBorderTop)->LineStyle(), 0);
    EXPECT_EQ(back->DistanceFromTop(), 3);
    // Never set in this test, so the default of 4 has to survive as well.
    EXPECT_EQ(back->DistanceFromRight(), 4);
    EXPECT_EQ(back->Shadow(), -1);
    EXPECT_EQ(reopened->Range(23, 23)->ParagraphFormat()->Borders()->Shadow(), 0);
}
