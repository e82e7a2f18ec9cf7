#pragma once
// The editor's document object: the one hold on the word-processor document in the main
// window's framer. It loads each dictation the state manager hands over, covers the
// document area meanwhile, hands the document to the add-in, and saves and closes it
// again through the add-in.
#include "editor/document/DocumentHost.h"
#include "editor/document/TemplateChooser.h"
#include "editor/word/clsWordApp.h"
#include "platform/word/Document.h"

#include <QDateTime>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class clsHoldNote;
class clsQNMTDocStateVars;
namespace ReqServer {
class clsUtteranceObject;
}
namespace addin {
class QuillonConnector;
}

namespace editor {

class Framer;
class StateManager;

class clsDocument : public WordDocumentOwner {
public:
    explicit clsDocument(DocumentServices services);
    ~clsDocument() override;
    clsDocument(const clsDocument&) = delete;
    clsDocument& operator=(const clsDocument&) = delete;

    // Embedding, saving and closing.
    void CloseDoc();
    void Init(Framer* oFramer, StateManager* objQuillonState, const QString& sDummyDocName);
    word::DocumentPtr CurrentDoc() const override;
    bool UnlockAndClose() const;
    void SetUnlockAndClose(bool value);
    void EmbedExistingDoc(const QString& sFileName, bool bAttachAddin);
    bool EmbedNewDoc(bool bAttachAddin);
    void AttachTemplate();
    void TearDown();
    QString SaveAndCloseQNMTDoc(bool bUploadRequested, bool bSave);
    void ResetNewContactList();
    void PrepareSplitDocClose();
    // Loading.
    void ImportNew(const QString& sFileName, bool bIsNewlySplit);
    void RetrieveExisting(const QString& sFileName, qint32 lStartOfNewSegment, bool bPositionAudio,
                          bool bInsertingHoldNote, bool bIsNewlySplit);
    clsWordApp* WordAppObject() const;
    bool QuillonDocumentLoaded() const;
    QString DocName() const;
    QString DocPathPlusName() const;
    void CloseHeadlinesFile() {}
    std::optional<QDateTime> TimeDocWasLoaded() const;
    void SetCreatedWithoutSystemAudio(bool value);
    bool CreatedWithoutSystemAudio() const;
    void SetDisableHideLoad(bool value);
    bool DisableHideLoad() const;
    qint32 QuillonDocumentCount() const;
    void SetQuillonDocumentCount(qint32 count);
    void HandleFailedLoad();
    bool LoadProcessHidden() const;
    QString CurQuillonDocName() const;
    bool DocumentLoaded() const;
    void LoadEmptyDocIfNecessary();
    bool LoadingDocument() const;
    // A load runs now. LoadingDocument stays True past a load that ended early (the
    // reviewer's No to closing the dictation she has open) until the next one finishes.
    bool LoadRunning() const { return m_loadsRunning > 0; }
    void MarkLinkDocForCleanup(const QString& path);
    // The amendment dialog: the search for an earlier dictation of the patient, and the
    // amendment of it or the link to it.
    void ShowAmendmentDialog();
    // The pending note of the current dictation, and the review of its pending status
    // before an upload (false: the upload stops).
    void ShowHoldNoteDialog();
    bool ReviewPendingStatus(std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bIsSplit);
    // The MT instructions of the current dictation, in the panel and the form.
    void RefreshMTInstructions();
    bool HasInstructions() const;
    bool HasNewInstructions() const;
    void ShowInstructionDialog();
    // "Quillon MT - ", the location and the work-queue mode, as the main window's caption.
    void CreateBaseCaption();
    void HandleWordCrash();
    void SetFramerFocus();
    bool IsNewSplitSegmentContainingText() const;
    void SetIsNewSplitSegmentContainingText(bool value);

    // The load cover.
    void HideLoadProcess(bool bHide);

    // The spelling check before an upload or a split, and its productivity events.
    void DetectAndPromptSpellingErrors(bool bLogErrors);
    void LogSpellingErrors(bool bBeforeSpellCheck);

    // Revisions and review marks.
    void HighlightNextQARevision();
    void HighlightPrevQARevision();
    void RejectRevision();
    void ToggleDisplayedRevisions();
    void ToggleTrackChanges();
    void HighlightNextMTRC();
    void HighlightPreviousMTRC();
    void HighlightNextPR();
    void HighlightPreviousPR();

    // ---- The template chooser (TemplateChooser.cpp)
    void SetTemplateChooserServices(TemplateChooserServices services) { m_templateServices = std::move(services); }
    void InitTemplateChooser();
    void ShowTemplateChooser();
    // Does nothing: TearDown cleans the chooser up.
    void TearDownTemplateChooser() {}
    const std::shared_ptr<templates::clsTemplateChooser>& TemplateChooser() const { return m_templateChooser; }

private:
    // ---- The template chooser (TemplateChooser.cpp)
    void RefreshTemplateChooser(bool bInitialRefresh);
    QString sfnTemplateNameFromDocName(const QString& sDocName);
    void CleanupTemplateChooser();
    templates::clsTemplateChooser& templateChooser() const;
    void reportTemplateCommunicationError();
    TemplateChooserServices m_templateServices;
    std::shared_ptr<templates::clsTemplateChooser> m_templateChooser;

    // Life cycle and the state manager's events.
    void InitWordApp();
    void ActivateWord();
    void connectState(StateManager* state);
    void m_objQuillonState_EditCall(const QString& sFileName, bool bFileExists);
    void m_objQuillonState_CloseCurrentDoc();
    qint32 EditWindowHandle() const;
    // The embedded document; error 91 when there is none.
    word::Document& doc() const;
    // The state manager; error 91 when the document object has none.
    StateManager& stateManager() const;

    // Loading.
    // False when she answered No to closing the dictation she has open: nothing of the next
    // one is read, and what she has open stays as it is.
    bool LoadQuillonDoc(const QString& sFileName, bool bFileExists, qint32 lStartOfNewSegment, bool bInsertingHoldNote);
    bool loadSteps(const QString& sFileName, bool bFileExists, qint32 lStartOfNewSegment, bool bInsertingHoldNote);
    void finishLoad(const QString& sFileName, bool bFileExists, bool bInsertingHoldNote);
    // A dictation this load built from its draft is untouched until its document or header
    // changes; closed untouched, it is left as downloaded (UntouchedDraft.cpp).
    void RememberUntouchedDraft(const QString& sFileName);
    bool bfnDraftUntouched() const;
    void CloseUntouchedDraft();
    bool bfnCanOpenNextFile();
    bool CanBeginLoadingDoc(const QString& sFileName, bool bInsertingHoldNote);
    bool PrepareUtteranceForLoading(const QString& sFileName, QString& sErrorDetails, bool bInsertingHoldNote);
    bool OpenExistingFile(const QString& sFileName);
    void InitNewDoc(const QString& sFileName);
    bool retryFailedOpen();

    // Embedding and closing.
    void CheckWordZoom();
    void RecordZoom();
    void CheckForNonDefaultTemplate(const QString& sFileName);
    void ResetTemplate(const QString& sFileName);
    bool bfnCurDocIsProtected(qint32& lErrNumber, QString& sErrDescription);
    void CloseQuillonDoc(bool bUploadRequested);
    void CloseEmbeddedDoc();
    void CloseHeaderDialogs();
    void RetrieveCurrentVolume();
    void RecordClose();
    void SetGraphicsFlag();
    bool bfnDocumentContainsGraphics();
    void hideDialogs();

    void LaunchSpellCheckDialog();

    // Neither empty nor "Unknown" in any case.
    static bool bfnMedicalRecordNumberKnown(const QString& sValue);

    // The institution's search lists; empty when its ids are not digits.
    QString SearchListFilePath() const;
    void ShowHoldNoteForm();
    void initHoldNote();
    void SetToolBarButtons();
    void SetTrackingButtons(bool bVisible);
    void SetMTInstructionbuttons();

    // The review display, first dialog and review grids of the work-queue mode.
    void SetUpReviewAfterLoad();
    void LoadReviewGridsOfNewDoc(bool bIsNewlySplit);
    void LoadReviewGridsOfExistingDoc(bool bIsNewlySplit, bool bInsertingHoldNote);

    // Revisions and review marks.
    void ConfigureV9RevisionSettings();
    void ConfigureV10RevisionSettings();
    bool revisionIsVisible(const word::RangePtr& range);
    void highlightRevision(const QString& command, bool next);
    void highlightMark(const QString& command, const QStringList& prefixes, bool next, bool pendingReasons);
    // A refused command: the box, and true.
    bool refused(const QString& command, bool pendingReasons = false);
    word::Application& wordApplication() const;

    // Load cover, split segments, focus, auto-save.
    void RemovePreviousSplitSegment(qint32 lStartOfNewSegment);
    // A new recognized later segment of a split dictation loses the text of the audio
    // before the segment.
    void CheckSplitStatus(bool bIsRecognized);
    bool bfnDictationIsRecognized(const QString& sFileName);
    void PositionAudio();
    void SetFocusOnDocument();
    void StartProductivityLog();
    void InitAutoSave(const QString& sFileName);
    void StopAutoSave();

    DocumentServices m_services;
    QString m_sBaseCaption;
    bool m_bWordAppInitialized = false;
    std::unique_ptr<clsWordApp> m_objWordApp;
    std::shared_ptr<addin::QuillonConnector> m_objAddin;
    bool m_bIsNewSplitSegmentContainingText = false;
    word::DocumentPtr m_objCurrentDoc;
    bool m_bQuillonDocumentLoaded = false;
    QString m_sCurQuillonDocName;
    clsQNMTDocStateVars* m_objDocStateVars = nullptr;
    std::optional<QDateTime> m_vTimeDocWasLoaded;
    struct UntouchedDraft {
        QString documentFile;
        qint64 changes = 0;
        QByteArray header;
    };
    std::optional<UntouchedDraft> m_untouchedDraft;
    bool m_bCreatedWithoutSystemAudio = false;
    bool m_bDisableHideLoad = false;
    bool m_bLoadProcessHidden = false;
    bool m_bLoadingDocument = false;
    int m_loadsRunning = 0;
    std::optional<QStringList> m_colLinkDocsForCleanup = QStringList();
    bool m_bInAmendmentDialog = false;
    QString m_sDummyDocName;
    bool m_bUnlockAndClose = false;
    std::optional<qint16> m_vFailedOpenCount;
    std::shared_ptr<clsHoldNote> m_objHoldNote;
    std::shared_ptr<MTInstructionSource> m_objMTInstructions;
    StateManager* m_objQuillonState = nullptr;
    std::vector<com::Subscription> m_stateEvents;
    Framer* m_oFramer = nullptr;
};

}  // namespace editor
