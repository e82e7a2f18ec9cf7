/*
 * Runs single waits over a peer process, an auto-reset event and a folder watch, and checks which
 * of them ends each wait. The first test keeps one handle array throughout, so a signal has to be
 * used up before the next one is raised; otherwise a later wait would answer an old index. The
 * second test covers handles and flags that the wait refuses.
 */
#include "platform/win/KernelObjects.h"
#include "platform/win/MultipleWaits.h"
#include "platform/win/Processes.h"
#include "platform/win/tests/Peer.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using namespace win;
using namespace wintest;

namespace {

TEST(MultipleWaits, WakesForAnotherProcessesSignalAProcessEndAFileNameAndInput) {
    testsupport::TempFolder folder;
    QDir().mkpath(folder.file("watched/below"));
    const HANDLE event = CreateEvent(false, false, QStringLiteral("MultipleWaitsTest"));
    const HANDLE change = FindFirstChangeNotification(folder.file("watched"), true, FILE_NOTIFY_CHANGE_FILE_NAME);
    ASSERT_NE(change, HANDLE(-1));
    auto sleeper = startPeer({QStringLiteral("sleep=60000")});
    HANDLE handles[] = {sleeper.hProcess, event, change};

    // Another process signals the event: its index, and the auto-reset event is taken.
    auto signaller = startPeer({QStringLiteral("signal=MultipleWaitsTest")});
    EXPECT_EQ(MsgWaitForMultipleObjects(3, handles, false, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    endPeer(signaller);

    // A file made in a folder below the watched one, before the wait: the change waits for it.
    folder.write("watched/below/Crash.dmp", "x");
    // The wake mask is 0, so thread input cannot end this infinite wait; only the three handles
    // can.
    EXPECT_EQ(MsgWaitForMultipleObjects(3, handles, false, INFINITE, 0), WAIT_OBJECT_0 + 2);

    // A message of the thread: handled inside the wait, which then answers the count.
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_EQ(MsgWaitForMultipleObjects(3, handles, false, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0 + 3);
    EXPECT_TRUE(ran);
    // With a timeout of 0 this is a poll: the event, the change and the timer's message are used
    // up, so nothing is reported twice.
    EXPECT_EQ(MsgWaitForMultipleObjects(3, handles, false, 0, QS_ALLINPUT), WAIT_TIMEOUT);

    // The process goes last because an ended process stays signalled, and at index 0 it would
    // answer later waits too.
    TerminateProcess(sleeper.hProcess, 1);
    EXPECT_EQ(MsgWaitForMultipleObjects(3, handles, false, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    endPeer(sleeper);
    CloseHandle(change);
    CloseHandle(event);
}

TEST(MultipleWaits, RefusesWhatCannotBeWaitedOn) {
    const HANDLE none = 0x7ffff0;
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &none, false, 0, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), DWORD(error::INVALID_HANDLE));
    const HANDLE event = CreateEvent(true, false, QString());
    // The handle is valid this time, so the refusal comes from the wait-for-all flag, and the
    // error number differs accordingly.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, true, 0, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), DWORD(error::INVALID_PARAMETER));
    EXPECT_EQ(FindFirstChangeNotification(QStringLiteral("/no/such/folder"), false, FILE_NOTIFY_CHANGE_FILE_NAME), HANDLE(-1));
    CloseHandle(event);
}

}  // namespace
