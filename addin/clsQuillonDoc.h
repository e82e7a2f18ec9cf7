#pragma once
// The dictation document object: one per connection, reused for every dictation. It marks
// the document, owns the transcription session, guards the commands and saves the copies.
#include "addin/HeldKeyMotion.h"
#include "addin/TranscriptionSession.h"
#include "addin/SessionChoices.h"
#include "addin/clsSplitData.h"
#include "platform/com/Events.h"
#include "platform/http/MaskedSecret.h"

#include <QStringList>

#include <QString>
#include <memory>
#include <set>

class clsQNMTDocStateVars;
namespace word {
class Document;
}

namespace addin {

class clsCrashHandler;

class clsQuillonDoc {
public:
    clsQuillonDoc();
    ~clsQuillonDoc();

    // "" on success, else the set-up's error text with the document left not loaded.
    QString InitializeNewDoc(bool bNewFile, const std::shared_ptr<word::Document>& objDoc, const QString& sDocName,
                             qint32 hWndEditWindow, clsQNMTDocStateVars& objStateVars, const QString& sRequestedAt);
    void CloseDoc(bool bUploadRequested);
    // Writes the document, RTF, mark-up RTF and text copies; raises after its box when the
    // document or the text copy could not be written.
    void SaveQuillonDoc(bool bPendingSplit = false);

    // Commands on the session (DocumentCommands.cpp).
    void Play();
    void Pause();
    void Reset();
    void Rewind();
    void FastForward();
    void InsertColon();
    void InsertPeriod();
    void InsertComma();
    void CapitalizeAll();
    void LowerCaseAll();
    void SelectCurrentWalRecord();
    void MoveHighLightToSelection();
    void SetAudioSpeedNormal();
    void ToggleSilence();
    void TogglePlaySilence();
    // Commands the editor carries out, posted to its command window.
    void GetNext();
    void UploadAndGetNext();
    void ShowWorkQueue();
    void ShowOptions();
    void UploadCurrentDictation();
    void ShowHoldNoteDialog();
    void CreateDictation(bool bFromShortCut);
    void UploadAndCreateDictation(bool bFromShortCut);
    void RecordMacro();
    void SendAltC();
    void SendAltE();
    void ShowAmendmentDialog();
    void ShowQAReviewDialog();
    void TryToGetHighPriorityDictation();
    void InsertContact();
    void FileOpen();
    void FileNew();
    void FilePrint();
    void ShowAudioForm(qint16 nAction);
    void HideAudioProgressControl();
    void RunOrEditMacro();
    void ShowInstructionControl();
    void ShowInstructionForm();
    void ReviseGradingScore();
    void ShowFindwell();
    void LinkToNorvane();
    void ShowTranscriptionistMetrics();
    void ShowHelpAbout();
    void ShowProblemReportForm();
    void PostFileSaveAs();
    // The review and pending-reason commands of the editor's review panels.
    void AddQAReviewError();
    void SelectEmptyQAReviewRow();
    void SelectLatestQAReviewComment();
    void HighlightNextQARevision();
    void HighlightPrevQARevision();
    void DeleteQARevision();
    void ShowAllRevisions();
    void HighlightNextError();
    void HighlightPreviousError();
    void ToggleMTReviewDisplay();
    void Toggle100PercentGrade();
    void AddInTextPR();
    void AddPRInGridOnly();
    void MoveCursorToPRGrid();
    void AddCommentToLastPR();
    void HighlightNextPR();
    void HighlightPreviousPR();
    void TogglePRDisplay();
    void ResolveSelectedPR();
    void ToggleTrackChanges();
    // Selects the next "??" after the selection (wrapping to the start); changes no text.
    void Replace2QuestionMarks();
    // Moves the audio to the position and selects from the start of the text to it.
    bool HighlightStartToAudioPos(qint32 lAudioPos);
    // The session's answer, with lPercent set to how much was heard; false without one.
    bool ListenedToAudio(qint32& lPercent) const;
    // The version text, read once from "version.txt" in the application folder.
    QString QuillonVersion();
    // Word-processor dialogs and the macro actions the editor runs.
    void ShowOptionDialog();
    void ShowAutoCorrectDialog();
    void ShowRecorder();
    void ToolsCustomize();
    void ShowMacroDialog();
    void StopMacroRecorder();
    QString GetHeaderFieldValue(qint16 nFieldTypeID);

    // Amendments, file insertion and templates (Amendments.cpp).
    void SaveAsAmendedDocument(const QString& sAmendedDocumentID);
    void InsertFileAtCursor(const QString& sFileToInsert);
    void InsertAmendment(const QString& sFileToInsert);
    void PauseApplication();
    void SetTemplateRequestInfo(const QString& sTranscriptionist, const http::MaskedSecret& sPassword);
    // The older template browser, or the editor's template chooser.
    void InsertTemplate(bool bV8BrowserError);
    void ShowHeaderSummary();
    void HideAllWindows(bool bHide);

    // Splitting (DocumentSplit.cpp).
    void SplitDictation();
    void ShortCutSplitDictation();
    bool AudioPositionOkayForSplit(bool bRecognized);
    std::shared_ptr<clsSplitData> SplitPositionData(bool bRecognized, bool bQAMode);
    void SaveSegment(bool bQAMode, clsSplitData& objSplitData);
    void InsertSplitPendingNode(clsSplitData& objSplitData, bool bPotentialPend);
    void PositionAudio(qint32 lStartOffset, qint32 lEndOffset);
    void RemoveTextSegment(word::Document& objDoc, qint32 lSegmentRangeStart, qint32 lSegmentRangeEnd);
    bool CurrentDocIsRecognized() const;
    QString sfnNextSegmentHolderFile() const;
    static QString sfnAudioInMinutesAndSeconds(double seconds);

    // Shows the remarks that belong to the review at hand (ReviewMarks.cpp).
    void AdjustBookmarksOnDocumentLoad(bool bEnabledForReview);
    bool IsMTReviewApplicableMode(bool versionGraded) const;
    qint32 NumNorvaneBookmarks(bool bCheckIfVisible) const;
    // On the word processor's active document (RemarkSelection.cpp): the one bookmark the
    // selection touches, or "" for none or several.
    QString GetSelectedBookmarkName();
    void SelectBookmark(const QString& bookmarkName);
    void ToggleDisplayedBookmarks(const QStringList& bookmarks, bool Show);

    bool QNMTDocIsLoaded();
    void PostMessageIfDocLoaded(qint32 msg, qint32 wParam);

    bool QuillonDocIsInitialized() const { return m_session != nullptr; }
    bool EditingEnabled() const;
    std::shared_ptr<cQuillon> CurrentTranscription() const { return m_session; }
    QString Name() const;
    QString Path() const;
    QString FullPathName(const QString& sExtension) const;
    QString FileSaveName(const QString& sExtension) const;

    bool LogHooks() const { return m_bLogHooks; }
    void SetLogHooks(bool on) { m_bLogHooks = on; }
    void SetPreventedActions(std::set<QString> keys) { m_preventedActions = std::move(keys); m_hasPrevented = true; }
    bool IsPrevented(qint32 lAction) const;
    void SethWndContainer(qint32 hwnd);
    qint32 hWndContainer() const { return m_hWndContainer; }
    void SetPedalBounceBack(double seconds);
    bool QAMode() const { return m_bQAMode; }
    // The log settings of the add-in, for the template's macros.
    QString GlobalLog() const;
    QString GlobalSummaryLog() const;
    QString AppPath() const;
    QString GlobalLogFilePath() const;
    TRACE_LEVEL TraceLevel() const;
    void SetQAMode(bool on) { m_bQAMode = on; }
    void SetQuillonVersion(const QString& version) { m_sQuillonVersion = version; }
    clsSessionSettings& SessionSettings() { return *m_sessionSettings; }
    std::shared_ptr<clsSessionSettings> SessionSettingsObject() const { return m_sessionSettings; }

    // Events the connector relays to the editor, every argument by reference.
    com::Event<QString&> RetrieveTemplateURL;
    com::Event<> InsertTemplateEvent;   // the InsertTemplate event
    com::Event<std::shared_ptr<clsSplitData>&> CopySegment;
    com::Event<QString&, qint32&, qint32&, bool&> ShowMessage;
    com::Event<> TableLineLengthPend;
    com::Event<qint32&> MacroAction;
    com::Event<qint16&, QString&> HeaderFieldValue;

    static QString sfnFileNameFromPath(const QString& sPath);
    // The dictation id of a document name ("Local_123.doc" gives "123"); fails unless digits.
    static QString DictationIdFromName(const QString& documentName);

private:
    void InsertFile(const QString& sFileToInsert, bool bAtStart);
    void InsertTemplateV6();
    void AddProductivityLogToUploadParams(bool bNoDictationLoaded);
    QString LogRoot() const;
    void InitializeCQuillon(qint32 hWndEditWindow, clsQNMTDocStateVars& state);
    QString SetupDoc(bool bNewFile, clsQNMTDocStateVars& state);
    void LogInitialSettings(const QString& sRequestedAt, clsQNMTDocStateVars& state);
    void SetCustomProperty(const QString& sName, const QString& sValue);
    void showMessage(QString text, qint32 prompt, bool warning);
    enum class Guard { Direct, Loaded, ModeGate };
    void post(Guard guard, qint32 msg, qint32 wParam = 0, const QString& modeText = {});
    bool modeAllows(const QString& refusal);
    template <class F>
    void onSession(const char* member, F&& action);
    void startFastMotion(const char* member, bool (cQuillon::*running)() const, void (cQuillon::*motion)(bool));
    void SetPlaySilenceButtons(bool toggle);
    bool walNavigationAvailable(cQuillon& session);

    // Saving (DocumentSave.cpp); each answers whether its file was written. A full disk goes
    // up as itself, with no box: the caller tells her once.
    bool SaveCurrentDocument(bool bPending);
    void CheckAutoSaveFile();
    void SaveAsRTF(bool bPending);
    void SaveAsMarkupRTF(bool bAdjustBookmarks);
    void SaveAsXRN(const QString& sFileName, qint16 iMajorVersion);
    void FormatTablesForText();
    void DetachAddinTemplate();
    bool markupCopyWanted(bool& adjust) const;
    QString reviewFile(const QString& extension) const;
    void CopyDocForNextSegment(clsSplitData& objSplitData);
    void RemoveTextAfterSegment(qint32 lSegmentRangeEnd);
    qint32 askUser(const QString& text, qint32 prompt);
    void TellSplitPointAtTheBeginning(bool bRecognized);

    bool m_bPlaySilences = false;
    bool m_bFirstInitialization = true;
    QString m_sQuillonVersion;
    bool m_bDocInitialized = false;
    std::shared_ptr<word::Document> m_objDoc;
    QString m_sDocFileName;
    qint32 m_hWndContainer = 0;
    std::set<QString> m_preventedActions;
    bool m_hasPrevented = false;
    std::shared_ptr<clsSessionSettings> m_sessionSettings = std::make_shared<clsSessionSettings>();
    double m_dPedalBounceBack = 0;
    bool m_bLogHooks = false;
    bool m_bQAMode = false;
    QString m_sTemplateUser;
    http::MaskedSecret m_sTemplatePassword;   // kept in memory only, masked
    std::shared_ptr<clsCrashHandler> m_objCrashHandler;
    TemplateInterfaceType m_eTemplateInterface{};
    QString m_sDocumentVersion;
    std::shared_ptr<cQuillon> m_session;
    com::Subscription m_insertTemplate, m_focusOnContainer;
    HeldKeyMotion m_heldMotion;
};

// "Local_123.doc" gives "Local_123AutoSave.doc"; any other path gets "AutoSave.doc" appended.
QString AutoSaveFileName(const QString& path);
// The text of the application's Version before its first full stop.
QString sfnMajorApplicationVersion(const QString& version);

}  // namespace addin

namespace addin {
// Whether the dictation's local record marks its current version graded.
bool GetIsVersionGradedFromConfigFile(const QString& sUtteranceID);
}  // namespace addin
