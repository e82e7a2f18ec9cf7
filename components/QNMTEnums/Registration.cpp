/*
 * Registers a factory for clsDummy, so that it can be created by name.
 */
#include "Registration.h"

#include "clsDummy.h"
#include "platform/com/Factory.h"

namespace QNMTEnums {

void RegisterClasses() {
    com::registerClass(QStringLiteral("QNMTEnumsV10.clsDummy"), QString(), [] { return std::make_shared<clsDummy>(); });
}

}  // namespace QNMTEnums
