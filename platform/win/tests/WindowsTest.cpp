#include "platform/win/tests/Peer.h"

#include "platform/runtime/Error.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Machine.h"
#include "platform/win/PostsPending.h"
#include "platform/win/RuntimeFolder.h"
#include "platform/win/Windows.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <csignal>
#include <thread>

using namespace win;
using wintest::endPeer;
using wintest::readFile;
using wintest::startPeer;
using wintest::waitUntil;

namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

// A window of the test that notes what reaches its procedure.
struct TestWindow {
    QList<Received> received;
    QList<QByteArray> copies;
    HWND hwnd = 0;
    TestWindow(const QString& className, const QString& caption, HWND parent = 0) {
        hwnd = CreateWindowEx(0, className, caption, 0, {}, parent, [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_COPYDATA) {
                const auto* c = reinterpret_cast<const COPYDATASTRUCT*>(l);
                copies << QByteArray::number(quint64(c->dwData)) + ':' +
                              QByteArray(static_cast<const char*>(c->lpData), c->cbData);
                return 1;
            }
            if (m >= WM_USER) {
                received << Received{m, w, l};
                return LRESULT(w) * 2;
            }
            return DefWindowProc(h, m, w, l);
        });
    }
    ~TestWindow() {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
};

TEST(Windows, FoundByCaptionOrClassAndGoneAfterClose) {
    testsupport::TempFolder folder;
    TestWindow tracer(QStringLiteral("QNMTLoggerWnd"), QStringLiteral("GlobalTracer - QuillonMT"));
    ASSERT_NE(tracer.hwnd, 0u);
    EXPECT_EQ(FindWindow(QString(), QStringLiteral("GlobalTracer - QuillonMT")), tracer.hwnd);
    EXPECT_EQ(FindWindow(QStringLiteral("QNMTLoggerWnd"), QString()), tracer.hwnd);
    EXPECT_EQ(FindWindow(QStringLiteral("OtherClass"), QStringLiteral("GlobalTracer - QuillonMT")), 0u);
    EXPECT_EQ(GetWindowText(tracer.hwnd, 10), QStringLiteral("GlobalTra"));  // a 10-character buffer
    EXPECT_EQ(GetClassName(tracer.hwnd), QStringLiteral("QNMTLoggerWnd"));
    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(tracer.hwnd, &pid), GetCurrentThreadId());
    EXPECT_EQ(pid, GetCurrentProcessId());

    ASSERT_TRUE(SetWindowText(tracer.hwnd, QStringLiteral("Renamed")));
    EXPECT_EQ(FindWindow(QString(), QStringLiteral("GlobalTracer - QuillonMT")), 0u);
    EXPECT_EQ(FindWindow(QString(), QStringLiteral("Renamed")), tracer.hwnd);

    SendMessage(tracer.hwnd, WM_CLOSE, 0, 0);  // the default handling destroys it
    EXPECT_FALSE(IsWindow(tracer.hwnd));
    EXPECT_EQ(FindWindow(QString(), QStringLiteral("Renamed")), 0u);
    EXPECT_FALSE(PostMessage(tracer.hwnd, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), error::INVALID_WINDOW_HANDLE);
}

TEST(Windows, PostedMessagesRunLaterInOrderSentOnesAtOnce) {
    testsupport::TempFolder folder;
    TestWindow w(QStringLiteral("C"), QStringLiteral("Posts"));
    for (int i = 1; i <= 5; ++i) ASSERT_TRUE(PostMessage(w.hwnd, WM_USER + 1, WPARAM(i), -i));
    EXPECT_TRUE(w.received.isEmpty());
    EXPECT_EQ(SendMessage(w.hwnd, WM_USER + 2, 21, 0), 42);
    ASSERT_EQ(w.received.size(), 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.received.size(), 6);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(w.received[i], (Received{WM_USER + 1, WPARAM(i), LPARAM(-i)}));

    // WM_COPYDATA only goes synchronously.
    const QByteArray line("x");
    COPYDATASTRUCT copy{2, 1, line.constData()};
    EXPECT_FALSE(PostMessage(w.hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy)));
    EXPECT_EQ(GetLastError(), error::MESSAGE_SYNC_ONLY);
    EXPECT_EQ(SendMessage(w.hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy)), 1);
    EXPECT_EQ(w.copies, QList<QByteArray>{"2:x"});
}

TEST(Windows, APostToAWindowDestroyedMeanwhileNeverReachesTheNextWindowGivenItsHandle) {
    testsupport::TempFolder folder;
    HWND reused = 0;
    {
        TestWindow first(QStringLiteral("C"), QStringLiteral("First"));
        reused = first.hwnd;
        ASSERT_TRUE(PostMessage(first.hwnd, WM_USER + 3, 7, 7));
    }
    // The handle counter restarts with a new runtime folder; make it hand out the old handle.
    QFile counter(runtimeSubfolder(QStringLiteral("windows")) + QStringLiteral("/next-handle"));
    ASSERT_TRUE(counter.open(QIODevice::WriteOnly | QIODevice::Truncate));
    counter.write(QByteArray::number(quint64(reused)));
    counter.close();
    TestWindow second(QStringLiteral("C"), QStringLiteral("Second"));
    ASSERT_EQ(second.hwnd, reused);
    QCoreApplication::processEvents();
    EXPECT_TRUE(second.received.isEmpty());
    // Its own posts it gets.
    ASSERT_TRUE(PostMessage(second.hwnd, WM_USER + 4, 1, 1));
    QCoreApplication::processEvents();
    ASSERT_EQ(second.received.size(), 1);
    EXPECT_EQ(second.received[0], (Received{WM_USER + 4, 1, 1}));
}

// A post is pending from its making until it begins to run, or until it goes unrun with its
// window: the keyboard rule holds the keys typed behind a command's posts only that long.
TEST(Windows, APostIsPendingUntilItBeginsToRunOrGoesWithItsWindow) {
    testsupport::TempFolder folder;
    const quint64 before = postsMade();
    bool pendingAsItRan = true;
    const HWND hwnd = CreateWindowEx(0, QStringLiteral("C"), QStringLiteral("Pending"), 0, {}, 0,
                                     [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                                         if (m == WM_USER + 5) pendingAsItRan = postsPending(before, before + 1);
                                         return DefWindowProc(h, m, w, l);
                                     });
    ASSERT_TRUE(PostMessage(hwnd, WM_USER + 5, 0, 0));
    ASSERT_EQ(postsMade(), before + 1);
    EXPECT_TRUE(postsPending(before, before + 1));
    EXPECT_FALSE(postsPending(before + 1, before + 1)) << "a post counted among those made after it";
    QCoreApplication::processEvents();
    EXPECT_FALSE(pendingAsItRan) << "still pending as it ran";
    EXPECT_FALSE(postsPending(before, before + 1));
    ASSERT_TRUE(PostMessage(hwnd, WM_USER + 6, 0, 0));
    DestroyWindow(hwnd);
    QCoreApplication::processEvents();
    EXPECT_FALSE(postsPending(before, postsMade())) << "a post gone with its window stayed pending";
}

// A wait that turns the loop for one answer holds the thread's posts: they stay pending, an
// inner hold's end frees none, and after the last they run in the order posted, a post that
// reached the loop after them going behind them.
TEST(Windows, PostsHeldWaitPendingAndThenRunInTheOrderPosted) {
    testsupport::TempFolder folder;
    TestWindow w(QStringLiteral("C"), QStringLiteral("Held"));
    const quint64 before = postsMade();
    {
        const PostsHeld held;
        for (int i = 1; i <= 2; ++i) ASSERT_TRUE(PostMessage(w.hwnd, WM_USER + 1, WPARAM(i), 0));
        QCoreApplication::processEvents();
        { const PostsHeld inner; }
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.received.isEmpty());
        EXPECT_TRUE(postsPending(before, before + 2)) << "a held post stopped counting as pending";
        ASSERT_TRUE(PostMessage(w.hwnd, WM_USER + 1, 3, 0));
    }
    EXPECT_TRUE(w.received.isEmpty()) << "a held post ran as the hold ended, inside the code that waited";
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    ASSERT_EQ(w.received.size(), 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(w.received[i - 1].wParam, WPARAM(i));
    EXPECT_FALSE(postsPending(before, postsMade()));
}

TEST(Windows, AFailureInsideAProcedureStaysThere) {
    testsupport::TempFolder folder;
    DebugOutputCapture debugger;
    const HWND hwnd = CreateWindowEx(0, QStringLiteral("C"), QStringLiteral("Throws"), 0, {}, 0,
                                     [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                                         if (m == WM_USER) throw rt::Error(91, QStringLiteral("Object variable not set"));
                                         return DefWindowProc(h, m, w, l);
                                     });
    PostMessage(hwnd, WM_USER, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 0);
    ASSERT_EQ(debugger.lines().size(), 2);
    EXPECT_TRUE(debugger.lines()[0].contains(QStringLiteral("Object variable not set")));
    DestroyWindow(hwnd);
}

TEST(Windows, AMessageSentFromAnotherThreadRunsOnTheWindowsThreadAndKnowsItWasSent) {
    testsupport::TempFolder folder;
    bool inSend = false;
    DWORD ranOn = 0;
    const HWND hwnd = CreateWindowEx(0, QStringLiteral("C"), QStringLiteral("Threads"), 0, {}, 0,
                                     [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                                         if (m != WM_USER) return DefWindowProc(h, m, w, l);
                                         inSend = InSendMessage();
                                         ranOn = GetCurrentThreadId();
                                         return 5;
                                     });
    LRESULT answer = 0;
    std::thread sender([&] { answer = SendMessage(hwnd, WM_USER, 0, 0); });
    ASSERT_TRUE(waitUntil([&] { return answer != 0; }));
    sender.join();
    EXPECT_EQ(answer, 5);
    EXPECT_TRUE(inSend);
    EXPECT_EQ(ranOn, GetCurrentThreadId());
    EXPECT_FALSE(InSendMessage());
    DestroyWindow(hwnd);
}

TEST(Windows, ASubclassPassesWhatItDoesNotHandleToThePreviousProcedure) {
    testsupport::TempFolder folder;
    TestWindow w(QStringLiteral("C"), QStringLiteral("Subclassed"));
    QList<UINT> seenBySubclass;
    WNDPROC previous;
    previous = SetWindowProc(w.hwnd, [&](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        seenBySubclass << m;
        if (m == WM_USER + 7) return 99;  // swallowed
        return CallWindowProc(previous, h, m, wp, lp);
    });
    EXPECT_EQ(SendMessage(w.hwnd, WM_USER + 7, 1, 0), 99);
    EXPECT_EQ(SendMessage(w.hwnd, WM_USER + 8, 4, 0), 8);
    EXPECT_EQ(seenBySubclass, (QList<UINT>{WM_USER + 7, WM_USER + 8}));
    EXPECT_EQ(w.received, QList<Received>{(Received{WM_USER + 8, 4, 0})});
    // Put back, the window's own procedure sees everything again.
    SetWindowProc(w.hwnd, previous);
    SendMessage(w.hwnd, WM_USER + 7, 0, 0);
    EXPECT_EQ(w.received.size(), 2);
}

TEST(Windows, ChildrenAreFoundEnumeratedAndDestroyedWithTheirParent) {
    testsupport::TempFolder folder;
    TestWindow top(QStringLiteral("Form"), QStringLiteral("Top"));
    TestWindow a(QStringLiteral("Edit"), QStringLiteral("a"), top.hwnd);
    TestWindow b(QStringLiteral("Button"), QStringLiteral("b"), top.hwnd);
    TestWindow inner(QStringLiteral("Edit"), QStringLiteral("inner"), a.hwnd);
    EXPECT_EQ(FindWindowEx(top.hwnd, 0, QStringLiteral("Edit"), QString()), a.hwnd);
    EXPECT_EQ(FindWindowEx(top.hwnd, a.hwnd, QString(), QString()), b.hwnd);
    EXPECT_EQ(FindWindow(QString(), QStringLiteral("a")), 0u);  // not a top-level window
    QList<HWND> all;
    EnumChildWindows(top.hwnd, [&](HWND h, LPARAM) { all << h; return TRUE; }, 0);
    EXPECT_EQ(all, (QList<HWND>{a.hwnd, inner.hwnd, b.hwnd}));
    QList<HWND> first;
    EXPECT_FALSE(EnumChildWindows(top.hwnd, [&](HWND h, LPARAM) { first << h; return FALSE; }, 0));
    EXPECT_EQ(first.size(), 1);

    // Visibility follows the ancestors.
    ShowWindow(top.hwnd, SW_SHOW);
    ShowWindow(a.hwnd, SW_SHOW);
    ShowWindow(inner.hwnd, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(inner.hwnd));
    ShowWindow(top.hwnd, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(inner.hwnd));

    // Placement, top-most and the foreground stay with the window.
    ASSERT_TRUE(MoveWindow(top.hwnd, 20, 100, 300, 200, true));
    QRect rect;
    ASSERT_TRUE(GetWindowRect(top.hwnd, rect));
    EXPECT_EQ(rect, QRect(20, 100, 300, 200));
    SetWindowPos(top.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_ASYNCWINDOWPOS);
    EXPECT_TRUE(GetWindowLong(top.hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    ASSERT_TRUE(GetWindowRect(top.hwnd, rect));
    EXPECT_EQ(rect, QRect(20, 100, 300, 200));
    SetWindowLong(b.hwnd, GWL_STYLE, DS_MODALFRAME | WS_CHILD);
    EXPECT_EQ(GetWindowLong(b.hwnd, GWL_STYLE) & DS_MODALFRAME, DS_MODALFRAME);
    ASSERT_TRUE(SetForegroundWindow(top.hwnd));
    EXPECT_EQ(GetForegroundWindow(), top.hwnd);
    ShowWindow(top.hwnd, SW_SHOWMINIMIZED);
    EXPECT_TRUE(IsIconic(top.hwnd));

    DestroyWindow(top.hwnd);
    EXPECT_EQ(GetForegroundWindow(), 0u);
    EXPECT_FALSE(IsWindow(a.hwnd));
    EXPECT_FALSE(IsWindow(inner.hwnd));
}

TEST(Windows, AWindowTiedToAFormShowsAndMovesTheForm) {
    testsupport::TempFolder folder;
    QWidget form;
    TestWindow w(QStringLiteral("Form"), QStringLiteral("frmMain"));
    AttachObject(w.hwnd, &form);
    EXPECT_EQ(WindowForObject(&form), w.hwnd);
    EXPECT_EQ(ObjectForWindow(w.hwnd), &form);
    ShowWindow(w.hwnd, SW_SHOW);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(IsWindowVisible(w.hwnd));
    // The rectangle holds the frame, as the Windows rule measures a window; put back where it
    // is found, as the top-most switch does, the window stays where it was.
    MoveWindow(w.hwnd, 40, 60, 320, 240, true);
    EXPECT_EQ(form.frameGeometry(), QRect(40, 60, 320, 240));
    for (int again = 0; again < 5; ++again) {
        QRect found;
        ASSERT_TRUE(GetWindowRect(w.hwnd, found));
        SetWindowPos(w.hwnd, HWND_TOPMOST, found.left(), found.top(), found.width(), found.height(), SWP_NOSIZE);
    }
    EXPECT_EQ(form.frameGeometry(), QRect(40, 60, 320, 240));
    SetWindowText(w.hwnd, QStringLiteral("Quillon MT"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillon MT"));
    // Brought to the foreground from another window, the form is the active one, which a
    // window manager focusing by the pointer leaves to the program.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
    ASSERT_TRUE(SetForegroundWindow(w.hwnd));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
    form.hide();  // the form's own state is what counts
    EXPECT_FALSE(IsWindowVisible(w.hwnd));
    EXPECT_FALSE(GetWindowLong(w.hwnd, GWL_STYLE) & WS_VISIBLE);
}

// A dialog handed out by its native id, as the forms give theirs to a caller that brings it to
// the front, is a window too: its caption reads, and it comes to the front.
TEST(Windows, AFormNamedByItsNativeIdComesToTheFront) {
    QWidget dialog, other;
    dialog.setWindowTitle(QStringLiteral("Quillon MT - Enter Date Range"));
    dialog.show();
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
    const HWND id = HWND(dialog.winId());
    EXPECT_EQ(GetWindowText(id), QStringLiteral("Quillon MT - Enter Date Range"));
    ASSERT_TRUE(SetForegroundWindow(id));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
    // An id no window of this process has stays refused.
    EXPECT_FALSE(SetForegroundWindow(id + 7919));
    EXPECT_EQ(GetLastError(), DWORD(error::INVALID_WINDOW_HANDLE));
}

TEST(WindowsAcrossProcesses, PostedUserMessagesArriveInOrderAndSentOnesAreAnswered) {
    testsupport::TempFolder folder;
    const QString record = folder.file(QStringLiteral("record.txt"));
    auto peer = startPeer({QStringLiteral("record=") + record, QStringLiteral("window=Peer Window")});
    ASSERT_EQ(WaitForInputIdle(peer.hProcess, 10000), 0u);
    const HWND target = FindWindow(QString(), QStringLiteral("Peer Window"));
    ASSERT_NE(target, 0u);
    DWORD pid = 0;
    GetWindowThreadProcessId(target, &pid);
    EXPECT_EQ(pid, peer.dwProcessId);
    EXPECT_EQ(GetClassName(target), QStringLiteral("WinTestPeer"));

    QByteArray expected;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(PostMessage(target, WM_USER + 9, WPARAM(i), LPARAM(1000 - i)));
        expected += QByteArray::number(WM_USER + 9) + ' ' + QByteArray::number(i) + ' ' +
                    QByteArray::number(1000 - i) + "\r\n";
    }
    ASSERT_TRUE(waitUntil([&] { return readFile(record).size() >= expected.size(); }));
    EXPECT_EQ(readFile(record), expected);

    // A sent message runs ahead of what is queued, as it did; here the queue is empty.
    const QByteArray text("detail line\twith tab");
    COPYDATASTRUCT copy{1, DWORD(text.size()), text.constData()};
    EXPECT_EQ(SendMessage(target, WM_COPYDATA, 1, reinterpret_cast<LPARAM>(&copy)), 0);
    expected += "copydata 1 1 detail line\twith tab\r\n";
    ASSERT_TRUE(waitUntil([&] { return readFile(record).size() >= expected.size(); }));
    EXPECT_EQ(readFile(record), expected);

    // A thread probe is answered by the peer's window thread and reaches no procedure.
    LRESULT answer = 1;
    EXPECT_TRUE(SendMessageTimeout(target, WM_THREAD_PROBE, 0, 0, 5000, answer));
    EXPECT_EQ(answer, 0);
    SendMessage(target, WM_USER + 10, 0, 0);
    expected += QByteArray::number(WM_USER + 10) + " 0 0\r\n";
    ASSERT_TRUE(waitUntil([&] { return readFile(record).size() >= expected.size(); }));
    EXPECT_EQ(readFile(record), expected);

    SendMessage(target, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(peer.hProcess, 10000), WAIT_OBJECT_0);
    EXPECT_FALSE(IsWindow(target));
    endPeer(peer);
}

// A caller that checks a window and sends to it at once (every trace line, to the tracer) sends
// with what its look-up found; a record larger than one read of the peer's socket still comes whole.
TEST(WindowsAcrossProcesses, ASendGivenALookUpReachesThePeerAndFailsOnceItHasGone) {
    testsupport::TempFolder folder;
    const QString record = folder.file(QStringLiteral("record.txt"));
    auto peer = startPeer({QStringLiteral("record=") + record, QStringLiteral("window=Peer Window")});
    ASSERT_EQ(WaitForInputIdle(peer.hProcess, 10000), 0u);
    const FoundWindow found = LookUpWindow(FindWindow(QString(), QStringLiteral("Peer Window")));
    ASSERT_NE(found.window, 0u);
    EXPECT_EQ(found.processId, peer.dwProcessId);
    EXPECT_EQ(found.caption, QStringLiteral("Peer Window"));

    const QByteArray text = QByteArray(200000, 'x') + "\tend";
    COPYDATASTRUCT copy{3, DWORD(text.size()), text.constData()};
    LRESULT answer = 1;
    EXPECT_TRUE(SendMessageTimeout(found, WM_COPYDATA, 1, reinterpret_cast<LPARAM>(&copy), 5000, answer));
    const QByteArray expected = "copydata 3 1 " + text + "\r\n";
    EXPECT_EQ(readFile(record), expected);

    SendMessage(found.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(peer.hProcess, 10000), WAIT_OBJECT_0);
    EXPECT_FALSE(SendMessageTimeout(found, WM_COPYDATA, 1, reinterpret_cast<LPARAM>(&copy), 5000, answer));
    EXPECT_EQ(LookUpWindow(found.window).window, 0u);
    endPeer(peer);
}

// The window of that caption a peer made, once it shows; none when it never does.
FoundWindow peerWindowOnceShown(const QString& caption) {
    HWND target = 0;
    waitUntil([&] { return (target = FindWindow(QString(), caption)) != 0; });
    return LookUpWindow(target);
}

// The last error of a send that fails (SUCCESS when it was answered), and how long it waited.
DWORD failedSend(const FoundWindow& found, DWORD timeoutMs, qint64& waitedMs) {
    LRESULT answer = 1;
    QElapsedTimer waited;
    waited.start();
    const BOOL sent = SendMessageTimeout(found, WM_USER + 3, 7, 8, timeoutMs, answer);
    waitedMs = waited.elapsed();
    return sent ? error::SUCCESS : GetLastError();
}

// A peer that does not answer in time fails the send with TIMEOUT, soon after its time; the
// next send, once the peer answers again, is answered on a connection of its own.
TEST(WindowsAcrossProcesses, ASendThePeerDoesNotAnswerInTimeFailsWithTimeoutAndTheNextIsAnswered) {
    testsupport::TempFolder folder;
    const QString record = folder.file(QStringLiteral("record.txt"));
    auto peer = startPeer({QStringLiteral("record=") + record, QStringLiteral("window=Slow Peer"), QStringLiteral("busy=2000")});
    const FoundWindow found = peerWindowOnceShown(QStringLiteral("Slow Peer"));
    ASSERT_NE(found.window, 0u);
    qint64 waitedMs = 0;
    EXPECT_EQ(failedSend(found, 300, waitedMs), error::TIMEOUT);
    EXPECT_GE(waitedMs, 250);
    EXPECT_LT(waitedMs, 1500);
    LRESULT answer = 1;
    EXPECT_TRUE(SendMessageTimeout(found, WM_USER + 4, 0, 0, 10000, answer));
    ASSERT_TRUE(waitUntil([&] { return readFile(record).contains(QByteArray::number(WM_USER + 4) + " 0 0"); }));
    SendMessage(found.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(peer.hProcess, 10000), WAIT_OBJECT_0);
    endPeer(peer);
}

// A peer that ends while a send waits on its answer is gone, not slow: the send fails at
// once with NOT_CONNECTED, never with the TIMEOUT of a peer that does not answer (a watch
// for a hung process tells the two apart). The peer is killed a moment into the wait.
TEST(WindowsAcrossProcesses, ASendWhosePeerEndsBeforeItAnswersFailsAsNotConnectedNotAsTimedOut) {
    auto peer = startPeer({QStringLiteral("window=Stalled Peer"), QStringLiteral("busy=60000")});
    const FoundWindow found = peerWindowOnceShown(QStringLiteral("Stalled Peer"));
    ASSERT_NE(found.window, 0u);
    std::thread killer([pid = pid_t(peer.dwProcessId)] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, SIGKILL);
    });
    qint64 waitedMs = 0;
    EXPECT_EQ(failedSend(found, 30000, waitedMs), error::NOT_CONNECTED);
    EXPECT_LT(waitedMs, 20000);
    killer.join();
    endPeer(peer);
}

// Look-ups by caption keep what they read of the other processes' windows; each check
// below is one look-up right after the peer has acted, so a kept answer that missed a
// change fails it.
TEST(WindowsAcrossProcesses, AnotherProcesssWindowIsSeenMadeRenamedAndEndedAtTheNextLookUp) {
    testsupport::TempFolder folder;
    const QString ready = folder.file(QStringLiteral("ready"));
    const QString renamed = folder.file(QStringLiteral("renamed"));
    const QString go = QStringLiteral("WindowsTest.rename.%1").arg(GetCurrentProcessId());
    const HANDLE goEvent = CreateEvent(false, false, go);
    const QString before = QStringLiteral("Peer Before Rename"), after = QStringLiteral("Peer After Rename");
    ASSERT_EQ(FindWindow(QString(), before), 0u);

    auto peer = startPeer({QStringLiteral("window=") + before, QStringLiteral("write=%1:1").arg(ready),
                           QStringLiteral("wait-event=%1:10000").arg(go), QStringLiteral("caption=") + after,
                           QStringLiteral("write=%1:1").arg(renamed)});
    ASSERT_TRUE(waitUntil([&] { return readFile(ready) == "1"; }));
    const HWND made = FindWindow(QString(), before);
    EXPECT_NE(made, 0u);
    EXPECT_EQ(FindWindow(QString(), after), 0u);
    EXPECT_TRUE(IsWindow(made));
    EXPECT_EQ(GetWindowText(made), before);

    SetEvent(goEvent);
    ASSERT_TRUE(waitUntil([&] { return readFile(renamed) == "1"; }));
    // A window of this process made after the peer's change, whose own change the kept
    // answer takes in without reading the folder again, must not hide the peer's.
    const TestWindow own(QStringLiteral("OwnClass"), QStringLiteral("Own Window"));
    EXPECT_EQ(FindWindow(QString(), QStringLiteral("Own Window")), own.hwnd);
    EXPECT_EQ(FindWindow(QString(), after), made);
    EXPECT_EQ(FindWindow(QString(), before), 0u);
    EXPECT_EQ(GetWindowText(made), after);

    // Killed, the peer never removes its entry: the look-ups still find the window gone,
    // the handle's own first.
    endPeer(peer);
    EXPECT_FALSE(IsWindow(made));
    EXPECT_EQ(GetWindowText(made), QString());
    EXPECT_EQ(FindWindow(QString(), after), 0u);
    CloseHandle(goEvent);
}

TEST(WindowsAcrossProcesses, AnotherProcessPostsToThisOneByCaptionOrByHandle) {
    testsupport::TempFolder folder;
    TestWindow mine(QStringLiteral("Form"), QStringLiteral("QNMTProcMon"));
    // The handle, as a file would hand it on, names the window in any process of the user.
    const QString handle = QStringLiteral("#%1").arg(mine.hwnd);
    auto peer = startPeer({QStringLiteral("post=QNMTProcMon:1033:77:0"), QStringLiteral("post=%1:1036:78:0").arg(handle),
                           QStringLiteral("send=%1:1100:21:0").arg(handle)});
    ASSERT_TRUE(waitUntil([&] { return mine.received.size() == 3; }));
    // The sent message may run ahead of the queued posts, as it could before.
    QList<Received> posted = mine.received;
    EXPECT_EQ(posted.removeAll(Received{1100, 21, 0}), 1);
    EXPECT_EQ(posted, (QList<Received>{{1033, 77, 0}, {1036, 78, 0}}));
    EXPECT_EQ(WaitForSingleObject(peer.hProcess, 10000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(peer.hProcess, code);
    EXPECT_EQ(code, 0u);
    endPeer(peer);
}

TEST(WindowsAcrossProcesses, APeerOfAnotherUserIsRefusedBothWays) {
    testsupport::TempFolder folder;
    const QString record = folder.file(QStringLiteral("record.txt"));
    auto peer = startPeer({QStringLiteral("record=") + record, QStringLiteral("window=Peer Window")});
    ASSERT_EQ(WaitForInputIdle(peer.hProcess, 10000), 0u);
    const HWND target = FindWindow(QString(), QStringLiteral("Peer Window"));
    TestWindow mine(QStringLiteral("Form"), QStringLiteral("Mine"));
    {
        // As if every peer ran as someone else.
        PeerUserOverride strangers(qint64(getuid()) + 1);
        EXPECT_FALSE(PostMessage(target, WM_USER, 1, 2));
        EXPECT_EQ(GetLastError(), error::ACCESS_DENIED);
        EXPECT_EQ(SendMessage(target, WM_USER, 1, 2), 0);
        EXPECT_EQ(GetLastError(), error::ACCESS_DENIED);

        auto sender = startPeer({QStringLiteral("post=Mine:1025:1:0")});
        WaitForSingleObject(sender.hProcess, 10000);
        waitUntil([] { return false; }, 300);
        EXPECT_TRUE(mine.received.isEmpty());
        endPeer(sender);
    }
    EXPECT_TRUE(PostMessage(target, WM_USER, 1, 2));
    ASSERT_TRUE(waitUntil([&] { return readFile(record).contains("1024 1 2"); }));
    endPeer(peer);
}

}  // namespace

TEST(Windows, AWindowOutlivingItsRuntimeFolderKeepsItsHandleToItself) {
    testsupport::TempFolder first;
    const HWND kept = CreateWindowEx(0, "Kept", "kept", 0, {}, 0, DefWindowProc);
    ASSERT_NE(kept, 0u);
    std::vector<HWND> later;
    {
        testsupport::TempFolder second;   // a new runtime folder starts its counter again
        for (int i = 0; i < 4; ++i) later.push_back(CreateWindowEx(0, "Later", "later", 0, {}, 0, DefWindowProc));
        for (const HWND h : later) {
            EXPECT_NE(h, kept);
            EXPECT_TRUE(DestroyWindow(h));
        }
    }
    EXPECT_EQ(GetWindowText(kept), "kept");
    EXPECT_TRUE(DestroyWindow(kept));
}

namespace {

// A window-handle counter that cannot be opened (a folder in its place here, as a read-only
// application folder refuses the file to a user without root): a window is refused with the
// error, at once and every time, never the same handle again and again.
TEST(Windows, ACounterThatCannotBeOpenedRefusesTheWindowWithItsError) {
    testsupport::TempFolder runtime;
    ASSERT_TRUE(QDir().mkpath(runtime.file(QStringLiteral("windows/next-handle"))));
    ASSERT_TRUE(QFile::setPermissions(runtime.file(QStringLiteral("windows")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray before = qgetenv("QUILLON_RUNTIME_DIR");
    qputenv("QUILLON_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    for (int i = 0; i < 2; ++i) {
        SetLastError(0);
        EXPECT_EQ(CreateWindowEx(0, QStringLiteral("ThunderRT6FormDC"), QStringLiteral("refused"), 0, {}, 0, {}), 0u);
        EXPECT_NE(GetLastError(), 0u);
    }
    if (before.isNull()) qunsetenv("QUILLON_RUNTIME_DIR");
    else qputenv("QUILLON_RUNTIME_DIR", before);
}

}  // namespace
