#pragma once
// The document object's entry points run in the process's trace context; named apart from
// the editor's own component context, which is another one.
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace editor {

inline trace::Context& documentContext() { return trace::processContext(); }
inline void traceLine(const trace::Procedure& proc, const QString& text) {
    modAppTrace::GlobalTrace(proc.source(), text);
}
inline void logError(const trace::Procedure& proc, const QString& text, qint32 severity = 2) {
    modAppTrace::GlobalErrorsLog(proc.source(), text, severity);
}

// A step between the trace lines "In " + what with "%1" as "Started" and as "Finished".
template <class F>
void betweenTraces(const trace::Procedure& proc, const QString& what, F&& step) {
    traceLine(proc, "In " + what.arg(QStringLiteral("Started")));
    step();
    traceLine(proc, "In " + what.arg(QStringLiteral("Finished")));
}

}  // namespace editor
