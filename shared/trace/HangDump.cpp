// The hang-dump trigger: after an error element is written, a listed error of a watched
// component goes to the debug object, or to the hang dumper when this thread may not call out.
#include "HangDump.h"

#include "Internal.h"
#include "platform/com/Factory.h"
#include "PlatformLinks.h"
#include "ProcessStart.h"
#include "Procedure.h"
#include "modAppTrace.h"

namespace modAppTrace {
using namespace detail;

namespace {
const QString kTriggerSource = QStringLiteral("modAppTrace.AppendErrorNode");

QString debugInfoIni() { return AppPath() + QStringLiteral("/DebugInfo.ini"); }

void traceUnexpected(const trace::Procedure& proc) {
    // Tracing may itself throw. The callers are already in their catch blocks and must still
    // return false.
    try {
        GlobalTrace(proc.source(), proc.topLevelText());
    } catch (...) {
    }
}
}  // namespace

QString sfnHangDumperCommandLine(const QString& errorNumber, const QString& routine) {
    // The quotes keep a program path with spaces in one piece. A routine " modA.Save " and number
    // " 91 " end the line as Routine=modA.Save ErrNumToCheck=91.
    return QLatin1Char('"') + ProgramFile(AppPath(), QStringLiteral("QNMTHangDumper")) + QLatin1Char('"') +
           QStringLiteral(" Routine=") + routine.trimmed() + QStringLiteral(" ErrNumToCheck=") + errorNumber.trimmed();
}

bool DiagnoseThisComponent() {
    trace::Procedure proc("modAppTrace.DiagnoseThisComponent");
    try {
        const QString listed = links::iniRead(debugInfoIni(), QStringLiteral("DebugInfo"),
                                              QStringLiteral("ErrorsToDiagnose"), QString(), 1024);
        if (listed.isEmpty()) return false;
        // The name is looked for anywhere in the listed text, whatever its case, so the separators
        // between entries do not matter here.
        return listed.contains(ComponentName(), Qt::CaseInsensitive);
    } catch (...) {
        traceUnexpected(proc);
        return false;
    }
}

bool DebuggerObjectInitialized() {
    trace::Procedure proc("modAppTrace.DebuggerObjectInitialized");
    try {
        auto& s = state();
        proc.step();
        // The object goes into the shared state before it is initialised, so a non-null
        // debugObject does not prove that Init and ParseErrorsToDiagnose succeeded; the return
        // value does.
        s.debugObject = com::create<DebugObject>(QString::fromLatin1(kDebugObjectProgId));
        proc.step();
        s.debugObject->Init(ComponentName());
        s.debugObject->ParseErrorsToDiagnose();
        return true;
    } catch (...) {
        traceUnexpected(proc);
        return false;
    }
}

bool MonitorForHangDumps() {
    trace::Procedure proc("modAppTrace.MonitorForHangDumps");
    try {
        auto& s = state();
        // Once settled, yes or no, the answer stands for this state: removing the flag file later
        // changes nothing. While the flag is missing no answer is stored, which is what keeps the
        // next look-up possible.
        if (s.monitorAnswer) return *s.monitorAnswer;
        // Looked for again at every error, so the flag can be put in place while the program runs.
        if (!fileExists(AppPath() + QStringLiteral("/DebugInfo.flg"))) return false;
        // The debug object is created only for a listed component. Both calls turn their own
        // failures into false, so a failed creation is stored as "no" and not tried again at the
        // next error.
        s.monitorAnswer = DiagnoseThisComponent() && DebuggerObjectInitialized();
        return *s.monitorAnswer;
    } catch (...) {
        traceUnexpected(proc);
        return false;
    }
}

bool InModalState() {
    trace::Procedure proc("modAppTrace.InModalState");
    try {
        // Either condition is enough. If the check itself fails, the answer is false and Trigger
        // takes the debug object's path.
        if (links::inSendMessage()) return true;
        GlobalTrace(proc.source(), QStringLiteral("Calling CanRaiseEventOnCurrentSTAThread"), TRACE_LEVEL::tlHEAVYDEBUG);
        return links::inModalLoop();
    } catch (...) {
        GlobalErrorsLog(proc.source(), proc.topLevelText(), 2, true, true);
        return false;
    }
}

// Call this only after MonitorForHangDumps has returned true: the second path uses debugObject
// without a null test. The modal state is checked anew for each error, so one run can use both
// paths.
void hangdump::Trigger(const QString& errorNumber, const QString& routine) {
    if (InModalState()) {
        GlobalTrace(kTriggerSource, QStringLiteral("Shelling to QNMTHangDumper.  sErrNum = ") + errorNumber +
                                        QStringLiteral(". sRoutine = ") + routine);
        // Bounded: a dumper that hangs must not hang the program that reported the error.
        SyncShell(sfnHangDumperCommandLine(errorNumber, routine), kDumperWaitMs, false, false);
        GlobalTrace(kTriggerSource, QStringLiteral("After shelling to QNMTHangDumper"));
        return;
    }
    GlobalTrace(kTriggerSource, QStringLiteral("Calling DoHangDumpIfNecessary.  sErrNum = ") + errorNumber +
                                    QStringLiteral(". sRoutine = ") + routine);
    state().debugObject->DoHangDumpIfNecessary(errorNumber, routine);
    GlobalTrace(kTriggerSource, QStringLiteral("After calling DoHangDumpIfNecessary.  err.Number = 0"));
}

}  // namespace modAppTrace
