#include "clsMemoryLogger.h"

#include "TraceLevel.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Rounding.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <limits>

using trace::Procedure;

namespace {
enum Amount { TotalPhys, AvailPhys, TotalPage, AvailPage, TotalVirtual, AvailVirtual, AvailExtended };

double kilobytes(quint64 bytes) { return rt::Round(double(bytes) / 1024.0, 4); }
}  // namespace

clsMemoryLogger::clsMemoryLogger() {
    m_statusEx.dwLength = 64;
    Procedure proc(QStringLiteral("clsMemoryLogger.Class_Initialize"));
    proc.logged([&] { win::GlobalMemoryStatus(m_status); });
}

void clsMemoryLogger::RefreshEx(KilobyteRecord& record) {
    Procedure proc(QStringLiteral("clsMemoryLogger.RefreshEx"));
    proc.inner([&] {
        proc.step();
        if (!win::GlobalMemoryStatusEx(m_statusEx)) rt::raise(-1, QStringLiteral("GlobalMemoryStatusEx failed."));
        record.length = m_statusEx.dwLength;
        record.memoryLoad = m_statusEx.dwMemoryLoad;
        record.amounts = {kilobytes(m_statusEx.ullTotalPhys),     kilobytes(m_statusEx.ullAvailPhys),
                          kilobytes(m_statusEx.ullTotalPageFile), kilobytes(m_statusEx.ullAvailPageFile),
                          kilobytes(m_statusEx.ullTotalVirtual),  kilobytes(m_statusEx.ullAvailVirtual),
                          kilobytes(m_statusEx.ullAvailExtendedVirtual)};
    });
}

QString clsMemoryLogger::sfnFormattedDetailsEx(const QString& message) {
    Procedure proc(QStringLiteral("clsMemoryLogger.sfnFormattedDetailsEx"));
    try {
        proc.step();
        KilobyteRecord kb;
        RefreshEx(kb);
        const auto& a = kb.amounts;
        auto line = [](const char* label, double amount) {
            return QString::fromLatin1(label) + QLatin1Char('\t') + rt::CStr(amount) + QStringLiteral(" kb\r\n");
        };
        const double pageShare = a[TotalPage] > 0 ? a[AvailPage] / a[TotalPage] * 100.0 : 0.0;
        return message + line("Memory Committed:       ", a[TotalPage] - a[AvailPage]) +
               line("Total physical memory:  ", a[TotalPhys]) + line("Avail physical memory:  ", a[AvailPhys]) +
               line("Total virtual memory:   ", a[TotalVirtual]) + line("Avail virtual memory:   ", a[AvailVirtual]) +
               line("PageFile Capacity:      ", a[TotalPage]) + line("PageFile Available:     ", a[AvailPage]) +
               QStringLiteral("Pct PageFile Available: \t") + rt::Format(pageShare, QStringLiteral("#.##"));
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Error ") + QString::number(e.number()) +
                                                    QStringLiteral(": ") + e.description() +
                                                    QStringLiteral("\r\nOccurred at line ") + QString::number(proc.line()));
        proc.reraise();
    }
}

// The extended query is always there, so the 32-bit text of older systems is never needed.
QString clsMemoryLogger::sfnFormattedDetails(const QString& sLogMsg) {
    Procedure proc(QStringLiteral("clsMemoryLogger.sfnFormattedDetails"));
    bool built = false;
    QString text = proc.logged([&] {
        proc.step();
        QString details = sfnFormattedDetailsEx(sLogMsg);
        built = true;
        return details;
    });
    return built ? text : sLogMsg;
}

qint32 clsMemoryLogger::Bytes32(win::DWORD value, const char* member) const {
    Procedure proc(QStringLiteral("clsMemoryLogger.") + QLatin1String(member));
    return proc.logged([&] { return qint32(qMin<win::DWORD>(value, std::numeric_limits<qint32>::max())); });
}

qint32 clsMemoryLogger::TotalPhysicalMemory() const { return Bytes32(m_status.dwTotalPhys, "TotalPhysicalMemory"); }
qint32 clsMemoryLogger::AvailablePhysicalMemory() const { return Bytes32(m_status.dwAvailPhys, "AvailablePhysicalMemory"); }
qint32 clsMemoryLogger::TotalVirtualMemory() const { return Bytes32(m_status.dwTotalVirtual, "TotalVirtualMemory"); }
qint32 clsMemoryLogger::AvailableVirtualMemory() const {
    return Bytes32(m_status.dwAvailVirtual, "AvailableVirtualMemory");
}
qint32 clsMemoryLogger::PageFileCapacity() const { return Bytes32(m_status.dwTotalPageFile, "PageFileCapacity"); }
qint32 clsMemoryLogger::PageFileAvailable() const { return Bytes32(m_status.dwAvailPageFile, "PageFileAvailable"); }

void clsMemoryLogger::QueryStatus() {
    Procedure proc(QStringLiteral("clsMemoryLogger.QueryStatus"));
    proc.logged([&] {
        proc.step();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Before calling GlobalMemoryStatus."),
                                 TRACE_LEVEL::tlHEAVYDEBUG);
        win::GlobalMemoryStatus(m_status);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("After calling GlobalMemoryStatus."),
                                 TRACE_LEVEL::tlHEAVYDEBUG);
    });
}

double clsMemoryLogger::PercentOfMemoryAvailable(qint32 lMegabyteBuffer) {
    Procedure proc(QStringLiteral("clsMemoryLogger.PercentOfMemoryAvailable"));
    double result = 100;
    proc.logged([&] {
        proc.step();
        const double reserve = lMegabyteBuffer > 0 ? double(lMegabyteBuffer) * 1024.0 : 0.0;
        KilobyteRecord kb;
        RefreshEx(kb);
        if (kb.amounts[TotalPhys] <= 0) rt::raise(rt::err::DivisionByZero);
        result = (kb.amounts[AvailPhys] - reserve) / kb.amounts[TotalPhys] * 100.0;
        if (editorutil::traceLevel() > 3)
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Returning ") + rt::CStr(result));
    });
    return result;
}

QString clsMemoryLogger::StatValue(qint32 statistic) {
    Procedure proc(QStringLiteral("clsMemoryLogger.StatValue"));
    return proc.inner([&] {
        proc.step();
        KilobyteRecord kb;
        RefreshEx(kb);
        if (statistic < 0 || statistic > 6) return QString();
        return rt::CStr(kb.amounts[size_t(statistic)]);
    });
}
