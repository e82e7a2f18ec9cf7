#pragma once
// One request posted to a request server's queue: its actions, run one per timer tick,
// what the caller gave with it, and what the server answered.
#include "RequestObjects.h"
#include "components/enums/QNMTRecords.h"
#include "shared/enums/RequestEnums.h"
#include "requestserver/record/clsStatusString.h"
#include "requestserver/requests/clsConnectInfo.h"
#include "requestserver/requests/clsRequestSpec.h"
#include "platform/runtime/VbArray.h"
#include "shared/trace/Procedure.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace xml {
class Document;
class Node;
}  // namespace xml

namespace ReqServer {

class clsDatabaseRequest : public InServer, public std::enable_shared_from_this<clsDatabaseRequest> {
public:
    clsDatabaseRequest();
    ~clsDatabaseRequest();

    void ConstructDescription();
    QString Description(DBR_REQUEST_STATE eState);
    QString sfnErrorMessagesAsOneString() const;
    const QString& ID() const { return m_sID; }
    void SetID(const QString& value) { m_sID = value; }
    void SetupRequestList(const std::optional<ActionList>& arrRequests);
    // The actions the request was posted with, in order.
    const ActionList& Actions() const { return m_arrRequests; }
    std::shared_ptr<clsUtterances> Utterances() const { return m_colUtterances; }
    void SetUtterances(std::shared_ptr<clsUtterances> value) { m_colUtterances = std::move(value); }
    // Starts the next action and returns without waiting for it.
    void Run();
    std::shared_ptr<clsConnectInfo> ConnectionInfo() const { return m_objConnectionInfo; }
    void SetConnectionInfo(std::shared_ptr<clsConnectInfo> value) { m_objConnectionInfo = std::move(value); }
    qint16 ActionsRemaining() const;
    std::shared_ptr<clsWorkQueue> WorkQueue() const { return m_objWorkQueue; }
    void SetWorkQueue(std::shared_ptr<clsWorkQueue> value) { m_objWorkQueue = std::move(value); }
    // Ends the request: the time-out monitor stops and the client receives the completion.
    void DeActivate();
    bool Active() const { return m_bActive; }
    void SetActive(bool value) { m_bActive = value; }
    bool ShowProgress() const { return m_bShowProgress; }
    void SetShowProgress(bool value) { m_bShowProgress = value; }
    const QString& Location() const { return m_sLocation; }
    void SetLocation(const QString& value) { m_sLocation = value; }
    const QString& GlobalErrorMessage() const { return m_sGlobalErrorMessage; }
    void SetGlobalErrorMessage(const QString& value) { m_sGlobalErrorMessage = value; }
    // The code goes to every dictation without an error text (saved at once); an upload
    // error's message goes to the last-error file of every dictation.
    void UpdateStatusCodes(UTTERANCE_STATUS_CODE eCode, const QString& sMsg);
    std::shared_ptr<clsGenericRequests> GenericRequests() const { return m_colGenericRequests; }
    void SetGenericRequests(std::shared_ptr<clsGenericRequests> value) { m_colGenericRequests = std::move(value); }
    bool Discardable() const { return m_bDiscardable; }
    void SetDiscardable(bool value) { m_bDiscardable = value; }
    QNC_COMPLETION_ACTION CompletionAction() const { return m_eCompletionAction; }
    void SetCompletionAction(QNC_COMPLETION_ACTION value) { m_eCompletionAction = value; }
    // Starts the route tracer for the failure once per request; later failures only log.
    void RunRouteProbe(const QString& sMessage);
    qint16 Retries() const { return m_nRetries; }
    // False makes the next communications failure final.
    void SetContinueRetries(bool value) { m_bContinueRetries = value; }
    // The action at the action index: while an action's completion runs, the one after it.
    DBR_REQUEST_TYPE CurrentActionID() const;
    QString ActionDescription(DBR_REQUEST_TYPE eAction) const;
    qint16 MaxRetries() const { return m_nMaxRetries; }
    void SetMaxRetries(qint16 value) { m_nMaxRetries = value; }
    bool IsVersionGraded() const { return m_bIsVersionGraded; }
    void SetIsVersionGraded(bool value) { m_bIsVersionGraded = value; }
    bool Ignore() const { return m_bIgnore; }
    void SetIgnore(bool value) { m_bIgnore = value; }
    // Cuts the request short: a new form handler, "Request truncated." and no actions left.
    void TruncateRequest();
    bool Truncated() const { return m_bTruncated; }
    const QString& SplitDictationID() const { return m_sSplitDictationID; }
    void SetSplitDictationID(const QString& value) { m_sSplitDictationID = value; }
    bool UsePendingReasons() const { return m_bUsePendingReasons; }
    void SetUsePendingReasons(bool value) { m_bUsePendingReasons = value; }
    bool UseMTReview() const { return m_bUseMTReview; }
    void SetUseMTReview(bool value) { m_bUseMTReview = value; }

    // ---- For the actions and their completion handlers inside the server.
    // Ends the action list so that the next tick completes the request.
    void CloseRequest();
    // True when every action of the request gives a lock back.
    bool UnlocksOnly() const;
    // The action started last.
    DBR_REQUEST_TYPE CurrentAction() const { return m_eCurrentAction; }
    // A get-next's refresh asks for as many more rows as the download folder keeps
    // dictations for other server addresses, since those rows are left out.
    qint16 RowsToAskFor() const;
    // The client-library object of a kind while its action runs; a late event of an
    // object no longer held must not reach the request.
    const com::ObjectPtr& RequestObjectOf(RequestObject kind) const { return m_objRequestObjects[size_t(kind)]; }
    void SetRequestObject(RequestObject kind, com::ObjectPtr object);
    void ResetRequestObjects();
    // The first generic request of the action not completed yet, marked completed; none
    // (the request then closed with the reason) when there is no collection or no such request.
    std::shared_ptr<clsGenericRequest> objfnHandleVanillaGenericRequest(const QString& sCaller,
                                                                        DBR_REQUEST_TYPE eAction);
    // What a single-answer action does with its end: a failure on the wire goes to the
    // retry path, a server error is stored (in the generic request, or in the request when
    // none), an answer is stored under "1"; the queue then goes on.
    void CompleteSingleAnswer(const QString& sCaller, DBR_REQUEST_TYPE eAction, bool bErrorsEncountered,
                              const QString& errorMessage, const QString& xmlResponse, bool errorsInRequest = false);
    // A communications failure or time-out of the running action: retried, asked about or final.
    void SetupRequestForRetry(const QString& sMessage, const std::shared_ptr<clsGenericRequest>& objGenericRequest);
    // Before the retry of an action that timed out part-way: the first nProcessed
    // dictations of its list take the status change and code (those without an error
    // text) and are marked done up to nActionIndex, so the retried action leaves them out.
    void MarkCompletedUtterances(qint16 nProcessed, qint16 nActionIndex, UTTERANCE_STATUS eStatChange,
                                 UTTERANCE_STATUS_CODE lStatusCode);
    // The status texts of a transfer, traced.
    void HandleStatus(const QString& sStatus);
    // The generic request's named values as "&name=value" pairs, values encoded.
    QString sfnHL7SearchParameterString(const clsParameters& parameters) const;
    static QString encode(const QString& text);
    // The review filters of a work-queue refresh, in this order.
    void GetRDRArgs(QString& sRDRTranscriptionist, QString& sIncludeViewing, QString& sIncludeViewed,
                    QString& sRDRReviewer);
    // The contact-list time-stamp file of the connection, and the time it holds (empty when
    // there is none or it holds no date).
    QString sfnTimeStampFile() const;
    QString sfnContactDeltaTimestamp() const;
    // The work-queue mode the source-control operations run in (Normal without a work queue).
    qint16 SourceControlMode() const;
    // The source-control operation of an action; none when the action sends nothing.
    std::optional<CONTROL_OPERATION> SourceControlOperation(DBR_REQUEST_TYPE eAction) const;
    // The dictation number of a record file name: after its last "_", less the extension.
    static QString sfnUtteranceFromFileName(const QString& name);
    // What a source-control operation sends besides the connection data and the list.
    struct SourceControlArguments {
        QString sHoldNote;
        QString sClientMachine;
        QString sPendedDictationOwnerID = QStringLiteral("-1");
    };
    // The source-control operation up to the start of its source controller: a check-in
    // first refreshes its dictation from the record file, moves the transcriptionist's note
    // into the pending note (a note makes it a check-in with pending note) and marks the
    // dictations as being checked in.
    SourceControlArguments PrepareSourceControl(CONTROL_OPERATION& eOperation);
    // The action table of the dispatcher: whether an action works on the request's dictations.
    static bool bfnUtteranceListNeeded(DBR_REQUEST_TYPE eAction);
    static bool bfnIsDownloadAction(DBR_REQUEST_TYPE eAction);
    // The dictation list of the running action, built by Run for an action that needs one.
    const std::vector<UtteranceInfo>& UtteranceList() const { return m_arrUtteranceInfo; }

    // ---- Completion handlers: each receives what its client-library object reports at the end.
    // The per-dictation error texts go on the records they name (by "utterance <id>" and
    // "documentversion=<v>"); bTimeout and the message report a communications failure among them.
    void HandleDictationListErrors(const rt::VbArray<QString>& sarrErrorMessages, DBR_REQUEST_TYPE eAction,
                                   bool& bTimeout, QString& sTimeoutMessage);
    // The same for an action on files: the texts go into the generic request, keyed by position,
    // up to the first communications failure.
    void HandleFileListErrors(const rt::VbArray<QString>& sarrErrorMessages, bool& bTimeout, QString& sTimeoutMessage,
                              const std::shared_ptr<clsGenericRequest>& objGenericRequest);
    // The new status text of every dictation without an error text.
    void ApplyStatusUpdates(UTTERANCE_STATUS eStatChange);
    static QString sfnStripUtteranceKeyFromError(const QString& sError);
    static QString GetDocVersionFromError(const QString& sError);
    static bool bfnAlreadyCheckedIn(const QString& sError);
    void m_Fup_UploadComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                              qint16 utterancesCompleted);
    void m_Fup_StatusUpdate(const QString& sStatus);
    void m_Wr_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    void m_Wr_StatusUpdate(const QString& sStatus);
    void m_Sc_RequestComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                              qint16 utterancesCompleted);
    void m_Sc_StatusUpdate(const QString& sStatus);
    void m_objLockedList_RequestComplete(bool bErrorsEncountered, const QString& errorMessage,
                                         const QString& xmlResponse);
    void m_Ir_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    // The ping's answer text is not read; a ping from login that went through logs the server in.
    void m_Sp_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage);
    void m_objSecureLogin_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                            const QString& xmlResponse);
    void m_objRequestCert_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                            const QString& xmlResponse);
    void m_Fud_DownloadComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                qint16 utterancesCompleted);
    void m_Fud_StatusUpdate(const QString& sStatus);
    void m_objDownloadText_DownloadComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                            qint16 utterancesCompleted);
    // answers: one per entry of the dictation list, empty where none arrived; undimensioned
    // when the object returned no answers at all.
    void m_objHeaderValues_RetrievalComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                             const rt::VbArray<QString>& xmlResponses, qint16 utterancesCompleted);
    // Decodes and converts the audio of every downloaded dictation of the list that has no
    // error; the checksum-failure text when one failed its check (the walk then stops).
    QString NormalizeDownloads(const std::shared_ptr<clsUtterances>& colUtterances);
    // The download folder and "Local_" + the dictation number: its files add their extension.
    QString sfnFileRootFromUtterance(const QString& sKey) const;
    bool bfnInUtteranceList(qint32 lUtteranceID) const;
    void m_objGetOptions_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    void m_objSendOptions_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    void m_objGetRelInfo_ResponseComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    void m_objTranscriptionMetrics_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                     const QString& xmlResponse);
    void m_objTemplateDownloadTime_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                     const QString& xmlResponse);
    void m_objAppFeatures_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    // The server time of the answer as "MM/DD/YYYY hh:nn:ss"; empty (the failure shown) when unreadable.
    QString ConstructTemplateDownloadTime(const QString& xmlResponse);
    // The answer as <name>_<institution>_<location ID>_<realm>.xml in the application folder.
    void WriteAppFeaturesToDisk(const QString& sName, const QString& sXML);
    // How a single-answer action completes: the words of its frame texts, whether a server
    // error is the request's, whether a failure on the wire is retried and the generic request
    // cleared first, and the internal-error close (none: leave at once).
    struct SingleAnswer {
        QString caller = {};
        DBR_REQUEST_TYPE action = DBR_REQUEST_TYPE::DBR_UPLOAD;
        bool errorsInRequest = false;
        // A server error the request keeps is this text followed by the server's, logged.
        QString errorPrefix = {};
        // A server error ends the request.
        bool closesOnError = false;
        // What else a server error leaves, after its text is stored.
        std::function<void(clsGenericRequest&, const QString&)> onServerError = {};
        bool retries = true;
        bool clearsBeforeRetry = true;
        QString internalError = {};
    };
    void CompleteAnswer(const SingleAnswer& how, bool bErrorsEncountered, const QString& errorMessage,
                        const std::function<void(clsGenericRequest&)>& storeAnswer);
    void m_objCreateDictation_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                const QString& xmlResponse);
    // The request's dictations become the one record of the server's row.
    void CreateSingleUtteranceCollectionFromXML(const QString& sXML);
    // The connection's location goes into the location URL cache.
    void PutURLInCache();
    // The login certificate of the connection's realm, login and location, made on first
    // use; empty (the failure shown) when it cannot be made or read.
    QString Certificate();
    QString CertificateFile() const;

    // ---- Reference lists: contacts, search lists, speakers and work types.
    void m_objContactsFile_DownloadComplete(bool bErrorsEncountered, const QString& errorMessage);
    void m_objContactChanges_DownloadComplete(bool bErrorsEncountered, const QString& errorMessage);
    void m_objGetListsCompressed_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                   const QString& xmlResponse);
    void m_objRetrieveSearchLists_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                    const QString& xmlResponse);
    void m_objRetrieveSpeakers_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                 const QString& xmlResponse);
    void m_objRetrieveWorkTypes_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                  const QString& xmlResponse);
    // The unpacked contact changes parsed and written back whole, their encoding declared.
    void RewriteContactChanges(const QString& sPath);

    // ---- Template documents and spelling dictionaries.
    void m_objTemplateDocList_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                const QString& xmlResponse);
    void m_objGetTemplateDocs_RetrievalComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages);
    void m_objGetTemplateDocs_DownloadStatus(const QString& sStatusMessage);
    // dictionariesFromXML: the object's file names of the answer (none when it lists none);
    // asking for them also records the answer's date in the list's flag file.
    void m_objDictionariesList_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                 const QString& xmlResponse,
                                                 const std::function<std::optional<QStringList>()>& dictionariesFromXML);
    void m_objDownloadDictionaries_RetrievalComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages);
    void m_objDownloadDictionaries_DownloadStatus(const QString& sStatusMessage);
    // The template list of a list answer; an entry whose name or folder would lead out of
    // its folder is left out, with its reason in refusals.
    std::shared_ptr<clsGenericFiles> ConstructTemplateList(const xml::Document& document, clsGenericRequest& refusals);
    static QString TemplateAttribute(const xml::Node& node, const QString& name);

    // ---- QA review and pending reasons.
    void m_objQAScore_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage);
    void m_objRemoveQAReview_RequestComplete(bool bErrorsEncountered, const QString& errorMessage);
    void m_objNumReviews_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    void m_objQAGradeCriteria_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                const QString& xmlResponse);
    void m_objRDRTranscriptionists_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                     const QString& xmlResponse);
    void m_objAverageQAGrade_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                               const QString& xmlResponse);
    void m_objRDRReviewers_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    void m_objPRCriteria_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    void m_objUploadQAG_RetrievalComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                          qint16 utterancesCompleted);
    void m_objDownloadQAG_RetrievalComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                            const rt::VbArray<QString>& xmlResponses, qint16 utterancesCompleted);
    void m_objDownloadPRs_RetrievalComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                            const rt::VbArray<QString>& xmlResponses, qint16 utterancesCompleted);
    // permissions: the answer of each dictation answered, keyed "<id>.<document version>".
    void m_objGetDictPermissions_RetrievalComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                                   qint16 utterancesCompleted, const QHash<QString, QString>& permissions);
    // The QA grades and pending reasons of the listed dictations, one file each.
    void WriteQAGFiles(const rt::VbArray<QString>& xmlResponses, qint16 utterancesCompleted);
    void WritePRFiles(const rt::VbArray<QString>& xmlResponses, qint16 utterancesCompleted);
    // The QAG file of a dictation whose grades the user may not see: an empty grade document.
    void CreateEmptyQAGFile(const QString& sUtteranceID);

    // ---- Dictation searches and updates.
    void m_objSearchPatientInfo_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                  const QString& xmlResponse);
    void m_objHL7Search_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    void m_objGatewaySender_SendComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    void m_objUpdateField_UpdateComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    void m_objOnlineSearch_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    void m_objDictationSearch_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                const QString& xmlResponse);
    void m_objUpdateDictFields_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                 const QString& xmlResponse);
    void m_objLinkDictation_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse);
    // holdNotes: the pending note of each dictation the server returned one for, by its number.
    void m_objDictationInfo_RetrievalComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                              const QHash<QString, QString>& holdNotes, qint16 utterancesCompleted);
    // The one dictation of an update: the first record by position; none without records.
    std::shared_ptr<clsUtteranceObject> firstDictation() const;
    // An error note on the dictation, saved to its record file at once.
    void UpdateHoldNote(clsUtteranceObject& objUtterance, const QString& sNote);

    // ---- Split and the single-dictation list.
    void m_objSplitDictation_ResponseComplete(bool bErrorsEncountered, const QString& errorMessage,
                                              const QString& xmlResponse);
    // The new part's number from the split answer stored in the generic request; empty (the
    // reason shown) when the answer names none.
    QString SplitID(clsGenericRequest& objGenericRequest);
    // The list of one dictation of the current location, at document version "0".
    static std::vector<UtteranceInfo> buildSingleFileRequestList(const QString& sUtteranceID, const QString& sLocationID);
    // The request's dictations become one record of that number and version.
    void CreateSingleUtteranceCollection(const QString& sUtteranceID, const QString& sDocumentVersion);

    // The longest a request the session may drop is retried when it has no limit of its own.
    static constexpr qint16 kUnlimitedRetriesBound = 5;
    // The retries a request may make: MaxRetries; when it says -1 (no limit), the bound for
    // a request the session may drop, and no bound for one it may not (an upload, an unlock,
    // a field update): that one goes on until the server answers again, or until the
    // shutdown tells it to stop.
    qint16 RetryLimit() const;
    static constexpr qint32 kRetryWaitMs = 5000;

private:
    // The location of the request is current or cached; else the location lookup runs first.
    bool chooseAction(trace::Procedure& proc);
    bool InstitutionURLExistsInCache(DBR_REQUEST_TYPE currentAction);
    // True when the information servlet changed.
    bool SetTheAllServletUrl(const QString& realm);
    void startAction(trace::Procedure& proc);
    qint32 lfnSetupUtteranceList();
    qint32 lfnEligibleSubmissions() const;
    bool bfnEligible(const clsUtteranceObject& record) const;
    // An eligible dictation goes into the list, and its number and own location into the text.
    bool AddUtteranceToList(const clsUtteranceObject& record, QString& listText);
    qint32 lfnSetupRDRUttList(qint16 asked);
    bool AlreadyDownloadedForRDR(const QString& utteranceID) const;
    // Before a check-out or a download: a dictation whose number the download folder keeps
    // for another server address takes no part, with the reason as its error.
    void MarkWorkKeptForOtherAddresses();
    // After a get-next's work list: the rows kept for other addresses left out, and no more
    // rows than the work query asked for.
    void DropWorkKeptForOtherAddresses(trace::Procedure& proc);
    // The address whose dictation the download folder keeps under this number, when its
    // record file names another than the current one; empty otherwise.
    QString KeptForAnotherAddress(qint32 utteranceID) const;
    // The request goes on with a new collection: empty, or holding only its last dictation.
    void ReInitUtteranceCol(bool keepLast);
    // The dictation as its record file holds it; when the file does not read, as its
    // backup holds it, or a record with only its number, in the first place of the request.
    std::shared_ptr<clsUtteranceObject> refreshForCheckIn(std::shared_ptr<clsUtteranceObject> record);
    bool replaceFirstDictation(const std::shared_ptr<clsUtteranceObject>& replacement, const QString& sConfigFile);
    void logRunError(const QString& text);
    void HandleStatusUpdate(const QString& sHandler, const QString& sStatus);
    void CreateCertificate() const;
    // The header-values file of each well-formed answer; a malformed one is its dictation's error.
    void PersistSuccessfullyRetrievedHeader(const rt::VbArray<QString>& xmlResponses, qint16 utterancesCompleted);
    static void WriteHeader(const QString& sFileRoot, const QString& sXML);
    // The record of entry index of the dictation list; none when the request does not hold it.
    std::shared_ptr<clsUtteranceObject> listedRecord(qint32 index) const;
    // The downloaded audio's conversion from its bytes, read once for the checksum and this.
    bool ConvertDownloadedAudio(clsUtteranceObject& record, const QString& root, QByteArrayView audio,
                                trace::Procedure& proc);
    // With pending reasons in use, an empty reasons file for each dictation that has none.
    void WritePendingReasonFiles();
    // The downloaded documents kept as they came, beside the ones the editor works on.
    void KeepDownloadedDocuments();
    // A list action's errors put on the dictations; true when a communications failure among
    // them handed the action to the retry step, after the dictations done before it took the
    // status change and code and beforeRetry ran.
    bool bfnRetriedAfterListErrors(const rt::VbArray<QString>& errorMessages, DBR_REQUEST_TYPE eAction,
                                   qint16 utterancesCompleted, UTTERANCE_STATUS eStatChange,
                                   UTTERANCE_STATUS_CODE lStatusCode, const std::function<void()>& beforeRetry = {});
    // A failure of an action without a generic request: retried when it was on the wire, else
    // the request ends with it.
    void RetryOrCloseWith(const QString& errorMessage);
    bool bfnRetriedAfterDownloadErrors(const rt::VbArray<QString>& errorMessages, qint16 utterancesCompleted);
    // The per-file errors of a template or dictionary download; a failure on the wire retries.
    void CompleteFileDownload(const QString& sCaller, DBR_REQUEST_TYPE eAction, bool bErrorsEncountered,
                              const rt::VbArray<QString>& errorMessages);
    void DownloadStatusToLogin(const QString& sHandler, const QString& sStatusMessage);
    // Whether the request has generic requests; else it ends with the message.
    bool bfnGenericRequestsHeld(const QString& sMessage);
    // A completion handler that failed ends its request, so the queue goes on.
    void CloseAfterHandlerFailure(const QString& sCaller);
    // One file per listed dictation of a QA-grade or pending-reason download: the answer of
    // the same index under the dictation's number and the extension.
    void WriteListedAnswers(const rt::VbArray<QString>& xmlResponses, qint16 utterancesCompleted, const QString& sExtension,
                            const QString& sWhat);
    void WriteDictationAnswer(const QString& sXML, const QString& sKey, const QString& sExtension);
    // The dictation a refusal to show its QA grades names; empty when none can be read.
    static QString sfnRefusedQAGDictation(const QString& sError);
    // In a debug build only: with the flag file present, a split failure chosen in a box.
    bool TestSplitRequiresExit(clsGenericRequest& objGenericRequest, const QString& xmlResponse);
    static QString GetCertificate(const QString& sPath);
    static void SafeMakeDir(const QString& sPath);
    // A high-priority refresh: whether the first dictation of the list is urgent enough.
    bool bfnFirstDictationHighEnough(trace::Procedure& proc) const;
    QString sfnUtteranceList() const;
    QString sfnSourceControlAction(DBR_REQUEST_TYPE eAction) const;
    QString firstUtteranceNumber() const;
    QString firstGenericParameter(const QString& name) const;
    QString reviewArgument(const std::shared_ptr<clsGenericRequest>& request, const char* parameter,
                           const char* fallback, const char* accessor);
    bool bfnRaiseCommunicationsWarning(QNC_COMPLETION_ACTION eAction);
    bool bfnRetrievingChangedHeader(QNC_COMPLETION_ACTION eAction);
    qint32 CommMessage(const QString& sMessage);
    // Ends the request after a failure of the running action with that failure as its error.
    void closeWithError(const QString& sMessage, bool probeRoute);
    void retryOrWarn(const QString& sMessage, const std::shared_ptr<clsGenericRequest>& objGenericRequest);
    void rewindForRetry(const std::shared_ptr<clsGenericRequest>& objGenericRequest);
    // A release at the exit that has not yet been sent again: it may be sent once more.
    bool bfnReleaseMayBeRetriedAtShutdown() const;
    // That release sent again after the retry wait.
    void RetryReleaseAtShutdown(const std::shared_ptr<clsGenericRequest>& objGenericRequest);
    // A release at the exit that the server refused for every dictation it holds is sent
    // again, as one that failed on the way is; true when it was.
    bool bfnRetriedRefusedRelease();

    QString m_sID;
    ActionList m_arrRequests;
    qint16 m_nNumRequests = 0;
    qint16 m_nCurrentRequest = 0;
    DBR_REQUEST_TYPE m_eCurrentAction = DBR_REQUEST_TYPE::DBR_UPLOAD;
    QString m_sLocation;
    std::shared_ptr<clsConnectInfo> m_objConnectionInfo;
    std::shared_ptr<clsUtterances> m_colUtterances;
    std::shared_ptr<clsWorkQueue> m_objWorkQueue;
    std::shared_ptr<clsGenericRequests> m_colGenericRequests;
    std::shared_ptr<clsStatusString> m_objStatusString;
    qint16 m_nRetries = 0;
    qint16 m_nMaxRetries = -1;
    bool m_bActive = false;
    bool m_bTruncated = false;
    bool m_bShowProgress = false;
    bool m_bDiscardable = false;
    QNC_COMPLETION_ACTION m_eCompletionAction = QNC_COMPLETION_ACTION::CA_UNDEFINED;
    QString m_sGlobalErrorMessage;
    bool m_bIgnore = false;
    bool m_bIsVersionGraded = false;
    bool m_bContinueRetries = true;
    bool m_bTraceRouteStarted = false;
    QString m_sSplitDictationID;
    bool m_bUsePendingReasons = false;
    bool m_bUseMTReview = false;
    QString m_sDescription;
    RequestObjectSlots m_objRequestObjects;
    std::vector<UtteranceInfo> m_arrUtteranceInfo;
};

}  // namespace ReqServer
