// The crash handler's vectored handler: exceptions the relay forwards are logged, and the
// first fatal one attaches the outside debugger to the process.
#include "CrashHandlerContext.h"
#include "ExceptionRelay.h"
#include "modCrashHandler2.h"
#include "modPSAPI.h"
#include "platform/com/Factory.h"
#include "shared/clientutil/BuiltInSecrets.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "components/NorvaneDebugger/DbgController.h"

#include <QHash>
#include <unistd.h>

namespace modCrashHandler2 {

using trace::Procedure;

namespace {

QString upperHex(quint64 value) { return QString::number(value, 16).toUpper(); }

}  // namespace

void AddVector() {
    Procedure proc(QStringLiteral("modCrashHandler2.AddVector"));
    proc.inner([&] {
        state().debuggerAttached = false;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Adding vector"), TRACE_LEVEL(2));
        proc.step();
        GetProcessHandle();
        const QString name = modPSAPI::sfnExeBaseName();
        modPSAPI::GetAddressRangeOfImage(state().moduleStart, state().moduleEnd, name + QStringLiteral(".exe"));
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Address of ") + name + QStringLiteral(": ") +
                                                    QString::number(state().moduleStart) + QStringLiteral(" - ") +
                                                    QString::number(state().moduleEnd));
        proc.step();
        ExceptionRelay::SetForwardTarget([](QuillonUtils::EXCEPTIONPOINTERS* pointers) { VectorHandler(pointers); });
        ExceptionRelay::InitVectorHandler(state().moduleStart, state().moduleEnd);
    });
}

void GetProcessHandle() {
    Procedure proc(QStringLiteral("modCrashHandler2.GetProcessHandle"));
    proc.inner([&] {
        // Kept open for the life of the process; who waits on it is not the library's business.
        state().restartEvent = win::CreateEvent(true, false, QStringLiteral("NorvaneQNMTRestartEvent"));
        if (!state().restartEvent)
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to create RestartEvent handle"));
    });
}

qint32 VectorHandler(QuillonUtils::EXCEPTIONPOINTERS* pointers) {
    Procedure proc(QStringLiteral("modCrashHandler2.VectorHandler"));
    return proc.inner([&] {
        const quint32 code = QuillonUtils::ExceptionCode(pointers);
        if (bfnIsFatalException(code)) {
            LogExceptionStack(pointers);
            AttachDebugger();
            return 0;
        }
        state().logToFile = true;
        CrashTrace(proc.source(),
                   QStringLiteral("Got exception outside our address range at ") +
                       upperHex(QuillonUtils::ExceptionEIP(pointers)) + QStringLiteral(".  Code: x'") + upperHex(code) +
                       QStringLiteral(". Exception String: ") + sfnExceptionName(code),
                   2, true);
        state().logToFile = false;
        return 0;
    });
}

bool bfnIsFatalException(quint32 code) {
    static const QList<quint32> fatal{0x40000005, 0x80000001, 0x80000002, 0xC0000005, 0xC0000006,
                                      0xC0000008, 0xC0000017, 0xC000001D, 0xC0000025, 0xC0000026,
                                      0xC000008C, 0xC000008D, 0xC0000090, 0xC0000092, 0xC0000093,
                                      0xC0000096, 0xC00000FD, 0xC00002B4, 0xC00002B5, 0xC00002C0};
    return fatal.contains(code);
}

QString sfnExceptionName(quint32 code) {
    static const QHash<quint32, const char*> names{
        {0xC0000005, "Access Violation"},      {0x80000002, "Data Type Misalignment"},
        {0x80000003, "Breakpoint"},            {0x80000004, "Single Step"},
        {0xC000008C, "Array Bounds Exceeded"}, {0xC000008D, "Float Denormal Operand"},
        {0xC000008E, "Divide By Zero"},        {0xC000008F, "Floating Point Inexact Result"},
        {0xC0000090, "Invalid Operation"},     {0xC0000091, "Float Overflow"},
        {0xC0000094, "Integer Divide By Zero"}, {0xC0000095, "Integer Overflow"},
        {0xC0000096, "Privileged Instruction"}, {0xC0000006, "In Page Error"},
        {0xC000001D, "Illegal Instruction"},   {0xC0000025, "Non Continuable Exception"},
        {0xC00000FD, "Stack Overflow"},        {0xC0000026, "Invalid Disposition"},
        {0x80000001, "Guard Page Violation"},  {0xC0000008, "Invalid Handle"},
        {0xC000013A, "Control-C Exit"}};
    if (const auto found = names.constFind(code); found != names.constEnd()) return QLatin1String(found.value());
    return QStringLiteral("Unknown (&H") + QString::number(code, 16).toUpper().rightJustified(8, QLatin1Char('0')) +
           QLatin1Char(')');
}

void AttachDebugger() {
    Procedure proc(QStringLiteral("modCrashHandler2.AttachDebugger"));
    proc.inner([&] {
        state().logToFile = true;
        CrashTrace(proc.source(), QStringLiteral("Entering sub"), 2, true);
        if (state().debuggerAttached) {
            CrashTrace(proc.source(), QStringLiteral("Debugger already attached"), 2, true);
        } else {
            CrashTrace(proc.source(), QStringLiteral("Debugger not attached yet"), 2, true);
            ExceptionRelay::TurnOffExceptionForwarding();
            AttachNorvaneDebuggerToPID(qint32(getpid()), modPSAPI::sfnExeBaseName());
        }
        state().logToFile = false;
    });
}

void AttachNorvaneDebuggerToPID(qint32 processId, const QString& programName) {
    Procedure proc(QStringLiteral("modCrashHandler2.AttachNorvaneDebuggerToPID"));
    proc.inner([&] {
        const QString dumps = modAppTrace::AppPath() + QStringLiteral("/Dumps");
        const QString id = QString::number(processId);
        CrashTrace(proc.source(), QStringLiteral("Attaching NorvaneDebugger to processID ") + id + QStringLiteral(" (") +
                                      programName + QStringLiteral("). DumpPath = ") + dumps,
                   2, true);
        proc.step();
        if (!state().debugger)
            state().debugger = com::create<NorvaneDebugger::DbgController>(QLatin1String(NorvaneDebugger::kDbgControllerProgId));
        if (!state().debugger) {
            CrashTrace(proc.source(), QStringLiteral("clsDebug uninitialized"), 2, true);
            return;
        }
        proc.step();
        auto& debugger = *state().debugger;
        debugger.SetLogin(builtinsecrets::BuiltInSecret(modAppTrace::AppPath(), QLatin1String(NorvaneDebugger::kAccessCodeSetting),
                                                        QLatin1String(NorvaneDebugger::kShippedAccessCode)));
        debugger.SetOutputFolder(dumps);
        debugger.SetOutputPrefix(QString(programName).remove(QLatin1Char(' ')));
        debugger.SetFirstChanceDumpType(2);
        proc.step();
        qint32 pid = processId;
        debugger.AttachToProcess(pid);
        state().debuggerAttached = true;
        CrashTrace(proc.source(), QStringLiteral("Successfully attached to processID ") + id + QStringLiteral(" (") +
                                      programName + QLatin1Char(')'),
                   2, true);
    });
}

}  // namespace modCrashHandler2
