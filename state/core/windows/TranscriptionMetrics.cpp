// The state object's part of the transcription metrics: the date dialog and the metrics
// window are shown through its host's operations; the request for a date range goes to the
// high-priority queue, and the report's end and the window's foreground go to the editor.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"

#include "platform/forms/MousePointer.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

// Passes the flag unchanged to whatever listens to the event; no state is kept here.
void clsStateMain::Fire_TransMetricsComplete(bool bCanceled) { TransMetricsComplete.fire(bCanceled); }

void clsStateMain::Fire_SetThisWindowForeground(qint32 hWnd) { SetThisWindowForeground.fire(hWnd); }

// Returns the host's own result. Zero also comes back when the host has set no such operation and
// after a caught error, so a caller can't tell these cases apart by the value.
qint32 clsStateMain::ShowTranscriptionMetricsDates() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShowTranscriptionMetricsDates"));
    try {
        proc.step();
        return m_parts.operations.ShowTranscriptionMetricsDates ? m_parts.operations.ShowTranscriptionMetricsDates() : 0;
    } catch (const rt::Error& error) {
        // Error 401 goes to the modal-window handler under this window's title; any other number
        // is shown as an error text.
        if (error.number() == 401) {
            ModWindowUtils::HandleModalWindowError(QStringLiteral("Transcription Metrics"));
        } else {
            QString text = proc.topLevelText(error);
            modAppTrace::ErrMsgBox(text);
        }
        // Runs after either kind of error, so a busy pointer does not outlast the failed dialog.
        // The path without an error leaves the pointer alone.
        forms::restoreDefaultPointer();
        return 0;
    }
}

// Both dates go to the host by non-const reference, so it can change the caller's strings; with no
// operation set they stay as they were.
void clsStateMain::ShowTranscriptionMetrics(QString& sStartDate, QString& sEndDate) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShowTranscriptionMetrics"));
    proc.topLevel([&] {
        if (m_parts.operations.ShowTranscriptionMetrics) m_parts.operations.ShowTranscriptionMetrics(sStartDate, sEndDate);
    });
}

void clsStateMain::PostTranscriptionMetricsRequest(const QString& sStartDate, const QString& sEndDate) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostTranscriptionMetricsRequest"));
    proc.topLevel([&] {
        auto workQueue = NewWorkQueue(DBRQUEUE::qNormal);
        // The work queue takes the source control mode at the time of posting, narrowed to 16
        // bits.
        workQueue->SetWorkQueueMode(qint16(SourceControlWorkQueueMode()));
        proc.step();
        auto spec = NewRequestSpec(DBRQUEUE::qHighPriority);
        spec->SetMaxRetries(0);
        // Each pair holds the value first and its parameter name second; swapping them still
        // compiles, as both are strings.
        followup::add(*spec, DBR_REQUEST_TYPE::DBR_GETTRANSCRIPTIONMETRICS,
                      {{sStartDate, QStringLiteral("startDate")}, {sEndDate, QStringLiteral("endDate")}});
        // The action list names the same request type as the entry added above, so a change of
        // type has to be made in both places.
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_GETTRANSCRIPTIONMETRICS)});
        spec->SetLocation(CurrentLocation());
        spec->SetWorkQueue(workQueue);
        proc.step();
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_GETTRANSCRIPTIONMETRICS, DBRQUEUE::qHighPriority);
    });
}

// Gives an empty string while there is no connection, so a caller must check before building a
// link on it.
QString clsStateMain::LinkPrefix() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.LinkPrefix"));
    return proc.logged([&] {
        const auto connection = ConnectionInfo();
        return connection ? connection->CurrentUrlStem() : QString();
    });
}

// Falls back to empty like LinkPrefix, but runs outside a trace procedure, so an error goes
// straight to the caller.
QString clsStateMain::ConnectionInstitutionDirectory() {
    const auto connection = ConnectionInfo();
    return connection ? connection->InstitutionDirectory() : QString();
}

}  // namespace QNMTState
