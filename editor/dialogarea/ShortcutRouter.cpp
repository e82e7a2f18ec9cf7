// The controller's shortcut router and review-grid commands.
#include "clsDialogController.h"

#include "editor/session/EditorContext.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace dialogarea {

namespace {

// The grid numbers that SetActiveGrid and SetActiveGridFocus take and GetActiveGrid returns.
constexpr qint32 kMTReviewGrid = 0, kPendingReasonGrid = 1;
constexpr qint32 kSystemModal = 4096;
// The action names a shortcut can carry. They are compared as exact text, case included; a name
// that matches none of them falls through to the last branches of the routing tables.
const QString kShowQAHeaderMTReviewGrid = QStringLiteral("ShowQAHeaderMTReviewGrid");
const QString kShowQAReviewCombobox = QStringLiteral("ShowQAReviewCombobox");
const QString kSelectEmptyQAReviewRow = QStringLiteral("SelectEmptyQAReviewRow");
const QString kSelectLatestQAReviewComment = QStringLiteral("SelectLatestQAReviewComment");
const QString kShowQAHeaderPendingReasonGrid = QStringLiteral("ShowQAHeaderPendingReasonGrid");
const QString kShowPendingReasonCombobox = QStringLiteral("ShowPendingReasonCombobox");
const QString kSelectEmptyPendingReasonRow = QStringLiteral("SelectEmptyPendingReasonRow");
const QString kSelectLatestPendingReasonComment = QStringLiteral("SelectLatestPendingReasonComment");

// Table C uses this set and the next one to decide which grid to prepare before the V10 dialog is
// shown.
bool isMTReviewAction(const QString& a) {
    return a == kShowQAHeaderMTReviewGrid || a == kShowQAReviewCombobox || a == kSelectEmptyQAReviewRow || a == kSelectLatestQAReviewComment;
}
bool isPendingReasonAction(const QString& a) {
    return a == kShowQAHeaderPendingReasonGrid || a == kShowPendingReasonCombobox || a == kSelectEmptyPendingReasonRow ||
           a == kSelectLatestPendingReasonComment;
}
// The MT review actions without ShowQAHeaderMTReviewGrid: looking at the grid needs no grading
// permission, while choosing a row or opening the picker does.
bool isGradingAction(const QString& a) {
    return a == kSelectEmptyQAReviewRow || a == kSelectLatestQAReviewComment || a == kShowQAReviewCombobox;
}

// The review dialog a query needs: error 91 without it.
template <class D>
D* present(D* dialog) {
    // Throws instead of returning null, so a caller can use the result at once.
    if (!dialog) throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    return dialog;
}

void routerTrace(const trace::Procedure& proc, const QString& text) { modAppTrace::GlobalTrace(proc.source(), text); }

// The dialog types the routing tells apart, as the plain integers that Show and CurrentDialogType
// work with.
constexpr qint32 kV9 = qint32(DIALOG_TYPE::V9QAReview), kV10 = qint32(DIALOG_TYPE::V10QAHeader),
                 kSummary = qint32(DIALOG_TYPE::HeaderSummary);

}  // namespace

// Runs one command on the dialog manager and logs its failure under the given method name. If the
// manager is missing or the call throws, the result stays at the fallback, whose type also fixes
// R. Commands without an answer pass true, which they then discard.
template <class R, class F>
R clsDialogController::onDialog(const char* name, R fallback, F&& call) {
    trace::Procedure proc(editor::editorContext(), QStringLiteral("clsDialogController.") + QLatin1String(name));
    R result = fallback;
    proc.logged([&] {
        // Checked inside the logged call, so a missing manager is logged like any other failure of
        // the command.
        present(m_objDialog.get());
        // A void call has nothing to assign. The choice is made at compile time, which lets one
        // helper serve both commands and queries.
        if constexpr (std::is_void_v<decltype(call(*m_objDialog))>) call(*m_objDialog);
        else result = call(*m_objDialog);
    });
    return result;
}

// Tells the user why a command is not carried out. It does not end the command, so a caller has to
// return after it.
void clsDialogController::Refuse(const QString& sText) { modAppTrace::MsgBox(sText, kSystemModal, QStringLiteral("Quillon MT"), 3); }

// Interface 2 is the v10 pending reasons. Even with it, the MT review and RDR modes answer false.
bool clsDialogController::PendingReasonCondition() const {
    const WorkQueueModeType mode = Settings().WorkQueueMode();
    return Settings().PendingReasonInterface() == 2 &&
           (mode == WorkQueueModeType::Normal || mode == WorkQueueModeType::PendingListReview);
}

// Whether the MT review actions may run in the current mode. Both MT review modes allow them for
// any dialog type, pending list review only for V10 and an enabled user, and RDR leaves it to the
// dialog manager. Normal mode falls to the default and answers false.
bool clsDialogController::ReviewCondition(qint32 eType) {
    switch (Settings().WorkQueueMode()) {
    case WorkQueueModeType::MTReviewOriginal:
    case WorkQueueModeType::MTReviewCurrent: return true;
    case WorkQueueModeType::PendingListReview: return eType == kV10 && m_objStateMain->EnabledForMTReview();
    case WorkQueueModeType::RDR: return m_objDialog->AllowRDRCorrection();
    default: return false;
    }
}

// So that the refresh leaves the grid's row focus where it is.
void clsDialogController::RefreshWithoutRowFocus(bool bSetFocus) {
    m_objDialog->setIgnoreRowFocus(true);
    m_objDialog->RefreshCurrentDialog(bSetFocus);
    m_objDialog->setIgnoreRowFocus(false);
}

void clsDialogController::ShowAndFocus(qint32 eType, bool bEnabled) {
    m_objDialog->Show(eType, bEnabled, true, QString(), nullptr, nullptr);
    m_objDialog->SetFocus();
    m_objDialog->MoveFromBookMarkCell();
}

// Sends a shortcut to one of three tables. If the wanted dialog is already shown, Table A applies
// with the focus in the document and Table B with the focus in the dialog; if another dialog is
// shown, Table C replaces it. The checks that can refuse run before the nesting flag is set, so
// their early returns can't leave it set.
void clsDialogController::ShowDialogFromShortCut(qint32 eType, const QString& sAction, bool bEnabled) {
    trace::Procedure proc(QStringLiteral("clsDialogController.ShowDialogFromShortCut"));
    routerTrace(proc, QStringLiteral("Entering sub."));
    // Without a dialog manager the shortcut is logged and dropped, not thrown back to the caller.
    if (!m_objDialog) {
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("m_objDialog is uninitialized"), 2);
        return;
    }
    try {
        proc.step();
        if (isGradingAction(sAction) && Settings().WorkQueueMode() == WorkQueueModeType::PendingListReview) {
            // The permission belongs to the current record, so having no state or no record counts
            // as having no permission.
            const auto record = m_objStateMain ? m_objStateMain->CurrentUtteranceObject() : nullptr;
            if (!record || !record->HasMTReviewSGPermission()) {
                Refuse(QStringLiteral("You do not have permissions to grade the current dictation."));
                return;
            }
        }
        // Only a call nested inside a running one can find the flag set: one thread calls.
        if (m_inShowDialogFromShortCut) {
            // The nested call returns without touching the flag, which belongs to the outer call
            // still running.
            routerTrace(proc, QStringLiteral("Already in ShowDialogFromShortCut."));
            return;
        }
        // Cleared at the normal end and again in the catch block. Left set, it would make later
        // shortcuts stop at the check above.
        m_inShowDialogFromShortCut = true;
        routerTrace(proc, QStringLiteral("We are entering ShowDialogFromShortCut proper."));
        proc.step();
        const bool bSameType = eType == m_objDialog->CurrentDialogType();
        // A header summary that is already shown matches neither this branch nor the one for
        // another type, so its shortcut changes nothing.
        if (bSameType && eType != kSummary) {
            if (m_window->ContainerHasFocus()) RouteToShownDialogFromDocument(eType, sAction, bEnabled);
            else {
                routerTrace(proc, QStringLiteral("Dialog has focus.  Focus on doc."));
                // Table B handles the row actions in place. When it answers false, the key means
                // leaving the dialog, unless it opens a picker.
                if (!RouteInShownDialog(sAction)) {
                    // A picker key pressed in the dialog opens its picker at once, the keyboard
                    // left where it was: the picker gives it back there when it closes, and a
                    // key pressed after Escape never reaches a text the reviewer did not go to.
                    const bool bPicker = OpensPickerFromDocument(eType, sAction);
                    if (!bPicker) m_window->SetFocusOnDoc();
                    // Logged for a picker as well: Table A logs a new start when it is done, so
                    // the exit and the start stay paired.
                    m_objDialog->LogDialogExit(eType);
                    if (bPicker) RouteToShownDialogFromDocument(eType, sAction, bEnabled);
                }
            }
        } else if (!bSameType) {
            RouteToOtherDialog(eType, sAction, bEnabled);
        }
        m_inShowDialogFromShortCut = false;
        routerTrace(proc, QStringLiteral("Exiting sub."));
    } catch (...) {
        m_inShowDialogFromShortCut = false;
        proc.reraise();
    }
}

// Repeats the conditions under which Table A opens a picker. The two must change together, or a
// key would skip the move to the document and then open nothing.
bool clsDialogController::OpensPickerFromDocument(qint32 eType, const QString& sAction) {
    return (sAction == kShowPendingReasonCombobox && PendingReasonCondition()) ||
           (sAction == kShowQAReviewCombobox && ReviewCondition(eType));
}

// Table A: the dialog shown now, the focus in the document.
void clsDialogController::RouteToShownDialogFromDocument(qint32 eType, const QString& sAction, bool bEnabled) {
    // Carries the router's name, so the trace lines of both appear under one source.
    trace::Procedure proc(QStringLiteral("clsDialogController.ShowDialogFromShortCut"));
    clsDialog& dialog = *m_objDialog;
    // The order of the branches matters. The pending reason actions come first with their own
    // condition, because ReviewCondition is false in Normal mode, where they must still work.
    // Every branch after the ReviewCondition test can rely on review being allowed.
    if (sAction == kShowPendingReasonCombobox) {
        if (PendingReasonCondition()) {
            dialog.SetActiveGrid(kPendingReasonGrid);
            dialog.ShowPendingReasonComboBox();
        }
    } else if (sAction == kShowQAHeaderPendingReasonGrid) {
        // The check keeps a repeated key from toggling a visible grid away.
        if (!dialog.PendingReasonGridVisible()) {
            dialog.TogglePendingReasonDisplay(false);
            // Row focus is ignored during the refresh, and the grid gets the focus explicitly
            // afterwards.
            RefreshWithoutRowFocus(true);
        }
        dialog.SetActiveGridFocus(kPendingReasonGrid);
    } else if (sAction == kSelectEmptyPendingReasonRow) {
        if (PendingReasonCondition()) dialog.SelectEmptyPendingReasonRow();
    } else if (sAction == kSelectLatestPendingReasonComment) {
        if (PendingReasonCondition()) dialog.SelectLatestPendingReasonComment();
    } else if (!ReviewCondition(eType)) {
        routerTrace(proc, QStringLiteral("Container has focus.  Focus on dialog."));
        dialog.SetFocus();
    } else if (sAction == kShowQAReviewCombobox) {
        if (!dialog.MTReviewGridVisible()) {
            dialog.ToggleMTReviewDisplay(false);
            // This refresh is asked not to set the focus, unlike those of the row actions below:
            // the picker is to open with the keyboard left where it was.
            RefreshWithoutRowFocus(false);
        } else {
            dialog.SetActiveGrid(kMTReviewGrid);
        }
        dialog.ShowQAReviewComboBox();
    } else if (sAction == kSelectEmptyQAReviewRow) {
        if (!dialog.MTReviewGridVisible()) {
            dialog.ToggleMTReviewDisplay(false);
            RefreshWithoutRowFocus(true);
        }
        dialog.SelectEmptyQAReviewRow();
    } else if (sAction == kSelectLatestQAReviewComment) {
        if (!dialog.MTReviewGridVisible()) {
            dialog.ToggleMTReviewDisplay(false);
            dialog.RefreshCurrentDialog(true);
        }
        dialog.SelectLatestQAReviewComment();
    } else if (sAction == kShowQAHeaderMTReviewGrid && eType == kV10) {
        if (!dialog.MTReviewGridVisible()) dialog.ToggleMTReviewDisplay(false);
        // Runs whether or not the grid had to be toggled; only the toggle depends on visibility.
        RefreshWithoutRowFocus(true);
        dialog.SetActiveGridFocus(kMTReviewGrid);
    } else if (eType == kV10) {
        ShowAndFocus(kV10, bEnabled);
    } else {
        ShowAndFocus(kV9, true);
    }
    // No branch above returns early, so a start is logged whichever one ran. The router and
    // SwitchQAHeaderFocus log the exit when the focus leaves.
    dialog.LogDialogStart(eType, nullptr);
}

// Table B: the dialog shown now has the focus; the row actions stay in their grid, any
// other sends the focus to the document (false here).
bool clsDialogController::RouteInShownDialog(const QString& sAction) {
    clsDialog& dialog = *m_objDialog;
    // Called after the row has been selected, so the grid receives the focus with the wanted row
    // already chosen.
    const auto inGrid = [&](qint32 grid) {
        dialog.SetActiveGridFocus(grid);
        dialog.MoveFromBookMarkCell();
    };
    if (sAction == kSelectEmptyQAReviewRow) {
        dialog.SelectEmptyQAReviewRow();
        inGrid(kMTReviewGrid);
    } else if (sAction == kSelectEmptyPendingReasonRow) {
        dialog.SelectEmptyPendingReasonRow();
        inGrid(kPendingReasonGrid);
    } else if (sAction == kSelectLatestQAReviewComment) {
        dialog.SelectLatestQAReviewComment();
        inGrid(kMTReviewGrid);
    } else if (sAction == kSelectLatestPendingReasonComment) {
        dialog.SelectLatestPendingReasonComment();
        inGrid(kPendingReasonGrid);
    } else {
        // Nothing has been done at this point, so the router is free to move the focus or open a
        // picker.
        return false;
    }
    return true;
}

// Table C: another dialog replaces the one shown.
void clsDialogController::RouteToOtherDialog(qint32 eType, const QString& sAction, bool bEnabled) {
    clsDialog& dialog = *m_objDialog;
    // V10 holds both grids. The one the action is about is made visible and active before Show, so
    // the dialog comes up with the right grid; an action of neither set leaves both as they were.
    if (eType == kV10) {
        if (isMTReviewAction(sAction)) {
            if (!dialog.MTReviewGridVisible()) dialog.ToggleMTReviewDisplay(false);
            dialog.SetActiveGrid(kMTReviewGrid);
        } else if (isPendingReasonAction(sAction)) {
            if (!dialog.PendingReasonGridVisible()) dialog.TogglePendingReasonDisplay(false);
            dialog.SetActiveGrid(kPendingReasonGrid);
        }
    }
    const bool bComboBox = sAction == kShowQAReviewCombobox || sAction == kShowPendingReasonCombobox;
    // A picker is to open next, so Show must not move the row focus. The flag is lifted right
    // after Show and the later steps work normally.
    if (bComboBox) dialog.setIgnoreRowFocus(true);
    dialog.Show(eType, bEnabled, true, QString(), nullptr, nullptr);
    if (bComboBox) dialog.setIgnoreRowFocus(false);
    // Under any other setting the pending reason branches below are passed over and the dialog is
    // just shown. Unlike PendingReasonCondition, this does not look at the work queue mode.
    const bool bV10PendingReasons = Settings().PendingReasonInterface() == 2;
    const auto focusGrid = [&](qint32 grid) {
        dialog.SetActiveGridFocus(grid);
        dialog.MoveFromBookMarkCell();
    };
    if (eType == kV9) {
        if (sAction == kShowQAReviewCombobox) {
            dialog.ShowQAReviewComboBox();
            // Returns before the SetFocus below, which would take the keyboard away from the
            // picker just opened.
            return;
        }
        // The row is selected first and the dialog focused after; any other action skips the
        // selection and goes straight to the focus.
        if (sAction == kSelectEmptyQAReviewRow) dialog.SelectEmptyQAReviewRow();
        else if (sAction == kSelectLatestQAReviewComment) dialog.SelectLatestQAReviewComment();
        dialog.SetFocus();
        dialog.MoveFromBookMarkCell();
    } else if (eType == kV10) {
        // An action that matches no branch here leaves the focus as Show set it.
        if (sAction == kSelectEmptyQAReviewRow) {
            dialog.SelectEmptyQAReviewRow();
            focusGrid(kMTReviewGrid);
        } else if (sAction == kSelectEmptyPendingReasonRow && bV10PendingReasons) {
            dialog.SelectEmptyPendingReasonRow();
            focusGrid(kPendingReasonGrid);
        } else if (sAction == kSelectLatestQAReviewComment) {
            dialog.SelectLatestQAReviewComment();
            focusGrid(kMTReviewGrid);
        } else if (sAction == kSelectLatestPendingReasonComment && bV10PendingReasons) {
            dialog.SelectLatestPendingReasonComment();
            focusGrid(kPendingReasonGrid);
        } else if (sAction == kShowQAHeaderMTReviewGrid) {
            focusGrid(kMTReviewGrid);
        } else if (sAction == kShowQAHeaderPendingReasonGrid && bV10PendingReasons) {
            focusGrid(kPendingReasonGrid);
        } else if (sAction == kShowQAReviewCombobox) {
            dialog.SetActiveGrid(kMTReviewGrid);
            // A picker gives the keyboard back to where it was when it opened. Moving to the
            // document first means the user returns there and not to the new dialog.
            m_window->SetFocusOnDoc();
            dialog.ShowQAReviewComboBox();
        } else if (sAction == kShowPendingReasonCombobox && bV10PendingReasons) {
            dialog.SetActiveGrid(kPendingReasonGrid);
            m_window->SetFocusOnDoc();
            dialog.ShowPendingReasonComboBox();
        }
    }
}

// Switches between the two V10 grids, or leaves them. With grid 1 active, a call for grid 0 moves
// the focus to grid 0; a second call for grid 0 finds it active and sends the focus to the
// document.
void clsDialogController::SwitchQAHeaderFocus(qint32 newActiveGrid) {
    trace::Procedure proc(QStringLiteral("clsDialogController.SwitchQAHeaderFocus"));
    routerTrace(proc, QStringLiteral("Entering sub."));
    if (!m_objDialog) {
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("m_objDialog is uninitialized"), 2);
        return;
    }
    try {
        clsDialog& dialog = *m_objDialog;
        proc.step();
        if (dialog.GetActiveGrid() == newActiveGrid) {
            routerTrace(proc, QStringLiteral("Dialog has focus.  Move Focus to Document."));
            m_window->SetFocusOnDoc();
            // Both grids belong to the V10 dialog, so the exit is logged under that type whatever
            // grid was left.
            dialog.LogDialogExit(kV10);
        } else {
            routerTrace(proc, QStringLiteral("Dialog has focus.  Move Focus to Other Grid."));
            if (!dialog.MTReviewGridVisible() && newActiveGrid == kMTReviewGrid) dialog.ToggleMTReviewDisplay(true);
            else if (!dialog.PendingReasonGridVisible()) dialog.TogglePendingReasonDisplay(true);
            dialog.SetActiveGridFocus(newActiveGrid);
            dialog.MoveFromBookMarkCell();
        }
        routerTrace(proc, QStringLiteral("Exiting sub."));
    } catch (...) {
        m_inShowDialogFromShortCut = false;
        proc.reraise();
    }
}

// Refuses step by step: no document, then the wrong interface, then a mode without this command.
// After that the focus decides what is resolved: in the document the selected bookmark names the
// reason, in the dialog the call goes out without a name.
void clsDialogController::ResolveSelectedPendingReason() {
    const QString name = QStringLiteral("'Resolve Selected Pending Reason'");
    onDialog("ResolveSelectedPendingReason", true, [&](clsDialog& dialog) {
        // Refuse returns nothing, so this one statement shows the message and leaves the lambda.
        // To onDialog a refusal is a normal end, not a failure to log.
        if (!m_session->QuillonDocumentLoaded()) return Refuse(name + QStringLiteral(" is only available when a document is loaded."));
        if (Settings().PendingReasonInterface() != 2)
            return Refuse(name + QStringLiteral(" is only supported when using v10 Pending Reasons."));
        switch (Settings().WorkQueueMode()) {
        case WorkQueueModeType::MTReviewOriginal: return Refuse(name + QStringLiteral(" is not available in MT Review of Original Mode."));
        case WorkQueueModeType::RDR: return Refuse(name + QStringLiteral(" is not available in RDR Mode."));
        case WorkQueueModeType::MTReviewCurrent: return Refuse(name + QStringLiteral(" is not available in MT Review of Current Mode."));
        default: break;
        }
        // May be null. Both uses below test it and then do nothing, though the bookmark message
        // can still appear.
        V10ReviewDialog* review = dialog.V10QAReviewDialog();
        if (m_window->ContainerHasFocus()) {
            const QString sBookmark = m_session->GetSelectedBookmarkName();
            // An empty name stands for no bookmark and for several alike, as the message says; the
            // selection has to include exactly one.
            if (sBookmark.isEmpty())
                return Refuse(QStringLiteral("Either no bookmarks or more then one bookmark was included in the selection.  "
                                             "Please include only one bookmark in your selection."));
            if (review) review->ResolveSelectedPendingReason(sBookmark);
        } else if (dialog.GetActiveGrid() == kPendingReasonGrid && review) {
            review->ResolveSelectedPendingReason(QString());
        }
    });
}

// Carried out in RDR mode alone. The other modes listed in the switch refuse with a text of their
// own, and a mode not listed gets the general one at the end.
void clsDialogController::ReviseGradingScore() {
    const QString name = QStringLiteral("'Revise Grading Score'");
    onDialog("ReviseGradingScore", true, [&](clsDialog& dialog) {
        if (!m_session->QuillonDocumentLoaded()) return Refuse(name + QStringLiteral(" is only available when a document is loaded."));
        if (Settings().QAReviewInterface() != 2) return Refuse(name + QStringLiteral(" is only supported when using v10 MT Review."));
        switch (Settings().WorkQueueMode()) {
        case WorkQueueModeType::Normal: return Refuse(name + QStringLiteral(" is not available in Transcription Mode."));
        case WorkQueueModeType::PendingListReview: return Refuse(name + QStringLiteral(" is not available in Pending List Management Mode."));
        case WorkQueueModeType::MTReviewCurrent: return Refuse(name + QStringLiteral(" is not available in MT Review of Current Mode."));
        case WorkQueueModeType::MTReviewOriginal: return Refuse(name + QStringLiteral(" is not available in MT Review of Original Mode."));
        case WorkQueueModeType::RDR: {
            const auto record = m_objStateMain->CurrentUtteranceObject();
            const QString sUploader = record ? record->DocumentUploadFullName() : QString();
            const bool bOwnWork = sUploader == m_objStateMain->TranscriptionistName();
            // Tested before the privileges, so a user who holds both of them is still refused for
            // work of their own.
            if (bOwnWork) return Refuse(name + QStringLiteral(" is not available (you cannot grade your own work)."));
            if (!m_objStateMain->EnabledForMTReview() || !m_objStateMain->CanViewOtherMTReviews())
                return Refuse(name + QStringLiteral(" is not available (insufficient privileges)."));
            if (V10ReviewDialog* review = dialog.V10QAReviewDialog()) review->ReviseGradingScore();
            // Leaves the lambda. A break would go on to the refusal below even after the score was
            // opened for revision.
            return;
        }
        }
        Refuse(name + QStringLiteral(" is not available in the current mode."));
    });
}

void clsDialogController::ToggleMTReviewDisplay() {
    // The argument is true only while V10 is the dialog shown; with V9 or the summary it is false.
    onDialog("ToggleMTReviewDisplay", true, [](clsDialog& d) { d.ToggleMTReviewDisplay(d.CurrentDialogType() == kV10); });
}
void clsDialogController::TogglePendingReasonDisplay() {
    onDialog("TogglePendingReasonDisplay", true, [](clsDialog& d) { d.TogglePendingReasonDisplay(d.CurrentDialogType() == kV10); });
}
void clsDialogController::HideMTReviewGrid() { onDialog("HideMTReviewGrid", true, [](clsDialog& d) { d.ToggleMTReviewDisplay(true); }); }
void clsDialogController::DisplayMTReviewGrid() {
    onDialog("DisplayMTReviewGrid", true, [](clsDialog& d) {
        // Checking first makes the command repeatable: a second call leaves the grid visible
        // instead of toggling it away.
        if (!d.MTReviewGridVisible()) d.ToggleMTReviewDisplay(false);
    });
}
void clsDialogController::DisplayPendingReasonGrid() {
    onDialog("DisplayPendingReasonGrid", true, [](clsDialog& d) {
        if (!d.PendingReasonGridVisible()) d.TogglePendingReasonDisplay(false);
    });
}
void clsDialogController::Toggle100PercentGrade() { onDialog("Toggle100PercentGrade", true, [](clsDialog& d) { d.Toggle100PercentGrade(); }); }
// False is also the answer when there is no dialog manager, so a caller can ask before the dialogs
// are set up.
bool clsDialogController::InRDRCorrectionMode() { return onDialog("InRDRCorrectionMode", false, [](clsDialog& d) { return d.InRDRCorrectionMode(); }); }
bool clsDialogController::AllowRDRCorrection() { return onDialog("AllowRDRCorrection", false, [](clsDialog& d) { return d.AllowRDRCorrection(); }); }
// The typed zero fixes the return type. It is also the answer to a failed call, and the same
// number as the MT review grid.
qint32 clsDialogController::GetActiveGrid() { return onDialog("GetActiveGrid", qint32(0), [](clsDialog& d) { return d.GetActiveGrid(); }); }
void clsDialogController::SetActiveGrid(qint32 grid) { onDialog("SetActiveGrid", true, [grid](clsDialog& d) { d.SetActiveGrid(grid); }); }
void clsDialogController::SetPendingReasonXMLFile(const QString& sFile) {
    onDialog("SetPendingReasonXMLFile", true, [&](clsDialog& d) { d.SetPendingReasonXMLFile(sFile); });
}
void clsDialogController::RemoveNewMTRCEntriesFromGridAndDoc() {
    onDialog("RemoveNewMTRCEntriesFromGridAndDoc", true, [](clsDialog& d) {
        // Without the V10 review dialog there are no entries to remove, so the command is skipped
        // without an error. The queries at the end need an answer and go through present instead.
        if (V10ReviewDialog* review = d.V10QAReviewDialog()) review->RemoveNewMTRCEntriesFromGridAndDoc();
    });
}
void clsDialogController::DisableNewModificationsToMTRCGrid() {
    onDialog("DisableNewModificationsToMTRCGrid", true, [](clsDialog& d) {
        if (V10ReviewDialog* review = d.V10QAReviewDialog()) review->DisableNewModificationsToMTRCGrid();
    });
}
// In this group of saves and loads, a failure is logged by onDialog and goes no further; the void
// return gives the caller no sign of it.
void clsDialogController::SaveQAReviewXML() { onDialog("SaveQAReviewXML", true, [](clsDialog& d) { d.SaveQAReviewXML(); }); }
void clsDialogController::LoadQAReviewXML() { onDialog("LoadQAReviewXML", true, [](clsDialog& d) { d.LoadQAReviewXML(); }); }
void clsDialogController::SaveMTReviewXML() { onDialog("SaveMTReviewXML", true, [](clsDialog& d) { d.SaveMTReviewXML(); }); }
void clsDialogController::LoadMTReviewXML() { onDialog("LoadMTReviewXML", true, [](clsDialog& d) { d.LoadMTReviewXML(); }); }
void clsDialogController::SavePendingReasonXML() { onDialog("SavePendingReasonXML", true, [](clsDialog& d) { d.SavePendingReasonXML(); }); }
void clsDialogController::LoadPendingReasonXML(bool b) {
    onDialog("LoadPendingReasonXML", true, [b](clsDialog& d) { d.LoadPendingReasonXML(b); });
}

// Without the review dialog the call fails and is logged: the answer is false.
bool clsDialogController::QAReviewGridIsEmpty() {
    return onDialog("QAReviewGridIsEmpty", false, [](clsDialog& d) {
        // present throws inside the logged call, so false means either that the grid has rows or
        // that there was no V9 dialog to ask.
        return present(d.V9QAReviewDialog())->GridIsEmpty();
    });
}
bool clsDialogController::MTReviewGridIsEmpty() {
    return onDialog("MTReviewGridIsEmpty", false, [](clsDialog& d) {
        // Asks the V10 dialog, which answers for each of its two grids separately; the query above
        // asks V9, which has a single answer.
        return present(d.V10QAReviewDialog())->MTReviewGridIsEmpty();
    });
}
bool clsDialogController::PendingReasonGridIsEmpty() {
    return onDialog("PendingReasonGridIsEmpty", false, [](clsDialog& d) {
        return present(d.V10QAReviewDialog())->PendingReasonGridIsEmpty();
    });
}

}  // namespace dialogarea
