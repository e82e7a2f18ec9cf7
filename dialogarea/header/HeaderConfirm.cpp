// The form's Confirm, Reset, Search and Help buttons: the confirmed values go to the state
// object, a header that the changed values call for is fetched while the work flow is
// busy, a reset brings back the original values or the dictation's original header.
#include "clsHeaderDialog.h"
#include "clsHeaderInstance.h"
#include "clsHeaderState.h"
#include "platform/prompt/Prompt.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
// Clicks and keys from the header form's buttons, and the confirm calls of other code, are carried
// out here, each method under its own trace procedure. Confirm and reset share one way of changing
// to another header: StartHeaderChange locks the form and marks the queue busy, and
// AbandonHeaderChange takes that back when the change fails. The owner's RetrievingChangedHeader
// flag and m_resetInProgress record which change is under way. Each must be set before
// StartHeaderChange runs, because AbandonHeaderChange unlocks the form only when it finds one of
// them set.
const QString kCrLf = QStringLiteral("\r\n");
const QString kRetrievingStatus = QStringLiteral("Retrieving data for new header dialog.  Please wait...");
// 10 is the editor window's page, 2 the header form's own.
// The Help button opens the header form's page however it is pressed: the editor's page
// (topic 10) tells nothing of the form it stands in.
constexpr qint16 kEnterKey = 13, kSpaceKey = 32;

// Only a Yes the user gave counts: a box that could not be shown, or was held back,
// answers No.
bool userSaidYes(const QString& text, qint32 style) {
    // MsgBox is called even when no box can appear, but its answer then counts for nothing, so a
    // default Yes cannot start a reset or a header change.
    const bool canShow = prompt::service().canShowBoxes() && !modAppTrace::MessageBoxesSuppressed();
    const qint32 answer = modAppTrace::MsgBox(text, style);
    return canShow && answer == prompt::answer::Yes;
}
}  // namespace

bool clsHeaderInstance::ConfirmValues() {
    Procedure proc(QStringLiteral("clsHeaderInstance.ConfirmValues"));
    // False covers three cases alike: the user declined the new header, required fields stopped
    // the confirm, or an error occurred that DoConfirm has already shown.
    return proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering function"));
        proc.step();
        const bool posted = DoConfirm();
        GlobalTrace(proc.source(), QStringLiteral("Returning ") + (posted ? QStringLiteral("True") : QStringLiteral("False")));
        return posted;
    });
}

void clsHeaderInstance::ConfirmClick() {
    Procedure proc(QStringLiteral("clsHeaderInstance.m_objConfirm_Click"));
    proc.logged([&] { DoConfirm(); });
}

bool clsHeaderInstance::DoConfirm() {
    Procedure proc(QStringLiteral("clsHeaderInstance.DoConfirm"));
    try {
        proc.step();
        QString required, productivity, note;
        bool requiredForUpload = false;
        // Besides the returned XML, the call fills the four arguments that the checks and
        // UpdateHeader below read, so it has to come first.
        const QString update = UploadValuesXML(required, productivity, requiredForUpload, note);
        proc.step();
        // A needed header change replaces the required-field check: the user gets the one question
        // about loading, and a No returns before anything is posted or any change flag is cleared.
        if (m_owner.NewHeaderRequired()) {
            if (!AskForNewHeader(QString())) return false;
        } else {
            // This runs before the required-field check, so the update has already gone out here
            // when that check returns False; the posting in UpdateHeader has not.
            m_session.Fire_UpdateXML(update);
            // The user is held up only if fields are missing, they matter for the upload, and no
            // header change is already under way.
            if (!required.isEmpty() && requiredForUpload && !m_owner.RetrievingChangedHeader() &&
                !ConfirmMissingRequiredFields(required))
                return false;
        }
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral("Updating fields"));
        UpdateHeader(update, productivity, note);
        return true;
    } catch (...) {
        // The text is taken while the caught error is still the current one. The form and queue
        // are released next, so they are not left locked while the error box waits for an answer.
        QString text = proc.topLevelText();
        AbandonHeaderChange();
        modAppTrace::ErrMsgBox(text);
        return false;
    }
}

// Returns true only when the dictation has a pending reason or hold note and the user answers Yes;
// otherwise it explains what to do and stops the confirm.
bool clsHeaderInstance::ConfirmMissingRequiredFields(const QString& sRequiredFields) {
    // The colons of the field captions are dropped for the message, so "Name:" is shown as "Name".
    const QString fields = QString(sRequiredFields).remove(QLatin1Char(':'));
    // With a pend or hold in place the blanks may stay. The second button is the default, so
    // pressing Enter at once means No and leads back to the form.
    if (m_session.PendForPendingReasons() || m_session.CurrentUtteranceHasHoldNote())
        return userSaidYes(QStringLiteral("You have not filled in the following required fields: ") + kCrLf + kCrLf + fields +
                               kCrLf + kCrLf +
                               QStringLiteral("Do you want to update this dictation's properties without filling them in?"),
                           prompt::style::YesNo | prompt::style::DefaultButton2 | prompt::style::SystemModal);
    modAppTrace::MsgBox(QStringLiteral("If you leave the fields below blank, you must pend this dictation before uploading it: ") +
                            kCrLf + fields + kCrLf + kCrLf +
                            QStringLiteral("Please either fill these fields in and confirm your values, or add a pending "
                                           "note to this dictation."),
                        prompt::style::OKOnly | prompt::style::SystemModal);
    return false;
}

// True means that the change has been started, not that the header has arrived: this method sets
// the flag and locks the form, and UpdateHeader sends the request after posting the values.
// DoConfirm passes an empty action.
bool clsHeaderInstance::AskForNewHeader(const QString& sAction) {
    Procedure proc(QStringLiteral("clsHeaderInstance.AskForNewHeader"));
    try {
        proc.step();
        // The action completes the sentence, so "uploading" gives "You must load this new header
        // before uploading."
        const QString question =
            sAction.isEmpty()
                ? QStringLiteral("You have changed header values which require Quillon MT to load a different header "
                                 "dialog.  Do you want to continue?")
                : QStringLiteral("You have changed header values which require Quillon MT to load a different header "
                                 "dialog. You must load this new header before ") +
                      sAction + QStringLiteral(".") + kCrLf + kCrLf +
                      QStringLiteral("Do you want to confirm these header values and load the new header?");
        // Nothing has been set yet at this point, so a No needs no clean-up.
        if (!userSaidYes(question, prompt::style::YesNo)) return false;
        proc.step();
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letChangeHeaderFormat, QString());
        // Set before the form is locked, so that a failure in StartHeaderChange still counts as a
        // change under way and AbandonHeaderChange unlocks the form.
        m_owner.setRetrievingChangedHeader(true);
        StartHeaderChange(proc.source());
        return true;
    } catch (...) {
        // Here an error is logged and not shown in a box; the caller gets the same False as for a
        // No.
        proc.step();
        modAppTrace::GlobalErrorsLog(proc.source(), proc.topLevelText(), 2);
        AbandonHeaderChange();
        return false;
    }
}

// AbandonHeaderChange reverses these three effects, so a step added here needs its counterpart
// there.
void clsHeaderInstance::StartHeaderChange(const QString& sSource) {
    setEnabled(false);
    GlobalTrace(sSource, QStringLiteral("Setting Busy = True"));
    m_session.SetQueueBusy(true);
    m_session.StartProgressStatus(kRetrievingStatus);
}

void clsHeaderInstance::AbandonHeaderChange() {
    // Only a header change under way disabled the form; a review mode may have too.
    const bool underWay = m_owner.RetrievingChangedHeader() || m_resetInProgress;
    // Cleared only after underWay has read it; the other way round, a failed confirm would leave
    // the form disabled.
    m_owner.setRetrievingChangedHeader(false);
    Procedure proc(QStringLiteral("clsHeaderInstance.AbandonHeaderChange"));
    // The queue is released whether or not a change was under way. Each step has its own guard, so
    // that a failure in one does not keep the later ones from running.
    proc.ignoring([&] { m_session.SetQueueBusy(false); });
    if (!underWay) return;
    m_resetInProgress = false;
    proc.ignoring([&] { setEnabled(true); });
    proc.ignoring([&] { m_session.StopProgressStatus(); });
}

// Records and posts the confirmed values, sets the buttons, and only then asks for a new header if
// one is due. DoConfirm reaches it after all questions have been answered.
void clsHeaderInstance::UpdateHeader(const QString& sUpdateXML, const QString& sProductivityText, const QString& sChangeNote) {
    Procedure proc(QStringLiteral("clsHeaderInstance.UpdateHeader"));
    proc.inner([&] {
        proc.step();
        ClearChangeFlags();
        CreateUpdateRecord();
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letEndHeaderEditor, sProductivityText);
        proc.step();
        clsHeaderState& state = currentState();
        m_session.PostUpdateDictFields(state.UtteranceID(), sUpdateXML, false, sChangeNote, false);
        // Before the header request: its answer may load the new header before the call
        // returns, and the new header's confirm state is its own.
        setConfirmEnabled(false);
        // Reset stays available after a confirm as long as the state still counts as changed.
        setButton(m_controls.reset, state.Changed());
        proc.step();
        // The flag was set by AskForNewHeader during this confirm, so the old header's values are
        // posted before its replacement is requested.
        if (m_owner.RetrievingChangedHeader()) m_session.RetrieveNewHeader();
        m_session.SetFocusOnDoc();
    });
}

// Takes one of two ways after a Yes: if the header itself was changed for this dictation, the
// original header file is restored; otherwise the regions and grid of the present form are reset
// in place. Both end by refreshing the contact list, and a No leaves everything as it was.
void clsHeaderInstance::ResetClick() {
    Procedure proc(QStringLiteral("clsHeaderInstance.m_objReset_Click"));
    try {
        proc.step();
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letResetHeader, QString());
        if (m_owner.ChangedForThisDictation()) {
            if (!userSaidYes(QStringLiteral("Resetting this header will require Quillon MT to load the dictation's original "
                                            "header dialog.  Do you want to continue?"),
                             prompt::style::YesNo))
                return;
            ResetToOriginalHeader();
        } else {
            if (!userSaidYes(QStringLiteral("Are you sure that you want to reset the header to its original values?"),
                             prompt::style::YesNo))
                return;
            proc.step();
            ResetRegions();
            // The grid pointer is tested too, because a header can require a grid while none is
            // set.
            if (m_headerRequiresGrid && m_headerGrid) m_headerGrid->Reset();
            proc.step();
            m_owner.MarkCurrentHeaderChanged(false);
            currentState().Flush();
            // This branch posts nothing itself, so Confirm is enabled for sending the restored
            // values, while Reset has nothing left to do.
            setButton(m_controls.confirm, true);
            setButton(m_controls.reset, false);
            m_session.Fire_CurrentHeight(true);
        }
        proc.step();
        m_session.RefreshContactList();
    } catch (...) {
        QString text = proc.topLevelText();
        AbandonHeaderChange();
        modAppTrace::ErrMsgBox(text);
    }
}

// Has no handler of its own: an error passes to ResetClick, which calls AbandonHeaderChange and
// shows the message.
void clsHeaderInstance::ResetToOriginalHeader() {
    Procedure proc(QStringLiteral("clsHeaderInstance.m_objReset_Click"));
    m_resetInProgress = true;
    StartHeaderChange(proc.source());
    GlobalTrace(proc.source(), QStringLiteral("Resetting after header type has been changed."));
    // Kept only to be compared after the restore and never read through, since the state it points
    // to may have been replaced by then.
    const clsHeaderState* before = m_owner.headerState();
    m_owner.RestoreOriginalHeaderFile();
    // The manager reports its own failures (a removed original among them); a header state
    // that was not replaced means no header came back to end the change.
    if (m_owner.headerState() == before) AbandonHeaderChange();
}

void clsHeaderInstance::SearchClick() {
    Procedure proc(QStringLiteral("clsHeaderInstance.m_objSearch_Click"));
    proc.topLevel([&] {
        proc.step();
        if (m_session.WorkingOffline()) {
            modAppTrace::MsgBox(QStringLiteral("You cannot perform online searches when you are not logged into an institution."),
                                prompt::style::OKOnly | prompt::style::SystemModal);
            return;
        }
        // A click is ignored without a message while the audio progress has the focus or a search
        // is already in process.
        if (m_session.AudioProgressHasFocus() || m_focus.SearchInProcess()) return;
        // Set before the dialog is shown, so that a second click arriving meanwhile is stopped by
        // the check above.
        m_focus.setSearchInProcess(true);
        proc.step();
        m_session.ShowDialog(header::kDialogTypeOnlineSearch, true, QString());
    });
}

// Gives 0 when no help context function has been set.
qint32 clsHeaderInstance::HelpContext() const { return m_helpContext ? m_helpContext() : 0; }

void clsHeaderInstance::HelpClick() {
    Procedure proc(QStringLiteral("clsHeaderInstance.m_objHelp_Click"));
    proc.logged([&] { m_session.ShowHelp(HelpContext()); });
}

void clsHeaderInstance::HelpKeyPressed() {
    Procedure proc(QStringLiteral("clsHeaderInstance.HelpKeyPressed"));
    proc.logged([&] { m_session.ShowHelp(HelpContext()); });
}

void clsHeaderInstance::ButtonMouseDown(const QString& sButton) {
    Procedure proc(QStringLiteral("clsHeaderInstance.ButtonMouseDown"));
    proc.logged([&] { modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letHeaderButtonClick, sButton); });
}

void clsHeaderInstance::ButtonKeyDown(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(QStringLiteral("clsHeaderInstance.ButtonKeyDown"));
    proc.logged([&] {
        if (IsShortCut(nKeyCode, nShift)) HandleShortCut(nKeyCode, nShift);
    });
}

// Returns whether the key was used. Shortcuts are tried first, so Enter or Space opens the help
// only when the form has not claimed that key as a shortcut.
bool clsHeaderInstance::HelpKeyDown(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(QStringLiteral("clsHeaderInstance.m_objHelp_KeyDown"));
    return proc.logged([&] {
        if (IsShortCut(nKeyCode, nShift)) {
            HandleShortCut(nKeyCode, nShift);
            return true;
        }
        if (nKeyCode != kEnterKey && nKeyCode != kSpaceKey) return false;
        m_session.ShowHelp(HelpContext());
        return true;
    });
}

void clsHeaderInstance::DialogEnabled(bool bEnabled) {
    Procedure proc(QStringLiteral("clsHeaderInstance.m_objIDialogImpl_Enabled"));
    proc.topLevel([&] {
        // An unchanged state returns early, so the trace records real changes only.
        if (Enabled() == bEnabled) return;
        GlobalTrace(proc.source(), QStringLiteral("Changing header instance enabled state to: ") +
                                       (bEnabled ? QStringLiteral("True") : QStringLiteral("False")));
        setEnabled(bEnabled);
    });
}
