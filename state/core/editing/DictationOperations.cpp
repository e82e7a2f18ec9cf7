// The single operations the editor asks of the state object: a new dictation, the online
// patient search, a lock, the link of two dictations and its candidates, and the dictation
// search. Each posts one request and its completion answers the editor with one event; an
// operation that could not post answers at once, so the editor never waits in vain.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/editing/OperationAnswers.h"
#include "state/core/StateTrace.h"

#include "requestserver/record/clsUtterances.h"
#include "requestserver/requests/clsGenericRequests.h"
#include "requestserver/requests/clsWorkQueue.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using followup::kSystemModal;
using A = DBR_REQUEST_TYPE;

namespace {

const QString kNotPosted = QStringLiteral("The request could not be sent: Quillon MT is working offline or the request "
                                          "queue refused it.");
constexpr qint32 kXPLMPromptOnUpload = 129;
const QString kSearchWarning = QStringLiteral("Online search posted on upload priority queue");

void trace4(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlHEAVYDEBUG);
}

}  // namespace

void clsStateMain::RegisterDictationOperations() {
    using CA = QNC_COMPLETION_ACTION;
    RouteCompletion(CA::CA_REQUESTCERTIFICATE, &clsStateMain::HandleCertificateRequest);
    RouteCompletion(CA::CA_CREATENEWDICTATION, &clsStateMain::HandleCreateNewDictation);
    RouteCompletion(CA::CA_LOSTCREATION, &clsStateMain::HandleLostCreationLookup);
    RouteCompletion(CA::CA_ONLINESEARCH, &clsStateMain::HandleOnlineSearchResults);
    RouteCompletion(CA::CA_LOCKDICTATION, &clsStateMain::HandleLockDictation);
    RouteCompletion(CA::CA_DOWNLOADLINKCANDIDATE, &clsStateMain::HandleDownloadLinkDictation);
    RouteCompletion(CA::CA_LINKDICTATION, &clsStateMain::HandleLinkDictation);
    RouteCompletion(CA::CA_DICTATIONSEARCH, &clsStateMain::HandleDictationSearch);
    // Nothing asks for a new-header update; its answer is read as any header update's.
    for (const CA action : {CA::CA_UPDATEDICTFIELDS, CA::CA_UPDATEDICTFIELDS_FORNEWHEADER})
        RouteCompletion(action, &clsStateMain::HandleUpdateDictFields);
    RouteCompletion(CA::CA_QASCORE, &clsStateMain::HandleQAScore);
    RouteCompletion(CA::CA_REMOVEQAREVIEW, &clsStateMain::HandleRemoveQAReview);
    RouteCompletion(CA::CA_LOADNOTIFICATION, &clsStateMain::HandleUtteranceLoadNotification);
    // The properties update is answered by nothing.
    SetCompletionHandler(CA::CA_UPDATEDICTATION, [](std::shared_ptr<clsDatabaseRequest>&) {});
}

QString clsStateMain::SessionLogin() const {
    const auto connection = ConnectionInfo();
    return connection ? connection->Transcriptionist() : m_sTranscriptionist;
}

qint32 clsStateMain::SessionLocationID() const {
    const auto connection = ConnectionInfo();
    return connection ? connection->CurrentLocationID() : 0;
}

// ---- A new dictation

void clsStateMain::PostCreateDictation() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostCreateDictation"));
    const bool bPosted = proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Location: ") + CurrentLocation() + QStringLiteral(". Login: ") + SessionLogin());
        proc.step();
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        spec->SetActions({qint32(A::DBR_CREATEDICTATION), qint32(A::DBR_DOWNLOAD), qint32(A::DBR_GETHEADER)});
        spec->SetMaxRetries(2);
        spec->SetShowProgress(false);
        spec->SetLocation(CurrentLocation());
        return PostDBR(spec, QNC_COMPLETION_ACTION::CA_CREATENEWDICTATION, DBRQUEUE::qNormal);
    });
    if (bPosted) return;
    trace2(proc.source(), QStringLiteral("Nothing was posted: raising NewDictationCreated()"));
    QString none;
    NewDictationCreated.fire(none);
}

void clsStateMain::HandleCreateNewDictation(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CreateNewDictation"));
    const bool bAnswered = proc.topLevel([&] {
        const auto records = objDatabaseRequest.Utterances();
        trace2(proc.source(), QStringLiteral("Entering sub"));
        QString errors = objDatabaseRequest.GlobalErrorMessage();
        // The server made the dictation checked out to this user: a create that failed on
        // the way gives it back at once, so no dictation stays locked to nobody's work.
        const auto giveBack = NewUtteranceCollection(DBRQUEUE::qUploadPriority);
        bool bNumbered = false;
        const auto failed = [&](const std::shared_ptr<ReqServer::clsUtteranceObject>& record) {
            AddToFailedDownloads(record);
            if (!giveBack || record->UtteranceID() <= 0) return;
            bNumbered = true;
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
                AddToDownloadedObjectList(record);
                m_bRapidCacheRefresh = false;
                QString file = sfnFileRootFromUtteranceID(QString::number(record->UtteranceID())) + QStringLiteral(".doc");
                trace2(proc.source(), QStringLiteral("Raising NewDictationCreated(") + file + QLatin1Char(')'));
                NewDictationCreated.fire(file);
            }
        } else if (!records) {
            trace2(proc.source(), QStringLiteral("colUtterances was not initialized prior to handling error in RequestBroker."));
        } else {
            for (const auto& record : records->NewEnum()) {
                failed(record);
                trace2(proc.source(), QStringLiteral("U%1Added to failed downloads.").arg(record->UtteranceID()));
            }
        }
        if (giveBack && giveBack->Count() > 0) UnlockCollectionOfDictations(giveBack);
        if (errors.isEmpty()) return true;
        // The answer may have been lost after the server made it, with its number.
        if (!bNumbered) PostLostCreationLookup();
        proc.step();
        modAppTrace::MsgBox(errors, kSystemModal);
        return false;
    });
    if (bAnswered) return;
    QString none;
    NewDictationCreated.fire(none);
}

// On the normal queue, behind every download asked for before it, so a dictation whose
// files are still on the way is in the downloaded list by then.
void clsStateMain::PostLostCreationLookup() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostLostCreationLookup"));
    proc.logged([&] {
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        followup::add(*spec, A::DBR_LOCKEDLIST);
        spec->SetActions({qint32(A::DBR_LOCKEDLIST)});
        spec->SetShowProgress(false);
        spec->SetLocation(CurrentLocation());
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_LOSTCREATION, DBRQUEUE::qNormal);
    });
}

void clsStateMain::HandleLostCreationLookup(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleLostCreationLookup"));
    proc.topLevel([&] {
        const auto generic = followup::take(objDatabaseRequest, A::DBR_LOCKEDLIST);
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
        const auto downloaded = [this](qint32 lUtteranceID) {
            if (!m_colDownloadedUtterances) return false;
            for (const auto& record : m_colDownloadedUtterances->NewEnum())
                if (record->UtteranceID() == lUtteranceID) return true;
            return false;
        };
        for (const auto& locked : colLockedList->NewEnum()) {
            const QString id = QString::number(locked->UtteranceID());
            if (downloaded(locked->UtteranceID()) || HaveFilesNecessaryForTranscription(id, QString::number(locked->locationID())) ||
                !bfnLockedFromThisMachine(*locked))
                continue;
            giveBack->Add(locked->UtteranceID(), locked->locationID(), QString(), QString(), locked->DocumentVersion());
            given += QStringLiteral(" ") + id;
        }
        if (giveBack->Count() == 0) return;
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Giving back what the lost create made, locked from this "
                                                                   "machine with nothing of it here:") + given,
                                     2);
        UnlockCollectionOfDictations(giveBack);
    });
}

// ---- The online patient search

void clsStateMain::PostOnlineSearch(const QString& sUtteranceID, const QString& sParameterString, bool bUseUploadQueue) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostOnlineSearch"));
    proc.topLevel([&] {
        const DBRQUEUE queue = bUseUploadQueue ? DBRQUEUE::qUploadPriority : DBRQUEUE::qHighPriority;
        if (bUseUploadQueue)
            if (auto* upload = Server(DBRQUEUE::qUploadPriority)) upload->SetAdditionalCommWarning(kSearchWarning);
        proc.step();
        auto spec = NewRequestSpec(queue);
        spec->SetActions({qint32(A::DBR_SEARCHVALUES)});
        spec->SetMaxRetries(0);
        spec->SetLocation(CurrentLocation());
        trace2(proc.source(), QStringLiteral("Sending Online Search request for utterance  ") + sUtteranceID);
        const auto generic = followup::add(*spec, A::DBR_SEARCHVALUES,
                                           {{sUtteranceID, QStringLiteral("utteranceID")},
                                            {sParameterString, QStringLiteral("paramString")},
                                            {bUseUploadQueue ? QStringLiteral("True") : QStringLiteral("False"),
                                             QStringLiteral("useUploadQueue")}});
        generic->SetTag(sUtteranceID);
        // Patients' names and numbers: only in the heavy-debug trace.
        trace4(proc.source(), QStringLiteral("Online Search Values Parameters: ") + sParameterString);
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_ONLINESEARCH, queue);
    });
}

void clsStateMain::HandleOnlineSearchResults(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleOnlineSearchResults"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        QString global = objDatabaseRequest.GlobalErrorMessage();
        if (!global.isEmpty()) {
            trace2(proc.source(), QStringLiteral(" Global Error Message = ") + global);
            bool bIsError = true;
            SearchResults.fire(global, bIsError);
            return;
        }
        proc.step();
        const auto generic = followup::take(objDatabaseRequest, A::DBR_SEARCHVALUES);
        if (followup::boolParameter(generic, QStringLiteral("useUploadQueue"), false))
            if (auto* upload = Server(DBRQUEUE::qUploadPriority)) upload->SetAdditionalCommWarning(QString());
        const QString id = followup::textParameter(generic, QStringLiteral("utteranceID"));
        if (id != m_sCurrentlyEditedUtterance) {
            trace2(proc.source(), QStringLiteral("Search results for utterance ") + id +
                                      QStringLiteral(" returned after the dictation had been closed"));
            return;
        }
        if (followup::errorCount(generic) > 0) trace2(proc.source(), QStringLiteral("Local Error Occurred = ") + followup::firstError(generic));
        proc.step();
        auto outcome = followup::errorCount(generic) > 0 ? operations::Outcome{followup::firstError(generic), true}
                                                         : operations::firstAnswer(generic, proc.line());
        SearchResults.fire(outcome.text, outcome.isError);
    });
}

// ---- The lock of one dictation

QString clsStateMain::PostSingleDictationRequest(const QString& sUtteranceID, const QString& sStatus, bool bLocalConfigFile,
                                                const QString& sDocumentVersion, const ReqServer::ActionList& actions,
                                                bool bWithWorkQueue, QNC_COMPLETION_ACTION eAction) {
    try {
        const qint32 number = operations::dictationNumber(sUtteranceID);
        const auto records = NewUtteranceCollection(DBRQUEUE::qHighPriority);
        const QString configFile =
            bLocalConfigFile ? sfnFileRootFromUtteranceID(QString::number(number)) + QStringLiteral(".cfg") : QString();
        records->Add(number, SessionLocationID(), sStatus, configFile, sDocumentVersion);
        auto spec = NewRequestSpec(DBRQUEUE::qHighPriority);
        if (bWithWorkQueue) {
            auto workQueue = NewWorkQueue(DBRQUEUE::qNormal);
            workQueue->SetWorkQueueMode(qint16(SourceControlWorkQueueMode()));
            spec->SetWorkQueue(workQueue);
        }
        spec->SetActions(actions);
        spec->SetUtterances(records);
        spec->SetShowProgress(false);
        spec->SetLocation(CurrentLocation());
        spec->SetMaxRetries(2);
        return PostDBR(spec, eAction, DBRQUEUE::qHighPriority) ? QString() : kNotPosted;
    } catch (const rt::Error& error) {
        return error.description();
    }
}

void clsStateMain::PostLockDictation(const QString& sUtteranceID) {
    const QString source = QStringLiteral("clsStateMain.PostLockDictation");
    trace2(source, QStringLiteral("Entering sub."));
    QString failure = PostSingleDictationRequest(sUtteranceID, QString(), false, QStringLiteral("1"),
                                                 {qint32(A::DBR_CHECKOUT)}, true, QNC_COMPLETION_ACTION::CA_LOCKDICTATION);
    if (failure.isEmpty()) return;
    trace2(source, QStringLiteral("RaiseEvent LockDictation ") + failure);
    LockDictation.fire(failure);
}

void clsStateMain::HandleLockDictation(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleLockDictation"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        QString global = objDatabaseRequest.GlobalErrorMessage();
        if (!global.isEmpty()) {
            trace2(proc.source(), QStringLiteral("GlobalErrorMessage = ") + global);
            LockDictation.fire(global);
            return;
        }
        proc.step();
        QString errors = operations::recordErrors(objDatabaseRequest, [&](const auto& record) {
            trace2(proc.source(), QStringLiteral("Local Error Occurred = ") + record->ErrorString());
        });
        trace2(proc.source(), errors.isEmpty() ? QStringLiteral("RaiseEvent LockDictation Completed Successfully")
                                               : QStringLiteral("RaiseEvent LockDictation ") + errors);
        LockDictation.fire(errors);
    });
}

// ---- The link of two dictations and the candidates' files

void clsStateMain::PostDownloadLinkDictation(const QString& sUtteranceID, const QString& sDocumentVersion) {
    const QString source = QStringLiteral("clsStateMain.PostDownloadLinkDictation");
    trace2(source, QStringLiteral("Entering sub."));
    QString failure = PostSingleDictationRequest(sUtteranceID, QStringLiteral("Temporary"), true, sDocumentVersion,
                                                 {qint32(A::DBR_GETHEADER), qint32(A::DBR_DOWNLOADTEXTFILES)}, false,
                                                 QNC_COMPLETION_ACTION::CA_DOWNLOADLINKCANDIDATE);
    if (failure.isEmpty()) return;
    trace2(source, QStringLiteral("RaiseEvent LinkDictationCandidate ") + failure);
    LinkDictationCandidate.fire(failure);
}

void clsStateMain::HandleDownloadLinkDictation(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleDownloadLinkDictation"));
    proc.topLevel([&] {
        const auto records = objDatabaseRequest.Utterances();
        trace2(proc.source(), QStringLiteral("Entering sub."));
        QString global = objDatabaseRequest.GlobalErrorMessage();
        if (!global.isEmpty()) {
            trace2(proc.source(), QStringLiteral("GlobalErrorMessage = ") + global);
            if (records)
                for (const auto& record : records->NewEnum()) AddToFailedDownloads(record);
            LinkDictationCandidate.fire(global);
        } else {
            proc.step();
            QString errors = operations::recordErrors(objDatabaseRequest, [&](const auto& record) {
                trace2(proc.source(), QStringLiteral("Local Error Occurred = ") + record->ErrorString());
                AddToFailedDownloads(record);
            });
            trace2(proc.source(), errors.isEmpty() ? QStringLiteral("RaiseEvent LinkDictationCandidate Completed Successfully")
                                                   : QStringLiteral("RaiseEvent LinkDictationCandidate ") + errors);
            LinkDictationCandidate.fire(errors);
        }
        trace2(proc.source(), QStringLiteral("Exiting sub"));
    });
}

void clsStateMain::PostLinkDictation(const QString& sUtteranceID, const QString& sParentID, bool bCheckOut) {
    trace::Procedure proc(QStringLiteral("clsStateMain.PostLinkDictation"));
    proc.inner([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        auto spec = NewRequestSpec(DBRQUEUE::qHighPriority);
        auto workQueue = NewWorkQueue(DBRQUEUE::qNormal);
        workQueue->SetWorkQueueMode(qint16(SourceControlWorkQueueMode()));
        proc.step();
        ReqServer::ActionList actions{qint32(A::DBR_LINKDICTATION)};
        std::shared_ptr<ReqServer::clsUtterances> records;
        if (bCheckOut) {
            actions.push_back(qint32(A::DBR_CHECKOUT));
            records = NewUtteranceCollection(DBRQUEUE::qNormal);
            auto* normal = Server(DBRQUEUE::qNormal);
            if (!normal) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
            auto parent = normal->NewUtteranceObject();
            parent->SetUtteranceID(operations::dictationNumber(sParentID));
            parent->SetlocationID(SessionLocationID());
            records->AddCompleteObject(parent, QStringLiteral("Dummy"));
        }
        trace2(proc.source(), QStringLiteral("Sending link dictation request"));
        followup::add(*spec, A::DBR_LINKDICTATION,
                      {{sUtteranceID, QStringLiteral("utteranceID")}, {sParentID, QStringLiteral("parentID")}});
        spec->SetWorkQueue(workQueue);
        spec->SetActions(actions);
        if (records) spec->SetUtterances(records);
        spec->SetLocation(CurrentLocation());
        spec->SetShowProgress(false);
        spec->SetMaxRetries(2);
        proc.step();
        if (PostDBR(spec, QNC_COMPLETION_ACTION::CA_LINKDICTATION, DBRQUEUE::qHighPriority)) return;
        QString failure = kNotPosted;
        bool bIsError = true;
        LinkDictation.fire(failure, bIsError);
    });
}

void clsStateMain::HandleLinkDictation(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleLinkDictation"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        const auto answer = [&](operations::Outcome outcome) { LinkDictation.fire(outcome.text, outcome.isError); };
        const QString global = objDatabaseRequest.GlobalErrorMessage();
        if (!global.isEmpty()) {
            trace2(proc.source(), QStringLiteral(" Global Error Message = ") + global);
            return answer({global, true});
        }
        // The check-out of the earlier dictation failed even when the server linked them.
        if (const auto records = objDatabaseRequest.Utterances(); records && records->Count() > 0) {
            const QString checkOut = records->NewEnum().front()->ErrorString();
            if (!checkOut.isEmpty()) {
                trace2(proc.source(), QStringLiteral("Utterance Checkout Error Message = ") + checkOut);
                return answer({checkOut, true});
            }
        }
        proc.step();
        const auto generic = followup::take(objDatabaseRequest, A::DBR_LINKDICTATION);
        if (followup::errorCount(generic) > 0) {
            trace2(proc.source(), QStringLiteral("Local Error Occurred = ") + followup::firstError(generic));
            return answer({followup::firstError(generic), true});
        }
        proc.step();
        answer(operations::firstAnswer(generic, proc.line()));
    });
}

// ---- The dictation search

void clsStateMain::PostDictationSearch(const QString& sSearchParameters) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostDictationSearch"));
    proc.topLevel([&] {
        auto spec = NewRequestSpec(DBRQUEUE::qHighPriority);
        spec->SetActions({qint32(A::DBR_DICTATIONSEARCH)});
        spec->SetMaxRetries(0);
        // Medical record numbers and names: only in the heavy-debug trace.
        trace4(proc.source(), QStringLiteral("Sending dictation search request  ") + sSearchParameters);
        followup::add(*spec, A::DBR_DICTATIONSEARCH, {{sSearchParameters, QStringLiteral("searchParameters")}})
            ->SetTag(sSearchParameters);
        const QString text = QStringLiteral("Dictation Search Value Parameters: ") + sSearchParameters;
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartHL7SearchRequest, text);
        trace4(proc.source(), text);
        spec->SetLocation(CurrentLocation());
        proc.step();
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_DICTATIONSEARCH, DBRQUEUE::qHighPriority);
    });
}

void clsStateMain::HandleDictationSearch(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleDictationSearch"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        const auto generic = followup::take(objDatabaseRequest, A::DBR_DICTATIONSEARCH);
        auto outcome = operations::errorOf(objDatabaseRequest, generic);
        if (outcome) {
            trace2(proc.source(), QStringLiteral("Error of the dictation search = ") + outcome->text);
        } else {
            // A paused session takes no answer; the user searches again.
            if (m_bUIDisabled) return;
            proc.step();
            outcome = operations::firstAnswer(generic, proc.line());
        }
        DictationSearchResults.fire(outcome->text, outcome->isError);
    });
}

}  // namespace QNMTState
