#pragma once
// What a client posts to a request server: the dictations, the work-queue query, the
// actions in order, the location, the generic requests (made on first read and shared
// with the queued request), whether the request may be dropped, the completion action,
// the retry limit and the QA-graded flag. A passive holder.
#include "clsGenericRequests.h"
#include "clsWorkQueue.h"

#include <optional>
#include <vector>

namespace ReqServer {

// The actions of a request, in the order they run (DBR_REQUEST_TYPE values).
using ActionList = std::vector<qint32>;

class clsRequestSpec : public InServer {
public:
    std::shared_ptr<clsUtterances> Utterances() const { return m_colUtterances; }
    void SetUtterances(std::shared_ptr<clsUtterances> value) { m_colUtterances = std::move(value); }
    // A missing argument resets its field: no collection, no query, no actions, an empty
    // location, ShowProgress False.
    void ReInitialize(std::shared_ptr<clsUtterances> objUtterances = nullptr,
                      std::shared_ptr<clsWorkQueue> objWorkQueue = nullptr,
                      std::optional<ActionList> arrRequests = std::nullopt,
                      std::optional<QString> sLocation = std::nullopt, std::optional<bool> bShowProgress = std::nullopt);
    std::shared_ptr<clsWorkQueue> WorkQueue() const { return m_objWorkQueue; }
    void SetWorkQueue(std::shared_ptr<clsWorkQueue> value) { m_objWorkQueue = std::move(value); }
    // A copy; none when never set.
    std::optional<ActionList> Actions() const { return m_arrActions; }
    void SetActions(const ActionList& value) { m_arrActions = value; }
    bool ShowProgress() const { return m_bShowProgress; }
    void SetShowProgress(bool value) { m_bShowProgress = value; }
    const QString& Location() const { return m_sLocation; }
    void SetLocation(const QString& value) { m_sLocation = value; }
    std::shared_ptr<clsGenericRequests> GenericRequests();
    bool Discardable() const { return m_bDiscardable; }
    void SetDiscardable(bool value) { m_bDiscardable = value; }
    QNC_COMPLETION_ACTION CompletionAction() const { return m_eCompletionAction; }
    void SetCompletionAction(QNC_COMPLETION_ACTION value) { m_eCompletionAction = value; }
    qint16 MaxRetries() const { return m_nMaxRetries; }
    void SetMaxRetries(qint16 value) { m_nMaxRetries = value; }
    bool IsVersionGraded() const { return m_bIsVersionGraded; }
    void SetIsVersionGraded(bool value) { m_bIsVersionGraded = value; }

private:
    std::shared_ptr<clsUtterances> m_colUtterances;
    std::shared_ptr<clsGenericRequests> m_colGenericRequests;
    std::shared_ptr<clsWorkQueue> m_objWorkQueue;
    bool m_bShowProgress = true;
    QString m_sLocation;
    std::optional<ActionList> m_arrActions;
    bool m_bDiscardable = false;
    QNC_COMPLETION_ACTION m_eCompletionAction = QNC_COMPLETION_ACTION(0);
    qint16 m_nMaxRetries = -1;
    bool m_bIsVersionGraded = false;
};

}  // namespace ReqServer
