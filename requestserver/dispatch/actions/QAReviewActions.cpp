// The actions of the QA and pending-reason review on the request's dictations: their grades
// sent and fetched, the pending-reason criteria and reasons, and the review permissions.
#include "ActionObject.h"

#include "clientlib/requests/DictationInfo.h"
#include "clientlib/requests/PendingReasonRequests.h"
#include "clientlib/requests/QAGradeRequests.h"
#include "clientlib/requests/QAReviewRequests.h"
#include "requestserver/dispatch/ActionTable.h"

namespace ReqServer::actions {
namespace {

using clientlib::clsAvgQAGrade;
using clientlib::clsDownloadPRs;
using clientlib::clsNumReviews;
using clientlib::clsQAGradeCriteria;
using clientlib::clsQAScore;
using clientlib::clsRDRReviewers;
using clientlib::clsRDRTranscriptionists;
using clientlib::clsRemoveQAReview;
using clientlib::clsDownloadQAG;
using clientlib::clsGetDictPermissions;
using clientlib::clsPRCriteria;
using clientlib::clsUploadQAGrades;

void startUploadQAG(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsUploadQAGrades>(request, &clsUploadQAGrades::RetrievalComplete,
                                           &clsDatabaseRequest::m_objUploadQAG_RetrievalComplete, &walkAnswer<clsUploadQAGrades>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(),
                connection.DownloadPath());
    if (!object.UploadGrades(dictationList(request))) failWithLog(request, QStringLiteral("Bad request for uploading QAG XML."));
}

void startDownloadQAG(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsDownloadQAG>(request, &clsDownloadQAG::RetrievalComplete,
                                        &clsDatabaseRequest::m_objDownloadQAG_RetrievalComplete, &answersOf<clsDownloadQAG>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(),
                workQueueOf(request).WorkQueueMode(), request.UseMTReview());
    if (!object.GetQAG(dictationList(request))) failWithLog(request, QStringLiteral("Bad request for retrieving QA QAG XML."));
}

// The reference lists of the review, each one request whose refusal is logged.
template <class T>
void startReviewList(clsDatabaseRequest& request, AnswerHandler handler, bool (T::*operation)(),
                     const char* refused) {
    auto& object = holdInitialised<T>(request, &T::RetrievalComplete, handler);
    if ((object.*operation)()) failWithLog(request, QString::fromLatin1(refused));
}

void startPendingCriteria(clsDatabaseRequest& request) {
    startReviewList(request, &clsDatabaseRequest::m_objPRCriteria_RetrievalComplete, &clsPRCriteria::GetPRCriteria,
                    "Bad request for retrieving Pending Criteria");
}

void startNumReviews(clsDatabaseRequest& request) {
    startReviewList(request, &clsDatabaseRequest::m_objNumReviews_RetrievalComplete, &clsNumReviews::GetNumReviewed,
                    "Bad request for number of reviewed dictations");
}

void startGradeCriteria(clsDatabaseRequest& request) {
    startReviewList(request, &clsDatabaseRequest::m_objQAGradeCriteria_RetrievalComplete,
                    &clsQAGradeCriteria::GetQAGradingCriteria, "Bad request for retrieving QA Grading Criteria");
}

void startRDRTranscriptionists(clsDatabaseRequest& request) {
    startReviewList(request, &clsDatabaseRequest::m_objRDRTranscriptionists_RetrievalComplete,
                    &clsRDRTranscriptionists::GetRDRTranscriptionists, "Bad request for retrieving RDR Transcriptionists");
}

void startRDRReviewers(clsDatabaseRequest& request) {
    startReviewList(request, &clsDatabaseRequest::m_objRDRReviewers_RetrievalComplete,
                    &clsRDRReviewers::GetRDRReviewers, "Bad request for retrieving RDR Reviewers");
}

void startQAScore(clsDatabaseRequest& request) {
    auto& object = holdInitialisedReading<clsQAScore>(request, &clsQAScore::RetrievalComplete,
                                                      &clsDatabaseRequest::m_objQAScore_RetrievalComplete,
                                                      &errorAnswer<clsQAScore>, locationOf(request));
    const auto g = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_QASCORE);
    const QStringList values = parameterValues(g, {"transcriptionistLogin", "utteranceID", "reviewScore", "reviewNote"});
    if (!object.SendScore(values[0], values[1], values[2], values[3]))
        failWithMessage(request, QStringLiteral("Bad call to QAScore."));
}

void startRemoveQAReview(clsDatabaseRequest& request) {
    auto& object = holdInitialisedReading<clsRemoveQAReview>(request, &clsRemoveQAReview::RequestComplete,
                                                             &clsDatabaseRequest::m_objRemoveQAReview_RequestComplete,
                                                             &errorAnswer<clsRemoveQAReview>, locationOf(request));
    const auto g = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_REMOVEQAREVIEW);
    const QStringList values = parameterValues(g, {"utteranceID", "reviewStatusID"});
    if (!object.RemoveReview(values[0], values[1]))
        failWithMessage(request, QStringLiteral("Bad call to RemoveQAReview."));
}

void startAverageScore(clsDatabaseRequest& request) {
    auto& object = holdInitialised<clsAvgQAGrade>(request, &clsAvgQAGrade::RetrievalComplete,
                                                  &clsDatabaseRequest::m_objAverageQAGrade_RetrievalComplete);
    const auto g = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_GETAVERAGESCORE);
    if (!g) return failWithLog(request, QStringLiteral("Unable to retrieve generic request object for clsAverageQAScore."));
    if (!object.GetAverageScore(parameterOf(g, QStringLiteral("ParmString"))))
        failWithLog(request, QStringLiteral("Bad request for retrieving average QA Score."));
}

void startPendingReasons(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsDownloadPRs>(request, &clsDownloadPRs::RetrievalComplete,
                                        &clsDatabaseRequest::m_objDownloadPRs_RetrievalComplete, &answersOf<clsDownloadPRs>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(),
                workQueueOf(request).WorkQueueMode());
    if (!object.DownloadPendingReasons(dictationList(request)))
        failWithLog(request, QStringLiteral("Bad request for retrieving Pending Reasons"));
}

std::tuple<rt::VbArray<QString>, qint16, QHash<QString, QString>> permissionsAnswer(const clsGetDictPermissions& object) {
    return {object.getErrorMessages(), object.UtterancesCompleted(),
            object.MTReviewCollection().value_or(QHash<QString, QString>())};
}

void startDictPermissions(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsGetDictPermissions>(request, &clsGetDictPermissions::RetrievalComplete,
                                               &clsDatabaseRequest::m_objGetDictPermissions_RetrievalComplete, &permissionsAnswer);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password());
    if (!object.getPermissions(dictationList(request)))
        failWithLog(request, QStringLiteral("Bad request for retrieving Dictation Permissions"));
}

const ActionRegistration kQAScore(DBR_REQUEST_TYPE::DBR_QASCORE, startQAScore);
const ActionRegistration kRemoveQAReview(DBR_REQUEST_TYPE::DBR_REMOVEQAREVIEW, startRemoveQAReview);
const ActionRegistration kNumReviews(DBR_REQUEST_TYPE::DBR_GETNUMREVIEWS, startNumReviews);
const ActionRegistration kGradeCriteria(DBR_REQUEST_TYPE::DBR_GETGRADECRITERIA, startGradeCriteria);
const ActionRegistration kRDRTranscriptionists(DBR_REQUEST_TYPE::DBR_GETRDRTRANSCRIPTIONISTS, startRDRTranscriptionists);
const ActionRegistration kAverageScore(DBR_REQUEST_TYPE::DBR_GETAVERAGESCORE, startAverageScore);
const ActionRegistration kRDRReviewers(DBR_REQUEST_TYPE::DBR_GETRDRREVIEWERS, startRDRReviewers);
const ActionRegistration kUploadQAG(DBR_REQUEST_TYPE::DBR_UPLOADQAG, startUploadQAG);
const ActionRegistration kDownloadQAG(DBR_REQUEST_TYPE::DBR_DOWNLOADQAG, startDownloadQAG);
const ActionRegistration kPendingCriteria(DBR_REQUEST_TYPE::DBR_GETPENDINGCRITERIA, startPendingCriteria);
const ActionRegistration kPendingReasons(DBR_REQUEST_TYPE::DBR_DOWNLOADPENDINGREASONS, startPendingReasons);
const ActionRegistration kDictPermissions(DBR_REQUEST_TYPE::DBR_GETDICTPERMISSIONS, startDictPermissions);

}  // namespace
}  // namespace ReqServer::actions
