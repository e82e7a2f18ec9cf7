/*
 * Binds the library's procedures, error log and trace lines to one shared trace context.
 */
#include "LibraryContext.h"

#include "shared/trace/modAppTrace.h"

namespace hotzone {

trace::Context& libraryContext() {
    // The static reference is set up on the first call, and later calls return the same context.
    static trace::Context& context = trace::lastingContext(QStringLiteral("HotZoneLib"), QStringLiteral("HotZoneLib"));
    return context;
}

trace::Procedure procedure(const QString& classAndMember, std::source_location where) {
    return trace::Procedure(libraryContext(), classAndMember, where);
}

void logError(const QString& source, const QString& message, qint32 severity) {
    trace::ContextScope scope(libraryContext());
    modAppTrace::GlobalErrorsLog(source, message, severity, true, true);
}

void traceLine(const QString& source, const QString& message, TRACE_LEVEL level) {
    trace::ContextScope scope(libraryContext());
    modAppTrace::GlobalTrace(source, message, level);
}

qint32 traceLevel() {
    // Zero and negative levels count as unset and fall back to tlNORMALLOG.
    const qint32 level = libraryContext().appTrace().traceLevel;
    return level <= 0 ? qint32(TRACE_LEVEL::tlNORMALLOG) : level;
}

}  // namespace hotzone
