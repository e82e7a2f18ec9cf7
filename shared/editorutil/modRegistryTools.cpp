/*
 * Looks up a class identifier in the classes root of the registry and answers True only when the
 * user has administrator rights to that class.
 */
#include "modRegistryTools.h"

#include "clsRegOps.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace modRegistryTools {

// The class identifier comes straight from the programmatic identifier's own entry.
bool bfnHasAdminPrivileges() {
    trace::Procedure proc(QStringLiteral("modRegistryTools.bfnHasAdminPrivileges"));
    bool result = false;
    // The result starts as false and is set by the block's last statement, so an empty identifier
    // gives false without the rights test.
    proc.ignoring([&] {
        clsRegOps lookup;
        const QString clsid =
            lookup.GetKeyValue(qint64(win::HKEY_CLASSES_ROOT), QStringLiteral("QNMTStateExeV10.clsStateMain\\CLSID"));
        clsRegOps rights;
        result = !clsid.isEmpty() && rights.HasAdminRightsToCLSID(clsid);
    });
    modAppTrace::GlobalTrace(proc.source(),
                             QStringLiteral("Returning ") + (result ? QStringLiteral("True") : QStringLiteral("False")));
    return result;
}

}  // namespace modRegistryTools
