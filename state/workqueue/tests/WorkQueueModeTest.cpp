// The work-queue mode dialog: the options a user is offered, where they stand, what is
// preselected, and what OK stores.
#include "WorkQueueFixture.h"

#include "state/settings/clsConsoleSettings.h"
#include "state/settings/clsSettings.h"
#include "state/workqueue/WorkQueueSideDialogs.h"
#include "shared/editorutil/HelpWindow.h"
#include "tests/support/CaptionCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace QNMTState::testing {

namespace {

// Stands in for the real client with a review count the test can set. Each PostSendOptions call is
// noted and then passed on, so the real effect on the state object still takes place.
class RecordingModeClient : public StateWorkQueueModeClient {
public:
    using StateWorkQueueModeClient::StateWorkQueueModeClient;
    qint32 NumRetrievedReviews() override { return reviews; }
    void PostSendOptions(bool bInitialSend) override {
        posts << bInitialSend;
        StateWorkQueueModeClient::PostSendOptions(bInitialSend);
    }
    qint32 reviews = 0;
    QList<bool> posts;
};

// The order matters, since the constants below fill these by position. The first four switch modes
// on; v10 selects the QA review interface instead.
struct Rights {
    bool pendingList, original, current, rdr, v10;
};

class WorkQueueModeDialog : public WorkQueue {
protected:
    void SetUp() override { startSession(); }
    // May be called repeatedly in one test. Each call writes all the settings afresh, so what OK
    // stored in an earlier case does not carry over.
    void open(const Rights& rights, WorkQueueModeType eSaved = WorkQueueModeType::Normal, qint32 reviews = 0) {
        // The old dialog refers to the old client, so it must go before client is replaced below.
        dialog.reset();
        clsSettings& settings = *state->Settings();
        settings.setEnabledForPendingListReview(rights.pendingList);
        settings.setEnabledForMTReviewOriginal(rights.original);
        settings.setEnabledForMTReviewCurrent(rights.current);
        settings.setEnabledForRDR(rights.rdr);
        settings.setPromptForWorkqueueMode(true);
        settings.setWorkQueueMode(eSaved);
        state->AppConsoleSettings()->setQAReviewInterface(rights.v10 ? QAReviewInterfaceType::v10Interface
                                                                     : QAReviewInterfaceType::v9Interface);
        client = std::make_unique<RecordingModeClient>(*state);
        client->reviews = reviews;
        dialog = std::make_unique<frmWorkQueueMode>(*client);
        dialog->show();
    }
    // "caption@top" of each option offered, in index order.
    QStringList offered() const {
        QStringList options;
        // All five option slots are visited. isHidden reads the widget's own hidden state, so the
        // answer does not depend on whether the dialog itself is on screen.
        for (qint32 i = 0; i < 5; ++i)
            if (!dialog->Option1(i).widget()->isHidden())
                options << dialog->Option1(i).Text() + QStringLiteral("@%1").arg(dialog->Option1(i).Top());
        return options;
    }
    // Gives the index of the first checked option, or -1 when none is checked.
    qint32 selected() const {
        for (qint32 i = 0; i < 5; ++i)
            if (dialog->Option1(i).as<QRadioButton>()->isChecked()) return i;
        return -1;
    }
    QCheckBox& alwaysPrompt() const { return *dialog->chkAlwaysPrompt.as<QCheckBox>(); }

    // Declared before the dialog so that it is destroyed after it, as the dialog holds a reference
    // to it.
    std::unique_ptr<RecordingModeClient> client;
    std::unique_ptr<frmWorkQueueMode> dialog;
};

constexpr Rights kNone{false, false, false, false, false};
// Differs from kAllV10 only in the interface, which is enough to turn two review options into one.
constexpr Rights kAllV9{true, true, true, true, false};
constexpr Rights kAllV10{true, true, true, true, true};

}  // namespace

// F1 in the dialog opens its own page, not the contents.
TEST_F(WorkQueueModeDialog, F1OpensItsOwnPage) {
    modHelpFile::installWindowHelp();
    modHelpFile::RecordingHelpViewer viewer;
    // Has to be in place before the key press, so that the request lands in viewer.
    modHelpFile::HelpViewerOverride recording(viewer);
    open(kAllV9);
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    ASSERT_EQ(viewer.requests().size(), 1u);
    // The requested context is looked up in the shipped help file, so the test also fails if that
    // file stops mapping it to the page.
    const QString page = modHelpFile::HelpSet::read(modHelpFile::shippedHelpFile()).pageFor(viewer.requests().front().context);
    EXPECT_TRUE(page.endsWith("/workqueuemode.html")) << page.toStdString();
}

// Offered options stand 480 apart from 360 down, whichever are hidden. With every right on, v9
// shows a single QA Review and ends at 360 + 3 * 480 = 1800; v10 shows two review options and ends
// at 360 + 4 * 480 = 2280.
TEST_F(WorkQueueModeDialog, OffersTheEnabledModesWithoutGaps) {
    const struct {
        Rights rights;
        QStringList options;
    } cases[] = {
        {kNone, {"Transcription@360"}},
        {kAllV9, {"Transcription@360", "Pending List Management@840", "QA Review@1320", "Reviewed Dictation Retrieval@1800"}},
        {kAllV10,
         {"Transcription@360", "Pending List Management@840", "MT Review Of Original Documents@1320",
          "MT Review Of Current Documents@1800", "Reviewed Dictation Retrieval@2280"}},
    };
    for (const auto& c : cases) {
        open(c.rights);
        EXPECT_EQ(offered(), c.options);
        EXPECT_EQ(selected(), 0);
        // open was given no reviews, so the count label stays hidden even where retrieval is
        // offered.
        EXPECT_TRUE(dialog->lblReviewedDictationCount.widget()->isHidden());
    }
}

// At the font it shows, the dialog's question and its options show whole inside it.
TEST_F(WorkQueueModeDialog, ShowsItsQuestionAndOptionsWholeInsideIt) {
    open(kAllV10);
    dialog->show();
    // Lets pending layout and show events run before anything is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(testsupport::captionsCut(*dialog), QStringList());
    EXPECT_EQ(testsupport::controlsCut(*dialog), QStringList());
    // An empty list of cut captions would also result if nothing had been measured, so this proves
    // that each option's caption was looked at.
    const QStringList measured = testsupport::captionsMeasured(*dialog);
    for (const char* option : {"Transcription", "Pending List Management", "MT Review Of Original Documents",
                               "MT Review Of Current Documents", "Reviewed Dictation Retrieval"})
        EXPECT_TRUE(measured.contains(QLatin1String(option))) << option << " in " << measured.join('|').toStdString();
}

// The expected option is a position in the dialog, not the numeric value of the mode. A saved mode
// that is no longer offered falls back to option 0.
TEST_F(WorkQueueModeDialog, PreselectsTheSavedModeThroughTheCrossedOptions) {
    const struct {
        Rights rights;
        WorkQueueModeType saved;
        qint32 option;
    } cases[] = {
        {kAllV10, WorkQueueModeType::RDR, 4},
        {kAllV10, WorkQueueModeType::MTReviewCurrent, 3},
        {kAllV9, WorkQueueModeType::MTReviewCurrent, 0},  // offered no more
        {kNone, WorkQueueModeType::PendingListReview, 0},
    };
    for (const auto& c : cases) {
        open(c.rights, c.saved);
        EXPECT_EQ(selected(), c.option) << qint32(c.saved);
        dialog->cmdOK_Click();
        // Option 0 stores Normal, so a saved mode that has lost its option is overwritten on OK.
        // For example, kNone with PendingListReview saved selects 0 and leaves Normal behind.
        EXPECT_EQ(state->Settings()->WorkQueueMode(), c.option == 0 ? WorkQueueModeType::Normal : c.saved);
        // open makes a new client for each case, so the list holds only this OK: one post, with
        // false.
        EXPECT_EQ(client->posts, QList<bool>{false});
        EXPECT_TRUE(dialog->isHidden());
    }
}

TEST_F(WorkQueueModeDialog, CountsNewReviewsBesideRetrieval) {
    open(kAllV9, WorkQueueModeType::Normal, 1);
    EXPECT_EQ(dialog->lblReviewedDictationCount.Text(), QStringLiteral("(You have 1 new review)"));
    EXPECT_FALSE(dialog->lblReviewedDictationCount.widget()->isHidden());
    // Retrieval is the fourth option under v9, at 1800, and the label sits 105 below that top.
    EXPECT_EQ(dialog->lblReviewedDictationCount.Top(), 1800 + 105);
}

// Choosing retrieval checks the prompt box and locks it; moving to another option unlocks it.
// Choosing it again before OK shows that no warning appears and the prompt setting stays on.
TEST_F(WorkQueueModeDialog, RetrievalKeepsThePromptOn) {
    open(kAllV9);
    dialog->Option1(4).as<QRadioButton>()->click();
    EXPECT_TRUE(alwaysPrompt().isChecked());
    EXPECT_FALSE(alwaysPrompt().isEnabled());
    dialog->Option1(0).as<QRadioButton>()->click();
    EXPECT_TRUE(alwaysPrompt().isEnabled());
    dialog->Option1(4).as<QRadioButton>()->click();
    dialog->cmdOK_Click();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(state->Settings()->PromptForWorkqueueMode());
    EXPECT_EQ(state->Settings()->WorkQueueMode(), WorkQueueModeType::RDR);
    EXPECT_EQ(state->WorkQueueMode(), WorkQueueModeType::RDR) << "the state object works in the chosen mode";
}

TEST_F(WorkQueueModeDialog, UncheckingThePromptWarnsOnceAndSwitchesItOff) {
    open(kAllV9);
    // Two clicks bring the box back to checked, so only its state at OK counts, not that it was
    // touched.
    alwaysPrompt().click();
    alwaysPrompt().click();
    dialog->cmdOK_Click();
    EXPECT_TRUE(prompts.shown().empty()) << "unchecked and checked again";
    EXPECT_TRUE(state->Settings()->PromptForWorkqueueMode());

    // The client is reused without calling open, so this dialog starts from the settings the first
    // OK stored.
    dialog = std::make_unique<frmWorkQueueMode>(*client);
    dialog->show();
    // Chosen before OK because the warning names the mode that later sessions will default to.
    dialog->Option1(1).as<QRadioButton>()->click();
    alwaysPrompt().click();
    dialog->cmdOK_Click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(
        "You have unchecked \"Always display this dialog.\" As a result, Quillon MT will default to Pending List Management "
        "mode without prompting you in future sessions.\r\n\r\n"));
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Quillon MT"));
    EXPECT_FALSE(state->Settings()->PromptForWorkqueueMode());
    EXPECT_EQ(state->Settings()->WorkQueueMode(), WorkQueueModeType::PendingListReview);
}

TEST_F(WorkQueueModeDialog, TheStateObjectShowsItModallyAtLogin) {
    state->Settings()->setWorkQueueMode(WorkQueueModeType::Normal);
    bool shown = false;
    // Queued before the dialog is opened, because the modal call below does not return until the
    // dialog closes. The timer fires inside the dialog's own event loop and presses OK there.
    QTimer::singleShot(0, [&] {
        // The dialog is created by the state object, so the test finds it among the top-level
        // windows; the fixture's own dialog member is not used here.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<frmWorkQueueMode*>(widget); dialog && dialog->isVisible()) {
                shown = true;
                dialog->cmdOK_Click();
            }
    });
    ASSERT_TRUE(followUp.ShowWorkQueueModeDialog);
    followUp.ShowWorkQueueModeDialog();
    EXPECT_TRUE(shown);
}

}  // namespace QNMTState::testing
