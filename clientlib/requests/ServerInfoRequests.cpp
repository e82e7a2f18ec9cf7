#include "ServerInfoRequests.h"

#include "shared/enums/ServletRequests.h"

namespace clientlib {

using trace::Procedure;

void infoRetriever::Init(const QString& servletURL, const QString& institutionAlias, const QString& login,
                         const http::MaskedSecret& password) {
    m_institutionAlias = institutionAlias;
    storeConnection(servletURL, login, password);
}

bool infoRetriever::getWorkAsync() {
    Procedure proc(ctx(), QStringLiteral("infoRetriever.getWorkAsync"));
    return handOver(proc, Reporting::Box, [&] {
        // doDownload: the form builds the body and picks the prefix by the server's instance.
        quillonForm().getInstitutionInfo(m_servletURL, m_institutionAlias, m_login, m_password);
    });
}

void servletPinger::Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password) {
    storeConnection(servletURL, login, password);
}

bool servletPinger::pingServlet() {
    Procedure proc(ctx(), QStringLiteral("servletPinger.pingServlet"));
    return handOver(proc, Reporting::Box,
                    [&] { quillonForm().pingServlet(m_servletURL, m_login, m_password); });
}

void clsDownloadTime::Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password) {
    storeConnection(servletURL, login, password);
}

bool clsDownloadTime::GetTime() {
    Procedure proc(ctx(), QStringLiteral("clsDownloadTime.GetTime"));
    return handOver(proc, Reporting::Box,
                    [&] { post(servletRequestField(ServletRequest::ServerTime), QStringLiteral("Error retrieving time.")); });
}

}  // namespace clientlib
