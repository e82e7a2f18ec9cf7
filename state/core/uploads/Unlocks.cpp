// Giving dictations back to the server (one, or a collection) and the completions of the
// source-control requests. A dictation's files go only once the server confirmed its unlock,
// and its edited document is then kept in WordDocSave.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "shared/clientutil/MDebug.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using ReqServer::clsDatabaseRequest;

// Builds the request shared by the single and the collection unlock; posting it is left to the
// caller. eSpecQueue chooses where the spec is made, while the work queue object comes from
// qNormal in either case.
std::shared_ptr<ReqServer::clsRequestSpec> clsStateMain::UnlockRequest(
    DBRQUEUE eSpecQueue, const std::shared_ptr<ReqServer::clsUtterances>& colUtterances) {
    auto spec = NewRequestSpec(eSpecQueue);
    auto workQueue = NewWorkQueue(DBRQUEUE::qNormal);
    // Either object can be null, and both are used just below, so the error is raised before
    // anything is filled in.
    if (!spec || !workQueue) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
    workQueue->SetWorkQueueMode(qint16(WorkQueueMode()));
    // The unlock is the sole action, unlike an upload, whose list has several steps.
    spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_UNCHECKOUT)});
    spec->SetUtterances(colUtterances);
    spec->SetWorkQueue(workQueue);
    spec->SetShowProgress(false);
    spec->SetLocation(CurrentLocation());
    return spec;
}

// Wraps one dictation in a new collection and posts its unlock. eQueue decides only where the
// request is posted; the collection and the spec are made for qUploadPriority in both cases.
// bGetNextUnlock changes nothing but the completion action.
void clsStateMain::UnlockSingleDictationOnQueue(const QString& sUtteranceID, qint32 lLocationID, const QString& sStatus,
                                                const QString& sConfigFile, bool bGetNextUnlock, DBRQUEUE eQueue) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.UnlockSingleDictationOnQueue"));
    proc.topLevel([&] {
        proc.step();
        auto collection = NewUtteranceCollection(DBRQUEUE::qUploadPriority);
        if (!collection) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        // The version is read from the dictation's own record file, with "0" when it names none,
        // the same rule the upload side uses to find a record.
        const QString version = modQuillonClientUtils::GetDocVersionFromConfigFile(sUtteranceID);
        collection->Add(rt::CLng(sUtteranceID), lLocationID, sStatus, sConfigFile, version.isEmpty() ? QStringLiteral("0") : version);
        proc.step();
        auto spec = UnlockRequest(DBRQUEUE::qUploadPriority, collection);
        PostDBR(spec, bGetNextUnlock ? QNC_COMPLETION_ACTION::CA_GETNEXTUNLOCK : QNC_COMPLETION_ACTION::CA_PLAINUNLOCK, eQueue);
    });
}

// Posts to the queue that also carries the uploads. WaitingUploads tells the two apart by their
// completion action.
void clsStateMain::UnlockSingleDictation(const QString& sUtteranceID, qint32 lLocationID, const QString& sStatus,
                                         const QString& sConfigFile, bool bGetNextUnlock) {
    UnlockSingleDictationOnQueue(sUtteranceID, lLocationID, sStatus, sConfigFile, bGetNextUnlock, DBRQUEUE::qUploadPriority);
}

// Differs from UnlockSingleDictation in its queue, qNormal, and in passing false for
// bGetNextUnlock, so it completes as a plain unlock.
void clsStateMain::UnlockDictationPriorToDownload(const QString& sUtteranceID, qint32 lLocationID, const QString& sStatus,
                                                  const QString& sConfigFile) {
    UnlockSingleDictationOnQueue(sUtteranceID, lLocationID, sStatus, sConfigFile, false, DBRQUEUE::qNormal);
}

// The whole collection goes into one request. Errors can come back for the request as a whole or
// on single records, so the completion has to look at both.
void clsStateMain::UnlockCollectionOfDictations(const std::shared_ptr<ReqServer::clsUtterances>& colUnlockCandidates) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.UnlockCollectionOfDictations"));
    proc.topLevel([&] {
        auto spec = UnlockRequest(DBRQUEUE::qUploadPriority, colUnlockCandidates);
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_PLAINUNLOCK, DBRQUEUE::qUploadPriority);
    });
}

namespace {

// Traces each dictation's source-control error; shows nothing.
void traceErrors(const QString& source, const ReqServer::clsUtterances& utterances) {
    for (const auto& record : utterances.NewEnum())
        if (!record->ErrorString().isEmpty()) trace2(source, QStringLiteral("Source control error: ") + record->ErrorString());
}

}  // namespace

// Deletes no files, unlike HandleGetNextUnlock. It traces the errors and notes the failed
// downloads that were given back: with no global error and one of three records refused, the other
// two are noted if they are among the failed downloads.
void clsStateMain::ResponseToPlainUnlock(std::shared_ptr<clsDatabaseRequest>& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ResponseToPlainUnlock"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        const auto utterances = objDatabaseRequest->Utterances();
        // The collection is dereferenced from here on, so this test has to come first.
        if (!bfnUtterancesReturned(utterances, false)) return;
        traceErrors(proc.source(), *utterances);
        // A failed download given back needs no release at the exit.
        if (objDatabaseRequest->GlobalErrorMessage().isEmpty())
            for (const auto& record : utterances->NewEnum())
                if (record->ErrorString().isEmpty() && bfnInFailedDownloads(QString::number(record->UtteranceID()), record->DocumentVersion()))
                    m_releasedFailedDownloads.insert(ReleaseKey(*record));
        trace2(proc.source(), QStringLiteral("Exiting sub."));
    });
}

// Clears away each dictation whose unlock succeeded: first its files, then its entry in the
// downloaded list. The records are judged one by one, so a single refusal does not hold back the
// others.
void clsStateMain::HandleGetNextUnlock(std::shared_ptr<clsDatabaseRequest>& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleGetNextUnlock"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        const auto utterances = objDatabaseRequest->Utterances();
        if (!bfnUtterancesReturned(utterances, false)) return;
        // These errors are traced under the name clsStateMain.HandleUnlock, which is the one to
        // search for in the trace.
        traceErrors(QStringLiteral("clsStateMain.HandleUnlock"), *utterances);
        // An error on the request itself counts against every record in it, even those without an
        // error of their own.
        const bool failedWhole = !objDatabaseRequest->GlobalErrorMessage().isEmpty();
        for (const auto& record : utterances->NewEnum()) {
            // A dictation the server still holds locked keeps its files and its place.
            if (failedWhole || !record->ErrorString().isEmpty()) {
                trace2(proc.source(), QStringLiteral("Dictation %1 is still locked; its files stay.").arg(record->UtteranceID()));
                continue;
            }
            DeleteAllFilesForUtterance(QString::number(record->UtteranceID()), true, false, true);
            RemoveFromDownloadedObjectList(record);
        }
        trace2(proc.source(), QStringLiteral("Exiting sub"));
    });
}

// Brings the work-queue window up to date after a source-control request and gathers the failures
// into one message. A record succeeds only if both its own error and the global one are empty.
void clsStateMain::ListViewSourceControl(std::shared_ptr<clsDatabaseRequest>& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ListViewSourceControl"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        const auto utterances = objDatabaseRequest->Utterances();
        if (!bfnUtterancesReturned(utterances, true)) return;
        const QString globalError = objDatabaseRequest->GlobalErrorMessage();
        // The message starts with the global error, and each failed record adds its own text and a
        // line break. With no global error and two records, one failing with "A", it becomes "A"
        // and one line break.
        QString errorText = globalError;
        for (const auto& record : utterances->NewEnum()) {
            proc.step();
            MDebug::BugAssert(!record->ListViewKey().isEmpty(),
                              QStringLiteral("The work queue's key of dictation %1 is set, clsStateMain.ListViewSourceControl")
                                  .arg(record->UtteranceID()));
            if (record->ErrorString().isEmpty() && globalError.isEmpty()) {
                // The window has to be loaded before its list is asked, and the row may be absent.
                // The row is looked up by the list's key, but the cell is set by ID and document
                // version.
                if (QNGuiLoaded() && m_frmWorkQueueList->RowText(record->ListViewKey())) {
                    m_frmWorkQueueList->SetCellValue(QString::number(record->UtteranceID()), QStringLiteral("queueStatus"),
                                                     record->Status(), record->DocumentVersion());
                    trace2(proc.source(), QStringLiteral("Processing utterance: %1").arg(record->UtteranceID()));
                }
                // Done whether or not the window shows the row.
                record->ClearErrors();
            } else {
                errorText += record->ErrorString() + QStringLiteral("\r\n");
                trace2(proc.source(), QStringLiteral("Source control error: ") + record->ErrorString());
            }
        }
        forms::restoreDefaultPointer();
        // Called on success as well, with an empty text; the request's ShowProgress is passed
        // along with it.
        DatabaseRequestCompletionMessage(errorText, objDatabaseRequest->ShowProgress());
    });
}

}  // namespace QNMTState
