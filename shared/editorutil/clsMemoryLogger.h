#pragma once
// clsMemoryLogger: the operating system's memory status as a block of text for the
// logs, single amounts, and the share of physical memory left after a reserve.
// The 32-bit amounts are those of creation or the last QueryStatus; the Ex amounts
// (kilobytes, as text) are queried afresh on every call.
#include "platform/win/Machine.h"

#include <QString>
#include <array>

class clsMemoryLogger {
public:
    clsMemoryLogger();

    // Never raises: on a failure it logs and gives the message alone.
    QString sfnFormattedDetails(const QString& sLogMsg);

    // In bytes; an amount beyond the 32-bit range reads as its largest value.
    qint32 TotalPhysicalMemory() const;
    qint32 AvailablePhysicalMemory() const;
    qint32 TotalVirtualMemory() const;
    qint32 AvailableVirtualMemory() const;
    qint32 PageFileCapacity() const;
    qint32 PageFileAvailable() const;
    void QueryStatus();

    // Percentage of physical memory left after a reserve in megabytes; negative when the
    // reserve exceeds what is available, 100 when the query fails.
    double PercentOfMemoryAvailable(qint32 lMegabyteBuffer);

    QString TotalPhyicalMemoryEx() { return StatValue(0); }
    QString AvailablePhyicalMemoryEx() { return StatValue(1); }
    QString TotalPageFileEx() { return StatValue(2); }
    QString AvailablePageFileEx() { return StatValue(3); }
    QString TotalVirtualMemoryEx() { return StatValue(4); }
    QString AvailableExtendedVirtualMemoryEx() { return StatValue(6); }
    QString AvailableVirtualMemoryEx() { return StatValue(5); }

private:
    // The extended record in kilobytes (four decimal places): total physical, available
    // physical, total page file, available page file, total virtual, available virtual,
    // available extended virtual.
    struct KilobyteRecord {
        win::DWORD length = 0;
        win::DWORD memoryLoad = 0;
        std::array<double, 7> amounts{};
    };
    void RefreshEx(KilobyteRecord& record);
    QString sfnFormattedDetailsEx(const QString& message);
    QString StatValue(qint32 statistic);
    qint32 Bytes32(win::DWORD value, const char* member) const;

    win::MEMORYSTATUS m_status;
    win::MEMORYSTATUSEX m_statusEx;
};
