#include "CrashHandlerContext.h"

namespace QNMTCrashHandler {

trace::Context& libraryContext() {
    // Trace lines name the program that loaded the library.
    static trace::Context& context =
        trace::lastingContext(QStringLiteral("QNMTCrashHandlerV10"), trace::processContext().executableName());
    return context;
}

}  // namespace QNMTCrashHandler
