/*
 * Finds a program by name, runs it to its end and turns the ways it can finish into one status
 * number. runProgram takes the path from findProgram, which tries one preferred folder, the
 * override or else the application's own, before those of PATH. The override is shared static
 * state that ProgramFolderOverride swaps in and puts back.
 */
#include "OutsidePrograms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <sys/wait.h>

namespace WaveKit {
namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

QString executableIn(const QString& folder, const QString& name) {
    const QFileInfo file(QDir(folder).filePath(name));
    return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

}  // namespace

// The earlier folder is kept for the destructor, so nested overrides must end in reverse order.
ProgramFolderOverride::ProgramFolderOverride(QString folder) : m_previous(std::exchange(folderOverride(), std::move(folder))) {}
ProgramFolderOverride::~ProgramFolderOverride() { folderOverride() = m_previous; }

QString findProgram(const QString& name) {
    const QString systemFolder = folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
    if (QString found = executableIn(systemFolder, name); !found.isEmpty()) return found;
    // A relative or empty entry of the search path names the current folder: passed over.
    for (const QString& folder : qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            if (QString found = executableIn(folder, name); !found.isEmpty()) return found;
    return {};
}

int runProgram(const QString& name, const QStringList& arguments) {
    const QString program = findProgram(name);
    if (program.isEmpty()) return -1;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // The −1 lifts the time limit: the call blocks until the program ends.
    if (!process.waitForStarted() || !process.waitForFinished(-1)) return -1;
    if (process.exitStatus() == QProcess::NormalExit) return process.exitCode();
    const int signal = process.exitCode();  // the signal that ended it
    // Any other signal, such as SIGSEGV, gives the same −1 as a failed start.
    return signal == SIGINT || signal == SIGHUP || signal == SIGTERM ? kConsoleClosedStatus : -1;
}

}  // namespace WaveKit
