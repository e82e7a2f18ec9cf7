#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "platform/win/tests/Peer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using namespace win;

using wintest::readFile;
using wintest::waitUntil;

namespace {

TEST(ProcessMonitorWindow, RecordsEachAnnouncementUnderEitherClassAndEndsOnClose) {
    for (const QString& windowClass : {QStringLiteral("QNMTProcMonWindow"), QStringLiteral("QNMTProcMonDevWindow")}) {
        testsupport::TempFolder folder;
        PROCESS_INFORMATION info;
        STARTUPINFO startup;
        ASSERT_TRUE(CreateProcessWithArguments({testsupport::binaryFolder() + QStringLiteral("/QNMTProcMon"),
                                                QStringLiteral("AppPath=") + folder.path(),
                                                QStringLiteral("Class=") + windowClass},
                                               0, QString(), startup, info));
        HWND monitor = 0;
        ASSERT_TRUE(waitUntil([&] { return (monitor = FindWindow(windowClass, QStringLiteral("QNMTProcMon"))) != 0; }));
        PostMessage(monitor, 1033, GetCurrentProcessId(), 0);
        PostMessage(monitor, 1036, GetCurrentProcessId(), 0);
        const QByteArray pid = QByteArray::number(GetCurrentProcessId());
        const QByteArray expected = "1033\t" + pid + "\t0\r\n1036\t" + pid + "\t0\r\n";
        const QString log = folder.file(QStringLiteral("ProcMon/ProcMonMessages.log"));
        EXPECT_TRUE(waitUntil([&] { return readFile(log) == expected; })) << readFile(log).constData();
        PostMessage(monitor, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
}

}  // namespace
