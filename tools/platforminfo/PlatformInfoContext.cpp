/*
 * Hands out one trace context, built at the first call.
 */
#include "PlatformInfoContext.h"

namespace platforminfo {
trace::Context& context() {
    static trace::Context library(QStringLiteral("PlatformInfo"), QStringLiteral("PlatformInfo"));
    return library;
}
}  // namespace platforminfo
