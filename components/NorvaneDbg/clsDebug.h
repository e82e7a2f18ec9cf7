#pragma once
// clsDebug: the debug object every program may create. It takes hang dumps after the
// configured errors or on request, and attaches a debugger in crash mode to a named
// process. No member lets an error reach its caller: each logs it.
#include "SpecifiedProcessDumps.h"
#include "clsCrashDump.h"
#include "clsHangDump.h"
#include "shared/trace/HangDump.h"

#include <QString>
#include <memory>

namespace NorvaneDbg {

class clsDebug : public modAppTrace::DebugObject, public SpecifiedProcessDumps {
public:
    void Init(const QString& sCallingComponent) override;
    void ParseErrorsToDiagnose() override;
    void DoHangDumpIfNecessary(const QString& sErrNumToCheck, const QString& sRoutine) override;
    ErrorEntries ErrorsToDiagnose() const;
    void AttachDebugger(const QString& sDebuggerOption, const QString& sProcessName);
    void AttachNorvaneDebuggerToPID(const QString& sDebuggerOption, const QString& sProcessName, qint32 dwPID);
    bool AttachDebuggerSpecified(const QString& sDebuggerOption);
    QString DebuggerParameters(const QString& sDebuggerOption, const QString& sProcessName);
    QString DumpSpecifiedProcesses(qint32 lProcessBitMap) override;
    void SetApplicationPath(const QString& folder);
    void TakeHangDumpFromProcess(const QString& sProcessName);

private:
    clsCrashDump& crashDump();

    std::unique_ptr<clsCrashDump> m_objCrashDump;
    std::unique_ptr<clsHangDump> m_objHangDump;
    QString m_sCallingComponent;
};

// Makes "NorvaneDbgV10.clsDebug" and the outside debugger's controller creatable.
void RegisterClass();

}  // namespace NorvaneDbg
