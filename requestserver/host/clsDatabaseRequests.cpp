/*
 * Keeps the requests of one server in posting order and decides which of them is served next. Add
 * turns a specification into a request, queues it and, when the queue is idle, makes the oldest
 * request current and wakes the server's timer. From then on the queue moves forward through
 * GetNextPending, which is given the key of the request served last. The active flag ties the two
 * together: while it is set, Add only queues, so whoever finds nothing more to serve has to clear
 * it, or later requests will wait without a timer.
 */
#include "clsDatabaseRequests.h"

#include "requestserver/dispatch/ServerLink.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

clsDatabaseRequests::clsDatabaseRequests() : m_objConnectionInfo(std::make_shared<clsConnectInfo>()) {}

clsDatabaseRequests::~clsDatabaseRequests() { m_objCurrentRequest.reset(); }

// The queue type, 0 to 2, picks the prefix, and any other value gives none. The counter is raised
// before use, so the fifth request of type 0 is DBR00005. Five digits are the least, not the
// limit: number 100000 is written in full, and keys stay unique within the queue.
QString clsDatabaseRequests::nextIdentifier() {
    static const char* const prefixes[] = {"DBR", "HDBR", "UDBR"};
    const qint32 type = qint32(m_eQueueType);
    const QString prefix = type >= 0 && type <= 2 ? QLatin1String(prefixes[type]) : QString();
    return prefix + QStringLiteral("%1").arg(++m_nRequestCounter, 5, 10, QLatin1Char('0'));
}

std::shared_ptr<clsDatabaseRequest> clsDatabaseRequests::Add(clsRequestSpec& objRequestSpec) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequests.Add"));
    std::shared_ptr<clsDatabaseRequest> result;
    proc.topLevel([&] {
        // A closed queue is no error: the caller gets a null pointer and must check for it.
        if (!m_bAcceptingRequests) return;
        proc.step();
        if (!m_objConnectionInfo)
            rt::raise(-1, QStringLiteral("Connection info is not initialized in DatabaseRequests collection"));
        const std::optional<ActionList> actions = objRequestSpec.Actions();
        auto request = std::make_shared<clsDatabaseRequest>();
        request->SetID(nextIdentifier());
        request->SetLocation(objRequestSpec.Location());
        request->SetShowProgress(false);
        request->SetMaxRetries(objRequestSpec.MaxRetries());
        request->SetDiscardable(objRequestSpec.Discardable());
        request->SetIsVersionGraded(objRequestSpec.IsVersionGraded());
        // Records may have been through an earlier request; an error text left on them would look
        // like the outcome of this one.
        if (const auto records = objRequestSpec.Utterances())
            for (const auto& record : records->NewEnum()) record->SetErrorString(QString());
        request->SetUtterances(objRequestSpec.Utterances());
        request->SetWorkQueue(objRequestSpec.WorkQueue());
        request->SetGenericRequests(objRequestSpec.GenericRequests());
        request->SetConnectionInfo(m_objConnectionInfo);
        request->SetupRequestList(actions);
        request->SetCompletionAction(objRequestSpec.CompletionAction());
        request->ConstructDescription();
        proc.step();
        m_colRequests.Add(request, request->ID());
        modAppTrace::GlobalSummaryLog(proc.source(), request->Description(DBR_REQUEST_STATE::AddedToQueue));
        // Set only once the request is in the collection. An error before this line gives the
        // caller null; one after it, such as a missing timer, still returns the queued request.
        result = request;
        // A queue already at work reaches the new request by itself, so the current request must
        // not be changed under it.
        if (m_bRequestActive) return;
        m_bRequestActive = true;
        // The oldest request, which is not the new one when others were left waiting while the
        // queue was inactive.
        m_objCurrentRequest = m_colRequests.Item(1);
        m_sCurrentRequestKey = m_objCurrentRequest->ID();
        modAppTrace::GlobalSummaryLog(proc.source(), m_objCurrentRequest->Description(DBR_REQUEST_STATE::Initiated));
        proc.step();
        RequiredServer().EnableRequestTimer();
    });
    return result;
}

// Walks the queue once and takes the first servable request behind sKey. With DBR00001, a
// truncated DBR00002 and DBR00003, the key DBR00001 gives DBR00003. When sKey is present but
// nothing servable follows, the result is null; the walk does not turn back to older requests.
std::shared_ptr<clsDatabaseRequest> clsDatabaseRequests::GetNextPending(const QString& sKey, bool bReleasesOnly) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequests.GetNextPending"));
    return proc.topLevel([&]() -> std::shared_ptr<clsDatabaseRequest> {
        const auto& requests = m_colRequests;
        const auto servable = [&](const auto& request) { return !request->Truncated() && (!bReleasesOnly || request->UnlocksOnly()); };
        bool found = false;
        for (const auto& request : requests) {
            if (request->ID() == sKey)
                found = true;
            else if (found && servable(request))
                return m_objCurrentRequest = request;
        }
        if (!found)  // sKey is gone: the oldest servable request is next
            for (const auto& request : requests)
                if (servable(request)) return m_objCurrentRequest = request;
        m_objCurrentRequest.reset();
        return nullptr;
    });
}

qint32 clsDatabaseRequests::Count() const { return m_colRequests.Count(); }

// Shared by both Remove overloads, neither of which lets a failed removal reach its caller: in
// normal running the user gets a message, during shutdown the failure is only logged, since nobody
// may be there to answer a message box.
template <class Index>
void clsDatabaseRequests::removeAt(const Index& index) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequests.Remove"));
    try {
        proc.step();
        m_colRequests.Remove(index);
    } catch (...) {
        if (!m_bShutDownInProcess) {
            QString text = proc.topLevelText();
            modAppTrace::ErrMsgBox(text, 4114, QStringLiteral("Error"), true);
            return;
        }
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Error removing index: ") + QVariant(index).toString() +
                                                        QStringLiteral(" during shutdown."),
                                     2, true, true);
    }
}

void clsDatabaseRequests::Remove(const QString& key) { removeAt(key); }
void clsDatabaseRequests::RemoveFinished(const QString& key) { m_colRequests.Remove(key); }
void clsDatabaseRequests::Remove(qint32 position) { removeAt(position); }

std::shared_ptr<clsDatabaseRequest> clsDatabaseRequests::Item(const QString& key) const {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequests.Item"));
    return proc.topLevel([&] { return m_colRequests.Item(key); });
}

std::shared_ptr<clsDatabaseRequest> clsDatabaseRequests::Item(qint32 position) const {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequests.Item"));
    return proc.topLevel([&] { return m_colRequests.Item(position); });
}

// The vector is a copy, so requests can be added or removed while a caller walks it.
std::vector<std::shared_ptr<clsDatabaseRequest>> clsDatabaseRequests::NewEnum() const { return Snapshot(m_colRequests); }

}  // namespace ReqServer
