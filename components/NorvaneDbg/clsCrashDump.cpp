/*
 * Attaches a debugger to a running process, guided by an option string split at "|": field 0 says
 * whether to attach, field 1 picks the first-chance dump, and field 2 lists exception codes for
 * ADPlus. AttachDebugger chooses the route. The ADPlus route writes a configuration and a batch
 * file and then runs the script; the other prepares a DbgController and attaches it by process ID.
 * Both get the ID from modDebugger, where 0 means that none is recorded.
 */
#include "clsCrashDump.h"

#include "AdplusRun.h"
#include "modDebugger.h"
#include "platform/com/Factory.h"
#include "PrepareController.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "components/NorvaneDebugger/DbgController.h"

#include <QCoreApplication>
#include <QStringList>

#include <sys/prctl.h>

namespace NorvaneDbg {

using modAppTrace::GlobalErrorsLog;
using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

const QString kCtrlCExit = QStringLiteral("0xC000013A");

// Blanks do not count as a list: "Y|FullFirst|0xC0000005" has one, "Y|FullFirst| " has none.
bool HaveExceptionList(const QStringList& fields) { return fields.size() > 2 && !fields[2].trimmed().isEmpty(); }

// A missing field never matches, so a short option falls through to the defaults.
bool fieldIs(const QStringList& fields, qsizetype index, const char* text) {
    return fields.size() > index && fields[index].compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

QString blanks(int count) { return QString(count, QLatin1Char(' ')); }

// An exception list turns the general first-chance dump off and leaves dumping to the blocks of
// the listed codes. Without a list, field 1 decides, and a value other than NoFirst or FullFirst
// gives a mini dump.
QString firstChanceOption(const QStringList& fields) {
    if (HaveExceptionList(fields) || fieldIs(fields, 1, "NoFirst")) return QStringLiteral("<Option>  NoDumpOnFirstChance  </Option>");
    if (fieldIs(fields, 1, "FullFirst")) return QStringLiteral("<Option>  FullDumpOnFirstChance  </Option>");
    return QStringLiteral("<Option>  MiniDumpOnFirstChance  </Option>");
}

// Makes one Config block per comma-separated code. "Y|FullFirst|0xC0000005,0xC000013A" gives a
// single block, for 0xC0000005, with the actions Log;Stack;FullDump.
QStringList exceptionBlocks(const QStringList& fields) {
    QStringList lines;
    if (!HaveExceptionList(fields)) return lines;
    const QString dump = fieldIs(fields, 1, "FullFirst") ? QStringLiteral("FullDump") : QStringLiteral("MiniDump");
    for (const QString& code : fields[2].split(QLatin1Char(','))) {
        // AdplusConfigParameters adds its own block for this code, with other actions; keeping it
        // here would configure the code twice.
        if (code.compare(kCtrlCExit, Qt::CaseInsensitive) == 0) continue;
        lines << QString() << blanks(4) + QStringLiteral("<Config>") << blanks(9) + QStringLiteral("<Code> ") + code + QStringLiteral("</Code>")
              << blanks(9) + QStringLiteral("<Actions1>Log;Stack;") + dump + QStringLiteral("</Actions1>")
              << blanks(9) + QStringLiteral("<ReturnAction1> GN </ReturnAction1>") << blanks(4) + QStringLiteral("</Config>");
    }
    return lines;
}

}  // namespace

bool clsCrashDump::AttachDebuggerSpecified(const QString& debuggerOption) {
    if (debuggerOption.trimmed().isEmpty()) return false;
    return fieldIs(debuggerOption.split(QLatin1Char('|')), 0, "Y");
}

QString clsCrashDump::ADPlusConfigFileName(const QString& processName) {
    return modAppTrace::AppPath() + QLatin1Char('/') + processName + QStringLiteral("dbg.cfg");
}

QString clsCrashDump::ADPlusBatchFileName(const QString& processName) {
    return modAppTrace::AppPath() + QStringLiteral("/Attach") + processName + QStringLiteral(".bat");
}

// The process ID is written into the text, so a configuration fits only the current run of the
// process and has to be made anew for each attach.
QString clsCrashDump::AdplusConfigParameters(const QString& debuggerOption, const QString& processName) {
    Procedure proc(QStringLiteral("clsCrashDump.AdplusConfigParameters"));
    return proc.logged([&] {
        const qint32 id = modDebugger::ProcessIDFromProcessName(processName);
        if (id == 0) {
            GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve processID for ") + processName);
            return QString();
        }
        const QStringList fields = debuggerOption.split(QLatin1Char('|'));
        QStringList lines{QStringLiteral("<ADPlus>"),
                          blanks(3) + QStringLiteral("<Settings>"),
                          blanks(8) + QStringLiteral("<RunMode>CRASH</RunMode>"),
                          blanks(8) + QStringLiteral("<Option>Quiet</Option>"),
                          blanks(8) + QStringLiteral("<OutputDir>") + modDebugger::DumpsFolder() + QStringLiteral("</OutputDir>"),
                          blanks(8) + QStringLiteral("<ProcessID>") + QString::number(id) + QStringLiteral("</ProcessID>"),
                          blanks(3) + QStringLiteral("</Settings>")};
        // "Y" alone has one field and gets no first-chance option; "Y|" has two and gets the mini
        // dump.
        if (fields.size() > 1) lines << QString() << firstChanceOption(fields);
        lines << QStringLiteral("<Exceptions>") << exceptionBlocks(fields);
        // This block is written whatever the option holds. It logs the code with a stack but takes
        // no dump, and goes on with the exception as handled (GH), where listed codes go on as not
        // handled (GN).
        lines << QString() << blanks(5) + QStringLiteral("<Config>") << blanks(9) + QStringLiteral("<Code> 0xC000013A </Code>")
              << blanks(9) + QStringLiteral("<Actions1> Log;Stack </Actions1>")
              << blanks(9) + QStringLiteral("<ReturnAction1> GH </ReturnAction1>") << blanks(5) + QStringLiteral("</Config>")
              << QStringLiteral("</Exceptions>") << QString() << QStringLiteral("</ADPlus>");
        return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    });
}

void clsCrashDump::AttachDebugger(const QString& debuggerOption, const QString& processName) {
    Procedure proc(QStringLiteral("clsCrashDump.AttachDebugger"));
    proc.logged([&] {
        if (modDebugger::UseADPlus())
            AttachADPlus(debuggerOption, processName);
        else
            AttachNorvaneDebugger(debuggerOption, processName);
    });
}

// Splits the path at the colon: "C:/Tools/Adplus" gives the drive "C" and the folder
// "/Tools/Adplus". The parts serve the batch file; the script itself is run from the whole path.
void clsCrashDump::SetupADPlusPathVars() {
    Procedure proc(QStringLiteral("clsCrashDump.SetupADPlusPathVars"));
    proc.inner([&] {
        m_sAdplusPath = modDebugger::AdplusPath();
        // A path without a drive (as here) has an empty drive part.
        const QStringList parts = m_sAdplusPath.split(QLatin1Char(':'));
        m_sAdplusDrive = parts.size() > 1 ? parts[0] : QString();
        m_sAdplusFolder = parts.size() > 1 ? parts[1] : parts[0];
    });
}

void clsCrashDump::AttachADPlus(const QString& debuggerOption, const QString& processName) {
    Procedure proc(QStringLiteral("clsCrashDump.AttachADPlus"));
    proc.logged([&] {
        const QString config = ADPlusConfigFileName(processName);
        // The script reads this file, so it has to be written before the run. If it cannot be
        // written, WriteLines raises, and neither the batch file nor the script follows.
        AdplusRun::WriteLines(config, {AdplusConfigParameters(debuggerOption, processName)});
        proc.step();
        // A path once found is kept for the object's life; an empty one is looked up again on the
        // next attach.
        if (m_sAdplusPath.isEmpty()) SetupADPlusPathVars();
        proc.step();
        // The batch stays the record support staff read; the script is run from an argument list.
        AdplusRun::WriteLines(ADPlusBatchFileName(processName),
                              {m_sAdplusDrive + QLatin1Char(':'), QStringLiteral("cd \"") + m_sAdplusFolder + QLatin1Char('"'),
                               QStringLiteral("cscript //h:cscript //s"),
                               QStringLiteral("cscript adplus.vbs -c \"") + config + QLatin1Char('"')});
        proc.step();
        // The result can be dropped, because Run has already logged a failure under this source.
        AdplusRun::Run(m_sAdplusPath, QStringLiteral("-c \"") + config + QLatin1Char('"'), proc.source());
    });
}

// Only turns the name into an ID; attaching by name and by ID then share the check for an earlier
// debugger and the set-up.
void clsCrashDump::AttachNorvaneDebugger(const QString& debuggerOption, const QString& processName) {
    Procedure proc(QStringLiteral("clsCrashDump.AttachNorvaneDebugger"));
    proc.logged([&] {
        const qint32 id = modDebugger::ProcessIDFromProcessName(processName);
        if (id == 0) {
            GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve processID for ") + processName);
            return;
        }
        AttachNorvaneDebuggerToPID(id, debuggerOption, processName);
    });
}

// Maps field 1 to the controller's number in any case: "Y|fulldump" gives 1. "Y" alone gives 2
// without a log entry, and an unknown word gives 2 with one. These words differ from the ones
// firstChanceOption compares, so field 1 has to suit the debugger in use.
qint16 clsCrashDump::NorvaneDbgFirstChanceDumpType(const QString& debuggerOption) {
    Procedure proc(QStringLiteral("clsCrashDump.NorvaneDbgFirstChanceDumpType"));
    return proc.logged([&]() -> qint16 {
        const QStringList fields = debuggerOption.split(QLatin1Char('|'));
        if (fields.size() < 2) return 2;
        static const std::pair<const char*, qint16> kinds[] = {{"FullDump", 1}, {"MiniDump", 2}, {"MicroDump", 3}, {"NoDump", 0}};
        for (const auto& [name, kind] : kinds)
            if (fields[1].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return kind;
        GlobalErrorsLog(proc.source(),
                        QStringLiteral("Unknown firstchancedumptype: ") + fields[1] + QStringLiteral(". Defaulting to MiniDump"));
        return 2;
    });
}

void clsCrashDump::AttachNorvaneDebuggerToPID(qint32 processId, const QString& debuggerOption, const QString& processName) {
    Procedure proc(QStringLiteral("clsCrashDump.AttachNorvaneDebuggerToPID"));
    proc.logged([&] {
        const QString which = QString::number(processId) + QStringLiteral(" (") + processName + QLatin1Char(')');
        GlobalTrace(proc.source(), QStringLiteral("Attaching NorvaneDebugger to processID ") + which);
        // The editor's hosted programs share its id: the first attach serves them all.
        if (NorvaneDebugger::ProcessIsTraced(processId)) {
            GlobalTrace(proc.source(), QStringLiteral("A debugger is already attached to processID ") + which);
            return;
        }
        // A process can give this permission only for itself, hence the test. It has to come
        // before the attach: where the kernel limits tracing to ancestors, another debugger would
        // be refused.
        if (processId == qint32(QCoreApplication::applicationPid())) prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        proc.step();
        // The controller is made on the first attach and kept, so later attaches through this
        // object reuse it.
        if (!m_objDbgController)
            m_objDbgController =
                com::create<NorvaneDebugger::DbgController>(QLatin1String(NorvaneDebugger::kDbgControllerProgId));
        // Runs on each attach, also for a reused controller, which would otherwise keep the prefix
        // and dump kind of the process before. Blanks are taken out of the name for the prefix.
        PrepareController(*m_objDbgController, QString(processName).remove(QLatin1Char(' ')),
                          NorvaneDbgFirstChanceDumpType(debuggerOption));
        proc.step();
        qint32 id = processId;
        m_objDbgController->AttachToProcess(id);
        GlobalTrace(proc.source(), QStringLiteral("Successfully attached to processID ") + which);
    });
}

}  // namespace NorvaneDbg
