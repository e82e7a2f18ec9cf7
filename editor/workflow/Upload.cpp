// The upload of the loaded dictation: the chain of checks and prompts, then the note, the
// save and close, and the hand-over of the saved file to the state object.
#include "clsQueue.h"

#include "QueueTrace.h"
#include "editor/document/DocumentNames.h"
#include "platform/runtime/Clock.h"
#include "shared/editorutil/modDiskUtils.h"

namespace editor {

namespace {

// Uploads the loaded dictation, asking first whatever still stands in the way.
// UploadCurrentDictation keeps an autosave copy, runs the checks and prompts, and on a yes calls
// SaveForUpload and then UploadSpecifiedFile. bfnUploadAllowed decides whether a question is
// needed and supplies its reason, which also chooses the wording of the note put on a dictation
// not heard to its end. SaveForUpload changes the record before it saves, and puts the notes and
// the upload mark back if no file name comes out. An empty file name therefore means that nothing
// was sent.
constexpr qint32 kLeastPercentListened = 96;
constexpr qint32 kUploadBoxSeverity = 5;
// Also works as a key: DidNotListenMessage compares the reason with this text to choose its
// wording, so bfnUploadAllowed has to hand out this very constant.
const QString kNotListened = QStringLiteral("You have not listened to the audio for this dictation yet.");

qint32 uploadBox(const QString& text, qint32 buttons) {
    return modAppTrace::MsgBox(text, buttons, kQueueTitle, kUploadBoxSeverity);
}

// Told before anything of the upload is changed, or once the save met it: nothing went up.
void tellDiskFull(const QString& folder, const QString& dictation) {
    modDiskUtils::TellDiskFull(folder, QStringLiteral("dictation ") + dictation + QStringLiteral(" could not be saved, so it was not uploaded"),
                               QStringLiteral("Your document is still open.  Please free some space on that disk, then upload it again."));
}

// The record's pending notes as they stood before the upload pended its note, put back when the
// upload goes no further: her next upload pends it once.
class NotesKept {
public:
    // Takes the snapshot on construction, so it must be created before the note is pended. Without
    // a record both the snapshot and putBack do nothing.
    explicit NotesKept(std::shared_ptr<ReqServer::clsUtteranceObject> record) : m_record(std::move(record)) {
        if (!m_record) return;
        m_notes = m_record->Notes();
        m_current = m_record->CurrentHoldNote();
        m_changed = m_record->HoldNoteChanged();
    }
    // Called explicitly and not from a destructor, because after a successful save the new note
    // has to stay on the record.
    void putBack() const {
        if (!m_record) return;
        m_record->SetNotes(m_notes);
        m_record->SetCurrentHoldNote(m_current);
        // Set last, so the kept value stands even if one of the setters above touches the flag.
        m_record->SetHoldNoteChanged(m_changed);
    }

private:
    std::shared_ptr<ReqServer::clsUtteranceObject> m_record;
    QVariant m_notes;
    QString m_current;
    bool m_changed = false;
};

}  // namespace

// The upload's steps on the state object, then the save and close: the saved file's name, or
// empty once she is told why nothing went up. The record's writes and the save meet a full disk
// alike, and the first it meets ends them, told in one box. An error box names the upload's
// procedure, whose steps these are.
QString clsQueue::SaveForUpload(Procedure& proc, const QString& sDidNotListenNote) {
    // Taken while the document is open, because the disk message is shown after a save that may
    // already have closed it.
    const QString dictation = names::utteranceFromFileName(m_services.document.CurQuillonDocName());
    const NotesKept notes(state().CurrentUtteranceObject());
    QString sFileName, fullDisk;
    bool told = false;
    {
        // Collects a full disk met by the writes below, so they can all run before its folder is
        // looked at. The block ends before the user is told.
        modDiskUtils::FullDiskHeld held;
        proc.step();
        // The listening note goes on before the save and only when there is one; an empty text
        // would otherwise pend the dictation without cause.
        if (!sDidNotListenNote.isEmpty()) state().PendCurrentDictation(sDidNotListenNote, false);
        state().ClearAmendmentFlag();
        state().RemoveOriginals();
        state().MarkCurrentDictationAsUploadPending(false);
        fullDisk = held.folder();
        try {
            proc.step();
            // If the record's writes already met a full disk, the save is not attempted and the
            // document stays open.
            if (fullDisk.isEmpty()) sFileName = m_services.document.SaveAndCloseQNMTDoc(true, true);
        } catch (...) {
            const rt::Error error = rt::currentAsError();
            // A save that failed on a full disk yields the folder and is told below. Any other
            // error yields an empty one and is shown here, and told keeps the general message from
            // following it.
            fullDisk = modDiskUtils::FullDiskFolder(error);
            if (fullDisk.isEmpty()) {
                QString text = proc.topLevelText(error);
                modAppTrace::ErrMsgBox(text, kSystemModal, QStringLiteral("Error"));
                told = true;
            }
        }
        // A file name is the only sign of success; the upload mark and the note stay on the
        // record.
        if (!sFileName.isEmpty()) return sFileName;
        // Nothing saved, nothing sent: the record is no longer marked as uploading.
        state().MarkCurrentDictationAsUploadPending(true);
        notes.putBack();
        // Asked again because a save can meet a full disk and return an empty name without
        // throwing, which the catch above would not see.
        if (fullDisk.isEmpty()) fullDisk = held.folder();
    }
    if (!fullDisk.isEmpty()) tellDiskFull(fullDisk, dictation);
    else if (!told)
        modAppTrace::MsgBox(QStringLiteral("The dictation could not be saved, so it was not uploaded.  "
                                           "It stays in your work queue."),
                            kSystemModal, kQueueTitle, 2);
    return {};
}

// True means that the file was handed over for upload. bOverRideWarnings skips the questions about
// closing, spelling, review and listening, but not the autosave copy or the check for changed
// header fields.
bool clsQueue::UploadCurrentDictation(bool bRefreshCache, bool bLoadEmptyDoc, bool bOverRideWarnings) {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.UploadCurrentDictation"));
    bool result = false;
    // A refusal after the handling flag went up takes it down again and ends the status.
    const auto refuse = [&](bool handling) {
        // Callers pass true only for refusals that come after SetHandlingUpload(true) or at the
        // save; earlier ones have no flag to take down.
        if (handling) SetHandlingUpload(false);
        result = false;
        SetStatusComplete(QString());
        return false;
    };
    try {
        InformUserAboutStatus(QStringLiteral("Uploading current dictation. Please wait..."));
        // Her last keys are kept before any question: a kill while one stands loses nothing
        // typed since the last pause.
        if (m_services.document.QuillonDocumentLoaded()) {
            const QString fullDisk = m_services.host.SaveAutoSaveCopy();
            if (!fullDisk.isEmpty()) {
                tellDiskFull(fullDisk, names::utteranceFromFileName(m_services.document.CurQuillonDocName()));
                // An empty folder means that the copy was written. Otherwise the upload ends here,
                // before any prompt and before the record is touched.
                return refuse(false);
            }
        }
        QueueSettings& settings = m_services.settings;
        QueueDialogs& dialogs = m_services.dialogs;
        proc.step();
        if (settings.MtInstructionInterface() == 1 && dialogs.ConfirmEnabled() && dialogs.MTInstructionFieldChanged()) {
            const qint32 answer = uploadBox(QStringLiteral("A field has changed which may require new instructions.\r\n"
                                                           "Click OK to view the instructions and confirm the header changes."),
                                            kOkCancel);
            if (answer == kOk) {
                m_services.host.SetInstructionStatus(QStringLiteral("Looking for instructions..."));
                dialogs.ConfirmValues();
            }
            // Both answers end this upload. After OK the user confirms the header values and then
            // has to start the upload again.
            return refuse(false);
        }
        result = true;
        bool bDidNotListen = false;
        QString sReason;
        if (!bOverRideWarnings) {
            proc.step();
            // Stands before the handling flag goes up, hence the false passed to refuse.
            if (!AllowedToCloseFile(QStringLiteral("uploading this dictation."))) return refuse(false);
            SetHandlingUpload(true);
            const WorkQueueModeType mode = settings.WorkQueueMode();
            if (settings.PendingReasonInterface() == 2) dialogs.SavePendingReasonXML();
            proc.step();
            // Spelling is not prompted for in the review modes, even with the batch check switched
            // on.
            if (state().BatchSpellCheckBeforeUpload() && !reviewMode(mode))
                m_services.document.DetectAndPromptSpellingErrors(true);
            if (!bfnReviewedDictation()) return refuse(true);
            proc.step();
            if (settings.PendingReasonInterface() == 2 && mode == WorkQueueModeType::PendingListReview) {
                // A setting of 2 blocks the upload until the header has been viewed, 1 lets the
                // user go on after a yes, and any other value asks nothing. A missing record or a
                // header already viewed passes as well.
                const qint32 prompt = state().PromptViewHeaderOnUpload();
                const auto record = state().CurrentUtteranceObject();
                if (record && !record->ViewedDemographicsHeader()) {
                    if (prompt == 2) {
                        uploadBox(QStringLiteral("You must review the demographics header before uploading the document.  "
                                                 "Please press Alt+E to view the demographics header."),
                                  0);
                        return refuse(true);
                    }
                    if (prompt == 1 &&
                        uploadBox(QStringLiteral("\r\nYou haven't reviewed the header demographics yet for this document. "
                                                 "Do you still wish to upload?"),
                                  kYesNo) != kYes)
                        return refuse(true);
                }
            }
            proc.step();
            if (!bfnUploadAllowed(sReason, bDidNotListen)) {
                // Yes to a dictation not heard to its end puts a note on it: the question says so.
                const QString note = bDidNotListen ? QStringLiteral("\r\nYes uploads it with this note to the reviewer: \"") +
                                                         DidNotListenNote(sReason) + QStringLiteral("\"")
                                                   : QString();
                // An empty reason leaves just the plain question with ordinary yes and no buttons;
                // a reason brings the stop variant.
                const qint32 answer = uploadBox(sReason + note + QStringLiteral("\r\nAre you sure you want to upload the transcription?"),
                                                sReason.isEmpty() ? kYesNo : kYesNoStop);
                if (answer != kYes) return refuse(true);
            }
            m_services.document.LogSpellingErrors(false);
        }
        // The note is built from the same reason as in the question above, so the record gets the
        // text the user agreed to. With the warnings overridden bDidNotListen is still false, and
        // no note is added.
        const QString sFileName = SaveForUpload(proc, bDidNotListen ? DidNotListenNote(sReason) : QString());
        if (sFileName.isEmpty()) return refuse(true);
        proc.step();
        // Runs only once the document is saved and closed, because the upload works from the file
        // under that name.
        UploadSpecifiedFile(sFileName, bRefreshCache);
        if (bLoadEmptyDoc) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Embedding empty doc."), TRACE_LEVEL::tlNORMALLOG);
            m_services.document.EmbedNewDoc(true);
        }
        SetHandlingUpload(false);
        SetStatusComplete(QString());
        return result;
    } catch (...) {
        QString text = proc.topLevelText();
        modAppTrace::ErrMsgBox(text, kSystemModal, QStringLiteral("Error"));
        return result;
    }
}

// False does not forbid the upload; it makes the caller ask. sReason then holds the text before
// the question and may be empty. bDidNotListen is true only for the two listening reasons and
// leads to a note on the record.
bool clsQueue::bfnUploadAllowed(QString& sReason, bool& bDidNotListen) {
    Procedure proc(QStringLiteral("clsQueue.bfnUploadAllowed"));
    bDidNotListen = false;
    bool result = false;
    try {
        if (!m_services.document.QuillonDocumentLoaded()) {
            sReason.clear();
            return false;
        }
        const QueueSettings& settings = m_services.settings;
        proc.step();
        // Listening is checked only in the normal mode and only for documents that had system
        // audio; there is nothing to measure for the others.
        if (state().WorkQueueMode() == WorkQueueModeType::Normal && !m_services.document.CreatedWithoutSystemAudio()) {
            qint32 lPercent = 0;
            if (!ListenedToAudio(lPercent)) {
                sReason = kNotListened;
                // Reached only if some audio was heard. 95 percent still counts as incomplete,
                // while 96 passes on to the time check.
                bDidNotListen = true;
            } else if (lPercent < kLeastPercentListened) {
                sReason = QStringLiteral("You have not listened to the complete dictation.");
                bDidNotListen = true;
            } else {
                const auto loaded = m_services.document.TimeDocWasLoaded();
                // With a limit of 30 seconds, a dictation loaded 10 seconds ago gives a reason,
                // and one loaded 30 seconds ago passes. Without a load time the check passes too.
                if (!loaded || loaded->secsTo(rt::now()) >= ReasonableTimeTilUpload())
                    result = true;
                else
                    sReason = QStringLiteral("You just loaded this dictation in the last ") +
                              QString::number(ReasonableTimeTilUpload()) + QStringLiteral(" seconds.");
            }
        } else if (reviewMode(settings.WorkQueueMode())) {
            // The reviewer always confirms.
            const bool noGrades = settings.QAReviewInterface() == 2 ? m_services.dialogs.MTReviewGridIsEmpty()
                                                                     : m_services.dialogs.QAReviewGridIsEmpty();
            // The result stays false in both cases: without grades the question warns of the full
            // score, with grades it is asked without a reason.
            sReason = noGrades ? QStringLiteral("You have not specified any grades for this dictation. "
                                                "The MT will receive a score of 100%.")
                               : QString();
        } else {
            result = true;
        }
        const bool pendingListPrompt = settings.PendingReasonInterface() == 2 &&
                                       settings.WorkQueueMode() == WorkQueueModeType::PendingListReview &&
                                       settings.XPLMPromptOnUpload();
        // Turns a clean pass into a plain question when the setting asks for one. It is left out
        // in pending list review with its own upload prompt switched on, so the general question
        // does not come on top.
        if (result && !pendingListPrompt && settings.PromptOnUpload()) {
            sReason.clear();
            result = false;
        }
    } catch (...) {
        // An error in the checks is logged and not thrown on. The result stays as it was, so
        // unless a check had already passed, the user is asked.
        modAppTrace::GlobalErrorsLog(proc.source(), proc.topLevelText(), 2);
    }
    return result;
}

bool clsQueue::ListenedToAudio(qint32& lPercent) {
    Procedure proc(QStringLiteral("clsQueue.ListenedToAudio"));
    return proc.inner([&] { return connector().ListenedToAudio(lPercent); });
}

// The leading space joins the text to the closing bracket in DidNotListenNote.
QString clsQueue::DidNotListenMessage(const QString& sReason) {
    return sReason == kNotListened ? QStringLiteral(" uploaded the dictation without listening to any of the audio. ")
                                   : QStringLiteral(" uploaded the dictation without listening to all of the audio. ");
}

// For login abc and nothing heard: "The transcriptionist (login: abc) uploaded the dictation
// without listening to any of the audio. " Both the question and the record use this text.
QString clsQueue::DidNotListenNote(const QString& sReason) {
    return QStringLiteral("The transcriptionist (login: ") + state().Transcriptionist() + QLatin1Char(')') + DidNotListenMessage(sReason);
}

void clsQueue::UploadSpecifiedFile(const QString& sFileName, bool bRefreshCache) {
    Procedure proc(QStringLiteral("clsQueue.UploadSpecifiedFile"));
    proc.inner([&] {
        queueTrace(proc, QStringLiteral("Uploading ") + sFileName);
        // The current utterance is cleared before the file goes up, in the same order as in
        // UploadSplitAndGetNext, so anything that needs its record must be done earlier.
        state().ClearCurrentUtterance();
        proc.step();
        state().UploadSingleFile(sFileName, bRefreshCache);
    });
}

void clsQueue::SetHandlingUpload(bool value) {
    Procedure proc(QStringLiteral("clsQueue.HandlingUpload"));
    proc.logged([&] { state().HandlingUpload(value); });
}

// Raises instead of returning null, so callers can use the reference without a test. The add-in is
// asked for on each call and not kept, so it follows whatever the document holds at that moment.
QueueConnector& clsQueue::connector() {
    QueueConnector* addin = m_services.document.Addin();
    if (!addin) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
    return *addin;
}

}  // namespace editor
