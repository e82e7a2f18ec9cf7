// The work-queue window against the development servlet: its layout by mode, the refresh and
// its work-list request, the busy state, showing and closing, activity events and unload.
#include "WorkQueueFixture.h"

#include "platform/forms/ListView.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Twips.h"
#include "requestserver/record/clsUtterances.h"
#include "state/settings/clsSettings.h"
#include "state/core/tests/WorkInMode.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace QNMTState::testing {

namespace {

// Boxes are matched against this text in full, so the wording and the double blanks have to agree
// with the window's own.
const QString kBusy = QStringLiteral("Quillon MT is in the process of refreshing your workqueue display.  "
                                     "This action is unavailable until that refresh completes.");

// Manual refresh is left off here, so open() normally ends with a work-list request posted and the
// window busy. Tests that need it idle call TurnOffRefreshLabel() first.
class Window : public WorkQueue {
protected:
    void open(WorkQueueModeType mode = WorkQueueModeType::Normal, const QString& privileges = QStringLiteral("256"),
              const QList<GridColumn>& columns = standardColumns()) {
        startSession(mode, privileges);
        folder.write(mode == WorkQueueModeType::RDR ? QStringLiteral("QueueGrid_RDR.xml") : QStringLiteral("QueueGrid.xml"),
                     gridFile(columns));
        host->ShowQueue(false);
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(host->Window() && window().Loaded());
    }
    // The work-list requests posted and not yet answered.
    std::vector<std::shared_ptr<ReqServer::clsDatabaseRequest>> refreshes() const {
        // The requests keep their order in the queue, so back() is the latest. Earlier ones stay
        // in the result until they are answered, which is why tests compare counts.
        std::vector<std::shared_ptr<ReqServer::clsDatabaseRequest>> queued;
        for (const auto& request : state->Server(DBRQUEUE::qNormal)->DatabaseRequests()->NewEnum())
            if (request->CompletionAction() == QNC_COMPLETION_ACTION::CA_REFRESHWORKQUEUE) queued.push_back(request);
        return queued;
    }
    qint32 busyBoxes() const {
        qint32 shown = 0;
        for (const auto& box : prompts.shown()) shown += box.text == kBusy ? 1 : 0;
        return shown;
    }
    QList<qint32> dialogEvents() const {
        QList<qint32> events;
        for (qint32 event : productivityEvents())
            if (event == 33 || event == 34) events << event;
        return events;
    }
};

// The first and last pixel columns of a widget's drawn text, in its parent's coordinates.
std::pair<int, int> inkColumns(QWidget& widget) {
    // The top left pixel is taken as the background, so this works only for widgets that draw
    // nothing in that corner. With no ink at all both columns come out as the widget's x minus
    // one.
    const QImage image = widget.grab().toImage();
    const QRgb background = image.pixel(0, 0);
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background) {
                if (first < 0) first = x;
                last = x;
            }
    // Adding the widget's x puts siblings on one scale, so that the gap between two of them can be
    // measured.
    return {widget.x() + first, widget.x() + last};
}

QStringList visibleButtons(const frmQuillonClientManager& window) {
    QStringList keys;
    // Separators have no key and appear as "|", so the lists below also check where the visible
    // separators stand.
    for (const auto& button : window.Buttons())
        if (button.tool->Visible()) keys << (button.key.isEmpty() ? QStringLiteral("|") : button.key);
    return keys;
}

}  // namespace

TEST_F(Window, TheModeDecidesLegendButtonsAndChoosers) {
    startSession();
    state->Options()->setManualWorkqueueRefresh(true);
    const QStringList all{"Worklist", "|", "|", "Download", "|", "Lock", "Unlock", "|", "|", "EditSelected", "ReturnToEditor",
                          "|", "ConstructWorkqueue", "|", "ReviseColumns", "AvgScore"};
    // Only the two buttons go; the separators around them stay, so Download is followed by three
    // "|" before EditSelected.
    QStringList rdr = all;
    rdr.removeAll(QStringLiteral("Lock"));
    rdr.removeAll(QStringLiteral("Unlock"));
    // The legend number counts from one, so 2 stands for Frame2. The first two cases differ only
    // in privileges: 255 has all the bits below 256 but not that one, and it alone makes the
    // normal queue read-only. The modes given "0" are not read-only.
    const struct {
        WorkQueueModeType mode;
        const char* privileges;
        int legend;
        QStringList buttons;
        bool lockEnabled, readOnly, includeViewed;
    } cases[] = {
        {WorkQueueModeType::Normal, "256", 1, all, true, false, false},
        {WorkQueueModeType::Normal, "255", 2, {"Worklist", "ReturnToEditor", "ReviseColumns"}, true, true, false},
        {WorkQueueModeType::PendingListReview, "0", 1, all, false, false, false},
        {WorkQueueModeType::MTReviewOriginal, "0", 1, all, true, false, false},
        {WorkQueueModeType::RDR, "0", 3, rdr, true, false, true},
        {WorkQueueModeType::MTReviewCurrent, "512", 1, all, true, false, false},
    };
    for (const auto& c : cases) {
        workIn(*state, c.mode);
        state->Options()->setLoginPrivileges(QLatin1String(c.privileges));
        // A new form for each case, made after mode and privileges are set, because loading is
        // what settles the layout.
        frmQuillonClientManager form(*state);
        form.Form_Load();
        const std::array<forms::Control*, 3> legends{&form.Frame1, &form.Frame2, &form.Frame3};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(!legends[std::size_t(i)]->widget()->isHidden(), i + 1 == c.legend) << qint32(c.mode) << c.privileges;
        EXPECT_EQ(visibleButtons(form), c.buttons) << qint32(c.mode) << c.privileges;
        // A hidden tool is never enabled.
        if (form.Button(QStringLiteral("LOCK")).Visible()) {
            // Pending list review is the case that needs this: its Lock button is visible but
            // disabled.
            EXPECT_EQ(form.Button(QStringLiteral("LOCK")).Enabled(), c.lockEnabled) << qint32(c.mode);
        }
        EXPECT_EQ(form.ReadOnly(), c.readOnly);
        EXPECT_EQ(!form.chkIncludeViewed.widget()->isHidden(), c.includeViewed);
        form.Form_Unload();
    }
    EXPECT_TRUE(refreshes().empty()) << "manual refresh: the load lists the cached downloads only";
}

TEST_F(Window, TheWorkListAsksForTheConfiguredNumberOfRows) {
    open();
    // An empty value and a zero both fall back to 1500 rows; only the positive number is taken as
    // given.
    for (const auto& [value, rows] : {std::pair{"200", 200}, {"", 1500}, {"0", 1500}}) {
        // The load and each pass leave a refresh running without an answer, so the busy state is
        // ended before the next one is asked for.
        window().TurnOffRefreshLabel();
        state->Options()->ApplyValueToSetting(125, QLatin1String(value));
        window().RefreshDisplay();
        ASSERT_FALSE(refreshes().empty());
        // The unanswered requests of the earlier passes are still queued, so only the last belongs
        // to this value.
        const auto queue = refreshes().back()->WorkQueue();
        EXPECT_EQ(queue->MaxRows(), rows) << value;
        EXPECT_EQ(queue->NumToRetrieve(), rows) << value;
        EXPECT_EQ(queue->RetrieveLocked(), 0);
    }
    EXPECT_EQ(state->DBRCActions()->NewEnum().back().Action, QNC_COMPLETION_ACTION::CA_REFRESHWORKQUEUE);
}

TEST_F(Window, ReviewedRetrievalSendsItsChoicesAndKeepsRowsWhileTheyStay) {
    open(WorkQueueModeType::RDR, QStringLiteral("0"));
    // Evaluated anew at each call, so after another refresh the same lambda reads the new
    // request's parameters.
    const auto parameters = [&] { return refreshes().back()->GenericRequests()->GetFirst(DBR_REQUEST_TYPE::DBR_REFRESH)->Parameters(); };
    ASSERT_EQ(refreshes().size(), 1u);
    EXPECT_EQ(parameters()->Item(QStringLiteral("rdrTranscriptionist"))->ParmValue(), kLogin);
    EXPECT_EQ(parameters()->Item(QStringLiteral("includeViewing"))->ParmValue(), QStringLiteral("Y"));
    // While the box is not ticked the parameter is left out altogether and not sent with a
    // negative value.
    EXPECT_FALSE(parameters()->Exists(QStringLiteral("includeViewed")));
    window().TurnOffRefreshLabel();

    ReqServer::clsUtterances records;
    // A row put in by hand stands for an earlier answer, to show whether the next refresh clears
    // the list.
    window().AddRow(*record(records, 31, QStringLiteral("1")));
    window().RefreshDisplay();
    EXPECT_EQ(window().lvUtteranceID().listItems().Count(), 1) << "unchanged choices keep the rows";
    window().TurnOffRefreshLabel();

    // Ticking the box changes a choice, so the rows shown no longer fit it: the next refresh
    // clears them and sends the parameter.
    window().chkIncludeViewed.as<QCheckBox>()->setChecked(true);
    window().RefreshDisplay();
    EXPECT_EQ(window().lvUtteranceID().listItems().Count(), 0);
    EXPECT_EQ(parameters()->Item(QStringLiteral("includeViewed"))->ParmValue(), QStringLiteral("Y"));
}

// The refresh the load starts is under way as the window first shows: that activation is
// refused nothing. A later activation in a busy state shows the busy text and starts nothing.
TEST_F(Window, WhileBusyActivationShowsTheBusyTextOnceAndStartsNothing) {
    open();
    ASSERT_EQ(refreshes().size(), 1u);
    EXPECT_TRUE(window().RefreshIsRunning());
    EXPECT_TRUE(window().lvUtteranceIDControl.widget()->isHidden()) << "hidden while refreshing";
    window().Form_Activate();
    EXPECT_EQ(busyBoxes(), 0) << "opening the window is no refused action";
    window().Form_Activate();
    EXPECT_EQ(busyBoxes(), 1);
    EXPECT_EQ(refreshes().size(), 1u);

    // The transfer is held back, so the test first waits until it is running, then lets it finish
    // and waits for its completion to end the busy state.
    ASSERT_TRUE(runTransfersUntil([&] { return !runner->running.empty(); }));
    finishHeldBack();
    ASSERT_TRUE(runTransfersUntil([&] { return !window().RefreshIsRunning(); }));
    EXPECT_FALSE(window().lvUtteranceIDControl.widget()->isHidden());
    EXPECT_TRUE(window().lblRefresh.widget()->isHidden());
}

// Activation refreshes the list, and a refresh drops the selection: the focus coming back
// from a message box is no activation, the focus coming from another window is.
TEST_F(Window, FocusBackFromAMessageBoxIsNoActivation) {
    open();
    window().TurnOffRefreshLabel();
    const auto activate = [](QWidget& widget) {
        widget.activateWindow();
        const bool active = QTest::qWaitForWindowActive(&widget);
        QTest::qWait(50);  // the activation events come after the window reads active
        return active;
    };
    ASSERT_TRUE(activate(window()));
    // The activation just made may itself have started a refresh. It is ended before the count is
    // taken, so that only what follows can raise the number.
    window().TurnOffRefreshLabel();
    const auto posted = refreshes().size();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kestrel | Norvane Quillon"), QStringLiteral("Sure?"),
                    QMessageBox::Yes | QMessageBox::No, &window());
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(activate(box));
    box.hide();
    ASSERT_TRUE(activate(window()));
    EXPECT_EQ(refreshes().size(), posted) << "closing the box refreshed the list";

    window().TurnOffRefreshLabel();
    // It has no parent and is thus a window of its own, so coming back from it counts as an
    // activation.
    QWidget other;
    other.show();
    ASSERT_TRUE(activate(other));
    ASSERT_TRUE(activate(window()));
    EXPECT_EQ(refreshes().size(), posted + 1);

    // From the box on to another window, then back: an activation.
    window().TurnOffRefreshLabel();
    // The box is shown again, but the focus returns from the other window and not from the box.
    // That counts once more, hence two above the starting count.
    box.show();
    ASSERT_TRUE(activate(box));
    ASSERT_TRUE(activate(other));
    box.hide();
    ASSERT_TRUE(activate(window()));
    EXPECT_EQ(refreshes().size(), posted + 2);
}

TEST_F(Window, ARefreshThatPostsNothingOrGetsNoAnswerEndsTheBusyState) {
    open();
    // Stopping one second short and then adding it tests the limit from both sides: still busy
    // before it, free once it is reached.
    timers.advance(frmQuillonClientManager::kRefreshWaitLimitMs - 1000);
    EXPECT_TRUE(window().RefreshIsRunning());
    timers.advance(1000);
    EXPECT_FALSE(window().RefreshIsRunning()) << "the bound on waiting for the completion";
    EXPECT_FALSE(window().lvUtteranceIDControl.widget()->isHidden());
    EXPECT_TRUE(detailLog().contains(QStringLiteral("The work-queue window's request got no answer within 300 seconds")));

    prompts.clear();
    // With the queue refusing requests there is no completion to wait for, so the refresh has to
    // end the busy state itself. The clock is not advanced here, so the time limit cannot be what
    // ended it.
    state->Server(DBRQUEUE::qNormal)->DatabaseRequests()->SetAcceptingRequests(false);
    window().RefreshDisplay();
    EXPECT_FALSE(window().RefreshIsRunning()) << "nothing was posted";
    EXPECT_EQ(busyBoxes(), 0);
}

TEST_F(Window, OfflineARefreshListsTheCachedDownloadsAndPostsNothing) {
    startOfflineSession();
    folder.write(QStringLiteral("QueueGrid.xml"), gridFile(standardColumns()));
    ReqServer::clsUtterances cached;
    auto downloaded = record(cached, 60, QStringLiteral("1"));
    // The download is recorded before the window opens, because it is the load that lists the
    // cached ones.
    state->AddToDownloadedObjectList(downloaded);
    host->ShowQueue(false);
    ASSERT_TRUE(host->Window() && window().Loaded());
    EXPECT_FALSE(window().RefreshIsRunning());
    EXPECT_TRUE(window().bfnItemInList(QStringLiteral("U60.1")));
    EXPECT_FALSE(window().lvUtteranceIDControl.widget()->isHidden());
    EXPECT_TRUE(refreshes().empty());
    EXPECT_TRUE(servletRequests().isEmpty());
}

namespace {

// Inherits open() and the helpers and takes the mode as the test's parameter.
class Filling : public Window, public ::testing::WithParamInterface<WorkQueueModeType> {};

}  // namespace

// Reviewed retrieval leaves out only the version already downloaded; other modes list all.
TEST_P(Filling, AddsRowsKeepsTheCollectionAndCountsTheList) {
    open(GetParam(), QStringLiteral("0"));
    ReqServer::clsUtterances cached;
    auto downloaded = record(cached, 40, QStringLiteral("2"));
    state->AddToDownloadedObjectList(downloaded);
    // Version 2 is the one already downloaded, version 3 is new. Pending list review shows both
    // and logs a count of 2; reviewed retrieval shows only U40.3 and logs 1.
    auto answer = std::make_shared<ReqServer::clsUtterances>();
    record(*answer, 40, QStringLiteral("2"));
    record(*answer, 40, QStringLiteral("3"));
    window().lvUtteranceID().listItems().Clear();
    window().FillListView(nullptr, {});
    EXPECT_FALSE(window().RefreshUtterances()) << "an unset collection changes nothing";
    window().FillListView(answer, {});
    // The window keeps the very collection it was given, including a record it did not list.
    EXPECT_EQ(window().RefreshUtterances(), answer);
    const bool reviewed = GetParam() == WorkQueueModeType::RDR;
    EXPECT_EQ(window().bfnItemInList(QStringLiteral("U40.2")), !reviewed);
    EXPECT_TRUE(window().bfnItemInList(QStringLiteral("U40.3")));
    EXPECT_TRUE(detailLog().contains(reviewed ? QStringLiteral("\t36\t1") : QStringLiteral("\t36\t2")));
}

// One mode for each side of the rule: one that lists everything and one that leaves out the
// downloaded version.
INSTANTIATE_TEST_SUITE_P(Modes, Filling, ::testing::Values(WorkQueueModeType::PendingListReview, WorkQueueModeType::RDR));

TEST_F(Window, TheCloseBoxHidesAndActivityEventsAlternate) {
    open();
    // Set after the load so that showing the window again further down starts no new refresh.
    state->Options()->setManualWorkqueueRefresh(true);
    window().TurnOffRefreshLabel();
    // False means the close was refused: the form stays loaded and is only hidden, and the state
    // object still counts it as loaded.
    EXPECT_FALSE(window().Unload(forms::FormControlMenu)) << "the user's close";
    EXPECT_TRUE(window().Loaded());
    EXPECT_TRUE(window().isHidden());
    EXPECT_TRUE(window().Minimized());
    EXPECT_TRUE(state->QNGuiLoaded());
    host->ShowQueue(false);
    EXPECT_FALSE(window().isHidden());
    window().LogActivity(false);  // back to the editor
    host->ShowQueue(false);
    window().lvUtteranceID().columnHeaders().Item(2).Width = 3333;
    host->Unload();
    EXPECT_FALSE(state->QNGuiLoaded());
    // The whole sequence is compared, so two 33s without a 34 between them would fail.
    EXPECT_EQ(dialogEvents(), (QList<qint32>{33, 34, 33, 34}));
    EXPECT_TRUE(folder.read(QStringLiteral("QueueGrid.xml")).contains("<width>3333</width>")) << "unload stores the widths";
}

// A width the screen cannot show to the twip comes back from each store as it was, not
// rounded down to the pixel each time; one the user drags is stored as dragged.
TEST_F(Window, StoredColumnWidthsDoNotDriftAndADraggedOneIsKept) {
    // Neither width is a whole number of pixels at 15 twips each: 1100 is 73.3 pixels and would
    // come back as 1095 if it were read off the screen.
    open(WorkQueueModeType::Normal, QStringLiteral("256"), {{"utteranceID", "ID", "0", "1100"}, {"queueStatus", "Status", "1", "1507"}});
    QHeaderView& header = *window().lvUtteranceID().header();
    // Stands for the user's drag. Sections count from zero, so this is the status column; the ID
    // column is not touched and must be stored as 1100.
    header.resizeSection(1, header.sectionSize(1) + 10);
    const double dragged = forms::toTwips(header.sectionSize(1));
    host->Unload();
    const QByteArray stored = folder.read(QStringLiteral("QueueGrid.xml"));
    EXPECT_TRUE(stored.contains("<width>1100</width>")) << stored.constData();
    EXPECT_TRUE(stored.contains("<width>" + QByteArray::number(dragged) + "</width>")) << stored.constData();
}

TEST_F(Window, HooksOfTheStateObjectReachTheRows) {
    open();
    ReqServer::clsUtterances records;
    auto locked = record(records, 50, QStringLiteral("1"));
    window().AddRow(*locked);
    // The status changes after the row was added, so the hook has to carry it from the record to
    // the cell.
    locked->SetStatus(QStringLiteral("Downloaded"));
    followUp.SetWorkQueueStatusCell(locked);
    EXPECT_EQ(window().GetCellValue(QStringLiteral("50"), QStringLiteral("queueStatus"), QStringLiteral("1")),
              QStringLiteral("Downloaded"));
    followUp.RemoveWorkQueueRow(QStringLiteral("U50.1"));
    EXPECT_FALSE(window().RowText(QStringLiteral("U50.1")));
}

}  // namespace QNMTState::testing

namespace QNMTState::testing {

TEST_F(Window, TextColumnsSortUpThenDownAndNumberColumnsByValue) {
    open();
    window().TurnOffRefreshLabel();
    ReqServer::clsUtterances records;
    // The numbers are chosen so that text order and value order differ: as text 9 would come last
    // in ascending order, by value it is the smallest.
    for (const auto& [id, status] : {std::pair{9, "b"}, {10, "a"}, {100, "c"}})
        window().AddRow(*record(records, id, QStringLiteral("1"), {{"queueStatus", QLatin1String(status)}}));
    auto& list = window().lvUtteranceID();
    const auto texts = [&](qint32 column) {
        QStringList shown;
        for (const auto& row : list.listItems()) shown << row->columnText(column);
        return shown;
    };
    // Column clicks count from one while columnText counts from zero, so a click on 2 is checked
    // with texts(1).
    window().lvUtteranceID_ColumnClick(2);
    EXPECT_EQ(texts(1), (QStringList{"a", "b", "c"}));
    window().lvUtteranceID_ColumnClick(2);
    EXPECT_EQ(texts(1), (QStringList{"c", "b", "a"}));
    window().lvUtteranceID_ColumnClick(2);
    EXPECT_EQ(texts(1), (QStringList{"a", "b", "c"}));
    // The first click on the number column puts the largest value on top, whereas a text column
    // starts ascending.
    window().lvUtteranceID_ColumnClick(1);  // utteranceID: a number column
    EXPECT_EQ(texts(0), (QStringList{"100", "10", "9"}));
    window().lvUtteranceID_ColumnClick(2);
    EXPECT_EQ(texts(1), (QStringList{"a", "b", "c"})) << "a text column after a number sort starts ascending";
}

TEST_F(Window, AfterTheQueueChooserTheWindowIsModalUntilItHides) {
    open();
    window().TurnOffRefreshLabel();
    window().hide();
    // ShowQueue(true) returns only once the window is hidden, so the checks are queued beforehand
    // and run in its event loop. The hide() at their end is what lets the call below return.
    QTimer::singleShot(0, &window(), [this] {
        EXPECT_TRUE(window().isVisible());
        EXPECT_TRUE(window().AfterQueueChooser());
        window().hide();
    });
    EXPECT_EQ(host->ShowQueue(true), 0);
    EXPECT_TRUE(window().isHidden());
}

TEST_F(Window, ListsThatCameBeforeTheWindowFillItsChoosersBesideTheirCaptions) {
    startSession(WorkQueueModeType::RDR, QStringLiteral("0"));
    folder.write(QStringLiteral("QueueGrid_RDR.xml"), gridFile(standardColumns()));
    // Both answers arrive before there is a window, so they have to be kept until it loads and
    // fills its choosers.
    followUp.FillRDRComboBox(QStringLiteral("<InfoResponse><transcriptionist>mt2</transcriptionist>"
                                            "<transcriptionist>mt1</transcriptionist></InfoResponse>"));
    followUp.FillRDRReviewerComboBox(QStringLiteral("<InfoResponse><reviewer>qa1</reviewer></InfoResponse>"));
    host->ShowQueue(false);
    frmQuillonClientManager& form = window();
    EXPECT_FALSE(form.SmartCombobox1.widget()->isHidden());
    EXPECT_EQ(form.CurrentRDRTranscriptionist(), kLogin) << "the login is preselected";
    EXPECT_EQ(form.CurrentRDRReviewer(), QString());
    // Read left to right the pieces make one caption ending at the combo, each piece whole.
    const std::array<double, 3> tops{42, 45, 45};
    // The walk goes from the combo to the left: piece 0 ends at the combo's edge and each further
    // piece ends where the one before it begins.
    double right = form.SmartCombobox1.Left();
    for (qint32 i = 0; i < 3; ++i) {
        const forms::Control& piece = form.Element(QStringLiteral("Text1"), i);
        EXPECT_EQ(piece.Top(), form.SmartCombobox1.Top() + tops[std::size_t(i)]) << i;
        EXPECT_EQ(piece.Left() + piece.Width(), right) << i;
        // A widget narrower than its text would cut it off, so the width in pixels is compared
        // with what the font needs.
        EXPECT_GE(piece.widget()->width(), piece.widget()->fontMetrics().horizontalAdvance(piece.Text())) << i;
        EXPECT_FALSE(piece.widget()->isHidden());
        right = piece.Left();
    }
    // What shows reads "Reviewed Transcriptionist:": a blank's width after "Reviewed", none
    // between the underlined T and the rest of its word.
    const auto ink = [&](qint16 i) { return inkColumns(*form.Element(QStringLiteral("Text1"), i).widget()); };
    const int blank = form.Element(QStringLiteral("Text1"), 2).widget()->fontMetrics().horizontalAdvance(u' ');
    // The number of empty columns between two pieces: ink ending at 50 and starting again at 55
    // leaves 4.
    EXPECT_GE(ink(1).first - ink(2).second - 1, blank) << "Reviewed" << "T";
    EXPECT_LT(ink(0).first - ink(1).second - 1, blank) << "T ranscriptionist";
    const forms::Control& caption = form.Element(QStringLiteral("ReviewerTextBox"), 2);
    // The caption is placed from the combo's right edge and the reviewer combo from the caption's,
    // so a wider caption pushes the reviewer combo along.
    EXPECT_EQ(caption.Left(), form.SmartCombobox1.Left() + form.SmartCombobox1.Width() + 400);
    EXPECT_GE(caption.Width(), 720);
    EXPECT_GE(caption.widget()->width(), caption.widget()->fontMetrics().horizontalAdvance(QStringLiteral("Reviewer:")));
    EXPECT_EQ(form.ReviewerSmartCombobox.Left(), caption.Left() + caption.Width() + 100);
}

TEST_F(Window, TheAverageGradeShowsUntilTheNextClick) {
    open();
    // open() left its refresh running, so the arriving grade also has a busy state to end.
    followUp.SetAverageGrade(QStringLiteral("87.5"));
    EXPECT_EQ(window().lblRefresh.Text(), QStringLiteral("The average grade for the selected dictations is: 87.5"));
    EXPECT_FALSE(window().RefreshIsRunning()) << "the answer ends the busy state";
    EXPECT_TRUE(window().AverageGradeShown());
    window().lvUtteranceID_Click();
    EXPECT_EQ(window().lblRefresh.Text(), QString());
    EXPECT_FALSE(window().AverageGradeShown());
    // Text that is not a number is shown as it came, without the sentence put in front of 87.5.
    followUp.SetAverageGrade(QStringLiteral("not now"));
    EXPECT_EQ(window().lblRefresh.Text(), QStringLiteral("not now"));
}

}  // namespace QNMTState::testing
