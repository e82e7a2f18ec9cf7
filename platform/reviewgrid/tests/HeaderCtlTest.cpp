// The version-9 grading grid: made by its identifier, graded by mouse and key in its table,
// its events in the order the user's edits raise them, and its grades file.
#include "platform/com/Factory.h"
#include "platform/reviewgrid/HeaderCtl.h"
#include "platform/runtime/Error.h"
#include "tests/support/TempFolder.h"

#include "GridUser.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <vector>

namespace reviewgrid {
namespace {

TEST(HeaderCtlTest, ItIsMadeByItsIdentifierAndGoesWithItsObjectOrItsWindow) {
    const QString id = QString::fromLatin1(HeaderCtl::progId);
    com::unregisterClass(id);
    try {
        com::createObject(id);
        FAIL() << "made without a registration";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 429);
    }
    registerHeaderCtl();
    QPointer<HeaderCtl> grid;
    {
        const auto object = com::create<HeaderCtlObject>(id);
        grid = object->grid();
        ASSERT_TRUE(grid);
    }
    EXPECT_FALSE(grid);  // the object took its grid with it

    const auto object = com::create<HeaderCtlObject>(id);
    {
        QWidget host;
        object->grid()->setParent(&host);
    }
    EXPECT_EQ(object->grid(), nullptr);  // the window took it first; the object leaves it
}

class HeaderCtlUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(600, 200);
        grid = new HeaderCtl(&window);
        grid->resize(600, 200);
        window.show();
        subs.push_back(grid->CreateBookmark.subscribe([this](const QString& n, const QString& t) { events << "create " + n + " " + t; }));
        subs.push_back(grid->RowFocus.subscribe([this](const QString& n) { events << "focus " + n; }));
        subs.push_back(grid->updatebookmark.subscribe([this](const QString& n, const QString& t) { events << "update " + n + " " + t; }));
        subs.push_back(grid->DeleteBookmark.subscribe([this](const QString& n) { events << "delete " + n; }));
        grid->setGradesXMLFile(folder.file("Local_7.qag"));
    }
    QTableWidget& table() { return *grid->findChild<QTableWidget*>(); }
    void click(qint32 row, qint32 column) { gridtest::clickCell(table(), row, column); }
    void type(const QString& text) { gridtest::typeInCell(table(), text); }

    testsupport::TempFolder folder;
    QWidget window;
    HeaderCtl* grid;
    QStringList events;
    std::vector<com::Subscription> subs;
};

TEST_F(HeaderCtlUserTest, AGradeIsPickedCommentedAndRemovedByMouseAndKey) {
    grid->AddRowFromSelection("Misspelling");
    grid->AddRowFromSelection("Omission");
    click(1, 1);
    type("left out");
    click(0, 0);
    type("Wrong word");
    QTest::keyClick(&table(), Qt::Key_Delete);
    // The text an error puts in the document stands apart from the words beside it.
    EXPECT_EQ(events, QStringList({"create norvanebkmk1 [Misspelling]", "create norvanebkmk2 [Omission]", "focus norvanebkmk2",
                                   "update norvanebkmk2 [left out]", "focus norvanebkmk1", "update norvanebkmk1 [Wrong word]",
                                   "delete norvanebkmk1"}));
    ASSERT_EQ(grid->Rows().size(), 1);
    EXPECT_EQ(grid->Rows()[0].comments, "left out");
    EXPECT_EQ(table().item(0, 1)->text(), "left out");
}

// The comment key leaves the reviewer on the latest error's comment: what is typed next is
// that comment.
TEST_F(HeaderCtlUserTest, WhatIsTypedAfterTheCommentKeyIsTheLatestErrorsComment) {
    grid->AddRowFromSelection("Misspelling");
    grid->AddRowFromSelection("Omission");
    grid->SelectLatestComment();
    table().setFocus();
    QTest::keyClick(&table(), Qt::Key_L);
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : table().findChildren<QLineEdit*>())
        if (open->isVisible()) editor = open;
    ASSERT_TRUE(editor) << "typing opened no cell";
    QTest::keyClicks(editor, "eft out");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->Rows().size(), 2);
    EXPECT_EQ(grid->Rows()[1].comments, "left out");
    EXPECT_EQ(grid->Rows()[1].description, "Omission");
    EXPECT_EQ(events.last(), "update norvanebkmk2 [left out]");
}

// A box that comes over the grid while a comment is half typed takes nothing of it: the
// comment is hers to go on with once the box goes. A window she opens to go on (the criteria
// picker's kind) takes it as typed.
TEST_F(HeaderCtlUserTest, ABoxOverAHalfTypedCommentLeavesItToBeTypedOn) {
    grid->AddRowFromSelection("Misspelling");
    grid->SelectLatestComment();
    window.activateWindow();
    table().setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&table(), Qt::Key_L);
    QLineEdit* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "typing opened no cell";
    events.clear();

    const auto over = [](QWidget& other, bool modal) {
        if (modal) other.setWindowModality(Qt::ApplicationModal);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    };
    {
        QWidget box;
        ASSERT_NO_FATAL_FAILURE(over(box, true));
        EXPECT_EQ(events, QStringList()) << "the box took the comment as typed";
        EXPECT_EQ(grid->Rows()[0].comments, "");
    }
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), editor) << "the comment's cell is closed";
    QTest::keyClicks(editor, "eft out");

    QWidget picker;
    ASSERT_NO_FATAL_FAILURE(over(picker, false));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Rows()[0].comments, "left out");
    EXPECT_EQ(events, QStringList({"update norvanebkmk1 [left out]"}));
}

// A row reached by Up or Down selects its entry in the text, as a click on it does.
TEST_F(HeaderCtlUserTest, MovingByTheArrowKeysFocusesEachRowReached) {
    grid->AddRowFromSelection("Misspelling");
    grid->AddRowFromSelection("Omission");
    table().setFocus();
    events.clear();
    QTest::keyClick(&table(), Qt::Key_Up);
    QTest::keyClick(&table(), Qt::Key_Up);  // the first row: nothing further
    QTest::keyClick(&table(), Qt::Key_Down);
    EXPECT_EQ(events, QStringList({"focus norvanebkmk1", "focus norvanebkmk2"}));
}

TEST_F(HeaderCtlUserTest, GradesAreSavedWholeAndReadAgainByTheNextGrid) {
    grid->AddRowFromSelection("Misspelling");
    grid->AddRowFromSelection("Omission");
    click(0, 1);
    type("hte for the");
    EXPECT_TRUE(grid->HasNewItems());
    grid->SaveXml();
    grid->FinishSave();
    EXPECT_FALSE(grid->HasNewItems());

    HeaderCtl next;
    next.setGradesXMLFile(folder.file("Local_7.qag"));
    next.LoadXml();
    EXPECT_EQ(next.Rows(), grid->Rows());
    EXPECT_EQ(next.Rows()[0].comments, "hte for the");
    EXPECT_EQ(next.BookmarkNames(), QStringList({"norvanebkmk1", "norvanebkmk2"}));
    // A new entry after the stored ones takes the next number.
    next.AddRowFromSelection("Style");
    EXPECT_EQ(next.BookmarkNames().last(), "norvanebkmk3");

    next.ResetGrid();  // the dictation's file goes with the rows
    EXPECT_TRUE(next.IsEmpty());
    EXPECT_THROW(next.SaveXml(), rt::Error);
}

}  // namespace
}  // namespace reviewgrid
