#pragma once
// The machine: debugger output, memory status, screen metrics, computer name and the
// process token's privileges.
#include "platform/win/Types.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace win {

// Debugger output goes nowhere unless something listens: a DebugOutputCapture keeps
// each line (tests read them), and QUILLON_DEBUG_OUTPUT=stderr in the environment the
// process starts with copies them to stderr.
void OutputDebugString(const QString& text);

class DebugOutputCapture {
public:
    DebugOutputCapture();
    ~DebugOutputCapture();
    DebugOutputCapture(const DebugOutputCapture&) = delete;
    DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;
    const QStringList& lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    friend void OutputDebugString(const QString&);
    QStringList m_lines;
    DebugOutputCapture* m_previous;
};

// Memory status from /proc/meminfo and the process's address space. The page file is
// the commit limit and what is left of it; the 32-bit record caps each amount at
// 0xFFFFFFFF as the 32-bit call did on large machines.
struct MEMORYSTATUS {
    DWORD dwLength = sizeof(MEMORYSTATUS);
    DWORD dwMemoryLoad = 0;
    DWORD dwTotalPhys = 0;
    DWORD dwAvailPhys = 0;
    DWORD dwTotalPageFile = 0;
    DWORD dwAvailPageFile = 0;
    DWORD dwTotalVirtual = 0;
    DWORD dwAvailVirtual = 0;
};
struct MEMORYSTATUSEX {
    DWORD dwLength = 64;
    DWORD dwMemoryLoad = 0;
    quint64 ullTotalPhys = 0;
    quint64 ullAvailPhys = 0;
    quint64 ullTotalPageFile = 0;
    quint64 ullAvailPageFile = 0;
    quint64 ullTotalVirtual = 0;
    quint64 ullAvailVirtual = 0;
    quint64 ullAvailExtendedVirtual = 0;
};
void GlobalMemoryStatus(MEMORYSTATUS& status);
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX& status);

// Tests give the memory figures (in the /proc/meminfo form, "MemTotal: 8388608 kB" …)
// while the override lives.
class MemoryInfoOverride {
public:
    explicit MemoryInfoOverride(QString meminfo);
    ~MemoryInfoOverride();
    MemoryInfoOverride(const MemoryInfoOverride&) = delete;
    MemoryInfoOverride& operator=(const MemoryInfoOverride&) = delete;

private:
    QString m_previous;
};

// Screen metrics of the primary screen, in pixels (0 for an index it does not know).
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;
constexpr int SM_CMONITORS = 80;
constexpr int SM_CXFRAME = 32;  // the sizing border of a window
constexpr int SM_CYFRAME = 33;
int GetSystemMetrics(int index);

// The display's logical resolution (dots per inch) and size.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
int GetDeviceCaps(int index);

// The host name, as the computer name.
BOOL GetComputerName(QString& name);
QString GetUserName();

// Token privileges, recorded and otherwise without effect: nothing here needs them.
// AdjustTokenPrivileges answers TRUE; the last error is NOT_ALL_ASSIGNED when the
// process is not the administrator (Registry.h), as for a user without the rights.
constexpr DWORD TOKEN_ADJUST_PRIVILEGES = 0x0020;
constexpr DWORD TOKEN_QUERY = 0x0008;
constexpr DWORD SE_PRIVILEGE_ENABLED = 0x2;
struct LUID {
    DWORD LowPart = 0;
    LONG HighPart = 0;
};
struct LUID_AND_ATTRIBUTES {
    LUID Luid;
    DWORD Attributes = 0;
};
BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token);
// The identifier of a known privilege name ("SeBackupPrivilege", "SeRestorePrivilege",
// "SeShutdownPrivilege", "SeDebugPrivilege"); FALSE with INVALID_PARAMETER otherwise.
BOOL LookupPrivilegeValue(const QString& systemName, const QString& name, LUID* luid);
// FALSE with INVALID_HANDLE for a handle that is not a token.
BOOL AdjustTokenPrivileges(HANDLE token, bool disableAll, const QList<LUID_AND_ATTRIBUTES>& privileges);
// The names enabled now, for tests and traces.
QStringList enabledPrivileges();

}  // namespace win
