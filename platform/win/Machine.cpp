#include "platform/win/Machine.h"

#include "platform/win/Handles.h"
#include "platform/win/Registry.h"

#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QScreen>

#include <cstdio>
#include <optional>
#include <utility>
#include <unistd.h>

namespace win {
namespace {
QMutex g_debugMutex;
DebugOutputCapture* g_capture = nullptr;

QMutex g_memoryMutex;
QString g_meminfoOverride;
}  // namespace

void OutputDebugString(const QString& text) {
    // Read once: a process is started with the copy or without it, and every trace line asks.
    static const bool toStandardError = qgetenv("QUILLON_DEBUG_OUTPUT") == "stderr";
    QMutexLocker lock(&g_debugMutex);
    if (g_capture) g_capture->m_lines << text;
    if (toStandardError) {
        std::fputs(text.toLocal8Bit().constData(), stderr);
        if (!text.endsWith(QLatin1Char('\n'))) std::fputc('\n', stderr);
    }
}

DebugOutputCapture::DebugOutputCapture() {
    QMutexLocker lock(&g_debugMutex);
    m_previous = g_capture;
    g_capture = this;
}

DebugOutputCapture::~DebugOutputCapture() {
    QMutexLocker lock(&g_debugMutex);
    g_capture = m_previous;
}

namespace {

// The "Name:   value kB" lines of a /proc file, each name with its first number (0 where it
// has none), walked in place: the memory logger reads them often.
template <class Figure>
void forEachFigure(QByteArrayView text, Figure&& figure) {
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf('\n');
        const QByteArrayView line = end < 0 ? text : text.first(end);
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) continue;
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        const qsizetype space = value.indexOf(' ');
        if (figure(line.first(colon).trimmed(), (space < 0 ? value : value.first(space)).toULongLong())) return;
    }
}

// The kilobyte figures the memory status is made of; a later line of the same name wins.
struct MemoryFigures {
    std::optional<quint64> total, free, available, commitLimit, swapTotal, committed;
};

MemoryFigures meminfo() {
    QByteArray text;
    {
        QMutexLocker lock(&g_memoryMutex);
        text = g_meminfoOverride.toLatin1();
    }
    if (text.isEmpty()) {
        QFile f(QStringLiteral("/proc/meminfo"));
        if (f.open(QIODevice::ReadOnly)) text = f.readAll();
    }
    static constexpr std::pair<const char*, std::optional<quint64> MemoryFigures::*> kNames[] = {
        {"MemTotal", &MemoryFigures::total},         {"MemFree", &MemoryFigures::free},
        {"MemAvailable", &MemoryFigures::available}, {"CommitLimit", &MemoryFigures::commitLimit},
        {"SwapTotal", &MemoryFigures::swapTotal},    {"Committed_AS", &MemoryFigures::committed}};
    MemoryFigures figures;
    forEachFigure(text, [&](QByteArrayView name, quint64 kb) {
        for (const auto& [known, field] : kNames)
            if (name == known) figures.*field = kb;
        return false;
    });
    return figures;
}

quint64 processVirtualBytes() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    quint64 kb = 0;
    forEachFigure(f.readAll(), [&](QByteArrayView name, quint64 value) {
        if (name != "VmSize") return false;
        kb = value;
        return true;
    });
    return kb * 1024;
}

DWORD cap(quint64 bytes) { return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : DWORD(bytes); }

}  // namespace

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX& status) {
    const MemoryFigures kb = meminfo();
    if (!kb.total) {
        SetLastError(error::INVALID_DATA);
        return FALSE;
    }
    status.ullTotalPhys = *kb.total * 1024;
    status.ullAvailPhys = kb.available.value_or(kb.free.value_or(0)) * 1024;
    const quint64 limit = kb.commitLimit.value_or(*kb.total + kb.swapTotal.value_or(0));
    const quint64 committed = std::min(kb.committed.value_or(0), limit);
    status.ullTotalPageFile = limit * 1024;
    status.ullAvailPageFile = (limit - committed) * 1024;
    // A 64-bit process's user address space.
    status.ullTotalVirtual = 128ull << 40;
    status.ullAvailVirtual = status.ullTotalVirtual - std::min(processVirtualBytes(), status.ullTotalVirtual);
    status.ullAvailExtendedVirtual = 0;
    status.dwMemoryLoad =
        status.ullTotalPhys ? DWORD(100 - (status.ullAvailPhys * 100) / status.ullTotalPhys) : 0;
    return TRUE;
}

void GlobalMemoryStatus(MEMORYSTATUS& status) {
    MEMORYSTATUSEX ex;
    if (!GlobalMemoryStatusEx(ex)) return;
    status.dwMemoryLoad = ex.dwMemoryLoad;
    status.dwTotalPhys = cap(ex.ullTotalPhys);
    status.dwAvailPhys = cap(ex.ullAvailPhys);
    status.dwTotalPageFile = cap(ex.ullTotalPageFile);
    status.dwAvailPageFile = cap(ex.ullAvailPageFile);
    status.dwTotalVirtual = cap(ex.ullTotalVirtual);
    status.dwAvailVirtual = cap(ex.ullAvailVirtual);
}

MemoryInfoOverride::MemoryInfoOverride(QString meminfo) {
    QMutexLocker lock(&g_memoryMutex);
    m_previous = std::exchange(g_meminfoOverride, std::move(meminfo));
}

MemoryInfoOverride::~MemoryInfoOverride() {
    QMutexLocker lock(&g_memoryMutex);
    g_meminfoOverride = m_previous;
}

int GetSystemMetrics(int index) {
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    const QRect full = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect available = screen ? screen->availableGeometry() : full;
    const QRect virtualRect = screen ? screen->virtualGeometry() : full;
    switch (index) {
    case SM_CXSCREEN: return full.width();
    case SM_CYSCREEN: return full.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CYMENU: return 20;
    case SM_CXFULLSCREEN: return available.width();
    case SM_CYFULLSCREEN: return available.height() - 23;
    case SM_CXVIRTUALSCREEN: return virtualRect.width();
    case SM_CYVIRTUALSCREEN: return virtualRect.height();
    case SM_CMONITORS: return screen ? int(QGuiApplication::screens().size()) : 1;
    default: return 0;
    }
}

int GetDeviceCaps(int index) {
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    switch (index) {
    case LOGPIXELSX: return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
    case LOGPIXELSY: return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    case HORZRES: return screen ? screen->geometry().width() : 1024;
    case VERTRES: return screen ? screen->geometry().height() : 768;
    default: return 0;
    }
}

BOOL GetComputerName(QString& name) {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) {
        SetLastError(error::INVALID_DATA);
        return FALSE;
    }
    name = QString::fromLocal8Bit(host);
    return TRUE;
}

QString GetUserName() {
    const QByteArray user = qgetenv("USER");
    return user.isEmpty() ? QString::number(::getuid()) : QString::fromLocal8Bit(user);
}

namespace {

struct Token : detail::KernelObject {};

struct KnownPrivilege {
    const char* name;
    DWORD low;
};
constexpr KnownPrivilege knownPrivileges[] = {
    {"SeShutdownPrivilege", 19}, {"SeBackupPrivilege", 17}, {"SeRestorePrivilege", 18}, {"SeDebugPrivilege", 20}};

QMutex g_privilegeMutex;
QStringList g_enabled;

QString privilegeName(const LUID& luid) {
    for (const auto& p : knownPrivileges)
        if (p.low == luid.LowPart && luid.HighPart == 0) return QString::fromLatin1(p.name);
    return {};
}

}  // namespace

BOOL OpenProcessToken(HANDLE, DWORD, HANDLE* token) {
    if (!token) {
        SetLastError(error::INVALID_PARAMETER);
        return FALSE;
    }
    *token = detail::addHandle(std::make_shared<Token>());
    return TRUE;
}

BOOL LookupPrivilegeValue(const QString&, const QString& name, LUID* luid) {
    for (const auto& p : knownPrivileges) {
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) {
            if (luid) *luid = {p.low, 0};
            return TRUE;
        }
    }
    SetLastError(error::INVALID_PARAMETER);
    return FALSE;
}

BOOL AdjustTokenPrivileges(HANDLE token, bool disableAll, const QList<LUID_AND_ATTRIBUTES>& privileges) {
    if (!detail::handleAs<Token>(token)) {
        SetLastError(error::INVALID_HANDLE);
        return FALSE;
    }
    QMutexLocker lock(&g_privilegeMutex);
    if (disableAll) {
        g_enabled.clear();
        SetLastError(error::SUCCESS);
        return TRUE;
    }
    for (const auto& p : privileges) {
        const QString name = privilegeName(p.Luid);
        if (name.isEmpty()) continue;
        g_enabled.removeAll(name);
        if (p.Attributes & SE_PRIVILEGE_ENABLED) g_enabled << name;
    }
    SetLastError(isAdministrator() ? error::SUCCESS : error::NOT_ALL_ASSIGNED);
    return TRUE;
}

QStringList enabledPrivileges() {
    QMutexLocker lock(&g_privilegeMutex);
    return g_enabled;
}

}  // namespace win
