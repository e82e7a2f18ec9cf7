// A new dictation: the create, downloaded as it is made, and its answer to the editor.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "requestserver/record/clsUtterances.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using followup::kSystemModal;
using A = DBR_REQUEST_TYPE;

// Posts the create and leaves the answer to HandleCreateNewDictation. When nothing was posted no
// completion will come, so the event is fired here with an empty file name.
void clsStateMain::PostCreateDictation() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostCreateDictation"));
    const bool bPosted = proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Location: ") + CurrentLocation() + QStringLiteral(". Login: ") + SessionLogin());
        proc.step();
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        // Create, download and header go in one request without a record, since the number does
        // not exist until the server assigns it. It is read from the records of the answer.
        spec->SetActions({qint32(A::DBR_CREATEDICTATION), qint32(A::DBR_DOWNLOAD), qint32(A::DBR_GETHEADER)});
        spec->SetMaxRetries(2);
        spec->SetShowProgress(false);
        spec->SetLocation(CurrentLocation());
        return PostDBR(spec, QNC_COMPLETION_ACTION::CA_CREATENEWDICTATION, DBRQUEUE::qNormal);
    });
    if (bPosted) return;
    trace2(proc.source(), QStringLiteral("Nothing was posted: raising NewDictationCreated()"));
    QString none;
    // An empty name tells the editor that there is no document to open.
    NewDictationCreated.fire(none);
}

// A record without an error is stored and announced with its .doc file. Failed ones are collected
// for unlocking, and the editor gets an empty name once the user has seen the errors.
void clsStateMain::HandleCreateNewDictation(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CreateNewDictation"));
    const bool bAnswered = proc.topLevel([&] {
        const auto records = objDatabaseRequest.Utterances();
        trace2(proc.source(), QStringLiteral("Entering sub"));
        QString errors = objDatabaseRequest.GlobalErrorMessage();
        // The server made the dictation checked out to this user: a create that failed on
        // the way gives it back at once, so no dictation stays locked to nobody's work.
        const auto giveBack = NewUtteranceCollection(DBRQUEUE::qUploadPriority);
        // Set as soon as a failed record carries a positive number. If it is still false after an
        // error, nothing says which dictation was made, and PostLostCreationLookup searches the
        // server's locks instead.
        bool bNumbered = false;
        const auto failed = [&](const std::shared_ptr<ReqServer::clsUtteranceObject>& record) {
            AddToFailedDownloads(record);
            // A number of 0 or less names no dictation on the server, so such a record is listed
            // as failed but not given back.
            if (!giveBack || record->UtteranceID() <= 0) return;
            bNumbered = true;
            // The release goes out without the old error on the record; the loop below has already
            // copied that text for the user.
            record->SetErrorString(QString());
            AddUtteranceToReleaseList(*giveBack, record);
        };
        proc.step();
        if (errors.isEmpty()) {
            for (auto record : records ? records->NewEnum() : decltype(records->NewEnum()){}) {
                ReflectDownloadStatusToListView(*record, QString());
                if (!record->ErrorString().isEmpty()) {
                    errors += QStringLiteral("\r\n") + record->ErrorString() + QStringLiteral("\r\n");
                    failed(record);
                    continue;
                }
                // Stored before the event fires, so the record is in the downloaded list when the
                // editor reacts to the file name.
                AddToDownloadedObjectList(record);
                m_bRapidCacheRefresh = false;
                QString file = sfnFileRootFromUtteranceID(QString::number(record->UtteranceID())) + QStringLiteral(".doc");
                trace2(proc.source(), QStringLiteral("Raising NewDictationCreated(") + file + QLatin1Char(')'));
                NewDictationCreated.fire(file);
            }
        } else if (!records) {
            trace2(proc.source(), QStringLiteral("colUtterances was not initialized prior to handling error in RequestBroker."));
        } else {
            // A global error fails every record, even one without an error of its own. A record
            // numbered 700 is queued for unlocking; one numbered 0 is not, and if it is the only
            // one the lookup follows.
            for (const auto& record : records->NewEnum()) {
                failed(record);
                trace2(proc.source(), QStringLiteral("U%1Added to failed downloads.").arg(record->UtteranceID()));
            }
        }
        // Sent before the message box, so the lock does not wait for the user to close it.
        if (giveBack && giveBack->Count() > 0) UnlockCollectionOfDictations(giveBack);
        // The good records had their event in the loop; returning true keeps the empty one below
        // from following.
        if (errors.isEmpty()) return true;
        // The answer may have been lost after the server made it, with its number.
        if (!bNumbered) PostLostCreationLookup();
        proc.step();
        modAppTrace::MsgBox(errors, kSystemModal);
        return false;
    });
    if (bAnswered) return;
    // Reached after the message box when the create failed, so the editor's wait ends here.
    QString none;
    NewDictationCreated.fire(none);
}

}  // namespace QNMTState
