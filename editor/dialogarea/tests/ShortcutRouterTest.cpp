// The shortcut router and the review-grid commands.
#include "DialogFakes.h"

namespace dialogtest {
namespace {

// Tests here read their results from calls.list, the shared record of what the fakes were asked to
// do, and from the prompts shown. Many compare the whole list, so it has to be emptied just before
// the step under test.
class ShortcutRouterTest : public AreaTest {
protected:
    // A session with the version 10 QA header, or the version 9 review dialog.
    void review(WorkQueueModeType mode, qint32 qaInterface = 2) {
        // The mode and the interface number go into the state before start(), so the session
        // starts with them in place. The default of 2 gives the version 10 header; the tests that
        // pass 1 see calls on v9 instead.
        state.mode = mode;
        state.console.qaReview = qaInterface;
        start();
        controller.InitializeQAGradingCriteria("grading.xml");
        // Drops whatever starting up recorded, so a test sees only its own calls. Prompts are not
        // cleared here; a test that calls this in a loop must do that itself.
        calls.list.clear();
    }
};

TEST_F(ShortcutRouterTest, GradingWithoutPermissionIsRefusedInPendingListMode) {
    review(WorkQueueModeType::PendingListReview);
    state.record->SetHasMTReviewSGPermission(false);
    for (const char* action : {"ShowQAReviewCombobox", "SelectEmptyQAReviewRow", "SelectLatestQAReviewComment"})
        controller.ShowDialogFromShortCut(10, action, true);
    // One box for each of the three grading actions, and no call to a dialog: the refusal comes
    // before anything is shown or focused.
    EXPECT_EQ(boxTexts(), QStringList(3, "You do not have permissions to grade the current dictation."));
    EXPECT_TRUE(calls.list.isEmpty());
    // The pending reason row needs no grading permission, so the same record lets it through and
    // the count of boxes stays at 3.
    controller.ShowDialogFromShortCut(10, "SelectEmptyPendingReasonRow", true);
    EXPECT_TRUE(calls.has("v10 SelectEmptyPendingReasonRow"));
    EXPECT_EQ(prompts.shown().size(), 3u);
}

TEST_F(ShortcutRouterTest, ANestedCallIsTurnedAway) {
    review(WorkQueueModeType::MTReviewOriginal);
    int nested = 0;
    // The hook runs while the outer request is still showing the dialog, which is the moment when
    // a second request must be refused.
    v10->onShow = [&] {
        ++nested;
        EXPECT_TRUE(controller.InShowDialogFromShortCut());
        controller.ShowDialogFromShortCut(1, "displaying the header dialog", true);
    };
    controller.ShowDialogFromShortCut(10, "ShowQAHeaderMTReviewGrid", true);
    // Proves that the hook ran exactly once; without this the expectations inside it could be
    // passed over silently.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(dialog().CurrentDialogType(), 10);  // the nested request changed nothing
    EXPECT_FALSE(controller.InShowDialogFromShortCut());
    // The hook has to go before the next show, since it expects a request to be in progress. The
    // request refused above, type 1, now succeeds from outside, so the flag was released.
    v10->onShow = nullptr;
    controller.ShowDialogFromShortCut(1, "displaying the header dialog", true);
    EXPECT_EQ(dialog().CurrentDialogType(), 1);
}

TEST_F(ShortcutRouterTest, TheHeaderShortcutTogglesTheFocusBetweenDocumentAndHeader) {
    start();
    controller.ShowDialog(1, true, QString());
    calls.list.clear();
    // True stands for the keyboard being in the document, false for it being in the dialog. The
    // same shortcut therefore gives opposite results in the two halves.
    window.containerHasFocus = true;
    controller.ShowDialogFromShortCut(1, "displaying the header dialog", true);
    EXPECT_EQ(calls.list, QStringList{"header focus"});  // table A: the review condition fails
    calls.list.clear();
    window.containerHasFocus = false;
    controller.ShowDialogFromShortCut(1, "displaying the header dialog", true);
    EXPECT_EQ(calls.list, QStringList{"SetFocusOnDoc"});  // table B

    // Type 6 is already shown and the focus is still outside the document, yet the repeated
    // shortcut records nothing, not even a return to the text.
    headerDialog->form.hasSummary = true;
    controller.ShowDialog(6, true, QString());
    calls.list.clear();
    controller.ShowDialogFromShortCut(6, "", true);
    EXPECT_TRUE(calls.list.isEmpty());
}

TEST_F(ShortcutRouterTest, FromTheDocumentTheQAHeaderShortcutFocusesOrShowsTheGrid) {
    // In Normal mode, with the grid's dialog already shown, the shortcut only moves the focus to
    // it.
    review(WorkQueueModeType::Normal);
    controller.ShowDialog(10, true, QString());
    window.containerHasFocus = true;
    calls.list.clear();
    controller.ShowDialogFromShortCut(10, "ShowQAHeaderMTReviewGrid", true);
    EXPECT_EQ(calls.list, QStringList{"v10 focus"});

    review(WorkQueueModeType::MTReviewCurrent);
    controller.ShowDialog(10, true, QString());
    calls.list.clear();
    controller.ShowDialogFromShortCut(10, "ShowQAHeaderMTReviewGrid", true);
    EXPECT_TRUE(v10->mtVisible);
    EXPECT_TRUE(calls.has("v10 IgnoreRowFocus true"));
    // Focusing grid 0 must be the last call, so that no later step takes the keyboard away from
    // the MT-review grid.
    EXPECT_EQ(calls.list.last(), "v10 SetActiveGridFocus 0");

    // Another type shown and an action the router does not know: the version 9 dialog.
    review(WorkQueueModeType::MTReviewOriginal, 1);
    controller.ShowDialog(1, true, QString());
    controller.ShowDialogFromShortCut(1, "unknown", false);
    EXPECT_EQ(dialog().CurrentDialogType(), 9);
    EXPECT_TRUE(calls.has("v9 show"));
    EXPECT_TRUE(calls.has("v9 MoveFromBookMarkCell"));
}

TEST_F(ShortcutRouterTest, AnotherDialogOpensTheGridOfTheAction) {
    review(WorkQueueModeType::MTReviewOriginal);
    controller.ShowDialogFromShortCut(10, "SelectEmptyQAReviewRow", true);
    // The order matters: the grid is chosen before the dialog is shown, and the row is selected
    // before the focus goes to the grid.
    const QStringList expected{"v10 ToggleMTReviewDisplay false", "v10 SetActiveGrid 0", "v10 show true",
                               "v10 SelectEmptyMTReviewRow", "v10 SetActiveGridFocus 0", "v10 MoveFromBookMarkCell"};
    QStringList grid = calls.list.filter("v10 ");
    // Removes only entries equal to "v10 focus", so plain focus calls may occur any number of
    // times while "v10 SetActiveGridFocus 0" stays in the comparison.
    grid.removeAll("v10 focus");
    EXPECT_EQ(grid, expected);

    review(WorkQueueModeType::MTReviewOriginal);
    controller.ShowDialogFromShortCut(10, "ShowPendingReasonCombobox", true);
    EXPECT_TRUE(calls.has("v10 IgnoreRowFocus true"));
    // Coming from elsewhere, the focus goes to the document before the picker opens. The next test
    // covers the dialog that is already shown, where that focus call must be absent.
    EXPECT_EQ(calls.list.mid(calls.list.size() - 3),
              (QStringList{"v10 SetActiveGrid 1", "SetFocusOnDoc", "v10 ShowPendingReasonSmartComboBox"}));
}

// A picker key pressed in the dialog (a grid, the comment being typed) opens the picker at
// once and leaves the keyboard where it was, for the picker to give back; with its condition
// failing the focus goes to the text.
TEST_F(ShortcutRouterTest, APickerKeyInTheDialogOpensThePicker) {
    review(WorkQueueModeType::PendingListReview);
    state.record->SetHasMTReviewSGPermission(true);
    controller.ShowDialog(10, true, QString());
    v10->mtVisible = true;
    window.containerHasFocus = false;
    const std::pair<const char*, QStringList> keys[] = {
        {"ShowQAReviewCombobox", {"v10 SetActiveGrid 0", "v10 ShowMTReviewSmartComboBox"}},
        {"ShowPendingReasonCombobox", {"v10 SetActiveGrid 1", "v10 ShowPendingReasonSmartComboBox"}}};
    for (const auto& [action, expected] : keys) {
        calls.list.clear();
        controller.ShowDialogFromShortCut(10, action, true);
        QStringList steps = calls.list;
        // SetFocusOnDoc is kept along with the v10 calls so that an unwanted one makes the
        // comparison fail.
        steps.removeIf([](const QString& c) { return c != "SetFocusOnDoc" && !c.startsWith("v10 "); });
        EXPECT_EQ(steps, expected) << action;
    }
    // Makes the condition for the grading picker fail while the dialog and the focus stay as they
    // were.
    state.enabledForMTReview = false;
    calls.list.clear();
    controller.ShowDialogFromShortCut(10, "ShowQAReviewCombobox", true);
    EXPECT_FALSE(calls.has("v10 ShowMTReviewSmartComboBox"));
    EXPECT_TRUE(calls.has("SetFocusOnDoc"));
}

TEST_F(ShortcutRouterTest, SwitchingGridsOrBackToTheDocument) {
    review(WorkQueueModeType::MTReviewOriginal);
    v10->activeGrid = 1;
    // Asking for the grid that is already active, 1 here, means going back to the document. Asking
    // for 0 next displays the MT-review grid and focuses it.
    controller.SwitchQAHeaderFocus(1);
    EXPECT_EQ(calls.list, QStringList{"SetFocusOnDoc"});
    calls.list.clear();
    controller.SwitchQAHeaderFocus(0);
    EXPECT_EQ(calls.list, (QStringList{"v10 ToggleMTReviewDisplay true", "v10 SetActiveGridFocus 0", "v10 MoveFromBookMarkCell"}));
}

TEST_F(ShortcutRouterTest, ReviseGradingScoreRefusesOnesOwnWork) {
    // An empty message marks the case where grading goes ahead: no box, and the call reaches v10.
    // Any other message must be the only box, with no such call.
    struct Case {
        WorkQueueModeType mode;
        QString uploader;
        bool permitted;
        QString message;
    };
    const QString name = "'Revise Grading Score' is not available ";
    const Case cases[] = {
        {WorkQueueModeType::RDR, "Jane Doe", true, name + "(you cannot grade your own work)."},
        {WorkQueueModeType::RDR, "John Roe", false, name + "(insufficient privileges)."},
        {WorkQueueModeType::Normal, "John Roe", true, name + "in Transcription Mode."},
        {WorkQueueModeType::MTReviewCurrent, "John Roe", true, name + "in MT Review of Current Mode."},
        {WorkQueueModeType::RDR, "John Roe", true, QString()},
    };
    for (const Case& c : cases) {
        review(c.mode);
        // Without this the boxes of earlier rows would pile up and the second row would already
        // see two.
        prompts.clear();
        state.record->SetDocumentUploadFullName(c.uploader);
        state.canViewOthers = c.permitted;
        controller.ReviseGradingScore();
        EXPECT_EQ(boxTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.uploader.toStdString();
        EXPECT_EQ(calls.has("v10 ReviseGradingScore"), c.message.isEmpty());
    }
}

TEST_F(ShortcutRouterTest, ResolvingNeedsOneBookmarkInTheDocumentOrThePendingReasonGrid) {
    review(WorkQueueModeType::Normal);
    // With the focus in the document the bookmark comes from the selection; none is set yet, so
    // the box appears. Once one is set, its name is passed on.
    window.containerHasFocus = true;
    controller.ResolveSelectedPendingReason();
    EXPECT_EQ(boxTexts(), QStringList{"Either no bookmarks or more then one bookmark was included in the selection.  "
                                      "Please include only one bookmark in your selection."});
    session.bookmark = "NorvanePR_3";
    controller.ResolveSelectedPendingReason();
    EXPECT_TRUE(calls.has("v10 ResolveSelectedPendingReason [NorvanePR_3]"));

    // Outside the document the active grid decides. Grid 1 gets the call with an empty name
    // although session.bookmark is still set, so the selection is not used here.
    window.containerHasFocus = false;
    calls.list.clear();
    controller.ResolveSelectedPendingReason();  // the MT-review grid: nothing
    EXPECT_TRUE(calls.list.isEmpty());
    v10->activeGrid = 1;
    controller.ResolveSelectedPendingReason();
    EXPECT_TRUE(calls.has("v10 ResolveSelectedPendingReason []"));
    // The single box is the one from the first call; neither grid request adds another.
    EXPECT_EQ(prompts.shown().size(), 1u);
}

TEST_F(ShortcutRouterTest, GridQueriesWithoutTheirDialogAnswerFalseAndLog) {
    review(WorkQueueModeType::MTReviewOriginal, 1);
    // This query needs the version 10 dialog, so with version 9 it answers false and leaves an
    // error in the log. The QA query below is answered true.
    EXPECT_FALSE(controller.MTReviewGridIsEmpty());
    EXPECT_TRUE(errorsLogs().contains("<member>MTReviewGridIsEmpty</member>"));
    EXPECT_TRUE(controller.QAReviewGridIsEmpty());
    controller.SaveMTReviewXML();  // no version 10 dialog: nothing
    controller.SaveQAReviewXML();
    // The exact list shows that SaveMTReviewXML and both queries recorded nothing.
    EXPECT_EQ(calls.list, QStringList{"v9 SaveXML"});
}

}  // namespace
}  // namespace dialogtest
