#pragma once
// The two outside programs of literal dictations, started by name and waited for. A
// program is taken from the system's program folder or, failing that, from an absolute
// folder of the program search path, never from the current folder.
#include <QString>
#include <QStringList>

namespace WaveKit {

// The program's path; empty when neither place has it.
QString findProgram(const QString& name);
// The exit status; −1 when the program cannot be found or started. A program ended by
// an interrupt, hang-up or termination (its console closed, as the Windows rule has it)
// gives that rule's status −1073741510.
int runProgram(const QString& name, const QStringList& arguments);

// Tests: the program folder to search first while the override lives.
class ProgramFolderOverride {
public:
    explicit ProgramFolderOverride(QString folder);
    ~ProgramFolderOverride();
    ProgramFolderOverride(const ProgramFolderOverride&) = delete;
    ProgramFolderOverride& operator=(const ProgramFolderOverride&) = delete;

private:
    QString m_previous;
};

constexpr int kConsoleClosedStatus = -1073741510;

}  // namespace WaveKit
