/*
 * Exercises the combo box in two forms: editable, where typed text need not be an item, and style
 * 2, where only listed items are accepted. Both tests of a filled box start from the same three
 * entries, and the signals Click, Change and DropDown are counted to show which actions announce
 * themselves. Failures are checked by error number through errorOf.
 */
#include "platform/forms/ComboBox.h"
#include "platform/runtime/tests/ErrorOf.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The insertion at 0 moves the other two down, so the list ends as Anesthesia, Cardiology,
// Radiology, and the number 42 set on index 1 belongs to Cardiology.
void fill(forms::ComboBox& box) {
    box.AddItem("Cardiology");
    box.AddItem("Radiology");
    box.AddItem("Anesthesia", 0);
    box.setItemData(1, 42);
}

TEST(ComboBox, ListItemDataAndTheChosenItem) {
    forms::ComboBox box;
    int clicks = 0;
    QObject::connect(&box, &forms::ComboBox::Click, [&] { ++clicks; });
    fill(box);
    EXPECT_EQ(box.ListCount(), 3);
    EXPECT_EQ(box.List(0), "Anesthesia");
    EXPECT_EQ(box.ItemData(1), 42);
    EXPECT_EQ(box.ListIndex(), -1);  // an editable box chooses nothing by itself
    EXPECT_EQ(box.Text(), "");
    clicks = 0;
    box.setListIndex(2);
    EXPECT_EQ(box.Text(), "Radiology");
    EXPECT_EQ(clicks, 1);
    box.setListIndex(-1);
    EXPECT_EQ(box.ListIndex(), -1);

    // With three items the indexes run from 0 to 2. Choosing index 3 raises 380, while reading an
    // item outside the range raises 381.
    EXPECT_EQ(errorOf([&] { box.setListIndex(3); }), 380);
    EXPECT_EQ(errorOf([&] { box.List(3); }), 381);
    EXPECT_EQ(errorOf([&] { box.ItemData(-1); }), 381);
    EXPECT_EQ(errorOf([&] { box.AddItem("x", 5); }), 5);
    EXPECT_EQ(errorOf([&] { box.setStyle(1); }), 380);
    box.RemoveItem(0);
    EXPECT_EQ(box.List(0), "Cardiology");
    EXPECT_EQ(box.ItemData(0), 42);  // the number stays with its item
    box.Clear();
    EXPECT_EQ(box.ListCount(), 0);
}

TEST(ComboBox, TheEditFieldTypedTextSelectionAndLimits) {
    forms::ComboBox box;
    fill(box);
    box.setListIndex(1);
    int changes = 0;
    QObject::connect(&box, &forms::ComboBox::Change, [&] { ++changes; });
    box.show();
    // With the whole text selected, the first key replaces Cardiology instead of adding to it, and
    // each of the three keys counts as one Change.
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), "Car");
    EXPECT_EQ(box.Text(), "Car");
    EXPECT_EQ(box.ListIndex(), -1);  // typed text is no item
    EXPECT_EQ(changes, 3);

    box.setText("Cardiac surgery");
    EXPECT_EQ(changes, 4);
    // Positions count from 0, so in "Cardiac surgery" the letter at 4 is the first i, and three
    // letters from there give "iac".
    box.setSelStart(4);
    box.setSelLength(3);
    EXPECT_EQ(box.SelStart(), 4);
    EXPECT_EQ(box.SelLength(), 3);
    EXPECT_EQ(box.SelText(), "iac");

    box.setMaxLength(5);
    box.setText("");
    QTest::keyClicks(box.lineEdit(), "Pediatrics");
    EXPECT_EQ(box.Text(), "Pedia");

    box.setLocked(true);
    QTest::keyClicks(box.lineEdit(), "x");
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.Text(), "Pedia");
    EXPECT_EQ(box.ListIndex(), -1);
    box.setText("Card");  // code may still change a locked box
    EXPECT_EQ(box.Text(), "Card");
}

TEST(ComboBox, ADropDownListHoldsOnlyItsItemsAndTellsOfTheDropDown) {
    forms::ComboBox box;
    box.setStyle(2);
    fill(box);
    EXPECT_EQ(box.Style(), 2);
    box.setText("radiology");  // case ignored
    EXPECT_EQ(box.ListIndex(), 2);
    EXPECT_EQ(errorOf([&] { box.setText("Oncology"); }), 383);
    EXPECT_EQ(box.SelLength(), 0);

    int drops = 0;
    QObject::connect(&box, &forms::ComboBox::DropDown, [&] { ++drops; });
    box.show();
    box.showPopup();
    EXPECT_EQ(drops, 1);
    box.hidePopup();
    box.setLocked(true);
    // A locked box does not open, so the count stays at 1. The Up key is held back as well, and
    // moves from 2 to 1 only after unlocking.
    box.showPopup();
    EXPECT_EQ(drops, 1);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.ListIndex(), 2);
    box.setLocked(false);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.ListIndex(), 1);
}

}  // namespace
