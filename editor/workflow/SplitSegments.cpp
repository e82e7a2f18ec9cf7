// The end of a split: the first segment uploaded and the next one loaded, or, without a next
// segment, the dictation pended (with a note of where the user split it) and uploaded.
#include "clsQueue.h"

#include "QueueTrace.h"

#include <QFile>

namespace editor {

namespace {

// Finishes a split once the wait for the next segment's ID is over. With an ID, the first segment
// is uploaded and the next one is loaded, from its prepared text file if there is one. Without an
// ID, the request is cancelled and the dictation is pended with a note of the split point,
// uploaded, and the next dictation fetched. Dictations with text are first restored from their
// copy and reopened; audio-only ones go up as they are. The document was already closed by the
// caller, which is why each path works from the names and paths kept in udtSplitSegment.
const QString kSplitMarker = QStringLiteral("{{User attempted to split the document here}}");

// Minutes with at least two digits, a colon and the seconds of the minute.
QString minutesAndSeconds(qint32 lMilliseconds) {
    // Whole seconds, rounded down: 125900 gives 125 and reads 02:05. The minutes are not folded
    // into hours, so 6000000 reads 100:00.
    const qint32 seconds = lMilliseconds / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void copyReplacing(const QString& from, const QString& to) {
    // QFile::copy refuses to overwrite, so an existing target has to go first; if it cannot be
    // removed, for instance because it is open elsewhere, the copy is not tried.
    if (QFile::exists(to) && !QFile::remove(to))
        rt::raise(70, QStringLiteral("Permission denied"));
    if (!QFile::copy(from, to)) rt::raise(53, QStringLiteral("File not found"));
}

}  // namespace

QString clsQueue::NextSegmentPath(const udtSplitSegment& udtSegment) {
    QString path = udtSegment.sDocPath;
    // Replacing an empty string would insert the new ID around every character of the path, so
    // without a current ID the path is returned as it is.
    if (udtSegment.sCurrentID.isEmpty()) return path;
    // Every occurrence is replaced, in folder names too: with current ID 812 and next ID 813,
    // q/812/812.doc becomes q/813/813.doc.
    return path.replace(udtSegment.sCurrentID, QString::number(udtSegment.lNextSegmentID), Qt::CaseSensitive);
}

void clsQueue::UploadSplitAndGetNext(udtSplitSegment& udtSegment, clsSplitData& objSplitData) {
    Procedure proc(QStringLiteral("clsQueue.UploadSplitAndGetNext"));
    proc.inner([&] {
        modAppTrace::GlobalSummaryLog(proc.source(),
                                      QStringLiteral("After completion of request to split dictation.  Now loading next "
                                                     "dictation segment.  ID: ") +
                                          QString::number(udtSegment.lNextSegmentID));
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letSplitDictation, QString());
        queueTrace(proc, QStringLiteral("Calling UploadSplitFile"));
        proc.step();
        state().ClearCurrentUtterance();
        // Goes straight to the state object and not through the queue's own UploadSplitFile, since
        // that one closes the document first and the split has already done so. The false marks
        // this as a completed split, not a potential pend.
        state().UploadSplitFile(udtSegment.sDocName, false);
        queueTrace(proc, QStringLiteral("Calling LoadNextSplit"));
        proc.step();
        LoadNextSplit(NextSegmentPath(udtSegment), objSplitData);
    });
}

// bGaveUp is true when the user stopped waiting. It suppresses the message below, as the question
// in WaitForMutex already explained what follows, and it travels on as the potential-pend flag of
// the pend and the upload.
void clsQueue::CancelSplitAndGetNext(udtSplitSegment& udtSegment, clsSplitData& objSplitData, bool bGaveUp) {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.CancelSplitAndGetNext"));
    proc.topLevel([&] {
        // Ends the progress status and lifts the lock on the load display, before the message box
        // and the HideLoadProcess calls below.
        HideSegmentSetupMessage();
        proc.step();
        state().CancelSplitRequest(udtSegment.sDocName);
        if (!bGaveUp)
            modAppTrace::MsgBox(QStringLiteral("Quillon was unable to retrieve the dictationID for the next segment of the "
                                               "dictation.  This dictation will be uploaded and pended.  The next dictation in "
                                               "your queue will then be loaded into Quillon."),
                                0, QStringLiteral("Kestrel | Norvane Quillon Warning"), 3);
        m_services.document.HideLoadProcess(true);
        proc.step();
        // A recognised dictation or one under review has text, so its document is reopened and the
        // split point noted in it. Otherwise there is only audio, and the hold note with its
        // offset is enough.
        if (objSplitData.DictationIsRecognized || state().WorkQueueMode() == WorkQueueModeType::PendingListReview)
            PendSplitWithTextAndGetNext(udtSegment, objSplitData, bGaveUp);
        else
            PendSplitAndGetNext(udtSegment.sDocName, objSplitData, bGaveUp);
        m_services.document.HideLoadProcess(false);
    });
}

void clsQueue::PendSplitAndGetNext(const QString& sDocName, clsSplitData& objSplitData, bool bPotential) {
    Procedure proc(QStringLiteral("clsQueue.PendSplitAndGetNext"));
    proc.inner([&] {
        // The note is put on the dictation before the upload, and GetNext comes last because it
        // moves the queue on to another dictation.
        PendCurrentDictation(SplitHoldNote(false, objSplitData.SegmentAudioEnd), bPotential);
        proc.step();
        UploadSplitFile(sDocName, bPotential);
        GetNext(false);
    });
}

void clsQueue::PendSplitWithTextAndGetNext(udtSplitSegment& udtSegment, clsSplitData& objSplitData, bool bPotential) {
    Procedure proc(QStringLiteral("clsQueue.PendSplitWithTextAndGetNext"));
    proc.inner([&] {
        proc.ignoring([&] { m_services.host.StartProgressStatus(QStringLiteral("Preparing split document for upload.")); });
        queueTrace(proc, QStringLiteral("Copying ") + udtSegment.sCopyPath + QStringLiteral(" to ") + udtSegment.sDocPath);
        proc.step();
        // The document at its own path was prepared for the split and closed. The copy is put back
        // over it, so what is reopened and uploaded is the copied content.
        copyReplacing(udtSegment.sCopyPath, udtSegment.sDocPath);
        m_services.document.RetrieveExisting(udtSegment.sDocPath, 0, false, true, false);
        proc.step();
        // Needs the document that RetrieveExisting has just opened, so it must run before
        // UploadSplitFile closes it again.
        connector().InsertSplitPendingNode(objSplitData, bPotential);
        PendCurrentDictation(SplitHoldNote(true, objSplitData.SegmentAudioEnd), bPotential);
        proc.step();
        UploadSplitFile(udtSegment.sDocName, bPotential);
        GetNext(false);
    });
}

// Closes the document before handing over its name, so the file is not uploaded while open in the
// editor. This matters most after PendSplitWithTextAndGetNext, which has reopened it.
void clsQueue::UploadSplitFile(const QString& sDocName, bool bPotential) {
    Procedure proc(QStringLiteral("clsQueue.UploadSplitFile"));
    proc.inner([&] {
        queueTrace(proc, QStringLiteral("FileToUpload: ") + sDocName + QStringLiteral(". PotentialPend: ") +
                             rt::CStr(bPotential));
        m_services.document.CloseDoc();
        proc.step();
        state().UploadSplitFile(sDocName, bPotential);
    });
}

// Three ways in: audio only is imported as new; with text, the prepared holder file is copied to
// the segment's path and opened; with text expected but no holder file, the user is told and the
// segment is imported without a draft.
void clsQueue::LoadNextSplit(const QString& sNextPath, clsSplitData& objSplitData) {
    Procedure proc(QStringLiteral("clsQueue.LoadNextSplit"));
    proc.inner([&] {
        queueTrace(proc, QStringLiteral("Entering sub"));
        const bool withText = objSplitData.DictationIsRecognized ||
                              m_services.settings.WorkQueueMode() == WorkQueueModeType::PendingListReview;
        const auto importNew = [&] {
            queueTrace(proc, QStringLiteral("Calling DocumentObj.ImportNew"));
            m_services.document.ImportNew(sNextPath, true);
        };
        proc.step();
        if (!withText) {
            importNew();
        } else if (const QString holder = objSplitData.NextSegmentHolderFile; QFile::exists(holder)) {
            queueTrace(proc, QStringLiteral("Copying ") + holder + QStringLiteral(" to ") + sNextPath);
            copyReplacing(holder, sNextPath);
            // The holder is only a carrier; once its content stands at the segment's own path, it
            // is no longer needed.
            QFile::remove(holder);
            queueTrace(proc, QStringLiteral("Calling DocumentObj.RetrieveExisting"));
            proc.step();
            m_services.document.RetrieveExisting(sNextPath, objSplitData.SegmentRangeEnd, true, false, true);
            // Set after the retrieve, so a load that throws never marks the document as a new
            // segment with text.
            m_services.document.SetIsNewSplitSegmentContainingText(true);
        } else {
            QString text = QStringLiteral("The next segment will be loaded into Word, but will contain no recognition draft.");
            modAppTrace::ErrMsgBox(text, 0, {}, true);
            importNew();
        }
        queueTrace(proc, QStringLiteral("Exiting sub"));
    });
}

// An offset of 125000 gives "at offset: 02:05". With text, the note also names the marker to
// search for. The note is declared outside the logged block so that there is a value to return
// whatever happens inside it.
QString clsQueue::SplitHoldNote(bool bWithText, qint32 lOffset) {
    Procedure proc(QStringLiteral("clsQueue.SplitHoldNote"));
    QString note;
    proc.logged([&] {
        note = QStringLiteral("Attempted to split this dictation at offset: ") + minutesAndSeconds(lOffset) +
               QStringLiteral(".  However, Quillon was unable to   connect with the server in order to inform it of the split.");
        if (bWithText)
            note += QStringLiteral("  To find the location in the text where the user attempted to split the dictation, "
                                   "search for this string: ") +
                    kSplitMarker;
    });
    return note;
}

void clsQueue::PendCurrentDictation(const QString& sPendingMessage, bool bPotentialSplitPend) {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.PendCurrentDictation"));
    proc.logged([&] {
        // Without a state object there is nothing to pend, and no summary line is written either.
        if (!m_objQuillonState) return;
        proc.step();
        m_objQuillonState->PendCurrentDictation(sPendingMessage, bPotentialSplitPend);
        modAppTrace::GlobalSummaryLog(proc.source(), sPendingMessage + QStringLiteral(".  PotentialSplit = ") +
                                                         rt::CStr(bPotentialSplitPend));
    });
}

// Must be paired with HideSegmentSetupMessage, which undoes these steps. The load display is
// hidden before the disabling flag goes up, and the flag comes down there before the display is
// restored.
void clsQueue::ShowSegmentSetupMessage() {
    Procedure proc(QStringLiteral("clsQueue.ShowSegmentSetupMessage"));
    proc.inner([&] {
        m_services.host.StartProgressStatus(QStringLiteral("Uploading current split segment and setting up the next one..."));
        m_services.document.HideLoadProcess(true);
        m_services.document.SetDisableHideLoad(true);
    });
}

void clsQueue::HideSegmentSetupMessage() {
    Procedure proc(QStringLiteral("clsQueue.HideSegmentSetupMessage"));
    proc.inner([&] {
        m_services.host.StopProgressStatus(QString());
        m_services.document.SetDisableHideLoad(false);
        m_services.document.HideLoadProcess(false);
    });
}

}  // namespace editor
