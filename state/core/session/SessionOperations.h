#pragma once
// Operations of the session that other parts of the state program carry out (the
// download cache, the split request, the distribution dialog, the unfinished-document
// warning, the release of untouched downloads, the editor's restart). The session calls
// them where its own work needs them; one left empty is skipped, or, where the session
// has the operation itself (the downloads, the release, the XRN check), its own is used.
#include "shared/enums/RequestEnums.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace ReqServer {
class clsUtteranceObject;
}

namespace QNMTState {

struct SessionOperations {
    // Tops the download cache up to lCount dictations.
    std::function<void(qint16 lCount, bool bShowProgress, bool bRapid)> DownloadNextX;
    std::function<void(qint32 lEndAudioOffset, qint32 lBeginAudioOffset, qint32 lUtteranceID, bool bSynchronize,
                       bool bChainUploadRequest)>
        PostSplitDictationRequest;
    std::function<void(ReqServer::clsUtteranceObject&)> ShowDistributionRuleDialog;
    std::function<void()> WarnAboutUnfinishedDocs;
    std::function<void(bool bStaleCheck)> ReleaseUntouchedDownloads;
    // Restarts the idle count of the inactivity window.
    std::function<void()> ResetInactivityTimer;
    // The once-a-session release check: old installs tidied, the current release asked for.
    std::function<void()> CleanupOldInstalls;
    // Shows the work-queue window (modally when asked, returning as it closes).
    std::function<void(bool bAfterQueueChooser)> ShowQueue;
    // Asks the user what to do once the user's own queue is used up: 0 a new queue, 1 the
    // server chooses, 2 no more downloads for now; -1 when it could not be shown.
    std::function<qint32()> ChooseNextQueue;
    // Checks the dictation for the priority override again after 10 s (the hidden timer
    // form's prompt timer), when the prompt could not be shown now.
    std::function<void(const QString& sUtteranceID, bool bPriorityDictationRequested)> PostponeHighPriorityPrompt;
    // Starts the release downloader with its KEY=value arguments, without waiting for it.
    std::function<void(const QStringList& arguments)> StartReleaseDownloader;
    // Starts the system-state logger with its KEY=value arguments, without waiting for it.
    std::function<void(const QStringList& arguments)> StartSystemStateLogger;
    // The work-queue window's visibility: whether it is loaded and shown; showing loads it.
    std::function<bool()> WorkQueueDialogVisible;
    std::function<void(bool bVisible)> SetWorkQueueDialogVisible;
    // ---- Transcription metrics: the date dialog (shown, its handle returned), the metrics
    //      window for a date range, and the window's handle (0 while it is not loaded).
    std::function<qint32()> ShowTranscriptionMetricsDates;
    std::function<void(QString& sStartDate, QString& sEndDate)> ShowTranscriptionMetrics;
    std::function<qint32()> TranscriptionMetricsHandle;
};

}  // namespace QNMTState
