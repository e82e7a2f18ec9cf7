/*
 * Wraps one pending-note dialog for callers that hold a dictation record. Each entry point opens a
 * Procedure on the object's own context and hands the work to the lazily made form. The two
 * showing calls set the work-queue mode, fill the form from the record, and then block in a modal
 * loop until the form hides. The form survives between calls, so its owner list and last record
 * carry over to the next one.
 */
#include "clsHoldNote.h"

#include "frmHoldNote.h"
#include "components/common/CallerLogs.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

// A library in its caller's process writes into the logs of the component that made it:
// without them its boxes and errors would reach no log.
clsHoldNote::clsHoldNote() : m_context(QStringLiteral("HoldNote"), QStringLiteral("HoldNote")) {
    // The object's own context has not been entered here, so the current one is still the
    // caller's.
    const modAppTrace::ModuleState& caller = trace::current().appTrace();
    components::adoptCallerLogs(m_context, QStringLiteral("HoldNote"), caller.detailLogPath, caller.summaryLogPath,
                                caller.logFolder, TRACE_LEVEL(caller.traceLevel));
}

clsHoldNote::~clsHoldNote() = default;

frmHoldNote& clsHoldNote::form() {
    if (!m_form) m_form = std::make_unique<frmHoldNote>(m_context);
    return *m_form;
}

void clsHoldNote::LoadHoldNoteForm(WorkQueueModeType e_WorkQueueMode) {
    Procedure proc(m_context, QStringLiteral("clsHoldNote.LoadHoldNoteForm"));
    proc.logged([&] {
        // The mode must be set before loading: Form_Load runs once and reads it to decide which
        // labels to hide.
        form().setWorkQueueMode(qint32(e_WorkQueueMode));
        form().ensureLoaded();
    });
}

void clsHoldNote::InitOwnerSelection(const QString& sSearchListFilePath) {
    Procedure proc(m_context, QStringLiteral("clsHoldNote.InitOwnerSelection"));
    proc.logged([&] { form().InitOwnerSelection(sSearchListFilePath); });
}

void clsHoldNote::SetHoldNoteFormOnTop() {
    Procedure proc(m_context, QStringLiteral("clsHoldNote.SetHoldNoteFormOnTop"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Positioning Dialog."));
        form().ensureLoaded();
        form().setWindowFlag(Qt::WindowStaysOnTopHint, true);
    });
}

// In front of every other window, top-most, and modal until the dialog hides itself.
void clsHoldNote::bringForwardAndShow(const QString& source) {
    frmHoldNote& dialog = form();
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog.raise();
    dialog.activateWindow();
    modAppTrace::GlobalTrace(source, QStringLiteral("Showing dialog modally."));
    // Set before exec, so that the first paint or activation of the dialog puts the focus into the
    // note box.
    dialog.setbShowing(true);
    dialog.setModal(true);
    // Returns once a button handler hides the dialog, since hiding ends the modal loop.
    dialog.exec();
}

void clsHoldNote::ShowHoldNoteForm(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bPLMode) {
    Procedure proc(m_context, QStringLiteral("clsHoldNote.ShowHoldNoteForm"));
    proc.topLevel([&] {
        // Checked before the form is touched; the next line already reads the record's mode.
        if (!objUtterance) rt::raise(rt::err::ObjectNotSet);
        form().setWorkQueueMode(qint32(objUtterance->WorkQueueMode()));
        form().InitNote(objUtterance, bPLMode, false, false);
        proc.step();
        bringForwardAndShow(proc.source());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Returned from modal display"));
    });
}

bool clsHoldNote::ReviewPendingStatus(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bIsSplit) {
    Procedure proc(m_context, QStringLiteral("clsHoldNote.ReviewPendingStatus"));
    return proc.logged([&] {
        if (!objUtterance) rt::raise(rt::err::ObjectNotSet);
        form().setWorkQueueMode(qint32(objUtterance->WorkQueueMode()));
        form().InitNotePriorToPendingListUpload(objUtterance, bIsSplit);
        proc.step();
        bringForwardAndShow(proc.source());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Returning from showing dialog modally."));
        // True only when Pend or Unpend went through; InitNotePriorToPendingListUpload reset it,
        // so cancelling gives false.
        return form().Reviewed();
    });
}
