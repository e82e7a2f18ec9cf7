/*
 * Owns the dates form and the metrics window, and carries a metrics request from the session
 * operations to the window that shows the answer. Bind offers the operations and Attach supplies
 * the state object and registers the handler for the response; before Attach the show operations
 * do nothing. ShowTranscriptionMetrics opens the window and posts the request, and the handler
 * later fills that window, opens it again or closes it. Both forms are kept as members, and
 * windowLoaded tells whether the metrics window can be used.
 */
#include "TranscriptionMetricsHost.h"
#include "MetricsDates.h"
#include "frmTransMetricDates.h"
#include "frmTranscriptionMetrics.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "platform/forms/Control.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "shared/editorutil/modForeGroundUtils.h"
#include "shared/enums/HeaderFieldEnums.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

namespace {

constexpr qint32 kSystemModal = 4096;
const QString kResponseSource = QStringLiteral("clsStateMain.ResponseToTranscriptionMetricsRequest");

void showFailure(const QString& sText) { modAppTrace::MsgBox(sText, kSystemModal, {}, 3); }

}  // namespace

TranscriptionMetricsHost::TranscriptionMetricsHost() = default;

TranscriptionMetricsHost::~TranscriptionMetricsHost() { Unload(); }

// The operations hold this object's address, so they must not be called after it is gone.
void TranscriptionMetricsHost::Bind(SessionOperations& operations) {
    operations.ShowTranscriptionMetricsDates = [this] { return ShowTranscriptionMetricsDates(); };
    operations.ShowTranscriptionMetrics = [this](QString& sStartDate, QString& sEndDate) {
        ShowTranscriptionMetrics(sStartDate, sEndDate);
    };
    operations.TranscriptionMetricsHandle = [this] { return MetricsWindowHandle(); };
}

void TranscriptionMetricsHost::Attach(clsStateMain& state) {
    // The state is not owned and must stay alive as long as this object uses it. The handler
    // registered below holds this object's address in turn.
    m_state = &state;
    state.SetCompletionHandler(QNC_COMPLETION_ACTION::CA_GETTRANSCRIPTIONMETRICS,
                               [this](std::shared_ptr<ReqServer::clsDatabaseRequest>& request) {
                                   if (request) ResponseToTranscriptionMetricsRequest(*request);
                               });
}

// The pointer alone is not enough: a window the user closed stays in the member, unloaded, until
// LoadWindow or Unload replaces or drops it.
bool TranscriptionMetricsHost::windowLoaded() const {
    return m_frmWindow && m_frmWindow->isLoaded() && m_state && m_state->TranscriptionMetricsFormLoaded();
}

qint32 TranscriptionMetricsHost::MetricsWindowHandle() const { return windowLoaded() ? qint32(m_frmWindow->winId()) : 0; }

qint32 TranscriptionMetricsHost::ShowTranscriptionMetricsDates() {
    if (!m_state) return 0;
    const trace::ContextScope scope(m_state->context());
    // The dates form is made once and shown again on later calls, so Form_Load runs only the first
    // time.
    if (!m_frmDates) {
        m_frmDates = std::make_unique<frmTransMetricDates>(m_state);
        m_frmDates->Form_Load();
    }
    modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartTransMetrics, QString());
    m_frmDates->show();
    return qint32(m_frmDates->winId());
}

frmTranscriptionMetrics& TranscriptionMetricsHost::LoadWindow() {
    // A window the user closed has unloaded itself; it goes once its own events are over.
    if (m_frmWindow) m_frmWindow.release()->deleteLater();
    // windowLoaded also tests this flag, so without it the new window would count as not loaded.
    // The state is used unchecked here, so LoadWindow may run only after Attach.
    m_state->SetTranscriptionMetricsFormLoaded(true);
    m_frmWindow = std::make_unique<frmTranscriptionMetrics>(*m_state);
    m_frmWindow->Form_Load();
    return *m_frmWindow;
}

void TranscriptionMetricsHost::UnloadWindow() {
    if (!m_frmWindow) return;
    if (m_frmWindow->isLoaded()) m_frmWindow->Unload(forms::FormCode);
    // The member is emptied at once, while the window itself lives until control returns to the
    // event loop, so an event still running in it can finish.
    m_frmWindow.release()->deleteLater();
}

// Both dates are in-out: they come back to the caller in the state's date pattern, and the same
// texts go to the window and the request. The window is shown before the request is posted, as the
// response is not loaded into a loaded window that is hidden.
void TranscriptionMetricsHost::ShowTranscriptionMetrics(QString& sStartDate, QString& sEndDate) {
    if (!m_state) return;
    trace::Procedure proc(m_state->context(), QStringLiteral("clsStateMain.ShowTranscriptionMetrics"));
    proc.inner([&] {
        frmTranscriptionMetrics& window = windowLoaded() ? *m_frmWindow : LoadWindow();
        proc.step();
        window.show();
        window.raise();
        window.setTopMost(true);
        proc.step();
        const QString pattern = m_state->GetDateCustomFormat(qint32(GUITYPEID::gtDate), false);
        sStartDate = rt::Format(rt::CDate(sStartDate), pattern);
        sEndDate = rt::Format(rt::CDate(sEndDate), pattern);
        proc.step();
        window.Init(sStartDate, sEndDate, m_state->ConnectionInstitutionDirectory(), m_state->LinkPrefix());
        // Bringing the window to the front may fail without consequence; an error here must not
        // keep the request below from being posted.
        proc.ignoring([&] {
            window.activateWindow();
            window.update();
            m_state->Fire_SetThisWindowForeground(qint32(window.winId()));
            modForeGroundUtils::ForceForegroundWindow(win::HWND(window.winId()), true);
        });
        proc.step();
        m_state->PostTranscriptionMetricsRequest(sStartDate, sEndDate);
    });
}

void TranscriptionMetricsHost::ResponseToTranscriptionMetricsRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(m_state->context(), kResponseSource);
    proc.topLevel([&] {
        trace2(kResponseSource, QStringLiteral("Entering sub."));
        const QString global = objDatabaseRequest.GlobalErrorMessage();
        if (!global.isEmpty()) {
            // A message of blanks alone still closes the window, but shows no box.
            if (!global.trimmed().isEmpty()) {
                showFailure(global);
                trace2(kResponseSource, QStringLiteral("Global Error displayed: ") + global);
            }
            if (windowLoaded()) UnloadWindow();
            return;
        }
        proc.step();
        const auto generic = followup::take(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_GETTRANSCRIPTIONMETRICS);
        if (!generic) followup::raiseMissing("transcription metrics");
        if (followup::errorCount(generic) > 0) {
            trace2(kResponseSource, QStringLiteral("Local Errors Occurred."));
            showFailure(followup::firstError(generic));
            if (windowLoaded()) UnloadWindow();
            return;
        }
        proc.step();
        QString sXML;
        try {
            sXML = generic->ResponseStrings()->Item(1);
        } catch (const rt::Error& error) {
            // No response string means there is nothing to list: this is logged, the retrieving
            // label is hidden and the window stays open.
            if (error.description().contains(QLatin1String("clsCollectionOfString.Item"))) {
                modAppTrace::GlobalErrorsLog(kResponseSource,
                                             QStringLiteral("Suppressed error at line %1:\r\n").arg(proc.line()) +
                                                 error.description(),
                                             4);
                if (windowLoaded()) m_frmWindow->lblRetrievingMetrics.widget()->hide();
                return;
            }
        }
        proc.step();
        // The user may have closed the window while the request was under way; it is then made
        // anew and shown to take the result.
        if (!windowLoaded()) {
            trace2(kResponseSource, QStringLiteral("Loading transcription metrics form."));
            LoadWindow();
            trace2(kResponseSource, QStringLiteral("Displaying transcription form. Was hidden at time request returned."));
            m_frmWindow->show();
        }
        trace2(kResponseSource, QStringLiteral("Loading ListView With Responses"));
        if (!m_frmWindow->isVisible()) return;
        m_frmWindow->LoadListView(sXML);
        modForeGroundUtils::ForceForegroundWindow(win::HWND(m_frmWindow->winId()), true);
    });
}

// Here the forms are destroyed at once and not through deleteLater. The metrics window is unloaded
// only if it has not already done so itself. Both members are null afterwards, so a second call,
// such as the destructor's, does nothing.
void TranscriptionMetricsHost::Unload() {
    if (m_frmDates) {
        m_frmDates->Unload(forms::FormCode);
        m_frmDates.reset();
    }
    if (m_frmWindow) {
        if (m_frmWindow->isLoaded()) m_frmWindow->Unload(forms::FormCode);
        m_frmWindow.reset();
    }
}

}  // namespace QNMTState
