/*
 * Fetches the library's trace context on the first call and returns it afterwards.
 */
#include "PlatformInfoContext.h"

namespace platforminfo {
trace::Context& context() {
    static trace::Context& library =
        trace::lastingContext(QStringLiteral("PlatformInfo"), QStringLiteral("PlatformInfo"));
    return library;
}
}  // namespace platforminfo
