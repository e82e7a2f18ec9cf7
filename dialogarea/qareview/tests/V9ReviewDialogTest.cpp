// The version-9 review dialog: its control on the host form, the toolbar's review tools by
// work-queue mode, the picker under the text cursor and a pick that shows the dialog again.
#include "V9ReviewFakes.h"
#include "dialogarea/qareview/clsV9QAReviewDialog.h"
#include "dialogarea/qareview/ctlV9QAReview.h"
#include "dialogarea/search/tests/SearchFakes.h"
#include "platform/forms/Control.h"
#include "platform/reviewgrid/HeaderCtl.h"
#include "platform/win/Windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace v9test {
namespace {

// Builds the whole dialog over the fakes. Its control is placed on the fixture's container form,
// so that form has to be set up before dialog() is called.
class V9DialogTest : public V9Test {
protected:
    // The dialog owns the implementation. The pointer handed out through impl is only for looking
    // at it and is good no longer than the dialog lives.
    std::unique_ptr<clsV9QAReviewDialog> dialog(searchtest::RecordingDialogImpl** impl = nullptr) {
        auto made = std::make_unique<searchtest::RecordingDialogImpl>();
        if (impl) *impl = made.get();
        return std::make_unique<clsV9QAReviewDialog>(state, host, std::move(made));
    }
    // Keeps the toolbar calls in their order and drops the five characters of "tool ", so "tool
    // 146 0" becomes "146 0", tool 146 hidden.
    QStringList tools() const {
        QStringList out;
        for (const QString& call : calls.list)
            if (call.startsWith("tool ")) out << call.mid(5);
        return out;
    }
};

TEST_F(V9DialogTest, CreationAddsTheHiddenControlAndResetsTheState) {
    searchtest::RecordingDialogImpl* impl = nullptr;
    const auto d = dialog(&impl);
    EXPECT_NO_THROW(form.controls().Item("ctlV9QAReview"));
    EXPECT_TRUE(d->Extender().widget()->isHidden());
    EXPECT_EQ(impl->type, 9);
    EXPECT_FALSE(impl->waiting);
    EXPECT_EQ(impl->warning, QString());
    EXPECT_EQ(&d->Implementation(), impl);

    // The flag is set by hand first, so the check shows that InitDisplay resets it for each
    // dictation and not just the creation.
    impl->waiting = true;
    d->InitDisplay();
    EXPECT_FALSE(impl->waiting);
    EXPECT_EQ(host.grid->gradesFile, appPath() + "/Downloads/Local_4711.qag");
}

// Tools 146 and 132 are hidden in all six cases. The review modes hide further ones and show 146
// as the last step, so the order of the calls matters as well as their number.
TEST_F(V9DialogTest, ToolsAndPickerFollowTheWorkQueueMode) {
    const struct {
        WorkQueueModeType mode;
        QStringList tools;
        bool picker;
    } cases[] = {
        {WorkQueueModeType::Normal, {"146 0", "132 0"}, false},
        {WorkQueueModeType::PendingListReview, {"146 0", "132 0"}, false},
        {WorkQueueModeType::MTReviewOriginal, {"146 0", "132 0", "37 0", "146 1"}, true},
        {WorkQueueModeType::MTReviewCurrent, {"146 0", "132 0", "37 0", "146 1"}, true},
        {WorkQueueModeType::RDR,
         {"146 0", "132 0", "37 0", "150 0", "145 0", "148 0", "151 0", "152 0", "153 0", "146 1"},
         true},
    };
    for (const auto& c : cases) {
        // Each dialog on a host form of its own.
        forms::Form host_form;
        // The container is pointed at the new form before the dialog is made. As the form is
        // declared first, it is destroyed after the dialog whose control stands on it.
        container.Init(host_form);
        calls.list.clear();
        host.mode = c.mode;
        const auto d = dialog();
        d->Init("criteria.xml");
        EXPECT_EQ(tools(), c.tools) << qint32(c.mode);
        EXPECT_EQ(d->Criteria() != nullptr, c.picker) << qint32(c.mode);
        if (c.picker) {
            // The picker gets its file and its mode before it is told to load the list.
            EXPECT_TRUE(calls.list.join(",").contains("InitGradingCriteria criteria.xml,EnhancedMode 0,LoadCriteriaList"));
        }
    }
}

// Each Init with a criteria file makes a new picker, and Criteria() must return the latest one,
// not the first.
TEST_F(V9DialogTest, ASecondCriteriaFileReplacesThePicker) {
    const auto d = dialog();
    d->Init("first.xml");
    d->Init("second.xml");
    EXPECT_EQ(host.pickersMade, 2);
    EXPECT_EQ(d->Criteria(), host.picker);
    EXPECT_TRUE(calls.list.contains("InitGradingCriteria second.xml"));
}

TEST_F(V9DialogTest, ThePickerOpensUnderTheSelectedLineWithAnEmptyFilter) {
    const auto d = dialog();
    d->Init("criteria.xml");
    doc->Range(0, 0)->InsertBefore("Hello world\rsecond line");
    doc->ActiveWindow()->widget()->resize(600, 400);
    // The second line begins at 12, behind the eleven letters and the paragraph mark, so 14 to 20
    // lies inside it.
    selection().SetRange(14, 20);
    qint32 left = 0, top = 0, width = 0, height = 0;
    doc->ActiveWindow()->GetPoint(left, top, width, height, selection().Range());
    calls.list.clear();
    d->ShowSmartComboBox();
    QRect rect;
    ASSERT_TRUE(win::GetWindowRect(host.picker->window, rect));
    // The window's top is the line's top plus its height, which puts it directly below the text.
    // The width is the picker's FormWidth of 320; the height is 18, not its FormHeight of 200.
    EXPECT_EQ(rect, QRect(left, top + height, 320, 18));
    EXPECT_EQ(calls.list, (QStringList{"SetFilterText []", "ShowList"}));
}

TEST_F(V9DialogTest, APickAlwaysShowsTheDialogAgain) {
    const auto d = dialog();
    d->Init("criteria.xml");
    // The grid now refuses the row with an error, and the dialog must still be shown: type 9,
    // enabled, with an empty first field.
    host.grid->failAdd = true;
    calls.list.clear();
    host.picker->criteriaSelected.fire("Spelling");
    EXPECT_EQ(calls.list, (QStringList{"AddRowFromSelection Spelling", "ShowDialog 9 1 []"}));
}

TEST_F(V9DialogTest, WithoutAPickerOrDocumentNothingIsShown) {
    // Normal mode makes no picker, so the request ends in a log entry, with no prompt and no list.
    host.mode = WorkQueueModeType::Normal;
    const auto d = dialog();
    d->Init("criteria.xml");
    calls.list.clear();
    d->ShowSmartComboBox();
    EXPECT_TRUE(calls.list.isEmpty());
    EXPECT_TRUE(errorsLogs().contains("ShowComoboBox"));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(V9DialogTest, CommandsReachTheControl) {
    searchtest::RecordingDialogImpl* impl = nullptr;
    const auto d = dialog(&impl);
    d->Init("criteria.xml");
    calls.list.clear();
    d->SelectEmptyRow();
    d->SelectLatestComment();
    d->MoveFromBookMarkCell();
    d->SaveXML();
    d->LoadXML();
    // The "grid SetFocus" comes from the dialog's answer to the control's focus event and falls
    // while the switch is still on. Saving is two calls, SaveXml and then FinishSave.
    EXPECT_EQ(calls.list, (QStringList{"framer switch 1", "SelectEmptyRow", "framer switch 0", "framer switch 1",
                                       "SelectLatestComment", "grid SetFocus", "framer switch 0", "LeaveBookmarkCell",
                                       "SaveXml", "FinishSave", "LoadXml"}));
    d->Show();
    EXPECT_FALSE(d->Extender().widget()->isHidden());
    impl->Fire_HideDialog();
    EXPECT_TRUE(d->Extender().widget()->isHidden());
    impl->Fire_Enabled(false);
    EXPECT_FALSE(d->Extender().widget()->isEnabled());
}

// Picked from the grid that had the keyboard, the keyboard goes back to that grid, though the
// dialog area gives it to the document as the dialog shows again.
TEST_F(V9DialogTest, APickFromTheGridGivesTheKeyboardBackToTheGrid) {
    // The grid class has to be registered before the dialog is built, because the grid is made by
    // its identifier.
    reviewgrid::registerHeaderCtl();
    host.realGrid = true;
    const auto d = dialog();
    d->Init("criteria.xml");
    auto* documentView = new QLineEdit(&form);
    host.documentView = documentView;
    d->Show();
    form.show();
    form.activateWindow();
    // Qt gives the keyboard only to a widget in the active window, so the test waits for that
    // before it sets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget* grid = d->Extender().widget();
    grid->setFocus();
    // The focus may land on a child of the grid, so the widget that really has it is remembered
    // for the comparison.
    QWidget* cell = QApplication::focusWidget();
    ASSERT_TRUE(cell && (cell == grid || grid->isAncestorOf(cell)));
    d->ShowSmartComboBox();
    host.picker->criteriaSelected.fire("Spelling");
    // The focus may come back only after further events have run, so the test keeps them going for
    // up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == cell; }, 2000))
        << "the keyboard went to " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
}

}  // namespace
}  // namespace v9test
