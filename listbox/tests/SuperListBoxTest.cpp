#include "ListBoxFixture.h"

#include "platform/forms/Form.h"
#include "platform/runtime/Error.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>

using RichListBox::DispatchKind;
using RichListBox::SuperListBox;


TEST_F(ListBoxFixture, AWindowOfRowsFollowsTheCountAndTheBar) {
    EXPECT_EQ(box.VisibleCount(), rows);
    // Empty: nothing shown, the bar off, no selection, no item asked for.
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_FALSE(box.vscroll1()->isEnabled());
    EXPECT_EQ(box.ListIndex(), -1);
    EXPECT_EQ(box.Text(), QString());
    EXPECT_EQ(box.Search(QString(), true), -1);
    QTest::keyClick(box.list1(), Qt::Key_PageUp);
    QTest::keyClick(box.list1(), Qt::Key_Home);
    EXPECT_EQ(box.ListIndex(), -1);

    fill(rows);
    EXPECT_EQ(shownRows().size(), rows);
    EXPECT_FALSE(box.vscroll1()->isEnabled());

    QString more = QStringLiteral("item 5");
    box.AddItem(more);
    box.Refresh();
    EXPECT_TRUE(box.vscroll1()->isEnabled());
    EXPECT_EQ(box.vscroll1()->maximum(), 5);
    EXPECT_EQ(box.vscroll1()->pageStep(), rows);

    box.vscroll1()->setValue(3);
    EXPECT_EQ(box.TopIndex(), 3);
    EXPECT_EQ(shownRows(), (QStringList{"item 3", "item 4", "item 5"}));
}

TEST_F(ListBoxFixture, KeysMoveTheWindowAtItsEdges) {
    fill(12);
    box.list1()->setFocus();
    QTest::keyClick(box.list1(), Qt::Key_End);
    EXPECT_EQ(box.TopIndex(), 11);
    EXPECT_EQ(shownRows(), QStringList{"item 11"});
    EXPECT_EQ(box.ListIndex(), 11);  // the list's own End selects the only row

    QTest::keyClick(box.list1(), Qt::Key_Home);
    EXPECT_EQ(box.TopIndex(), 0);
    EXPECT_EQ(box.ListIndex(), 0);

    // Page Down at the last row near the end: at most the last item, at most the last top.
    box.setListIndex(9);
    EXPECT_EQ(box.TopIndex(), 5);  // the item below the window became its last row
    QTest::keyClick(box.list1(), Qt::Key_PageDown);
    EXPECT_EQ(box.ListIndex(), 11);
    EXPECT_LE(box.TopIndex(), 11);

    // Down at the bottom scrolls in the next item and selects it.
    box.setTopIndex(0);
    box.setListIndex(4);
    QTest::keyClick(box.list1(), Qt::Key_Down);
    EXPECT_EQ(box.TopIndex(), 1);
    EXPECT_EQ(box.ListIndex(), 5);
}

TEST_F(ListBoxFixture, RefusedAndIgnoredValuesChangeNothing) {
    fill(8);
    box.setListIndex(2);
    struct Case {
        const char* what;
        std::function<void()> act;
        bool reportedError;
    };
    const Case cases[] = {
        {"TopIndex past the last item", [&] { box.setTopIndex(8); }, true},
        {"TopIndex -1", [&] { box.setTopIndex(-1); }, true},
        {"ListIndex = ListCount", [&] { box.setListIndex(8); }, false},
        {"ListIndex -1", [&] { box.setListIndex(-1); }, false},
        {"RemoveItem at ListCount", [&] { box.RemoveItem(8); }, true},
        {"AddItem at ListCount + 1", [&] { QString s("x"); box.AddItem(s, 9); }, true},
        {"AddItem at -1", [&] { QString s("x"); box.AddItem(s, -1); }, true},
        {"AddItem at a word", [&] { QString s("x"); box.AddItem(s, "two"); }, true},
        {"ListCount -1", [&] { box.setListCount(-1); }, true},
    };
    for (const Case& c : cases) {
        debug.clear();
        c.act();
        EXPECT_EQ(reported(), c.reportedError) << c.what;
        EXPECT_EQ(box.ListCount(), 8) << c.what;
        EXPECT_EQ(box.TopIndex(), 0) << c.what;
        EXPECT_EQ(box.ListIndex(), 2) << c.what;
        EXPECT_EQ(box.List(7), "item 7") << c.what;
    }
    debug.clear();
    box.setTopIndex(8);
    EXPECT_TRUE(debug.lines().join('\n').contains(
        "Error 380: Invalid property value\r\nin RichListBox.SuperListBox.TopIndex.\r\nThe error occured at line: 100"));
}

TEST_F(ListBoxFixture, AddingShowsNothingUntilRefreshAndKeepsTheSelectedIndex) {
    for (int i = 0; i < 101; ++i) {
        QString item = QStringLiteral("n%1").arg(i);
        box.AddItem(item);
    }
    EXPECT_EQ(box.ListCount(), 101);
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_EQ(box.List(100), "n100");
    box.Refresh();
    EXPECT_EQ(shownRows().first(), "n0");

    box.setListIndex(3);
    QString first = QStringLiteral("new");
    box.AddItem(first, 0);
    EXPECT_EQ(box.ListIndex(), 3);
    EXPECT_EQ(box.Text(), "n2");
    EXPECT_EQ(box.List(0), "new");

    box.RemoveItem(3);  // the selected item: the index stays
    EXPECT_EQ(box.ListIndex(), 3);
    EXPECT_EQ(box.Text(), "n3");
}

TEST_F(ListBoxFixture, ShrinkingBringsTheWindowAndTheSelectionBack) {
    fill(10);
    box.setListIndex(9);
    box.setTopIndex(9);
    box.RemoveItem(9);
    box.RemoveItem(8);
    box.Refresh();
    EXPECT_EQ(box.TopIndex(), 7);
    EXPECT_EQ(box.ListIndex(), -1);
    EXPECT_EQ(box.list1()->currentRow(), -1);
    EXPECT_EQ(shownRows(), QStringList{"item 7"});
    box.Clear();
    EXPECT_EQ(box.TopIndex(), 0);
    EXPECT_TRUE(shownRows().isEmpty());
}

TEST_F(ListBoxFixture, SearchBeginsAfterTheSelectionAndWraps) {
    for (const char* text : {"Alpha", "beta", "alphabet", "Gamma", "a"}) {
        QString item = QString::fromLatin1(text);
        box.AddItem(item);
    }
    box.Refresh();
    EXPECT_EQ(box.Search("alpha", true), 2);  // no selection: item 0 is tested last
    EXPECT_EQ(box.Search("ALPHA"), 0);        // whole text, case ignored
    box.setListIndex(2);
    EXPECT_EQ(box.Search("alpha", true), 0);  // wraps round
    EXPECT_EQ(box.Search("alphabet"), 2);     // the selected item is tested last
    EXPECT_EQ(box.Search("delta", true), -1);
    EXPECT_EQ(box.Search(QString(), true), 3);
    EXPECT_EQ(box.ListIndex(), 2);
}

TEST_F(ListBoxFixture, TypeAheadScrollsAFoundItemIntoTheFirstRow) {
    fill(20);
    QString letter = QStringLiteral("q"), word = QStringLiteral("quince");
    box.AddItem(letter, 15);
    box.AddItem(word, 2);  // begins with the letter but is not it
    box.Refresh();
    QTest::keyClick(box.list1(), Qt::Key_Q);
    EXPECT_EQ(box.ListIndex(), 16);
    EXPECT_EQ(box.TopIndex(), 16);
    EXPECT_EQ(shownRows().first(), "q");
}

TEST_F(ListBoxFixture, AVirtualListAsksOncePerShownRow) {
    QList<qint32> asked;
    auto sub = box.GetItem.subscribe([&](qint32 index, QString& item) {
        asked << index;
        item = QStringLiteral("v%1").arg(index);
    });
    box.setListCount(1000);
    EXPECT_EQ(asked, (QList<qint32>{0, 1, 2, 3, 4}));
    asked.clear();
    box.setListIndex(2);  // a move of the selection alone rebuilds nothing
    EXPECT_TRUE(asked.isEmpty());
    box.vscroll1()->setValue(1);
    EXPECT_EQ(asked, (QList<qint32>{1, 2, 3, 4, 5}));
    EXPECT_EQ(box.Text(), "v2");

    // The row's own text, until the next rebuild.
    box.setList(2, "written");
    EXPECT_EQ(shownRows()[2], "written");
    EXPECT_EQ(box.List(3), "v3");
    box.setTopIndex(0);
    box.setTopIndex(1);
    EXPECT_EQ(shownRows()[2], "v3");
}

TEST_F(ListBoxFixture, TheToolTipShowsTheRowUnderThePointer) {
    fill(2);
    const QRect second = box.list1()->visualItemRect(box.list1()->item(1));
    QTest::mouseMove(box.list1()->viewport(), second.center());
    EXPECT_EQ(box.list1()->toolTip(), "item 1");
    QTest::mouseMove(box.list1()->viewport(), QPoint(5, second.bottom() + 3 * second.height()));
    EXPECT_EQ(box.list1()->toolTip(), QString());
}

TEST_F(ListBoxFixture, EventsReachTheHostWithTheirArguments) {
    fill(3);
    int clicks = 0;
    qint16 keyDown = 0;
    auto click = box.Click.subscribe([&] { ++clicks; });
    auto down = box.KeyDown.subscribe([&](qint16& code, qint16&) { keyDown = code; });
    QTest::mouseClick(box.list1()->viewport(), Qt::LeftButton, {},
                      box.list1()->visualItemRect(box.list1()->item(1)).center());
    EXPECT_EQ(box.ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(box.list1(), Qt::Key_Down);
    EXPECT_EQ(keyDown, 40);
    EXPECT_EQ(box.ListIndex(), 2);
}

// A row pressed with the mouse is chosen and the list keeps the keyboard while the button is
// down: the release that follows is the list's, and the field after it in the window never
// gets the focus.
TEST_F(ListBoxFixture, APressedRowKeepsTheFocusInTheListUntilTheRelease) {
    auto* next = new QLineEdit(&box);  // the next field a hidden list would hand its focus to
    next->show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    fill(3);
    box.list1()->setFocus();
    int released = 0;
    auto up = box.MouseUp.subscribe([&](qint16&, qint16&, float&, float&) { ++released; });
    const QPoint row = box.list1()->visualItemRect(box.list1()->item(2)).center();
    QTest::mousePress(box.list1()->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(box.ListIndex(), 2);
    EXPECT_TRUE(box.list1()->hasFocus()) << "the press handed the focus to " << qPrintable(QApplication::focusWidget()->objectName());
    QTest::qWait(200);
    QTest::mouseRelease(box.list1()->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(next->hasFocus());
    EXPECT_EQ(shownRows(), (QStringList{"item 0", "item 1", "item 2"}));
}

TEST_F(ListBoxFixture, EnabledAndFontAndStoredProperties) {
    box.setEnabled(false);
    fill(9);
    EXPECT_FALSE(box.list1()->isEnabled());
    EXPECT_TRUE(box.vscroll1()->isEnabled());

    QFont large = box.Font();
    large.setPointSize(large.pointSize() * 2);
    box.setFont(large);
    EXPECT_LT(box.VisibleCount(), rows);
    EXPECT_EQ(shownRows().size(), rows);  // no redraw until the next rebuild

    SuperListBox loaded;
    loaded.ReadProperties({{"Enabled", false}, {"BackColor", qint64(0xFF)}});
    EXPECT_FALSE(loaded.list1()->isEnabled());
    EXPECT_TRUE(loaded.vscroll1()->isEnabled());
    EXPECT_EQ(loaded.WriteProperties().value("BackColor").toLongLong(), 0xFF);
    EXPECT_EQ(loaded.WriteProperties().value("ForeColor").toLongLong(), 0x80000008);
}

TEST_F(ListBoxFixture, MembersAnswerByDispatchIdentifier) {
    box.Invoke(SuperListBox::dispAddItem, DispatchKind::Method, {"one"});
    box.Invoke(SuperListBox::dispAddItem, DispatchKind::Method, {"zero", 0});
    box.Invoke(SuperListBox::dispRefresh, DispatchKind::Method);
    box.Invoke(SuperListBox::dispListIndex, DispatchKind::PropertyLet, {1});
    EXPECT_EQ(box.Invoke(SuperListBox::dispListCount, DispatchKind::PropertyGet).toInt(), 2);
    EXPECT_EQ(box.Invoke(SuperListBox::dispText, DispatchKind::PropertyGet).toString(), "one");
    EXPECT_EQ(box.Invoke(SuperListBox::dispList, DispatchKind::PropertyGet, {0}).toString(), "zero");
    EXPECT_NE(box.Invoke(SuperListBox::dispHwnd, DispatchKind::PropertyGet).toInt(), 0);
    EXPECT_THROW(box.Invoke(0x12345, DispatchKind::Method), rt::Error);
}

TEST(SuperListBoxCreation, AFormCreatesItByItsName) {
    RichListBox::registerControl();
    forms::Form form;
    forms::Control& control = form.Add("RichListBoxV10.SuperListBox", "lstNames");
    ASSERT_NE(control.as<SuperListBox>(), nullptr);
}

// Placed while its window is hidden, as a control's layout places it, the box shows as many
// rows as fit and its bar runs down its right edge once the window shows: the list's own
// inner area is laid out only then.
TEST(SuperListBox, PlacedBeforeItsWindowShowsTheBoxFillsWithRowsAndItsBar) {
    QWidget window;
    auto* placed = new SuperListBox(&window);
    for (QString name : {QStringLiteral("Adler, Ruth"), QStringLiteral("Brandt, Samuel"), QStringLiteral("Okafor, Ada")})
        placed->AddItem(name);
    placed->Refresh();
    placed->setGeometry(8, 40, 448, 117);
    window.show();
    EXPECT_EQ(placed->list1()->count(), 3);
    EXPECT_EQ(placed->list1()->geometry(), QRect(0, 0, 448, 117));
    const QRect inside = placed->list1()->contentsRect();
    EXPECT_EQ(placed->vscroll1()->geometry().right(), inside.right());
    EXPECT_EQ(placed->vscroll1()->height(), inside.height());
    EXPECT_EQ(placed->VisibleCount(), inside.height() / (placed->list1()->fontMetrics().height() + 2));
}

// An empty box on a hidden panel gets its first size while its window is drawn for another
// widget (a status line repainted at once): the toolkit holds the box's updates while that
// size arrives. Shown later, still empty, the box paints its own background over what the
// window showed there before.
TEST(SuperListBox, AnEmptyBoxFirstSizedWhileItsWindowIsDrawnPaintsWhenShown) {
    QWidget window;
    QPalette under = window.palette();
    under.setColor(QPalette::Window, Qt::red);
    window.setPalette(under);
    window.resize(500, 200);
    auto* status = new QLabel(QStringLiteral("Status"), &window);
    status->setGeometry(0, 180, 500, 20);
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 0, 500, 170);
    panel->hide();
    auto* empty = new SuperListBox(panel);
    empty->setGeometry(8, 40, 448, 117);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPixmap line(status->size());
    status->render(&line);
    panel->show();
    QTest::qWait(50);

    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    const QWidget& inside = *empty->list1()->viewport();
    const QColor background = inside.palette().color(QPalette::Base);
    const QRect area(inside.mapTo(&window, QPoint()), inside.size());
    int other = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x < area.right() - empty->vscroll1()->width(); ++x)
            if (shown.pixelColor(x, y) != background) ++other;
    EXPECT_EQ(other, 0) << "pixels of the list's inner area that are not its background";
}
