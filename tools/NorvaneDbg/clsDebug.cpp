/*
 * Keeps a table of the errors to diagnose and answers the first occurrence of a listed one with a
 * traced hang dump request. Init() has to come first, since it sets the component by which
 * ParseErrorsToDiagnose() picks entries from the ini file; DoHangDumpIfNecessary() then looks
 * errors up in that table. The public methods run their work inside a logged Procedure.
 */
#include "clsDebug.h"

#include "platform/win/Processes.h"

#include <QFileInfo>

#include "platform/com/Factory.h"
#include "platform/runtime/Convert.h"
#include "platform/win/IniFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace NorvaneDbg {

using trace::Procedure;

clsDebug::clsDebug() = default;

// Lower case on both storing and looking up makes the match ignore case: "modMain.Run" and "91"
// give "modmain.run=91". The number is compared as text, so a listed "091" does not match 91.
QString clsDebug::keyOf(const QString& moduleAndProcedure, const QString& errorNumber) {
    return (moduleAndProcedure + QLatin1Char('=') + errorNumber).toLower();
}

void clsDebug::Init(const QString& component) {
    Procedure proc(m_context, "clsDebug.Init");
    proc.logged([&] {
        m_component = component;
        // Comes before the trace below so that the line has a log to go to; paths already set are
        // left alone.
        if (m_context.appTrace().detailLogPath.isEmpty()) modAppTrace::DefaultInitLogs(QString());
        modAppTrace::GlobalTrace(proc.source(), component + QStringLiteral(" initialized clsDebug."));
    });
}

void clsDebug::AttachDebugger(const QString& option, const QString& processName) {
    Procedure proc(m_context, "clsDebug.AttachDebugger");
    proc.logged([&] {
        bool running = false;
        // Compares without the last extension: "App" finds app.exe, but "app.exe" does not.
        for (const win::ProcessEntry& p : win::enumerateProcesses())
            running = running || QFileInfo(p.exeFile).completeBaseName().compare(processName, Qt::CaseInsensitive) == 0;
        if (!running) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to find process ") + processName, 2);
            return;
        }
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Debugger requested for ") + processName +
                                                    QStringLiteral(" in crash mode with ") + option);
    });
}

// Adds to the table without emptying it. An entry listed twice, or read again by a later call,
// replaces the earlier one and starts with a dump count of 0.
void clsDebug::ParseErrorsToDiagnose() {
    Procedure proc(m_context, "clsDebug.ParseErrorsToDiagnose");
    proc.logged([&] {
        QString listed;
        win::GetPrivateProfileString(QStringLiteral("DebugInfo"), QStringLiteral("ErrorsToDiagnose"), QString(), listed,
                                     1024, modAppTrace::AppPath() + QStringLiteral("/DebugInfo.ini"));
        if (listed.isEmpty()) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Sub was called, but there were no errors to diagnose."));
            return;
        }
        for (QString entry : listed.split(QLatin1Char(','))) {
            entry.remove(QLatin1Char(' '));
            // component.module.procedure=number, optionally |further processes
            const qsizetype equals = entry.indexOf(QLatin1Char('='));
            // Without an "=" the index is -1 and left() returns the whole entry; the check below
            // then rejects it.
            const QString routine = entry.left(equals);
            const QStringList parts = routine.split(QLatin1Char('.'));
            QString number = equals < 0 ? QString() : entry.mid(equals + 1);
            QString further;
            // With "App.modMain.Run=91|6" the number is first "91|6" and is split here into 91 and
            // the further processes 6.
            if (const qsizetype bar = number.indexOf(QLatin1Char('|')); bar >= 0) {
                further = number.mid(bar + 1);
                number = number.left(bar);
            }
            // Rejects just this entry and goes on with the rest. "App.Run=91" fails for its two
            // parts and "App..Run=91" for the empty one, while "91|" passes and counts as no
            // further processes.
            if (equals < 0 || parts.size() != 3 || parts.contains(QString()) || !rt::IsNumeric(number) ||
                (!further.isEmpty() && !rt::IsNumeric(further))) {
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Skipping malformed entry: ") + entry);
                continue;
            }
            // Entries of other components are passed over without a log line. The key can
            // therefore do without the component.
            if (parts[0].compare(m_component, Qt::CaseInsensitive) != 0) continue;
            Entry kept{routine, further.isEmpty() ? 0 : rt::CLng(further), 0};
            m_entries.insert(keyOf(parts[1] + QLatin1Char('.') + parts[2], number.trimmed()), kept);
        }
    });
}

void clsDebug::DoHangDumpIfNecessary(const QString& errorNumber, const QString& routine) {
    Procedure proc(m_context, "clsDebug.DoHangDumpIfNecessary");
    proc.logged([&] {
        // The routine arrives as its dotted location; entries name module and procedure.
        const QStringList parts = routine.trimmed().split(QLatin1Char('.'));
        // Takes the last two parts, so "App.modMain.Run" is looked up as "modMain.Run".
        const QString moduleAndProcedure = parts.size() >= 2 ? parts[parts.size() - 2] + QLatin1Char('.') + parts.last() : routine;
        const auto it = m_entries.find(keyOf(moduleAndProcedure, errorNumber.trimmed()));
        if (it == m_entries.end() || it->dumpCount != 0) return;
        // Marks the entry as used, so the same error in the same procedure passes without a trace
        // from now on.
        it->dumpCount = 1;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Taking hang dump for ") + it->routine + QLatin1Char('=') +
                                                    errorNumber.trimmed() + QStringLiteral(". Further processes: ") +
                                                    QString::number(it->furtherProcesses));
    });
}

// The factory makes a new object at each call, so component, entries and dump counts are not
// shared between the objects it creates.
void RegisterClass() {
    com::registerClass(QString::fromLatin1(modAppTrace::kDebugObjectProgId), QString(),
                       [] { return std::make_shared<clsDebug>(); });
}

}  // namespace NorvaneDbg
