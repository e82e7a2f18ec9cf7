// Splitting the loaded dictation: the split record from the add-in, the request through the
// state object, the wait for its reply on the split gate, and what follows.
#include "clsQueue.h"

#include "QueueTrace.h"
#include "platform/win/KernelObjects.h"

#include <QCoreApplication>

namespace editor {

namespace {

// Takes the loaded dictation through a split, from the first checks to loading the next segment.
// SplitCurrentDictation runs the stages in a fixed order: permissions and prompts, the split data
// from the add-in, the request to the state object, the close of the document, and the wait.
// SplitSetupOkay posts the request, and WaitForMutex waits on the split gate for the reply, which
// arrives as NextSegmentID on the state object. An ID of 1 or more leads to UploadSplitAndGetNext,
// anything lower to CancelSplitAndGetNext. The busy flag is taken down on every way out, and
// names, paths and IDs travel in a udtSplitSegment because the document is closed before they are
// needed.
const QString kSameNameError = QStringLiteral("Word cannot give a document the same name as an open document");

// A word-processor step whose same-name refusal does not end the split: it goes on with
// the next step.
template <class F>
void sameNameTolerant(F&& step) {
    try {
        step();
    } catch (...) {
        // The refusal is recognised by its text anywhere in the description. Every other error is
        // thrown on unchanged and ends the split in the catch of SplitCurrentDictation.
        if (!rt::currentAsError().description().contains(kSameNameError)) throw;
    }
}

}  // namespace

// Each early return before the request is posted leaves the document open and has nothing to
// cancel at the state object. Once SplitSetupOkay has returned true, a request is outstanding, so
// the later paths must either use its answer or go through CancelSplitAndGetNext.
void clsQueue::SplitCurrentDictation() {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.SplitCurrentDictation"));
    const auto trace = [&](const QString& message) { queueTrace(proc, message); };
    try {
        trace(QStringLiteral("Entering sub"));
        const QueueSettings& settings = m_services.settings;
        QueueDocument& document = m_services.document;
        proc.step();
        // Without a state object or a current record this question is skipped; the missing state
        // object has its own refusal further down.
        const auto record = m_objQuillonState ? m_objQuillonState->CurrentUtteranceObject() : nullptr;
        if (record && !record->isSplitDictationAllowed()) {
            modAppTrace::MsgBox(QStringLiteral("Split dictation is not avaliable for this dictation"), kSystemModal, {}, 3);
            SetBusy(false);
            return;
        }
        // Read once, so that the prompts and the request for split data below judge by the same
        // mode.
        const WorkQueueModeType mode = settings.WorkQueueMode();
        if (settings.PendingReasonInterface() == 2) {
            if (mode == WorkQueueModeType::PendingListReview) {
                m_services.dialogs.SavePendingReasonXML();
                if (settings.XPLMPromptOnUpload()) {
                    // Starts as true, so only a prompt that sets it to false stops the split. The
                    // pending reasons are saved before the question and stay saved when the answer
                    // is no.
                    bool bContinue = true;
                    proc.step();
                    state().XPLMUploadPrompt(state().OriginalIDOfCurrentUtterance(), bContinue);
                    if (!bContinue) {
                        SetBusy(false);
                        return;
                    }
                }
            } else if (mode == WorkQueueModeType::Normal) {
                m_services.dialogs.SavePendingReasonXML();
            }
        }
        if (settings.QAReviewInterface() == 2 && mode == WorkQueueModeType::PendingListReview)
            m_services.dialogs.SaveMTReviewXML();
        const auto refuse = [&](const QString& text) {
            QString message = text;
            modAppTrace::ErrMsgBox(message, 0, {}, true);
            SetBusy(false);
        };
        // Tested before anything is posted or closed, because the only way to learn of the reply
        // is to wait on this handle.
        if (!m_hSplitMutex)
            return refuse(QStringLiteral("Unable to split dictation because synchronization object is uninitialized."));
        if (!m_objQuillonState)
            return refuse(QStringLiteral("Unable to split dictation because QNMTState component is uninitialized."));
        if (!document.QuillonDocumentLoaded()) {
            SetBusy(false);
            return;
        }
        proc.step();
        if (!AllowedToCloseFile(QStringLiteral("splitting this dictation"))) {
            SetBusy(false);
            return;
        }
        if (state().BatchSpellCheckBeforeUpload()) document.DetectAndPromptSpellingErrors(false);
        qint32 lStartOffset = 0, lEndOffset = 0;
        proc.step();
        // The start offset is where the loaded segment begins in the audio; SplitSetupOkay
        // compares the split point with it.
        state().CurrentAudioOffsets(lStartOffset, lEndOffset);
        udtSplitSegment udtSegment;
        // Both IDs are taken while the dictation is still current. The original ID keys the
        // pending reasons and the grading, and the current ID is the part of the path that
        // NextSegmentPath replaces.
        udtSegment.sOriginalID = state().OriginalIDOfCurrentUtterance();
        udtSegment.sCurrentID = state().CurrentlyEditedUtterance();
        proc.step();
        std::shared_ptr<clsSplitData> objSplitData =
            connector().SplitDictationData(mode == WorkQueueModeType::PendingListReview);
        // Raised here so that the dereference on the next line never meets a null pointer; the
        // catch below turns it into an error box.
        if (!objSplitData) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        if (!SplitDataIsOkay(*objSplitData)) {
            m_services.host.SetFocusOnDoc();
            SetBusy(false);
            return;
        }
        // Name and path are read while the document is open, since CloseDoc runs before they are
        // used. For a path ending in 812.doc the copy path ends in 812.doc.cpy, which
        // PendSplitWithTextAndGetNext restores if the split falls through.
        udtSegment.sDocName = document.DocName();
        udtSegment.sDocPath = document.DocPathPlusName();
        udtSegment.sCopyPath = udtSegment.sDocPath + QStringLiteral(".cpy");
        trace(QStringLiteral("Splitting dictation ") + udtSegment.sOriginalID);
        proc.step();
        // False covers three cases: the rest was too short and the whole dictation was uploaded
        // instead, the user said no, or the state object turned the request down. None of them
        // leaves a reply to wait for.
        if (!SplitSetupOkay(*objSplitData, lStartOffset)) {
            m_services.host.SetFocusOnDoc();
            SetBusy(false);
            return;
        }
        ShowSegmentSetupMessage();
        // Reasons and grading are read here, before the close, but written only after the wait,
        // because writing them needs the ID of the next segment. They stay null when their
        // interface is not in use, and a cancelled split drops them.
        std::shared_ptr<xml::Document> objPendingReasons, objGrading;
        if (settings.QAReviewInterface() == 2) {
            proc.step();
            NoteBookMarks(objSplitData->SegmentRangeEnd);
            if (settings.PendingReasonInterface() == 2) objPendingReasons = ReadAndStorePendingReasons(udtSegment.sOriginalID);
            objGrading = ReadAndStoreMTRCGrading(udtSegment.sOriginalID);
            m_colAllBookMarks.reset();
            m_colHighLightedBookMarks.reset();
        }
        proc.step();
        // The three steps are wrapped one by one, so a same-name refusal in the first does not
        // skip the save of the segment or the close.
        sameNameTolerant([&] { document.PrepareSplitDocClose(); });
        sameNameTolerant([&] { connector().SaveSegment(state().WorkQueueMode() == WorkQueueModeType::PendingListReview,
                                                       objSplitData); });
        sameNameTolerant([&] { document.CloseDoc(); });
        m_services.dialogs.ResetAfterCloseDoc();
        trace(QStringLiteral("Before waiting on mutex.  NextSegmentID=") + QString::number(state().NextSegmentID()));
        bool bGaveUp = false;
        proc.step();
        WaitForMutex(bGaveUp);
        // Giving up counts only while there is still no ID. If the reply came while the question
        // stood on the screen, say with ID 813, the split goes on as if the wait had succeeded.
        if (state().NextSegmentID() < 1 && bGaveUp) {
            CancelSplitAndGetNext(udtSegment, *objSplitData, true);
            HideSegmentSetupMessage();
            SetBusy(false);
            return;
        }
        udtSegment.lNextSegmentID = state().NextSegmentID();
        trace(QStringLiteral("After getting and releasing mutex. NextSegmentID = ") +
              QString::number(udtSegment.lNextSegmentID));
        proc.step();
        // The gate was released but no usable ID came with it. The false tells
        // CancelSplitAndGetNext that the user has not yet heard of the failure, so it shows its
        // own message.
        if (udtSegment.lNextSegmentID < 1) {
            CancelSplitAndGetNext(udtSegment, *objSplitData, false);
        } else {
            const QString sNextID = QString::number(udtSegment.lNextSegmentID);
            // Written before UploadSplitAndGetNext, which clears the current utterance and loads
            // the next segment.
            if (objPendingReasons) ProcessAndWritePendingReasons(*objPendingReasons, udtSegment.sOriginalID, sNextID);
            if (objGrading) ProcessAndWriteQAGData(*objGrading, udtSegment.sOriginalID, sNextID);
            UploadSplitAndGetNext(udtSegment, *objSplitData);
        }
        HideSegmentSetupMessage();
        SetBusy(false);
    } catch (...) {
        SetBusy(false);
        // The text is taken before the clean-up runs, so the box reports the error that ended the
        // split and not one from HandleFailedLoad.
        QString text = proc.topLevelText();
        proc.ignoring([&] { m_services.document.HandleFailedLoad(); });
        modAppTrace::ErrMsgBox(text, kSystemModal, {});
    }
}

// Only a Retry action stops the split. With an error message the user sees it and the failed load
// is handled; without one the split ends silently.
bool clsQueue::SplitDataIsOkay(clsSplitData& objSplitData) {
    Procedure proc(QStringLiteral("clsQueue.SplitDataIsOkay"));
    return proc.topLevel([&] {
        if (objSplitData.Action != SplitAction::Retry) return true;
        if (!objSplitData.ErrorMessage().isEmpty()) {
            QString text = objSplitData.ErrorMessage();
            modAppTrace::ErrMsgBox(text, 0, {}, false);
            m_services.document.HandleFailedLoad();
        }
        return false;
    });
}

bool clsQueue::SplitSetupOkay(clsSplitData& objSplitData, qint32 lStartOffset) {
    Procedure proc(QStringLiteral("clsQueue.SplitSetupOkay"));
    return proc.inner([&] {
        // Offsets are in milliseconds, so less than a tenth of a second after the split point
        // counts as nothing. With the audio ending at 60000, a split at 59950 leaves 50 and
        // uploads the whole dictation; a split at 59900 leaves exactly 100 and goes on.
        if (objSplitData.DictationAudioEnd - objSplitData.SegmentAudioEnd < 100) {
            modAppTrace::MsgBox(QStringLiteral("There is no significant audio after the spot where you are splitting this "
                                               "dictation.\r\n\r\nQuillon will now upload this segment of the dictation and load "
                                               "the next dictation in your queue."),
                                0, QStringLiteral("Kestrel | Norvane Quillon"), 3);
            proc.step();
            UploadAndGetNext(false);
            // The upload has already moved on to the next dictation, so false keeps the caller
            // from closing or posting anything more.
            return false;
        }
        if (objSplitData.SegmentAudioEnd < lStartOffset) {
            const qint32 answer = modAppTrace::MsgBox(
                QStringLiteral("The place where you are splitting this dictation comes before the starting point it had when "
                               "you loaded it. Quillon will create a dictation segment which goes from start of the audio to "
                               "this newly specified split.  Is this what you want to do?"),
                kYesNo, QStringLiteral("Quillon"), 3);
            if (answer != kYes) return false;
            // With a loaded start of 30000 and a split at 20000, the segment becomes 0 to 20000;
            // with a split at 45000 the other branch makes it 30000 to 45000. The value must be
            // set before the post below, which sends it.
            objSplitData.SegmentAudioStart = 0;
        } else {
            objSplitData.SegmentAudioStart = lStartOffset;
        }
        proc.step();
        if (state().PostSplitDictationRequest(objSplitData.SegmentAudioEnd, objSplitData.SegmentAudioStart, -1, true, false))
            return true;
        queueTrace(proc, QStringLiteral("Exiting sub because PostSplitDictationRequest returned false."));
        return false;
    });
}

// Returns normally both when the gate opens and when the user stops waiting; bGaveUp tells the two
// apart. It does not say whether an ID arrived, so the caller reads NextSegmentID afterwards.
void clsQueue::WaitForMutex(bool& bGaveUp) {
    Procedure proc(QStringLiteral("clsQueue.WaitForMutex"));
    proc.inner([&] {
        bGaveUp = false;
        QString sInsert;
        for (;;) {
            // Read again on each round, so a changed setting applies to the next wait. A setting
            // of 30 gives 30000 milliseconds; the clamp below makes a negative one 0, as it would
            // otherwise become a huge unsigned number.
            const qint16 seconds = m_services.settings.SecondsToWaitForSplit();
            queueTrace(proc, QStringLiteral("About to waiting for mutex for ") + QString::number(seconds));
            proc.step();
            // In this process the state object holds the gate on the same thread: the wait
            // runs the event loop until it releases it or the time is up.
            const win::DWORD outcome = win::WaitForSingleObject(m_hSplitMutex, win::DWORD(qMax<qint16>(seconds, 0)) * 1000);
            if (outcome != win::WAIT_TIMEOUT) {
                // The gate serves only as a signal here. It is given back at once because nothing
                // after this point works under it.
                win::ReleaseMutex(m_hSplitMutex);
                return;
            }
            const qint32 answer = modAppTrace::MsgBox(
                QStringLiteral("The server ") + sInsert +
                    QStringLiteral("has not sent Quillon the data it needs to split this dictation.  Do you want to continue "
                                   "waiting? \r\n\r\nNote: if you answer \"No\", Quillon will load the next dictation in your "
                                   "workqueue.  Later, when Quillon successfully retrieves the data necessary to split this "
                                   "dictation, it will upload it and retrieve the next section of the dictation for your "
                                   "workqueue.  In  the unlikely event that communications problems prevent Quillon from "
                                   "retrieving this data, it will pend this dictation."),
                kYesNo | kSystemModal, kQueueTitle, 3);
            if (answer != kYes) {
                bGaveUp = true;
                modAppTrace::GlobalErrorsLog(proc.source(),
                                             QStringLiteral("Wait for mutex timed out. User chose not to wait any longer. "
                                                            "NextSegmentID=") +
                                                 QString::number(state().NextSegmentID()),
                                             2);
                return;
            }
            queueTrace(proc, QStringLiteral("Wait for mutext timed out.  User chose to continue waiting."));
            // The first question reads "The server has not sent", every later one "The server
            // still has not sent".
            sInsert = QStringLiteral("still ");
            // Lets queued events run before the next wait begins.
            QCoreApplication::processEvents();
        }
    });
}

}  // namespace editor
