#include "ReleaseRequests.h"

#include "shared/enums/ServletRequests.h"

namespace clientlib {

using trace::Procedure;

void clsGetCurRelInfo::Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password) {
    storeConnection(servletURL, login, password);
}

bool clsGetCurRelInfo::GetCurRelInfo(const QString& sApplication, const QString& sMajorVersion,
                                     const QString& sMinorVersion, const QString& sPatchNumber) {
    Procedure proc(ctx(), QStringLiteral("clsGetCurRelInfo.GetCurRelInfo"));
    return !handOver(proc, Reporting::Box, [&] {
        post(servletRequestField(ServletRequest::ReleaseInfo) + QStringLiteral("&application=") + encode(sApplication) +
                 QStringLiteral("&majorVersion=") + encode(sMajorVersion) + QStringLiteral("&minorVersion=") + encode(sMinorVersion) +
                 QStringLiteral("&patchNumber=") + encode(sPatchNumber) + QStringLiteral("&transcriptionistLogin=") +
                 encode(m_login),
             QStringLiteral("Error retrieving current release information "));
    });
}

void clsAppFeatures::Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password) {
    storeConnection(servletURL, login, password);
}

bool clsAppFeatures::GetFeatureSettings() {
    Procedure proc(ctx(), QStringLiteral("clsAppFeatures.GetFeatureSettings"));
    // The prefix is the one of the request for the number of reviewed dictations.
    return !handOver(proc, Reporting::Log, [&] {
        post(servletRequestField(ServletRequest::FeatureSettings), QStringLiteral("Error retrieving number of reviewed dictations."));
    });
}

void clsMetrics::Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password,
                      const QString& sLocationID) {
    m_sLocationID = sLocationID;
    storeConnection(servletURL, login, password);
}

void clsMetrics::InitMetrics(const QString& servletURL, const QString& login, const http::MaskedSecret& password,
                             const QString& sLocationID, qint16 nMode) {
    m_nMode = nMode;
    Init(servletURL, login, password, sLocationID);
}

bool clsMetrics::GetMetrics(const QString& sStartDate, const QString& sEndDate) {
    Procedure proc(ctx(), QStringLiteral("clsMetrics.GetMetrics"));
    // The form builds request 210 and encodes its values.
    return !handOver(proc, Reporting::Box, [&] {
        quillonForm().GetTranscriptionMeasurements(m_servletURL, m_login, m_password, m_sLocationID, sStartDate,
                                                   sEndDate, m_nMode);
    });
}

}  // namespace clientlib
