// The review and pending-reason rows: each refuses by the loaded document, the mode, the
// review interfaces and the user's rights, in its own order, or hands the command to the
// dialog controller or the document.
#include "RowSupport.h"
#include "WorkFlowCommands.h"
#include "modContainerWndProc.h"
#include "components/enums/InterfaceEnums.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/ContainerCommands.h"

namespace editor {

namespace {

using rows::refuse;
using rows::summary;
using dialogtype::V9QAReview, dialogtype::V10QAHeader;

// Shown both by the pending-list tests and by errorCommand in the MT review modes; the four texts
// below each serve one path.
const QString kOwn = QStringLiteral("Grading your own work is not allowed.");
const QString kLinked = QStringLiteral("You cannot add grades after a document is linked.");
const QString kGrade = QStringLiteral("You do not have permissions to grade the document.");
const QString kRevise = QStringLiteral("You do not have permissions to revise MT Review scores.");
const QString kPress =
    QStringLiteral("You need to press the 'Revise Score' button in order to be able to revise this MT Review score.");

// The names end in a full stop because callers put them last in the sentence: "is not available in
// " plus the RDR name gives "is not available in RDR Mode." Normal, and a value without a case,
// reads as Transcription Mode.
QString modeName(qint32 mode) {
    switch (mode) {
    case MTReviewOriginal: return QStringLiteral("MT Review of Original Mode.");
    case RDR: return QStringLiteral("RDR Mode.");
    case MTReviewCurrent: return QStringLiteral("MT Review of Current Mode.");
    case PendingListReview: return QStringLiteral("Pending List Management Mode.");
    default: return QStringLiteral("Transcription Mode.");
    }
}

// The no-document refusal: true when a document is loaded.
bool documentLoaded(const CommandTargets& t, const QString& name) {
    if (documentOf(t).HasCurrentDoc()) return true;
    // The box is shown here, so a caller that gets false simply returns.
    refuse(name + QStringLiteral(" is only available when a document is loaded."));
    return false;
}

// An empty ID means that no document is linked.
bool linked(const CommandTargets& t) { return !stateOf(t).LinkedDocumentID().isEmpty(); }

// The review rows open their dialogs through here. Commands that share a dialog type differ only
// in the action string.
void show(const CommandTargets& t, qint32 type, const QString& action) {
    controllerOf(t).ShowDialogFromShortCut(type, action, true);
}

// The grading tests of pending-list management mode, in their order; true when none
// refuses. Linked and permission are tested only where the command grades.
bool mayGradeInPendingList(const CommandTargets& t, const QString& name, bool gradeTests) {
    // The first failing test picks the message and the later ones are not made: for a user enabled
    // for MT review, a document that is both their own and linked gives kOwn, not kLinked. Without
    // gradeTests only the first two tests count.
    if (!stateOf(t).EnabledForMTReview())
        refuse(name + QStringLiteral(" is only supported in Pending List Management Mode if you have MT Review permissions."));
    else if (modContainerWndProc::NoMTReview(t)) refuse(kOwn);
    else if (gradeTests && linked(t)) refuse(kLinked);
    else if (gradeTests && !stateOf(t).HasMTReviewSGPermission()) refuse(kGrade);
    else return true;
    return false;
}

// Holds what differs between the add-error and comment commands, so that errorCommand can serve
// them with one set of rules.
struct ErrorCommand {
    // The name carries its own quotes and starts the refusal sentence; the action is handed to the
    // dialog controller.
    QString name, action;
    bool v9InCurrent;   // the version 9 review also accepts MT review of the current document
    bool gradeTests;    // linked and grading permission tested in pending-list mode
};

// Decides in a fixed order: document, review interface, then mode. Each path ends in a dialog or a
// refusal, so a press does not pass without an answer.
void errorCommand(const CommandTargets& t, const ErrorCommand& c) {
    if (!documentLoaded(t, c.name)) return;
    const qint32 mode = settingsOf(t).WorkQueueMode();
    if (settingsOf(t).QAReviewInterface() != v10Interface) {
        // The flag widens this test: in MTReviewCurrent, 'Add Error in Grid Only' opens the dialog
        // while 'Add In-Text Error' is refused.
        if (mode == MTReviewOriginal || (c.v9InCurrent && mode == MTReviewCurrent)) show(t, V9QAReview, c.action);
        else refuse(c.name + QStringLiteral(" is only available in QA Review Mode."));
        return;
    }
    switch (mode) {
    case MTReviewOriginal:
    case MTReviewCurrent:
        // In the MT review modes only the own-work test applies; the link and the grading
        // permission are tested in pending-list mode alone.
        if (modContainerWndProc::NoMTReview(t)) refuse(kOwn);
        else show(t, V10QAHeader, c.action);
        return;
    case PendingListReview:
        // There is no else because mayGradeInPendingList has already shown the reason when it
        // returns false.
        if (mayGradeInPendingList(t, c.name, c.gradeTests)) show(t, V10QAHeader, c.action);
        return;
    case RDR:
        // The right to correct is tested before the correction state, so a user without it is told
        // so and is not sent to the 'Revise Score' button. While correcting, the commands pass the
        // combobox action here and not their own c.action.
        if (!controllerOf(t).AllowRDRCorrection()) refuse(kRevise);
        else if (controllerOf(t).InRDRCorrectionMode()) show(t, V10QAHeader, QStringLiteral("ShowQAReviewCombobox"));
        else refuse(kPress);
        return;
    // Normal lands here, as would a mode without a case of its own.
    default: refuse(c.name + QStringLiteral(" is not available in Transcription Mode."));
    }
}

// Shared by the rows that add a pending reason or a comment to one. The interface is tested before
// the mode, so an older interface gives the same refusal whatever the mode.
void pendingReasonEntry(const CommandTargets& t, const QString& name, const QString& action) {
    if (!documentLoaded(t, name)) return;
    if (settingsOf(t).PendingReasonInterface() != v10Interface) {
        refuse(name + QStringLiteral(" is only supported when using v10 Pending Reasons."));
        return;
    }
    const qint32 mode = settingsOf(t).WorkQueueMode();
    // In RDR, for example, the in-text command shows "'Add In-Text Pending Reason' is not
    // available in RDR Mode."
    if (mode == Normal || mode == PendingListReview) show(t, V10QAHeader, action);
    else refuse(name + QStringLiteral(" is not available in ") + modeName(mode));
}

void toggleDisplayedRevisions(const CommandTargets& t) {
    const QString name = QStringLiteral("'Toggle Displayed Revisions'");
    if (!documentLoaded(t, name)) return;
    // The mode comes before the interface, so transcription mode gets its own message under every
    // interface. With v10, the other modes all reach the document.
    if (settingsOf(t).WorkQueueMode() == Normal) refuse(name + QStringLiteral(" is not available in Transcription Mode."));
    else if (settingsOf(t).QAReviewInterface() == v10Interface) documentOf(t).ToggleDisplayedRevisions();
    else refuse(name + QStringLiteral(" is only supported in v10."));
}

void toggleMTReviewDisplay(const CommandTargets& t) {
    const QString name = QStringLiteral("'Toggle MT Review Display'");
    if (!documentLoaded(t, name)) return;
    if (settingsOf(t).QAReviewInterface() != v10Interface) {
        refuse(name + QStringLiteral(" is only supported in v10 MT Review."));
        return;
    }
    if (settingsOf(t).WorkQueueMode() != PendingListReview) {
        refuse(name + QStringLiteral(" is only supported in Pending List Management Mode."));
        return;
    }
    // Both rights are needed, and one message covers the lack of either. mayGradeInPendingList is
    // not used, so own work or a linked document does not block this toggle.
    const bool enabled = stateOf(t).EnabledForMTReview();
    const bool permitted = stateOf(t).HasMTReviewSGPermission();
    if (enabled && permitted) controllerOf(t).ToggleMTReviewDisplay();
    else refuse(name + QStringLiteral(" is only supported in Pending List Management Mode if you have MT Review permissions."));
}

void toggle100PercentGrade(const CommandTargets& t) {
    const QString name = QStringLiteral("'Toggle 100% Grade'");
    if (!documentLoaded(t, name)) return;
    if (settingsOf(t).QAReviewInterface() != v10Interface) {
        refuse(name + QStringLiteral(" is only supported in v10 MT Review."));
        return;
    }
    const qint32 mode = settingsOf(t).WorkQueueMode();
    if (mode == PendingListReview) {
        // Passing true adds the link and permission tests, so this command must pass the full set;
        // a failure has already been shown.
        if (mayGradeInPendingList(t, name, true)) controllerOf(t).Toggle100PercentGrade();
        return;
    }
    const bool correcting = controllerOf(t).InRDRCorrectionMode();
    // RDR counts only while a correction is under way; without one it gets the same refusal as the
    // remaining modes.
    if (mode == RDR && correcting) controllerOf(t).Toggle100PercentGrade();
    else refuse(name + QStringLiteral(" is only supported in Pending List Management Mode and RDR Correction Mode."));
}

// Accepts RDR, unlike pendingReasonEntry: only the two MT review modes are refused.
void pendingReasonGrid(const CommandTargets& t) {
    const QString name = QStringLiteral("'Move Cursor to Pending Reason Grid'");
    if (!documentLoaded(t, name)) return;
    // Written after the document test, so a press with no document leaves no action line, while
    // one refused for its interface or mode does.
    rows::action(QStringLiteral("Show v10 Pending Reason Dialog"));
    const qint32 mode = settingsOf(t).WorkQueueMode();
    if (settingsOf(t).PendingReasonInterface() != v10Interface)
        refuse(name + QStringLiteral(" is only supported when using v10 Pending Reasons."));
    else if (mode == MTReviewCurrent || mode == MTReviewOriginal)
        refuse(name + QStringLiteral(" is not available in ") + modeName(mode));
    else show(t, V10QAHeader, QStringLiteral("ShowQAHeaderPendingReasonGrid"));
}

// Needs both v10 pending reasons and RDR mode. The interface is tested first, so its message wins
// when neither holds.
void togglePendingReasonDisplay(const CommandTargets& t) {
    const QString name = QStringLiteral("'Toggle Pending Reason Display'");
    if (!documentLoaded(t, name)) return;
    const qint32 mode = settingsOf(t).WorkQueueMode();
    if (settingsOf(t).PendingReasonInterface() != v10Interface)
        refuse(name + QStringLiteral(" is only supported when using v10 Pending Reasons."));
    else if (mode != RDR) refuse(name + QStringLiteral(" is not available in ") + modeName(mode));
    else controllerOf(t).TogglePendingReasonDisplay();
}

}  // namespace

// The local helpers row, error and forward build the callbacks. A command registered through them
// logs its summary line before it runs, even when it is then refused.
void RegisterReviewCommands(CommandTargets targets, WindowCommands window) {
    using modContainerWndProc::SetCommandRow;
    const CommandTargets t = std::move(targets);
    // The helper itself borrows the locals by reference, but the callback it stores copies t, line
    // and run, because it is kept after this function returns. A reference captured there would
    // dangle.
    const auto row = [&](win::UINT uMsg, const QString& line, std::function<void(const CommandTargets&)> run) {
        SetCommandRow(uMsg, [t, line, run](win::WPARAM) {
            summary(line);
            run(t);
        });
    };
    // The command description is copied into the callback for the same reason.
    const auto error = [&](win::UINT uMsg, const char* line, ErrorCommand c) {
        row(uMsg, QLatin1String(line), [c](const CommandTargets& t) { errorCommand(t, c); });
    };
    error(ContainerCommand::AddInTextError, "Received Shortcut to Add In-text QA/MT Review Error",
          {QStringLiteral("'Add In-Text Error'"), QStringLiteral("ShowQAReviewCombobox"), false, true});
    error(ContainerCommand::AddErrorInGrid, "Received Shortcut to Add Non-text QA/MT Review Error",
          {QStringLiteral("'Add Error in Grid Only'"), QStringLiteral("SelectEmptyQAReviewRow"), true, true});
    // The last false drops the link and permission tests, so in pending-list mode a comment needs
    // only MT review to be enabled and the own-work test to pass.
    error(ContainerCommand::AddErrorComment, "Received Shortcut to QA/MT Comment",
          {QStringLiteral("'Add Comment to Last Error'"), QStringLiteral("SelectLatestQAReviewComment"), true, false});

    // Ties a summary line to a CommandDocument method without arguments or result. The document is
    // looked up at each press, and no document, mode or rights test is made on this side, so the
    // method is called whatever the mode.
    const auto forward = [&](win::UINT uMsg, const char* line, void (CommandDocument::*member)()) {
        row(uMsg, QLatin1String(line), [member](const CommandTargets& t) { (documentOf(t).*member)(); });
    };
    forward(ContainerCommand::HighlightNextRevision, "Received MT Review Shortcut to Highlight Next Revision", &CommandDocument::HighlightNextQARevision);
    forward(ContainerCommand::HighlightPreviousRevision, "Received MT Review Shortcut to Highlight Previous Revision", &CommandDocument::HighlightPrevQARevision);
    forward(ContainerCommand::RejectRevision, "Received MT Review Shortcut to Reject Revision", &CommandDocument::RejectRevision);
    forward(ContainerCommand::HighlightNextError, "Received V10MTReview Shortcut to Highlight Next Error", &CommandDocument::HighlightNextMTRC);
    forward(ContainerCommand::HighlightPreviousError, "Received V10MTReview Shortcut to Highlight Previous Error", &CommandDocument::HighlightPreviousMTRC);
    forward(ContainerCommand::HighlightNextPendingReason, "Received V10PR Shortcut to Hightlight Next Pending Reason", &CommandDocument::HighlightNextPR);
    forward(ContainerCommand::HighlightPreviousPendingReason, "Received V10PR Shortcut to Highlight Previous Pending Reason", &CommandDocument::HighlightPreviousPR);
    // The prefix is spelt out because row logs through summary, which does not add it as action
    // does.
    forward(ContainerCommand::ToggleTrackChanges, "INITIAL ACTION: Pressed Alt-J Toggle Track Changes", &CommandDocument::ToggleTrackChanges);
    // This one goes to the controller, so it cannot use forward, whose pointer type is bound to
    // CommandDocument.
    row(ContainerCommand::ResolvePendingReason, QStringLiteral("Received V10PR Shortcut to Resolve Selected Pending Reason"),
        [](const CommandTargets& t) { controllerOf(t).ResolveSelectedPendingReason(); });
    row(0, QStringLiteral("Received V10PR Shortcut to Revise Grading Score"),
        [](const CommandTargets& t) { controllerOf(t).ReviseGradingScore(); });

    row(ContainerCommand::ShowAllRevisions, QStringLiteral("Received V10MTReview Shortcut to Show All Revisions"), toggleDisplayedRevisions);
    row(ContainerCommand::ToggleReviewDisplay, QStringLiteral("Received V10MTReview Shortcut to Toggle MT Review Display"), toggleMTReviewDisplay);
    row(ContainerCommand::Toggle100PercentGrade, QStringLiteral("Received V10MTReview Shortcut to Toggle 100% Grade"), toggle100PercentGrade);
    // The lambda supplies the name and action string, since row passes on nothing but the targets;
    // the next two rows do the same.
    row(ContainerCommand::AddInTextPendingReason, QStringLiteral("Received V10PR Shortcut to Add In-text Pending Reason"), [](const CommandTargets& t) {
        pendingReasonEntry(t, QStringLiteral("'Add In-Text Pending Reason'"), QStringLiteral("ShowPendingReasonCombobox"));
    });
    row(ContainerCommand::AddPendingReasonInGrid, QStringLiteral("Received V10PR Shortcut to Add Pending Reason in Grid Only"), [](const CommandTargets& t) {
        pendingReasonEntry(t, QStringLiteral("'Add Pending Reason in Grid Only'"), QStringLiteral("SelectEmptyPendingReasonRow"));
    });
    row(ContainerCommand::AddPendingReasonComment, QStringLiteral("Received V10PR Shortcut to Add Comment to Last Pending Reason"), [](const CommandTargets& t) {
        pendingReasonEntry(t, QStringLiteral("'Add Comment to Last Pending Reason'"),
                           QStringLiteral("SelectLatestPendingReasonComment"));
    });
    // Registered without row, so no summary line is written up front; pendingReasonGrid writes its
    // own once a document is known to be loaded.
    SetCommandRow(ContainerCommand::PendingReasonGrid, [t](win::WPARAM) { pendingReasonGrid(t); });
    row(ContainerCommand::TogglePendingReasonDisplay, QStringLiteral("Received V10PR Shortcut to Toggle Pending Reason Display"), togglePendingReasonDisplay);

    const WindowCommands w = std::move(window);
    SetCommandRow(ContainerCommand::TrainingLink, [w](win::WPARAM) {
        rows::action(QStringLiteral("Go to Kestrel | Norvane Online Training Link"));
        // The hook may be unset; the press is then logged and nothing more happens.
        if (w.LaunchTrainingLink) w.LaunchTrainingLink();
    });
    SetCommandRow(ContainerCommand::QAReviewTraining, [w](win::WPARAM) {
        // Here the hook runs first and the action line follows, written even when the hook is
        // unset.
        if (w.QAReviewTraining) w.QAReviewTraining();
        rows::action(QStringLiteral("QAReviewTraining"));
    });
}

}  // namespace editor
