#pragma once
// The hot-spot library's own component: its tracing state (log paths, trace level,
// component name), which only clsInitLib::Init sets, and the helpers every class of the
// library reports through. Locations read "HotZoneLib.<class>.<member>".
#include "shared/enums/TraceEnums.h"
#include "shared/trace/Procedure.h"

#include <QString>
#include <source_location>

namespace hotzone {

trace::Context& libraryContext();

// An entry point of the library: the library's context is current for the procedure.
trace::Procedure procedure(const QString& classAndMember, std::source_location where = std::source_location::current());

// A condition that does not stop the work: the errors log, the summary log and an error node.
void logError(const QString& source, const QString& message, qint32 severity = 2);
void traceLine(const QString& source, const QString& message, TRACE_LEVEL level = TRACE_LEVEL::tlNORMALLOG);
// The trace level the host handed over (2 while unset).
qint32 traceLevel();

}  // namespace hotzone
