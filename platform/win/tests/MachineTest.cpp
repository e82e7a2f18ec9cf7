#include "platform/win/Machine.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHostInfo>
#include <QScreen>

using namespace win;

namespace {

TEST(Machine, DebuggerOutputReachesACaptureAndNothingElse) {
    OutputDebugString(QStringLiteral("before"));
    DebugOutputCapture capture;
    OutputDebugString(QStringLiteral("sfnDownloadDir: /x"));
    {
        DebugOutputCapture inner;
        OutputDebugString(QStringLiteral("inner"));
        EXPECT_EQ(inner.lines(), QStringList{"inner"});
    }
    EXPECT_EQ(capture.lines(), QStringList{"sfnDownloadDir: /x"});
}

TEST(Machine, MemoryStatusComesFromTheMemoryFigures) {
    MemoryInfoOverride figures(QStringLiteral("MemTotal:        8388608 kB\n"
                                              "MemFree:          100000 kB\n"
                                              "MemAvailable:    2097152 kB\n"
                                              "CommitLimit:     4194304 kB\n"
                                              "Committed_AS:    3145728 kB\n"));
    MEMORYSTATUSEX ex;
    ASSERT_TRUE(GlobalMemoryStatusEx(ex));
    EXPECT_EQ(ex.dwLength, 64u);
    EXPECT_EQ(ex.ullTotalPhys, 8388608ull * 1024);
    EXPECT_EQ(ex.ullAvailPhys, 2097152ull * 1024);
    EXPECT_EQ(ex.dwMemoryLoad, 75u);
    EXPECT_EQ(ex.ullTotalPageFile, 4194304ull * 1024);
    EXPECT_EQ(ex.ullAvailPageFile, 1048576ull * 1024);
    EXPECT_LE(ex.ullAvailVirtual, ex.ullTotalVirtual);
    MEMORYSTATUS small;
    GlobalMemoryStatus(small);
    EXPECT_EQ(small.dwTotalPhys, 0xFFFFFFFFu);  // 8 GB does not fit
    EXPECT_EQ(small.dwMemoryLoad, 75u);
}

// Older systems give no available memory and no commit limit: the free memory, and the
// memory and swap together, stand for them. Without the memory's total there is no status.
TEST(Machine, MemoryStatusWithoutTheNewerFigures) {
    {
        MemoryInfoOverride figures(QStringLiteral("MemTotal: 1000 kB\nMemFree:\t 250 kB\nSwapTotal: 500 kB\nCommitted_AS: 600 kB\n"));
        MEMORYSTATUSEX ex;
        ASSERT_TRUE(GlobalMemoryStatusEx(ex));
        EXPECT_EQ(ex.ullAvailPhys, 250ull * 1024);
        EXPECT_EQ(ex.dwMemoryLoad, 75u);
        EXPECT_EQ(ex.ullTotalPageFile, 1500ull * 1024);
        EXPECT_EQ(ex.ullAvailPageFile, 900ull * 1024);
    }
    MemoryInfoOverride figures(QStringLiteral("MemFree: 250 kB\n"));
    MEMORYSTATUSEX ex;
    EXPECT_FALSE(GlobalMemoryStatusEx(ex));
    EXPECT_EQ(GetLastError(), error::INVALID_DATA);
}

TEST(Machine, ScreenMetricsComputerNameAndPrivileges) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.width());
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.height());
    EXPECT_EQ(GetSystemMetrics(12345), 0);
    // The frame measures a form adds to its client area to size itself.
    for (const int index : {SM_CYCAPTION, SM_CYFRAME, SM_CXFRAME, SM_CXVSCROLL}) EXPECT_GT(GetSystemMetrics(index), 0);
    EXPECT_GT(GetDeviceCaps(LOGPIXELSX), 0);
    QString name;
    ASSERT_TRUE(GetComputerName(name));
    EXPECT_EQ(name, QHostInfo::localHostName());

    // Disabling on a token that was never opened fails as the system did.
    EXPECT_FALSE(AdjustTokenPrivileges(0, true, {}));
    EXPECT_EQ(GetLastError(), error::INVALID_HANDLE);
    HANDLE token = 0;
    ASSERT_TRUE(OpenProcessToken(0, TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token));
    LUID backup, restore;
    ASSERT_TRUE(LookupPrivilegeValue(QString(), QStringLiteral("SeBackupPrivilege"), &backup));
    ASSERT_TRUE(LookupPrivilegeValue(QString(), QStringLiteral("SeRestorePrivilege"), &restore));
    EXPECT_FALSE(LookupPrivilegeValue(QString(), QStringLiteral("SeNoSuchPrivilege"), &restore));
    {
        AdministratorOverride user(false);
        EXPECT_TRUE(AdjustTokenPrivileges(token, false, {{restore, SE_PRIVILEGE_ENABLED}, {backup, SE_PRIVILEGE_ENABLED}}));
        EXPECT_EQ(GetLastError(), error::NOT_ALL_ASSIGNED);
    }
    EXPECT_EQ(enabledPrivileges(), (QStringList{"SeRestorePrivilege", "SeBackupPrivilege"}));
    EXPECT_TRUE(AdjustTokenPrivileges(token, true, {}));
    EXPECT_TRUE(enabledPrivileges().isEmpty());
}

}  // namespace
