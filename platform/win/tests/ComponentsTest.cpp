/*
 * Checks that components sharing one thread are kept apart: a window belongs to the component that
 * was running when it was made, and a mutex is owned by a component rather than by the thread. A
 * thread-local id names the running component, a scope guard switches it, and the fixture installs
 * a source that reads it. The right guard must therefore be in force before each call whose owner
 * matters. Waits run under a timer clock the tests move by hand, while timers on the same thread
 * play the other component during the wait.
 */
#include "platform/win/Components.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <thread>
#include <time.h>

using namespace win;

namespace {

// Two components of the one thread, as the editor and the state object share it.
thread_local ComponentId t_running = nullptr;
// Only the addresses serve as ids. Both values are zero, but two objects never share an address,
// so the ids differ.
const int editorTag = 0, stateTag = 0;
const ComponentId editor = &editorTag;
const ComponentId stateObject = &stateTag;

class AsComponent {
public:
    // Guards nest: each puts back the id it found, so a timer callback that switches component
    // during a wait leaves the waiting one running again.
    explicit AsComponent(ComponentId c) : m_previous(t_running) { t_running = c; }
    ~AsComponent() { t_running = m_previous; }

private:
    ComponentId m_previous;
};

class Components : public ::testing::Test {
protected:
    // The earlier source is kept and put back in TearDown, or later tests would go on asking this
    // one.
    void SetUp() override { m_previous = setComponentSource([] { return t_running; }); }
    void TearDown() override { setComponentSource(m_previous); }
    testsupport::TempFolder folder;
    ComponentSource m_previous = nullptr;
};

QList<HWND> threadWindows() {
    QList<HWND> found;
    // Returning TRUE keeps the enumeration going; FALSE would end it after the first window.
    EnumThreadWindows(GetCurrentThreadId(), [&](HWND h, LPARAM) { found << h; return TRUE; }, 0);
    return found;
}

HWND makeWindow(const QString& caption, LONG style = WS_VISIBLE) {
    return CreateWindowEx(0, QStringLiteral("ThunderRT6FormDC"), caption, style, {}, 0, {});
}

// Counts only processor time used by the calling thread, so time spent asleep does not show. For
// example, 0 s and 5000000 ns give 5 ms.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

}  // namespace

TEST_F(Components, EachComponentOfAThreadSeesOnlyItsOwnWindows) {
    HWND mainForm = 0, login = 0;
    {
        AsComponent as(editor);
        mainForm = makeWindow(QStringLiteral("Quillon MT"));
    }
    {
        AsComponent as(stateObject);
        login = makeWindow(QStringLiteral("Login"), WS_VISIBLE | DS_MODALFRAME);
        EXPECT_EQ(threadWindows(), QList<HWND>{login});
    }
    EXPECT_EQ(WindowComponent(mainForm), editor);
    EXPECT_EQ(WindowComponent(login), stateObject);
    {
        AsComponent as(editor);
        EXPECT_EQ(threadWindows(), QList<HWND>{mainForm});
        // Another thread asking about this one sees every window it made.
        QList<HWND> fromOutside;
        // Taken before the new thread starts, since the same call inside it would name that thread
        // instead. The join then makes the list complete before it is compared.
        const DWORD me = GetCurrentThreadId();
        std::thread([&] { EnumThreadWindows(me, [&](HWND h, LPARAM) { fromOutside << h; return TRUE; }, 0); }).join();
        EXPECT_EQ(fromOutside, (QList<HWND>{mainForm, login}));
        // A window handed over counts for its new component.
        ASSERT_TRUE(SetWindowComponent(login, editor));
        EXPECT_EQ(threadWindows(), (QList<HWND>{mainForm, login}));
    }
    DestroyWindow(mainForm);
    DestroyWindow(login);
}

TEST_F(Components, AWindowMadeForAFormGoesWithTheForm) {
    AsComponent as(stateObject);
    auto* form = new QObject;
    form->setProperty("windowTitle", QStringLiteral("Transcriptionist Metrics"));
    const HWND hwnd = CreateWindowForObject(form, QStringLiteral("ThunderRT6FormDC"), 0);
    ASSERT_NE(hwnd, 0u);
    EXPECT_EQ(WindowComponent(hwnd), stateObject);
    EXPECT_EQ(WindowForObject(form), hwnd);
    EXPECT_EQ(GetWindowText(hwnd), QStringLiteral("Transcriptionist Metrics"));
    form->setProperty("windowTitle", QStringLiteral("Metrics - 12 lines"));
    // The property change does not retitle the window in this test; the event is sent by hand,
    // since a plain QObject sends none of this kind.
    QEvent retitled(QEvent::WindowTitleChange);
    QCoreApplication::sendEvent(form, &retitled);
    EXPECT_EQ(FindWindow(QString(), QStringLiteral("Metrics - 12 lines")), hwnd);
    // No DestroyWindow follows, because deleting the form must itself end its window.
    delete form;
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(CreateWindowForObject(nullptr, QStringLiteral("X"), 0), 0u);
}

TEST_F(Components, TheSplitGateIsHeldPerComponentAndTimesOutOnTheInjectedClock) {
    TimerOverride clock;
    HANDLE held = 0, waiting = 0;
    {
        AsComponent as(stateObject);
        // The first argument asks for ownership at once, so the state object holds the gate from
        // here on.
        held = CreateMutex(true, QStringLiteral("SplitDictationMutex"));
        ASSERT_NE(held, 0u);
    }
    AsComponent as(editor);
    waiting = CreateMutex(false, QStringLiteral("SplitDictationMutex"));
    // Creating under a name in use opens the existing mutex and reports that through the last
    // error, which has to be read before another call changes it.
    EXPECT_EQ(GetLastError(), error::ALREADY_EXISTS);
    // A release by a component that does not hold it changes nothing.
    EXPECT_FALSE(ReleaseMutex(waiting));
    EXPECT_EQ(GetLastError(), error::NOT_OWNER);
    EXPECT_EQ(WaitForSingleObject(waiting, 0), WAIT_TIMEOUT);
    // The wait runs the event loop; only the timer clock ends it.
    QTimer::singleShot(0, [&] { clock.advance(9999); });
    // After 9999 ms on the timer clock the wait must still be going on; this last millisecond,
    // sent 120 real milliseconds later, completes the 10000.
    QTimer::singleShot(120, [&] { clock.advance(1); });
    const DWORD start = GetTickCount();
    EXPECT_EQ(WaitForSingleObject(waiting, 10000), WAIT_TIMEOUT);
    // The exact figure shows that the tick count follows the overridden clock, not real time.
    EXPECT_EQ(GetTickCount() - start, 10000u);
    {
        AsComponent holder(stateObject);
        EXPECT_TRUE(ReleaseMutex(held));
    }
    // A wait that succeeds also takes the mutex, which is why the editor can release it on the
    // next line.
    EXPECT_EQ(WaitForSingleObject(waiting, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(waiting));
    CloseHandle(held);
    CloseHandle(waiting);
}

TEST_F(Components, ASameThreadWaitEndsOnTheReleaseWithoutSpinning) {
    TimerOverride clock;  // the time-out cannot end this wait
    HANDLE held = 0;
    {
        AsComponent as(stateObject);
        held = CreateMutex(true, QStringLiteral("SplitDictationMutex"));
    }
    AsComponent as(editor);
    const HANDLE waiting = OpenMutex(SYNCHRONIZE, false, QStringLiteral("SplitDictationMutex"));
    ASSERT_NE(waiting, 0u);
    // The split reply arrives later on this same thread and releases the gate.
    bool released = false;
    // Runs inside the wait below while the editor is the running component, so the callback has to
    // become the state object before it may release.
    QTimer::singleShot(300, [&] {
        AsComponent holder(stateObject);
        released = ReleaseMutex(held) != FALSE;
    });
    const double cpuBefore = threadCpuMs();
    EXPECT_EQ(WaitForSingleObject(waiting, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(released);
    // The wait lasts about 300 ms of real time; a loop polling without sleep would use up far more
    // than 100 ms of processor time.
    EXPECT_LT(threadCpuMs() - cpuBefore, 100.0);  // slept through the wait
    // Now the editor holds it; the state object must wait in turn.
    {
        AsComponent holder(stateObject);
        // Ownership by thread would let this wait succeed, as the same thread already holds the
        // mutex. Ownership by component makes it time out.
        EXPECT_EQ(WaitForSingleObject(held, 0), WAIT_TIMEOUT);
    }
    EXPECT_TRUE(ReleaseMutex(waiting));
    CloseHandle(held);
    CloseHandle(waiting);
}

TEST_F(Components, TheBusyEventsExistenceCheckAnswersAtOnceAndLeavesItAsItIs) {
    TimerOverride clock;
    // The first false asks for auto reset, the second for an unsignalled start.
    const HANDLE box = CreateEvent(false, false, QStringLiteral("QuillonBusyEvent"));  // a box is up
    ASSERT_NE(box, 0u);
    EXPECT_EQ(GetLastError(), error::SUCCESS);
    const DWORD before = GetTickCount();
    const HANDLE check = CreateEvent(false, false, QStringLiteral("QuillonBusyEvent"));
    EXPECT_EQ(GetLastError(), error::ALREADY_EXISTS);
    EXPECT_EQ(GetTickCount(), before);
    EXPECT_EQ(WaitForSingleObject(check, 0), WAIT_TIMEOUT);  // still unsignalled
    // The box closes: one waiter is released, then the name goes with the last handle.
    SetEvent(box);
    // The signal outlives this handle, because the second handle still keeps the event in being.
    CloseHandle(box);
    EXPECT_EQ(WaitProcessingEvents(check, 1000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(check, 0), WAIT_TIMEOUT);  // auto reset
    CloseHandle(check);
    EXPECT_FALSE(namedObjectExists(QStringLiteral("QuillonBusyEvent")));
}
