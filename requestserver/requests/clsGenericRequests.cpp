/*
 * Keeps generic requests in a list and hands them out step by step. A caller asks NextAction for a
 * type and a step; the scan runs in the order added, and claim tests and sets the flag on the
 * first match, so a repeated call moves on to the next request. GetFirst and LogErrors walk the
 * same list but leave the flags alone. Requests are shared pointers, so what a caller changes on a
 * returned one is seen by later scans.
 */
#include "clsGenericRequests.h"

#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

namespace {
QString typeText(DBR_REQUEST_TYPE t) { return QString::number(qint32(t)); }

// Tests the flag of the asked step and claims it when it is still False.
bool claim(clsGenericRequest& request, REQUEST_STATE eState) {
    // Each step looks at its own flag alone: NotCompleted can be claimed on a request that was
    // never marked transmitted, so keeping the steps in order is up to the caller.
    switch (eState) {
    case REQUEST_STATE::NotTransmitted:
        if (request.Transmitted()) return false;
        request.SetTransmitted(true);
        return true;
    case REQUEST_STATE::NotCompleted:
        if (request.Completed()) return false;
        request.SetCompleted(true);
        return true;
    case REQUEST_STATE::NotRetrieved:
        if (request.Retrieved()) return false;
        request.SetRetrieved(true);
        return true;
    }
    // Reached only for a value outside the three states; nothing is marked, and NextAction then
    // finds no request.
    return false;
}
}  // namespace

std::shared_ptr<clsGenericRequest> clsGenericRequests::Add(DBR_REQUEST_TYPE eType) {
    trace::ContextScope scope(context());
    auto request = std::make_shared<clsGenericRequest>();
    // The type is set before the request joins the list, because NextAction and GetFirst select by
    // it and a new request starts as DBR_UPLOAD.
    request->SetRequestType(eType);
    m_colRequests.Add(request);
    return request;
}

qint32 clsGenericRequests::Count() const { return m_colRequests.Count(); }

std::shared_ptr<clsGenericRequest> clsGenericRequests::Item(qint32 position) const {
    Procedure proc(context(), QStringLiteral("clsGenericRequests.Item"));
    return proc.topLevel([&] { return m_colRequests.Item(position); });
}

// The vector belongs to the caller, so adding or removing here does not disturb a loop over it;
// the requests in it are still the shared ones.
std::vector<std::shared_ptr<clsGenericRequest>> clsGenericRequests::NewEnum() const { return Snapshot(m_colRequests); }

void clsGenericRequests::Remove(qint32 position) {
    Procedure proc(context(), QStringLiteral("clsGenericRequests.Remove"));
    proc.topLevel([&] { m_colRequests.Remove(position); });
}

std::shared_ptr<clsGenericRequest> clsGenericRequests::NextAction(DBR_REQUEST_TYPE eRequestType, REQUEST_STATE eState) {
    Procedure proc(context(), QStringLiteral("clsGenericRequests.NextAction"));
    return proc.topLevel([&]() -> std::shared_ptr<clsGenericRequest> {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Looking for RequestType = ") + typeText(eRequestType) +
                                                    QStringLiteral(", State = ") + QString::number(qint32(eState)));
        for (const auto& request : m_colRequests) {
            proc.step();
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("RequestType = ") + typeText(request->RequestType()) +
                                                        QStringLiteral(", Transmitted = ") + rt::CStr(request->Transmitted()) +
                                                        QStringLiteral(", Completed = ") + rt::CStr(request->Completed()) +
                                                        QStringLiteral(", Retrieved = ") + rt::CStr(request->Retrieved()));
            // The type is compared first, so claim never marks a request of another type. With two
            // unsent requests of one type, three calls for NotTransmitted return the first, the
            // second and then null.
            if (request->RequestType() == eRequestType && claim(*request, eState)) return request;
        }
        return nullptr;
    });
}

std::shared_ptr<clsGenericRequest> clsGenericRequests::GetFirst(DBR_REQUEST_TYPE eType) const {
    // Repeated calls return the same request as long as the list is unchanged, whatever its flags
    // say.
    for (const auto& request : m_colRequests)
        if (request->RequestType() == eType) return request;
    return nullptr;
}

void clsGenericRequests::LogErrors(const QString& sContext) const {
    trace::ContextScope scope(context());
    const QString source = QStringLiteral("clsGenericRequests.LogErrors");
    for (const auto& request : m_colRequests) {
        // Reading ErrorMessages creates the collection if there is none yet, so the pointer is
        // never null here.
        const auto errors = request->ErrorMessages();
        const QString type = typeText(request->RequestType());
        QString message;
        // Positions count from 1, so the empty case has to be settled before Item(1) is read.
        if (errors->Count() == 0)
            message = sContext + QStringLiteral(": No errors found in (") + type + QLatin1Char(')');
        else if (!errors->Item(1).isEmpty())
            message = sContext + QStringLiteral(": Error found in (") + type + QStringLiteral("): ") + errors->Item(1);
        else
            message = sContext + QStringLiteral(": Count of errors = 1, but no message string in (") + type + QLatin1Char(')');
        modAppTrace::GlobalTrace(source, message);
    }
}

}  // namespace ReqServer
