/*
 * Two certificate requests are built as form bodies and posted over the connection that Init
 * stored. Each operation wraps its post in handOver, which tells whether the form took the
 * request. The two classes pass that result on in opposite senses, so callers must not treat them
 * alike.
 */
#include "LoginRequests.h"

#include "shared/enums/ServletRequests.h"
#include "shared/trace/modAppTrace.h"

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

void clsSecureLogin::Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password) {
    storeConnection(servletURL, login, password);
    GlobalTrace(QStringLiteral("clsSecureLogin.Init"), QStringLiteral("Exiting sub"));
}

bool clsSecureLogin::pingServlet(const QString& sCertificate) {
    Procedure proc(ctx(), QStringLiteral("clsSecureLogin.pingServlet"));
    // The result of handOver is returned as it is, so true means handed over. doPing does the
    // actual post inside it.
    return handOver(proc, Reporting::Box, [&] { doPing(sCertificate); });
}

void clsSecureLogin::doPing(const QString& sCertificate) {
    Procedure proc(QStringLiteral("clsSecureLogin.doPing"));
    proc.inner([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        proc.step();
        post(servletRequestField(ServletRequest::SecureLogin) + QStringLiteral("&certificate=") + encode(sCertificate) +
                 QStringLiteral("&application=Quillon"),
             QStringLiteral("Error logging in."));
    });
}

// Only the connection values take part in the request. The location is stored but is not among the
// fields SendRequest builds.
void clsRequestCert::Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password,
                          const QString& sLocationID) {
    m_sLocationID = sLocationID;
    storeConnection(servletURL, login, password);
}

bool clsRequestCert::SendRequest(const QString& sCertificate, const QString& sFirstName, const QString& sLastName,
                                 const QString& sReason, const QString& sEmailAddress) {
    Procedure proc(ctx(), QStringLiteral("clsRequestCert.SendRequest"));
    return !handOver(proc, Reporting::Log, [&] {
        // Each caller's value is encoded because the body is split at its separators: a reason of
        // "A&B" put in raw would end at "A" and start a new field named "B".
        post(servletRequestField(ServletRequest::RequestCertificate) + QStringLiteral("&application=Quillon&certificate=") +
                 encode(sCertificate) + QStringLiteral("&firstName=") + encode(sFirstName) + QStringLiteral("&lastName=") + encode(sLastName) +
                 QStringLiteral("&reason=") + encode(sReason) + QStringLiteral("&emailAddress=") + encode(sEmailAddress),
             QStringLiteral("Error sending certificate request."));
    });
}

}  // namespace clientlib
