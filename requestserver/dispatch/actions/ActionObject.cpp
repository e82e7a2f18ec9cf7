/*
 * Gives action starts their common access to a request: its connection, work queue, dictations and
 * generic request, and the ways to end it when a start fails. A start takes a generic request
 * first and then reads parameters from it; a null one passes through the taking and becomes an
 * error at the first read. A missing connection or work queue raises an error too, while missing
 * dictations just give an empty list or text.
 */
#include "ActionObject.h"

#include "requestserver/dispatch/RequestTable.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer::actions {

namespace {
const QString kRunSource = QStringLiteral("clsDatabaseRequest.Run");
}

// Only a type whose row names a slot registers a start, so a running start has one.
RequestObject runningSlot(const clsDatabaseRequest& request) { return requestTypeRow(request.CurrentAction()).slot.value(); }

// The reference outlives the local pointer, so it relies on the request keeping the same
// connection while it is used.
const clsConnectInfo& connectionOf(const clsDatabaseRequest& request) {
    const auto connection = request.ConnectionInfo();
    if (!connection) rt::raise(rt::err::ObjectNotSet);
    return *connection;
}

QString locationOf(const clsDatabaseRequest& request) {
    return QString::number(connectionOf(request).CurrentLocationID());
}

const clsWorkQueue& workQueueOf(const clsDatabaseRequest& request) {
    const auto queue = request.WorkQueue();
    if (!queue) rt::raise(rt::err::ObjectNotSet);
    return *queue;
}

// Null is a normal result here, both without a collection and when no unsent request of the action
// is left.
std::shared_ptr<clsGenericRequest> takeGenericRequest(clsDatabaseRequest& request, DBR_REQUEST_TYPE action) {
    const auto requests = request.GenericRequests();
    return requests ? requests->NextAction(action, REQUEST_STATE::NotTransmitted) : nullptr;
}

const clsParameters& parametersOf(const std::shared_ptr<clsGenericRequest>& request) {
    if (!request) rt::raise(rt::err::ObjectNotSet, QStringLiteral("The request holds no generic request for its action."));
    return *request->Parameters();
}

QString parameterOf(const std::shared_ptr<clsGenericRequest>& request, const QString& name) {
    // Called only for its null check, and outside the try so that its own message is not replaced
    // by the one about a missing parameter.
    parametersOf(request);
    try {
        return request->Parameters()->Item(name)->ParmValue();
    } catch (const rt::Error&) {
        // The collection's "invalid procedure call" would not say which value is missing.
        rt::raise(rt::err::InvalidProcedureCall,
                  QStringLiteral("The generic request has no parameter \"") + name + QStringLiteral("\"."));
    }
}

QStringList parameterValues(const std::shared_ptr<clsGenericRequest>& request, std::initializer_list<const char*> names) {
    QStringList values;
    for (const char* name : names) values << parameterOf(request, QString::fromLatin1(name));
    return values;
}

rt::VbArray<UtteranceInfo> dictationList(const clsDatabaseRequest& request) {
    const auto& entries = request.UtteranceList();
    rt::VbArray<UtteranceInfo> list;
    // An empty list stays undimensioned, as ReDim would otherwise get an upper bound of -1. Three
    // entries give the bounds 0 to 2.
    if (entries.empty()) return list;
    list.ReDim(0, qint32(entries.size()) - 1);
    for (qint32 i = 0; i < qint32(entries.size()); ++i) list(i) = entries[size_t(i)];
    return list;
}

QString dictationIDs(const clsDatabaseRequest& request) {
    QStringList ids;
    if (const auto records = request.Utterances())
        for (const auto& record : records->NewEnum()) ids << QString::number(record->UtteranceID());
    return ids.join(QStringLiteral(", "));
}

void failWithMessage(clsDatabaseRequest& request, const QString& text) {
    // The text is set before the request closes, so that it is in place when closing begins.
    request.SetGlobalErrorMessage(text);
    request.CloseRequest();
}

void failWithLog(clsDatabaseRequest& request, const QString& text) {
    modAppTrace::GlobalErrorsLog(kRunSource, text, 2, true, true);
    request.CloseRequest();
}

void traceRun(const QString& text) { modAppTrace::GlobalTrace(kRunSource, text); }

}  // namespace ReqServer::actions
