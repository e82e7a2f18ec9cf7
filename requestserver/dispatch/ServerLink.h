#pragma once
// What a queued request, its queue and its timer loop reach through the server's global
// reference: one per server (its context), never one per process.
#include "shared/enums/RequestEnums.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace ReqServer {

class clsDatabaseRequest;

class ServerLink {
public:
    virtual ~ServerLink() = default;
    // The time-out monitor watching an action in flight stops.
    virtual void StopIdleWatch() = 0;
    virtual void Fire_DatabaseRequestComplete(const std::shared_ptr<clsDatabaseRequest>& objDatabaseRequest) = 0;
    // Work is waiting (a request posted, an action over): the request timer runs again and
    // its next tick, at the next turn of the event loop, goes on with the queue.
    virtual void EnableRequestTimer() = 0;
    // The request timer waits this long before its next tick, then runs again.
    virtual void ArmRequestTimer(qint32 milliseconds) = 0;
    virtual void MakeNewFormHandler() = 0;
    // A form handler made new still waits on the event loop for its old one to go, which
    // unloads the library's form: the old one goes now, so that the next action gets a new
    // form and not one about to be unloaded under its transfer.
    virtual void DropRetiredFormHandlers() = 0;
    // Whether the server's login succeeded: a second ping at login is then redundant.
    virtual bool LoggedIn() const = 0;
    virtual void SetLoggedIn(bool value) = 0;
    // What the retry path asks and tells the server.
    virtual bool ReinitializeFormHandler() const = 0;
    virtual bool ShutDownInProcess() const = 0;
    virtual void SetCancelAllRequests(bool value) = 0;
    virtual QString Instance() const = 0;
    virtual QString AdditionalCommWarning() const = 0;
    virtual DBRQUEUE QueueType() const = 0;
    virtual void Fire_CommunicationsWarning(QString& sWarning, COMMUNICATION_FAILURE_ACTION& eAction,
                                            QVariant& AdditionalInfo) = 0;
    // What the timer loop reads and calls.
    virtual bool TimerBlocked() const = 0;
    virtual qint32 RetryTimerInterval() const = 0;
    virtual void TurnOffTruncateFlag() = 0;
    // A progress text for the client's login window.
    virtual void Fire_LoginStatus(const QString& sStatusMessage) = 0;
};

// The global server reference of the current server; none outside every server.
std::shared_ptr<ServerLink> gobjReqServer();
void SetGlobalServer(std::shared_ptr<ServerLink> server);
// The global server reference for a call through it; error 91 when there is none (after
// the server's Cleanup).
ServerLink& RequiredServer();

}  // namespace ReqServer
