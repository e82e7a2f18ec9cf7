// The actions of the QA and pending-reason review on the request's dictations: their grades
// sent and fetched, the pending-reason criteria and reasons, and the review permissions.
#include "ActionObject.h"
#include "Completions.h"

#include "clientlib/requests/DictationInfo.h"
#include "clientlib/requests/PendingReasonRequests.h"
#include "clientlib/requests/QAGradeRequests.h"
#include "requestserver/dispatch/ActionTable.h"

namespace ReqServer::actions {
namespace {

using clientlib::clsDownloadPRs;
using clientlib::clsDownloadQAG;
using clientlib::clsGetDictPermissions;
using clientlib::clsPRCriteria;
using clientlib::clsUploadQAGrades;

// A walk's errors, its answers and its count.
template <class T>
std::tuple<rt::VbArray<QString>, rt::VbArray<QString>, qint16> answersOf(T& object) {
    return {object.getErrorMessages(), object.getXMLResponses(), object.UtterancesCompleted()};
}

void startUploadQAG(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsUploadQAGrades>(request, RequestObject::UploadQAG, &clsUploadQAGrades::RetrievalComplete,
                                           &completions::uploadQAG, &walkAnswer<clsUploadQAGrades>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(),
                connection.DownloadPath());
    if (!object.UploadGrades(dictationList(request))) failWithLog(request, QStringLiteral("Bad request for uploading QAG XML."));
}

void startDownloadQAG(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsDownloadQAG>(request, RequestObject::DownloadQAG, &clsDownloadQAG::RetrievalComplete,
                                        &completions::downloadQAG, &answersOf<clsDownloadQAG>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(),
                workQueueOf(request).WorkQueueMode(), request.UseMTReview());
    if (!object.GetQAG(dictationList(request))) failWithLog(request, QStringLiteral("Bad request for retrieving QA QAG XML."));
}

void startPendingCriteria(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsPRCriteria>(request, RequestObject::PRCriteria, &clsPRCriteria::RetrievalComplete,
                                       &completions::prCriteria, &smallAnswer<clsPRCriteria>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password());
    if (object.GetPRCriteria()) failWithLog(request, QStringLiteral("Bad request for retrieving Pending Criteria"));
}

void startPendingReasons(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsDownloadPRs>(request, RequestObject::DownloadPRs, &clsDownloadPRs::RetrievalComplete,
                                        &completions::downloadPRs, &answersOf<clsDownloadPRs>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(),
                workQueueOf(request).WorkQueueMode());
    if (!object.DownloadPendingReasons(dictationList(request)))
        failWithLog(request, QStringLiteral("Bad request for retrieving Pending Reasons"));
}

std::tuple<rt::VbArray<QString>, qint16, completions::Notes> permissionsAnswer(const clsGetDictPermissions& object) {
    return {object.getErrorMessages(), object.UtterancesCompleted(),
            object.MTReviewCollection().value_or(completions::Notes())};
}

void startDictPermissions(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsGetDictPermissions>(request, RequestObject::GetDictPermissions,
                                               &clsGetDictPermissions::RetrievalComplete,
                                               &completions::dictPermissions, &permissionsAnswer);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password());
    if (!object.getPermissions(dictationList(request)))
        failWithLog(request, QStringLiteral("Bad request for retrieving Dictation Permissions"));
}

const ActionRegistration kUploadQAG(DBR_REQUEST_TYPE::DBR_UPLOADQAG, startUploadQAG);
const ActionRegistration kDownloadQAG(DBR_REQUEST_TYPE::DBR_DOWNLOADQAG, startDownloadQAG);
const ActionRegistration kPendingCriteria(DBR_REQUEST_TYPE::DBR_GETPENDINGCRITERIA, startPendingCriteria);
const ActionRegistration kPendingReasons(DBR_REQUEST_TYPE::DBR_DOWNLOADPENDINGREASONS, startPendingReasons);
const ActionRegistration kDictPermissions(DBR_REQUEST_TYPE::DBR_GETDICTPERMISSIONS, startDictPermissions);

}  // namespace
}  // namespace ReqServer::actions
