#pragma once
// The system-state logger's one run: it writes the folders, the running processes and,
// when asked, the loaded libraries and three registry hives into the state program's
// detail log, then ends. It shows no window but its message boxes.
#include <QString>

namespace trace {
class Context;
}

namespace modSysSnapshot {
struct State {
    bool listDlls = false;
    QString wordPid;
    bool badArguments = false;  // an unknown key was given
};
// Stores a known key's value (compared in upper case); an unknown key is shown in a box.
void AssignCommandLineParm(const QString& name, const QString& value);
bool bfnListDlls();
QString sfnWordPID();
}  // namespace modSysSnapshot

class frmStateLogger {
public:
    explicit frmStateLogger(trace::Context& component);

    // The whole run; the exit code of the process (always 0).
    int Form_Load(const QString& commandLine);

private:
    bool bfnParametersValid(QString& message) const;
    void LogSystemState();
    void LogDirs();
    void CallLogProcesses();
    void AppendSystemStateInfo();
    void snapshotTrace(const QString& text);

    trace::Context& m_component;
    QString m_scratchPath;
    QString m_downloadFolder;
};
