// Loading a dictation: the gates, opening or creating the document, the hand-over to the
// add-in, the set-up after it, and the fall-back to an empty document.
#include "addin/QuillonConnector.h"
#include "editor/document/DocumentNames.h"
#include "editor/document/DocumentTrace.h"
#include "editor/document/Framer.h"
#include "editor/document/StateManager.h"
#include "editor/document/clsDocument.h"
#include "platform/runtime/Clock.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "shared/editorutil/ContainerCommands.h"

#include <QDir>
#include <QScopeGuard>
#include <QFileInfo>

using trace::Procedure;

namespace editor {

namespace {
// Message box flags are combined with a bitwise or: vbYesNo | vbSystemModal is 4 | 4096 = 4100.
// vbYes is an answer to compare with, not a flag.
constexpr qint32 vbYesNo = 4, vbOKOnly = 0, vbSystemModal = 4096, vbYes = 6;
constexpr qint32 toolLinkDialog = 31, toolSplit = 33;
constexpr qint32 kRestartAfterFailedOpens = 3;
// Looked for as a part of Word's error description, so the wording must match Word's letter for
// letter or ImportNew passes the error on.
const QString kSameNameText = QStringLiteral("Word cannot give a document the same name as an open document");

QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
bool heavyDebug() { return trace::current().appTrace().traceLevel >= qint32(TRACE_LEVEL::tlHEAVYDEBUG); }
}  // namespace

// Loads a new dictation, positions the audio and fills the review grids, each as a step of its
// own. RetrieveExisting does the same for a file already there, but has no tolerance for the
// same-name error.
void clsDocument::ImportNew(const QString& sFileName, bool bIsNewlySplit) {
    Procedure proc(QStringLiteral("clsDocument.ImportNew"));
    // The word processor's same-name refusal is logged and the next step runs.
    auto resumable = [&](auto&& step) {
        try {
            step();
        } catch (const rt::Error& e) {
            // Any other error is passed on from here and ends the import; the remaining steps do
            // not run.
            if (!e.description().contains(kSameNameText)) proc.reraise();
            logError(proc, "Swallowed the following message and resumed: " + e.description());
        } catch (...) {
            proc.reraise();
        }
    };
    proc.step();
    // Starts as true so that a tolerated error in the load, which leaves it unassigned, still lets
    // the next steps run. Only an explicit false stops them.
    bool loaded = true;
    resumable([&] { loaded = LoadQuillonDoc(sFileName, false, 0, false); });
    if (!loaded) return;
    proc.step();
    resumable([&] { PositionAudio(); });
    proc.step();
    resumable([&] { LoadReviewGridsOfNewDoc(bIsNewlySplit); });
}

// Audio is positioned on request only, and the grids are loaded after that. When the load did not
// go ahead neither happens, since the earlier document may still be open.
void clsDocument::RetrieveExisting(const QString& sFileName, qint32 lStartOfNewSegment, bool bPositionAudio,
                                   bool bInsertingHoldNote, bool bIsNewlySplit) {
    Procedure proc(QStringLiteral("clsDocument.RetrieveExisting"));
    proc.inner([&] {
        proc.step();
        if (!LoadQuillonDoc(sFileName, true, lStartOfNewSegment, bInsertingHoldNote)) return;
        if (bPositionAudio) PositionAudio();
        LoadReviewGridsOfExistingDoc(bIsNewlySplit, bInsertingHoldNote);
    });
}

// Runs loadSteps and turns any exception into a message and an empty document. False means that
// the gate in bfnCanOpenNextFile did not let the load start. True does not promise an open
// dictation: it is also returned after a failure that ended in the empty document.
bool clsDocument::LoadQuillonDoc(const QString& sFileName, bool bFileExists, qint32 lStartOfNewSegment,
                                 bool bInsertingHoldNote) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.LoadQuillonDoc"));
    DocumentHost& host = m_services.host;
    ++m_loadsRunning;
    // The guard lowers the count on every way out, exceptions included. A counter, unlike a flag,
    // stays right when one load starts inside another, as GetNext may cause from loadSteps.
    const auto ended = qScopeGuard([this] { --m_loadsRunning; });
    try {
        return loadSteps(sFileName, bFileExists, lStartOfNewSegment, bInsertingHoldNote);
    } catch (...) {
        QString text = proc.topLevelText();
        try {
            // The loading state and the progress display are put back before the message box
            // appears, since the box waits for the user.
            m_bLoadingDocument = false;
            host.SuppressFramerActivationLogging(false);
            host.StopProgressStatus(QString());
            modAppTrace::ErrMsgBox(text);
            traceLine(proc, QStringLiteral("Embedding blank document as the result of an error."));
            HandleFailedLoad();
            traceLine(proc, QStringLiteral("Exiting sub after embedding blank document following error."));
        } catch (...) {
            QString again = proc.topLevelText();
            Procedure second(QStringLiteral("clsDocument.LoadQuillonDoc"));
            // The fall-back itself failed, so it is tried once more with errors ignored. Nothing
            // may escape from here to the caller.
            second.ignoring([&] {
                host.StopProgressStatus(QString());
                modAppTrace::ErrMsgBox(again);
                HandleFailedLoad();
            });
        }
    }
    return true;
}

// The load proper: two gates, then the document, then the add-in, then finishLoad. Errors are left
// to LoadQuillonDoc. Early returns leave wentAhead true except where the first gate refuses.
bool clsDocument::loadSteps(const QString& sFileName, bool bFileExists, qint32 lStartOfNewSegment,
                            bool bInsertingHoldNote) {
    Procedure proc(QStringLiteral("clsDocument.LoadQuillonDoc"));
    DocumentHost& host = m_services.host;
    bool wentAhead = true;
    proc.inner([&] {
        proc.step();
        initHoldNote();
        traceLine(proc, "Entering sub.  Filename: " + sFileName);
        m_bIsNewSplitSegmentContainingText = false;
        m_bLoadingDocument = true;
        host.SuppressFramerActivationLogging(true);
        if (!m_bWordAppInitialized) InitWordApp();
        if (!m_objDocStateVars) m_objDocStateVars = stateManager().DocStateVars();
        proc.step();
        // This gate comes first because it closes the document still open, and that close clears
        // the current utterance in the state object. Preparing the new utterance before it would
        // put that preparation at risk.
        if (!bfnCanOpenNextFile()) {
            host.StopProgressStatus(QString());
            wentAhead = false;
            return;
        }
        if (!CanBeginLoadingDoc(sFileName, bInsertingHoldNote)) {
            traceLine(proc, QStringLiteral("CanBeginLoadingDoc returned false."));
            HandleFailedLoad();
            return;
        }
        proc.step();
        // Covers the loading from view. finishLoad uncovers it on success, HandleFailedLoad on
        // failure.
        HideLoadProcess(true);
        // Set after the first gate, as closing the previous dictation empties this name.
        m_sCurQuillonDocName = names::fileNameFromPath(sFileName);
        host.StartProgressStatus("Loading " + m_sCurQuillonDocName + "...");
        modAppTrace::GlobalSummaryLog(proc.source(), (bInsertingHoldNote ? "Inserting pending note into " : "Loading: ") +
                                                         m_sCurQuillonDocName);
        proc.step();
        if (bFileExists) {
            if (!OpenExistingFile(sFileName)) {
                if (m_objWordApp->WordIsOkay()) {
                    // With Word still alive the failed open is counted and fetched again, or the
                    // editor restarts; either way this load ends here.
                    if (retryFailedOpen()) return;
                } else {
                    logError(proc, QStringLiteral("Word is no longer active.  Can't load document."));
                }
            }
            // An offset above 0 marks a split: the text of the previous segment is removed from
            // the opened file. 0 leaves the file whole.
            if (lStartOfNewSegment > 0) RemovePreviousSplitSegment(lStartOfNewSegment);
        } else {
            InitNewDoc(sFileName);
        }
        proc.step();
        traceLine(proc, QStringLiteral("Calling RefreshDocStateVars"));
        // The state variables are refreshed before InitializeQuillonDoc receives them, so the
        // add-in starts with those of this dictation.
        stateManager().RefreshDocStateVars();
        traceLine(proc, QStringLiteral("Calling InitializeQuillonDoc"));
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letCheckSpellingAsYouTypeEnabled,
                                          boolText(doc().Application().Options().CheckSpellingAsYouType));
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letBatchSpellCheckBeforeUploadEnabled,
                                          boolText(stateManager().BatchSpellCheckBeforeUpload()));
        proc.step();
        if (!m_objAddin) rt::raise(91, rt::standardErrorText(91));
        // The first argument tells the add-in whether the dictation is new, hence the negation. An
        // empty answer means success; any text is a reason shown to the user.
        const QString sMessage = m_objAddin->InitializeQuillonDoc(!bFileExists, m_objCurrentDoc, sFileName, EditWindowHandle(),
                                                                  m_objDocStateVars, m_services.queue.DictationRequestedAt());
        // The zoom is checked again here because the document was embedded without the add-in, and
        // so without the zoom step of the embedding.
        CheckWordZoom();
        traceLine(proc, QStringLiteral("After calling InitializeQuillonDoc"));
        if (!sMessage.isEmpty()) {
            proc.step();
            host.StopProgressStatus(QString());
            const qint32 answer = modAppTrace::MsgBox(
                "Quillon MT was unable to initialize the current document (" + sFileName + "): \r\n" + sMessage +
                    "\r\n\r\nDo you want to load the next document in your queue?",
                vbYesNo, QStringLiteral("Quillon MT"), 3);
            // The failed document is replaced and the queue freed before the next dictation is
            // requested. Otherwise the new load would start on top of a half-initialized one.
            HandleFailedLoad();
            if (answer == vbYes) m_services.queue.GetNext(false);
            m_bLoadingDocument = false;
            return;
        }
        proc.step();
        finishLoad(sFileName, bFileExists, bInsertingHoldNote);
    });
    return wentAhead;
}

// The fourth failed open of the session restarts the editor; the earlier ones fetch the
// next dictation again through the command window. True when the load ends here.
bool clsDocument::retryFailedOpen() {
    Procedure proc(QStringLiteral("clsDocument.LoadQuillonDoc"));
    return proc.inner([&] {
        proc.step();
        // The count is empty until the first failure, which makes it 1. Failures 1, 2 and 3 fetch
        // again; at 4 the test 4 > 3 holds and the editor restarts.
        m_vFailedOpenCount = qint16(m_vFailedOpenCount.value_or(0) + 1);
        if (*m_vFailedOpenCount > kRestartAfterFailedOpens) {
            logError(proc,
                     QStringLiteral("Quillon has failed in 3 retries at retrieving the next dictation.  It will now restart."), 1);
            QString text = QStringLiteral("Quillon has encountered an error which requires it to restart.");
            modAppTrace::ErrMsgBox(text);
            qint32 processId = 0;
            m_services.callTerminateQuillon(processId, false, true, true);
            return true;
        }
        // The queue is released before the message is posted, so it is no longer marked busy when
        // the command window handles the request.
        m_services.queue.SetBusy(false);
        // Posted, not sent: the call returns at once and the next fetch starts from the message
        // loop, after this load has unwound.
        win::PostMessage(win::HWND(m_services.host.CommandWindow()), ContainerCommand::GetNextDictation, 0, 0);
        return true;
    });
}

// Runs only after the add-in has accepted the document. It marks the dictation as loaded, sets up
// audio, review, toolbar and auto-save, and uncovers the document. An error in it goes up to
// LoadQuillonDoc, which replaces the document with an empty one.
void clsDocument::finishLoad(const QString& sFileName, bool bFileExists, bool bInsertingHoldNote) {
    Procedure proc(QStringLiteral("clsDocument.LoadQuillonDoc"));
    DocumentHost& host = m_services.host;
    SessionSettings& settings = m_services.settings;
    proc.inner([&] {
        proc.step();
        if (!bFileExists) CheckSplitStatus(bfnDictationIsRecognized(sFileName));
        traceLine(proc, QStringLiteral("After retrieving EditHandle"));
        m_vTimeDocWasLoaded = rt::now();
        // From here on bfnCanOpenNextFile treats the dictation as open work and may ask before
        // another load replaces it.
        m_bQuillonDocumentLoaded = true;
        host.InitializeHeaderInstance(names::headerStateFile(sFileName));
        RefreshTemplateChooser(true);
        RefreshMTInstructions();
        // Inserting a hold note loads a document too, but it does not start the productivity log,
        // auto-save or the draft record.
        if (!bInsertingHoldNote) StartProductivityLog();
        // The add-in may have no session object, so it is tested before the mode is passed on.
        if (const auto session = m_objAddin->CurrentQNMTTranscriptionObject())
            session->SetWorkQueueMode(settings.WorkQueueMode());
        proc.step();
        if (settings.DisplayAudioDialog()) {
            host.ResetAudioProgressDisplayed(true);
            host.SetupAudioProgress(m_objAddin->CurrentQNMTTranscriptionObject(), 0);
        } else {
            host.ResetAudioProgressDisplayed(false);
        }
        SetUpReviewAfterLoad();
        host.ResetMTInstructionsCtlDisplayed(settings.DisplayInstructionsDialog());
        SetToolBarButtons();
        proc.step();
        HideLoadProcess(false);
        if (!bInsertingHoldNote) InitAutoSave(sFileName);
        m_bCreatedWithoutSystemAudio = false;
        // V10 takes precedence: when both settings are required, only the V10 configuration is
        // applied.
        if (settings.V10ReviewSettingsRequired())
            ConfigureV10RevisionSettings();
        else if (settings.V9RevisionSettingsRequired())
            ConfigureV9RevisionSettings();
        proc.step();
        host.StopProgressStatus("Loaded: " + m_sCurQuillonDocName);
        host.SetCaption(m_sBaseCaption + " - " + m_sCurQuillonDocName);
        host.Refresh();
        traceLine(proc, QStringLiteral("Before Setting focus on doc"));
        // Focus is set after the cover is gone and the window has been redrawn.
        SetFocusOnDocument();
        host.SetJustLoadedDoc(true);
        if (!bInsertingHoldNote)
            modAppTrace::GlobalSummaryLog(proc.source(), m_sCurQuillonDocName + " successfully loaded into MSWord.");
        proc.step();
        // The text of a dictation reaches a log only at the heavy-debug level.
        if (QFileInfo::exists(modAppTrace::AppPath() + "/LogDocBeforeEditing.flg") && heavyDebug())
            modAppTrace::GlobalSummaryLog(proc.source(), "Before document is been Changed by the User : " +
                                                             doc().Application().ActiveDocument()->Range()->Text());
        proc.step();
        // Whether splitting and linking are allowed depends on the state object, so both tools are
        // set again at each load.
        host.SetToolVisible(toolSplit, stateManager().isSplitDictationAllowed());
        host.SetToolVisible(toolLinkDialog, stateManager().isLinkDictationAllowed());
        m_bLoadingDocument = false;
        host.SuppressFramerActivationLogging(false);
        m_objAddin->AdjustBookmarksOnDocumentLoad(stateManager().EnabledForMTReview());
        // Comes last, after the bookmarks have been adjusted, so the draft is remembered as the
        // load leaves it. SaveAndCloseQNMTDoc relies on this record to tell an untouched draft; an
        // existing file gets none.
        if (!bFileExists && !bInsertingHoldNote) RememberUntouchedDraft(sFileName);
    });
}

// Returns true at once when no dictation is loaded. Otherwise it closes the open one, after asking
// if needed, and a "No" keeps it open and returns false.
bool clsDocument::bfnCanOpenNextFile() {
    Procedure proc(QStringLiteral("clsDocument.bfnCanOpenNextFile"));
    try {
        proc.step();
        bool result = true;
        if (m_bQuillonDocumentLoaded) {
            bool yes;
            // The level decides the wording and one exemption: from 256 up the user can reopen the
            // file from the grid, and RDR mode skips the question. Below that, only
            // m_bUnlockAndClose skips it.
            if (m_services.settings.LoginPrivileges() >= 256) {
                yes = m_bUnlockAndClose || m_services.settings.WorkQueueMode() == WorkQueueModeType::RDR ||
                      modAppTrace::MsgBox(
                          QStringLiteral("You can only work on one Quillon file at a time.  If you close the current file, "
                                         "you will need to reopen it from the workqueue grid in order to upload it.\r\n\r\n"
                                         "Do you want to close the current Quillon file and open the next?"),
                          vbYesNo | vbSystemModal, QString(), 3) == vbYes;
            } else {
                yes = m_bUnlockAndClose ||
                      modAppTrace::MsgBox(
                          QStringLiteral("You must close the current transcription before opening a new one.  If you close "
                                         "this transcription you will be unable to retrieve it for a later upload.  \r\n\r\n"
                                         "Are you sure you want to close the current transcription and open the next?"),
                          vbYesNo | vbSystemModal, QString(), 3) == vbYes;
            }
            proc.step();
            // Never uploads. After a "Yes" the work is saved; with m_bUnlockAndClose set the call
            // is SaveAndCloseQNMTDoc(false, false) and changes are dropped.
            if (yes) SaveAndCloseQNMTDoc(false, !m_bUnlockAndClose);
            result = yes;
        }
        // The flag is good for one load only. It is cleared here and in the error path, or a later
        // load would close its document without asking or saving.
        m_bUnlockAndClose = false;
        return result;
    } catch (...) {
        m_bUnlockAndClose = false;
        QString text = proc.topLevelText();
        modAppTrace::ErrMsgBox(text);
        HandleFailedLoad();
        return false;
    }
}

bool clsDocument::CanBeginLoadingDoc(const QString& sFileName, bool bInsertingHoldNote) {
    Procedure proc(QStringLiteral("clsDocument.CanBeginLoadingDoc"));
    return proc.inner([&] {
        proc.step();
        QString details;
        // Fills details on refusal for the message below; loadSteps then falls back to an empty
        // document.
        if (PrepareUtteranceForLoading(sFileName, details, bInsertingHoldNote)) return true;
        modAppTrace::MsgBox("Unable to load dictation " + names::utteranceFromFileName(sFileName) + ": " + details,
                            vbOKOnly | vbSystemModal, QStringLiteral("Quillon MT"), 3);
        return false;
    });
}

bool clsDocument::PrepareUtteranceForLoading(const QString& sFileName, QString& sErrorDetails, bool bInsertingHoldNote) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.PrepareUtteranceForLoading"));
    return proc.logged([&] {
        proc.step();
        // Without a state object the load is refused, and sErrorDetails stays as the caller passed
        // it.
        if (!m_objQuillonState) return false;
        return stateManager().PrepareUtteranceObjectForLoading(names::utteranceFromFileName(sFileName), sErrorDetails,
                                                                   bInsertingHoldNote);
    });
}

bool clsDocument::OpenExistingFile(const QString& sFileName) {
    Procedure proc(QStringLiteral("clsDocument.OpenExistingFile"));
    traceLine(proc, "Attempting to open " + sFileName);
    try {
        // Embedded without the add-in, because in a load InitializeQuillonDoc takes the document
        // over afterwards.
        EmbedExistingDoc(sFileName, false);
    } catch (const rt::Error& e) {
        // Only rt::Error becomes false, which loadSteps may count as a failed open; other
        // exceptions pass through.
        logError(proc, QStringLiteral("Error %1 attempting to open file: %2").arg(e.number()).arg(e.description()));
        return false;
    }
    traceLine(proc, "Successfully opened " + sFileName);
    return true;
}

// Chooses what a new dictation starts from. A template file that exists is opened only if the
// dictation is not recognized; a recognized dictation, or one without a template file, starts from
// an empty document.
void clsDocument::InitNewDoc(const QString& sFileName) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.InitNewDoc"));
    proc.logged([&] {
        proc.step();
        const QFileInfo templateFile(sfnTemplateNameFromDocName(sFileName));
        bool recognized = false;
        if (templateFile.exists()) {
            traceLine(proc, "Template file " + templateFile.fileName() + " exists.");
            // Asked only when there is a template, since without one the answer would not change
            // the choice.
            recognized = bfnDictationIsRecognized(sFileName);
        }
        if (!templateFile.exists() || recognized) {
            traceLine(proc, QStringLiteral("Before adding new doc without addin."));
            EmbedNewDoc(false);
            traceLine(proc, QStringLiteral("After adding new doc without addin."));
            return;
        }
        proc.step();
        OpenExistingFile(stateManager().DownloadPath() + "/" + templateFile.fileName());
        qint32 number = 0;
        QString description;
        // Removes the template's protection where no password is needed, so the document can be
        // filled in. A template that stays protected is reported and closed.
        if (bfnCurDocIsProtected(number, description)) {
            const QString name = templateFile.fileName();
            modAppTrace::MsgBox(
                number == word::err::PasswordIncorrect
                    ? name + " is a password protected template.\r\nPlease inform your administrator that Quillon cannot "
                             "load password protected templates.\r\nPlease retrieve the next dictation in your workqueue."
                    : QStringLiteral("Unable to unprotect %1. Error: %2.\r\n%3\r\nClosing the document.  Please inform your "
                                     "administrator and retrieve the next dictation in your workqueue.")
                          .arg(name)
                          .arg(number)
                          .arg(description),
                vbOKOnly | vbSystemModal, QStringLiteral("Quillon Warning"), 3);
            CloseDoc();
        }
    });
}

// Common end of a load that failed: closes what is there without saving or uploading, and embeds
// an empty document with the add-in attached. It also works when no document was open, as the
// close then just logs and returns.
void clsDocument::HandleFailedLoad() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.HandleFailedLoad"));
    proc.logged([&] {
        proc.step();
        SaveAndCloseQNMTDoc(false, false);
        EmbedNewDoc(true);
        // Uncovers the document area only if this load had covered it; a refusal at the second
        // gate comes before the cover.
        if (m_bLoadProcessHidden) {
            m_bDisableHideLoad = false;
            HideLoadProcess(false);
        }
        m_services.dialogs.ShowDialog(DialogController::Hidden, true, QString());
        // Released last, when the empty document is in place and a new dictation can be requested.
        m_services.queue.SetBusy(false);
    });
}

}  // namespace editor
