#pragma once
// One synchronous HTTP exchange at a time on an internet session: connect with the user's
// login, open a GET or POST on a path, send a form body or a multipart upload, turn the
// status into a result and an error text, and save the answer's body to a file.
#include "clsInternetSession.h"
#include "HttpMultipart.h"
#include "platform/http/MaskedSecret.h"

#include <QObject>
#include <QString>
#include <memory>
#include <utility>

namespace http {
class Request;
}

class clsHttpRequest : public QObject {
    Q_OBJECT
public:
    clsHttpRequest();
    ~clsHttpRequest() override;

    void Init(std::shared_ptr<clsInternetSession> objInternetSession);
    void Connect();
    // "GET" (exactly) opens a GET and empties Parameters; anything else opens a POST.
    // A content type of 0 sends a form body, any other a multipart body.
    void OpenRequest(const QString& sRequestType, qint32 eContentType = 0);
    // The status (only 2xx is success) or an error number; sHttpError gets the failure text.
    qint32 SendRequest(QString& sHttpError, bool bLogRequest = false);
    void ReadFileFromURL(QString sUrl, const QString& sDownloadFilePath);
    // Saves the answer's body: written beside the file (mode 0600) and moved over it only
    // once complete, so a failed download leaves the file as it was.
    void DownloadFile(const QString& sFilePath, bool bTrackProgress = false);
    void CloseRequest();

    qint32 Port() const { return m_port; }
    void setPort(qint32 lNewValue) { m_port = lNewValue; }
    // Connecting, sending and receiving each, and (when set here, not left at 0) the whole
    // exchange, in milliseconds.
    qint32 TimeOut() const { return m_timeOut; }
    void setTimeOut(qint32 lNewValue) {
        m_timeOut = lNewValue;
        m_timeOutGiven = lNewValue != 0;
    }
    bool SSL() const { return m_ssl; }
    void setSSL(bool bNewValue) { m_ssl = bNewValue; }
    const http::MaskedSecret& password() const { return m_password; }
    void setPassword(const http::MaskedSecret& sNewValue) { m_password = sNewValue; }
    const QString& Login() const { return m_login; }
    void setLogin(const QString& sNewValue) { m_login = sNewValue; }
    const QString& SubDirectory() const { return m_subDirectory; }
    void setSubDirectory(const QString& sNewValue) { m_subDirectory = sNewValue; }
    // The body of a POST; a form body is sent as its UTF-8 text.
    const QString& Parameters() const { return m_parameters; }
    void setParameters(const QString& sNewValue);
    const QString& URL() const { return m_url; }
    void setURL(const QString& sNewValue) { m_url = sNewValue; }
    // An address's host part split for setURL and setPort: the port it names after its
    // last colon (1 to 65535), else 443.
    static std::pair<QString, qint32> HostAndPort(const QString& host);

    // Uploads the file with the fields (any collection whose items have sName and sValue)
    // as a multipart POST on the open request; -1 with sHttpError set when the file
    // cannot be read, else the result of SendRequest.
    template <class Fields>
    qint32 DoBinaryUpload(const Fields& colParams, const QString& uploadFileName, QString& sHttpError,
                          const QString& mimeType = {}) {
        multipart::Fields fields;
        for (const auto& item : colParams) fields.push_back(multipart::fieldOf(item));
        return uploadFile(fields, uploadFileName, sHttpError, mimeType);
    }

    bool EndRequest();

signals:
    void PercentDownloaded(qint16 nPercent);

private:
    void Fire_PercentDownloaded(qint16 nPercent) { emit PercentDownloaded(nPercent); }
    qint32 uploadFile(const multipart::Fields& fields, const QString& uploadFileName, QString& sHttpError,
                      const QString& mimeType);
    void setBody(QByteArray body, QString text);
    // The status check: true for a 2xx answer; otherwise the error number and text.
    bool checkStatus(qint32& number, QString& text);
    // Takes the answer's announced length; false with the error number and text when it
    // is no valid length.
    bool checkContentLength(qint32& number, QString& text);
    QString requestAddress() const;

    std::shared_ptr<clsInternetSession> m_session;
    QString m_url, m_subDirectory, m_parameters, m_login;
    http::MaskedSecret m_password;
    QByteArray m_body;
    qint32 m_port = 0;
    bool m_ssl = false;
    qint32 m_timeOut = 0;
    bool m_timeOutGiven = false;  // by the caller; the default bounds no whole exchange
    bool m_connected = false;
    std::unique_ptr<http::Request> m_request;
    qint32 m_lastFailure = 0;
    qint64 m_contentLength = 0;
    // The last status check of the open request failed: its answer is an error page.
    std::optional<std::pair<qint32, QString>> m_failedStatus;
};
