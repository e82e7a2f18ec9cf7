// The machine's identity, version texts, ending a process and unload reasons.
#include "modQuillonClientUtils.h"

#include "platform/win/KernelObjects.h"
#include "platform/win/Machine.h"
#include "platform/win/Processes.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalErrorsLog;
using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace modQuillonClientUtils {
namespace {

// The computer name as at most 31 characters, or nothing after an errors-log entry.
std::optional<QString> computerName() {
    // Nulls are stripped before the cut to 31 characters, so padding does not use up the length. A
    // failed read returns nullopt, and each caller picks its own substitute.
    QString name;
    if (!win::GetComputerName(name)) {
        GlobalErrorsLog(QStringLiteral("modQuillonClientUtils.sfnMachineID"),
                        QStringLiteral("GetComputerName Failed. Error ") + QString::number(win::GetLastError()), 4, true,
                        true);
        return std::nullopt;
    }
    return modAppTrace::StripNulls(name).left(31);
}

}  // namespace

// A machine name that cannot be read gives an empty string here, so callers should be ready for
// one.
QString sfnMachineID() {
    Procedure proc("modQuillonClientUtils.sfnMachineID");
    return proc.logged([&] {
        proc.step();
        return computerName().value_or(QString());
    });
}

// The comparison is exact, including case, against the name already cut to 31 characters. The
// blank substitute is 32 long and so can't equal a name produced by sfnMachineID, whereas an empty
// one would match an empty stored name.
bool bfnComputerNameIsCorrect(const QString& storedMachineName) {
    Procedure proc("modQuillonClientUtils.bfnComputerNameIsCorrect");
    return proc.inner([&] {
        proc.step();
        // An unread name stays 32 blanks, which equals no stored machine name.
        return computerName().value_or(QString(32, QLatin1Char(' '))) == storedMachineName;
    });
}

void ParseQuillonVersion(const QString& version, QString& major, QString& minor, QString& rest,
                         const QString& separator) {
    Procedure proc("modQuillonClientUtils.ParseQuillonVersion");
    proc.inner([&] {
        // The results are cleared before version is read, so version and separator must not be the
        // same objects as any of them.
        major.clear();
        minor.clear();
        rest.clear();
        proc.step();
        const qsizetype first = version.indexOf(separator);
        // An empty separator is found at position 0, so it needs its own test.
        if (first < 0 || separator.isEmpty()) return;
        major = version.left(first);
        const qsizetype second = version.indexOf(separator, first + separator.size());
        if (second < 0) return;
        minor = version.mid(first + separator.size(), second - first - separator.size());
        rest = version.mid(second + separator.size());
    });
}

void KillProcess(qint32 processID) {
    Procedure proc("modQuillonClientUtils.KillProcess");
    proc.inner([&] {
        proc.step();
        GlobalTrace(proc.source(),
                    QStringLiteral("Entering sub.  Attempting to terminate PID: ") + QString::number(processID));
        const win::HANDLE process = win::OpenProcess(win::PROCESS_TERMINATE, true, win::DWORD(processID));
        GlobalTrace(proc.source(), QStringLiteral("Process handle = ") + QString::number(process));
        // A zero handle means the process could not be opened, for example because it has ended or
        // access is denied. There is then nothing to terminate or close.
        if (process == 0) {
            GlobalTrace(proc.source(),
                        QStringLiteral("Could not get process handle.  Error: ") + QString::number(win::GetLastError()));
            return;
        }
        // The process gets exit code 0 and no chance to save its work. Termination is only started
        // here, so the process may still exist for a moment after the return.
        win::TerminateProcess(process, 0);
        win::CloseHandle(process);
    });
}

// Turns the mode number a closing form receives into a sentence; numbers outside 0 to 5 give an
// empty string.
QString sfnFormUnloadMode(qint16 unloadMode) {
    Procedure proc("modQuillonClientUtils.sfnFormUnloadMode");
    return proc.inner([&]() -> QString {
        switch (unloadMode) {
        case 0: return QStringLiteral("The user chose the Close command from the Control menu on the form.");
        case 1: return QStringLiteral("The Unload statement was invoked from code.");
        case 2: return QStringLiteral("The current Microsoft Windows operating environment session is ending.");
        case 3: return QStringLiteral("The Microsoft Windows Task Manager is closing the application.");
        case 4: return QStringLiteral("This MDI child form is closing because the MDI form is closing.");
        case 5: return QStringLiteral("The form is closing because its owner is closing.");
        default: return QString();
        }
    });
}

}  // namespace modQuillonClientUtils
