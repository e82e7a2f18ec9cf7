/*
 * Declares an uploader that sends one file per call and answers through events; the connection and
 * the request form come from FormHolder.
 */
#pragma once
// One local file of any kind sent to the servlet as a multipart request 3.
#include "FormHolder.h"

namespace clientlib {

class binaryFileUploader : public FormHolder {
public:
    ~binaryFileUploader() override;
    void Init(const QString& servletURL, qint32 locationIdentifier, const QString& clientMachineName,
              const QString& login, const http::MaskedSecret& password, const QString& sInstitution,
              const QString& sTranscriptionist);
    bool putBinaryFile(const QString& filename, const QString& mimeType);
    // Empty until the object is initialised, so an empty text tells of no error only after Init.
    QString getErrorMessage() const { return m_bInitialized ? m_sErrorMessage : QString(); }
    const QString& UploadCandidate() const { return m_sUploadCandidate; }
    void SetUploadCandidate(QString value) { m_sUploadCandidate = std::move(value); }

    com::Event<QString&> StatusUpdate;
    // Carries True when an error text is held at the time of firing, False otherwise.
    com::Event<bool&> BinaryUploadComplete;

private:
    void quillonForm_RequestComplete(QString& responseString) override;
    void quillonForm_RequestError(QString& message) override;

    qint32 m_lLocationID = 0;
    QString m_sClientMachine, m_sInstitution, m_sTranscriptionist;
    QString m_sErrorMessage;
    QString m_sUploadCandidate;
};

}  // namespace clientlib
