// A create whose answer never brought its number: the server's list of her locks, and what
// of it was made here and is not downloaded.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"

#include "requestserver/record/clsUtterances.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using A = DBR_REQUEST_TYPE;

// On the normal queue, behind every download asked for before it, so a dictation whose
// files are still on the way is in the downloaded list by then.
void clsStateMain::PostLostCreationLookup() {
    // Asks for the list of locked dictations rather than for one record, because the create that
    // failed brought back no number to ask for.
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostLostCreationLookup"));
    proc.logged([&] {
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        // The handler takes this entry back by the same request type, so the type here, in
        // SetActions and in HandleLostCreationLookup must agree.
        followup::add(*spec, A::DBR_LOCKEDLIST);
        spec->SetActions({qint32(A::DBR_LOCKEDLIST)});
        spec->SetShowProgress(false);
        spec->SetLocation(CurrentLocation());
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_LOSTCREATION, DBRQUEUE::qNormal);
    });
}

// Narrows the server's list to locks of this machine that have nothing of them here, then unlocks
// those in one go.
void clsStateMain::HandleLostCreationLookup(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleLostCreationLookup"));
    proc.topLevel([&] {
        const auto generic = followup::take(objDatabaseRequest, A::DBR_LOCKEDLIST);
        // A global error, a missing entry, an error on it, or a missing or empty response list all
        // count as a list not read. Nothing is unlocked then, since a lost create cannot be told
        // from other locks.
        if (!objDatabaseRequest.GlobalErrorMessage().isEmpty() || !generic || followup::errorCount(generic) > 0 ||
            !generic->ResponseStrings() || generic->ResponseStrings()->Count() == 0) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("The list of dictations locked to you was not read; a "
                                                                       "dictation the lost create made stays locked to you "
                                                                       "until your next login."),
                                         2);
            return;
        }
        const auto colLockedList = NewUtteranceCollection(DBRQUEUE::qNormal);
        SetupLockedListCollection(colLockedList, followup::firstResponse(generic));
        const auto giveBack = NewUtteranceCollection(DBRQUEUE::qUploadPriority);
        QString given;
        // Looks the number up by walking the downloaded records; a collection not yet made counts
        // as nothing downloaded.
        const auto downloaded = [this](qint32 lUtteranceID) {
            if (!m_colDownloadedUtterances) return false;
            for (const auto& record : m_colDownloadedUtterances->NewEnum())
                if (record->UtteranceID() == lUtteranceID) return true;
            return false;
        };
        for (const auto& locked : colLockedList->NewEnum()) {
            const QString id = QString::number(locked->UtteranceID());
            // Any one of these keeps the lock. Say the list holds 501, 502 and 503: 501 is
            // downloaded, 502 was locked from another machine, and 503 has no files and was locked
            // here. Only 503 goes on to be given back.
            if (downloaded(locked->UtteranceID()) || HaveFilesNecessaryForTranscription(id, QString::number(locked->locationID())) ||
                !bfnLockedFromThisMachine(*locked))
                continue;
            // A fresh record is made from the number, location and document version, with status
            // and config file left empty.
            giveBack->Add(locked->UtteranceID(), locked->locationID(), QString(), QString(), locked->DocumentVersion());
            given += QStringLiteral(" ") + id;
        }
        // An empty collection ends here, so neither the log entry nor an unlock request is made
        // for nothing.
        if (giveBack->Count() == 0) return;
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Giving back what the lost create made, locked from this "
                                                                   "machine with nothing of it here:") + given,
                                     2);
        UnlockCollectionOfDictations(giveBack);
    });
}

}  // namespace QNMTState
