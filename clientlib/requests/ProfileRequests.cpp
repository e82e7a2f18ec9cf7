/*
 * The option profile is read or stored through two small posts that share one opening, built by
 * head from the values Init stored.
 */
#include "ProfileRequests.h"

namespace clientlib {

using trace::Procedure;

void ProfileRequest::Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password,
                          const QString& sLocationID) {
    m_sLocationID = sLocationID;
    storeConnection(servletURL, login, password);
}

// Both requests must start with these fields, so a change here alters fetching and storing alike.
QString ProfileRequest::head(ServletRequest request) {
    return servletRequestField(request) + QStringLiteral("&locationID=") + encode(m_sLocationID) +
           QStringLiteral("&transcriptionistLogin=") + encode(m_login);
}

bool clsGetOptions::GetOptions() {
    Procedure proc(ctx(), QStringLiteral("clsGetOptions.GetOptions"));
    return !handOver(proc, Reporting::Box,
                     [&] { post(head(ServletRequest::OptionsProfile), QStringLiteral("Error retrieving options profile.")); });
}

bool clsSendOptions::SendOptions(const QString& sXML) {
    Procedure proc(ctx(), QStringLiteral("clsSendOptions.SendOptions"));
    return !handOver(proc, Reporting::Box, [&] {
        // The profile XML is encoded because an entity such as "&amp;" would otherwise cut the
        // field short at its ampersand.
        post(head(ServletRequest::StoreOptionsProfile) + QStringLiteral("&profileData=") + encode(sXML),
             QStringLiteral("Error sending options profile."));
    });
}

}  // namespace clientlib
