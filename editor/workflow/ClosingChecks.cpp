// The gate before a dictation leaves the word processor, the work-queue window and the
// request for a high-priority dictation.
#include "clsQueue.h"

#include "QueueTrace.h"
#include "components/enums/InterfaceEnums.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/editorutil/modForeGroundUtils.h"

namespace editor {

namespace {


}  // namespace

// Turns the user's answers into a yes or no for closing. Anything but Yes to the warning refuses.
// After Yes the upload flag is read first and allows the close at once; the confirm flag allows it
// only if ConfirmValues succeeds; with neither set the close is refused.
bool clsQueue::waitingDecision(const QString& sAction) {
    QueueDialogs& dialogs = m_services.dialogs;
    if (dialogs.ShowWaitingForConfirmWarning(sAction) != kYes) return false;
    if (dialogs.AskWhetherToUpload()) return true;
    if (dialogs.AskWhetherToConfirm()) return dialogs.ConfirmValues();
    return false;
}

// Tells whether the loaded document may be left; with none loaded the answer is true. The cases
// are tried in order and only the first that fits is handled: a new header is needed, values wait
// for confirmation, header values wait. An empty action skips the two confirmation cases but not
// the new header. Exceptions are logged and not passed on.
bool clsQueue::AllowedToCloseFile(const QString& sAction) {
    Procedure proc(QStringLiteral("clsQueue.AllowedToCloseFile"));
    QueueDialogs& dialogs = m_services.dialogs;
    bool result = true;
    try {
        // Marks the check as running for the dialogs; the block after the catch clears it on both
        // the normal and the failing path.
        dialogs.SetCheckingUploadStatus(true);
        proc.step();
        if (m_services.document.QuillonDocumentLoaded()) {
            // Review modes are not asked to confirm values, though a required new header still
            // holds them back.
            const bool reviewing = reviewMode(m_services.settings.WorkQueueMode());
            if (dialogs.NewHeaderRequired()) {
                if (dialogs.AskForNewHeader(sAction)) {
                    QString sRequiredField, sProductivityMessage, sPendingNote;
                    bool bRequiredForUpload = false;
                    proc.step();
                    // Fills all four arguments, of which only the productivity message and the
                    // pending note are used, for UpdateHeader.
                    const QString sXML =
                        dialogs.UploadValuesXML(sRequiredField, sProductivityMessage, bRequiredForUpload, sPendingNote);
                    dialogs.UpdateHeader(sXML, sProductivityMessage, sPendingNote);
                }
                // The document stays while the new header is fetched.
                result = false;
            } else if (!sAction.isEmpty() && dialogs.WaitingForConfirm() && !reviewing) {
                proc.step();
                result = waitingDecision(sAction);
            } else if (dialogs.CurrentDialogType() != dialogtype::Header && !sAction.isEmpty() &&
                       dialogs.HeaderWaitingForConfirm() && !reviewing) {
                proc.step();
                // Another dialog is current, so the header dialog is brought up before the user is
                // asked about its values.
                dialogs.ShowHeaderDialog();
                result = waitingDecision(sAction);
            }
        }
    } catch (...) {
        modAppTrace::GlobalErrorsLog(proc.source(), proc.topLevelText(), 2);
    }
    // Runs after success and failure alike. Both answers are cleared so that a choice made for
    // this close cannot decide the next one.
    proc.ignoring([&] {
        dialogs.SetAskWhetherToUpload(false);
        dialogs.SetAskWhetherToConfirm(false);
        dialogs.SetCheckingUploadStatus(false);
    });
    return result;
}

void clsQueue::Show() {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.Show"));
    proc.inner([&] {
        // The host gives up its topmost place first; a topmost window would stay above the queue
        // window whatever is done to that one.
        ModWindowUtils::SetTopMost(win::HWND(m_services.host.hWnd()), false);
        proc.step();
        const win::HWND window = win::HWND(state().ShowQueue(false));
        ModWindowUtils::PutWindowOnTop(window);
        ModWindowUtils::MaximizeWindow(window);
        modForeGroundUtils::ForceForegroundWindow(window, true);
    });
}

// Errors end here in a message box and do not reach the caller.
void clsQueue::TryToGetHighPriorityDictation() {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.TryToGetHighPriorityDictation"));
    try {
        m_services.host.StartProgressStatus(QStringLiteral("Retrieving next high priority dictation"));
        proc.step();
        // Set before the attempt, so the state object already sees the request when it starts
        // looking.
        state().SetRequestedHighPriorityDownload(true);
        state().TryToGetHighPriorityDictation();
    } catch (...) {
        QString text = proc.topLevelText();
        modAppTrace::ErrMsgBox(text, kSystemModal, QStringLiteral("Error"));
    }
}

}  // namespace editor
