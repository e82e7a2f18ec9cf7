#pragma once
// The current release information for a client version (request 4), the application
// features of the logged-in user (415) and the transcription metrics of a date range (210).
// Each operation answers True when nothing was sent (the request server's sense).
#include "ServerRequest.h"

namespace clientlib {

class clsGetCurRelInfo : public ServerRequest {
public:
    clsGetCurRelInfo() : ServerRequest(QStringLiteral("clsGetCurRelInfo"), Shape::Small) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password);
    bool GetCurRelInfo(const QString& sApplication, const QString& sMajorVersion, const QString& sMinorVersion,
                       const QString& sPatchNumber);
    const QString& xmlResponse() const { return m_sXMLResponse; }
    const QString& errorMessage() const { return m_sErrorMessage; }
    void SetErrorMessage(const QString& text) { m_sErrorMessage = text; }

    com::Event<bool&> ResponseComplete;

private:
    void raiseCompletion(bool errors) override { ResponseComplete.fire(errors); }
};

class clsAppFeatures : public SmallFormRequest {
public:
    clsAppFeatures() : SmallFormRequest(QStringLiteral("clsAppFeatures")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password);
    bool GetFeatureSettings();
};

class clsMetrics : public SmallFormRequest {
public:
    clsMetrics() : SmallFormRequest(QStringLiteral("clsMetrics")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, const QString& sLocationID);
    bool GetMetrics(const QString& sStartDate, const QString& sEndDate);
    void InitMetrics(const QString& servletURL, const QString& login, const http::MaskedSecret& password,
                     const QString& sLocationID, qint16 nMode);

private:
    QString m_sLocationID;
    qint16 m_nMode = 0;
};

}  // namespace clientlib
