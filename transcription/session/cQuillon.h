#pragma once
// cQuillon: the transcription session of one open dictation document. The add-in makes
// one per document, sets its logs, paths, colours and windows, calls Init and Setup,
// drives it while the document is open and calls Cleanup when it closes. The session
// owns the player, the highlight, the word-alignment list, the window tree, the edit-
// window hook, the foot pedal and the transport that plays through them. Everything
// runs on the word processor's main thread; the flags below are the only guard against
// re-entry through a message box.
//
// The members follow the order of the session's dispatch interface; a property's let
// is setX. The events are in `events`, in the event interface's order.
#include "components/enums/InterfaceEnums.h"
#include "platform/com/Events.h"
#include "shared/editorutil/clsMemoryLogger.h"
#include "shared/enums/RecordEnums.h"
#include "shared/enums/TraceEnums.h"
#include "transcription/audio/PlayerPartners.h"
#include "transcription/highlight/cHighlightRange.h"
#include "transcription/session/Transport.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace SpeedProbe {
class WalFile;
}
namespace word {
class Application;
class Document;
class Range;
}  // namespace word
namespace audio {
class PedalBridge;
enum class PedalButton;
}
namespace forms {
class Form;
}
class WavePlayer;
class cQNWindows;
class clsQuillonBrowser;
namespace hotzone {
class clsHotSpotPanel;
class clsHotSpot;
class clsInitLib;
}  // namespace hotzone

// The script recorder's list of recorded events, which pedal actions feed while a
// script is recorded.
class clsPlayBackEvents {
public:
    virtual ~clsPlayBackEvents() = default;
    virtual void AddKeyStrokes(qint32 lVirtualKey, qint16 nNumStrokes, qint32 lType) = 0;
};

class cQuillon : public std::enable_shared_from_this<cQuillon> {
public:
    using DocumentPtr = std::shared_ptr<word::Document>;
    using RangePtr = std::shared_ptr<word::Range>;

    cQuillon();
    ~cQuillon();
    cQuillon(const cQuillon&) = delete;
    cQuillon& operator=(const cQuillon&) = delete;

    // ---- _cQuillon, in order
    std::shared_ptr<cHighlightRange> HighlightRangeObject() const { return m_objHighlightRange; }
    std::shared_ptr<SpeedProbe::WalFile> WalFileObject() const { return m_objWalTimes; }
    WorkQueueModeType WorkQueueMode() const { return m_eWorkQueueMode; }
    void setWorkQueueMode(WorkQueueModeType mode) { m_eWorkQueueMode = mode; }
    void setPedalBounceBack(double seconds);
    void Init(double dPedalBounceBackSeconds, qint16 nPreviousAudioSpeed, bool bFirstInitialization);
    void Fire_NewInsertionTemplate(const QString& sName);
    void InsertComma();
    void InsertColonOrPeriod(const QString& sChar);
    void CapitalizeAll(bool bMakeLowerCase);
    word::Application* WordApp() const { return m_appWord; }
    void setWordApp(word::Application* application) { m_appWord = application; }
    DocumentPtr WordDoc() const;
    void setWordDoc(DocumentPtr document);
    QVariant BackGround() const;
    void setBackGround(const QVariant& value);
    QVariant ForeGround() const;
    void setForeGround(const QVariant& value);
    QVariant RangeType() const;
    void setRangeType(const QVariant& value);
    QString ImportNewFile();
    void RefreshHeader(const QString& sText);
    void RefreshCCBlock(const QString& sText);
    void Reset();
    QString Setup(bool bNewFile, QString& sInputDevice, const QString& sDictationID, const QString& sInstitutionName,
                  App_RangeHighlightType eHighlightType = App_RangeHighlightType::vbrhStandardRectangle,
                  qint16 nWordsInRect = 1);
    bool CurrentDocIsCorrupted() const { return m_bCurrentDocIsCorrupted; }
    void PlaySound() { m_transport.PlaySound(); }
    void MoveHighlightToSelection();
    void TurnOff(MoveType eMoveType) { m_transport.TurnOff(eMoveType); }
    void FastForward(bool bGo) { m_transport.FastForward(bGo); }
    void Rewind(bool bGo) { m_transport.Rewind(bGo); }
    void Pause() { m_transport.Pause(); }
    qint32 HwndEditWindow() const { return m_hWndEditWindow; }
    void setHwndEditWindow(qint32 hwnd) { m_hWndEditWindow = hwnd; }
    void ToggleHighlight();
    QVariant PauseMode() const;
    void setPauseMode(const QVariant& value);
    void Fire_UploadComplete();
    void Fire_FileLoadedForEdit();
    void CloseSoundFile() { m_transport.CloseSoundFile(); }
    QVariant WalFileParagraph(qint16 nIndex);
    void SelectCurrentWalRecord();
    void WaveFileStopped() { m_transport.WaveFileStopped(); }
    QVariant TrackWords() const;
    void ShowWalRecordTracker(bool bShow);
    bool Fire_CurrentAudioPosition(bool bCheckAudioBounds = true);
    bool AudioPositionWithinBounds(double dSeconds);
    QVariant Playing() const;
    void NorvaneDotCom();
    qint32 CurrentAudioPosition();
    void setCurrentAudioPosition(qint32 lByteOffset);
    void ReActivate(qint32 lCurrentAudioOffset);
    QString GlobalLogFile() const;
    void setGlobalLogFile(const QString& path);
    void PlayToggleRecords(bool bPlay, bool bInitialSetting = false) { m_transport.PlayToggleRecords(bPlay, bInitialSetting); }
    QVariant WordAppWindowHandle() const;
    QVariant WordEditorWindowHandle() const;
    void DisconnectFootPedal();
    QString LogFilePath() const;
    void setLogFilePath(const QString& path);
    void Cleanup(bool bUploadRequested);
    QString GlobalSummaryLogFile() const;
    void setGlobalSummaryLogFile(const QString& path);
    clsMemoryLogger& MemoryLogger() { return *m_objMemoryLogger; }
    QString QuillonDownloadPath() const { return m_sQuillonDownloadPath; }
    void setQuillonDownloadPath(const QString& path) { m_sQuillonDownloadPath = path; }
    QString QuillonAppPath() const { return m_sQuillonAppPath; }
    void setQuillonAppPath(const QString& path);
    bool AudioControlEnabled() { return m_bAudioControlEnabled; }
    void setAudioControlEnabled(bool on) { m_bAudioControlEnabled = on; }
    qint16 AudioSpeed() { return m_nAudioSpeed; }
    void setAudioSpeed(qint16 percent);
    qint16 AudioVolume() { return m_nAudioVolume; }
    void setAudioVolume(qint16 percent);
    void SetAudioSpeedFromDialog(qint16 nNewSpeed) { setAudioSpeed(nNewSpeed); }
    void SetAudioVolumeFromDialog(qint16 nNewVolume) { setAudioVolume(nNewVolume); }
    void SendKeyStrokesToWord(const QString& sKeys);
    std::shared_ptr<hotzone::clsHotSpotPanel> HeaderPanel() const { return m_objHeaderPanel; }
    void ShowReplacementTextForm(qint32 lLeft, qint32 lTop);
    bool WalRecordTrackerLoaded() const { return m_bWalRecordTrackerLoaded; }
    void setWalRecordTrackerLoaded(bool loaded) { m_bWalRecordTrackerLoaded = loaded; }
    TRACE_LEVEL TraceLevel() const;
    void setTraceLevel(TRACE_LEVEL level);
    bool RecordingScript() const { return m_bRecordingScript; }
    void setRecordingScript(bool on) { m_bRecordingScript = on; }
    void InvokeCenterPedal(qint32 eStatus) { m_objPedalBridge_OnCenterButton(eStatus); }
    void InvokeLeftPedal(qint32 eStatus) { m_objPedalBridge_OnLeftButton(eStatus); }
    void InvokeRightPedal(qint32 eStatus) { m_objPedalBridge_OnRightButton(eStatus); }
    std::shared_ptr<clsPlayBackEvents> PlayBackEvents() const { return m_objPlayBackEvents; }
    void setPlayBackEvents(std::shared_ptr<clsPlayBackEvents> events) { m_objPlayBackEvents = std::move(events); }
    void ReleaseHook();
    void InsertTemplate(const DocumentPtr& objDoc);
    void ShowTemplateForm(const QString& sUrl, const QString& sUser = {}, const QString& sPassword = {},
                          TemplateInsertionSub eTemplateEventSub = TemplateInsertionSub::tisNavigateComplete);
    void ShowFindwellPage(const QString& sUrl, const QString& sUser = {}, const QString& sPassword = {},
                          TemplateInsertionSub eTemplateEventSub = TemplateInsertionSub::tisNavigateComplete);
    void ForceCrash();
    bool ReflectConfidence() const { return m_bReflectConfidence; }
    void setReflectConfidence(bool on) { m_bReflectConfidence = on; }
    qint32 LogInPrivileges() { return m_lLogInPrivileges; }
    void setLogInPrivileges(qint32 privileges) { m_lLogInPrivileges = privileges; }
    void TurnOnForceCrash();
    void ForceNormalSpeed(bool bForce);
    void LogProductivityEvent(LOG_ENTRY_TYPE eEventType, const QString& sValue);
    qint16 InitialSpeed() const { return m_nAudioSpeed; }
    bool TrapDeletes() const { return m_bTrapDeletes; }
    void setTrapDeletes(bool on) { m_bTrapDeletes = on; }
    bool LogKeystrokes() const { return m_bLogKeystrokes; }
    void setLogKeystrokes(bool on) { m_bLogKeystrokes = on; }
    bool HighlightPriority() const { return m_bHighlightPriority; }
    void setHighlightPriority(bool on) { m_bHighlightPriority = on; }
    bool HighlightFromStartToCursor(qint32& lSelectionStart, qint32& lSelectionEnd, bool bReload = false,
                                    bool bQAMode = false);
    qint32 MilliSecondsAtSelection();
    qint32 MilliSecondsInDictation();
    void SetAudioPosition(qint32 lMilliseconds, bool bChooseWALBefore = true);
    void SetSegmentEnd(qint32 lMilliseconds);
    void SetSegmentStart(qint32 lMilliseconds);
    void Signal_EndOfAudio() { m_transport.Signal_EndOfAudio(); }
    bool ShowRectangle() const { return m_bShowRectangle; }
    void setShowRectangle(bool show);
    bool LogHooks() const { return m_bLogHooks; }
    void setLogHooks(bool on) { m_bLogHooks = on; }
    qint32 PercentListenedTo() const { return m_lPercentListenedTo; }
    std::shared_ptr<cQNWindows> WordWindows() const { return m_objWordWindows; }
    bool DisplayLongHeaderFields() const { return m_bDisplayLongHeaderFields; }
    void setDisplayLongHeaderFields(bool on) { m_bDisplayLongHeaderFields = on; }
    void CallReadBytes();
    // The gets ask the document afresh: sections 1 and 3 of a three-section document, else
    // none. What the lets store is not read back.
    void setFooterRange(RangePtr range) { m_rngFooterRangeSet = std::move(range); }
    RangePtr FooterRange() const;
    void setHeaderRange(RangePtr range) { m_rngHeaderRangeSet = std::move(range); }
    RangePtr HeaderRange() const;
    void SaveAsRTF(const QString& sDocName);
    void SaveAsXRN(const QString& sXRNName, qint16 nVersion);
    void SetGraySectionStatus(bool bInSection);
    void SetStopKeyboardInput(bool bStop);
    void BoostAudioTrace();
    void ResetAudioTrace();
    bool RestartAudioAfterStop() const { return m_transport.RestartAudioAfterStop(); }
    void setRestartAudioAfterStop(bool restart) { m_transport.setRestartAudioAfterStop(restart); }
    bool ShowWarningInGraySection() const;
    void setShowWarningInGraySection(bool on);
    void Fire_StopGraySectionWarning();
    qint32 HeaderEnd() const { return m_lHeaderEnd; }
    qint32 HeaderStart() const { return m_lHeaderStart; }
    qint32 FooterEnd() const { return m_lFooterEnd; }
    qint32 FooterStart() const { return m_lFooterStart; }
    void TurnOffTrackWords();
    bool ListenedToAudio() const { return m_transport.ListenedToAudio(); }
    void setListenedToAudio(bool listened) { m_transport.setListenedToAudio(listened); }
    void BumpUpTracing(bool bYes);
    void HideAllWindows(bool bHide);
    qint32 TimeOfLastKeystroke() const;
    qint32 HWndContainer() const { return m_hWndContainer; }
    void setHWndContainer(qint32 hwnd) { m_hWndContainer = hwnd; }
    bool CanBePaused() { return m_transport.CanBePaused(); }
    void PauseState() { m_transport.PauseState(); }
    void ResumeState() { m_transport.ResumeState(); }
    void FileSeek(qint32 lOffset);
    qint32 PercentPlayed(double& dSecondsPlayed);
    qint32 CurAudioPos();
    qint32 TotalAudio();
    qint32 Length();
    bool InsertOneSpaceAfterPeriod() { return m_bInsertOneSpaceAfterPeriod; }
    void setInsertOneSpaceAfterPeriod(bool on) { m_bInsertOneSpaceAfterPeriod = on; }
    bool DocumentContainsConvertedTables() const { return m_bDocumentContainsConvertedTables; }
    void setDocumentContainsConvertedTables(bool on) { m_bDocumentContainsConvertedTables = on; }

    // ---- __cQuillon, in order
    struct Events {
        com::Event<> UploadComplete;
        com::Event<> FileLoadedForEdit;
        com::Event<qint32&, double&> CurrentAudioPosition;  // never raised: the position is a posted message
        com::Event<double&, double&> CurrentAudioPositionEx;  // never raised
        com::Event<> FirstSoundPlay;
        com::Event<> EndOfAudio;
        com::Event<qint16&> AudioSpeedChange;   // never raised
        com::Event<qint16&> AudioVolumeChange;  // never raised
        com::Event<> SetFocusOnContainer;
        com::Event<> InsertTemplate;
        com::Event<QString&> NewInsertionTemplate;
        com::Event<bool&> SwitchClipboardClearer;  // never raised
        com::Event<bool&> DocumentSave;            // never raised
        com::Event<> StopGraySectionWarning;
    } events;

    // The session as the player and the highlight hold it (weakly).
    std::shared_ptr<modWavePlayer::PlayerSession> playerLink();

    // The session's reads of the fields that tests look at.
    bool SetupComplete() const { return m_bSetupComplete; }
    bool Terminating() const { return m_bTerminating; }
    qint32 PedalBounceBackMilliseconds() const { return m_lPedalBounceBack; }
    qint16 PreviousAudioSpeed() const { return m_nPreviousAudioSpeed; }
    qint32 SegmentStart() const { return m_lSegmentStart; }
    qint32 SegmentEnd() const { return m_lSegmentEnd; }
    bool Paused() const { return m_transport.Paused(); }
    bool FastForwarding() const { return m_transport.FastForwarding(); }
    bool Rewinding() const { return m_transport.Rewinding(); }
    QString HeaderCaption() const { return m_sHeaderCaption; }

private:
    // Set-up and its steps
    QString InitializeWalRange();
    // A word alignment that could not be read (the reader's reason; empty when it was read):
    // the user is told, and a new document starts from the dictation's template instead.
    void TellWordAlignmentUnreadable() const;
    bool bfnImportTemplateInstead(word::Document& document);
    QString HandleCorruptedDoc(const DocumentPtr& document);
    bool bfnDocumentCorrupted(QString& sMarkingDate);
    QString sfnInitWordWindowsCollection(App_RangeHighlightType eHighlightType);
    void setHook();
    QString sfnSetupFootPedalInputDevice(QString sInputDevice, QString& sErrorText);
    qint16 nfnRetrieveInitialAudioSpeed();
    QString sfnDictationFile(const QString& extension) const;
    void InitHotSpotLibrary();
    // Header box
    void InsertHeader(const QString& sHeaderText, const RangePtr& section);
    void InsertGridIntoHeader(word::Document& document, const RangePtr& section, hotzone::clsHotSpot& hotSpot);
    void SpecifyParagraphBorder(const RangePtr& range, bool right, bool left, bool top, bool bottom);
    void HighlightPriorityLabel(const RangePtr& range);
    void ExtendSelectionToParagraphEnd();
    // Saving
    bool HandlePermissionError(QString& sDescription);
    // Draft import
    void RemoveEmptyParsFromEnd();
    QString sfnUtteranceFromDocName(const QString& sDocName);
    QString sfnFileRootFromUtteranceID(const QString& sUtteranceID) const;
    bool bfnHeaderExists(const QString& sUtteranceID, QString& sHeaderFile);
    bool bfnFooterExists(const QString& sUtteranceID, QString& sFooterFile);
    // Editing commands
    qint32 nfnSelectionWordNum();
    void RestoreHighlight();
    bool bfnSelectionAtBeginningOfDoc();
    bool bfnSelectionAtBeginningOfWord(qint32 nWordNum);
    // Template browser
    void giveLogSettings(clsQuillonBrowser& browser) const;
    void m_objQuillonBrowser_TemplateLoaded(const QString& sTemplateName);
    void m_objQuillonBrowser_InsertTemplate(const DocumentPtr& objDoc);
    // Clean-up
    void LogInsertions(const DocumentPtr& objDoc);
    // Foot pedal
    void m_objPedalBridge_OnCenterButton(qint32 Status);
    // After fast motion, a center pedal still held plays on.
    void RestartPlaying();
    void m_objPedalBridge_OnLeftButton(qint32 Status);
    void m_objPedalBridge_OnRightButton(qint32 Status);
    void m_objPedalBridge_OnStop();
    void m_objPedalBridge_OnError(qint32 ErrorCode, const QString& ErrorMessage);
    bool pedalIgnored(const QString& source) const;
    // A button pressed while a box is up is dropped, and its release with it.
    bool pedalDroppedUnderABox(const QString& source, audio::PedalButton button, qint32 status);
    void recordPedalKey(qint32 key);

    qint32 m_hWndContainer = 0;
    qint32 m_hWndEditWindow = 0;
    word::Application* m_appWord = nullptr;
    std::shared_ptr<SpeedProbe::WalFile> m_objWalTimes;
    std::shared_ptr<cHighlightRange> m_objHighlightRange;
    std::shared_ptr<WavePlayer> m_objWavePlayer;
    std::shared_ptr<cQNWindows> m_objWordWindows;
    std::unique_ptr<audio::PedalBridge> m_objPedalBridge;
    std::vector<com::Subscription> m_pedalSubscriptions;
    std::shared_ptr<clsQuillonBrowser> m_objQuillonBrowser;
    std::shared_ptr<clsQuillonBrowser> m_objPageBrowser;
    std::vector<com::Subscription> m_browserSubscriptions;
    std::unique_ptr<clsMemoryLogger> m_objMemoryLogger;
    RangePtr m_objHeaderRange;  // the header box as it was built
    std::shared_ptr<hotzone::clsHotSpotPanel> m_objHeaderPanel;
    std::shared_ptr<hotzone::clsInitLib> m_objHotSpotInit;
    RangePtr m_rngHeaderRangeSet, m_rngFooterRangeSet;
    QString m_sDictationID;
    QString m_sHeaderCaption;
    qint16 m_nWordsInRect = 0;
    App_RangeHighlightType m_eHighlightType = App_RangeHighlightType::vbrhStandardRectangle;
    qint32 m_lLogInPrivileges = 0;
    WorkQueueModeType m_eWorkQueueMode = WorkQueueModeType(0);
    qint32 m_lPedalBounceBack = 0;
    qint16 m_nPreviousAudioSpeed = 0;
    bool m_bFirstInitialization = false;
    qint16 m_nAudioSpeed = 0;
    qint16 m_nAudioVolume = 0;
    bool m_bAudioControlEnabled = false;
    bool m_bTrackWords = false;
    bool m_bSetupComplete = false;
    bool m_bTerminating = false;
    qint32 m_lSegmentStart = 0;
    qint32 m_lSegmentEnd = 0;
    qint32 m_lLastReportedSeconds = 0;
    bool m_bTrapDeletes = false;
    bool m_bLogKeystrokes = false;
    bool m_bLogHooks = false;
    bool m_bShowRectangle = false;
    bool m_bReflectConfidence = false;
    bool m_bHighlightPriority = false;
    bool m_bDisplayLongHeaderFields = false;
    bool m_bShowWarningInGraySection = false;
    bool m_bCurrentDocIsCorrupted = false;
    bool m_bInsertOneSpaceAfterPeriod = false;
    bool m_bDocumentContainsConvertedTables = false;
    bool m_bRecordingScript = false;
    std::shared_ptr<clsPlayBackEvents> m_objPlayBackEvents;
    std::shared_ptr<modWavePlayer::PlayerSession> m_playerLink;
    qint32 m_lPercentListenedTo = 0;
    bool m_bWalRecordTrackerLoaded = false;
    QString m_sQuillonDownloadPath, m_sQuillonAppPath;
    QString m_sWalReadError;
    qint32 m_lHeaderStart = 0, m_lHeaderEnd = 0, m_lFooterStart = 0, m_lFooterEnd = 0;
    qint32 m_lBackGround = 0, m_lForeGround = 0;
    qint32 m_lRangeType = 0;
    bool m_bPauseMode = false;
    bool m_bHighlightOn = false;
    bool m_bWarnedBeforeSegmentStart = false, m_bWarnedBeyondSegmentEnd = false;
    bool m_bCenterPedalDown = false;
    quint8 m_droppedPedalPresses = 0;  // a bit per button whose press came while a box was up
    qint32 m_lPedalPressOffset = 0;
    std::optional<std::vector<QPointer<forms::Form>>> m_colHiddenForms;  // what HideAllWindows hid, to show again
    // Declared last: what it plays through is made before it and outlives it.
    session::Transport m_transport{{m_objWavePlayer, m_objHighlightRange, m_objWalTimes, m_appWord, m_objQuillonBrowser,
                                    events.FirstSoundPlay, events.EndOfAudio}};
};
