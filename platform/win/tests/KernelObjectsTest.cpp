#include "platform/win/tests/Peer.h"

#include "platform/win/KernelObjects.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>
#include <thread>

using namespace win;
using wintest::endPeer;
using wintest::startPeer;
using wintest::waitUntil;

namespace {

TEST(NamedEvents, CreateTellsWhetherTheEventExistedAndVanishesWithItsLastHandle) {
    testsupport::TempFolder folder;
    const HANDLE first = CreateEvent(false, false, QStringLiteral("NorvaneDevEnvHandle"));
    ASSERT_NE(first, 0u);
    EXPECT_EQ(GetLastError(), 0u);
    const HANDLE second = CreateEvent(false, false, QStringLiteral("NorvaneDevEnvHandle"));
    EXPECT_EQ(GetLastError(), error::ALREADY_EXISTS);
    CloseHandle(second);
    EXPECT_TRUE(namedObjectExists(QStringLiteral("NorvaneDevEnvHandle")));
    CloseHandle(first);
    EXPECT_FALSE(namedObjectExists(QStringLiteral("NorvaneDevEnvHandle")));
    EXPECT_EQ(OpenEvent(EVENT_ALL_ACCESS, false, QStringLiteral("NorvaneDevEnvHandle")), 0u);
    EXPECT_EQ(GetLastError(), error::FILE_NOT_FOUND);
}

TEST(NamedEvents, AutoResetReleasesOneWaitManualResetStaysSignalled) {
    testsupport::TempFolder folder;
    const HANDLE autoEvent = CreateEvent(false, false, QStringLiteral("QuillonBusyEvent"));
    EXPECT_EQ(WaitForSingleObject(autoEvent, 20), WAIT_TIMEOUT);
    SetEvent(autoEvent);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);

    const HANDLE manual = CreateEvent(true, true, QString());
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    ResetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

    // Another thread's signal ends a wait before its time-out.
    std::thread signaller([autoEvent] {
        QThread::msleep(30);
        SetEvent(autoEvent);
    });
    EXPECT_EQ(WaitForSingleObject(autoEvent, 5000), WAIT_OBJECT_0);
    signaller.join();
    CloseHandle(autoEvent);
    CloseHandle(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_FAILED);
}

TEST(NamedEvents, AWaitThatRunsTheEventLoopSeesASignalFromItsOwnThread) {
    testsupport::TempFolder folder;
    const HANDLE busy = CreateEvent(false, false, QStringLiteral("QuillonBusyEvent"));
    QTimer::singleShot(30, [busy] { SetEvent(busy); });  // a box closing on this thread
    EXPECT_EQ(WaitForSingleObject(busy, 100), WAIT_TIMEOUT);
    EXPECT_EQ(WaitProcessingEvents(busy, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitProcessingEvents(busy, 20), WAIT_TIMEOUT);
    CloseHandle(busy);
}

TEST(NamedEvents, ANameHoldsOneKindOfObject) {
    testsupport::TempFolder folder;
    const HANDLE mutex = CreateMutex(false, QStringLiteral("SplitDictationMutex"));
    ASSERT_NE(mutex, 0u);
    EXPECT_EQ(CreateEvent(false, false, QStringLiteral("SplitDictationMutex")), 0u);
    EXPECT_EQ(GetLastError(), error::INVALID_HANDLE);
    CloseHandle(mutex);
}

TEST(NamedMutexes, OwnershipIsPerThreadAndCounted) {
    testsupport::TempFolder folder;
    const HANDLE mutex = CreateMutex(true, QStringLiteral("QuillonMT7"));
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // the owner again
    DWORD otherThread = 0;
    std::thread([&] { otherThread = WaitForSingleObject(mutex, 30); }).join();
    EXPECT_EQ(otherThread, WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), error::NOT_OWNER);
    std::thread([&] {
        otherThread = WaitForSingleObject(mutex, 1000);
        ReleaseMutex(mutex);
    }).join();
    EXPECT_EQ(otherThread, WAIT_OBJECT_0);
    CloseHandle(mutex);
}

TEST(CrossProcess, ANamedEventExistsWhileTheOtherProcessHoldsItAndGoesWhenItIsKilled) {
    testsupport::TempFolder folder;
    const QString marker = folder.file(QStringLiteral("started"));
    auto peer = startPeer({QStringLiteral("event=NorvaneDevEnvHandle"), QStringLiteral("write=") + marker + ":up",
                           QStringLiteral("sleep=60000")});
    ASSERT_NE(peer.hProcess, 0u);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(marker); }));

    const HANDLE seen = CreateEvent(false, false, QStringLiteral("NorvaneDevEnvHandle"));
    EXPECT_EQ(GetLastError(), error::ALREADY_EXISTS);
    CloseHandle(seen);

    ASSERT_TRUE(TerminateProcess(peer.hProcess, 9));
    ASSERT_EQ(WaitForSingleObject(peer.hProcess, 5000), WAIT_OBJECT_0);
    EXPECT_FALSE(namedObjectExists(QStringLiteral("NorvaneDevEnvHandle")));
    const HANDLE fresh = CreateEvent(false, false, QStringLiteral("NorvaneDevEnvHandle"));
    EXPECT_EQ(GetLastError(), 0u);
    CloseHandle(fresh);
    endPeer(peer);
}

TEST(CrossProcess, ASignalReachesAWaiterInAnotherProcess) {
    testsupport::TempFolder folder;
    const HANDLE busy = CreateEvent(false, false, QStringLiteral("QuillonBusyEvent"));
    auto peer = startPeer({QStringLiteral("signal=QuillonBusyEvent")});
    EXPECT_EQ(WaitForSingleObject(busy, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    WaitForSingleObject(peer.hProcess, 5000);
    GetExitCodeProcess(peer.hProcess, code);
    EXPECT_EQ(code, 0u);
    CloseHandle(busy);
    endPeer(peer);
}

TEST(CrossProcess, AMutexOfAKilledOwnerComesBackAbandoned) {
    testsupport::TempFolder folder;
    const QString marker = folder.file(QStringLiteral("owned"));
    auto peer = startPeer({QStringLiteral("mutex=QuillonMT7"), QStringLiteral("write=") + marker + ":up",
                           QStringLiteral("sleep=60000")});
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(marker); }));
    const HANDLE mutex = CreateMutex(false, QStringLiteral("QuillonMT7"));
    EXPECT_EQ(GetLastError(), error::ALREADY_EXISTS);
    EXPECT_EQ(WaitForSingleObject(mutex, 20), WAIT_TIMEOUT);
    TerminateProcess(peer.hProcess, 1);
    WaitForSingleObject(peer.hProcess, 5000);
    EXPECT_EQ(WaitForSingleObject(mutex, 5000), WAIT_ABANDONED);
    EXPECT_TRUE(ReleaseMutex(mutex));
    CloseHandle(mutex);
    endPeer(peer);
}

}  // namespace
