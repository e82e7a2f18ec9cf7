// The window's Alt shortcuts by mode.
#include "WorkQueueFixture.h"

#include "state/settings/clsSettings.h"

#include <QApplication>
#include <QTest>

namespace QNMTState::testing {

namespace {

// Bits that are combined with |, so Alt with Shift is 5 and all three together are 7.
constexpr qint32 kShift = 1, kCtrl = 2, kAlt = 4;

class Shortcuts : public WorkQueue {
protected:
    // The default privileges give the full queue; a test that wants the read-only one passes "0"
    // in normal mode.
    void open(WorkQueueModeType mode, const QString& privileges = QStringLiteral("256")) {
        startSession(mode, privileges);
        state->Options()->setManualWorkqueueRefresh(true);
        folder.write(mode == WorkQueueModeType::RDR ? QStringLiteral("QueueGrid_RDR.xml") : QStringLiteral("QueueGrid.xml"),
                     gridFile(standardColumns()));
        host->ShowQueue(false);
    }
    // The summary lines the key wrote.
    QString press(qint32 key, qint32 shift) {
        // The log only grows during a key press, so what follows the earlier length is what this
        // key wrote. An empty result means that the key did nothing worth logging.
        const qsizetype before = summaryLog().size();
        qint32 code = key;
        window().Form_KeyDown(code, shift);
        return summaryLog().mid(before);
    }
};

}  // namespace

TEST_F(Shortcuts, TheAltBitDecidesAndTheModeGatesEachKey) {
    open(WorkQueueModeType::Normal, QStringLiteral("0"));  // the read-only queue
    // Ctrl held along with Alt does not stop Alt-V, while Ctrl without Alt, tried last, does
    // nothing.
    EXPECT_TRUE(press('V', kCtrl | kAlt).contains(QStringLiteral("User pressed Alt-V in Workqueue dialog.")));
    // Ends the busy state, so that the keys below are refused for the mode and not because a
    // refresh is running.
    window().TurnOffRefreshLabel();
    for (const auto& [key, shift] : {std::pair{'D', kAlt}, {'D', kAlt | kShift}, {'O', kAlt}, {'O', kAlt | kShift}, {'W', kAlt}, {'Q', kAlt}})
        EXPECT_FALSE(press(key, shift).contains(QStringLiteral("Initial Action"))) << char(key);
    EXPECT_TRUE(press('5', kAlt | kShift).isEmpty()) << "only in reviewed retrieval";
    EXPECT_TRUE(press('E', kAlt).contains(QStringLiteral("Return to Word window from grid.")));
    EXPECT_TRUE(press('V', kCtrl).isEmpty());
}

TEST_F(Shortcuts, PendingListReviewRefusesAltOAndReviewedRetrievalTakesAltShift5) {
    open(WorkQueueModeType::PendingListReview);
    EXPECT_TRUE(press('O', kAlt).isEmpty());
    EXPECT_TRUE(press('O', kAlt | kShift).contains(QStringLiteral("Unlocking selections.")));
    EXPECT_TRUE(press('T', kAlt).isEmpty()) << "no chooser shown";
    // The mode changes under the open window, so the keys must look it up at each press.
    state->SetWorkQueueMode(WorkQueueModeType::RDR);
    EXPECT_TRUE(press('5', kAlt).isEmpty());
    // Unlike Alt-V, this key tolerates no additional Ctrl: 5 is accepted, 7 is not.
    EXPECT_TRUE(press('5', kAlt | kShift | kCtrl).isEmpty());
    EXPECT_TRUE(press('5', kAlt | kShift).contains(QStringLiteral("Alt-Shift-% in the workqueue dialog.")));
}

}  // namespace QNMTState::testing

namespace QNMTState::testing {

// In reviewed retrieval the transcriptionist chooser is shown, and Alt-T takes the user to it.
TEST_F(Shortcuts, AltTGoesToTheChooserWhenItIsShown) {
    open(WorkQueueModeType::RDR);
    press('T', kAlt);  // no chooser yet: nothing to go to
    followUp.FillRDRComboBox(QStringLiteral("<InfoResponse><transcriptionist>mt2</transcriptionist></InfoResponse>"));
    ASSERT_FALSE(window().SmartCombobox1.widget()->isHidden());
    window().show();
    // Qt reports a focus widget only while one of the application's windows is active, so the test
    // waits for that before looking.
    QApplication::setActiveWindow(&window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window(), 2000));
    // Focus starts on the list, so finding it at the chooser afterwards proves that the key moved
    // it.
    window().lvUtteranceIDControl.widget()->setFocus();
    press('T', kAlt);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // An editable combo may pass the focus to a child such as its line edit, so a descendant
    // counts too.
    EXPECT_TRUE(focused == window().SmartCombobox1.widget() || window().SmartCombobox1.widget()->isAncestorOf(focused));
}

}  // namespace QNMTState::testing
