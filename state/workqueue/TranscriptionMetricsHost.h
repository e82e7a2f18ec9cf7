#pragma once
// The transcription metrics' two forms as the state object has them: the date dialog,
// loaded once a session and then shown and hidden, and the metrics window, loaded when a
// range is shown (or a reply finds it gone) and unloaded when a request fails or the
// session ends. Bind gives the state object its operations; Attach takes the reply.
#include "state/core/clsStateMain.h"

#include <QString>
#include <memory>

namespace QNMTState {

class frmTransMetricDates;
class frmTranscriptionMetrics;

class TranscriptionMetricsHost {
public:
    TranscriptionMetricsHost();
    ~TranscriptionMetricsHost();
    TranscriptionMetricsHost(const TranscriptionMetricsHost&) = delete;
    TranscriptionMetricsHost& operator=(const TranscriptionMetricsHost&) = delete;

    void Bind(SessionOperations& operations);
    void Attach(clsStateMain& state);

    qint32 ShowTranscriptionMetricsDates();
    void ShowTranscriptionMetrics(QString& sStartDate, QString& sEndDate);
    void ResponseToTranscriptionMetricsRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    // The metrics window's handle while it is loaded, else 0.
    qint32 MetricsWindowHandle() const;
    // The session's end: the date dialog reports a cancellation as it goes.
    void Unload();

    frmTransMetricDates* DateDialog() const { return m_frmDates.get(); }
    frmTranscriptionMetrics* Window() const { return windowLoaded() ? m_frmWindow.get() : nullptr; }

private:
    bool windowLoaded() const;
    frmTranscriptionMetrics& LoadWindow();
    void UnloadWindow();

    clsStateMain* m_state = nullptr;
    std::unique_ptr<frmTransMetricDates> m_frmDates;
    std::unique_ptr<frmTranscriptionMetrics> m_frmWindow;
};

}  // namespace QNMTState
