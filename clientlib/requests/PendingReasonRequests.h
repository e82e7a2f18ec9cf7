#pragma once
// The pending-reason review's data: its criteria (request 402 asking for them alone) and
// the pending reasons recorded for each listed dictation (request 1414).
#include "AnswerWalk.h"
#include "ServerRequest.h"

namespace clientlib {

class clsPRCriteria : public SmallFormRequest {
public:
    clsPRCriteria() : SmallFormRequest(QStringLiteral("clsPRCriteria")) {}
    // True when nothing was sent.
    bool GetPRCriteria();
};

class clsDownloadPRs : public AnswerWalk {
public:
    clsDownloadPRs() : AnswerWalk(QStringLiteral("clsDownloadPRs"), true, QStringLiteral("Download complete.")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, qint16 nWorkQueueMode) {
        m_nWorkQueueMode = nWorkQueueMode;
        storeConnection(servletURL, login, password);
    }
    bool DownloadPendingReasons(const rt::VbArray<UtteranceInfo>& utteranceList) {
        return startRun(QStringLiteral("DownloadPendingReasons"), utteranceList);
    }

private:
    void sendCurrent() override;
    // The server's text as it came.
    QString keptError(const QString& message) const override { return message; }

    qint16 m_nWorkQueueMode = 0;
};

}  // namespace clientlib
