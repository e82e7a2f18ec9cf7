#pragma once
// clsHangDump: the errors to diagnose of one component, and the hang dumps an entry, a
// bitmap request or a named process calls for, through the ADPlus script or the
// outside debugger.
#include "clsErrorToDiagnose.h"
#include "platform/com/Object.h"
#include "platform/runtime/Collection.h"

#include <QList>
#include <QString>
#include <memory>

namespace NorvaneDbg {

using ErrorEntries = rt::Collection<std::shared_ptr<clsErrorToDiagnose>>;

class clsHangDump : public com::Object {
public:
    void SetComponentToMonitor(const QString& componentName) { m_componentToMonitor = componentName; }
    // Never empty-handed: a new empty collection while no entry was accepted.
    ErrorEntries ErrorsToDiagnose() const;
    void ParseErrorsToDiagnose(const QString& errorsToDiagnose);
    // What was done, as SpecifiedProcessDumps tells it.
    QString DumpSpecifiedProcesses(const clsErrorToDiagnose& error);
    void DoHangDumpIfNecessary(const QString& errNumToCheck, const QString& routine);
    void StartNorvaneHangDump(const QString& dumpPrefix, const QList<qint32>& processes);

    // The process names of a bitmap in bit order, joined by ",".
    static QString ProcessNamesFromBitMap(qint32 bitmap);
    // " <id>" for each recorded process of the bitmap, in bit order; count is how many.
    static QString ProcIDList(qint32 bitmap, qint32& count);
    // What follows "cscript Adplus.vbs " in HangDump.bat.
    static QString AdplusHangDumpArgs(const clsErrorToDiagnose& error, qint32& count);

private:
    void ParseError(const QString& entry);
    void GenerateHangDumps(const clsErrorToDiagnose& error);
    void MakeADPlusHangDumps(const QString& folder, const clsErrorToDiagnose& error);
    void MakeNorvaneHangDumps(const clsErrorToDiagnose& error);
    QList<qint32> GetOtherProcessIds(qint32 bitmap);

    QString m_componentToMonitor;
    std::unique_ptr<ErrorEntries> m_errorsToDiagnose;
};

}  // namespace NorvaneDbg
