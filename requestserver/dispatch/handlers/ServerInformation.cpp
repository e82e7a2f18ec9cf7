// The ends of the single-answer actions of the server information and the user's profile:
// one answer or one error into the action's generic request (or the request), a failure on
// the wire to the retry step.
#include "../ServerLink.h"
#include "../clsDatabaseRequest.h"
#include "CompletionSteps.h"

#include "platform/win/PrivateFiles.h"
#include "platform/xml/Dom.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"

#include <QDateTime>

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

// This is the common path of the single answers. In order, it finds the generic request, sends a
// time-out to the retry step, stores another error, or runs storeAnswer when there was none. The
// order matters: a time-out must be caught before it is stored as a final error. The body returns
// true at each of its ends, so a false from logged means that it broke off.
void clsDatabaseRequest::CompleteAnswer(const SingleAnswer& how, bool bErrorsEncountered, const QString& errorMessage,
                                        const std::function<void(clsGenericRequest&)>& storeAnswer) {
    Procedure proc(context(), how.caller);
    const bool handled = proc.logged([&] {
        const auto request = objfnHandleVanillaGenericRequest(how.caller, how.action);
        // Without a generic request there is no place for the answer or the error. The request is
        // closed here only when the handler gave a text for this case; with an empty one nothing
        // more is done.
        if (!request) {
            if (!how.internalError.isEmpty()) {
                m_sGlobalErrorMessage = how.internalError;
                modAppTrace::GlobalErrorsLog(proc.source(), how.internalError, 2);
                CloseRequest();
            }
            return true;
        }
        proc.step();
        // The text of the message alone decides what counts as a time-out, so it is tested as
        // received, before errorPrefix is put in front of it.
        if (bErrorsEncountered && how.retries && modQuillonClientUtils::bfnRequestTimeOutMessage(errorMessage)) {
            // Clearing comes before the retry is set up, so that what the failed attempt left does
            // not mix with the next one. A handler that needs the contents kept sets
            // clearsBeforeRetry to false.
            if (how.clearsBeforeRetry) request->Clear();
            SetupRequestForRetry(errorMessage, request);
            return true;
        }
        if (bErrorsEncountered) {
            GlobalTrace(how.caller, QStringLiteral("Error returned: ") + errorMessage);
            // The error goes to one of two places: the message of the whole request, or the error
            // list of this action alone. With the prefix "Options: " the error "No access" is kept
            // as "Options: No access" and also logged; with an empty prefix it is kept as it is
            // and not logged here.
            if (how.errorsInRequest) {
                m_sGlobalErrorMessage = how.errorPrefix + errorMessage;
                if (!how.errorPrefix.isEmpty()) modAppTrace::GlobalErrorsLog(proc.source(), m_sGlobalErrorMessage, 2);
            } else {
                request->ErrorMessages()->Add(errorMessage, QString());
            }
            // The handler's own step gets the message without the prefix. It runs before a
            // possible CloseRequest, while the records of the request can still be reached.
            if (how.onServerError) how.onServerError(*request, errorMessage);
            if (how.closesOnError) {
                CloseRequest();
                return true;
            }
        } else {
            // A raise from this step leaves the body before the timer is enabled and ends in
            // CloseAfterHandlerFailure. A step that wants the request to go on has to add to
            // ErrorMessages and return.
            storeAnswer(*request);
        }
        // This is reached after a stored answer and also after an error that does not close, so
        // one failed action does not hold up the request.
        RequiredServer().EnableRequestTimer();
        GlobalTrace(how.caller, QStringLiteral("Exiting sub."));
        return true;
    });
    // A failure of the handler itself ends the request, so the queue goes on.
    if (!handled) CloseAfterHandlerFailure(how.caller);
}

// Call this before the generic request is looked up, and return at once when it gives false, as
// the request is then already closed. It tests only that the collection exists; an empty one
// passes.
bool clsDatabaseRequest::bfnGenericRequestsHeld(const QString& sMessage) {
    if (m_colGenericRequests) return true;
    m_sGlobalErrorMessage = sMessage;
    CloseRequest();
    return false;
}

void clsDatabaseRequest::CloseAfterHandlerFailure(const QString& sCaller) {
    // A message set earlier is kept, since it tells more than this general one. Without one, the
    // caller "HL7Search" gives "Unexpected internal error while handling the answer of HL7Search".
    if (m_sGlobalErrorMessage.isEmpty())
        m_sGlobalErrorMessage = QStringLiteral("Unexpected internal error while handling the answer of ") + sCaller;
    CloseRequest();
}


// An error here becomes the message of the whole request, not an entry in the action's
// ErrorMessages. As no prefix is given, it is kept in the server's own words.
void clsDatabaseRequest::m_objGetOptions_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                           const QString& xmlResponse) {
    CompleteAnswer({.caller = QStringLiteral("GetOptions"), .action = DBR_REQUEST_TYPE::DBR_RETRIEVEOPTIONS,
                    .errorsInRequest = true},
                   bErrorsEncountered, errorMessage, steps::keepingAnswer(xmlResponse));
}

// The sending of options treats errors like their fetching, and the text the server replies with
// is kept for the poster as well.
void clsDatabaseRequest::m_objSendOptions_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                            const QString& xmlResponse) {
    CompleteAnswer({.caller = QStringLiteral("SendOptions"), .action = DBR_REQUEST_TYPE::DBR_SENDOPTIONS,
                    .errorsInRequest = true},
                   bErrorsEncountered, errorMessage, steps::keepingAnswer(xmlResponse));
}

void clsDatabaseRequest::m_objGetRelInfo_ResponseComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                          const QString& xmlResponse) {
    CompleteAnswer({.caller = QStringLiteral("clsDatabaseRequest.m_objGetRelInfo_ResponseComplete"),
                    .action = DBR_REQUEST_TYPE::DBR_GETCURRELINFO},
                   bErrorsEncountered, errorMessage, steps::keepingAnswer(xmlResponse));
}

// A time-out ends up in ErrorMessages and the timer is enabled, so the request goes on without
// metrics. Only a generic request that cannot be found closes it.
void clsDatabaseRequest::m_objTranscriptionMetrics_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                                     const QString& xmlResponse) {
    // The metrics are not asked for again: a time-out is stored like any failure.
    CompleteAnswer({.caller = QStringLiteral("clsDatabaseRequest.m_objTranscriptionMetrics_RetrievalComplete"),
                    .action = DBR_REQUEST_TYPE::DBR_GETTRANSCRIPTIONMETRICS, .retries = false,
                    .internalError = QStringLiteral("Unexpected internal error: Could not retrieve GenericRequest object when handling "
                                   "Transcription Metrics request.")},
                   bErrorsEncountered, errorMessage, steps::keepingAnswer(xmlResponse));
}

// The answer is not kept as it came but turned into one line of text first. The lambda refers to
// xmlResponse without copying it, which holds because CompleteAnswer runs the step before it
// returns; a step put off until later would need a copy, as in the search lists.
void clsDatabaseRequest::m_objTemplateDownloadTime_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                                     const QString& xmlResponse) {
    CompleteAnswer({.caller = QStringLiteral("clsDatabaseRequest.m_objTemplateDownloadTime_RetrievalComplete"),
                    .action = DBR_REQUEST_TYPE::DBR_TEMPLATEDOWNLOADTIME, .clearsBeforeRetry = false},
                   bErrorsEncountered, errorMessage, [&](clsGenericRequest& request) {
                       // A time that was read is never an empty text, so empty stands for failure.
                       // It becomes an error of this action, while a good time is stored under the
                       // key "1".
                       const QString time = ConstructTemplateDownloadTime(xmlResponse);
                       if (time.isEmpty())
                           request.ErrorMessages()->Add(QStringLiteral("Could not load XML document from request 9"), QString());
                       else
                           request.ResponseStrings()->Add(time, QStringLiteral("1"));
                   });
}

// The features go to disk and nothing is added to ResponseStrings. WriteAppFeaturesToDisk logs its
// own failure and returns nothing, so the action ends as answered even when the file could not be
// written.
void clsDatabaseRequest::m_objAppFeatures_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                            const QString& xmlResponse) {
    CompleteAnswer({.caller = QStringLiteral("clsDatabaseRequest.m_objAppFeatures_RetrievalComplete"),
                    .action = DBR_REQUEST_TYPE::DBR_GETAPPFEATURES,
                    .internalError = QStringLiteral("Unexpected internal error: Could not retrieve GenericRequest object when handling "
                                   "AppFeatures request.")},
                   bErrorsEncountered, errorMessage,
                   [&](clsGenericRequest&) { WriteAppFeaturesToDisk(QStringLiteral("AppConsoleFeatures"), xmlResponse); });
}

// Six child elements of InfoResponse are put together as one time. Year 2024, Month 3, Day 7, Hour
// 9, Minute 5 and Second 0 give "03/07/2024 09:05:00", with zeros filled in and the hours counted
// to 23.
QString clsDatabaseRequest::ConstructTemplateDownloadTime(const QString& xmlResponse) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.ContsructTemplateDownloadTime"));
    return proc.topLevel([&] {
        xml::Document document;
        // Text that does not parse and XML without an InfoResponse both lead to an empty node, and
        // so to the same error below.
        const xml::Node root = document.loadXML(xmlResponse) ? document.selectSingleNode(QStringLiteral("InfoResponse"))
                                                             : xml::Node();
        if (!root) rt::raise(-1, QStringLiteral("Error parsing time from request 009."));
        // A missing element raises with its name. Text that is no number gives 0, which as a year,
        // month or day makes the date invalid at the check below.
        const auto part = [&](const char* name) {
            const xml::Node child = root.selectSingleNode(QLatin1String(name));
            if (!child) rt::raise(rt::err::ObjectNotSet, QStringLiteral("The server time has no ") + QLatin1String(name));
            return child.text().trimmed().toInt();
        };
        proc.step();
        const QDateTime when(QDate(part("Year"), part("Month"), part("Day")), QTime(part("Hour"), part("Minute"), part("Second")));
        // The check catches parts that are numbers but make no time together, such as month 13, 30
        // February or hour 24.
        if (!when.isValid()) rt::raise(rt::err::TypeMismatch, QStringLiteral("The server time is no date and time"));
        const QString text = when.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        GlobalTrace(proc.source(), QStringLiteral("Time of template download is ") + text);
        return text;
    });
}

// The file name is made of the given name, the institution, the location and the realm, so each
// combination has its own file: AppConsoleFeatures for institution INST, location 12 and realm
// Main goes to AppConsoleFeatures_INST_12_Main.xml.
void clsDatabaseRequest::WriteAppFeaturesToDisk(const QString& sName, const QString& sXML) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.WriteAppFeaturesToDisk"));
    const bool written = proc.logged([&] {
        proc.step();
        if (!m_objConnectionInfo) rt::raise(rt::err::ObjectNotSet);
        const clsConnectInfo& c = *m_objConnectionInfo;
        const QString fileName = sName + QLatin1Char('_') + c.InstitutionID() + QLatin1Char('_') +
                                 QString::number(c.CurrentLocationID()) + QLatin1Char('_') + c.Realm() + QStringLiteral(".xml");
        // The institution comes from the server: its name stays one file of the application folder.
        if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
            rt::raise(rt::err::PathNotFound, QStringLiteral("Not a file name: ") + fileName);
        const QString path = modAppTrace::AppPath() + QLatin1Char('/') + fileName;
        GlobalTrace(proc.source(), QStringLiteral("Writing ") + sName + QStringLiteral(" to ") + path);
        xml::Document document;
        proc.step();
        // The XML is parsed before the file is touched, so an answer that is not well-formed
        // raises here and an earlier features file stays in use.
        if (!document.loadXML(sXML)) rt::raise(rt::err::TypeMismatch, document.parseError().reason);
        QString text = document.xml();
        // A declaration is added only when the parser's text has none, as a second one would make
        // the file malformed. It names no encoding, which in XML then means UTF-8 and so agrees
        // with toUtf8 below.
        if (!text.startsWith(QStringLiteral("<?xml"))) text.prepend(QStringLiteral("<?xml version=\"1.0\"?>\r\n"));
        if (!win::replaceFileAtomically(path, text.toUtf8())) rt::raise(rt::err::PathNotFound, QStringLiteral("Cannot write ") + path);
        return true;
    });
    // The log gets the length of the XML and not its contents: an answer of 5120 characters is
    // noted as "5120 characters".
    if (!written)
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Attempting to write the following XML:\r\n\r\n") +
                                                        QString::number(sXML.size()) + QStringLiteral(" characters"), 2);
}

}  // namespace ReqServer
