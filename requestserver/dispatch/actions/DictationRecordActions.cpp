// The actions that read the server's record of the request's dictations: their header
// values (for templates, after a split and after a download) and their information with the pending note.
#include "ActionObject.h"

#include "clientlib/requests/DictationInfo.h"
#include "clientlib/requests/HeaderValues.h"
#include "requestserver/dispatch/ActionTable.h"

namespace ReqServer::actions {
namespace {

using clientlib::clsDictationInfo;
using clientlib::clsHeaderValues;

void startHeaderValues(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    traceRun(QStringLiteral("Retrieving headers for utterances: ") + dictationIDs(request));
    auto& object = hold<clsHeaderValues>(request, &clsHeaderValues::RetrievalComplete,
                                         &clsDatabaseRequest::m_objHeaderValues_RetrievalComplete, &answersOf<clsHeaderValues>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password());
    if (!object.GetHeader(dictationList(request))) failWithMessage(request, QStringLiteral("Bad call to getHeader."));
}

std::tuple<rt::VbArray<QString>, QHash<QString, QString>, qint16> infoAnswer(const clsDictationInfo& object) {
    return {object.getErrorMessages(), object.getHoldNotes().value_or(QHash<QString, QString>()), object.UtterancesCompleted()};
}

void startDictationInfo(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsDictationInfo>(request, &clsDictationInfo::RetrievalComplete,
                                          &clsDatabaseRequest::m_objDictationInfo_RetrievalComplete, &infoAnswer);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password());
    if (!object.getMultipleDictationsInfoAsync(dictationList(request)))
        failWithLog(request, QStringLiteral("Bad request for retrieving dictation info (updated pending note)"));
}

const ActionRegistration kTemplateRequest(DBR_REQUEST_TYPE::DBR_TEMPLATEREQUEST, startHeaderValues);
const ActionRegistration kTemplateForSplit(DBR_REQUEST_TYPE::DBR_TEMPLATEFORSPLIT, startHeaderValues);
const ActionRegistration kGetHeader(DBR_REQUEST_TYPE::DBR_GETHEADER, startHeaderValues);
const ActionRegistration kDictationInfo(DBR_REQUEST_TYPE::DBR_GETDICTATIONINFO, startDictationInfo);

}  // namespace
}  // namespace ReqServer::actions
