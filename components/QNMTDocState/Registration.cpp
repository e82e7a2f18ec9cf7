/*
 * Registers a factory under the versioned name, so that com::create by that name yields a
 * clsQNMTDocStateVars object.
 */
#include "Registration.h"

#include "clsQNMTDocStateVars.h"
#include "platform/com/Factory.h"

namespace QNMTDocState {

void RegisterClasses() {
    com::registerClass(QStringLiteral("QNMTDocStateV10.clsQNMTDocStateVars"), QString(),
                       [] { return std::make_shared<clsQNMTDocStateVars>(); });
}

}  // namespace QNMTDocState
