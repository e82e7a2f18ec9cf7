#pragma once
// One request posted to a request server's queue: its actions, run one per timer tick,
// what the caller gave with it, and what the server answered.
#include "components/enums/RequestEnums.h"
#include "requestserver/record/clsStatusString.h"
#include "requestserver/requests/clsConnectInfo.h"
#include "requestserver/requests/clsRequestSpec.h"

#include <memory>

namespace ReqServer {

class clsDatabaseRequest : public InServer, public std::enable_shared_from_this<clsDatabaseRequest> {
public:
    clsDatabaseRequest();
    ~clsDatabaseRequest();

    void ConstructDescription();
    QString Description(DBR_REQUEST_STATE eState);
    QString sfnErrorMessagesAsOneString() const;
    const QString& ID() const { return m_sID; }
    void SetID(const QString& value) { m_sID = value; }
    void SetupRequestList(const std::optional<ActionList>& arrRequests);
    std::shared_ptr<clsUtterances> Utterances() const { return m_colUtterances; }
    void SetUtterances(std::shared_ptr<clsUtterances> value) { m_colUtterances = std::move(value); }
    // Starts the next action and returns without waiting for it.
    void Run();
    std::shared_ptr<clsConnectInfo> ConnectionInfo() const { return m_objConnectionInfo; }
    void SetConnectionInfo(std::shared_ptr<clsConnectInfo> value) { m_objConnectionInfo = std::move(value); }
    qint16 ActionsRemaining() const;
    std::shared_ptr<clsWorkQueue> WorkQueue() const { return m_objWorkQueue; }
    void SetWorkQueue(std::shared_ptr<clsWorkQueue> value) { m_objWorkQueue = std::move(value); }
    // Ends the request: the time-out monitor stops and the client receives the completion.
    void DeActivate();
    bool Active() const { return m_bActive; }
    void SetActive(bool value) { m_bActive = value; }
    bool ShowProgress() const { return m_bShowProgress; }
    void SetShowProgress(bool value) { m_bShowProgress = value; }
    const QString& Location() const { return m_sLocation; }
    void SetLocation(const QString& value) { m_sLocation = value; }
    const QString& GlobalErrorMessage() const { return m_sGlobalErrorMessage; }
    void SetGlobalErrorMessage(const QString& value) { m_sGlobalErrorMessage = value; }
    std::shared_ptr<clsGenericRequests> GenericRequests() const { return m_colGenericRequests; }
    void SetGenericRequests(std::shared_ptr<clsGenericRequests> value) { m_colGenericRequests = std::move(value); }
    bool Discardable() const { return m_bDiscardable; }
    void SetDiscardable(bool value) { m_bDiscardable = value; }
    QNC_COMPLETION_ACTION CompletionAction() const { return m_eCompletionAction; }
    void SetCompletionAction(QNC_COMPLETION_ACTION value) { m_eCompletionAction = value; }
    qint16 Retries() const { return m_nRetries; }
    DBR_REQUEST_TYPE CurrentActionID() const { return m_eCurrentAction; }
    qint16 MaxRetries() const { return m_nMaxRetries; }
    void SetMaxRetries(qint16 value) { m_nMaxRetries = value; }
    bool IsVersionGraded() const { return m_bIsVersionGraded; }
    void SetIsVersionGraded(bool value) { m_bIsVersionGraded = value; }
    bool Ignore() const { return m_bIgnore; }
    void SetIgnore(bool value) { m_bIgnore = value; }
    // Cuts the request short: a new form handler, "Request truncated." and no actions left.
    void TruncateRequest();
    bool Truncated() const { return m_bTruncated; }

    // For the action code: ends the action list so that the next tick completes the request.
    void CloseRequest();

private:
    QString m_sID;
    ActionList m_arrRequests;
    qint16 m_nNumRequests = 0;
    qint16 m_nCurrentRequest = 0;
    DBR_REQUEST_TYPE m_eCurrentAction = DBR_REQUEST_TYPE::DBR_UPLOAD;
    QString m_sLocation;
    std::shared_ptr<clsConnectInfo> m_objConnectionInfo;
    std::shared_ptr<clsUtterances> m_colUtterances;
    std::shared_ptr<clsWorkQueue> m_objWorkQueue;
    std::shared_ptr<clsGenericRequests> m_colGenericRequests;
    std::shared_ptr<clsStatusString> m_objStatusString;
    qint16 m_nRetries = 0;
    qint16 m_nMaxRetries = -1;
    bool m_bActive = false;
    bool m_bTruncated = false;
    bool m_bShowProgress = false;
    bool m_bDiscardable = false;
    QNC_COMPLETION_ACTION m_eCompletionAction = QNC_COMPLETION_ACTION::CA_UNDEFINED;
    QString m_sGlobalErrorMessage;
    bool m_bIgnore = false;
    bool m_bIsVersionGraded = false;
    QString m_sDescription;
};

}  // namespace ReqServer
