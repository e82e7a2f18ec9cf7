#pragma once
// The actions a queued request can start. Each action that has its client-library class
// registers how it starts: it makes the object in the request's slot, initialises it with
// the connection data and starts its call. An action with no entry is not available in
// this build; the request then ends with a clear error instead of waiting.
#include "RequestTable.h"

#include "shared/enums/RequestEnums.h"

#include <functional>
#include <optional>

namespace ReqServer {

class clsDatabaseRequest;

using ActionStart = std::function<void(clsDatabaseRequest& request)>;

// A request type whose row names a slot: a start registered for a type its row says has
// none does not build.
struct StartingType {
    consteval StartingType(DBR_REQUEST_TYPE type) : type(type) {
        if (!requestTypeRow(type).slot) throw "this request type's row names no slot";
    }
    DBR_REQUEST_TYPE type;
};

// Registers (or replaces) the start of an action when the program starts.
struct ActionRegistration {
    ActionRegistration(StartingType action, ActionStart start);
};

// The start of an action; none when the action is not available.
const ActionStart* findActionStart(DBR_REQUEST_TYPE action);

// Replaces the start of one action for the life of the guard: for tests of the queue
// whose actions' client-library classes cannot run here. An empty start leaves the action
// without one, as in a build that lacks it.
class ActionOverride {
public:
    ActionOverride(DBR_REQUEST_TYPE action, ActionStart start);
    ~ActionOverride();
    ActionOverride(const ActionOverride&) = delete;
    ActionOverride& operator=(const ActionOverride&) = delete;

private:
    DBR_REQUEST_TYPE m_action;
    std::optional<ActionStart> m_previous;
};

}  // namespace ReqServer
