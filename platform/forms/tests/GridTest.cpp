#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/tests/ErrorOf.h"

#include <QApplication>
#include <QLineEdit>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A header row, a selection column and two data columns: name and date.
void fill(forms::Grid& grid, const std::vector<std::pair<QString, QString>>& rows) {
    grid.setCols(3);
    grid.setRows(qint32(rows.size()) + 1);
    grid.setTextMatrix(0, 1, "Name");
    grid.setTextMatrix(0, 2, "Date");
    for (size_t i = 0; i < rows.size(); ++i) {
        const qint32 r = qint32(i) + 1;
        grid.setTextMatrix(r, 1, rows[i].first);
        grid.setTextMatrix(r, 2, rows[i].second);
        grid.setRowData(r, r);  // its load number
    }
}

std::vector<QString> column(const forms::Grid& grid, qint32 col) {
    std::vector<QString> texts;
    for (qint32 r = grid.FixedRows(); r < grid.Rows(); ++r) texts.push_back(grid.TextMatrix(r, col));
    return texts;
}

std::vector<qint32> rowData(const forms::Grid& grid) {
    std::vector<qint32> data;
    for (qint32 r = grid.FixedRows(); r < grid.Rows(); ++r) data.push_back(grid.RowData(r));
    return data;
}

TEST(Grid, SortsRowsWithTheirDataAndColours) {
    forms::Grid grid;
    fill(grid, {{"delta", "01/02/2024"}, {"Alpha", "12/31/2023"}, {"charlie", "01/02/2024"}, {"alpha", "03/03/2023"}});
    grid.setRow(3);
    grid.setCol(1);
    grid.setCellBackColor(0x00FFFF);  // charlie's row is marked yellow

    // Both keys are texts: 5 ascending without regard to case, rows that tie keep their order.
    grid.setCol(1);
    grid.setColSel(1);
    grid.setRow(1);
    grid.setRowSel(grid.Rows() - 1);
    grid.setSort(5);
    EXPECT_EQ(column(grid, 1), (std::vector<QString>{"Alpha", "alpha", "charlie", "delta"}));
    EXPECT_EQ(rowData(grid), (std::vector<qint32>{2, 4, 3, 1}));
    grid.setRow(3);
    EXPECT_EQ(grid.CellBackColor(), 0x00FFFF);  // the colour moved with the row
    EXPECT_EQ(grid.TextMatrix(3, 2), "01/02/2024");

    grid.setCol(1);
    grid.setSort(6);  // a single row given: every data row sorts
    EXPECT_EQ(column(grid, 1), (std::vector<QString>{"delta", "charlie", "Alpha", "alpha"}));
    EXPECT_EQ(rowData(grid), (std::vector<qint32>{1, 3, 2, 4}));
    EXPECT_EQ(grid.TextMatrix(0, 1), "Name");  // the heading stays

    // Two key columns, left to right: dates sort as text, names break the tie.
    grid.setCol(2);
    grid.setColSel(2);
    grid.setSort(5);
    EXPECT_EQ(column(grid, 2), (std::vector<QString>{"01/02/2024", "01/02/2024", "03/03/2023", "12/31/2023"}));
    EXPECT_EQ(column(grid, 1), (std::vector<QString>{"delta", "charlie", "alpha", "Alpha"}));

    EXPECT_EQ(errorOf([&] { grid.setSort(3); }), 380);
}

TEST(Grid, CurrentCellSelectionAndTheirEvents) {
    forms::Grid grid;
    fill(grid, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    int moves = 0, selections = 0;
    QObject::connect(&grid, &forms::Grid::RowColChange, [&] { ++moves; });
    QObject::connect(&grid, &forms::Grid::SelChange, [&] { ++selections; });

    grid.setRow(2);
    EXPECT_EQ(moves, 1);
    grid.setRow(2);  // no move, no event
    EXPECT_EQ(moves, 1);
    grid.setRowSel(3);
    grid.setColSel(2);
    EXPECT_EQ(grid.RowSel(), 3);
    grid.setCol(2);  // moving the current cell collapses the selection onto it
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(grid.RowSel(), 2);
    EXPECT_EQ(grid.ColSel(), 2);
    EXPECT_GE(selections, 3);
    EXPECT_EQ(grid.Text(), "2");
    grid.setText("two");
    EXPECT_EQ(grid.TextMatrix(2, 2), "two");

    EXPECT_EQ(errorOf([&] { grid.setRow(4); }), 30009);
    EXPECT_EQ(errorOf([&] { grid.TextMatrix(0, 3); }), 30010);
    EXPECT_EQ(errorOf([&] { grid.setSelectionMode(3); }), 380);
    forms::Grid empty;
    empty.setRows(0);
    EXPECT_EQ(errorOf([&] { empty.CellBackColor(); }), 30009);
    EXPECT_EQ(errorOf([&] { empty.setCellFontBold(true); }), 30009);

    // The arrow keys move the current cell inside the data cells.
    grid.show();
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 3);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 3);
    QTest::keyClick(&grid, Qt::Key_Home);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(moves, 4);
    qint32 seen = 0;
    const auto keeper = QObject::connect(&grid, &forms::Grid::KeyDown, [&](qint32& code, qint32) {
        seen = code;
        code = 0;  // keep the key
    });
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(seen, 0x26);
    EXPECT_EQ(grid.Row(), 3);
    QObject::disconnect(keeper);
    std::vector<qint32> ups;
    QObject::connect(&grid, &forms::Grid::KeyUp, [&](qint32& code, qint32 shift) { ups.push_back(code * 10 + shift); });
    QTest::keyClick(&grid, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(ups, (std::vector<qint32>{0x72 * 10 + 1, 0x10 * 10}));  // F3 with Shift, then Shift itself
    std::vector<qint32> typed;
    QObject::connect(&grid, &forms::Grid::KeyPress, [&](qint32& ascii) { typed.push_back(ascii); });
    QTest::keyClicks(&grid, "x1");
    QTest::keyClick(&grid, Qt::Key_Down);  // moves, types nothing
    EXPECT_EQ(typed, (std::vector<qint32>{'x', '1'}));
}

TEST(Grid, FillStyleColoursTheRangeAndFontsShowTheMark) {
    forms::Grid grid;
    fill(grid, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    grid.setRow(1);
    grid.setCol(1);
    grid.setRowSel(2);
    grid.setColSel(2);
    grid.setCellBackColor(0xFF);  // FillStyle 0: the current cell only
    grid.setFillStyle(1);
    grid.setCellForeColor(0xFF0000);
    grid.setCellFontBold(true);
    grid.setRow(2);
    grid.setCol(2);
    EXPECT_EQ(grid.CellBackColor(), 0);
    EXPECT_EQ(grid.CellForeColor(), 0xFF0000);
    EXPECT_TRUE(grid.CellFontBold());
    grid.setRow(3);
    EXPECT_FALSE(grid.CellFontBold());
    grid.setRow(1);
    grid.setCol(1);
    EXPECT_EQ(grid.CellBackColor(), 0xFF);

    grid.setFillStyle(0);
    grid.setCol(0);
    grid.setText(QString(QChar(252)));
    grid.setCellFontName("Wingdings");
    EXPECT_EQ(grid.Text(), QString(QChar(252)));  // stored as is
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), QString(QChar(0x2713)));
    EXPECT_EQ(grid.CellFontName(), "Wingdings");
}

TEST(Grid, SizesInTwipsCellPlaceAndRemoval) {
    forms::Grid grid;
    fill(grid, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    grid.setBorderStyle(0);
    grid.setColWidth(0, 0);  // hidden
    grid.setColWidth(1, 1500);
    grid.setRowHeight(0, 300);
    EXPECT_DOUBLE_EQ(grid.ColWidth(1), 1500);
    EXPECT_TRUE(grid.isColumnHidden(0));
    grid.setRow(2);
    grid.setCol(2);
    EXPECT_DOUBLE_EQ(grid.CellLeft(), 1500);
    EXPECT_DOUBLE_EQ(grid.CellTop(), 300 + grid.RowHeight(1));
    EXPECT_DOUBLE_EQ(grid.CellWidth(), grid.ColWidth(2));
    grid.setColWidth(1, -1);  // the default again
    EXPECT_GT(grid.ColWidth(1), 0);

    grid.RemoveItem(1);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 1), "b");
    EXPECT_EQ(errorOf([&] { grid.RemoveItem(0); }), 30009);
    grid.RemoveItem(1);
    EXPECT_EQ(errorOf([&] { grid.RemoveItem(1); }), 30015);
}

// A KeyDown handler that opens an editor over the cell and gives it the focus has the key
// typed into it, and the form previews that key once; a handler that keeps the key, or
// leaves the focus in the grid, has nothing typed into the editor.
TEST(Grid, AKeyWhoseHandlerMovedTheFocusIsTypedIntoTheNewFocus) {
    forms::Form form;
    forms::Grid& grid = *form.Add("MSFlexGrid", "grid").as<forms::Grid>();
    fill(grid, {{"a", "1"}});
    QLineEdit& editor = *form.Add("TextBox", "editor").as<QLineEdit>();
    editor.hide();
    form.setKeyPreview(true);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    bool keep = false;
    QObject::connect(&grid, &forms::Grid::KeyDown, [&](qint32& code, qint32) {
        if (code != 'E' && code != 'K') return;
        editor.setText("old");
        editor.show();
        editor.setFocus();
        editor.selectAll();
        if (keep) code = 0;
    });
    std::vector<qint32> typedInGrid, previewed;
    QObject::connect(&grid, &forms::Grid::KeyPress, [&](qint32& ascii) { typedInGrid.push_back(ascii); });
    QObject::connect(&form, &forms::Form::KeyPress, [&](qint32& ascii) { previewed.push_back(ascii); });

    grid.setFocus();
    QTest::keyClick(&grid, 'e');
    EXPECT_EQ(editor.text(), "e");
    EXPECT_TRUE(editor.hasFocus());
    EXPECT_EQ(previewed, std::vector<qint32>{'e'});
    keep = true;
    grid.setFocus();
    QTest::keyClick(&grid, 'k');
    EXPECT_EQ(editor.text(), "old");
    grid.setFocus();
    QTest::keyClick(&grid, 'z');  // the handler leaves the focus where it is
    EXPECT_EQ(typedInGrid, std::vector<qint32>{'z'});
}

TEST(Grid, MouseRowTellsAHeadingClickFromADataClick) {
    forms::Grid grid;
    fill(grid, {{"a", "1"}, {"b", "2"}});
    grid.resize(400, 200);
    grid.show();
    std::vector<std::pair<qint32, qint32>> clicks;
    QObject::connect(&grid, &forms::Grid::Click, [&] { clicks.emplace_back(grid.MouseRow(), grid.MouseCol()); });
    int doubles = 0;
    QObject::connect(&grid, &forms::Grid::DblClick, [&] { ++doubles; });
    const auto centre = [&](qint32 row, qint32 col) {
        return QPoint(grid.columnViewportPosition(col) + grid.columnWidth(col) / 2, grid.rowViewportPosition(row) + grid.rowHeight(row) / 2);
    };
    std::vector<std::pair<double, double>> downs;
    QObject::connect(&grid, &forms::Grid::MouseDown, [&](qint32 button, qint32, double x, double y) {
        if (button == 1) downs.emplace_back(x, y);
    });
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(0, 2));
    EXPECT_EQ(grid.Row(), 1);  // a heading is no current cell
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_DOUBLE_EQ(downs[0].second, (grid.viewport()->y() + centre(0, 2).y()) * 15.0);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(2, 1));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(centre(0, 1).x(), 190));  // below the last row
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre(0, 1));
    EXPECT_EQ(doubles, 1);
    ASSERT_GE(clicks.size(), 3u);
    EXPECT_EQ(clicks[0], std::make_pair(0, 2));
    EXPECT_EQ(clicks[1], std::make_pair(2, 1));
    EXPECT_EQ(clicks[2], std::make_pair(2, 1));  // the last row, not a heading
}

}  // namespace

namespace {

// Without the focus the grid frames its current cell lightly, and only that cell; with
// FocusRect 0 it draws no frame.
TEST(Grid, ALightFocusRectangleFramesTheCurrentCell) {
    forms::Grid grid;
    fill(grid, {{"one", "01/01/2024"}, {"two", "02/02/2024"}, {"three", "03/03/2024"}});
    grid.resize(300, 150);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setRow(2);
    grid.setCol(1);
    const auto drawn = [&](qint32 style) {
        grid.setFocusRect(style);
        return grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage plain = drawn(0), framed = drawn(1);
    const QRect cell = grid.visualRect(grid.model()->index(2, 1));
    QRect changed;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != framed.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty()) << "no rectangle drawn";
    EXPECT_TRUE(cell.contains(changed)) << "drawn outside the current cell";
    EXPECT_GE(changed.width(), cell.width() - 2) << "the whole cell is framed";
    EXPECT_GE(changed.height(), cell.height() - 2);
}

TEST(Grid, TheFixedRowsStayInViewWhileTheRowsScroll) {
    forms::Grid grid;
    grid.setCols(3);
    grid.setRows(41);
    grid.setTextMatrix(0, 1, "Name");
    for (qint32 r = 1; r < 41; ++r) grid.setTextMatrix(r, 1, QString::number(r));
    grid.resize(300, 200);
    grid.setScrollBars(2);
    grid.show();
    int headings = 0;
    QObject::connect(&grid, &forms::Grid::Click, [&] {
        if (grid.MouseRow() < grid.FixedRows()) ++headings;
    });

    grid.setRow(30);
    grid.setCol(1);
    grid.scrollTo(grid.model()->index(30, 1));
    ASSERT_GT(grid.TopRow(), 1);
    const int heading = grid.rowHeight(0);
    EXPECT_GE(grid.rowViewportPosition(30), heading);  // not under the heading
    QTest::keyClick(&grid, Qt::Key_Up);
    for (int i = 0; i < 40; ++i) QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_GE(grid.rowViewportPosition(1), heading);  // the first data row shows below it

    grid.scrollTo(grid.model()->index(40, 1));
    auto* fixed = grid.findChild<QTableView*>();
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(fixed->isVisible());
    EXPECT_EQ(fixed->height(), heading);
    EXPECT_EQ(fixed->model()->index(0, 1).data().toString(), "Name");
    // A click on the heading, which now covers a scrolled data row, is a heading click.
    const QPoint onHeading(grid.columnViewportPosition(1) + 5, heading / 2);
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, onHeading);
    EXPECT_EQ(grid.MouseRow(), 0);
    EXPECT_EQ(grid.MouseCol(), 1);
    EXPECT_EQ(headings, 1);
    EXPECT_EQ(grid.Row(), 1);  // a heading is no current cell
    EXPECT_EQ(errorOf([&] { grid.setScrollBars(4); }), 380);
}


// The fixed column stays at the left, drawn the same, while the others scroll under it; a
// click there is a click on the fixed column.
TEST(Grid, TheFixedColumnsStayInViewWhileTheColumnsScroll) {
    forms::Grid grid;
    grid.setCols(12);
    grid.setRows(3);
    for (qint32 c = 0; c < 12; ++c) grid.setTextMatrix(0, c, "H" + QString::number(c));
    grid.setTextMatrix(1, 0, "mark");
    for (qint32 c = 1; c < 12; ++c) grid.setTextMatrix(1, c, QString::number(c));
    grid.setColWidth(0, 900);
    grid.resize(300, 120);
    grid.setScrollBars(1);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const int fixedWidth = grid.columnWidth(0);
    const QRect fixedArea(grid.viewport()->pos(), QSize(fixedWidth, grid.viewport()->height() - 1));
    const QRect scrolledArea(grid.viewport()->pos() + QPoint(fixedWidth, 0), QSize(60, grid.viewport()->height() - 1));
    const QImage fixedBefore = grid.grab(fixedArea).toImage(), scrolledBefore = grid.grab(scrolledArea).toImage();

    grid.setCol(11);
    grid.scrollTo(grid.model()->index(1, 11));
    ASSERT_GT(grid.horizontalScrollBar()->value(), 0);
    EXPECT_GE(grid.columnViewportPosition(11), fixedWidth);
    EXPECT_EQ(grid.grab(fixedArea).toImage(), fixedBefore);
    EXPECT_NE(grid.grab(scrolledArea).toImage(), scrolledBefore);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(fixedWidth / 2, grid.rowViewportPosition(1) + 3));
    EXPECT_EQ(grid.MouseCol(), 0);
    EXPECT_EQ(grid.Col(), 11) << "a fixed cell is no current cell";
    // A data column brought back into view does not stand under the fixed one.
    grid.setCol(1);
    grid.scrollTo(grid.model()->index(1, 1));
    EXPECT_GE(grid.columnViewportPosition(1), fixedWidth);
}

}  // namespace
