/*
 * Tests how a program announces itself to the process monitor by finding the monitor's window and
 * posting a message that carries the sender's process id. One test runs the real monitor as a
 * child process and reads its list file, another stands in a window of its own, and the last has
 * no monitor at all. Posted messages arrive later, so results are polled for rather than read at
 * once.
 */
#include "shared/editorutil/modProcMonMessages.h"
#include "TraceCapture.h"
#include "platform/win/IniFiles.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/trace/modAppTrace.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Waits up to two seconds, running the event loop, for the condition.
bool eventually(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2000) {
        if (condition()) return true;
        QEventLoop loop;
        // A short nested event loop instead of a sleep lets messages posted to this process's own
        // windows be delivered between checks.
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // One last check, for a condition that came true during the final pause.
    return condition();
}

// The process monitor in another process; it records each registration in its
// application folder's ProcessList.ini.
class MonitorPeer {
public:
    MonitorPeer() {
        win::STARTUPINFO startup;
        EXPECT_TRUE(win::CreateProcess({}, "\"" + testsupport::binaryFolder() + "/QNMTProcMon\"", false, 0, {}, startup, m_info));
        // Waits until the monitor is ready for input, so that its window can be found when the
        // test looks for it.
        EXPECT_EQ(win::WaitForInputIdle(m_info.hProcess, 10000), 0u);
    }
    // Asks the window to close first and ends the process by force only if it is still running
    // after five seconds. The handle is closed last because both steps before it need it.
    ~MonitorPeer() {
        win::PostMessage(win::FindWindow({}, "QNMTProcMon"), win::WM_CLOSE, 0, 0);
        if (win::WaitForProcess(m_info.hProcess, 5000) != 0) win::TerminateProcess(m_info.hProcess, 1);
        win::CloseHandle(m_info.hProcess);
    }
    static QString listed(const QString& name) {
        QString value;
        const auto n = win::GetPrivateProfileString("QNMTProcesses", name, "", value, 64,
                                                    modAppTrace::QuillonAppDataPath() + "/ProcessList.ini");
        // Cuts the value to the length the call reported; a name not yet listed gives an empty
        // string, so polling simply goes on.
        return value.left(qint32(n));
    }

private:
    win::PROCESS_INFORMATION m_info;
};
}  // namespace

TEST(modProcMonMessages, AnnouncementsReachTheMonitorWithTheSendersId) {
    testsupport::TempFolder folder;
    TraceCapture traces(folder, 2);
    // Declared after the folder and the traces, so it is destroyed first and the monitor has ended
    // before they go.
    MonitorPeer monitor;
    EXPECT_NE(modProcMonMessages::ProcMonHwnd(), 0u);
    modProcMonMessages::PostMessageToMonitor(modProcMonMessages::PM_QUILLONMT);
    const QString me = QString::number(win::GetCurrentProcessId());
    EXPECT_TRUE(eventually([&] { return MonitorPeer::listed("QuillonMT") == me; }));
    EXPECT_TRUE(traces.contains("modProcMonMessages.PostMessageToMonitor: Posting message 1033"));
    EXPECT_TRUE(traces.contains("modProcMonMessages.ProcMonHwnd: Posting message to "));
}

TEST(modProcMonMessages, TheDevelopmentClassIsTriedSecond) {
    testsupport::TempFolder folder;
    QList<win::WPARAM> got;
    const win::HWND monitor = win::CreateWindowEx(
        0, modProcMonMessages::kMonitorDevClass, modProcMonMessages::kMonitorCaption, 0, {}, 0,
        [&got](win::HWND, win::UINT message, win::WPARAM wParam, win::LPARAM) -> win::LRESULT {
            // A window procedure can receive other messages as well; recording just this one lets
            // the list be compared exactly with a single process id.
            if (message == 1036) got.append(wParam);
            return 0;
        });
    modProcMonMessages::PostMessageToMonitor(1036);
    EXPECT_TRUE(eventually([&] { return !got.isEmpty(); }));
    EXPECT_EQ(got, QList<win::WPARAM>{win::WPARAM(win::GetCurrentProcessId())});
    win::DestroyWindow(monitor);
}

TEST(modProcMonMessages, WithoutAMonitorNothingIsPosted) {
    testsupport::TempFolder folder;
    TraceCapture traces(folder, 2);
    EXPECT_EQ(modProcMonMessages::ProcMonHwnd(), 0u);
    // With no window found the call must return quietly, leaving a trace line as the sign.
    modProcMonMessages::PostMessageToMonitor(1033);
    EXPECT_TRUE(traces.contains("modProcMonMessages.ProcMonHwnd\tUnable to find QNMT Process Monitor window"));
}
