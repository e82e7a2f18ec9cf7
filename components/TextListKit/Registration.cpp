/*
 * Ties the class identifier to a factory lambda that makes a new clsStringList on each call.
 */
#include "Registration.h"

#include "clsStringList.h"
#include "platform/com/Factory.h"

namespace TextListKit {

void RegisterClasses() {
    com::registerClass(QStringLiteral("TextListKitV10.clsStringList"), QString(),
                       [] { return std::make_shared<clsStringList>(); });
}

}  // namespace TextListKit
