/*
 * Checks that an instance living inside a host process can be handled through its id with the
 * ordinary process calls: opened, waited on, asked for its exit code and terminated. The first
 * test stays within one process. The others start peer processes, one that watches an instance of
 * this process and one that hosts an instance itself, and pass results back through files in the
 * temporary folder.
 */
#include "platform/win/tests/Peer.h"

#include "platform/win/HostedInstances.h"
#include "platform/win/KernelObjects.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace win;
using wintest::endPeer;
using wintest::readFile;
using wintest::startPeer;
using wintest::waitUntil;

TEST(HostedInstances, AnInstancesIdIsOpenedWaitedOnAndTerminatedLikeAProcess) {
    testsupport::TempFolder folder;
    QList<UINT> died;
    // The callback gets the exit code when the instance is ended. It writes to the list declared
    // above, which therefore outlives the instance.
    HostedInstance word(QStringLiteral("Winword.exe"), [&](UINT code) { died << code; });
    HostedInstance other(QStringLiteral("Winword.exe"));
    EXPECT_TRUE(isHostedProcessId(word.processId()));
    EXPECT_NE(word.processId(), other.processId());
    const HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, false, word.processId());
    ASSERT_NE(process, 0u);
    EXPECT_EQ(GetProcessId(process), word.processId());
    EXPECT_EQ(WaitForInputIdle(process, 0), 0u);
    EXPECT_EQ(WaitForProcess(process, 0), WAIT_TIMEOUT);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(process, code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // Ending "its process" makes the instance die.
    ASSERT_TRUE(TerminateProcess(process, 9));
    // The callback has already run when TerminateProcess returns; no event loop is needed in
    // between.
    EXPECT_EQ(died, QList<UINT>{9});
    EXPECT_FALSE(word.running());
    EXPECT_EQ(WaitForSingleObject(process, 1000), WAIT_OBJECT_0);
    GetExitCodeProcess(process, code);
    EXPECT_EQ(code, 9u);
    EXPECT_TRUE(TerminateProcess(process, 1));  // already ended: nothing more happens
    EXPECT_EQ(died.size(), 1);
    CloseHandle(process);
    EXPECT_TRUE(other.running());

    // No instance here has an id this far above the base, so the open fails.
    EXPECT_EQ(OpenProcess(SYNCHRONIZE_PROCESS, false, hostedIdBase + 0x0FFFFFFF), 0u);
    EXPECT_EQ(GetLastError(), error::INVALID_PARAMETER);
}

TEST(HostedInstances, AnotherProcessWaitingOnAnInstanceHearsItCrash) {
    testsupport::TempFolder folder;
    HostedInstance word(QStringLiteral("Winword.exe"));
    const QString report = folder.file(QStringLiteral("ended"));
    auto monitor = startPeer({QStringLiteral("wait-process=%1:%2:30000").arg(word.processId()).arg(report)});
    ASSERT_NE(monitor.hProcess, 0u);
    word.end(STATUS_ACCESS_VIOLATION);
    // Waiting for the peer to exit first means its report is complete when it is read.
    ASSERT_EQ(WaitForProcess(monitor.hProcess, 30000), WAIT_OBJECT_0);
    // Starts at a value other than the expected 0, so a failed query cannot pass for success.
    DWORD peerExit = 99;
    GetExitCodeProcess(monitor.hProcess, peerExit);
    EXPECT_EQ(peerExit, 0u);
    // The report holds the result of the peer's wait, 0 for signalled, then the exit code of the
    // instance.
    EXPECT_EQ(readFile(report), "0 " + QByteArray::number(STATUS_ACCESS_VIOLATION));
    endPeer(monitor);
}

TEST(HostedInstances, AnInstanceWhoseHostDiesEndsAbortedAndOnlyItsHostMayEndIt) {
    testsupport::TempFolder folder;
    const QString idFile = folder.file(QStringLiteral("id"));
    auto host = startPeer({QStringLiteral("hosted=%1").arg(idFile), QStringLiteral("run=30000")});
    ASSERT_NE(host.hProcess, 0u);
    // The id is known only once the host has written it, so the file is polled until it has
    // content.
    ASSERT_TRUE(waitUntil([&] { return !readFile(idFile).isEmpty(); }));
    const HANDLE instance = OpenProcess(SYNCHRONIZE_PROCESS, false, readFile(idFile).toUInt());
    ASSERT_NE(instance, 0u);
    // This process is not the host, so it is refused, and the wait below shows the instance still
    // running.
    EXPECT_FALSE(TerminateProcess(instance, 1));
    EXPECT_EQ(GetLastError(), error::ACCESS_DENIED);
    EXPECT_EQ(WaitForSingleObject(instance, 0), WAIT_TIMEOUT);
    ASSERT_TRUE(TerminateProcess(host.hProcess, 137));  // the host crashes
    EXPECT_EQ(WaitForSingleObject(instance, 30000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(instance, code);
    // The instance had no exit code of its own when its host was killed, so it reports the aborted
    // status and not the host's 137.
    EXPECT_EQ(code, PROCESS_ABORTED);
    CloseHandle(instance);
    endPeer(host);
}
