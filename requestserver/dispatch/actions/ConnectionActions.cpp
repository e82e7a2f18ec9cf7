// The actions that find and reach the servlet and sign in: the location lookup, the ping,
// the certificate login, the certificate request and the template download time.
#include "ActionObject.h"

#include "clientlib/requests/LoginRequests.h"
#include "clientlib/requests/ServerInfoRequests.h"
#include "requestserver/dispatch/ActionTable.h"
#include "requestserver/dispatch/ServerLink.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer::actions {
namespace {

using clientlib::clsDownloadTime;
using clientlib::clsRequestCert;
using clientlib::clsSecureLogin;
using clientlib::infoRetriever;
using clientlib::servletPinger;

const QString kLoginNotStarted = QStringLiteral("Unspecified error trying to login to database");

// A login whose certificate cannot be had ends its request with the reason; nothing is sent
// without one.
QString certificateOf(clsDatabaseRequest& request) {
    request.CertificateFile();  // raises when the login cannot name the file
    const QString certificate = request.Certificate();
    if (certificate.isEmpty())
        rt::raise(rt::err::PathFileAccessError, QStringLiteral("The login certificate ") + request.CertificateFile() +
                                                    QStringLiteral(" could not be read or made."));
    return certificate;
}

void startLocationInfo(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<infoRetriever>(request, &infoRetriever::RetrievalComplete, &clsDatabaseRequest::m_Ir_RetrievalComplete, &olderAnswer<infoRetriever>);
    object.Init(connection.InformationURL(), request.Location(), connection.Transcriptionist(), connection.Password());
    traceRun(QStringLiteral("m_Ir.Init ") + connection.InformationURL() + QStringLiteral(", ") + request.Location() +
             QStringLiteral(", ") + connection.Transcriptionist());
    if (!object.getWorkAsync()) failWithMessage(request, QStringLiteral("Bad call to m_Ir.getWorkAsync()."));
}

// The ping's handler reads only its error text.
std::tuple<QString> pingAnswer(const servletPinger& object) { return {object.getErrorMessage()}; }

void startPing(clsDatabaseRequest& request) {
    if (RequiredServer().LoggedIn() && request.CompletionAction() == QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN) {
        traceRun(QStringLiteral("Discarding redundant login."));
        request.SetIgnore(true);
        request.CloseRequest();
        return;
    }
    const auto& connection = connectionOf(request);
    auto& object = hold<servletPinger>(request, &servletPinger::RetrievalComplete,
                                       &clsDatabaseRequest::m_Sp_RetrievalComplete, &pingAnswer);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password());
    traceRun(QStringLiteral("m_Sp.Init ") + connection.CurrentDatabaseURL() + QStringLiteral(", ") +
             connection.Transcriptionist());
    if (!object.pingServlet()) rt::raise(-1, kLoginNotStarted);
}

void startSecureLogin(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsSecureLogin>(request, &clsSecureLogin::RetrievalComplete, &clsDatabaseRequest::m_objSecureLogin_RetrievalComplete, &olderAnswer<clsSecureLogin>);
    takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_SECURELOGIN);
    if (const auto generic = request.GenericRequests()) generic->LogErrors(QStringLiteral("Running DBR_SECURELOGIN"));
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password());
    traceRun(QStringLiteral("m_objSecureLogin.Init ") + connection.CurrentDatabaseURL() + QStringLiteral(", ") +
             connection.Transcriptionist());
    if (!object.pingServlet(certificateOf(request))) rt::raise(-1, kLoginNotStarted);
}

void startRequestCertificate(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsRequestCert>(request, &clsRequestCert::RetrievalComplete, &clsDatabaseRequest::m_objRequestCert_RetrievalComplete, &smallAnswer<clsRequestCert>);
    const auto generic = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_REQUESTCERTIFICATE);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(),
                locationOf(request));
    const QString certificate = certificateOf(request);
    const QString firstName = parameterOf(generic, QStringLiteral("firstName"));
    const QString lastName = parameterOf(generic, QStringLiteral("lastName"));
    const QString reason = parameterOf(generic, QStringLiteral("reason"));
    const QString email = parameterOf(generic, QStringLiteral("emailAddress"));
    if (object.SendRequest(certificate, firstName, lastName, reason, email))
        failWithMessage(request, QStringLiteral("Bad call to objRequestCert.SendRequest."));
}

void startTemplateDownloadTime(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsDownloadTime>(request, &clsDownloadTime::RetrievalComplete, &clsDatabaseRequest::m_objTemplateDownloadTime_RetrievalComplete, &smallAnswer<clsDownloadTime>);
    takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_TEMPLATEDOWNLOADTIME);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password());
    traceRun(QStringLiteral("m_objTemplateDownloadTime.Init ") + connection.CurrentDatabaseURL() +
             QStringLiteral(", ") + connection.Transcriptionist());
    if (!object.GetTime()) failWithMessage(request, QStringLiteral("Bad call to m_objTemplateDownLoadTime.GetTime()."));
}

const ActionRegistration kLocationInfo(DBR_REQUEST_TYPE::DBR_GETLOCATIONINFO, startLocationInfo);
const ActionRegistration kPing(DBR_REQUEST_TYPE::DBR_PINGSERVLET, startPing);
const ActionRegistration kSecureLogin(DBR_REQUEST_TYPE::DBR_SECURELOGIN, startSecureLogin);
const ActionRegistration kRequestCertificate(DBR_REQUEST_TYPE::DBR_REQUESTCERTIFICATE, startRequestCertificate);
const ActionRegistration kTemplateDownloadTime(DBR_REQUEST_TYPE::DBR_TEMPLATEDOWNLOADTIME, startTemplateDownloadTime);

}  // namespace
}  // namespace ReqServer::actions
