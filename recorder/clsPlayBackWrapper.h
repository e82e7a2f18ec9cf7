#pragma once
// clsPlayBackWrapper: replays the regression scripts a client picks. It sets up the
// run's logging and result folder, shows the script selection, sets the client's
// downloads aside for the script's own, loads the script and hooks the journal
// playback; the command-bar and mouse events of the script are raised to the owner, and
// at the end the downloads come back and the session's logs are moved into the result
// folder and compressed.
#include "platform/com/Events.h"
#include "platform/win/Types.h"
#include "recorder/events/clsPlayBackEvents.h"
#include "recorder/StoredHandles.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace recorder {

class frmSelectScript;

class clsPlayBackWrapper : public StoredHandles {
public:
    clsPlayBackWrapper();
    ~clsPlayBackWrapper() override;
    clsPlayBackWrapper(const clsPlayBackWrapper&) = delete;
    clsPlayBackWrapper& operator=(const clsPlayBackWrapper&) = delete;

    void Fire_FilterUnhooked();
    void Fire_SendKeyEnter(const QString& sParameters) {}
    void Fire_SendKeyTab(const QString& sParameters) {}
    void Fire_SendKeyDown(const QString& sParameters) {}
    void Fire_CommandBarControlSetFocus(QString sParameters) { CommandBarControlSetFocus.fire(sParameters); }
    void Fire_CommandBarShowPopup(QString sParameters) { CommandBarShowPopup.fire(sParameters); }
    void Fire_PlaybackComplete();
    void Fire_ClickCommandBarButton(QString sParameters, bool bPreparingToExecute) {
        ClickCommandBarButton.fire(sParameters, bPreparingToExecute);
    }
    void Fire_ChangeCommandBarComboBox(QString sParameters, bool bPreparingToExecute) {
        ChangeCommandBarComboBox.fire(sParameters, bPreparingToExecute);
    }
    void SelectScript(const QString& sRegressionRootDir);
    // No procedure address stands behind a window here: 0.
    qint32 PreviousWndProc() const { return 0; }
    QVariant GenericHWnd() const { return qint32(m_genericWindow); }
    void PrepareForPlayBack(const QString& sScriptName, const QString& sScriptPath, bool bRetrieveDownloads = false);
    void HookPlayBack(qint32 hInstance, qint32 hWordThreadID, bool bRetrieveDownloads = false, bool bStressTest = false);
    void RestoreDownloads();
    void Fire_MouseEvent(EventPtr objPlayBack) { MouseEvent.fire(objPlayBack); }
    void StopPlayBack() {}
    void InitializeLogging(const QString& sLogDir, const QString& sTracefile, const QString& sSummaryFile, qint32 eTraceLevel,
                           const QString& sScriptDir);
    void CopySessionLogs(qint32 lSession);
    std::shared_ptr<clsPlayBackEvents> PlayBackEvents() const override { return m_events; }
    void UnhookCBTFilters();
    void Fire_ReadyToExecute() { ReadyToExecute.fire(); }
    bool WaitingOnEvent() const { return m_waitingOnEvent; }
    void setWaitingOnEvent(bool value);
    QVariant PreviousGenericWndProc() const { return PreviousWndProc(); }
    QVariant GenericMessageReceiverHandle() const { return qint32(0); }

    const QString& ResultFolder() const { return m_resultFolder; }
    bool StressTest() const { return m_stressTest; }

    com::Event<QStringList&, bool&, bool&, qint32&> SelectedScripts;
    com::Event<EventPtr&> MouseEvent;
    com::Event<QString&, bool&> ClickCommandBarButton;
    com::Event<QString&, bool&> ChangeCommandBarComboBox;
    com::Event<QString&> CommandBarControlSetFocus;
    com::Event<QString&> CommandBarShowPopup;
    com::Event<> PlaybackComplete;
    com::Event<> FilterUnhooked;
    com::Event<> ReadyToExecute;

    // Tests: the bytes free on the result folder's disk.
    static void setFreeSpaceSource(std::function<quint64(const QString&)> source);

private:
    bool RetrieveDownloads(const QString& sScriptPath);
    void CompressLogs();
    void CompressFile(const QString& name);

    QString m_tempDownloadFolder;
    QStringList m_copiedIn;  // the script's downloads copied into the download folder
    QString m_resultFolder;
    std::shared_ptr<clsPlayBackEvents> m_events;
    win::HWND m_genericWindow = 0;
    bool m_waitingOnEvent = false;
    bool m_stressTest = false;
    std::unique_ptr<frmSelectScript> m_selectForm;
    com::Subscription m_scriptNameSubscription;
};

// The bytes available to the caller on the disk of a folder; 0 when unknown.
quint64 ulfnDiskFreeSpace(const QString& path);

}  // namespace recorder
