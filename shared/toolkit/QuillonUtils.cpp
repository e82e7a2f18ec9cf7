#include "QuillonUtils.h"

#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/win/RuntimeFolder.h"

#include <QDir>

#include <algorithm>
#include <functional>

namespace QuillonUtils {

const QSet<QString>& EditorProgramNames() {
    static const QSet<QString> names{QStringLiteral("QuillonMT"),     QStringLiteral("QNMTStateExe"),
                                     QStringLiteral("RequestBroker"), QStringLiteral("QNMTTemplate"),
                                     QStringLiteral("QuillonBrowser"), QStringLiteral("IdleWatch")};
    return names;
}

namespace {

QString programName(QString exeFile) {
    if (exeFile.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) exeFile.chop(4);
    return exeFile;
}

// The other processes of the user running one of the programs for this application
// folder: an editor of another folder (the demo's beside a test's) shares nothing with
// this one, so it blocks nothing here.
QList<win::DWORD> othersRunning(const std::function<bool(const QString&)>& isProgram) {
    QList<win::DWORD> found;
    const win::DWORD self = win::GetCurrentProcessId();
    for (const win::ProcessEntry& p : SessionProcesses([&](const QString& exeFile) { return isProgram(programName(exeFile)); }))
        if (p.processId != self) found << p.processId;
    return found;
}

}  // namespace

QList<win::ProcessEntry> SessionProcesses(const std::function<bool(const QString& exeFile)>& named) {
    QList<win::ProcessEntry> found;
    const QString folder = QDir::cleanPath(win::runtimeFolder());
    // This process by its id: the environment it was started with may not be the one it runs with.
    const win::DWORD self = win::GetCurrentProcessId();
    for (const win::ProcessEntry& p : win::enumerateProcesses(named))
        if (p.runtimeFolder == folder || p.processId == self) found << p;
    return found;
}

QList<quint32> EditorProcessesOfThisFolder() {
    return othersRunning([](const QString& name) { return EditorProgramNames().contains(name); });
}

qint32 QuillonProcessesRunning() { return qint32(EditorProcessesOfThisFolder().size()); }

bool QNMTAlreadyRunning() {
    return !othersRunning([](const QString& name) { return name == QLatin1String("QuillonMT"); }).isEmpty();
}

namespace {
QString startedMark(win::DWORD processId) { return QStringLiteral("QuillonMTStarted.%1").arg(processId); }
}  // namespace

void MarkThisEditorStarted() {
    // Held by the process until it ends: the kernel lets the mark go with it.
    static const win::HANDLE mark = win::CreateEvent(true, false, startedMark(win::GetCurrentProcessId()));
    Q_UNUSED(mark);
}

bool StartedEditorRunning() {
    const QList<win::DWORD> editors = othersRunning([](const QString& name) { return name == QLatin1String("QuillonMT"); });
    return std::any_of(editors.begin(), editors.end(), [](win::DWORD id) { return win::namedObjectExists(startedMark(id)); });
}

bool WinwordAlreadyRunning() {
    return !othersRunning([](const QString& name) { return name.compare(QLatin1String("Winword"), Qt::CaseInsensitive) == 0; })
                .isEmpty();
}

bool WordProcessorInUse() { return WinwordAlreadyRunning() || QuillonProcessesRunning() != 0; }

qint32 TerminateProcessMonitors(const QString&) {
    // The platform opens for ending only the processes the system started and recorded.
    qint32 ended = 0;
    for (const win::DWORD id : othersRunning([](const QString& name) { return name == QLatin1String("QNMTProcMon"); })) {
        if (const win::HANDLE process = win::OpenProcess(win::PROCESS_TERMINATE, false, id)) {
            if (win::TerminateProcess(process, 0)) ++ended;
            win::CloseHandle(process);
        }
    }
    return ended;
}

}  // namespace QuillonUtils
