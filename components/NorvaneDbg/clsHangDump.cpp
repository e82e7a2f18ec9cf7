/*
 * Dumps running processes, either when a reported error matches a configured entry or on request
 * for a bitmap. ParseErrorsToDiagnose turns the configured list into entries, and
 * DoHangDumpIfNecessary looks an error up among them and lets an entry through once.
 * DumpSpecifiedProcesses serves requests and answers with a sentence. Both end in
 * GenerateHangDumps, which shows a notice and hands over to the ADPlus script or the controller.
 * Bitmaps become names, and names become process IDs, on the way.
 */
#include "clsHangDump.h"

#include "AdplusRun.h"
#include "DumpLedger.h"
#include "LibraryContext.h"
#include "frmHangDump.h"
#include "modDebugger.h"
#include "platform/com/Factory.h"
#include "platform/runtime/Convert.h"
#include "platform/win/IniFiles.h"
#include "PrepareController.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "components/NorvaneDebugger/DbgController.h"
#include "components/QuillonUtilsV8/RunningDebuggers.h"

#include <QApplication>
#include <QCoreApplication>

#include <QDirIterator>
#include <sys/prctl.h>

namespace NorvaneDbg {

using modAppTrace::GlobalErrorsLog;
using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

// This order fixes the order of the names and IDs made from a bitmap, and bits not listed are
// ignored. ProcessName answers 64 through its default, so a new bit needs an entry here and a case
// there.
constexpr qint32 kBits[] = {1, 2, 4, 8, 16, 32, 64};

QString ProcessName(qint32 bit) {
    switch (bit) {
    case 1: return QStringLiteral("Winword");
    case 2: return QStringLiteral("QuillonMT");
    case 4: return QStringLiteral("QNMTStateExe");
    case 8: return QStringLiteral("RequestBroker1");
    case 16: return QStringLiteral("RequestBroker2");
    case 32: return QStringLiteral("RequestBroker3");
    default: return QStringLiteral("QNMTTemplate");
    }
}

bool BitmapMatch(qint32 bitmap, qint32 bit) { return (bitmap & bit) != 0; }

// The hosted programs of the editor's process record the editor's id: each id is dumped once.
QList<qint32> recordedIds(qint32 bitmap) {
    QList<qint32> ids;
    for (const QString& name : clsHangDump::ProcessNamesFromBitMap(bitmap).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qint32 id = modDebugger::ProcessIDFromProcessName(name);
        // An ID of 0 means that the name has no recorded process. For bitmap 3 with both names
        // recorded under ID 500, the list is just 500.
        if (id != 0 && !ids.contains(id)) ids << id;
    }
    return ids;
}

// The dumps under the dumps folder, subfolders included.
qint32 dumpCount() {
    qint32 count = 0;
    QDirIterator dumps(modDebugger::DumpsFolder(), {QStringLiteral("*.dmp")}, QDir::Files, QDirIterator::Subdirectories);
    while (dumps.hasNext()) dumps.next(), ++count;
    return count;
}

qint32 NumAttachedDebuggers() {
    return qint32(win::GetPrivateProfileInt(QStringLiteral("DebugInfo"), QStringLiteral("NumAttachedDebuggers"), 0,
                                            modDebugger::DebugInfoIni()));
}

// A notice only where the program has a window system.
std::unique_ptr<frmHangDump> showNotice() {
    // The cast gives null for a plain QCoreApplication or none at all; a Qt window cannot be made
    // then.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    auto notice = std::make_unique<frmHangDump>();
    notice->Init(true);
    return notice;
}

// Accepts the null that showNotice returns without a window system. The pointer is reset last, as
// the calls before it still need the form.
void hideNotice(std::unique_ptr<frmHangDump>& notice) {
    if (!notice) return;
    notice->hide();
    notice->Form_Unload();
    notice->Unload();
    notice.reset();
}

}  // namespace

ErrorEntries clsHangDump::ErrorsToDiagnose() const { return m_errorsToDiagnose ? *m_errorsToDiagnose : ErrorEntries(); }

void clsHangDump::ParseErrorsToDiagnose(const QString& errorsToDiagnose) {
    Procedure proc(libraryContext(), QStringLiteral("clsHangDump.ParseErrorsToDiagnose"));
    proc.logged([&] {
        if (errorsToDiagnose.trimmed().isEmpty()) return;
        // Blanks go from inside an entry too, so "A.B.C = 5" and "A.B.C=5" make the same key. A
        // bad entry is logged and skipped by ParseError, and the rest are still read.
        for (QString entry : errorsToDiagnose.split(QLatin1Char(','))) ParseError(entry.remove(QLatin1Char(' ')));
    });
}

// Reads one entry of the form component.module.procedure=number|bitmap.
// "QuillonMT.modMain.Start=91|3" is stored under "QuillonMT.modMain.Start=91" with bitmap 3, which
// is Winword and QuillonMT. The bitmap is 0 when it is absent or not numeric, or when the entry
// has more than one bar.
void clsHangDump::ParseError(const QString& entry) {
    Procedure proc(QStringLiteral("clsHangDump.ParseError"));
    proc.logged([&] {
        if (entry.trimmed().isEmpty()) return;
        const QStringList parts = entry.split(QLatin1Char('|'));
        const QString bitmapText = parts.size() == 2 ? parts[1] : QString();
        const QString spec = parts[0];
        const QStringList components = spec.split(QLatin1Char('.'));
        if (components.size() != 3) {
            GlobalErrorsLog(proc.source(), QStringLiteral("Illegal number of components in ErrorToDiagnose string: ") + spec);
            return;
        }
        // An entry for another component is not an error, so it is dropped without a log line.
        // With no monitored component set, entries of every component are kept.
        if (!m_componentToMonitor.isEmpty() && components[0].compare(m_componentToMonitor, Qt::CaseInsensitive) != 0)
            return;
        const QStringList last = components[2].split(QLatin1Char('='));
        if (last.size() != 2) {
            GlobalErrorsLog(proc.source(),
                            QStringLiteral("Illegal structure of last component in ErrorToDiagnose: ") + components[2]);
            return;
        }
        if (!rt::IsNumeric(last[1].trimmed())) {
            GlobalErrorsLog(proc.source(), QStringLiteral("NonNumeric error number in ErrorToDiagnose string: ") + spec);
            return;
        }
        proc.step();
        // Made only for the first valid entry, so a null pointer tells DoHangDumpIfNecessary that
        // there is nothing to look up.
        if (!m_errorsToDiagnose) m_errorsToDiagnose = std::make_unique<ErrorEntries>();
        auto error = std::make_shared<clsErrorToDiagnose>();
        error->SetErrorSpec(spec);
        error->SetOtherProcessesToDump(rt::IsNumeric(bitmapText) ? rt::CLng(bitmapText) : 0);
        // A specification listed twice is refused by the collection; the first stays.
        m_errorsToDiagnose->Add(error, spec);
    });
}

void clsHangDump::DoHangDumpIfNecessary(const QString& errNumToCheck, const QString& routine) {
    Procedure proc(libraryContext(), QStringLiteral("clsHangDump.DoHangDumpIfNecessary"));
    try {
        if (!m_errorsToDiagnose) return;
        // Has the shape of a stored specification: "QuillonMT.modMain.Start" and "91" give
        // "QuillonMT.modMain.Start=91".
        QString key = routine + QLatin1Char('=') + errNumToCheck;
        // A location begins with its project's name ("QuillonMTV10"), an entry with the
        // component's: the module and procedure decide under the monitored component.
        const QStringList parts = routine.split(QLatin1Char('.'));
        // Tried only when the exact key is not found. With "QuillonMT" monitored,
        // "QuillonMTV10.modMain.Start" and "91" become "QuillonMT.modMain.Start=91".
        if (!m_errorsToDiagnose->Contains(key) && !m_componentToMonitor.isEmpty() && parts.size() >= 2)
            key = m_componentToMonitor + QLatin1Char('.') + parts[parts.size() - 2] + QLatin1Char('.') + parts.last() +
                  QLatin1Char('=') + errNumToCheck;
        if (!m_errorsToDiagnose->Contains(key)) return;
        const auto& error = m_errorsToDiagnose->Item(key);
        // The count stops a repeat within this object without reading a file; the ledger below
        // stops it across processes.
        if (error->NumDumps() != 0) return;
        error->SetNumDumps(1);
        if (DumpLedger::DumpedInSession(error->ErrorSpec())) return;
        // Recorded before the dump is made, so the same error coming up during the dump does not
        // start another. A dump that fails is therefore not tried again in the session.
        DumpLedger::RecordDump(error->ErrorSpec());
        GenerateHangDumps(*error);
    } catch (...) {
        // Lookup failures mean no match.
    }
}

QString clsHangDump::DumpSpecifiedProcesses(const clsErrorToDiagnose& error) {
    Procedure proc(libraryContext(), QStringLiteral("clsHangDump.DumpSpecifiedProcesses"));
    return proc.logged([&] {
        if (error.OtherProcessesToDump() < 1) {
            GlobalErrorsLog(proc.source(), QStringLiteral("No processes specified to dump"));
            return QStringLiteral("No processes were specified to dump.");
        }
        const QString names = ProcessNamesFromBitMap(error.OtherProcessesToDump()).replace(QLatin1Char(','), QStringLiteral(", "));
        // Nothing to dump: no notice window comes and goes, and the person is told why.
        if (recordedIds(error.OtherProcessesToDump()).isEmpty()) {
            GlobalTrace(proc.source(), QStringLiteral("No running process to dump among: ") + names);
            const bool one = !names.contains(QLatin1Char(','));
            return QStringLiteral("Nothing was dumped: ") +
                   (one ? names + QStringLiteral(" is not running.")
                        : QStringLiteral("none of the chosen processes (") + names + QStringLiteral(") is running."));
        }
        // GenerateHangDumps returns nothing, so success is judged by the number of dump files: 3
        // before and 5 after is reported as 2 dumps. Files that others add or remove meanwhile
        // change the result.
        const qint32 before = dumpCount();
        GenerateHangDumps(error);
        const qint32 written = dumpCount() - before;
        if (written <= 0)
            return QStringLiteral("No dump of ") + names + QStringLiteral(" could be written; see the log.");
        return QStringLiteral("%1 dump(s) of ").arg(written) + names + QStringLiteral(" written to ") + modDebugger::DumpsFolder() +
               QLatin1Char('.');
    });
}

void clsHangDump::GenerateHangDumps(const clsErrorToDiagnose& error) {
    Procedure proc(QStringLiteral("clsHangDump.GenerateHangDumps"));
    // Declared outside the logged block so that hideNotice can still take the window down when a
    // step inside fails.
    std::unique_ptr<frmHangDump> notice;
    proc.logged([&] {
        notice = showNotice();
        GlobalErrorsLog(proc.source(), QStringLiteral("Generating HangDump for: ") + error.ErrorSpec());
        proc.step();
        QString command;
        // Has to come before the test below, which decides by the command text handed to this
        // call.
        const QString folder = modDebugger::DebuggerPath(command);
        if (modDebugger::DebuggerIsAdplus(command))
            MakeADPlusHangDumps(folder, error);
        else
            MakeNorvaneHangDumps(error);
        GlobalTrace(proc.source(), QStringLiteral("Hiding message"));
    });
    hideNotice(notice);
}

// Bitmap 5 gives "Winword,QNMTStateExe". Callers split the text at the comma again, so the names
// must not contain one.
QString clsHangDump::ProcessNamesFromBitMap(qint32 bitmap) {
    QStringList names;
    for (const qint32 bit : kBits)
        if (BitmapMatch(bitmap, bit)) names << ProcessName(bit);
    return names.join(QLatin1Char(','));
}

// IDs 500 and 612 give " 500 612" and a count of 2. The count is of distinct running processes, so
// it can be lower than the number of bits set.
QString clsHangDump::ProcIDList(qint32 bitmap, qint32& count) {
    QString list;
    const QList<qint32> ids = recordedIds(bitmap);
    for (const qint32 id : ids) list += QLatin1Char(' ') + QString::number(id);
    count = qint32(ids.size());
    return list;
}

// Also hands back the count from ProcIDList, which the caller needs for its wait. The quotes keep
// an output path with blanks as one argument.
QString clsHangDump::AdplusHangDumpArgs(const clsErrorToDiagnose& error, qint32& count) {
    return QStringLiteral("-quiet -hang -p ") + ProcIDList(error.OtherProcessesToDump(), count) + QStringLiteral(" -o ") +
           QLatin1Char('"') + modDebugger::DumpsFolder() + QLatin1Char('/') + error.DumpPrefix() + QLatin1Char('"');
}

void clsHangDump::MakeADPlusHangDumps(const QString& folder, const clsErrorToDiagnose& error) {
    Procedure proc(QStringLiteral("clsHangDump.MakeADPlusHangDumps"));
    proc.inner([&] {
        qint32 count = 0;
        const QString arguments = AdplusHangDumpArgs(error, count);
        // The batch stays the record support staff read; the script is run from an argument list.
        AdplusRun::WriteLines(modAppTrace::AppPath() + QStringLiteral("/HangDump.bat"),
                                           {QStringLiteral("cd \"") + folder + QLatin1Char('"'),
                                            QStringLiteral("cscript Adplus.vbs ") + arguments});
        proc.step();
        // A result of 0 ends the attempt before the script is started; the batch file has been
        // written by then.
        if (QuillonUtils::RecordRunningDebuggers(NumAttachedDebuggers()) == 0) {
            GlobalErrorsLog(proc.source(), QStringLiteral("RecordRunningDebuggers failed"));
            return;
        }
        // The script dumps this process too: let its debugger trace it.
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        AdplusRun::Run(folder, arguments, proc.source());
        // The count is that of the IDs on the script's command line. This wait follows whether or
        // not Run reported success.
        QuillonUtils::WaitForDebuggers(count, 0);
    });
}

void clsHangDump::MakeNorvaneHangDumps(const clsErrorToDiagnose& error) {
    Procedure proc(QStringLiteral("clsHangDump.MakeNorvaneHangDumps"));
    proc.inner([&] {
        QList<qint32> processes;
        if (error.OtherProcessesToDump() != 0) processes = GetOtherProcessIds(error.OtherProcessesToDump());
        StartNorvaneHangDump(error.DumpPrefix(), processes);
    });
}

// Unlike recordedIds, this sets the calling process apart and keeps it only when no other was
// found. If this process is 500, names recorded as 500 and 612 give 612 alone, while names all
// recorded as 500 give 500.
QList<qint32> clsHangDump::GetOtherProcessIds(qint32 bitmap) {
    Procedure proc(QStringLiteral("clsHangDump.GetOtherProcessIds"));
    return proc.inner([&] {
        GlobalTrace(proc.source(), QStringLiteral("ProcessesToDump: ") + ProcessNamesFromBitMap(bitmap));
        const qint32 self = qint32(QCoreApplication::applicationPid());
        QList<qint32> others;
        bool selfNamed = false;
        for (const QString& name : ProcessNamesFromBitMap(bitmap).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const qint32 id = modDebugger::ProcessIDFromProcessName(name);
            GlobalTrace(proc.source(), QStringLiteral("Examining ") + name + QStringLiteral(". ProcessID = ") + QString::number(id));
            if (id == self) selfNamed = true;
            if (id != 0 && id != self && !others.contains(id)) others << id;
        }
        // Every process named is this one (the editor hosts them): it is dumped once all the same.
        if (others.isEmpty() && selfNamed) others << self;
        return others;
    });
}

void clsHangDump::StartNorvaneHangDump(const QString& dumpPrefix, const QList<qint32>& processes) {
    Procedure proc(libraryContext(), QStringLiteral("clsHangDump.StartNorvaneHangDump"));
    proc.logged([&] {
        // An empty list ends here with a logged error, before a controller is created.
        if (processes.isEmpty()) rt::raise(rt::err::SubscriptOutOfRange);
        QList<qint32> ids = processes;
        GlobalTrace(proc.source(), QStringLiteral("DumpPrefix = ") + dumpPrefix);
        proc.step();
        // Each hang dump gets its own controller, released at the end of the block, unlike the one
        // clsCrashDump keeps.
        auto controller =
            com::create<NorvaneDebugger::DbgController>(QLatin1String(NorvaneDebugger::kDbgControllerProgId));
        // 1 is the number clsCrashDump's table gives for FullDump. The folder and prefix set here
        // have to be in place before GenerateHangDump.
        PrepareController(*controller, dumpPrefix, 1);
        const QString count = QString::number(ids.size());
        GlobalTrace(proc.source(), QStringLiteral("Starting dump on ") + count + QStringLiteral(" processes."));
        // Needed when this process is among those dumped, and only before the dump starts; it
        // changes nothing for the other processes in the list.
        if (ids.contains(qint32(QCoreApplication::applicationPid()))) prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        proc.step();
        controller->GenerateHangDump(ids);
        GlobalTrace(proc.source(), QStringLiteral("Finished dump on ") + count + QStringLiteral(" processes."));
    });
}

}  // namespace NorvaneDbg
