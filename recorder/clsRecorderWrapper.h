#pragma once
// clsRecorderWrapper: records a regression test. It asks for the test's name, prepares
// its folder, writes the initial state of the command bars and the download folder,
// traps the command bars' buttons and combo boxes, runs the journal record hook, and at
// the end writes the script and copies the session's logs into the test folder.
#include "platform/com/Events.h"
#include "platform/word/CommandBars.h"
#include "recorder/journal/RecorderLink.h"
#include "recorder/StoredHandles.h"
#include "recorder/traps/CommandBarTraps.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"

#include <QString>
#include <memory>

namespace forms {
class Form;
}
namespace word {
class Application;
}

namespace recorder {

class frmRegressionNameEntry;

class clsRecorderWrapper : public RecorderLink, public StoredHandles {
public:
    clsRecorderWrapper();
    ~clsRecorderWrapper() override;
    clsRecorderWrapper(const clsRecorderWrapper&) = delete;
    clsRecorderWrapper& operator=(const clsRecorderWrapper&) = delete;

    void InitializeCommandBars(word::CommandBars* colCommandBars, bool bReInitialize = false);
    void InitializePopup(const word::ControlPtr& objPopup, xml::Node objPopupsNode, bool bReInitialize,
                         const QString& sBarName = {});
    void InitializeCommandBar(const std::shared_ptr<word::CommandBar>& objBar, xml::Node objCommandBarNode,
                              bool bReInitialize = false);
    void InitializeLogging(const QString& sLogDir, const QString& sTracefile, const QString& sSummaryFile, qint32 eTraceLevel);
    qint32 efnStartRecording(qint32 hWordInstanceHandle, const QString& sQuillonAppDir, win::HWND hWordDocHandle,
                             word::CommandBars* colCommandBars, word::Application* appWord);
    void Init(const QString& sRootRegressionDir) { m_root = sRootRegressionDir; }
    QString sfnInitializeRegressionDirectory(const QString& sRegressionRootDir, const QString& sTestName,
                                             bool bSaveDownloads = false);
    void ShowInitializing();
    void HideInitializing();
    void InformAboutNewDocument(win::HWND hWnd, word::CommandBars* colCommandBars, bool bInitialDoc);
    void StopRecording();
    qint32 efnGetTestName();
    const QString& RegressionDirectory() const { return m_regressionDirectory; }
    void Fire_MouseEvent(const EventPtr& objPlayBack) override;
    void CopySessionLogs() override;
    std::shared_ptr<clsPlayBackEvents> PlayBackEvents() const override { return m_events; }

    // The trap collections of the recording.
    const std::shared_ptr<clsButtonTraps>& ButtonTraps() const { return m_buttonTraps; }
    const std::shared_ptr<clsComboTraps>& ComboTraps() const { return m_comboTraps; }

    com::Event<qint32&> RecorderHooked;
    com::Event<QString&> RegressionTestName;
    com::Event<EventPtr&> MouseEvent;

private:
    qint32 startRecording(qint32 hWordInstanceHandle, const QString& sQuillonAppDir, win::HWND hWordDocHandle,
                          word::CommandBars* colCommandBars, word::Application* appWord, trace::Procedure& proc);
    QString initializeRegressionDirectory(const QString& sRegressionRootDir, const QString& sTestName, bool bSaveDownloads,
                                          trace::Procedure& proc);
    void walkControls(word::CommandBarControls& controls, xml::Node parent, bool reinitialize, const QString& barName);
    void ReInitializeCommandBars(word::CommandBars* colCommandBars);
    void RecordInitialState(word::CommandBars* colCommandBars);
    void efnEraseRegressionDirectory();
    void efnMakeNewRegressionDirectory(bool saveDownloads);
    void copyLogs();
    void showStatus(const QString& text);

    QString m_root;
    QString m_testName;
    QString m_regressionDirectory;
    qint32 m_wordInstance = 0;
    win::HWND m_documentWindow = 0;
    QString m_appDir;
    word::Application* m_appWord = nullptr;
    std::unique_ptr<clsXMLDocument> m_initialState;
    std::shared_ptr<clsButtonTraps> m_buttonTraps;
    std::shared_ptr<clsComboTraps> m_comboTraps;
    std::shared_ptr<clsPlayBackEvents> m_events;
    std::unique_ptr<frmRegressionNameEntry> m_frmRegressionName;
    com::Subscription m_nameSubscription;
    std::unique_ptr<forms::Form> m_frmInitializing;
};

}  // namespace recorder
