// The review and pending-reason rows: their refusals by mode, interface and rights as
// tables, the revise command on message 0, and +80 passed on.
#include "CommandFakes.h"
#include "editor/commands/WorkFlowCommands.h"
#include "editor/commands/modContainerWndProc.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/win/Windows.h"

#include <QEventLoop>
#include <QThread>
#include <memory>

namespace {

using namespace editor;
using editortest::CommandFakes;
// Commands are numbered as offsets from WM_USER, so kUser + 60 is the command the tables call
// in60. Message 0 is the exception and is sent as it stands.
constexpr win::UINT kUser = win::WM_USER;

// The refusals shared by several tables. They are compared whole with the recorded box text, so a
// changed character in the wording, even the full stop, fails every case that uses it.
const QString OWN = "Grading your own work is not allowed.";
const QString LINKED = "You cannot add grades after a document is linked.";
const QString GRADE = "You do not have permissions to grade the document.";
const QString REVISE = "You do not have permissions to revise MT Review scores.";
const QString PRESS = "You need to press the 'Revise Score' button in order to be able to revise this MT Review score.";

// The state one table row puts into the fakes. Rows fill it by position, and five neighbouring
// fields are bool, so swapping two of them still compiles and silently changes what every row
// means.
struct Rights {
    qint32 mode;
    bool enabled, linked, permission, allowRDR, correcting;
    QString uploadLogin;
};

// Sends real window messages to a subclassed window and reads back what the registered rows did to
// the fakes. A test sets settings and state, calls outcome with a message number and compares one
// string. Nothing resets settings, state or document between two calls within a test, so later
// steps start from what earlier ones left.
class ReviewCommands : public editortest::EditorTest {
protected:
    // The starting point that the tests without a full Rights row rely on: a loaded document, the
    // version 10 review and an uploader other than the user. With "mt1" as uploader the own-work
    // refusal would answer first in several commands.
    ReviewCommands() {
        modContainerWndProc::SetPrevWndProc(window.hWnd());
        RegisterReviewCommands(fakes.targets(), {});
        RegisterDialogCommands(fakes.targets());
        fakes.document.loaded = true;
        fakes.settings.qaReview = v10Interface;
        fakes.state.uploadLogin = "mt2";  // someone else's work
    }
    // Rows are set through free functions and would outlast the fixture, while their work lands in
    // the fakes that are about to be destroyed. Message 0 gets a clearing call of its own beside
    // the general one.
    ~ReviewCommands() override {
        editortest::clearEveryCommandRow();
        modContainerWndProc::SetCommandRow(0, {});
    }
    // Writes all seven values each time, so no row inherits a right from the row before. A linked
    // document is one with a non-empty linkedID; "77" is merely such a value.
    void apply(const Rights& r) {
        fakes.settings.mode = r.mode;
        fakes.state.mtReviewEnabled = r.enabled;
        fakes.state.linkedID = r.linked ? "77" : "";
        fakes.state.gradingPermission = r.permission;
        fakes.controller.allowRDRCorrection = r.allowRDR;
        fakes.controller.inRDRCorrection = r.correcting;
        fakes.state.uploadLogin = r.uploadLogin;
    }
    // What one command did: its box, or the controller's call.
    QString outcome(win::UINT uMsg) {
        // The recorders are emptied first, so the result belongs to this message alone. prompts
        // must be cleared too, or a refusal from the previous command would be joined in.
        prompts.clear();
        fakes.controller.calls.clear();
        fakes.document.calls.clear();
        fakes.wordApp.calls.clear();
        win::SendMessage(window.hWnd(), uMsg, 0, 0);
        // Boxes come first, then controller, document and Word calls, whatever order they happened
        // in. The string therefore cannot prove the order between two recorders. Nothing recorded
        // at all gives an empty string, and calls recorded by fakes.state are not included.
        QStringList all = boxTexts() + fakes.controller.calls + fakes.document.calls + fakes.wordApp.calls;
        return all.join(" | ");
    }

    modContainerWndProc::frmSubClass window;
    CommandFakes fakes;
};


// Runs the three error commands against the same rights. In pending list mode own work stops all
// three, but a linked document or a missing grading permission stops only +60 and +61: the row
// with linked set expects LINKED, LINKED, show62. In RDR mode allowRDR is tested before
// correcting, giving REVISE, then PRESS; with both set all three commands do what +60 does.
TEST_F(ReviewCommands, TheErrorCommandsRefuseByModeInterfaceAndRights) {
    const QString pln = " is only supported in Pending List Management Mode if you have MT Review permissions.";
    struct Case {
        Rights r;
        QString in60, in61, in62;
    };
    // The first number is the dialog: 10 for the version 10 review, 9 in the version 9 test below.
    // The name after it is the follow-up that tells the three commands apart.
    const QString show60 = "ShowDialogFromShortCut 10 ShowQAReviewCombobox 1";
    const QString show61 = "ShowDialogFromShortCut 10 SelectEmptyQAReviewRow 1";
    const QString show62 = "ShowDialogFromShortCut 10 SelectLatestQAReviewComment 1";
    const Case cases[] = {
        {{MTReviewOriginal, false, false, true, false, false, "mt2"}, show60, show61, show62},
        {{MTReviewCurrent, false, false, true, false, false, "mt1"}, OWN, OWN, OWN},
        {{PendingListReview, false, false, true, false, false, "mt2"}, "'Add In-Text Error'" + pln,
         "'Add Error in Grid Only'" + pln, "'Add Comment to Last Error'" + pln},
        {{PendingListReview, true, false, true, false, false, "mt1"}, OWN, OWN, OWN},
        {{PendingListReview, true, true, true, false, false, "mt2"}, LINKED, LINKED, show62},
        {{PendingListReview, true, false, false, false, false, "mt2"}, GRADE, GRADE, show62},
        {{PendingListReview, true, false, true, false, false, "mt2"}, show60, show61, show62},
        {{RDR, false, false, true, false, true, "mt2"}, REVISE, REVISE, REVISE},
        {{RDR, false, false, true, true, false, "mt2"}, PRESS, PRESS, PRESS},
        {{RDR, false, false, true, true, true, "mt2"}, show60, show60, show60},
        {{Normal, true, false, true, true, true, "mt2"}, "'Add In-Text Error' is not available in Transcription Mode.",
         "'Add Error in Grid Only' is not available in Transcription Mode.",
         "'Add Comment to Last Error' is not available in Transcription Mode."},
    };
    // The mode is printed on failure, but several rows share a mode, so the texts compared are
    // what identifies the row.
    for (const Case& c : cases) {
        apply(c.r);
        EXPECT_EQ(outcome(kUser + 60), c.in60) << "mode " << c.r.mode;
        EXPECT_EQ(outcome(kUser + 61), c.in61) << "mode " << c.r.mode;
        EXPECT_EQ(outcome(kUser + 62), c.in62) << "mode " << c.r.mode;
    }
}

// Under version 9 the commands part ways: in MTReviewCurrent +60 is refused while +61 opens dialog
// 9, and in MTReviewOriginal +60 opens it too. The last step unloads the document in a mode that
// was just accepted, so the refusal can only come from the missing document.
TEST_F(ReviewCommands, TheVersionNineReviewAcceptsItsOwnModes) {
    fakes.settings.qaReview = v9Interface;
    fakes.settings.mode = MTReviewCurrent;
    EXPECT_EQ(outcome(kUser + 60), "'Add In-Text Error' is only available in QA Review Mode.");
    EXPECT_EQ(outcome(kUser + 61), "ShowDialogFromShortCut 9 SelectEmptyQAReviewRow 1");
    fakes.settings.mode = MTReviewOriginal;
    EXPECT_EQ(outcome(kUser + 60), "ShowDialogFromShortCut 9 ShowQAReviewCombobox 1");
    fakes.document.loaded = false;
    EXPECT_EQ(outcome(kUser + 62), "'Add Comment to Last Error' is only available when a document is loaded.");
}

// The display toggle (+70) looks at mode and permission only, so own work and a linked document do
// not stop it, while the grade toggle (+71) is refused for both. In RDR mode +71 runs with
// correcting set although allowRDR is false, a combination that +60 refuses with REVISE.
TEST_F(ReviewCommands, TheGradeToggleAndTheDisplayToggleFollowTheirOwnTests) {
    struct Case {
        Rights r;
        QString in70, in71;
    };
    const QString both = " is only supported in Pending List Management Mode and RDR Correction Mode.";
    const Case cases[] = {
        {{PendingListReview, true, false, true, false, false, "mt1"}, "ToggleMTReviewDisplay", OWN},
        {{PendingListReview, true, true, true, false, false, "mt2"}, "ToggleMTReviewDisplay", LINKED},
        {{PendingListReview, true, false, false, false, false, "mt2"},
         "'Toggle MT Review Display' is only supported in Pending List Management Mode if you have MT Review permissions.",
         GRADE},
        {{MTReviewOriginal, true, false, true, false, false, "mt2"},
         "'Toggle MT Review Display' is only supported in Pending List Management Mode.", "'Toggle 100% Grade'" + both},
        {{RDR, true, false, true, false, true, "mt2"},
         "'Toggle MT Review Display' is only supported in Pending List Management Mode.", "Toggle100PercentGrade"},
    };
    for (const Case& c : cases) {
        apply(c.r);
        EXPECT_EQ(outcome(kUser + 70), c.in70) << "mode " << c.r.mode;
        EXPECT_EQ(outcome(kUser + 71), c.in71) << "mode " << c.r.mode;
    }
}

// The three commands accept different modes: RDR refuses +72 but lets +74 and +78 through, and
// pending list mode accepts +72 but refuses +78. Version 9 pending reasons then stop +74. That
// setting is separate from qaReview, which stays at version 10 here.
TEST_F(ReviewCommands, PendingReasonCommandsNameTheModeThatRefusesThem) {
    const std::pair<qint32, QString> cases[] = {
        {Normal, "ShowDialogFromShortCut 10 ShowPendingReasonCombobox 1"},
        {PendingListReview, "ShowDialogFromShortCut 10 ShowPendingReasonCombobox 1"},
        {MTReviewOriginal, "'Add In-Text Pending Reason' is not available in MT Review of Original Mode."},
        {RDR, "'Add In-Text Pending Reason' is not available in RDR Mode."},
        {MTReviewCurrent, "'Add In-Text Pending Reason' is not available in MT Review of Current Mode."}};
    for (const auto& [mode, expected] : cases) {
        fakes.settings.mode = mode;
        EXPECT_EQ(outcome(kUser + 72), expected) << mode;
    }
    fakes.settings.mode = RDR;
    EXPECT_EQ(outcome(kUser + 74), "ShowDialogFromShortCut 10 ShowQAHeaderPendingReasonGrid 1");
    EXPECT_EQ(outcome(kUser + 78), "TogglePendingReasonDisplay");
    fakes.settings.mode = PendingListReview;
    EXPECT_EQ(outcome(kUser + 78), "'Toggle Pending Reason Display' is not available in Pending List Management Mode.");
    fakes.settings.pendingReason = v9Interface;
    EXPECT_EQ(outcome(kUser + 74), "'Move Cursor to Pending Reason Grid' is only supported when using v10 Pending Reasons.");
}

// Message 0 means revise only when it is sent from the window's own thread; the second half sends
// the identical message from another thread and expects no call and no box.
TEST_F(ReviewCommands, MessageZeroRevisesTheScoreAndPlusEightyIsPassedOn) {
    EXPECT_EQ(outcome(0), "ReviseGradingScore");
    // The same null message sent from elsewhere, as a watcher asks whether the window
    // answers: answered, and nothing done.
    prompts.clear();
    // outcome(0) has just left ReviseGradingScore in this list, so without clearing it the
    // emptiness check below would fail.
    fakes.controller.calls.clear();
    std::unique_ptr<QThread> watcher(QThread::create([&] { win::SendMessage(window.hWnd(), 0, 0, 0); }));
    QEventLoop answered;
    // Connected before the start so that the signal cannot be missed. The loop object lives in
    // this thread, so quit arrives as a queued event: a watcher that finishes before exec is
    // entered still ends the loop.
    QObject::connect(watcher.get(), &QThread::finished, &answered, &QEventLoop::quit);
    watcher->start();
    // This thread owns the window and must keep handling events for the watcher's send to be
    // answered. A plain wait for the thread here would leave both sides waiting for each other.
    answered.exec();
    EXPECT_TRUE(fakes.controller.calls.isEmpty()) << fakes.controller.calls.join(", ").toStdString();
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(outcome(kUser + 80), "");
    EXPECT_EQ(outcome(kUser + 63), "HighlightNextQARevision") << "forwarded without a test of its own";
    fakes.document.loaded = false;
    EXPECT_EQ(outcome(kUser + 81), "ToggleTrackChanges") << "tests nothing itself";
}

// The second row lacks both the grading permission and the enabled review and expects GRADE, which
// shows that the permission is tested first. The third row has the permission and gets the general
// text. RDR needs neither enabled nor allowRDR for this command, and an empty uploader refuses
// nothing.
TEST_F(ReviewCommands, TheErrorGridCommandRefusesByDocumentModeAndRights) {
    fakes.document.loaded = false;
    EXPECT_EQ(outcome(kUser + 22), "'Move Cursor to Error Grid' is only available when a document is loaded.");
    fakes.document.loaded = true;
    const std::pair<Rights, QString> cases[] = {
        {{Normal, false, false, true, false, false, ""}, "'Move Cursor to Error Grid' is not available in Transcription Mode."},
        {{PendingListReview, false, false, false, false, false, ""}, GRADE},
        {{PendingListReview, false, false, true, false, false, ""},
         "You do not have appropriate permissions to perform the requested action."},
        {{PendingListReview, true, false, true, false, false, ""}, "ShowDialogFromShortCut 10 ShowQAHeaderMTReviewGrid 1"},
        {{RDR, false, false, true, false, false, ""}, "ShowDialogFromShortCut 10 ShowQAHeaderMTReviewGrid 1"}};
    for (const auto& [rights, expected] : cases) {
        apply(rights);
        EXPECT_EQ(outcome(kUser + 22), expected) << rights.mode;
    }
    fakes.settings.qaReview = v9Interface;
    fakes.settings.mode = MTReviewOriginal;
    EXPECT_EQ(outcome(kUser + 22), "ShowDialogFromShortCut 9 showing the V9 QA Review dialog 1");
    fakes.settings.mode = MTReviewCurrent;
    EXPECT_EQ(outcome(kUser + 22), "'Move Cursor to Error Grid' is only available in v10 MT Review Mode.");
}

// One sequence in which each step keeps the settings of the steps before it, so moving a line can
// change the expectations after it. The blanks at the end of the expected strings are part of the
// fake's record and must stay.
TEST_F(ReviewCommands, DialogAndMacroCommandsFollowTheirSettings) {
    EXPECT_EQ(outcome(kUser + 19), "Show 3 1 1 ");
    fakes.settings.ccList = 2;  // the contact list's own version 9
    fakes.settings.headerEdit = false;
    EXPECT_EQ(outcome(kUser + 19), "ShowDialog 8 0 ");
    fakes.settings.mode = MTReviewCurrent;
    EXPECT_EQ(outcome(kUser + 20), "ShowDialog 1 0 ");
    fakes.settings.mode = Normal;
    EXPECT_EQ(outcome(kUser + 20), "ShowDialogFromShortCut 1 displaying the header dialog 1");
    fakes.settings.mode = MTReviewOriginal;
    EXPECT_EQ(outcome(kUser + 27), "You cannot insert contacts into the text when in QA Review Mode");
    EXPECT_EQ(outcome(kUser + 17), "DoSpecialAction 1");
    EXPECT_EQ(outcome(kUser + 48), "DoSpecialAction 3") << "version 9 needs no registry value";
    fakes.wordApp.version = "12.0";
    EXPECT_TRUE(outcome(kUser + 48).startsWith("You must explicitly enable access")) << "no AccessVBOM value";
    // The summary's key shows it, and hides it again while it shows (the dialog before it back).
    EXPECT_EQ(outcome(kUser + 24), "ShowDialog 6 1 ");
    // With the summary already current the same key asks for dialog 5 instead of 6. The field is
    // set by hand because the test needs the summary to count as showing before the second send.
    fakes.controller.currentDialog = 6;
    EXPECT_EQ(outcome(kUser + 24), "ShowDialog 5 1 ");
}

}  // namespace
