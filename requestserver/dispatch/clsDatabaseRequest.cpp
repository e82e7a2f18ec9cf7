/*
 * Keeps a request's position in its action list and carries out its ending. SetupRequestList loads
 * the list and sets the index to 0; ActionsRemaining and CurrentActionID derive their answers from
 * that index and the stored count. CloseRequest ends the list early by moving the index to the
 * count, and TruncateRequest does the same after dropping the client-library objects. DeActivate
 * is the separate last step, which reports the completion to the server.
 */
#include "clsDatabaseRequest.h"

#include "ServerLink.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

clsDatabaseRequest::clsDatabaseRequest() : m_objStatusString(std::make_shared<clsStatusString>()) {}

clsDatabaseRequest::~clsDatabaseRequest() {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.Terminate"));
    proc.ignoring([&] { modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Terminating DBRequest: ") + m_sID); });
}

void clsDatabaseRequest::SetupRequestList(const std::optional<ActionList>& arrRequests) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.SetupRequestList"));
    proc.topLevel([&] {
        proc.step();
        // Both checks come before the first assignment, so a rejected list leaves the previous one
        // and its index untouched. An empty list passes and leaves no actions remaining.
        if (!arrRequests) rt::raise(rt::err::SubscriptOutOfRange);
        // The count and index are qint16, so 32767 actions is the largest list they can represent.
        if (arrRequests->size() > 32767) rt::raise(rt::err::Overflow);
        m_nNumRequests = qint16(arrRequests->size());
        m_arrRequests = *arrRequests;
        m_nCurrentRequest = 0;
    });
}

qint16 clsDatabaseRequest::ActionsRemaining() const {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.ActionsRemaining"));
    // With 3 actions and the index at 1, this gives 2; after CloseRequest the index is 3 and it
    // gives 0.
    const qint16 remaining = qint16(m_nNumRequests - m_nCurrentRequest);
    proc.ignoring([&] { modAppTrace::GlobalTrace(proc.source(), QStringLiteral(" = ") + QString::number(remaining)); });
    return remaining;
}

DBR_REQUEST_TYPE clsDatabaseRequest::CurrentActionID() const {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.CurrentActionID"));
    return proc.topLevel([&] {
        proc.step();
        // An index equal to the size is normal once the list is finished or closed, so callers
        // asking then get the error rather than an action.
        if (m_nCurrentRequest < 0 || m_nCurrentRequest >= qint16(m_arrRequests.size()))
            rt::raise(rt::err::SubscriptOutOfRange);
        return DBR_REQUEST_TYPE(m_arrRequests[size_t(m_nCurrentRequest)]);
    });
}

void clsDatabaseRequest::DeActivate() {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.DeActivate"));
    proc.topLevel([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub. ID = ") + m_sID);
        if (m_bTruncated)
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Request ") + m_sID + QStringLiteral(" was truncated."));
        proc.step();
        RequiredServer().StopIdleWatch();
        // Cleared before the completion fires, so a receiver that reads Active() already sees
        // false.
        m_bActive = false;
        proc.step();
        // shared_from_this requires the request to be owned by a shared_ptr.
        RequiredServer().Fire_DatabaseRequestComplete(shared_from_this());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

void clsDatabaseRequest::SetRequestObject(RequestObject kind, com::ObjectPtr object) {
    m_objRequestObjects[size_t(kind)] = std::move(object);
}

void clsDatabaseRequest::ResetRequestObjects() {
    // Released in a moved-out copy: an object's destructor may reach this request again.
    RequestObjectSlots released;
    released.swap(m_objRequestObjects);
}

void clsDatabaseRequest::TruncateRequest() {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.TruncateRequest"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Truncating request ") + m_sID);
        // DeActivate reads this flag later to trace the truncation.
        m_bTruncated = true;
        ResetRequestObjects();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Calling gobjReqServer.MakeNewFormHandler directly"));
        proc.step();
        RequiredServer().MakeNewFormHandler();
        m_sGlobalErrorMessage = QStringLiteral("Request truncated.");
        CloseRequest();
    });
}

void clsDatabaseRequest::CloseRequest() {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.CloseRequest"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("m_nNumRequests = ") + QString::number(m_nNumRequests));
        // The list itself is kept, so Actions() still returns what was posted.
        m_nCurrentRequest = m_nNumRequests;
        proc.step();
        RequiredServer().EnableRequestTimer();
    });
}

}  // namespace ReqServer
