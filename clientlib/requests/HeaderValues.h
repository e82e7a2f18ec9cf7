#pragma once
// The header values of each listed dictation (request 221), one answer per dictation.
#include "AnswerWalk.h"

namespace clientlib {

class clsHeaderValues : public AnswerWalk {
public:
    clsHeaderValues() : AnswerWalk(QStringLiteral("clsHeaderValues"), true, QStringLiteral("Download complete.")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password) {
        storeConnection(servletURL, login, password);
    }
    // True once the run is under way; false before Init (nothing sent, no event).
    bool GetHeader(const rt::VbArray<UtteranceInfo>& utteranceList) { return startRun(QStringLiteral("GetHeader"), utteranceList); }

private:
    void sendCurrent() override;
};

}  // namespace clientlib
