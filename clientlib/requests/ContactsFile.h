#pragma once
// The institution's whole contact list (request 206), one segment after another, each
// continuing after the last contact of the one before, until a segment holds none; the
// contacts of every segment are gathered into one contacts file, and the time of the list
// goes into Request206.ts in the application folder.
#include "FormHolder.h"

#include <QFile>

namespace clientlib {

class clsContactsFile : public FormHolder {
public:
    void Init(const QString& sServletURL, const QString& sLogin, const http::MaskedSecret& sPassword) {
        storeConnection(sServletURL, sLogin, sPassword);
    }
    // False once the first segment is asked for; True when the download did not start.
    bool GetFileAsync(const QString& sInstitutionID, const QString& sLocationID, const QString& sAppPath,
                      const QString& sVersionID, const QString& sRealm, const QString& doCompress = QStringLiteral("1"));
    const QString& errorMessage() const { return m_sErrorMessage; }

    com::Event<bool&> DownloadComplete;
    com::Event<> RequestTruncated;  // never raised

private:
    void quillonForm_BinaryReceived() override;
    void quillonForm_RequestError(QString& message) override;
    void GetFileSegment();
    QString CurrentFileSegmentName(const QString& doCompress) const;
    // The last contact of the segment; -1 when it has none or the server does not segment.
    qint32 GetLastContactIDInSegment(bool segmenting, const QString& segmentXml) const;
    void AppendFileSegmentToContacts();
    void WriteDownloadTimeStamp();
    void RaiseError(const QString& text);
    void closeContacts();

    QString m_sInstitutionID, m_sLocationID, m_sAppPath, m_sVersionID, m_sRealm, m_sDoCompress;
    QString m_sErrorMessage;
    qint16 m_nSegment = 0;
    qint32 m_lLastContactID = 0;
    QString m_root;
    QFile m_contacts;
};

}  // namespace clientlib
