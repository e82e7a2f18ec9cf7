#include "platform/forms/RichTextBox.h"
#include "tests/support/QStringPrinter.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(RichTextBox, TextAndSelectionCountALineBreakAsTwo) {
    forms::RichTextBox box;
    box.setText("HISTORY:\r\nPatient is well.\r\nPLAN: rest");
    EXPECT_EQ(box.Text(), "HISTORY:\r\nPatient is well.\r\nPLAN: rest");
    const qint32 plan = qint32(box.Text().indexOf("PLAN"));
    box.setSelStart(plan);
    box.setSelLength(4);
    EXPECT_EQ(box.SelStart(), plan);
    EXPECT_EQ(box.SelText(), "PLAN");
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
    EXPECT_GE(selections, 1);
    box.setSelBold(true);
    box.setSelColor(0x0000FF);  // red
    box.setSelFontSize(14);
    box.setSelFontName("Arial");
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelColor(), 0x0000FF);
    EXPECT_EQ(box.SelFontSize(), 14.0);
    EXPECT_EQ(box.SelFontName(), QString("Arial"));
    box.setSelStart(2);
    box.setSelLength(6);  // half bold
    EXPECT_FALSE(box.SelBold().has_value());
    EXPECT_FALSE(box.SelColor().has_value());
    EXPECT_FALSE(box.SelFontSize().has_value());
    EXPECT_EQ(box.SelItalic(), false);
    box.setSelStart(9);
    box.setSelLength(5);
    EXPECT_EQ(box.SelBold(), false);

    box.setLocked(true);
    box.show();
    std::vector<qint32> keys;
    QObject::connect(&box, &forms::RichTextBox::KeyDown, [&](qint32& code, qint32) { keys.push_back(code); });
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.Text(), "bold and plain");  // locked against the user
    EXPECT_EQ(keys, (std::vector<qint32>{0x58}));
}

}  // namespace
