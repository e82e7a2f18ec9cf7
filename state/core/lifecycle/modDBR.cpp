/*
 * Keeps one request server for each of the three queues and has that server create the request
 * objects. Init puts a server into its queue's slot, and ReqServerObject reads it back. The New
 * functions go through one template that looks up the server and calls the matching factory method
 * on it. The slots belong to the current trace context rather than to this module, so Init and the
 * later calls must run under the same context. Init has to come first: an empty slot ends in error
 * 91.
 */
#include "state/core/lifecycle/modDBR.h"
#include "state/core/StateTrace.h"

#include "shared/trace/Procedure.h"

#include <array>

namespace QNMTState::modDBR {

using ReqServer::clsReqServer;
using trace::Procedure;

namespace {

// One set per component: the state object's.
struct State {
    std::array<std::shared_ptr<clsReqServer>, 3> servers;
};

// Returns a reference into the array, so that Init can assign through it. The range is tested
// before the cast, because -1 would otherwise turn into a huge unsigned index.
std::shared_ptr<clsReqServer>& slotOf(DBRQUEUE eQueue) {
    const auto index = qint32(eQueue);
    if (index < 0 || index > 2) rt::raise(-1, QStringLiteral("Unexpected DBRQueueType"));
    return trace::current().module<State>().servers[std::size_t(index)];
}

template <class Made>
std::shared_ptr<Made> made(const char* name, DBRQUEUE eQueue,
                           std::shared_ptr<Made> (clsReqServer::*factory)(), bool traced = false) {
    Procedure proc(QStringLiteral("modDBR.") + QLatin1String(name));
    return proc.topLevel([&] {
        if (traced) trace2(proc.source(), QStringLiteral("Entering sub"));
        proc.step();
        const auto server = ReqServerObject(eQueue);
        // An empty slot is a normal result of ReqServerObject, so it must be caught here, before
        // the member pointer is applied to it.
        if (!server) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        auto result = ((*server).*factory)();
        if (traced) trace2(proc.source(), QStringLiteral("Exiting sub"));
        return result;
    });
}

}  // namespace

void Init(std::shared_ptr<clsReqServer> objServer, DBRQUEUE eQueue) {
    Procedure proc(QStringLiteral("modDBR.Init"));
    proc.inner([&] {
        proc.step();
        // An unknown queue raises before anything is stored. A second call for the same queue
        // replaces the earlier reference.
        slotOf(eQueue) = std::move(objServer);
    });
}

void Destroy() {
    Procedure proc(QStringLiteral("modDBR.Destroy"));
    proc.topLevel([&] {
        for (auto& server : trace::current().module<State>().servers) server.reset();
    });
}

std::shared_ptr<clsReqServer> ReqServerObject(DBRQUEUE eQueue) {
    Procedure proc(QStringLiteral("modDBR.ReqServerObject"));
    return proc.inner([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        proc.step();
        // This is a copy of the shared pointer, so the caller's server stays alive even if Destroy
        // empties the slot meanwhile.
        auto server = slotOf(eQueue);
        trace2(proc.source(), QStringLiteral("Exiting sub"));
        return server;
    });
}

std::shared_ptr<ReqServer::clsRequestSpec> NewRequestSpec(DBRQUEUE eQueue) {
    return made("NewRequestSpec", eQueue, &clsReqServer::NewRequestSpec);
}

std::shared_ptr<ReqServer::clsUtterances> NewUtteranceCollection(DBRQUEUE eQueue) {
    return made("NewUtteranceCollection", eQueue, &clsReqServer::NewUtteranceCollection);
}

std::shared_ptr<ReqServer::clsUtteranceObject> NewUtteranceObject(DBRQUEUE eQueue) {
    return made("NewUtteranceObject", eQueue, &clsReqServer::NewUtteranceObject, true);
}

std::shared_ptr<ReqServer::clsStatusString> NewStatusStringObject(DBRQUEUE eQueue) {
    return made("NewStatusStringObject", eQueue, &clsReqServer::NewStatusStringObject);
}

std::shared_ptr<ReqServer::clsWorkQueue> NewWorkQueue(DBRQUEUE eQueue) {
    return made("NewWorkQueue", eQueue, &clsReqServer::NewWorkQueue);
}

}  // namespace QNMTState::modDBR
