#pragma once
// The QA grades of listed dictations: sent from each one's local grades file (request 226),
// or fetched, one answer per dictation (request 225).
#include "AnswerWalk.h"

#include <optional>

namespace clientlib {

class clsUploadQAGrades : public AnswerWalk {
public:
    clsUploadQAGrades() : AnswerWalk(QStringLiteral("clsUploadQAGrades"), false, QStringLiteral("Upload complete.")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password,
              const QString& sourceDirectoryPath);
    // True once the run is under way. A dictation whose grades file cannot be read is not
    // sent (its grades on the server stay) and carries the reason as its error.
    bool UploadGrades(const rt::VbArray<UtteranceInfo>& utteranceList) {
        return startRun(QStringLiteral("UploadGrades"), utteranceList);
    }

private:
    void sendCurrent() override;
    // The grades file's text without the standalone declaration; none when it cannot be read.
    std::optional<QString> GradesXML(const QString& utteranceID, QString& failure);

    QString m_sourceDirectoryPath;
};

class clsDownloadQAG : public AnswerWalk {
public:
    clsDownloadQAG() : AnswerWalk(QStringLiteral("clsDownloadQAG"), true, QStringLiteral("Download complete.")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, qint16 nWorkQueueMode,
              bool bUseMTReview);
    bool GetQAG(const rt::VbArray<UtteranceInfo>& utteranceList) { return startRun(QStringLiteral("GetQAG"), utteranceList); }

private:
    void sendCurrent() override;

    qint16 m_nWorkQueueMode = 0;
    bool m_bUseMTReview = false;
};

}  // namespace clientlib
