#pragma once
// What every action start shares: the client-library object kept in the request's slot,
// its completion wired to the request while the slot holds it, the action's generic
// request and its parameters, and the two ways a failed start ends the request.
#include "requestserver/dispatch/clsDatabaseRequest.h"

#include "platform/com/Events.h"
#include "platform/runtime/VbArray.h"

#include <functional>
#include <optional>
#include <tuple>

namespace ReqServer::actions {

template <class T>
struct Held : com::Object {
    T object;
    com::Subscription completion, status;
};

// Where an object's StatusUpdate texts go.
template <class T>
struct StatusRoute {
    com::Event<QString&> T::*event;
    void (clsDatabaseRequest::*handler)(const QString&);
};

// The slot the row of the request's running action names; every start holds its object there.
RequestObject runningSlot(const clsDatabaseRequest& request);

// A new T in the running action's slot (an earlier object there is released), its
// completion event calling the handler on the request with the error flag and what `read`
// takes from the object when the event comes (a tuple), its status texts going where
// `status` says. A request that is gone, or a slot that holds another object by then,
// hears nothing.
template <class T, class Handler, class Read>
T& hold(clsDatabaseRequest& request, com::Event<bool&> T::*completion, Handler handler,
        Read read, std::optional<StatusRoute<T>> status = std::nullopt) {
    auto held = std::make_shared<Held<T>>();
    const std::weak_ptr<clsDatabaseRequest> owner = request.weak_from_this();
    T* object = &held->object;
    held->completion = (object->*completion).subscribe([owner, object, handler, read](bool& errors) {
        const auto target = owner.lock();
        if (!target) return;
        std::apply([&](const auto&... values) { std::invoke(handler, *target, errors, values...); }, read(*object));
    });
    if (status)
        held->status = (object->*(status->event)).subscribe([owner, route = status->handler](QString& text) {
            if (const auto target = owner.lock()) ((*target).*route)(text);
        });
    request.SetRequestObject(runningSlot(request), held);
    return *object;
}

// The generic request's parameters; an error when there is no generic request.
const clsParameters& parametersOf(const std::shared_ptr<clsGenericRequest>& request);

// The connection settings of the request; error 91 when it has none.
const clsConnectInfo& connectionOf(const clsDatabaseRequest& request);
// The location the connection points to, as decimal text.
QString locationOf(const clsDatabaseRequest& request);
// The work-queue query of the request; error 91 when it has none.
const clsWorkQueue& workQueueOf(const clsDatabaseRequest& request);

// The first generic request of the action not sent yet, marked sent; none when there is
// none or the request has no generic requests.
std::shared_ptr<clsGenericRequest> takeGenericRequest(clsDatabaseRequest& request, DBR_REQUEST_TYPE action);
// A named parameter of the generic request; an error naming it when either is missing.
QString parameterOf(const std::shared_ptr<clsGenericRequest>& request, const QString& name);
// Several, read in this order: the first missing one is the one the error names.
QStringList parameterValues(const std::shared_ptr<clsGenericRequest>& request, std::initializer_list<const char*> names);

// The request's dictation list as the client library takes it.
rt::VbArray<UtteranceInfo> dictationList(const clsDatabaseRequest& request);
// The numbers of the request's dictation records, joined with ", ".
QString dictationIDs(const clsDatabaseRequest& request);

// A single-answer object in its slot, initialised with the connection and the extra values;
// the handler is given what `read` takes from it.
template <class T, class Handler, class Read, class... Extra>
T& holdInitialisedReading(clsDatabaseRequest& request, com::Event<bool&> T::*completion,
                          Handler handler, Read read, const Extra&... extra) {
    const auto& connection = connectionOf(request);
    auto& object = hold<T>(request, completion, handler, read);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(), extra...);
    return object;
}

// A failed start: the text becomes the request's error, or goes to the errors log; either
// way the request closes.
void failWithMessage(clsDatabaseRequest& request, const QString& text);
void failWithLog(clsDatabaseRequest& request, const QString& text);

// Traces under the dispatcher's name.
void traceRun(const QString& text);

}  // namespace ReqServer::actions

namespace ReqServer::actions {

// How the request classes report their end: the older ones through functions, the small
// ones through properties, the per-dictation walks one error text per entry and a count,
// with their answers where they keep them.
template <class T>
std::tuple<QString, QString> olderAnswer(const T& object) {
    return {object.getErrorMessage(), object.getXMLResponse()};
}
template <class T>
std::tuple<QString, QString> smallAnswer(const T& object) {
    return {object.errorMessage(), object.xmlResponse()};
}
// Requests whose handler reads only the error text.
template <class T>
std::tuple<QString> errorAnswer(const T& object) {
    return {object.errorMessage()};
}
template <class T>
std::tuple<rt::VbArray<QString>, qint16> walkAnswer(const T& object) {
    return {object.getErrorMessages(), object.UtterancesCompleted()};
}
// A walk's errors, its answers and its count.
template <class T>
std::tuple<rt::VbArray<QString>, rt::VbArray<QString>, qint16> answersOf(T& object) {
    return {object.getErrorMessages(), object.getXMLResponses(), object.UtterancesCompleted()};
}

}  // namespace ReqServer::actions

namespace ReqServer::actions {

// The usual single-answer object: its handler reads the error text and the answer.
using AnswerHandler = void (clsDatabaseRequest::*)(bool, const QString&, const QString&);

template <class T, class Handler, class... Extra>
T& holdInitialised(clsDatabaseRequest& request, com::Event<bool&> T::*completion, Handler handler,
                   const Extra&... extra) {
    return holdInitialisedReading<T>(request, completion, handler, &smallAnswer<T>, extra...);
}

}  // namespace ReqServer::actions
