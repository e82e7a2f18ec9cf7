#pragma once
// clsUploadDump: sends one zip file of the dumps waiting for upload to the servlet as
// request 3, a multipart upload with the support address, a comment and file type 18.
// A refusal (202) is not repeated; other failures are, up to five attempts in all.
#include "shared/toolkit/clsParameter.h"

#include <QString>
#include <QtGlobal>
#include <vector>

class clsUploadDump {
public:
    const QString& AppPath() const { return m_appPath; }
    void setAppPath(const QString& value) { m_appPath = value; }
    const QString& Institution() const { return m_institution; }
    void setInstitution(const QString& value) { m_institution = value; }
    const QString& eMailAddress() const { return m_eMailAddress; }
    void seteMailAddress(const QString& value) { m_eMailAddress = value; }
    bool PostSessionUpload() const { return m_postSessionUpload; }
    void setPostSessionUpload(bool value) { m_postSessionUpload = value; }
    const QString& PhoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString& value) { m_phoneNumber = value; }
    const QString& ZipFileName() const { return m_zipFileName; }
    void setZipFileName(const QString& value) { m_zipFileName = value; }
    const QString& Password() const { return m_password; }
    void setPassword(const QString& value) { m_password = value; }
    const QString& Login() const { return m_login; }
    void setLogin(const QString& value) { m_login = value; }
    const QString& ServletAddress() const { return m_servletAddress; }
    void setServletAddress(const QString& value) { m_servletAddress = value; }
    const QString& Comment() const { return m_comment; }
    void setComment(const QString& value) { m_comment = value; }
    // The parent folder's name, "/" and the file name ("PriorityUploads/" in front for a
    // priority upload's "P_" file); in the plain case path becomes the parent's name.
    QString GetShortDirectory(QString& path);
    void SetLoginParameters(const QString& login, const QString& password, const QString& servletAddress,
                            const QString& url);
    // True when the servlet accepted the file; else Failure() says why (the servlet's reason
    // when it gave one).
    bool UploadDump();
    const QString& Failure() const { return m_failure; }
    const QString& URL() const { return m_url; }
    void setURL(const QString& value) { m_url = value; }

    // The server's port (443 unless a setting moves it).
    qint32 Port() const { return m_port; }
    void setPort(qint32 value) { m_port = value; }

private:
    using Parameters = std::vector<toolkit::clsParameter>;
    void ConstructUploadParameterList(Parameters& parameters) const;
    static void AddParamStruct(Parameters& parameters, const QString& name, const QString& value);

    QString m_appPath, m_institution, m_eMailAddress, m_phoneNumber, m_zipFileName, m_password, m_login,
        m_servletAddress, m_comment, m_url, m_failure;
    bool m_postSessionUpload = false;
    qint32 m_port = 443;
};
