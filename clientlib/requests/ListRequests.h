#pragma once
// The work list (request 200) and the list of dictations the user holds locked (209), each
// one request whose answer is handed on unparsed.
#include "FormHolder.h"

namespace clientlib {

class workRetriever : public FormHolder {
public:
    void Init(const QString& servletURL, qint16 includeAllWork, qint16 LocationID, const QString& login,
              const http::MaskedSecret& password, qint16 maxDesired, qint16 nWorkQueueMode = 0,
              const QString& sRDRTranscriptionist = QString(), const QString& sIncludeViewing = QStringLiteral("N"),
              const QString& sIncludeViewed = QStringLiteral("N"), const QString& sRDRReviewer = QString(),
              bool bUseMTReview = false);
    bool getWorkAsync();
    QString getErrorMessage() const { return m_bInitialized ? m_sErrorMessage : QString(); }
    const QString& getXMLResponse() const { return m_sXMLResponse; }

    com::Event<QString&> StatusUpdate;  // never raised
    com::Event<bool&> RetrievalComplete;
    com::Event<> RequestTruncated;  // never raised

private:
    void quillonForm_RequestComplete(QString& xmlResponse) override;
    void quillonForm_RequestError(QString& servletErrorMessage) override;
    void doDownload();
    void raiseRetrievalComplete(const trace::Procedure& proc);

    qint16 m_nLocationID = 0;
    qint16 m_nIncludeAll = 0;
    qint16 m_nMaxDesired = 0;
    QString m_sErrorMessage, m_sXMLResponse;
    qint16 m_nWorkQueueMode = 0;
    QString m_sRDRTranscriptionist, m_sIncludeViewing, m_sIncludeViewed, m_sRDRReviewer;
    bool m_bUseMTReview = false;
};

class clsLocksRetriever : public FormHolder {
public:
    void Init(const QString& sServletURL, const QString& sLogin, const http::MaskedSecret& sPassword, const QString& sLocationID);
    // Sends request 209 and answers False whether or not it was sent; the answer comes as
    // RequestComplete.
    bool GetLockedDictationsAsync();
    const QString& errorMessage() const { return m_sErrorMessage; }
    const QString& xmlResponse() const { return m_sXMLResponse; }

    // The argument is the object's own error flag: a handler that sets it marks every later
    // answer of this object as failed.
    com::Event<bool&> RequestComplete;

private:
    void quillonForm_RequestComplete(QString& responseString) override;
    void quillonForm_RequestError(QString& sErrorMessage) override;

    QString m_sXMLResponse, m_sErrorMessage;
    bool m_bErrorsEncountered = false;
    QString m_sServletURL, m_sLogin, m_sLocationID;
    http::MaskedSecret m_sPassword;
};

}  // namespace clientlib
