#include "platform/win/IniFiles.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "platform/win/tests/Peer.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace win;

using wintest::readFile;
using wintest::waitUntil;

namespace {

// The program in another process, as the editor starts it; its application folder is the
// test's data home.
class Monitor {
public:
    Monitor() {
        STARTUPINFO startup;
        EXPECT_TRUE(CreateProcessWithArguments({testsupport::binaryFolder() + QStringLiteral("/QNMTProcMon"),
                                                QStringLiteral("Logroot=Mar07_1405"),
                                                QStringLiteral("ShutDownEventName=TestProcMonShutDown")},
                                               0, QString(), startup, info));
        EXPECT_TRUE(waitUntil([&] { return (window = FindWindow(QStringLiteral("QNMTProcMonWindow"), QStringLiteral("QNMTProcMon"))) != 0; }));
    }
    ~Monitor() {
        if (WaitForSingleObject(info.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
    DWORD exitCode() {
        DWORD code = 0;
        EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
        GetExitCodeProcess(info.hProcess, code);
        return code;
    }
    PROCESS_INFORMATION info;
    HWND window = 0;
};

QString app(const QString& name) { return modAppTrace::QuillonAppDataPath() + QLatin1Char('/') + name; }

// The folders the editor has made before it starts the monitor.
void makeSessionFolders() {
    for (const char* folder : {"Logs", "Dumps"}) QDir().mkpath(app(folder));
}

QString listed(const QString& name) {
    QString value;
    const auto n = GetPrivateProfileString("QNMTProcesses", name, "", value, 64, app("ProcessList.ini"));
    return value.left(qint32(n));
}

TEST(ProcessMonitorProgram, RecordsRegistrationsAndEndsOnClose) {
    testsupport::TempFolder folder;
    Monitor monitor;
    PostMessage(monitor.window, 1033, GetCurrentProcessId(), 0);
    EXPECT_TRUE(waitUntil([&] { return listed("QuillonMT") == QString::number(GetCurrentProcessId()); }));
    PostMessage(monitor.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(monitor.exitCode(), 0u);
}

TEST(ProcessMonitorProgram, WaitsOnTheSessionSeesANewDumpAndEndsQuietlyOnTheShutdownEvent) {
    testsupport::TempFolder folder;
    const HANDLE shutDown = CreateEvent(true, false, QStringLiteral("TestProcMonShutDown"));
    makeSessionFolders();
    Monitor monitor;
    for (UINT message = 1025; message <= 1033; ++message) PostMessage(monitor.window, message, GetCurrentProcessId(), 0);
    PostMessage(monitor.window, 1036, 0, 0);
    const QString log = app("Logs/Mar07_1405.log");
    EXPECT_TRUE(waitUntil([&] { return readFile(log).contains("Before wait"); })) << readFile(log).constData();
    // A new crash dump puts up the crash warning while the wait goes on.
    QFile dump(app("Dumps/Crash_Mar07_QNMTStateExe_PID_1.dmp"));
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    dump.close();
    EXPECT_TRUE(waitUntil([&] { return readFile(log).contains("FileName: Crash_Mar07_QNMTStateExe_PID_1.dmp"); }));
    SetEvent(shutDown);
    EXPECT_EQ(monitor.exitCode(), 0u);
    EXPECT_TRUE(readFile(log).contains("Wait fell through.  Rc = 10")) << readFile(log).constData();
    EXPECT_FALSE(QFile::exists(app("Errors/Mar07_1405Errors.log"))) << readFile(app("Errors/Mar07_1405Errors.log")).constData();
    EXPECT_FALSE(QFile::exists(app("ShutDown.flg")));
    CloseHandle(shutDown);
}

}  // namespace
