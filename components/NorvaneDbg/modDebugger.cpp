#include "modDebugger.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/win/Files.h"
#include "platform/win/IniFiles.h"
#include "platform/win/ProcessIdentity.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

namespace modDebugger {

using trace::Procedure;

namespace {
const QString kProcesses = QStringLiteral("QNMTProcesses");
const QString kIdentities = QStringLiteral("QNMTProcessIdentities");

bool holdsAdplus(const QString& folder) { return QFileInfo::exists(folder + QStringLiteral("/Adplus.vbs")); }
}  // namespace

QString DebugInfoIni() { return modAppTrace::AppPath() + QStringLiteral("/DebugInfo.ini"); }
QString ProcessListIni() { return modAppTrace::AppPath() + QStringLiteral("/ProcessList.ini"); }
QString DumpsFolder() { return modAppTrace::AppPath() + QStringLiteral("/Dumps"); }

QString AdplusPath() {
    Procedure proc(QStringLiteral("modDebugger.AdplusPath"));
    return proc.logged([&] {
        const QString tools = sfnProgramFilesFolder() + QStringLiteral("/Debugging Tools For Windows");
        if (holdsAdplus(tools)) return tools;
        const QString own = modAppTrace::AppPath() + QStringLiteral("/Debuggers");
        return holdsAdplus(own) ? own : QString();
    });
}

bool UseADPlus() {
    Procedure proc(QStringLiteral("modDebugger.UseADPlus"));
    return proc.logged([&] {
        QString value;
        win::GetPrivateProfileString(QStringLiteral("DebugInfo"), QStringLiteral("UseAdplus"), QStringLiteral("False"),
                                     value, 100, DebugInfoIni());
        proc.step();
        // A value that is neither a Boolean word nor a number is the runtime's type mismatch.
        return rt::CBool(value) && !AdplusPath().isEmpty();
    });
}

QString DebuggerPath(QString& command) {
    Procedure proc(QStringLiteral("modDebugger.DebuggerPath"));
    return proc.logged([&] {
        QString folder = UseADPlus() ? AdplusPath() : QString();
        if (folder.isEmpty()) {
            folder = modAppTrace::ModulePath();
            command = QStringLiteral("NorvaneDbg.exe");
        } else {
            command = QStringLiteral("CScript Adplus.vbs");
        }
        return folder;
    });
}

bool DebuggerIsAdplus(const QString& command) { return command.contains(QStringLiteral("Adplus"), Qt::CaseInsensitive); }

QString sfnProgramFilesFolder() {
    Procedure proc(QStringLiteral("modHangDump.sfnProgramFilesFolder"));
    return proc.logged([&] {
        QString folder;
        if (win::SHGetFolderPath(win::CSIDL_PROGRAM_FILES, folder) != 0) return QString();
        return modAppTrace::StripNulls(folder);
    });
}

qint32 ProcessIDFromProcessName(const QString& name) {
    Procedure proc(QStringLiteral("modHangDump.ProcessIDFromProcessName"));
    return proc.logged([&] {
        const qint32 id = RecordedProcessID(name);
        if (id == 0) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Unable to retrieve processID for ") + name);
            return 0;
        }
        QString recorded;
        win::GetPrivateProfileString(kIdentities, name, QString(), recorded, 4096, ProcessListIni());
        // A process that ended leaves its id behind, and on a busy host the id soon names
        // another program: only the very process recorded is dumped.
        if (recorded.isEmpty() || recorded != win::processIdentity(win::DWORD(id))) {
            modAppTrace::GlobalTrace(proc.source(), name + QStringLiteral(" is not running (process ") + QString::number(id) +
                                                        QStringLiteral(" is not the one recorded)"));
            return 0;
        }
        return id;
    });
}

qint32 RecordedProcessID(const QString& name) {
    return qint32(win::GetPrivateProfileInt(kProcesses, name, 0, ProcessListIni()));
}

// The id and its identity in one replace: between two, a reader would find the new id beside
// the old identity and take a live process for one that ended.
void RecordProcessID(const QString& name, qint32 processId) {
    win::WritePrivateProfileStrings({{kProcesses, name, QString::number(processId)},
                                     {kIdentities, name, win::processIdentity(win::DWORD(processId))}},
                                    ProcessListIni());
}

}  // namespace modDebugger
