#pragma once
// Sets up the outside debugger's controller the one way every dump of the library does:
// the access code, the application folder's Dumps (made private when missing), the
// files' prefix and the first-chance dump kind, in that order.
#include <QString>
#include <QtGlobal>

namespace NorvaneDebugger {
class DbgController;
}

namespace NorvaneDbg {

void PrepareController(NorvaneDebugger::DbgController& controller, const QString& prefix, qint16 firstChanceDumpType);

}  // namespace NorvaneDbg
