#include "ActionTable.h"

#include <map>

namespace ReqServer {
namespace {
// Filled by static registrations before main and by test guards on the test's thread;
// the request servers only read it.
std::map<DBR_REQUEST_TYPE, ActionStart>& table() {
    static std::map<DBR_REQUEST_TYPE, ActionStart> starts;
    return starts;
}
}  // namespace

ActionRegistration::ActionRegistration(StartingType action, ActionStart start) { table()[action.type] = std::move(start); }

const ActionStart* findActionStart(DBR_REQUEST_TYPE action) {
    const auto found = table().find(action);
    return found == table().end() ? nullptr : &found->second;
}

ActionOverride::ActionOverride(DBR_REQUEST_TYPE action, ActionStart start) : m_action(action) {
    if (const ActionStart* previous = findActionStart(action)) m_previous = *previous;
    if (start) table()[action] = std::move(start);
    else table().erase(action);
}

ActionOverride::~ActionOverride() {
    if (m_previous) table()[m_action] = std::move(*m_previous);
    else table().erase(m_action);
}

}  // namespace ReqServer
