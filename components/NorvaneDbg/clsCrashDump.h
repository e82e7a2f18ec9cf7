#pragma once
// clsCrashDump: attaches a debugger in crash mode to a watched process named by its
// process name: the ADPlus script from a generated configuration, or the outside debugger.
#include <QString>
#include <QtGlobal>
#include <memory>

namespace NorvaneDebugger {
class DbgController;
}

namespace NorvaneDbg {

class clsCrashDump {
public:
    // Field 0 of the option is "Y" in any case.
    static bool AttachDebuggerSpecified(const QString& debuggerOption);
    // The ADPlus configuration text; empty when the process's id is not recorded.
    QString AdplusConfigParameters(const QString& debuggerOption, const QString& processName);
    void AttachDebugger(const QString& debuggerOption, const QString& processName);
    void AttachNorvaneDebuggerToPID(qint32 processId, const QString& debuggerOption, const QString& processName);

    // The outside debugger's first-chance dump kind for the option's field 1.
    static qint16 NorvaneDbgFirstChanceDumpType(const QString& debuggerOption);
    static QString ADPlusConfigFileName(const QString& processName);
    static QString ADPlusBatchFileName(const QString& processName);

private:
    void AttachADPlus(const QString& debuggerOption, const QString& processName);
    void AttachNorvaneDebugger(const QString& debuggerOption, const QString& processName);
    void SetupADPlusPathVars();

    QString m_sAdplusPath;
    QString m_sAdplusDrive;
    QString m_sAdplusFolder;
    std::shared_ptr<NorvaneDebugger::DbgController> m_objDbgController;
};

}  // namespace NorvaneDbg
