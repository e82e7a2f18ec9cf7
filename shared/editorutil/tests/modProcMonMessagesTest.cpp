#include "shared/editorutil/modProcMonMessages.h"
#include "TraceCapture.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// The monitor's stand-in in another process: a window of the given class captioned
// "QNMTProcMon" that records each message it gets.
class MonitorPeer {
public:
    MonitorPeer(const testsupport::TempFolder& folder, const QString& windowClass)
        : m_record(folder.file(windowClass + ".txt")) {
        win::STARTUPINFO startup;
        const QString command = "\"" + testsupport::binaryFolder() + "/win_testpeer\" class=" + windowClass +
                                " record=" + m_record + " window=QNMTProcMon";
        EXPECT_TRUE(win::CreateProcess({}, command, false, 0, {}, startup, m_info));
        EXPECT_EQ(win::WaitForInputIdle(m_info.hProcess, 10000), 0u);
    }
    ~MonitorPeer() {
        win::PostMessage(win::FindWindow({}, "QNMTProcMon"), win::WM_CLOSE, 0, 0);
        if (win::WaitForProcess(m_info.hProcess, 5000) != 0) win::TerminateProcess(m_info.hProcess, 1);
        win::CloseHandle(m_info.hProcess);
    }
    // Waits up to two seconds for a line to arrive.
    QStringList lines() const {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 2000) {
            QFile f(m_record);
            if (f.open(QIODevice::ReadOnly) && f.size() > 0) return QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return {};
    }
    win::DWORD processId() const { return m_info.dwProcessId; }

private:
    QString m_record;
    win::PROCESS_INFORMATION m_info;
};
}  // namespace

TEST(modProcMonMessages, AnnouncementsReachTheMonitorWithTheSendersId) {
    testsupport::TempFolder folder;
    TraceCapture traces(folder, 2);
    MonitorPeer monitor(folder, modProcMonMessages::kMonitorClass);
    EXPECT_NE(modProcMonMessages::ProcMonHwnd(), 0u);
    modProcMonMessages::PostMessageToMonitor(modProcMonMessages::PM_QUILLONMT);
    EXPECT_EQ(monitor.lines(), QStringList({QString("1033 %1 0").arg(win::GetCurrentProcessId())}));
    EXPECT_TRUE(traces.contains("modProcMonMessages.PostMessageToMonitor: Posting message 1033"));
    EXPECT_TRUE(traces.contains("modProcMonMessages.ProcMonHwnd: Posting message to "));
}

TEST(modProcMonMessages, TheDevelopmentClassIsTriedSecond) {
    testsupport::TempFolder folder;
    MonitorPeer monitor(folder, modProcMonMessages::kMonitorDevClass);
    modProcMonMessages::PostMessageToMonitor(1036);
    EXPECT_EQ(monitor.lines(), QStringList({QString("1036 %1 0").arg(win::GetCurrentProcessId())}));
}

TEST(modProcMonMessages, WithoutAMonitorNothingIsPosted) {
    testsupport::TempFolder folder;
    TraceCapture traces(folder, 2);
    EXPECT_EQ(modProcMonMessages::ProcMonHwnd(), 0u);
    modProcMonMessages::PostMessageToMonitor(1033);
    EXPECT_TRUE(traces.contains("modProcMonMessages.ProcMonHwnd\tUnable to find QNMT Process Monitor window"));
}
