// The actions on single dictation records: the patient, HL7, on-line and dictation searches,
// field and header updates, split, link, a new dictation, the gateway, and the deprecated
// properties update that refuses every call.
#include "ActionObject.h"

#include "clientlib/requests/RecordRequests.h"
#include "requestserver/dispatch/ActionTable.h"

namespace ReqServer::actions {
namespace {

using namespace clientlib;

void startPatientSearch(clsDatabaseRequest& request) {
    auto& object = holdInitialised<clsPatientSearch>(request, &clsPatientSearch::RetrievalComplete,
                                                     &clsDatabaseRequest::m_objSearchPatientInfo_RetrievalComplete);
    const auto g = takeGenericRequest(request, request.CurrentAction());
    const QStringList values = parameterValues(g, {"LastName", "MRN", "VisitCode"});
    if (object.GetPatientInfo(values[0], values[1], values[2]))
        failWithMessage(request, QStringLiteral("Bad call to GetPatientInfo"));
}

void startDictationUpdate(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsDictationUpdate>(request, &clsDictationUpdate::UpdateComplete,
                                            [](clsDatabaseRequest&, bool) {}, [](const clsDictationUpdate&) { return std::tuple<>(); });
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password());
}

void startUpdateField(clsDatabaseRequest& request) {
    auto& object = holdInitialised<clsUpdateField>(request, &clsUpdateField::UpdateComplete,
                                                   &clsDatabaseRequest::m_objUpdateField_UpdateComplete);
    const auto g = takeGenericRequest(request, request.CurrentAction());
    const QStringList values = parameterValues(g, {"utteranceID", "type", "value", "HoldNote"});
    if (object.UpdateField(locationOf(request), values[0], values[1], values[2], values[3]))
        failWithMessage(request, QStringLiteral("Bad call to UpdateField."));
}

void startHL7Search(clsDatabaseRequest& request) {
    auto& object = holdInitialised<clsHL7Search>(request, &clsHL7Search::RetrievalComplete,
                                                 &clsDatabaseRequest::m_objHL7Search_RetrievalComplete);
    const auto g = takeGenericRequest(request, request.CurrentAction());
    if (object.Search(locationOf(request), request.sfnHL7SearchParameterString(parametersOf(g))))
        failWithMessage(request, QStringLiteral("Bad call to HL7Search"));
}

void startGatewaySender(clsDatabaseRequest& request) {
    auto& object = holdInitialised<clsGatewaySender>(request, &clsGatewaySender::SendComplete,
                                                     &clsDatabaseRequest::m_objGatewaySender_SendComplete);
    const auto g = takeGenericRequest(request, request.CurrentAction());
    const QStringList values = parameterValues(g, {"utteranceID", "sClientTypeID", "sTarget", "sDoDistribute"});
    if (object.Send(locationOf(request), values[0], values[1], values[2], values[3]))
        failWithMessage(request, QStringLiteral("Bad call to GatewaySender.Send."));
}

void startSplit(clsDatabaseRequest& request) {
    auto& object = holdInitialised<clsSplitDictation>(request, &clsSplitDictation::ResponseComplete,
                                                      &clsDatabaseRequest::m_objSplitDictation_ResponseComplete, locationOf(request),
                                                      connectionOf(request).MachineID());
    const auto g = takeGenericRequest(request, request.CurrentAction());
    const QStringList values = parameterValues(g, {"utteranceID", "audioStart", "audioEnd"});
    if (object.SplitDictation(values[0], values[1], values[2]))
        failWithMessage(request, QStringLiteral("Bad call to SplitDictation."));
}

void startCreateDictation(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsCreateDictation>(request, &clsCreateDictation::RetrievalComplete,
                                            &clsDatabaseRequest::m_objCreateDictation_RetrievalComplete,
                                            &smallAnswer<clsCreateDictation>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(), locationOf(request));
    object.SetMachineID(connection.MachineID());
    if (object.CreateAudio()) failWithMessage(request, QStringLiteral("Bad call to CreateAudio."));
}

void startOnlineSearch(clsDatabaseRequest& request) {
    const auto g = takeGenericRequest(request, request.CurrentAction());
    auto& object = holdInitialised<clsOnlineSearch>(request, &clsOnlineSearch::RetrievalComplete,
                                                    &clsDatabaseRequest::m_objOnlineSearch_RetrievalComplete,
                                                    parameterOf(g, QStringLiteral("utteranceID")));
    if (object.GetSearchValues(parameterOf(g, QStringLiteral("paramString"))))
        failWithMessage(request, QStringLiteral("Bad call to getSearchValues."));
}

void startUpdateDictFields(clsDatabaseRequest& request) {
    const auto g = takeGenericRequest(request, request.CurrentAction());
    auto& object = holdInitialised<clsUpdateDictFields>(request, &clsUpdateDictFields::RetrievalComplete,
                                                        &clsDatabaseRequest::m_objUpdateDictFields_RetrievalComplete,
                                                        parameterOf(g, QStringLiteral("utteranceID")));
    if (object.UpdateDictFields(parameterOf(g, QStringLiteral("headerData"))))
        failWithMessage(request, QStringLiteral("Bad call to UpdateDictFields."));
}

void startDictationSearch(clsDatabaseRequest& request) {
    auto& object = holdInitialised<clsDictationProps>(request, &clsDictationProps::RetrievalComplete,
                                                      &clsDatabaseRequest::m_objDictationSearch_RetrievalComplete);
    if (object.Search(parameterOf(takeGenericRequest(request, request.CurrentAction()), QStringLiteral("searchParameters"))))
        failWithMessage(request, QStringLiteral("Bad call to SearchParameters."));
}

void startLink(clsDatabaseRequest& request) {
    auto& object = holdInitialised<clsLinkDictation>(request, &clsLinkDictation::RetrievalComplete,
                                                     &clsDatabaseRequest::m_objLinkDictation_RetrievalComplete, locationOf(request));
    const auto g = takeGenericRequest(request, request.CurrentAction());
    const QStringList values = parameterValues(g, {"utteranceID", "parentID"});
    if (object.Link(values[0], values[1]))
        failWithMessage(request, QStringLiteral("Bad call to LinkDictation."));
}

const ActionRegistration kPatientSearch(DBR_REQUEST_TYPE::DBR_SEARCHPATIENTINFO, startPatientSearch);
const ActionRegistration kDictationUpdate(DBR_REQUEST_TYPE::DBR_UPDATEDICTATIONPROPERTIES, startDictationUpdate);
const ActionRegistration kUpdateField(DBR_REQUEST_TYPE::DBR_UPDATEFIELD, startUpdateField);
const ActionRegistration kHL7Search(DBR_REQUEST_TYPE::DBR_HL7SEARCH, startHL7Search);
const ActionRegistration kGatewaySender(DBR_REQUEST_TYPE::DBR_GATEWAYSENDER, startGatewaySender);
const ActionRegistration kSplit(DBR_REQUEST_TYPE::DBR_SPLITDICTATION, startSplit);
const ActionRegistration kCreateDictation(DBR_REQUEST_TYPE::DBR_CREATEDICTATION, startCreateDictation);
const ActionRegistration kOnlineSearch(DBR_REQUEST_TYPE::DBR_SEARCHVALUES, startOnlineSearch);
const ActionRegistration kUpdateDictFields(DBR_REQUEST_TYPE::DBR_UPDATEDICTFIELDS, startUpdateDictFields);
const ActionRegistration kDictationSearch(DBR_REQUEST_TYPE::DBR_DICTATIONSEARCH, startDictationSearch);
const ActionRegistration kLink(DBR_REQUEST_TYPE::DBR_LINKDICTATION, startLink);

}  // namespace
}  // namespace ReqServer::actions
