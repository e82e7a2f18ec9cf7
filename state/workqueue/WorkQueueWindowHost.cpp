/*
 * Connects the state object to one work-queue window that is created on demand and reused until
 * Unload. Bind fills the hook table with lambdas that capture this host, so the host must outlive
 * every use of those hooks; Attach then supplies the state object that the showing hooks test for.
 * ShowQueue and SetWorkQueueDialogVisible share LoadWindow, which replays the chooser lists that
 * arrived earlier. A finished refresh request comes back through the handler set in Attach and
 * changes nothing while no window is loaded.
 */
#include "WorkQueueWindowHost.h"
#include "frmQuillonClientManager.h"
#include "WorkQueueSideDialogs.h"
#include "TranscriptionMetricsHost.h"
#include "clsAmendedDictation.h"
#include "platform/modalshow/ModalShow.h"
#include "state/core/StateTrace.h"

#include "platform/com/CallDepth.h"
#include "platform/forms/MousePointer.h"
#include "platform/win/Components.h"
#include "platform/win/Windows.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"


namespace QNMTState {

WorkQueueWindowHost::WorkQueueWindowHost() : m_metrics(std::make_unique<TranscriptionMetricsHost>()) {}

// A window that is still held makes Unload call the state object, so that object must outlive this
// host unless Unload has already run.
WorkQueueWindowHost::~WorkQueueWindowHost() { Unload(); }

void WorkQueueWindowHost::Bind(clsStateMain::Parts& parts) {
    auto& followUp = parts.followUp;
    followUp.FillRDRComboBox = [this](const QString& sXML) {
        // The list is stored even when a window takes it at once, because a window loaded after an
        // Unload needs it again.
        m_sTranscriptionistListXML = sXML;
        if (m_frmWindow) m_frmWindow->FillRDRComboBox(sXML);
    };
    followUp.FillRDRReviewerComboBox = [this](const QString& sXML) {
        m_sReviewerListXML = sXML;
        if (m_frmWindow) m_frmWindow->FillRDRReviewerComboBox(sXML);
    };
    followUp.WorkQueueRDRTranscriptionist = [this] { return m_frmWindow ? m_frmWindow->CurrentRDRTranscriptionist() : QString(); };
    followUp.WorkQueueRDRReviewer = [this] { return m_frmWindow ? m_frmWindow->CurrentRDRReviewer() : QString(); };
    followUp.RemoveWorkQueueRow = [this](const QString& sListViewKey) {
        if (m_frmWindow && m_frmWindow->Loaded()) m_frmWindow->RemoveRow(sListViewKey);
    };
    followUp.SetWorkQueueStatusCell = [this](const FollowUpOperations::Record& objUtterance) {
        // A null record is ignored just like a missing window. The row is found by the utterance
        // ID written as decimal text.
        if (!m_frmWindow || !m_frmWindow->Loaded() || !objUtterance) return;
        m_frmWindow->SetCellValue(QString::number(objUtterance->UtteranceID()), QStringLiteral("queueStatus"),
                                  objUtterance->Status(), objUtterance->DocumentVersion());
    };
    followUp.SetAverageGrade = [this](const QString& sAverageGrade) {
        if (m_frmWindow && m_frmWindow->Loaded()) m_frmWindow->SetAverageGrade(sAverageGrade);
    };
    parts.operations.ShowQueue = [this](bool bAfterQueueChooser) { ShowQueue(bAfterQueueChooser); };
    followUp.ShowWorkQueueModeDialog = [this] {
        if (!m_state) return;
        // The client can live on this stack frame because the dialog function returns only once
        // the dialog has hidden.
        StateWorkQueueModeClient client(*m_state);
        QNMTState::ShowWorkQueueModeDialog(client);
    };
    parts.operations.WorkQueueDialogVisible = [this] { return WorkQueueDialogVisible(); };
    parts.operations.SetWorkQueueDialogVisible = [this](bool bVisible) { SetWorkQueueDialogVisible(bVisible); };
    parts.operations.ShowDistributionRuleDialog = [this](ReqServer::clsUtteranceObject& objUtterance) {
        if (m_state) QNMTState::ShowDistributionRuleDialog(*m_state, objUtterance);
    };    m_metrics->Bind(parts.operations);
}

void WorkQueueWindowHost::Attach(clsStateMain& state) {
    // Set first, since the location callback below and the refresh handler both go through
    // m_state. The callback reads the location when it is called, not when it is registered.
    m_state = &state;
    m_amendedDictationClass = std::make_unique<AmendedDictationRegistration>(state.context(), [this] { return m_state->LocationID(); });
    m_metrics->Attach(state);
    state.SetCompletionHandler(QNC_COMPLETION_ACTION::CA_REFRESHWORKQUEUE,
                               [this](std::shared_ptr<ReqServer::clsDatabaseRequest>& request) {
                                   if (request) RefreshWorkQueue(*request);
                               });
}

void WorkQueueWindowHost::RefreshWorkQueue(ReqServer::clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(m_state->context(), QStringLiteral("clsStateMain.RefreshWorkQueue"));
    proc.topLevel([&] {
        // This return leaves only the lambda, which is why the window is tested again below.
        if (!m_frmWindow || !m_frmWindow->Loaded()) return;
        proc.step();
        // A request that carries a global error shows its message and leaves the rows as they
        // were; the list is filled only from a request without one.
        if (!objDatabaseRequest.GlobalErrorMessage().isEmpty())
            m_state->DatabaseRequestCompletionMessage(objDatabaseRequest.GlobalErrorMessage(), objDatabaseRequest.ShowProgress());
        else
            m_frmWindow->FillListView(objDatabaseRequest.Utterances(), objDatabaseRequest.Location());
    });
    // Kept outside the guarded body so that the list reappears and the refresh label goes off
    // after an error message too, not just after a successful fill.
    if (m_frmWindow && m_frmWindow->Loaded()) {
        m_frmWindow->ShowList();
        m_frmWindow->TurnOffRefreshLabel();
    }
}

void WorkQueueWindowHost::LoadWindow() {
    m_frmWindow = std::make_unique<frmQuillonClientManager>(*m_state);
    // The editor puts the window in front and maximises it through the handle ShowQueue answers.
    win::CreateWindowForObject(m_frmWindow.get(), QStringLiteral("ThunderRT6FormDC"), 0);
    // The state object gets the window before Form_Load runs; Unload takes the pointer back.
    m_state->SetWorkQueueList(m_frmWindow.get());
    m_frmWindow->Form_Load();
    // An empty string means that no list has arrived yet. The replay waits for Form_Load so that
    // the choosers are filled on a loaded form.
    if (!m_sTranscriptionistListXML.isEmpty()) m_frmWindow->FillRDRComboBox(m_sTranscriptionistListXML);
    if (!m_sReviewerListXML.isEmpty()) m_frmWindow->FillRDRReviewerComboBox(m_sReviewerListXML);
}

// Besides the modal case, 0 is the answer when no state object is attached or an error was caught,
// so only a nonzero value is a window handle.
qint32 WorkQueueWindowHost::ShowQueue(bool bAfterQueueChooser) {
    if (!m_state) return 0;
    trace::Procedure proc(m_state->context(), QStringLiteral("clsStateMain.ShowQueue"));
    try {
        trace2(proc.source(), QStringLiteral("Showing QuillonClient GUI"));
        proc.step();
        if (m_frmWindow && m_frmWindow->Loaded())
            m_frmWindow->LogActivity(true);
        else
            LoadWindow();
        proc.step();
        // Qt ignores a modality change on a visible window, so the window is hidden here before
        // ShowModally makes it application-modal and shows it again.
        if (bAfterQueueChooser)
            m_frmWindow->hide();
        else
            m_frmWindow->show();
        proc.ignoring([&] {
            m_frmWindow->setTopMost(true);
            m_frmWindow->raise();
            m_frmWindow->ClearSelections();
        });
        if (!bAfterQueueChooser) return qint32(win::WindowForObject(m_frmWindow.get()));
        proc.step();
        // Set before the modal show, since ShowModally does not return until the window hides.
        m_frmWindow->SetQueueChooserFlag();
        trace2(proc.source(), QStringLiteral("Showing dialog modally."));
        ShowModally();
        trace2(proc.source(), QStringLiteral("Returning from showing dialog modally."));
        return 0;
    } catch (const rt::Error& error) {
        // Error 401 goes to the modal-window handler under the window's title; other runtime
        // errors appear in a message box. Both paths restore the pointer and answer 0.
        if (error.number() == 401) {
            ModWindowUtils::HandleModalWindowError(QStringLiteral("Quillon Workqueue Manager"));
        } else {
            QString text = proc.topLevelText(error);
            modAppTrace::ErrMsgBox(text);
        }
        forms::restoreDefaultPointer();
        return 0;
    }
}

void WorkQueueWindowHost::ShowModally() {
    com::ModalLoopScope modal;
    m_frmWindow->setWindowModality(Qt::ApplicationModal);
    forms::showUntilHidden(*m_frmWindow);
    // Modality is put back so that a later modeless ShowQueue does not block the other windows.
    m_frmWindow->setWindowModality(Qt::NonModal);
}

bool WorkQueueWindowHost::WorkQueueDialogVisible() const { return m_frmWindow && m_frmWindow->Loaded() && m_frmWindow->isVisible(); }

void WorkQueueWindowHost::SetWorkQueueDialogVisible(bool bVisible) {
    if (!m_frmWindow || !m_frmWindow->Loaded()) {
        // Hiding a window that is not loaded does nothing; only a request to show it is worth
        // loading it for.
        if (!bVisible || !m_state) return;
        LoadWindow();
    }
    m_frmWindow->setVisible(bVisible);
}

void WorkQueueWindowHost::Unload() {
    m_metrics->Unload();
    // A second call, such as the destructor's after an explicit Unload, stops here. The state
    // pointer and the chooser lists are kept, so ShowQueue can still build a new window.
    if (!m_frmWindow) return;
    m_frmWindow->Unload(forms::FormCode);
    // Cleared before the window is destroyed, so the state object is not left with a dangling
    // pointer.
    if (m_state) m_state->SetWorkQueueList(nullptr);
    m_frmWindow.reset();
}

}  // namespace QNMTState
