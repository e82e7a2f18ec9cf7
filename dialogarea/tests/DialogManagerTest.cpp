// The dialog manager: switching, the previous and default dialog, the focus decision, the
// framer's flag and the confirm warning.
#include "DialogFakes.h"

#include <QRegularExpression>

namespace dialogtest {
namespace {

class DialogManagerTest : public AreaTest {
protected:
    void SetUp() override { start(); }
};

TEST_F(DialogManagerTest, ShowKeepsThePreviousDialogAndHiddenReportsHeightZero) {
    show(1);
    EXPECT_TRUE(calls.has("header focus"));  // the first show always takes the focus
    show(3);
    EXPECT_EQ(dialog().CurrentDialogType(), 3);
    EXPECT_EQ(dialog().PreviousDialogType(), 1);
    EXPECT_TRUE(calls.has("header hide"));
    show(0);
    EXPECT_EQ(dialog().CurrentDialogType(), 0);
    EXPECT_EQ(dialog().PreviousDialogType(), 3);
    EXPECT_EQ(heights.last(), 0.0f);
    EXPECT_EQ(controller.GetCurrentDialogHeight(), 0.0f);
    EXPECT_TRUE(calls.has("ShowSplitLabel false"));
}

TEST_F(DialogManagerTest, PreviousDialogFallsBackToTheDefaultWhichTheReviewInitialisationMoves) {
    show(5);
    EXPECT_EQ(dialog().CurrentDialogType(), 1);
    EXPECT_EQ(heights.size(), 2);  // the inner request and its own
    EXPECT_EQ(calls.list.filter(QRegularExpression("focus|height")).last(), "header focus");

    for (const auto& [qaInterface, expected] : {std::pair{2, 10}, std::pair{1, 9}}) {
        state.console.qaReview = qaInterface;
        start();
        controller.InitializeQAGradingCriteria("grading.xml");
        EXPECT_EQ(dialog().DefaultDialogType(), expected);
        controller.InitializeQAGradingCriteria("again.xml");  // creates nothing new
        show(5);
        EXPECT_EQ(dialog().CurrentDialogType(), expected);
    }
    EXPECT_TRUE(calls.has("v9 Init again.xml"));
}

TEST_F(DialogManagerTest, SameTypeAgainTakesTheFocusOnlyFromTheMainWindow) {
    show(1);
    calls.list.clear();
    show(1);
    EXPECT_FALSE(calls.has("header focus"));
    window.containerHasFocus = true;
    show(1);
    EXPECT_TRUE(calls.has("header focus"));
}

TEST_F(DialogManagerTest, InTheMTReviewModesTheFocusStaysInTheDocumentOrTheDisabledContactList) {
    for (WorkQueueModeType mode : {WorkQueueModeType::MTReviewOriginal, WorkQueueModeType::MTReviewCurrent}) {
        for (qint32 type : {1, 3, 7, 8, 10}) {
            state.mode = mode;
            start();
            controller.InitializeQAGradingCriteria("grading.xml");
            calls.list.clear();
            show(type);
            // The contact list shown disabled holds the keyboard itself: the report is not given it.
            EXPECT_EQ(calls.has("SetFocusOnDoc"), type != 3 && type != 8) << type;
            EXPECT_EQ(calls.list.filter(" focus").size(), 0) << type;
            if (type == 3) {
                EXPECT_TRUE(calls.has("SetToolTip The contact list dialog is disabled in MT Review and RDR modes. "
                                      "Alt-Shift-Q to show QA Header dialog."));
            }
        }
    }
    // In RDR the header is shown disabled, with the status-bar text.
    state.mode = WorkQueueModeType::RDR;
    start();
    show(1);
    EXPECT_TRUE(calls.has("header show false"));
    EXPECT_TRUE(calls.has("SetToolTip The header dialog is disabled in MT Review and RDR modes.  Alt-Shift-Q to show QA Header dialog."));
    EXPECT_TRUE(calls.has("header focus"));  // RDR keeps the normal decision
}

TEST_F(DialogManagerTest, TheFramerFlagEndsFalseWhenShowFailsOrTheReviewDialogIsMissing) {
    show(1);
    show(10);  // before the review initialisation
    EXPECT_FALSE(window.suppress);
    EXPECT_EQ(dialog().CurrentDialogType(), 1);
    EXPECT_TRUE(calls.has("Suppress true"));

    headerDialog->hasForm = false;
    EXPECT_THROW(show(2), rt::Error);
    EXPECT_FALSE(window.suppress);
}

TEST_F(DialogManagerTest, AFocusThatFailsIsLoggedAndTheFramerFlagGoesBack) {
    headerDialog->impl.failFocus = true;
    show(1);
    EXPECT_FALSE(window.suppress);
    EXPECT_TRUE(errorsLogs().contains("<member>SetFocus</member>"));
    EXPECT_EQ(dialog().CurrentDialogType(), 1);

    for (qint32 type : {0, 4, 6, 7, 8, 9, 10}) dialog().Hide(type);
    EXPECT_TRUE(calls.list.filter("hide").isEmpty());
    dialog().Hide(5);
    EXPECT_TRUE(calls.has("header form hide"));
}

TEST_F(DialogManagerTest, InsertContactAndSummary) {
    state.console.ccList = 2;
    start();
    show(7, false);
    EXPECT_TRUE(calls.has("ccnet show true 7"));  // always enabled
    EXPECT_EQ(dialog().CurrentDialogType(), 7);

    headerDialog->form.hasSummary = false;
    show(6);
    EXPECT_EQ(dialog().CurrentDialogType(), 7);
    headerDialog->form.hasSummary = true;
    show(6);
    EXPECT_EQ(dialog().CurrentDialogType(), 6);
    EXPECT_TRUE(calls.has("SetFocusOnDoc"));
}

TEST_F(DialogManagerTest, ConfirmWarningReplacesTheActionInAnyCase) {
    show(1);
    headerDialog->impl.warning = "You must either confirm or reset the following before <ACTION>. Then <action>.";
    EXPECT_EQ(dialog().ShowWaitingForConfirmWarning("uploading", nullptr), 1);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "You must either confirm or reset the following before uploading. Then uploading.");
    EXPECT_EQ(prompts.shown()[0].title, "Quillon MT");

    dialog().setAskWhetherToUpload(true);
    prompts.answer(6);
    EXPECT_EQ(dialog().ShowWaitingForConfirmWarning("x", nullptr), 6);
    EXPECT_EQ(prompts.shown()[1].title, "Quillon_MT");
    EXPECT_EQ(prompts.shown()[1].style, 4096 | 4 | 256);

    show(0);
    EXPECT_EQ(dialog().ShowWaitingForConfirmWarning("x", nullptr), 0);  // no dialog, no box
    EXPECT_EQ(prompts.shown().size(), 2u);
}

TEST_F(DialogManagerTest, LoadMovesTheDialogOutOfSightAndBack) {
    show(1);
    dialog().HideDuringLoad();
    EXPECT_EQ(headerDialog->impl.top, 9300.0f);
    heights.clear();
    dialog().ResetAfterLoad();
    EXPECT_EQ(headerDialog->impl.top, 50.0f);
    EXPECT_EQ(heights, QList<float>{1200.0f});
}

}  // namespace
}  // namespace dialogtest
