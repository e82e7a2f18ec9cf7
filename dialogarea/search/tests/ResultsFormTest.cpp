// The results window: its size on the screen, the choice keys, the sort keys, OK, Cancel
// and the close box.
#include "SearchFakes.h"

#include "dialogarea/search/clsSearchInstance.h"

#include "platform/forms/Twips.h"
#include "platform/win/Machine.h"

#include <QLabel>
#include <QTest>

namespace searchtest {
namespace {

class ResultsFormTest : public SearchTest {
protected:
    ResultsFormTest() : instance(host) {
        instance.Init(answer.columns(21, "<isSearchMultiSelect>Y</isSearchMultiSelect>"), false);
        // Row 1 sorts first by columns up to 10, row 2 by the later ones.
        QMap<int, QString> first, second;
        for (int i = 1; i <= 21; ++i) {
            first[i] = i <= 10 ? QStringLiteral("a%1").arg(i) : QStringLiteral("z%1").arg(i);
            second[i] = i <= 10 ? QStringLiteral("z%1").arg(i) : QStringLiteral("a%1").arg(i);
        }
        instance.LoadResults(answer.rows({{first, "N"}, {second, "N"}}));
        ResultIsSelected = form().ResultIsSelected.subscribe([this] { ++chosen; });
        form().show();
    }
    search::frmSearchResults& form() { return instance.Form(); }
    // The load number of the row shown first.
    qint32 topRow() { return form().Grid().RowData(1); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(&form().Grid(), key, modifiers); }

    ResultsAnswer answer;
    search::clsSearchInstance instance;
    com::Subscription ResultIsSelected;
    int chosen = 0;
};

TEST_F(ResultsFormTest, TheWindowSpansTheScreen) {
    const search::ResultsLayout wide = search::resultsLayout(1920, 17, 17, 15);
    EXPECT_EQ(wide.width, 28512);
    EXPECT_EQ(wide.left, 144);
    EXPECT_EQ(wide.gridWidth, 28107);
    EXPECT_EQ(wide.scrollBarHeight, 255);
    // The window made for this screen, to the pixel.
    const search::ResultsLayout here = search::resultsLayout(win::GetSystemMetrics(win::SM_CXSCREEN), 17, 17, 15);
    EXPECT_NEAR(form().Width(), here.width, 15);
    EXPECT_NEAR(form().controls().Item("flexSearchResults").Width(), here.gridWidth, 15);
    EXPECT_NEAR(form().controls().Item("cmdOK").Top(), 8400 + 255, 15);
    EXPECT_NEAR(form().Height(), 8880 + 255, 15);
    // Its title bar and buttons on the screen: the window grew up from where it was centred.
    const double screenHeight = win::GetSystemMetrics(win::SM_CYSCREEN) * forms::twipsPerPixel();
    EXPECT_GE(form().Top(), 0);
    if (form().Height() <= screenHeight) { EXPECT_LE(form().Top() + form().Height(), screenHeight); }
    // The hint lines show whole, left of the buttons and inside the window.
    const QRect ok = form().controls().Item("cmdOK").widget()->geometry();
    for (const char* name : {"Label1", "Label2"}) {
        const auto* hint = qobject_cast<QLabel*>(form().controls().Item(name).widget());
        ASSERT_NE(hint, nullptr);
        EXPECT_GE(hint->x(), 0) << name;
        EXPECT_FALSE(hint->geometry().intersects(ok)) << name;
        EXPECT_LE(hint->fontMetrics().horizontalAdvance(hint->text()), hint->width()) << name;
    }
}

TEST_F(ResultsFormTest, CtrlDigitsSortByTheNumberedColumns) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        qint32 firstRow;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ControlModifier | Qt::ShiftModifier;
    for (const Case& c : {Case{Qt::Key_0, ctrl, 1},                              // column 10
                          Case{Qt::Key_5, shift, 2},                             // column 15
                          Case{Qt::Key_0, shift, 2},                             // column 20
                          Case{Qt::Key_3, ctrl | Qt::KeypadModifier, 1}}) {      // the pad's 3
        key(Qt::Key_1, ctrl);  // column 1 ascending leaves row 1 on top
        key(Qt::Key_1, ctrl);  // and again: descending
        ASSERT_EQ(topRow(), 2);
        key(c.key, c.modifiers);
        EXPECT_EQ(topRow(), c.firstRow) << int(c.key);
    }
    key(Qt::Key_A, ctrl);  // nothing
    EXPECT_EQ(chosen, 0);
}

TEST_F(ResultsFormTest, SpaceChoosesAndOkAppliesOnlyWhatWasChosen) {
    prompts.answer(7);  // No
    form().cmdOK_Click();
    EXPECT_TRUE(form().isVisible());
    prompts.answer(6);  // Yes
    key(Qt::Key_Return, Qt::NoModifier);  // Enter in the grid is OK
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(boxTexts().size(), 2);
    EXPECT_TRUE(host.statuses.isEmpty());

    form().show();
    form().FlexGrid().HighlightRow(1);
    key(Qt::Key_Space, Qt::NoModifier);
    EXPECT_TRUE(form().FlexGrid().RowIsSelected(1, false));
    key(Qt::Key_Space, Qt::NoModifier);
    EXPECT_FALSE(form().FlexGrid().RowIsSelected(1, false));
    key(Qt::Key_Space, Qt::NoModifier);
    key(Qt::Key_O, Qt::AltModifier);  // one press applies once
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(host.statuses, QStringList{"Applying selected results to dictation header..."});
}

TEST_F(ResultsFormTest, AChoiceTheOwnerDidNotTakeShowsNoProgress) {
    search::frmSearchResults alone(host);
    int raised = 0;
    com::Subscription owner = alone.ResultIsSelected.subscribe([&] { ++raised; });  // keeps the window up
    alone.FlexGrid().CreateColumnMap(answer.columns(2), false);
    alone.FlexGrid().Init(alone.Grid(), nullptr, true);
    alone.FlexGrid().SetGridCellValue(1, 1, QStringLiteral("x"));
    alone.FlexGrid().SelectRow(true, 1);
    alone.show();
    alone.cmdOK_Click();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(alone.isVisible());
    EXPECT_TRUE(host.statuses.isEmpty());
}

TEST_F(ResultsFormTest, CancelAndTheCloseBoxHideWithoutUnloading) {
    key(Qt::Key_Alt, Qt::AltModifier);  // Alt alone does nothing
    EXPECT_TRUE(form().isVisible());
    key(Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(form().isVisible());
    form().show();
    EXPECT_FALSE(form().Unload(forms::FormControlMenu));
    EXPECT_FALSE(form().isVisible());
    EXPECT_TRUE(form().isLoaded());
    EXPECT_EQ(chosen, 0);
}

}  // namespace
}  // namespace searchtest
