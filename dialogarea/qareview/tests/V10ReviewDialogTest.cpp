// The version-10 review dialog: the toolbar it sets, the pickers at the text cursor, the
// picks that become rows, and the dialog state it hands the dialog manager.
#include "V10ReviewFakes.h"

#include "platform/forms/bridge/ReviewCriteriaPicker.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace qareview::test {
namespace {

// Builds the dialog over the scripted host. The dialog sits in an optional so that one test can
// rebuild it in another mode while the host, its document and its log of calls stay.
class V10DialogTest : public V10ReviewTest {
protected:
    V10DialogTest() {
        // HostForm() dereferences this pointer, which is null in a new FakeHost, so it is set
        // before a dialog exists.
        host.form = &window;
        writeApp("criteria.xml", "<InfoResponse><criteria>Misspelling</criteria><criteria>Omission</criteria>"
                                 "<criteria>Unclear name</criteria></InfoResponse>");
    }
    // The toolbar is set while this runs, so host.mode, host.prInterface and
    // host.enabledForMTReview must have their values before the call.
    void makeDialog() {
        dialog.reset();
        dialog.emplace(host, nullptr);
        dialog->Init("mt1");
    }
    void initCriteria() {
        dialog->InitPendingReasons(appFile("criteria.xml"));
        dialog->InitMTReview(appFile("criteria.xml"));
    }
    // Keeps the order of the calls: a SetToolVisible(146, true) comes back as "tool 146 1".
    QStringList tools() const { return host.calls.filter("tool "); }
    std::optional<clsV10QAReviewDialog> dialog;
};

// Compares whole lists, so a tool that is missing, extra or set out of turn fails the case as
// surely as a wrong visibility.
TEST_F(V10DialogTest, TheToolbarFollowsTheModeAndThePendingReasonInterface) {
    struct Case {
        qint32 mode, prInterface;
        bool enabled;
        QStringList expected;
    };
    const QStringList head{"tool 37 0", "tool 174 0"};
    // The two rows for mode 1 differ in tool 146 alone, which follows the right to MT review. Mode
    // 4 with interface 1 expects the same tools as mode 2 with interface 2, and mode 9, which has
    // no set of its own, just gets 146 and 132 hidden.
    const Case cases[] = {
        {0, 2, true, head + QStringList{"tool 146 0", "tool 132 1", "tool 168 0", "tool 169 0", "tool 170 0", "tool 173 0", "tool 166 0"}},
        {1, 2, true, head + QStringList{"tool 146 1", "tool 132 1", "tool 166 0"}},
        {1, 2, false, head + QStringList{"tool 146 0", "tool 132 1", "tool 166 0"}},
        {2, 2, true, head + QStringList{"tool 146 1", "tool 159 0", "tool 158 0", "tool 132 0"}},
        {4, 1, true, head + QStringList{"tool 146 1", "tool 159 0", "tool 158 0", "tool 132 0"}},
        {3, 2, true, head + QStringList{"tool 146 1", "tool 150 0", "tool 145 0", "tool 148 0", "tool 153 0", "tool 155 0",
                                        "tool 159 0", "tool 158 0", "tool 132 1", "tool 163 0", "tool 160 0", "tool 161 0",
                                        "tool 170 0", "tool 173 0", "tool 167 0"}},
        {9, 2, true, head + QStringList{"tool 146 0", "tool 132 0"}},
    };
    for (const Case& c : cases) {
        host.mode = c.mode;
        host.prInterface = c.prInterface;
        host.enabledForMTReview = c.enabled;
        // Cleared before the dialog is built, or the former case's tools would lead the list.
        host.calls.clear();
        makeDialog();
        EXPECT_EQ(tools(), c.expected) << c.mode;
    }
    // Read from the last dialog built: 50 in from the left, and 19000 of host width less 50 on
    // either side makes 18900.
    EXPECT_EQ(dialog->Extender().Left(), 50.0);
    EXPECT_EQ(dialog->Extender().Width(), 18900.0);
}

TEST_F(V10DialogTest, ReviseGradingScoreShowsOnlyForAnotherPersonsDocumentWithEveryPermission) {
    host.mode = 3;
    makeDialog();
    initCriteria();
    host.record = ReviewRecord{"3", "mt1", true};
    // Applies one change, runs InitDisplay again and returns the last tool call, so it relies on
    // tool 174 being set last. With no tool call the index is -1, for which value() gives an empty
    // string and the expectation fails without a crash.
    const auto tool174 = [&](const std::function<void()>& change) {
        host.calls.clear();
        change();
        dialog->InitDisplay();
        return tools().value(tools().size() - 1);
    };
    EXPECT_EQ(tool174([] {}), "tool 174 1");
    // "typist" is also what the host gives as TranscriptionistName().
    EXPECT_EQ(tool174([&] { host.record->DocumentUploadFullName = "typist"; }), "tool 174 0");
    // Each change is undone before the next one, so that a hidden tool can be put down to a single
    // condition.
    host.record->DocumentUploadFullName = "mt1";
    EXPECT_EQ(tool174([&] { host.enabledForMTReview = false; }), "tool 174 0");
    host.enabledForMTReview = true;
    EXPECT_EQ(tool174([&] { host.canViewOthers = false; }), "tool 174 0");
    host.canViewOthers = true;
    EXPECT_EQ(tool174([&] { host.record->HasMTReviewSGPermission = false; }), "tool 174 0");
    host.mode = 2;
    host.record->HasMTReviewSGPermission = true;
    EXPECT_EQ(tool174([] {}), "tool 174 0");

    EXPECT_EQ(dialog->Implementation().DialogType(), 10);
    EXPECT_FALSE(dialog->Implementation().WaitingForConfirm());
}

TEST_F(V10DialogTest, PickersOpenAtTheTextCursor) {
    host.mode = 2;
    makeDialog();
    initCriteria();
    // Characters 4 to 12 are "mispeled". The MT-review picker takes this selection as its filter,
    // while the pending-reason picker opens with an empty one.
    setText("one mispeled two", 4, 12);
    dialog->ShowPendingReasonSmartComboBox();
    const auto* pr = dialog->PendingReasonPicker();
    // The host's selection starts at 100, 200 and is 16 high, so the line ends at 200 + 16 = 216,
    // where the picker's top goes.
    EXPECT_EQ(pr->geometry(), QRect(100, 216, 260, 18));
    EXPECT_EQ(pr->FilterText(), "");

    dialog->ShowMTReviewSmartComboBox();  // plain: under the line
    const auto* mt = dialog->MTReviewPicker();
    EXPECT_EQ(mt->geometry(), QRect(100, 216, 260, 18));
    EXPECT_EQ(mt->FilterText(), "mispeled");

    host.enhanced = true;  // enhanced: under the line in the window's upper part, else above it
    dialog->ShowMTReviewSmartComboBox();
    EXPECT_EQ(mt->geometry(), QRect(100, 216, 420, 190));
    // A top of 700 is past the window height of 600, so the list goes above the line: 700 - 190 =
    // 510. The pointer taken earlier still serves, as the same picker is moved.
    host.rect[1] = 700;
    dialog->ShowMTReviewSmartComboBox();
    EXPECT_EQ(mt->geometry(), QRect(100, 510, 420, 190));
}

TEST_F(V10DialogTest, AnEnhancedPickerLoadsNoListAndAPickerWithoutCriteriaOrDocumentShowsNothing) {
    makeDialog();
    host.doc.reset();
    // Neither criteria nor a document is there yet; the call must end in a log entry and not in an
    // exception that reaches the test.
    dialog->ShowMTReviewSmartComboBox();
    EXPECT_TRUE(errorsLogs().contains("ShowMTReviewSmartComboBox"));
    // Set before the criteria are given, since that is when the MT-review picker loads its list or
    // leaves it. The pending-reason picker loads its own in either case.
    host.enhanced = true;
    initCriteria();
    EXPECT_FALSE(dialog->MTReviewPicker()->ListLoaded());
    EXPECT_TRUE(dialog->PendingReasonPicker()->ListLoaded());
    dialog->ShowPendingReasonSmartComboBox();
    EXPECT_FALSE(dialog->PendingReasonPicker()->isVisible());
}

TEST_F(V10DialogTest, APickBecomesARowAndTheDialogIsShownAgainEvenWhenTheRowFails) {
    host.mode = 2;
    makeDialog();
    initCriteria();
    setText("one hte two", 4, 7);
    host.enhanced = true;
    dialog->ShowMTReviewSmartComboBox();
    dialog->MTReviewPicker()->Pick("Misspelling", "hte", "the", "typo");
    EXPECT_EQ(dialog->Control().MTReviewGrid().Rows().value(0).comments, "typo");
    // Picked from the text, the keyboard goes back to the text once the dialog shows again.
    EXPECT_EQ(host.calls.mid(host.calls.size() - 2), QStringList({"ShowDialog 10 1 ''", "framer focus"}));

    // Emptied so that the ShowDialog found below can come from the second pick alone.
    host.calls.clear();
    // Makes the next row fail: the grid stays at one row, yet the dialog must come back, or the
    // user would be left without it after a failed pick.
    dialog->DisableNewModificationsToMTRCGrid();
    dialog->MTReviewPicker()->Pick("Omission", "", "", "");
    EXPECT_EQ(dialog->Control().MTReviewGrid().Rows().size(), 1);
    EXPECT_TRUE(host.calls.contains("ShowDialog 10 1 ''"));

    // The block on new rows holds for the MT-review grid; the pending-reason grid still takes one.
    dialog->PendingReasonPicker()->Pick("Unclear name");
    EXPECT_EQ(dialog->Control().PendingReasonGrid().Rows().value(0).description, "Unclear name");
}

// Picked from the grid that had the keyboard, the keyboard goes back to that grid, though the
// dialog area gives it to the document as the dialog shows again.
TEST_F(V10DialogTest, APickFromTheGridGivesTheKeyboardBackToTheGrid) {
    host.mode = 2;
    makeDialog();
    initCriteria();
    setText("one hte two", 4, 7);
    // Competes for the keyboard: FakeHost::ShowDialog focuses it, so the grid gets the focus back
    // only if the dialog restores it afterwards. The window owns it.
    auto* documentView = new QLineEdit(&window);
    host.documentView = documentView;
    window.show();
    window.activateWindow();
    // QApplication::focusWidget() reports a widget of the active window, so the rest means nothing
    // until this window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget& grid = dialog->Control().MTReviewGrid();
    grid.setFocus();
    // Focus set on the grid may land on a widget inside it, so the widget that really got it is
    // remembered and compared at the end.
    QWidget* cell = QApplication::focusWidget();
    ASSERT_TRUE(cell == &grid || grid.isAncestorOf(cell));
    dialog->ShowMTReviewSmartComboBox();
    dialog->MTReviewPicker()->Pick("Misspelling");
    EXPECT_FALSE(host.calls.contains("framer focus"));
    // Polls for up to two seconds, because the focus may come back only after further events are
    // processed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == cell; }, 2000))
        << "the keyboard went to " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
}

}  // namespace
}  // namespace qareview::test
