#pragma once
// modSupportForm: the support form's command line (kind of shutdown, the editor's process,
// the session's logs, whether to offer a restart first) and the wait for the editor's end.
#include <QString>
#include <QtGlobal>

namespace modSupportForm {

// The command-line values, kept per component.
struct State {
    qint16 type = 0;  // 2: Windows shut down, 3: ended from the task manager
    qint32 pid = 0;
    bool showWarning = false;
    QString refusal;  // why the command line cannot be acted on; empty when it can
};
State& state();

inline constexpr qint32 kEditorWaitMs = 20000;

// The key compared in upper case; LOGPATH and LOG become the tracing module's log folder
// and detail log; any other key is ignored. A value that does not convert leaves its
// setting unset, reported to the debugger output; a PID that is not a number is also the
// refusal.
void AssignCommandlineParm(const QString& name, const QString& value);
// Waits up to 20 seconds, on the runtime's clock, for the editor's process to end; a
// process that does not exist is not waited for.
void WaitForQuillon();

}  // namespace modSupportForm
