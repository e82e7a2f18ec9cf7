/*
 * Builds the library's one trace context on first use; later calls share it.
 */
#include "CrashHandlerContext.h"

namespace QNMTCrashHandler {

trace::Context& libraryContext() {
    static trace::Context context(QStringLiteral("QNMTCrashHandlerV10"), QStringLiteral("QNMTCrashHandler"));
    return context;
}

}  // namespace QNMTCrashHandler
