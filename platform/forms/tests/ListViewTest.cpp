/*
 * These tests drive a ListView through its item and column collections and read the outcome back
 * from three sides: the items themselves, the Qt model behind the view, and the drawn pixels.
 * Items, sub-items and columns are counted from 1, while the model's rows and columns are counted
 * from 0, so item 2 is model row 1. Sub-item n is shown in model column n, because column 0 holds
 * the item's own text. Failures are checked by number through errorOf, and a row held by shared
 * pointer is expected to answer with an error once its list has let it go.
 */
#include "platform/forms/ListView.h"
#include "platform/runtime/tests/ErrorOf.h"

#include <QHeaderView>
#include <QImage>
#include <array>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Reads the keys in the collection's present order, so a comparison with a literal list checks
// both which rows exist and how they are sorted.
std::vector<QString> keys(forms::ListView& list) {
    std::vector<QString> result;
    for (const auto& item : list.listItems()) result.push_back(item->Key());
    return result;
}

// Three dictations: key, id, then status and line count as sub-items.
void fill(forms::ListView& list) {
    list.columnHeaders().Add("ID", 900);
    list.columnHeaders().Add("Status");
    list.columnHeaders().Add("Lines");
    // The values are picked to tell sort rules apart. Lower-case "downloaded" would come after
    // "Error" and "Uploaded" if case counted, and as text the line counts run "10", "100", "9".
    const std::vector<std::vector<QString>> rows = {{"U12.1", "12", "downloaded", "9"}, {"U3.2", "3", "Uploaded", "10"}, {"U40.1", "40", "Error", "100"}};
    for (const auto& row : rows) {
        // Index 0 appends, so the rows keep the order of the table above. Sub-item 1 is set by
        // number first, and the Add that follows then becomes sub-item 2.
        const auto item = list.listItems().Add(0, row[0], row[1]);
        item->setSubItems(1, row[2]);
        item->listSubItems().Add(row[3], "line count");
    }
}

TEST(ListView, ReportRowsWithKeysSubItemsAndTheirErrors) {
    forms::ListView list;
    fill(list);
    EXPECT_EQ(list.listItems().Count(), 3);
    const auto row = list.listItems().Item("U3.2");
    EXPECT_EQ(row->Index(), 2);
    EXPECT_EQ(row->Text(), "3");
    EXPECT_EQ(row->SubItems(1), "Uploaded");
    EXPECT_EQ(row->SubItems(2), "10");
    EXPECT_EQ(row->listSubItems().Item(2).ToolTipText(), "line count");
    row->listSubItems().Item(1).setForeColor(0xFF);
    // The colour has red in its low byte, so 0xFF is pure red. Sub-item 1 of the second item is
    // model cell (1, 1).
    EXPECT_EQ(list.model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(list.model()->index(1, 2).data().toString(), "10");
    EXPECT_DOUBLE_EQ(list.columnHeaders().Item(1).Width, 900);
    // Widths are given in twips and drawn in pixels: 900 twips at 15 to the pixel make 60.
    EXPECT_EQ(list.header()->sectionSize(0), 60);

    // A key already in the list gives 35602, an unknown key 35601 and a position past the last
    // item 35600. Three columns leave room for sub-items 1 and 2, so asking for the third gives
    // 380.
    EXPECT_EQ(errorOf([&] { list.listItems().Add(0, "U3.2"); }), 35602);
    EXPECT_EQ(errorOf([&] { list.listItems().Item("U99.1"); }), 35601);
    EXPECT_EQ(errorOf([&] { list.listItems().Item(4); }), 35600);
    EXPECT_EQ(errorOf([&] { row->SubItems(3); }), 380);

    list.listItems().Add(1, "U1.1", "1");  // at the top
    EXPECT_EQ(keys(list), (std::vector<QString>{"U1.1", "U12.1", "U3.2", "U40.1"}));
    // The row is fetched before it is removed so that the pointer can be tried afterwards. Once
    // "U12.1" is gone "U1.1" is still first, so Remove(1) takes that one and leaves "U3.2" and
    // "U40.1".
    const auto removed = list.listItems().Item("U12.1");
    list.listItems().Remove("U12.1");
    list.listItems().Remove(1);
    EXPECT_EQ(keys(list), (std::vector<QString>{"U3.2", "U40.1"}));
    list.listItems().Clear();
    EXPECT_EQ(list.listItems().Count(), 0);

    // A row kept after it left the list answers 35605 instead of touching freed memory.
    EXPECT_EQ(errorOf([&] { removed->setSubItems(1, "x"); }), 35605);
    // This row left through Clear rather than Remove, and the answer is the same, also when it is
    // reached through its sub-items.
    EXPECT_EQ(errorOf([&] { row->Text(); }), 35605);
    EXPECT_EQ(errorOf([&] { row->listSubItems().Item(1).setText("Error"); }), 35605);
    std::shared_ptr<forms::ListItem> outlived;
    {
        // Here the list itself is destroyed while the pointer lives on, the third way for a row to
        // lose its list.
        forms::ListView gone;
        fill(gone);
        outlived = gone.listItems().Item(1);
    }
    EXPECT_EQ(errorOf([&] { outlived->Index(); }), 35605);
}

TEST(ListView, SortsOnAKeyColumnAndKeepsTheSelectedRow) {
    forms::ListView list;
    fill(list);
    list.listItems().Item("U40.1")->setSelected(true);
    // Key 1 sorts on the first sub-item, the status; key 0 sorts on the item's own text. Setting
    // the key alone moves nothing until sorting is switched on.
    list.setSortKey(1);
    EXPECT_EQ(keys(list), (std::vector<QString>{"U12.1", "U3.2", "U40.1"}));  // not sorted yet
    list.setSorted(true);
    EXPECT_EQ(keys(list), (std::vector<QString>{"U12.1", "U40.1", "U3.2"}));  // case ignored
    list.setSortOrder(1);
    EXPECT_EQ(keys(list), (std::vector<QString>{"U3.2", "U40.1", "U12.1"}));
    // Still descending, and compared as text "3" is greater than "12", which gives 40, 3, 12.
    list.setSortKey(0);  // the item's own text, as text
    EXPECT_EQ(keys(list), (std::vector<QString>{"U40.1", "U3.2", "U12.1"}));
    // The selection belongs to the item and not to its position: "U40.1" was selected as the third
    // row and is now the first.
    ASSERT_NE(list.SelectedItem(), nullptr);
    EXPECT_EQ(list.SelectedItem()->Key(), "U40.1");

    // A number column sorts through an extra padded column, removed again afterwards.
    list.setSorted(false);
    list.columnHeaders().Add("dummy column", 1000);
    // With the fourth column added, dummy is 3. That is the sub-item's number and the sort key,
    // while the column itself is number 4, hence dummy + 1 when the column is removed below.
    const qint32 dummy = list.columnHeaders().Count() - 1;
    // Padding to six digits makes text order equal number order: 9, 10 and 100 become "000009",
    // "000010" and "000100".
    for (const auto& item : list.listItems()) item->listSubItems().Add(item->SubItems(2).rightJustified(6, '0'));
    list.setSortKey(dummy);
    list.setSortOrder(0);
    list.setSorted(true);
    list.columnHeaders().Remove(dummy + 1);
    for (const auto& item : list.listItems()) item->listSubItems().Remove(dummy);
    // The numeric order has to outlast the removal of the column and the sub-items it was sorted
    // on.
    EXPECT_EQ(keys(list), (std::vector<QString>{"U12.1", "U3.2", "U40.1"}));
    EXPECT_EQ(list.columnHeaders().Count(), 3);
    EXPECT_EQ(list.listItems().Item(1)->listSubItems().Count(), 2);
    EXPECT_EQ(errorOf([&] { list.setSortOrder(2); }), 380);
}

TEST(ListView, CheckBoxesColumnClicksAndItemClicks) {
    forms::ListView list;
    fill(list);
    list.setCheckboxes(true);
    list.resize(400, 200);
    list.show();
    std::vector<QString> clickedColumns, checked, clickedItems;
    QObject::connect(&list, &forms::ListView::ColumnClick, [&](forms::ColumnHeader& header) { clickedColumns.push_back(header.Text); });
    QObject::connect(&list, &forms::ListView::ItemCheck, [&](forms::ListItem& item) { checked.push_back(item.Key()); });
    QObject::connect(&list, &forms::ListView::ItemClick, [&](forms::ListItem& item) { clickedItems.push_back(item.Key()); });

    const QHeaderView* header = list.header();
    // Mouse events for a scrolling widget go to its viewport, for the header as for the list. The
    // point lies 5 pixels inside the second heading, halfway down.
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(clickedColumns, (std::vector<QString>{"Status"}));

    // The click lands on a sub-item's cell, not on the item's text, and must still select and
    // report the whole row.
    const QRect second = list.visualRect(list.model()->index(1, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(clickedItems, (std::vector<QString>{"U3.2"}));
    EXPECT_EQ(list.SelectedItem()->Key(), "U3.2");

    // The tick goes in through the model and has to reach both the item and the ItemCheck signal.
    // The setChecked call below goes the other way, from the item to the model.
    list.model()->setData(list.model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);  // the user ticks a box
    EXPECT_TRUE(list.listItems().Item(3)->Checked());
    EXPECT_EQ(checked, (std::vector<QString>{"U40.1"}));
    list.listItems().Item(1)->setChecked(true);
    EXPECT_EQ(list.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    list.listItems().Item(1)->setToolTipText("first");
    EXPECT_EQ(list.model()->index(0, 0).data(Qt::ToolTipRole).toString(), "first");
}

// How far the drawn text of a cell or heading lies from the middle of its rectangle, in
// pixels: negative for text drawn at the left, about 0 for centred text.
double inkOffset(QWidget& surface, const QRect& box) {
    // A pixel with a grey value under 100 counts as ink, and only the leftmost and rightmost ones
    // matter. In a box 100 wide with ink from 5 to 15 the answer is 10 - 50 = -40. Without ink,
    // left stays at the width and right at -1, which fails the check after the loop.
    const QImage image = surface.grab(box).toImage();
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GE(right, left) << "no text drawn";
    return (left + right) / 2.0 - image.width() / 2.0;
}

TEST(ListView, ColumnsAlignTheirHeadingsAndCells) {
    forms::ListView list;
    list.columnHeaders().Add("Lt", 1500);
    list.columnHeaders().Add("Ct", 1500, "c", forms::lvwColumnCenter);
    list.columnHeaders().Add("Rt", 1500, "r", forms::lvwColumnRight);
    // The same short text goes in all three columns, so only the alignment can move the ink.
    const auto item = list.listItems().Add(0, {}, "ab");
    item->setSubItems(1, "ab");
    item->setSubItems(2, "ab");
    list.resize(400, 120);
    list.show();
    // The pixels are read next, so the window has to be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    // At 15 twips to the pixel a column of 1500 is 100 pixels wide and half is 50. Left-aligned
    // ink must then centre beyond -25, right-aligned ink beyond 25, and centred ink within 3 of
    // the middle.
    const double half = list.header()->sectionSize(0) / 2.0;
    QHeaderView& header = *list.header();
    const auto heading = [&](int section) { return QRect(header.sectionViewportPosition(section), 0, header.sectionSize(section), header.height()); };
    const auto cell = [&](int column) { return list.visualRect(list.model()->index(0, column)); };
    const auto offsets = [](QWidget& surface, auto box) {
        return std::array<double, 3>{inkOffset(surface, box(0)), inkOffset(surface, box(1)), inkOffset(surface, box(2))};
    };
    for (const auto& offset : {offsets(*header.viewport(), heading), offsets(*list.viewport(), cell)}) {
        EXPECT_LT(offset[0], -half / 2);
        EXPECT_NEAR(offset[1], 0, 3);
        EXPECT_GT(offset[2], half / 2);
    }
    // An alignment of 3 is refused with 380 when the column is added.
    EXPECT_EQ(errorOf([&] { list.columnHeaders().Add("x", 100, {}, 3); }), 380);
}

}  // namespace
