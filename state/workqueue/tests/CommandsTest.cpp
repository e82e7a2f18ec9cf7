// The toolbar's commands: which run, editing the selected dictation and the user's own queue.
#include "WorkQueueFixture.h"

#include "platform/forms/ListView.h"
#include "platform/forms/MenuBar.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Twips.h"
#include "shared/editorutil/modHelpFile.h"
#include "state/HoldNote/clsHoldNote.h"
#include "state/HoldNote/frmHoldNote.h"
#include "shared/trace/Context.h"
#include "requestserver/record/clsUtterances.h"
#include "state/settings/clsSettings.h"

#include <QAction>
#include <QDir>

namespace QNMTState::testing {

namespace {

// Runs the work queue window's commands, by toolbar key, menu entry or direct call, and reads
// their effect from the logs, the message boxes, the EditCall event and the state object. Most
// tests call open() first, which starts a session and shows the window, and then list(), which
// adds a dictation and refills the list. The rest covers showing the window through the state
// object, the help menu, and the pending note that editing may bring to the top.
class Commands : public WorkQueue {
protected:
    void open(WorkQueueModeType mode = WorkQueueModeType::Normal) {
        startSession(mode);
        state->Options()->setManualWorkqueueRefresh(true);
        folder.write(QStringLiteral("QueueGrid.xml"), gridFile(standardColumns()));
        QDir().mkpath(state->DownloadPath());
        host->ShowQueue(false);
        listed = std::make_shared<ReqServer::clsUtterances>();
        // Each dictation handed to the editor is recorded as its path with "|exists" or "|new".
        // The handler uses this fixture, so its subscription is kept in sinks, a member of the
        // same fixture.
        sinks.push_back(state->EditCall.subscribe([this](QString& path, bool& exists) { edits << path + (exists ? "|exists" : "|new"); }));
    }
    // Records add up in listed, so a second call shows both dictations. The row's key is built
    // from the id and the literal ".1", matching the "1" given to record(): 12 becomes "U12.1".
    void list(qint32 id, const QString& status, bool selected = true) {
        record(*listed, id, QStringLiteral("1"), {{"queueStatus", status}});
        window().FillListView(listed, {});
        window().lvUtteranceID().listItems().Item(QStringLiteral("U%1.1").arg(id))->setSelected(selected);
    }
    QStringList shownTexts() const {
        QStringList texts;
        for (const auto& box : prompts.shown()) texts << box.text;
        return texts;
    }
    std::shared_ptr<ReqServer::clsUtterances> listed;
    QStringList edits;
    std::vector<com::Subscription> sinks;
};

}  // namespace

TEST_F(Commands, AnUnknownKeyDoesNothingAndKnownOnesLogTheirInitialAction) {
    open();
    // The log is compared whole, so an unknown key may not leave even a line there.
    const QString before = summaryLog();
    window().Toolbar1_ButtonClick(QStringLiteral("NoSuchButton"));
    window().Toolbar1_ButtonMenuClick(QStringLiteral("NoSuchEntry"));
    EXPECT_EQ(summaryLog(), before);
    window().Toolbar1_ButtonClick(QStringLiteral("returnToEditor"));
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("INITIAL ACTION: RETURN TO WORD FROM GRID")));
    EXPECT_TRUE(window().isHidden());
    // The menu entry is handled although the button before it has hidden the window.
    window().Toolbar1_ButtonMenuClick(QStringLiteral("ViewAll"));
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("INITIAL ACTION: VIEWALL")));
}

TEST_F(Commands, EditSelectedNeedsADownloadedRowAndSaysWhetherItsDocumentExists) {
    open();
    // The list is still empty here, which gives the first box; dictation 12 is listed but only
    // locked, which gives the second.
    window().Toolbar1_ButtonClick(QStringLiteral("EDITSELECTED"));
    list(12, QStringLiteral("Locked"));
    window().DoEditSelected();
    EXPECT_EQ(shownTexts(), (QStringList{"Nothing to download.", "Dictation 12 is not downloaded."}));
    // The refused dictation still counts as the last edited one, because its row is noted before
    // the check.
    EXPECT_EQ(state->LastEdited(), window().lvUtteranceID().listItems().Item(QStringLiteral("U12.1"))->Index())
        << "set before the download check";
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("INITIAL ACTION: EDIT SELECTED FILE IN GRID")));
    EXPECT_TRUE(edits.isEmpty());

    list(13, QStringLiteral("Locked, Downloaded"));
    // Takes row 12 out of the selection, leaving the downloaded dictation 13 as the one to edit.
    window().lvUtteranceID().listItems().Item(QStringLiteral("U12.1"))->setSelected(false);
    // Local_13.doc does not exist yet, so the double click reports it as new. Once the file is
    // written, the same command reports the same path as existing.
    window().lvUtteranceID_DblClick();
    folder.write(QStringLiteral("Downloads/Local_13.doc"), "edited");
    window().EditSelectedFile();
    const QString path = state->DownloadPath() + QStringLiteral("/Local_13.doc");
    EXPECT_EQ(edits, (QStringList{path + "|new", path + "|exists"}));
    EXPECT_TRUE(window().isHidden());
}

TEST_F(Commands, TheOwnQueueLeavesOutCachedDictationsAndAskedToAddMayBeDeclined) {
    open();
    list(20, QStringLiteral("Locked"));
    list(21, QStringLiteral("Locked"));
    auto cached = listed->Item(QStringLiteral("U21"), QStringLiteral("1"));
    // Putting 21 among the downloaded objects keeps it out of the user's queue, so only 20 is
    // counted, and the log names the one left out.
    state->AddToDownloadedObjectList(cached);
    window().ConstructWorkQueue();
    ASSERT_TRUE(state->UserSpecifiedQueue());
    EXPECT_EQ(state->UserSpecifiedQueue()->Count(), 1);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("\r\n    21 (already downloaded).")));
    EXPECT_EQ(shownTexts().back(), QStringLiteral("You have successfully constructed your own work queue.  To retrieve "
                                                  "dictations in the queue, press Alt-u."));

    // Cleared so that the count below starts at zero. The scripted 7 declines the question asked
    // because a queue already exists: 22 is not added and no success message follows.
    prompts.clear();
    prompts.answer(7);
    list(22, QStringLiteral("Locked"));
    window().ConstructWorkQueue();
    EXPECT_EQ(state->UserSpecifiedQueue()->Count(), 1) << "declining changes nothing";
    EXPECT_EQ(prompts.shown().size(), 1u);
}

TEST_F(Commands, AfterTheQueueChooserTheOwnQueueHidesTheWindowUnconfirmed) {
    open();
    list(30, QStringLiteral("Locked"));
    // With this flag set, building the queue skips the success box, hides the window and clears
    // the flag again.
    window().SetQueueChooserFlag();
    window().lvUtteranceID().listItems().Item(QStringLiteral("U30.1"))->setSelected(true);
    window().ConstructWorkQueue();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_FALSE(window().AfterQueueChooser());
    EXPECT_TRUE(window().isHidden());
    EXPECT_EQ(state->UserSpecifiedQueue()->Count(), 1);
}

}  // namespace QNMTState::testing

namespace QNMTState::testing {

TEST_F(Commands, TheEditorShowsAndHidesTheWindowThroughTheStateObject) {
    // open() is not used, because it would load the window, and the first check needs it not
    // loaded.
    startSession();
    folder.write(QStringLiteral("QueueGrid.xml"), gridFile(standardColumns()));
    state->Options()->setManualWorkqueueRefresh(true);
    EXPECT_FALSE(state->WorkQueueDialogVisible()) << "not loaded";
    state->SetWorkQueueDialogVisible(true);
    ASSERT_NE(host->Window(), nullptr) << "showing loads it";
    EXPECT_TRUE(state->WorkQueueDialogVisible());
    // Hiding keeps the window loaded: it can still be reached through the host.
    state->SetWorkQueueDialogVisible(false);
    EXPECT_FALSE(state->WorkQueueDialogVisible());
    EXPECT_TRUE(host->Window()->isHidden());
}

}  // namespace QNMTState::testing

namespace QNMTState::testing {

// The one menu entry sits above the toolbar, which keeps its place below it, and opens the
// help at the window's topic; without a help file the user hears why.
TEST_F(Commands, TheHelpMenuAboveTheToolbarOpensTheWindowsHelpTopic) {
    open();
    forms::MenuBar& bar = window().MenuBar();
    // A bar of height 0 would make the two position checks below prove nothing.
    ASSERT_GT(bar.height(), 0);
    EXPECT_EQ(window().Toolbar1().y(), bar.height());
    const forms::Control& list = window().lvUtteranceIDControl;
    // The list's Top does not include the menu bar, so its place on screen is that value in pixels
    // plus the bar's height.
    EXPECT_EQ(list.widget()->y(), bar.height() + forms::toPixels(list.Top()));
    EXPECT_EQ(bar.Entry(QStringLiteral("mnuHelp")).text(), QStringLiteral("&Help"));

    modHelpFile::RecordingHelpViewer viewer;
    // Help requests go to the recording viewer while this override lives, so no real help window
    // opens.
    modHelpFile::HelpViewerOverride recording(viewer);
    bar.Entry(QStringLiteral("mnuHelp")).trigger();
    EXPECT_TRUE(viewer.requests().empty());
    ASSERT_EQ(prompts.shown().size(), 1u);
    // The state object names the help file of its module folder, which this test lacks.
    EXPECT_TRUE(prompts.shown().front().text.contains(QStringLiteral("Quillon-MT Help (.HLP) file is missing")))
        << prompts.shown().front().text.toStdString();

    folder.write(QStringLiteral("QuillonMT.chm"), "help");
    {
        // The default help file is set within the state object's trace context, which ends before
        // the menu is used again.
        trace::ContextScope scope(state->context());
        modHelpFile::SetDefaultHelpFile(appFile(QStringLiteral("QuillonMT.chm")));
    }
    bar.Entry(QStringLiteral("mnuHelp")).trigger();
    ASSERT_EQ(viewer.requests().size(), 1u);
    EXPECT_EQ(viewer.requests()[0].context, 9);
    EXPECT_EQ(viewer.requests()[0].owner, win::HWND(window().winId()));
    // Still the one box from the first try, so opening the help raised none.
    EXPECT_EQ(prompts.shown().size(), 1u);
}

}  // namespace QNMTState::testing

namespace QNMTState::testing {

// Handing a dictation to the editor in the pending list brings the pending note to the top;
// in the other modes it stays where it is.
TEST_F(Commands, InThePendingListEditingBringsThePendingNoteToTheTop) {
    open(WorkQueueModeType::PendingListReview);
    // The note's form has to be loaded before editing, since the checks read its window flags.
    state->LoadHoldNoteForm();
    ASSERT_NE(state->HoldNote(), nullptr);
    list(13, QStringLiteral("Locked, Downloaded"));
    // Checked before the edit as well, so the flag found afterwards must come from the edit.
    EXPECT_FALSE(state->HoldNote()->form().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window().EditSelectedFile();
    ASSERT_EQ(edits.size(), 1);
    EXPECT_TRUE(state->HoldNote()->form().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Commands, OutsideThePendingListEditingLeavesThePendingNoteAlone) {
    open();
    state->LoadHoldNoteForm();
    list(13, QStringLiteral("Locked, Downloaded"));
    window().EditSelectedFile();
    // Proves that the edit went through, so the missing flag is not due to a refused command.
    ASSERT_EQ(edits.size(), 1);
    EXPECT_FALSE(state->HoldNote()->form().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace QNMTState::testing
