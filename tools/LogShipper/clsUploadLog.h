#pragma once
// clsUploadLog: one file the uploader sends to the servlet as request 16: a log zipped and
// posted as a multipart upload, or an errors log condensed and posted as a form body.
// Status 200 is success, 202 a refusal that is not repeated, anything else a communications
// problem tried again, five attempts in all.
#include <QString>
#include <functional>
#include <memory>

class clsAppMachineInfo;
class clsHttpRequest;
namespace toolkit {
class clsUploadParams;
}

namespace logshipper {

class LaunchView;
class clsPriorityUploadNode;

class clsUploadLog {
public:
    static constexpr qint32 kAttempts = 5;

    QString Realm() const;
    const QString& AppPath() const { return m_appPath; }
    void setAppPath(const QString& v) { m_appPath = v; }
    QString Transcriptionist() const;
    QString Institution() const;
    const QString& eMailAddress() const { return m_eMailAddress; }
    void seteMailAddress(const QString& v) { m_eMailAddress = v; }
    bool IsErrorLog() const { return m_isErrorLog; }
    void setIsErrorLog(bool v) { m_isErrorLog = v; }
    bool PostSessionUpload() const { return m_postSession; }
    void setPostSessionUpload(bool v) { m_postSession = v; }
    const QString& PhoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString& v) { m_phoneNumber = v; }
    const QString& OriginalFileName() const { return m_originalFileName; }
    void setOriginalFileName(const QString& v) { m_originalFileName = v; }
    const QString& ZipFileName() const { return m_zipFileName; }
    void setZipFileName(const QString& v) { m_zipFileName = v; }
    const QString& password() const { return m_password; }
    void setPassword(const QString& v) { m_password = v; }
    const QString& PriorityConfigFile() const { return m_priorityConfigFile; }
    void setPriorityConfigFile(const QString& v) { m_priorityConfigFile = v; }
    const QString& ProblemDescriptionFile() const { return m_problemDescriptionFile; }
    void setProblemDescriptionFile(const QString& v) { m_problemDescriptionFile = v; }
    const QString& Login() const { return m_login; }
    void setLogin(const QString& v) { m_login = v; }
    const QString& ServletAddress() const { return m_servletAddress; }
    void setServletAddress(const QString& v) { m_servletAddress = v; }
    const QString& Description() const { return m_description; }
    void setDescription(const QString& v) { m_description = v; }
    // The path relative to the application folder: "<folder>/<name>", with
    // "PriorityUploads/" in front for a name holding "P_".
    static QString GetShortDirectory(const QString& sFilePath);
    void Init(const QString& sFilePath, std::shared_ptr<toolkit::clsUploadParams> objParameters,
              std::shared_ptr<clsAppMachineInfo> objMachineInfo);
    void SetLoginParameters(const QString& sLogin, const QString& sPassword, const QString& sServletAddress,
                            const QString& sUrl);
    bool HasAttachments() const { return m_hasAttachments; }
    void CheckAttachmentParameters(const clsPriorityUploadNode& objPriorityUploadNode);
    bool Compress();
    bool UploadErrors();
    bool UploadLog();
    const QString& URL() const { return m_url; }
    void setURL(const QString& v) { m_url = v; }
    void setSecure(bool secure) { m_secure = secure; }

    // Where ShowCaption and ShowError go; none leaves them unshown.
    void setView(LaunchView* view) { m_view = view; }
    const std::shared_ptr<toolkit::clsUploadParams>& parameters() const { return m_parameters; }

    // The errors upload's form body for a condensed errors text (every value encoded).
    QString sfnUploadErrorsParameters(const QString& sErrorsXML) const;

private:
    static QString GetDescription(const QString& sPath);
    // The attempts of one upload; send performs one request and gives the status.
    bool Upload(const QString& body, qint32 contentKind, const QString& successText,
                const std::function<qint32(clsHttpRequest&, QString&)>& send);

    QString m_appPath, m_eMailAddress, m_phoneNumber, m_originalFileName, m_zipFileName, m_password;
    QString m_priorityConfigFile, m_problemDescriptionFile, m_login, m_servletAddress, m_description, m_url;
    bool m_secure = true;
    bool m_isErrorLog = false;
    bool m_postSession = false;
    bool m_hasAttachments = false;
    std::shared_ptr<toolkit::clsUploadParams> m_parameters;
    std::shared_ptr<clsAppMachineInfo> m_machineInfo;
    LaunchView* m_view = nullptr;
};

}  // namespace logshipper
