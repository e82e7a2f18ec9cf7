/*
 * Operations on single dictations and searches for them are turned into form posts, each over the
 * connection stored by Init. Nearly all go through handOver and negate its result, so true tells
 * the caller that nothing was sent. Several bodies end with the form's own custom date format
 * text, which is appended after the other fields. Some searches also take ready-made parameter
 * text from the caller, and they differ in who supplies the separator before it.
 */
#include "RecordRequests.h"

#include "FormBody.h"

#include "shared/trace/modAppTrace.h"

namespace clientlib {

using trace::Procedure;

namespace {
const QString kDeprecated = QStringLiteral("clsDictationUpdate is depricated! Don't use it!");
}

bool clsPatientSearch::GetPatientInfo(const QString& sLastName, const QString& sMRN, const QString& sVisitCode) {
    Procedure proc(ctx(), QStringLiteral("clsPatientSearch.GetPatientInfo"));
    // A search without any criterion ends here with true, the answer for nothing sent. The check
    // for m_bInitialized lets an uninitialised object go on to handOver even when all three values
    // are empty.
    if (sLastName.isEmpty() && sMRN.isEmpty() && sVisitCode.isEmpty() && m_bInitialized) return true;
    // The form encodes the three values.
    return !handOver(proc, Reporting::Box, [&] {
        quillonForm().GetPatientInfo(m_servletURL, m_login, m_password, sLastName, sMRN, sVisitCode);
    });
}

bool clsHL7Search::Search(const QString& LocationID, const QString& sDynamicParameters) {
    Procedure proc(ctx(), QStringLiteral("clsHL7Search.Search"));
    return !handOver(proc, Reporting::Box, [&] {
        // The caller's parameters are appended as given, so they must bring their own leading "&"
        // and be encoded already. With location 5, "name=x" would otherwise run into the value as
        // "locationID=5name=x".
        post(formBody(ServletRequest::Hl7Search, {{QStringLiteral("locationID"), LocationID}}) + sDynamicParameters +
                 quillonForm().GetuseCustomDateFormating(),
             QStringLiteral("Error performing HL7 search "));
    });
}

bool clsOnlineSearch::GetSearchValues(const QString& sParameterString) {
    Procedure proc(ctx(), QStringLiteral("clsOnlineSearch.GetSearchValues"));
    return !handOver(proc, Reporting::Box, [&] {
        // Here the separator is added, so sParameterString must start with a field name and not
        // with "&", unlike the text given to clsHL7Search::Search.
        post(formBody(ServletRequest::HeaderValues, {{QStringLiteral("utteranceID"), m_sUtteranceID}}) + QLatin1Char('&') +
                 sParameterString + quillonForm().GetuseCustomDateFormating(),
             QStringLiteral("Error retrieving the header value."));
    });
}

bool clsDictationProps::Search(const QString& sSearchParameters) {
    Procedure proc(ctx(), QStringLiteral("clsDictationProps.Search"));
    return !handOver(proc, Reporting::Box, [&] {
        // No separator is added after the request field, so sSearchParameters must begin with "&".
        post(servletRequestField(ServletRequest::DictationProperties) + sSearchParameters + quillonForm().GetuseCustomDateFormating(),
             QStringLiteral("Error attempting the dictation search."));
    });
}

bool clsDictationProps::GetProperties(const QString& sUtteranceID) {
    Procedure proc(ctx(), QStringLiteral("clsDictationProps.GetProperties"));
    return !handOver(proc, Reporting::Box, [&] {
        // This is the same request as Search, narrowed to one dictation: the other search fields
        // are sent too, but with empty values. Only utteranceID carries a criterion.
        const QString body =
            formBody(ServletRequest::DictationProperties, {{QStringLiteral("utteranceID"), sUtteranceID},
                           {QStringLiteral("confirmationNumber"), {}}, {QStringLiteral("patientLastName"), {}},
                           {QStringLiteral("medicalRecordNumber"), {}}, {QStringLiteral("visitCode"), {}},
                           {QStringLiteral("speakerLastName"), {}}, {QStringLiteral("speakerCode"), {}},
                           {QStringLiteral("fromMM"), {}}, {QStringLiteral("fromDD"), {}}, {QStringLiteral("fromYYYY"), {}},
                           {QStringLiteral("toMM"), {}}, {QStringLiteral("toDD"), {}}, {QStringLiteral("toYYYY"), {}},
                           {QStringLiteral("statusDescription"), {}}}) +
            quillonForm().GetuseCustomDateFormating();
        // The finished body goes through the form's own method for this request instead of post,
        // so the connection values are passed along explicitly.
        quillonForm().GetDictationProperties(m_servletURL, m_login, m_password, body);
    });
}

// Each member defined here raises error -1 with the same text, whatever its arguments. Even
// reading a result raises, so no part of the class can be used.
void clsDictationUpdate::Init(const QString&, const QString&, const http::MaskedSecret&) { rt::raise(-1, kDeprecated); }
bool clsDictationUpdate::UpdateDictationProperties(const QString&, const QString&) { rt::raise(-1, kDeprecated); }
QString clsDictationUpdate::xmlResponse() const { rt::raise(-1, kDeprecated); }
QString clsDictationUpdate::errorMessage() const { rt::raise(-1, kDeprecated); }
void clsDictationUpdate::SetErrorMessage(const QString&) { rt::raise(-1, kDeprecated); }

bool clsUpdateField::UpdateField(const QString& LocationID, const QString& UtteranceID, const QString& sType,
                                 const QString& sValue, const QString& sPendMsg) {
    Procedure proc(ctx(), QStringLiteral("clsUpdateField.UpdateField"));
    return !handOver(proc, Reporting::Box, [&] {
        QString prefix = sPendMsg;
        // The caller's pending message becomes the error text: "Unsuccessfully attempted to update
        // X" turns into "Error occurred while attempting to update X". The match is
        // case-sensitive, and a message without that phrase is used unchanged. The work is done on
        // a copy because the parameter is const.
        prefix.replace(QStringLiteral("Unsuccessfully attempted"), QStringLiteral("Error occurred while attempting"));
        post(formBody(ServletRequest::UpdateField, {{QStringLiteral("locationID"), LocationID},
                            {QStringLiteral("utteranceID"), UtteranceID},
                            {QStringLiteral("type"), sType},
                            {QStringLiteral("value"), sValue}}),
             prefix);
    });
}

// The optional pause stands outside handOver, so its box appears even when the request is then not
// handed over. The dictation comes from m_sUtteranceID, which must be set before the call, as it
// goes into both the body and the error text.
bool clsUpdateDictFields::UpdateDictFields(const QString& sHeaderData) {
    Procedure proc(ctx(), QStringLiteral("clsUpdateDictFields.UpdateDictFields"));
    // A developer's pause before the header goes.
    if (modAppTrace::LabTestSwitch(QStringLiteral("UpdateDictFields"), QStringLiteral("delayRequest222")))
        modAppTrace::MsgBox(QStringLiteral("Confirm sending Request 222"), 0);
    return !handOver(proc, Reporting::Box, [&] {
        post(formBody(ServletRequest::UpdateDictationFields,
                      {{QStringLiteral("utteranceID"), m_sUtteranceID}, {QStringLiteral("data"), sHeaderData}}) +
                 quillonForm().GetuseCustomDateFormating(),
             QStringLiteral("An error occurred while attempting to update header information for dictation ") +
                 m_sUtteranceID + QLatin1Char('.'));
    });
}

bool clsSplitDictation::SplitDictation(const QString& sUtteranceID, const QString& sAudioStart,
                                       const QString& sAudioEnd) {
    Procedure proc(ctx(), QStringLiteral("clsSplitDictation.SplitDictation"));
    return !handOver(proc, Reporting::Box, [&] {
        // Location, machine and login come from the object, while the dictation and the two audio
        // positions come from the call. The positions are sent as the caller wrote them, with no
        // check of their order or format.
        post(formBody(ServletRequest::SplitDictation, {{QStringLiteral("locationID"), m_sLocationID},
                            {QStringLiteral("clientMachine"), m_sMachineID},
                            {QStringLiteral("transcriptionistLogin"), m_login},
                            {QStringLiteral("utteranceID"), sUtteranceID},
                            {QStringLiteral("audioStart"), sAudioStart},
                            {QStringLiteral("audioEnd"), sAudioEnd}}),
             QStringLiteral("Error splitting dictation ") + sUtteranceID);
    });
}

// The order of the arguments matters: the first is the dictation to be linked and the second its
// parent. Neither is checked here for being empty or for being the same as the other.
bool clsLinkDictation::Link(const QString& sUtteranceID, const QString& sParentID) {
    Procedure proc(ctx(), QStringLiteral("clsLinkDictation.Link"));
    return !handOver(proc, Reporting::Box, [&] {
        post(formBody(ServletRequest::LinkDictations,
                      {{QStringLiteral("utteranceID"), sUtteranceID}, {QStringLiteral("parentID"), sParentID}}),
             QStringLiteral("Error linking dictations."));
    });
}

bool clsUttCloner::Clone(const rt::VbArray<QString>& sarrUtteranceID,
                         const rt::VbArray<WORKSTATUS_CLONE_ID>& earrWorkStatusID, qint32 lNumUtterances) {
    Procedure proc(ctx(), QStringLiteral("clsUttCloner.Clone"));
    // Sent with whatever connection Init stored: the form reports a missing one.
    return !startRequest(proc, [&] {
        // The count is sent as the caller gave it and is not taken from the array, so
        // lNumUtterances must agree with the number of pairs added below.
        QString body = formBody(ServletRequest::CloneDictations, {{QStringLiteral("locationID"), m_sLocationID},
                                      {QStringLiteral("utteranceCount"), QString::number(lNumUtterances)}});
        // Both bounds are included, and one index reads both arrays, so earrWorkStatusID must
        // cover the bounds of sarrUtteranceID. For bounds 1 to 2 the body gets utteranceID,
        // workStatusID, utteranceID, workStatusID. The field names repeat, so only their order
        // shows which status belongs to which dictation.
        for (qint32 i = sarrUtteranceID.LBound(); i <= sarrUtteranceID.UBound(); ++i)
            body += formFields({{QStringLiteral("utteranceID"), sarrUtteranceID(i)},
                                {QStringLiteral("workStatusID"), QString::number(qint32(earrWorkStatusID(i)))}});
        post(body, QStringLiteral("Error cloning utterances"));
    });
}

// No dictation is named, because the request is for a new one. Only the login and the machine
// stored in the object identify who asks.
bool clsCreateDictation::CreateAudio() {
    Procedure proc(ctx(), QStringLiteral("clsCreateDictation.CreateAudio"));
    return !handOver(proc, Reporting::Box, [&] {
        post(formBody(ServletRequest::CreateDictation, {{QStringLiteral("transcriptionistLogin"), m_login},
                            {QStringLiteral("clientMachine"), m_sMachineID}}) +
                 quillonForm().GetuseCustomDateFormating(),
             QStringLiteral("Error creating new dictation."));
    });
}

bool clsGatewaySender::Send(const QString& LocationID, const QString& UtteranceID, const QString& sClientTypeID,
                            const QString& sTarget, const QString& sDoDistribute) {
    Procedure proc(ctx(), QStringLiteral("clsGatewaySender.Send"));
    return !handOver(proc, Reporting::Box, [&] {
        QString body = formBody(ServletRequest::DistributeDictation, {{QStringLiteral("locationID"), LocationID},
                                      {QStringLiteral("utteranceID"), UtteranceID},
                                      {QStringLiteral("clientTypeID"), sClientTypeID}});
        // An empty target or doDistribute leaves its field out of the body instead of sending it
        // empty. The two are tested separately, so either can be sent without the other.
        if (!sTarget.isEmpty()) body += formFields({{QStringLiteral("target"), sTarget}});
        if (!sDoDistribute.isEmpty()) body += formFields({{QStringLiteral("doDistribute"), sDoDistribute}});
        post(body, QStringLiteral("Error sending dictation ") + UtteranceID + QStringLiteral(" to gateway."));
    });
}

}  // namespace clientlib
