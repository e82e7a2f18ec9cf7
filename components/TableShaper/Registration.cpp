/*
 * Registers a factory for clsDocTables under both its name and a class identifier; each run makes
 * a new object.
 */
#include "Registration.h"

#include "clsDocTables.h"
#include "platform/com/Factory.h"

namespace TableShaper {

void RegisterClasses() {
    com::registerClass(QStringLiteral("TableShaperV10.clsDocTables"), QStringLiteral("{961F18A0-CDCB-4062-A21E-AA17E4476689}"),
                       [] { return std::make_shared<clsDocTables>(); });
}

}  // namespace TableShaper
