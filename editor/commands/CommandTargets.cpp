/*
 * Turns the getters of CommandTargets into references, so a caller needs no null check of its own:
 * each call asks the getter afresh and raises error 91 when there is no object.
 */
#include "CommandTargets.h"

#include "platform/runtime/Error.h"

namespace editor {

namespace {
template <class T>
T& present(const std::function<T*()>& getter) {
    // An unset getter counts as an absent object; calling an empty std::function would throw
    // std::bad_function_call instead of error 91.
    T* target = getter ? getter() : nullptr;
    if (!target) rt::raise(91, rt::standardErrorText(91));
    return *target;
}
}  // namespace

CommandWorkFlow& workFlowOf(const CommandTargets& targets) { return present(targets.workFlow); }
CommandDocument& documentOf(const CommandTargets& targets) { return present(targets.document); }
CommandSettings& settingsOf(const CommandTargets& targets) { return present(targets.settings); }
CommandState& stateOf(const CommandTargets& targets) { return present(targets.state); }
CommandWordApp& wordAppOf(const CommandTargets& targets) { return present(targets.wordApp); }
CommandController& controllerOf(const CommandTargets& targets) { return present(targets.controller); }

}  // namespace editor
