/*
 * Holds the library's one trace context, built on the first call.
 */
#include "LibraryContext.h"

namespace NorvaneDbg {

trace::Context& libraryContext() {
    static trace::Context context(QStringLiteral("NorvaneDbg"), QStringLiteral("NorvaneDbg"));
    return context;
}

}  // namespace NorvaneDbg
