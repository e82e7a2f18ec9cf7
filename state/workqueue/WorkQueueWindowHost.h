#pragma once
// The state object's work-queue window: made and loaded at its first showing, then shown
// and hidden until the session's end unloads it. Bind gives the state object's hooks of
// the window (the choosers' lists, the rows it changes, its showing) before the state
// object is made; Attach then joins the state object and takes the work list's completion.
// It also holds the transcription metrics' forms (TranscriptionMetricsHost).
#include "state/core/clsStateMain.h"

#include <QString>
#include <memory>

namespace QNMTState {

class frmQuillonClientManager;
class AmendedDictationRegistration;
class TranscriptionMetricsHost;

class WorkQueueWindowHost {
public:
    WorkQueueWindowHost();
    ~WorkQueueWindowHost();
    WorkQueueWindowHost(const WorkQueueWindowHost&) = delete;
    WorkQueueWindowHost& operator=(const WorkQueueWindowHost&) = delete;

    void Bind(clsStateMain::Parts& parts);
    void Attach(clsStateMain& state);

    // Loads the window the first time; shown modally (returning 0 once it hides) after the
    // queue chooser, else shown and its handle returned at once.
    qint32 ShowQueue(bool bAfterQueueChooser);
    bool WorkQueueDialogVisible() const;
    void SetWorkQueueDialogVisible(bool bVisible);
    // The session's end: the window stores its widths and goes.
    void Unload();
    frmQuillonClientManager* Window() const { return m_frmWindow.get(); }
    TranscriptionMetricsHost& Metrics() const { return *m_metrics; }

private:
    void LoadWindow();
    void RefreshWorkQueue(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void ShowModally();

    clsStateMain* m_state = nullptr;
    std::unique_ptr<frmQuillonClientManager> m_frmWindow;
    // The choosers' lists arrive at login, before the window is loaded.
    QString m_sTranscriptionistListXML, m_sReviewerListXML;
    // The editor makes amended-dictation records by identifier while a state object is attached.
    std::unique_ptr<AmendedDictationRegistration> m_amendedDictationClass;
    std::unique_ptr<TranscriptionMetricsHost> m_metrics;
};

}  // namespace QNMTState
