#pragma once
// The queue of one request server: its requests in posting order, each keyed by its
// identifier, the request the timer loop serves, and the queue's one connection settings
// object shared by all its requests.
#include "requestserver/dispatch/clsDatabaseRequest.h"

namespace ReqServer {

class clsDatabaseRequests : public InServer {
public:
    clsDatabaseRequests();
    ~clsDatabaseRequests();

    // The request to serve after sKey, in posting order, passing over truncated ones (and,
    // with bReleasesOnly, every one that gives no lock back); the oldest such one when sKey
    // is gone. Becomes CurrentRequest.
    std::shared_ptr<clsDatabaseRequest> GetNextPending(const QString& sKey, bool bReleasesOnly = false);
    // None when the queue does not accept requests or the request could not be made.
    std::shared_ptr<clsDatabaseRequest> Add(clsRequestSpec& objRequestSpec);
    qint32 Count() const;
    void Remove(const QString& key);
    void Remove(qint32 position);
    // For the timer loop: removes a finished request, raising when it is no longer there.
    void RemoveFinished(const QString& key);
    void SetShutDownInProcess(bool value) { m_bShutDownInProcess = value; }
    std::shared_ptr<clsDatabaseRequest> Item(const QString& key) const;
    std::shared_ptr<clsDatabaseRequest> Item(qint32 position) const;
    std::vector<std::shared_ptr<clsDatabaseRequest>> NewEnum() const;
    const QString& CurrentRequestKey() const { return m_sCurrentRequestKey; }
    void SetCurrentRequestKey(const QString& value) { m_sCurrentRequestKey = value; }
    std::shared_ptr<clsDatabaseRequest> CurrentRequest() const { return m_objCurrentRequest; }
    bool RequestActive() const { return m_bRequestActive; }
    void SetRequestActive(bool value) { m_bRequestActive = value; }
    std::shared_ptr<clsConnectInfo> ConnectionInfo() const { return m_objConnectionInfo; }
    bool AcceptingRequests() const { return m_bAcceptingRequests; }
    void SetAcceptingRequests(bool value) { m_bAcceptingRequests = value; }
    DBRQUEUE QueueType() const { return m_eQueueType; }
    void SetQueueType(DBRQUEUE value) { m_eQueueType = value; }

private:
    template <class Index>
    void removeAt(const Index& index);
    QString nextIdentifier();

    bool m_bShutDownInProcess = false;
    rt::Collection<std::shared_ptr<clsDatabaseRequest>> m_colRequests;
    bool m_bRequestActive = false;
    QString m_sCurrentRequestKey;
    std::shared_ptr<clsDatabaseRequest> m_objCurrentRequest;
    std::shared_ptr<clsConnectInfo> m_objConnectionInfo;
    bool m_bAcceptingRequests = true;
    DBRQUEUE m_eQueueType = DBRQUEUE::qNormal;
    // Wide enough never to run out in a session.
    qint64 m_nRequestCounter = 0;
};

}  // namespace ReqServer
