// The actions that read or send the user's settings and the server's facts: the metrics,
// the current release, the options profile both ways and the application features.
#include "ActionObject.h"

#include "clientlib/requests/ProfileRequests.h"
#include "clientlib/requests/ReleaseRequests.h"
#include "requestserver/dispatch/ActionTable.h"

namespace ReqServer::actions {
namespace {

using clientlib::clsAppFeatures;
using clientlib::clsGetCurRelInfo;
using clientlib::clsGetOptions;
using clientlib::clsMetrics;
using clientlib::clsSendOptions;

void startMetrics(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsMetrics>(request, &clsMetrics::RetrievalComplete, &clsDatabaseRequest::m_objTranscriptionMetrics_RetrievalComplete, &smallAnswer<clsMetrics>);
    object.InitMetrics(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(),
                       locationOf(request), workQueueOf(request).WorkQueueMode());
    const auto generic = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_GETTRANSCRIPTIONMETRICS);
    const QString start = parameterOf(generic, QStringLiteral("startDate"));
    if (object.GetMetrics(start, parameterOf(generic, QStringLiteral("endDate"))))
        failWithMessage(request, QStringLiteral("Bad call to GetMetrics."));
}

void startCurrentRelease(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsGetCurRelInfo>(request, &clsGetCurRelInfo::ResponseComplete, &clsDatabaseRequest::m_objGetRelInfo_ResponseComplete, &smallAnswer<clsGetCurRelInfo>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password());
    const auto generic = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_GETCURRELINFO);
    const QString application = parameterOf(generic, QStringLiteral("application"));
    const QString major = parameterOf(generic, QStringLiteral("majorVersion"));
    const QString minor = parameterOf(generic, QStringLiteral("minorVersion"));
    const QString patch = parameterOf(generic, QStringLiteral("patchNumber"));
    if (object.GetCurRelInfo(application, major, minor, patch))
        failWithMessage(request, QStringLiteral("Bad call to GetCurRelInfo while retrieving current release info."));
}

void startGetOptions(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsGetOptions>(request, &clsGetOptions::RetrievalComplete, &clsDatabaseRequest::m_objGetOptions_RetrievalComplete, &smallAnswer<clsGetOptions>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(),
                locationOf(request));
    if (object.GetOptions()) failWithMessage(request, QStringLiteral("Bad call to GetOptions."));
}

void startSendOptions(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsSendOptions>(request, &clsSendOptions::RetrievalComplete, &clsDatabaseRequest::m_objSendOptions_RetrievalComplete, &smallAnswer<clsSendOptions>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(),
                locationOf(request));
    const auto generic = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_SENDOPTIONS);
    if (object.SendOptions(parameterOf(generic, QStringLiteral("optionsXML"))))
        failWithMessage(request, QStringLiteral("Bad call to SendOptions."));
}

void startAppFeatures(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsAppFeatures>(request, &clsAppFeatures::RetrievalComplete, &clsDatabaseRequest::m_objAppFeatures_RetrievalComplete, &smallAnswer<clsAppFeatures>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password());
    if (object.GetFeatureSettings()) failWithLog(request, QStringLiteral("Bad request for retrieving App Console Features"));
}

const ActionRegistration kMetrics(DBR_REQUEST_TYPE::DBR_GETTRANSCRIPTIONMETRICS, startMetrics);
const ActionRegistration kCurrentRelease(DBR_REQUEST_TYPE::DBR_GETCURRELINFO, startCurrentRelease);
const ActionRegistration kGetOptions(DBR_REQUEST_TYPE::DBR_RETRIEVEOPTIONS, startGetOptions);
const ActionRegistration kSendOptions(DBR_REQUEST_TYPE::DBR_SENDOPTIONS, startSendOptions);
const ActionRegistration kAppFeatures(DBR_REQUEST_TYPE::DBR_GETAPPFEATURES, startAppFeatures);

}  // namespace
}  // namespace ReqServer::actions
