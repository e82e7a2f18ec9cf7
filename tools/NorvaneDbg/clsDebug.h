#pragma once
// clsDebug: the debug object every program may create. It reads which errors of which
// procedures are to be diagnosed and takes the configured hang dumps once per entry.
#include "shared/trace/Context.h"
#include "shared/trace/HangDump.h"

#include <QHash>
#include <QString>

namespace NorvaneDbg {

class clsDebug : public modAppTrace::DebugObject {
public:
    clsDebug();

    void Init(const QString& component) override;
    void ParseErrorsToDiagnose() override;
    void DoHangDumpIfNecessary(const QString& errorNumber, const QString& routine) override;
    // Asks for the debugger on the named process of the user in crash mode with the
    // option's dump choices. The request is traced (dumps are traced, not written); a
    // process of that name that does not run is logged.
    void AttachDebugger(const QString& option, const QString& processName);

    // What a kept entry is.
    struct Entry {
        QString routine;         // component.module.procedure as listed
        qint32 furtherProcesses = 0;
        qint32 dumpCount = 0;
    };
    const QHash<QString, Entry>& entries() const { return m_entries; }

private:
    // Key of an entry: module and procedure, "=" and the error number, in lower case.
    static QString keyOf(const QString& moduleAndProcedure, const QString& errorNumber);

    trace::Context m_context{"NorvaneDbgV10", "NorvaneDbg"};
    QString m_component;
    QHash<QString, Entry> m_entries;
};

// Makes "NorvaneDbgV10.clsDebug" creatable by its programmatic identifier.
void RegisterClass();

}  // namespace NorvaneDbg
