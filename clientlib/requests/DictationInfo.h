#pragma once
// The server's current information of each listed dictation (request 421), of which the
// pending note is kept, by dictation number.
#include "CollectingWalk.h"

namespace clientlib {

class clsDictationInfo : public CollectingWalk {
public:
    clsDictationInfo() : CollectingWalk(QStringLiteral("clsDictationInfo")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password) {
        storeConnection(servletURL, login, password);
    }
    // True once the run is under way; false before Init.
    bool getMultipleDictationsInfoAsync(const rt::VbArray<UtteranceInfo>& arrUtterances) {
        return startRun(QStringLiteral("getMultipleDictationsInfoAsync"), arrUtterances);
    }
    // The pending notes of the last run by dictation number; none before a run.
    const std::optional<QHash<QString, QString>>& getHoldNotes() const { return m_results; }

private:
    void sendCurrent() override;
    void collect(const QString& response) override;
};

// The MT-review rights of each listed dictation (request 234), keyed "<number>.<version>".
class clsGetDictPermissions : public CollectingWalk {
public:
    clsGetDictPermissions() : CollectingWalk(QStringLiteral("clsGetDictPermissions")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password) {
        storeConnection(servletURL, login, password);
    }
    bool getPermissions(const rt::VbArray<UtteranceInfo>& arrUtterances) {
        return startRun(QStringLiteral("getPermissions"), arrUtterances);
    }
    const std::optional<QHash<QString, QString>>& MTReviewCollection() const { return m_results; }

private:
    void sendCurrent() override;
    void collect(const QString& response) override;
};

}  // namespace clientlib
