// The ends of the location lookup, the secure login and the certificate request: the
// connection is pointed at the location, and a login that went through caches it, so later
// requests for that location skip the lookup.
#include "../ServerLink.h"
#include "../ServletURLCache.h"
#include "../clsDatabaseRequest.h"

#include "platform/runtime/Convert.h"
#include "platform/xml/Dom.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

// Turns the server's answers about location and login into connection state. The location lookup
// reads the institution from the XML and fills m_objConnectionInfo; a secure login that succeeds
// then copies those values into the URL cache, so the lookup's values have to be in place before
// it. Failures go to a retry or close the request, except that a secure login error not worth
// repeating is stored in its request. The handlers that finish normally enable the request timer
// as their last step, which lets the dispatcher go on.
const QString kServletPath = QStringLiteral("/servlet/PenmanServlet");
const QString kDefaultTemplateChooser = QStringLiteral("NorvaneRealTime/QNNormals.jsp");

// Raises only when the element is absent. An element that is there but empty passes and gives an
// empty text, so a caller that needs a value has to test for it.
QString requiredChild(const xml::Node& institution, const char* name) {
    const xml::Node child = institution.selectSingleNode(QLatin1String(name));
    if (!child) rt::raise(rt::err::ObjectNotSet, QStringLiteral("The location information has no ") + QLatin1String(name));
    return child.text();
}

// An absent element and an empty one give the same empty string, so a caller's single isEmpty test
// picks the default for both.
QString optionalChild(const xml::Node& institution, const char* name) {
    const xml::Node child = institution.selectSingleNode(QLatin1String(name));
    return child ? child.text() : QString();
}

}  // namespace

void clsDatabaseRequest::m_Ir_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                const QString& xmlResponse) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.m_Ir_RetrievalComplete"));
    proc.topLevel([&] {
        if (bErrorsEncountered) {
            // The connection is needed only for the trace here; without it the retry or close
            // below still takes place.
            if (m_objConnectionInfo) {
                const QString realm = m_objConnectionInfo->Realm();
                GlobalTrace(proc.source(), QStringLiteral("Realm = ") + realm + QStringLiteral(", all servlets tried = ") +
                                               (ServerAllServletURL().AllURLsTried(realm) ? QStringLiteral("True")
                                                                                          : QStringLiteral("False")));
            }
            RetryOrCloseWith(errorMessage);
            return;
        }
        proc.step();
        if (!m_objConnectionInfo) rt::raise(rt::err::ObjectNotSet);
        xml::Document answer;
        if (!answer.loadXML(xmlResponse)) rt::raise(rt::err::TypeMismatch, QStringLiteral("The location information is not XML"));
        const xml::Node institution = answer.selectSingleNode(QStringLiteral("InfoResponse/Institution"));
        if (!institution) rt::raise(rt::err::ObjectNotSet, QStringLiteral("The location information names no institution"));
        proc.step();
        // Everything is read into locals before the first setter runs. A missing element or an
        // unusable number therefore raises while the connection still holds its former values as a
        // whole, not a mix of two locations.
        const qint16 locationID = rt::CInt(requiredChild(institution, "locationID"));
        const QString urlStem = requiredChild(institution, "urlStem");
        const qint16 institutionID = rt::CInt(requiredChild(institution, "institutionID"));
        const QString directory = requiredChild(institution, "directoryName");
        // Only the presence of the name is required; its text is not used.
        requiredChild(institution, "name");
        const QString url = requiredChild(institution, "url");
        const QString webPath = optionalChild(institution, "webPath");
        const QString chooser = optionalChild(institution, "realTimeTemplateChooser");
        // A blank url leaves the connection untouched, while the work list and the timer below are
        // still served.
        if (!url.trimmed().isEmpty()) {
            clsConnectInfo& connection = *m_objConnectionInfo;
            connection.SetCurrentDatabaseURL(url);
            connection.SetCurrentLocationID(locationID);
            // The location comes from the request itself, not from the answer; PutURLInCache later
            // passes it on with the rest.
            connection.SetCurrentLocation(m_sLocation);
            connection.SetCurrentUrlStem(urlStem);
            connection.SetInstitutionID(QString::number(institutionID));
            connection.SetInstitutionDirectory(directory);
            // Without a webPath the path is derived from the url: one ending in
            // "/app/servlet/PenmanServlet" leaves "/app", in whatever case the servlet part is
            // written. QString::remove changes its object, hence the copy.
            connection.SetRealTimePath(webPath.isEmpty() ? QString(url).remove(kServletPath, Qt::CaseInsensitive) : webPath);
            connection.SetRealTimeTemplateChooser(chooser.isEmpty() ? kDefaultTemplateChooser : chooser);
            GlobalTrace(proc.source(), QStringLiteral("Institution directory: ") + directory + QStringLiteral(", URL: ") + url +
                                           QStringLiteral(", template chooser: ") + connection.RealTimePath() +
                                           QLatin1Char('/') + connection.RealTimeTemplateChooser());
        }
        // Only an answer that was read moves the work list to its location.
        if (m_objWorkQueue) m_objWorkQueue->SetRetrieveLocation(locationID);
        RequiredServer().EnableRequestTimer();
    });
}

// Any error goes to RetryOrCloseWith, and the timer is then not enabled here. On success the
// completion action decides whether the server also counts as logged in.
void clsDatabaseRequest::m_Sp_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.m_Sp_RetrievalComplete"));
    proc.topLevel([&] {
        if (bErrorsEncountered) {
            GlobalTrace(proc.source(), QStringLiteral("Error returned: ") + errorMessage);
            RetryOrCloseWith(errorMessage);
            return;
        }
        GlobalTrace(proc.source(), QStringLiteral("Success"));
        ServerLink& server = RequiredServer();
        // Set before the timer is enabled, so that the next timed request already finds the login
        // state. Other completion actions leave that state alone.
        if (m_eCompletionAction == QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN) server.SetLoggedIn(true);
        server.EnableRequestTimer();
    });
}

// Copies the values as they stand in the connection info at the moment of the call, with the
// numeric location ID turned into text. Call it only once the connection describes the location
// that is to be cached.
void clsDatabaseRequest::PutURLInCache() {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.PutURLInCache"));
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Updating cached URLS"));
        proc.step();
        if (!m_objConnectionInfo) rt::raise(rt::err::ObjectNotSet);
        const clsConnectInfo& c = *m_objConnectionInfo;
        ServerURLCache().StoreEntry(c.Realm(), c.CurrentLocation(), c.CurrentDatabaseURL(), c.RealTimeTemplateChooser(),
                                    c.RealTimePath(), c.InstitutionID(), c.InstitutionDirectory(),
                                    QString::number(c.CurrentLocationID()), c.CurrentUrlStem());
    });
}

void clsDatabaseRequest::m_objSecureLogin_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                            const QString& xmlResponse) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.m_objSecureLogin_RetrievalComplete"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        // Empties only the location; the database URL and the paths stay in the connection info.
        const auto forget = [this] {
            if (m_objConnectionInfo) m_objConnectionInfo->SetCurrentLocation(QString());
        };
        // The answer is matched to a secure login request that is not yet completed. A missing
        // collection gives null too, and so shares the branch below.
        const auto request = m_colGenericRequests
                                 ? m_colGenericRequests->NextAction(DBR_REQUEST_TYPE::DBR_SECURELOGIN, REQUEST_STATE::NotCompleted)
                                 : nullptr;
        // With no request to hold the error, the text goes into the global message and the whole
        // request is closed.
        if (!request) {
            m_sGlobalErrorMessage = QStringLiteral("No free GenericRequest objects on return from SecureLogin request.");
            forget();
            CloseRequest();
            return;
        }
        // The collection needs no null test here, since a request was found in it.
        m_colGenericRequests->LogErrors(proc.source());
        if (bErrorsEncountered) {
            forget();
            GlobalTrace(proc.source(), QStringLiteral("Error returned: ") + errorMessage);
            // A server that does not know the secure login says so in these words; asking again would not help.
            const bool unknownRequest = errorMessage.contains(QStringLiteral("Class Request0012 not found"));
            // The unknown-class message itself contains "not found", so it has to be excluded
            // first or it would be retried. "File not found" and time-outs are retried; "Class
            // Request0012 not found" is not.
            if (!unknownRequest && (errorMessage.contains(QStringLiteral("not found"), Qt::CaseInsensitive) ||
                                    modQuillonClientUtils::bfnRequestTimeOutMessage(errorMessage))) {
                request->Clear();
                SetupRequestForRetry(errorMessage, request);
                return;
            }
            // A final error is kept in the request and control falls through to the timer, just as
            // after a success.
            request->ErrorMessages()->Add(errorMessage, QString());
            if (!unknownRequest) GlobalTrace(proc.source(), QStringLiteral("Non Request0012 error found: ") + errorMessage);
        } else {
            request->ResponseStrings()->Add(xmlResponse, QStringLiteral("1"));
            PutURLInCache();
            if (m_objConnectionInfo) m_objConnectionInfo->SetCurrentLocation(m_sLocation);
        }
        RequiredServer().EnableRequestTimer();
        GlobalTrace(proc.source(), QStringLiteral("frmTimer.tmrRequest.Enabled and Exiting Sub"));
    });
}

// Adds no steps of its own: connection info and URL cache are not touched in this handler.
void clsDatabaseRequest::m_objRequestCert_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                            const QString& xmlResponse) {
    // Its own words in the frame's texts: "… on return from RequestCert request."
    CompleteSingleAnswer(QStringLiteral("RequestCert"), DBR_REQUEST_TYPE::DBR_REQUESTCERTIFICATE, bErrorsEncountered,
                         errorMessage, xmlResponse);
}

}  // namespace ReqServer
