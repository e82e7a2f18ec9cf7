#include "addin/AddinGlobals.h"

namespace addin {

trace::Context& addinContext() {
    static trace::Context& context = trace::lastingContext(QStringLiteral("QNMTAddin"), QStringLiteral("Winword"));
    return context;
}

Globals& globals() { return addinContext().module<Globals>(); }

}  // namespace addin
