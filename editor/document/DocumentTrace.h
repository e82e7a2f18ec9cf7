#pragma once
// The document object's trace helpers; its entry points run in the editor's component
// context, whose logs the editor set up at its start.
#include "editor/session/EditorContext.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace editor {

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
