/*
 * Puts hang dumps and crash-mode attaching behind one object and runs the work inside a Procedure
 * on the library's own context. Init comes before ParseErrorsToDiagnose, because the component
 * name it stores filters the configured entries. DoHangDumpIfNecessary does nothing until that
 * parse has made the hang helper. Dumps on request use temporary clsHangDump objects and leave the
 * configured entries alone.
 */
#include "clsDebug.h"

#include "LibraryContext.h"
#include "modDebugger.h"
#include "platform/com/Factory.h"
#include "platform/win/IniFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "components/NorvaneDebugger/DbgController.h"

namespace NorvaneDbg {

using modAppTrace::GlobalErrorsLog;
using modAppTrace::GlobalTrace;
using trace::Procedure;

void clsDebug::Init(const QString& sCallingComponent) {
    Procedure proc(libraryContext(), QStringLiteral("clsDebug.Init"));
    proc.logged([&] {
        // Stored on every Init for this object, while the suffix below is shared and set only if
        // no earlier call has fixed it.
        m_sCallingComponent = sCallingComponent;
        auto& state = libraryContext().appTrace();
        // The first trace line fixes the suffix for the rest of the process.
        if (!state.componentSuffix && !state.componentName) {
            // The name "QuillonMT" gives the suffix "_QuillonMT"; an empty name gives an empty
            // suffix, not a lone underscore.
            modAppTrace::SetComponentSuffix(sCallingComponent.isEmpty() ? QString() : QLatin1Char('_') + sCallingComponent);
            modAppTrace::DefaultInitLogs(QString(), sCallingComponent);
        }
        GlobalTrace(proc.source(), sCallingComponent + QStringLiteral(" initialized clsDebug."));
    });
}

void clsDebug::ParseErrorsToDiagnose() {
    Procedure proc(libraryContext(), QStringLiteral("clsDebug.ParseErrorsToDiagnose"));
    proc.logged([&] {
        QString listed;
        win::GetPrivateProfileString(QStringLiteral("DebugInfo"), QStringLiteral("ErrorsToDiagnose"), QString(), listed,
                                     1024, modDebugger::DebugInfoIni());
        if (listed.isEmpty()) {
            GlobalErrorsLog(proc.source(), QStringLiteral("Sub was called, but there were no errors to diagnose."));
            return;
        }
        // A fresh helper replaces the earlier one, so parsing again drops the old entries and
        // their dump counts. What DumpLedger recorded still holds.
        m_objHangDump = std::make_unique<clsHangDump>();
        // Has to precede the parse, which drops the entries of other components as it reads them.
        m_objHangDump->SetComponentToMonitor(m_sCallingComponent);
        m_objHangDump->ParseErrorsToDiagnose(listed);
    });
}

void clsDebug::DoHangDumpIfNecessary(const QString& sErrNumToCheck, const QString& sRoutine) {
    Procedure proc(libraryContext(), QStringLiteral("clsDebug.DoHangDumpIfNecessary"));
    proc.logged([&] {
        if (m_objHangDump) m_objHangDump->DoHangDumpIfNecessary(sErrNumToCheck, sRoutine);
    });
}

ErrorEntries clsDebug::ErrorsToDiagnose() const {
    return m_objHangDump ? m_objHangDump->ErrorsToDiagnose() : ErrorEntries();
}

// Makes the crash helper on first use and keeps it, and with it the controller it holds, for the
// life of this object.
clsCrashDump& clsDebug::crashDump() {
    if (!m_objCrashDump) m_objCrashDump = std::make_unique<clsCrashDump>();
    return *m_objCrashDump;
}

void clsDebug::AttachDebugger(const QString& sDebuggerOption, const QString& sProcessName) {
    Procedure proc(libraryContext(), QStringLiteral("clsDebug.AttachDebugger"));
    proc.logged([&] { crashDump().AttachDebugger(sDebuggerOption, sProcessName); });
}

void clsDebug::AttachNorvaneDebuggerToPID(const QString& sDebuggerOption, const QString& sProcessName, qint32 dwPID) {
    Procedure proc(libraryContext(), QStringLiteral("clsDebug.AttachNorvaneDebuggerToPID"));
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        crashDump().AttachNorvaneDebuggerToPID(dwPID, sDebuggerOption, sProcessName);
    });
}

bool clsDebug::AttachDebuggerSpecified(const QString& sDebuggerOption) {
    Procedure proc(libraryContext(), QStringLiteral("clsDebug.AttachDebuggerSpecified"));
    return proc.logged([&] {
        // The static check needs no object, but DebuggerParameters returns an empty text until a
        // crash helper exists, so asking here first lets it answer.
        crashDump();
        return clsCrashDump::AttachDebuggerSpecified(sDebuggerOption);
    });
}

QString clsDebug::DebuggerParameters(const QString& sDebuggerOption, const QString& sProcessName) {
    Procedure proc(libraryContext(), QStringLiteral("clsDebug.DebuggerParameters"));
    return proc.logged([&] {
        return m_objCrashDump ? m_objCrashDump->AdplusConfigParameters(sDebuggerOption, sProcessName) : QString();
    });
}

QString clsDebug::DumpSpecifiedProcesses(qint32 lProcessBitMap) {
    Procedure proc(libraryContext(), QStringLiteral("clsDebug.DumpSpecifiedProcesses"));
    const QString result = proc.logged([&] {
        clsErrorToDiagnose request;
        // This also sets the dump prefix, so the files of such a request carry "Diagnostics".
        request.SetErrorSpec(QStringLiteral("Diagnostics"));
        request.SetOtherProcessesToDump(lProcessBitMap);
        GlobalTrace(proc.source(), QStringLiteral("Dumping processes in bitmap: ") + QString::number(lProcessBitMap));
        return clsHangDump().DumpSpecifiedProcesses(request);
    });
    // Each answer of clsHangDump is a sentence, so an empty text can only come from a call that
    // ended in an error.
    return result.isEmpty() ? QStringLiteral("The dumps failed on an error; see the errors log.") : result;
}

void clsDebug::SetApplicationPath(const QString& folder) { libraryContext().appTrace().appPath = folder; }

void clsDebug::TakeHangDumpFromProcess(const QString& sProcessName) {
    Procedure proc(libraryContext(), QStringLiteral("clsDebug.TakeHangDumpFromProcess"));
    proc.logged([&] {
        // Always the outside debugger, and no notice window.
        clsHangDump().StartNorvaneHangDump(sProcessName + QLatin1Char('_'),
                                           {modDebugger::ProcessIDFromProcessName(sProcessName)});
    });
}

// Registers the controller too, because the dump and attach code creates it by its program ID. It
// has to run before the first dump or attach.
void RegisterClass() {
    com::registerClass(QString::fromLatin1(modAppTrace::kDebugObjectProgId), QString(),
                       [] { return std::make_shared<clsDebug>(); });
    NorvaneDebugger::RegisterDbgController();
}

}  // namespace NorvaneDbg
