// The split of a dictation at an audio position: the request on the upload queue, taken
// under the split gate when the editor waits for it, and its reply, which sets up the next
// segment and opens the gate with the new id, or with -1 when anything failed.
#include "state/core/clsStateMain.h"
#include "state/core/downloads/DictationFolder.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Convert.h"
#include "platform/win/KernelObjects.h"
#include "platform/xml/Dom.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using ReqServer::clsUtteranceObject;

namespace {

const QString kHandler = QStringLiteral("clsStateMain.HandleSplitDictationRequest");
const QString kNoDictation = QStringLiteral("The dictation cannot be split.  No dictation is initialized.");
const QString kWarningTitle = QStringLiteral("Kestrel | Norvane Quillon MT Warning");
constexpr qint32 kOKOnly = 0, kOKCancel = 1;

void logError(const QString& source, const QString& text) { modAppTrace::GlobalErrorsLog(source, text, 2, true, true); }

// The words end up as request parameters, and HandleSplitDictationRequest turns them back into
// flags with rt::CBool.
QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

// Checks the range, marks the record as splitting, then queues the request. A negative
// lBeginAudioOffset means the start of the current dictation, and a negative lUtteranceID means
// the current dictation itself. With bSynchronize the split gate is held when this returns true,
// and it stays held until SignalResponseFromSplitRequest opens it, either from the reply or at
// once when queuing fails.
bool clsStateMain::PostSplitDictationRequest(qint32 lEndAudioOffset, qint32 lBeginAudioOffset, qint32 lUtteranceID,
                                             bool bSynchronize, bool bChainUploadRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostSplitDictationRequest"));
    bool holdingGate = false;
    try {
        proc.step();
        // Zero stands for "no answer yet". The reply later stores the new segment's id here, or
        // -1, so a value left from an earlier split must not survive into this one.
        m_lNextSegmentID = 0;
        QString start;
        if (lBeginAudioOffset < 0) {
            const auto current = CurrentUtteranceObject();
            if (!current) {
                modAppTrace::MsgBox(kNoDictation, kOKCancel, kWarningTitle);
                return false;
            }
            // A record without a starting offset counts as starting at 0, which also keeps an
            // empty string away from the numeric conversion below.
            start = current->StartingAudioOffset().isEmpty() ? QStringLiteral("0") : current->StartingAudioOffset();
        } else {
            start = QString::number(lBeginAudioOffset);
        }
        proc.step();
        // The end must lie strictly after the start. With start "12000" an end of 12000 is refused
        // and 12001 passes. This runs before any record is touched, so a refused split leaves
        // offsets and status as they were.
        if (rt::CDbl(start) >= double(lEndAudioOffset)) {
            modAppTrace::MsgBox(QStringLiteral("You are attempting to split this dictation segment at the beginning of the "
                                               "audio for this segement.  This is not allowed."),
                                kOKOnly, kWarningTitle);
            return false;
        }
        proc.step();
        QString id;
        if (lUtteranceID < 0) {
            const auto current = CurrentUtteranceObject();
            if (!current) {
                modAppTrace::MsgBox(kNoDictation, kOKCancel, QStringLiteral("Kestrel | Norvane Quillon MT Error"));
                return false;
            }
            SetAudioEnd(*current, lEndAudioOffset);
            id = QString::number(current->UtteranceID());
            current->SetStatusCode(UTTERANCE_STATUS_CODE::USCODE_SPLITREQUEST_INITIATED);
        } else {
            // A dictation named by id need not be the current one. If it is not among the
            // downloaded records, the request still goes out with the given id, and only the local
            // offsets and status stay unset.
            id = QString::number(lUtteranceID);
            if (const auto record = DownloadedRecord(id)) {
                SetAudioEnd(*record, lEndAudioOffset);
                SetAudioStart(*record, rt::CLng(start));
                record->SetStatusCode(UTTERANCE_STATUS_CODE::USCODE_SPLITREQUEST_INITIATED);
            }
        }
        proc.step();
        auto spec = NewRequestSpec(DBRQUEUE::qUploadPriority);
        if (!spec) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_SPLITDICTATION), qint32(DBR_REQUEST_TYPE::DBR_TEMPLATEFORSPLIT)});
        spec->SetMaxRetries(0);
        spec->SetLocation(CurrentLocation());
        // The reply handler reads utteranceID, audioEnd, synchronize and chainUploadRequest back
        // from this request by these names, so a name changed here must change there too. Its
        // lookup of utteranceID also expects this to be the first generic request.
        followup::add(*spec, DBR_REQUEST_TYPE::DBR_SPLITDICTATION,
                      {{start, QStringLiteral("audioStart")},
                       {QString::number(lEndAudioOffset), QStringLiteral("audioEnd")},
                       {id, QStringLiteral("utteranceID")},
                       {trueFalse(bSynchronize), QStringLiteral("synchronize")},
                       {trueFalse(bChainUploadRequest), QStringLiteral("chainUploadRequest")}});
        proc.step();
        if (bSynchronize) {
            // The gate is taken only after the checks have passed and the request is built, so the
            // earlier returns have nothing to release. A time-out means the gate was not obtained,
            // hence the plain return.
            if (win::WaitForSingleObject(m_hSplitMutex, win::DWORD(kSplitGateWaitMs)) == win::WAIT_TIMEOUT) {
                QString text = QStringLiteral("The dictation cannot be split.  Unable to synchronize processes.  Please "
                                              "report this error to Kestrel | Norvane.");
                modAppTrace::ErrMsgBox(text);
                return false;
            }
            // From here on an exception has to give the gate back, which the catch block does by
            // this flag. Without it, a throw before the request is queued would leave the gate
            // shut with no reply coming to open it.
            holdingGate = true;
        }
        proc.step();
        // A request that was not queued never completes: the waiting editor hears the failure now.
        if (!PostDBR(spec, QNC_COMPLETION_ACTION::CA_SPLITDICTATION, DBRQUEUE::qUploadPriority) && bSynchronize)
            SignalResponseFromSplitRequest(-1);
        // True says the split passed its checks and was handed to the queue, not that it
        // succeeded. A synchronized caller learns the outcome from m_lNextSegmentID once the gate
        // opens.
        return true;
    } catch (...) {
        if (holdingGate) win::ReleaseMutex(m_hSplitMutex);
        proc.reraise();
    }
}

// Reads the new segment's id from the server's answer. There are three outcomes: an id with sError
// untouched; an empty string with sError filled; or an empty string with sError untouched, when
// there was no answer or the id was blank. The handler words its own message for the last. An
// rt::Error is logged and returned through sError, not thrown.
QString clsStateMain::NewSplitID(QString& sError, const std::shared_ptr<ReqServer::clsGenericRequest>& objSplit) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.NewSplitID"));
    try {
        proc.step();
        const QString answer = followup::firstResponse(objSplit);
        if (answer.isEmpty()) return {};
        trace2(proc.source(), QStringLiteral("XML From SplitDictation Request: \r\n\r\n") + answer);
        proc.step();
        xml::Document document;
        if (!document.loadXML(answer)) {
            const xml::ParseError& e = document.parseError();
            sError = QStringLiteral("Error ") + QString::number(e.errorCode) +
                     QStringLiteral(" parsing XML returned from SplitDictation request: \r\n") + e.reason +
                     QStringLiteral("\r\n\r\nThe error occurred at line: ") + QString::number(e.line) +
                     QStringLiteral(" character ") + QString::number(e.linepos) + QStringLiteral(" of the text: \r\n\r\n") +
                     e.srcText;
            return {};
        }
        const xml::Node node = document.selectSingleNode(QStringLiteral("InfoResponse/UtteranceID"));
        if (!node) {
            sError = QStringLiteral("Unexpected format in XML returned by SplitDictation request: \r\n") + answer;
            return {};
        }
        // Blanks around the number are dropped first, so " 4711 " gives "4711". An element holding
        // only blanks becomes empty, skips the digit check and is returned as "no id".
        const QString id = node.text().trimmed();
        // The id names the next segment's files: only digits may.
        if (!id.isEmpty() && !bfnIsDictationID(id)) {
            sError = QStringLiteral("The SplitDictation request returned no dictation number: ") + id;
            return {};
        }
        return id;
    } catch (const rt::Error& error) {
        sError = error.description();
        logError(proc.source(), proc.topLevelText(error));
        return {};
    }
}

void clsStateMain::SignalResponseFromSplitRequest(qint32 lID) {
    const QString source = QStringLiteral("clsStateMain.SignalResponseFromSplitRequest");
    trace2(source, QStringLiteral("Before releasing mutex. ID = %1").arg(lID));
    // The id has to be stored before the gate opens: whoever gets through the gate next reads it,
    // and in the reverse order could still find the 0 set when the request was posted.
    m_lNextSegmentID = lID;
    win::ReleaseMutex(m_hSplitMutex);
    trace2(source, QStringLiteral("After releasing mutex."));
}

// Runs in stages, each entered only while error is empty, so the first failure is the one
// reported. Success returns from inside the try block; everything else falls through to the
// failure steps. For example, if dictation 500 is answered with id 501, files are set up for 501
// and the gate opens with 501. If a returned utterance then carries an error, the gate opens with
// -1 and 501 is unlocked.
void clsStateMain::HandleSplitDictationRequest(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest) {
    trace::Procedure proc(*m_context, kHandler);
    QString error, originalID, newID;
    // These live outside the try block because the failure steps need whatever was learned before
    // the failure. flagsRead separates a synchronize that was read as false from one that was
    // never read.
    bool synchronize = false, canceled = false, flagsRead = false;
    std::shared_ptr<ReqServer::clsGenericRequest> split;
    std::shared_ptr<clsUtteranceObject> record;
    const auto fail = [&](const QString& text) { error = text; };
    try {
        proc.step();
        // A missing request or parameter is caught here, so it gets its own message and goes
        // through the ordinary failure path, not the outer catch.
        try {
            const auto first = objDatabaseRequest->GenericRequests()->Item(1);
            originalID = first->Parameters()->Item(QStringLiteral("utteranceID"))->ParmValue();
        } catch (const rt::Error& e) {
            fail(QStringLiteral("Error retrieving utterance ID from GenericRequest object: ") + e.description());
        }
        proc.step();
        if (error.isEmpty()) {
            split = followup::take(*objDatabaseRequest, DBR_REQUEST_TYPE::DBR_SPLITDICTATION);
            if (!split) fail(QStringLiteral("Unable to retrieve generic request object from database request."));
            else trace2(proc.source(), QStringLiteral("Successfully retrieved generic request object for split of ") + originalID);
        }
        proc.step();
        if (error.isEmpty()) {
            record = DownloadedRecord(originalID);
            if (!record) fail(QStringLiteral("Unable to retrieve utterance object for ") + originalID);
        }
        proc.step();
        bool chain = true;
        if (error.isEmpty()) {
            // Cancellation does not stop a reply that succeeded: the new segment is set up all the
            // same. It matters only in the failure steps, where it decides whether the original is
            // pended.
            canceled = record->CancelSplit();
            trace2(proc.source(), canceled ? QStringLiteral("Split for utterance ") + originalID + QStringLiteral(" was canceled earlier.")
                                           : QStringLiteral("Proceeding to do normal processing on split for utterance ") + originalID);
            const auto flagOf = [&](const QString& name) {
                try {
                    return rt::CBool(followup::textParameter(split, name));
                } catch (const rt::Error&) {
                    logError(proc.source(), QStringLiteral("Unable to retrieve ") + name +
                                                QStringLiteral(" flag from parameter list--default to TRUE"));
                    // True is the cautious default for synchronize: releasing a gate that is not
                    // held changes nothing, while failing to release one would keep the editor
                    // waiting.
                    return true;
                }
            };
            synchronize = flagOf(QStringLiteral("synchronize"));
            chain = flagOf(QStringLiteral("chainUploadRequest"));
            flagsRead = true;
        }
        proc.step();
        // Errors are looked for from the outside in: the whole request, then the split's own
        // messages, then the id, then the returned utterances.
        if (error.isEmpty() && !objDatabaseRequest->GlobalErrorMessage().isEmpty()) {
            fail(objDatabaseRequest->GlobalErrorMessage());
            trace2(proc.source(), QStringLiteral("GlobalErrorMessage returned: ") + error);
        }
        if (error.isEmpty()) {
            if (followup::errorCount(split) > 0) {
                fail(followup::firstError(split));
                trace2(proc.source(), QStringLiteral("objSplit.ErrorMessages(1): ") + error);
            } else {
                trace2(proc.source(), QStringLiteral("No error messages found for the split requests."));
            }
        }
        proc.step();
        if (error.isEmpty()) {
            // newID is set before the utterances are checked, so a failure found after this point
            // still knows which segment to unlock.
            newID = NewSplitID(error, split);
            trace2(proc.source(), QStringLiteral("ID for new split segment: ") + newID);
            if (!error.isEmpty())
                trace2(proc.source(), QStringLiteral("ErrMsg found after retrieving split id. Proceeding to error handler"));
            else if (newID.isEmpty())
                fail(QStringLiteral("Unable to retrieve utteranceID for new split segment of dictation ") + originalID);
        }
        proc.step();
        if (error.isEmpty() && objDatabaseRequest->Utterances())
            for (const auto& returned : objDatabaseRequest->Utterances()->NewEnum())
                if (!returned->ErrorString().isEmpty()) {
                    fail(returned->ErrorString());
                    trace2(proc.source(), QStringLiteral("Error message found in utterance object %1: ").arg(returned->UtteranceID()) +
                                              error);
                    break;
                }
        if (error.isEmpty()) {
            proc.step();
            // The segment begins where the original now ends, hence audioEnd. The files must be in
            // place before the gate opens, since the editor may turn to the new segment as soon as
            // it has the id.
            SetupSupportFilesForNextSegment(record->OriginalID(), newID,
                                            rt::CLng(followup::textParameter(split, QStringLiteral("audioEnd"))));
            proc.step();
            if (synchronize) SignalResponseFromSplitRequest(rt::CLng(newID));
            record->SetStatusCode(UTTERANCE_STATUS_CODE::USCODE_SPLITREQUEST_COMPLETED);
            // Chaining uploads the record that was split, now ending at the split position, not
            // the new segment. It is put in a collection of its own.
            if (chain) {
                proc.step();
                trace2(proc.source(), QStringLiteral("Chaining upload request after splitting dictation %1").arg(record->UtteranceID()));
                auto collection = NewUtteranceCollection(DBRQUEUE::qNormal);
                if (!collection) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
                collection->AddCompleteObject(record, record->ConfigFile());
                UploadCollectionOfUtterances(collection, false, false, false, false, false);
            }
            return;
        }
    } catch (const rt::Error& unexpected) {
        // F1: a failure of the handler itself.
        error = QStringLiteral("Error %1: ").arg(unexpected.number()) + unexpected.description() +
                QStringLiteral("\r\nin QNMTStateExe.clsStateMain.HandleSplitDictationRequest.\r\nThe error occured at line: %1")
                    .arg(proc.line());
    }
    // The failure steps: the gate opens with -1, a segment the server made is unlocked, a
    // canceled split is pended with its note.
    const QString message = modQuillonClientUtils::bfnRequestTimeOutMessage(error)
                                ? QString()
                                : QStringLiteral("An error was encountered while splitting dictation ") + originalID +
                                      QStringLiteral(":\r\n") + error + QStringLiteral("\r\n\r\n");
    // The message was built beforehand and is empty when the error is a request time-out, so the
    // log then shows only the fixed prefix. The gate is opened before the clean-up below, so the
    // editor does not wait for it.
    if (synchronize) {
        logError(proc.source(), QStringLiteral("Signalling mutex with failure ID.  Error: ") + message);
        SignalResponseFromSplitRequest(-1);
    } else {
        logError(proc.source(), QStringLiteral("Error occurred during reposting of request: \r\n") + message);
        // Failed before its flags were read: an editor may still wait, so the gate opens
        // all the same (a release by a component that does not hold it changes nothing).
        if (!flagsRead) SignalResponseFromSplitRequest(-1);
    }
    // The clean-up has its own try block: an rt::Error here is logged and goes no further, as the
    // outcome has already been signalled.
    try {
        // An earlier stage may have failed before the id was read, though the answer can still
        // hold one. Reading it now finds a segment the server has already made. This call may
        // overwrite error, but the logged message is already complete.
        if (newID.isEmpty() && split) newID = NewSplitID(error, split);
        if (!newID.isEmpty()) {
            trace2(proc.source(), QStringLiteral("Unlocking the ID for the new split (") + newID +
                                      QStringLiteral(")because some other error occurred: ") + error);
            // Without connection information the location is passed as 0, so the unlock is still
            // attempted.
            const auto connection = ConnectionInfo();
            UnlockSingleDictation(newID, connection ? connection->CurrentLocationID() : 0, QString(), QString(), false);
            // Once a new segment exists, the original is not pended, even if the split was
            // canceled.
            return;
        }
        // Reached only when no new segment is known. A failed split that was not canceled ends
        // here with nothing pended.
        if (canceled && record) {
            trace2(proc.source(), QStringLiteral("Split was canceled.  Error occurred.  Preparing to pend original document (") +
                                      originalID + QStringLiteral(")"));
            trace2(proc.source(), QStringLiteral("Adding pending note to utterance object: ") + record->PotentialHoldNoteForSplit());
            // The note is the one PendCurrentDictation stored as potential while the split was
            // still open; only now does it become a real hold note on the record.
            record->AddHoldNoteItem(PENDING_NOTE_TYPE::pntError, record->PotentialHoldNoteForSplit(), 4, QString());
            trace2(proc.source(), QStringLiteral("Copy pended text so that it can be uploaded"));
            // Moves the ".pending" copies of the .rtf and .xrn files over the originals, so that a
            // later upload carries the pended text along with the note.
            PrepareToUploadPendedSplitText(QString::number(record->UtteranceID()));
        }
    } catch (const rt::Error& e) {
        logError(proc.source(), proc.topLevelText(e));
    }
}

}  // namespace QNMTState
