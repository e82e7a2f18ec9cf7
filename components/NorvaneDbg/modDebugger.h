#pragma once
// modDebugger: which debugger writes a dump (the ADPlus script or the debugger program),
// where each is run from, and the process id recorded for a watched process's name.
#include <QString>
#include <QtGlobal>

namespace modDebugger {

// The folder holding "Adplus.vbs": the program-files folder's "Debugging Tools For Windows",
// else the application folder's "Debuggers"; empty when neither has it.
QString AdplusPath();
// UseAdplus of DebugInfo.ini reads as True and the script is found.
bool UseADPlus();
// The folder the debugger runs in; command becomes "CScript Adplus.vbs" or "NorvaneDbg.exe".
QString DebuggerPath(QString& command);
bool DebuggerIsAdplus(const QString& command);
QString sfnProgramFilesFolder();
// The id ProcessList.ini records for the name, 0 (traced) when none or when the process
// of that id is no longer the one recorded (the id was reused after it ended).
qint32 ProcessIDFromProcessName(const QString& name);
// The id recorded for the name, whether or not that process still runs; 0 when none.
qint32 RecordedProcessID(const QString& name);
// Records a watched process's id under its name with its identity (its start time and its
// program file), which ProcessIDFromProcessName checks.
void RecordProcessID(const QString& name, qint32 processId);

// The files of the application folder the library reads.
QString DebugInfoIni();
QString ProcessListIni();
QString DumpsFolder();

}  // namespace modDebugger
