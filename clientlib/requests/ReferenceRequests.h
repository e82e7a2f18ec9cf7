#pragma once
// Reference data of the institution: the pick lists (request 402, as XML or as an archive),
// the changes of the contact list since a time (207) and the template documents changed
// since a time (218). Each operation answers True when nothing was sent.
#include "ServerRequest.h"

namespace clientlib {

class clsRetrieveLists : public PropertyRequest {
public:
    clsRetrieveLists() : PropertyRequest(QStringLiteral("clsRetrieveLists")) {}
    // An application name asks for its lists in place of the data-type flags.
    bool GetList(const QString& sDataTypes, const QString& sInstitutionID, const QString& sApplication = {});
    // The archive goes to sFileName; the data-type flags are not sent.
    bool GetListsCompressed(const QString& sDataTypes, const QString& sInstitutionID, const QString& sApplication,
                            const QString& sFileName, const QString& sCertificate);

    com::Event<bool&> RetrievalComplete;
    com::Event<> RequestTruncated;  // never raised

private:
    void raiseCompletion(bool errors) override;
    void quillonForm_BinaryReceived() override;
    QString m_sFileName;
};

// The answer goes to ContactDeltas_<institution>_<location>_<realm> (.zip or .xml) in sAppPath.
class clsContactChanges : public ServerRequest {
public:
    clsContactChanges() : ServerRequest(QStringLiteral("clsContactChanges"), Shape::Small) {}
    void Init(const QString& sServletURL, const QString& sLogin, const http::MaskedSecret& sPassword) {
        storeConnection(sServletURL, sLogin, sPassword);
    }
    bool GetChangesAsync(const QString& sAppPath, const QString& sInstitutionID, const QString& sLocationID,
                         const QString& sRealm, const QString& sVersionID, const QString& sTimeStamp,
                         const QString& doCompress);
    const QString& errorMessage() const { return m_sErrorMessage; }

    com::Event<bool&> DownloadComplete;
    com::Event<> RequestTruncated;  // never raised

private:
    void raiseCompletion(bool errors) override;
    void quillonForm_BinaryReceived() override;
    QString m_sFileName;
};

class clsTemplateDocList : public SmallFormRequest {
public:
    clsTemplateDocList() : SmallFormRequest(QStringLiteral("clsTemplateDocList")) {}
    // Asks for the documents changed since an hour before sLastUpdated (a date and time).
    bool GetList(const QString& sLastUpdated);
};

}  // namespace clientlib
