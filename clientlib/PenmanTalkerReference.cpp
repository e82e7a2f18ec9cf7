// Ready-made requests for reference data, searches and measurements: location
// information (1), a dictation's template (205), the patient search (417), transcription
// metrics (210), the institution's lists (402) and the dictation properties the caller
// builds (421).
#include "ClientLibrary.h"
#include "ErrorTexts.h"
#include "PenmanTalkerInternal.h"

#include "shared/trace/modAppTrace.h"

namespace clientlib {

using trace::Procedure;

// Builds and sends form posts whose answers are lists, templates, search results and measurements.
// The methods share one path: beginRequest takes the prefix, address and login, the idle watch
// starts, execute sends the body and summary logs a form of it, with sensitive parts left out or
// masked in several places. The prefix given to beginRequest also heads later error texts. All of
// it runs inside guarded, which reports an exception through RaiseRuntimeError instead of letting
// it reach the caller. GetTranscriptionMeasures is the exception: it sends nothing and only raises
// an error.
void quillonPenmanTalker::getInstitutionInfo(const QString& URL, const QString& Institution, const QString& login,
                                             const http::MaskedSecret& password) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.getInstitutionInfo"));
    proc.setLine(0);
    guarded(proc, [&] {
        // Only the normal queue's server gives its login request a prefix of its own.
        const QString prefix = modAppTrace::ComponentName().endsWith(QLatin1Char('1'))
                                   ? QStringLiteral("Error retrieving institution info")
                                   : QString();
        if (!beginRequest(true, prefix, URL, login, password)) return;
        const QString body =
            servletRequestField(ServletRequest::InstitutionInfo) + QStringLiteral("&institutionAlias=") + encode(Institution);
        StartIdleWatch();
        // The appVersion field is sent but not logged, so the summary is shorter than the real
        // body.
        execute((body + QStringLiteral("&appVersion=1")).toUtf8(), kFormContentType);
        summary(proc, QStringLiteral("POST ") + body + QStringLiteral(", ") + kFormContentType);
    });
}

// The answer is read as text. The utterance number goes into the error prefix, so a failure for
// utterance 51 names "utterance 51".
void quillonPenmanTalker::getTemplateText(const QString& URL, qint32 LocationID, qint32 UtteranceID,
                                          const QString& login, const http::MaskedSecret& password,
                                          const std::optional<QVariant>& sNewXML) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.getTemplateText"));
    guarded(proc, [&] {
        proc.step();
        if (!beginRequest(true, QStringLiteral("Error retrieving template for utterance ") + decimal(UtteranceID), URL,
                          login, password))
            return;
        // Started before execute, so that the wait is watched from the moment the request goes
        // out.
        StartIdleWatch();
        QString body = servletRequestField(ServletRequest::TemplateText) + QStringLiteral("&locationID=") + decimal(LocationID) +
                       QStringLiteral("&utteranceID=") + decimal(UtteranceID);
        // A missing value and an empty one differ: without sNewXML the field is left out, while an
        // empty string still sends "&newXmlFormat=" with nothing after it.
        if (sNewXML) body += QStringLiteral("&newXmlFormat=") + encode(sNewXML->toString());
        proc.step();
        // m_sUseCustomDateFormat is appended as it stands, without encoding or a separator, so it
        // must be empty or bring its own leading "&". The summary does not show it.
        execute((body + m_sUseCustomDateFormat).toUtf8(), kFormContentType);
        summary(proc, QStringLiteral("POST ") + body + QStringLiteral(" ") + kFormContentType);
    });
}

// All three search fields are sent even when empty; a search by last name alone still carries
// "&medicalRecordNumber=" and "&visitCode=" without values.
void quillonPenmanTalker::GetPatientInfo(const QString& URL, const QString& login, const http::MaskedSecret& password,
                                         const QString& sLastName, const QString& sMRN, const QString& sVisitCode) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.GetPatientInfo"));
    guarded(proc, [&] {
        proc.step();
        if (!beginRequest(true, QStringLiteral("Error retrieving patient information "), URL, login, password)) return;
        StartIdleWatch();
        const QString body = servletRequestField(ServletRequest::PatientSearch) + QStringLiteral("&patientLastName=") + encode(sLastName) +
                             QStringLiteral("&medicalRecordNumber=") + encode(sMRN) + QStringLiteral("&visitCode=") +
                             encode(sVisitCode);
        proc.step();
        execute(body.toUtf8(), kFormContentType);
        // The body names a patient, so it passes through loggedBody, which masks such values below
        // heavy debug. A new field with patient details needs the same treatment.
        summary(proc, QStringLiteral("POST ") + loggedBody(body, ctx().appTrace().traceLevel));
    });
}

// The arguments are unnamed because none is used. The error goes out with number 0 and with
// whatever m_sErrorPrefix holds at the time, as no beginRequest has set one for this call.
void quillonPenmanTalker::GetTranscriptionMeasures(const QString&, const QString&, const http::MaskedSecret&, const QString&,
                                                   const QString&, const QString&, qint16) {
    RaiseRuntimeError(0, QStringLiteral("This method is deprecated,please don't use it"), m_sErrorPrefix,
                      QStringLiteral("in QuillonClientDLL.quillonPenmanTalker.GetTranscriptionMeasures."));
}

// The location and both dates are sent as the caller wrote them apart from encoding; neither their
// format nor their order is checked here.
void quillonPenmanTalker::GetTranscriptionMeasurements(const QString& URL, const QString& login, const http::MaskedSecret& password,
                                                       const QString& sLocationID, const QString& sStartDate,
                                                       const QString& sEndDate, qint16 mode) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.GetTranscriptionMeasurements"));
    guarded(proc, [&] {
        proc.step();
        if (!beginRequest(true, QStringLiteral("Error retrieving transcription metrics"), URL, login, password)) return;
        StartIdleWatch();
        // The mode is sent whatever its value, so 0 gives "&mode=0"; getFile, by contrast, leaves
        // out a mode that is not positive. Custom date formatting is fixed to Y here and does not
        // depend on m_sUseCustomDateFormat.
        const QString body = servletRequestField(ServletRequest::Metrics) + QStringLiteral("&locationID=") + encode(sLocationID) +
                             QStringLiteral("&transcriptionistLogin=") + encode(login) + QStringLiteral("&startDate=") +
                             encode(sStartDate) + QStringLiteral("&endDate=") + encode(sEndDate) +
                             QStringLiteral("&useCustomDateFormatting=Y&mode=") + decimal(mode);
        proc.step();
        execute(body.toUtf8(), kFormContentType);
        summary(proc, QStringLiteral("POST ") + body);
    });
}

// Fetches the lists as a compressed file written to sFileName. The unnamed fourth argument is
// ignored: the lists are chosen by application and institution alone. Logs and errors name this
// procedure GetListCompressed.
void quillonPenmanTalker::GetListsCompressed(const QString& URL, const QString& login, const http::MaskedSecret& password,
                                             const QString&, const QString& sInstitutionID, const QString& sApplication,
                                             const QString& sFileName, const QString& sCertificate) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.GetListCompressed"));
    guarded(proc, [&] {
        // With this flag false, a 200 answer goes to readFileAnswer, which writes to the path set
        // next; with true it would be collected as text and the path would not be used.
        m_bXMLResponse = false;
        m_sDownloadFilePath = sFileName;
        proc.step();
        if (!beginRequest(false, QStringLiteral("Error retrieving patient Voxlore lists"), URL, login, password)) return;
        StartIdleWatch();
        // The head ends right after "certificate=" so that the value can be put in when sending
        // and replaced when logging.
        const QString head = servletRequestField(ServletRequest::Lists) + QStringLiteral("&application=") + encode(sApplication) +
                             QStringLiteral("&institutionID=") + encode(sInstitutionID) +
                             QStringLiteral("&doCompress=1&certificate=");
        const QString tail = QStringLiteral("&transcriptionistLogin=") + encode(login);
        proc.step();
        execute((head + encode(sCertificate) + tail).toUtf8(), kFormContentType);
        // The certificate appears as "xxxx" at every trace level, unlike the values masked by
        // loggedBody, which heavy debug shows.
        summary(proc, QStringLiteral("POST ") + head + QStringLiteral("xxxx") + tail);
    });
}

// The text counterpart of GetListsCompressed: it sends the same kind of request without doCompress
// and certificate, and the answer is delivered as a string.
void quillonPenmanTalker::GetList(const QString& URL, const QString& login, const http::MaskedSecret& password,
                                  const QString& sDataTypes, const QString& sInstitutionID, const QString& sApplication) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.GetList"));
    guarded(proc, [&] {
        proc.step();
        if (!beginRequest(true, QStringLiteral("Error retrieving patient Voxlore lists"), URL, login, password)) return;
        StartIdleWatch();
        // Either the data types or the application is sent, not both. With an application given,
        // sDataTypes is dropped without notice; with an empty application the data types are sent
        // even if they are empty too.
        const QString body = servletRequestField(ServletRequest::Lists) +
                             (sApplication.isEmpty() ? QStringLiteral("&datatypeList=") + encode(sDataTypes)
                                                     : QStringLiteral("&application=") + encode(sApplication)) +
                             QStringLiteral("&institutionID=") + encode(sInstitutionID) +
                             QStringLiteral("&transcriptionistLogin=") + encode(login);
        proc.step();
        execute(body.toUtf8(), kFormContentType);
        summary(proc, QStringLiteral("POST ") + body);
    });
}

// Sends a body the caller has built completely. Nothing is added or encoded here, so it must
// already hold the request field and encoded values. proc belongs to the calling method, so errors
// and summaries carry that method's name.
void quillonPenmanTalker::postCallersBody(Procedure& proc, const QString& prefix, const QString& url,
                                          const QString& login, const http::MaskedSecret& password, const QString& body) {
    guarded(proc, [&] {
        proc.step();
        if (!beginRequest(true, prefix, url, login, password)) return;
        StartIdleWatch();
        proc.step();
        execute(body.toUtf8(), kFormContentType);
        // The caller's fields are not known here, so the body is logged only in its masked form.
        summary(proc, QStringLiteral("POST ") + loggedBody(body, ctx().appTrace().traceLevel));
    });
}

// sParmString is the whole body, so the request number in it, not this method, decides what the
// server does.
void quillonPenmanTalker::GetDictationProperties(const QString& URL, const QString& login, const http::MaskedSecret& password,
                                                 const QString& sParmString) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.GetDictationProperties"));
    postCallersBody(proc, QStringLiteral("Error retrieving dictation properties "), URL, login, password, sParmString);
}

// Differs from GetDictationProperties only in the error prefix and the logged name; whether
// something is read or changed depends on sParmString.
void quillonPenmanTalker::UpdateDictationProperties(const QString& URL, const QString& login, const http::MaskedSecret& password,
                                                    const QString& sParmString) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.UpdateDictationProperties"));
    postCallersBody(proc, QStringLiteral("Error updating dictation properties "), URL, login, password, sParmString);
}

}  // namespace clientlib
