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
// The process monitor's stand-in, in another process, with its window of the given class
// captioned "QNMTProcMon"; it logs each message it gets in the application folder.
class MonitorPeer {
public:
    MonitorPeer(const testsupport::TempFolder& folder, const QString& windowClass)
        : m_log(folder.file("ProcMon/ProcMonMessages.log")) {
        win::STARTUPINFO startup;
        const QString command = "\"" + testsupport::binaryFolder() + "/QNMTProcMon\" AppPath=" + folder.path() +
                                " Class=" + windowClass;
        EXPECT_TRUE(win::CreateProcess({}, command, false, 0, {}, startup, m_info));
        EXPECT_EQ(win::WaitForInputIdle(m_info.hProcess, 10000), 0u);
    }
    ~MonitorPeer() {
        win::PostMessage(win::FindWindow({}, "QNMTProcMon"), win::WM_CLOSE, 0, 0);
        if (win::WaitForProcess(m_info.hProcess, 5000) != 0) win::TerminateProcess(m_info.hProcess, 1);
        win::CloseHandle(m_info.hProcess);
    }
    // Waits up to two seconds for the log to have a line.
    QStringList lines() const {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 2000) {
            QFile f(m_log);
            if (f.open(QIODevice::ReadOnly) && f.size() > 0)
                return QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return {};
    }

private:
    QString m_log;
    win::PROCESS_INFORMATION m_info;
};

QString line(qint32 message) { return QString("%1\t%2\t0").arg(message).arg(win::GetCurrentProcessId()); }
}  // namespace

TEST(modProcMonMessages, AnnouncementsReachTheMonitorWithTheSendersId) {
    testsupport::TempFolder folder;
    TraceCapture traces(folder, 2);
    MonitorPeer monitor(folder, modProcMonMessages::kMonitorClass);
    EXPECT_NE(modProcMonMessages::ProcMonHwnd(), 0u);
    modProcMonMessages::PostMessageToMonitor(modProcMonMessages::PM_QUILLONMT);
    EXPECT_EQ(monitor.lines(), QStringList({line(1033)}));
    EXPECT_TRUE(traces.contains("modProcMonMessages.PostMessageToMonitor: Posting message 1033"));
    EXPECT_TRUE(traces.contains("modProcMonMessages.ProcMonHwnd: Posting message to "));
}

TEST(modProcMonMessages, TheDevelopmentClassIsTriedSecond) {
    testsupport::TempFolder folder;
    MonitorPeer monitor(folder, modProcMonMessages::kMonitorDevClass);
    modProcMonMessages::PostMessageToMonitor(1036);
    EXPECT_EQ(monitor.lines(), QStringList({line(1036)}));
}

TEST(modProcMonMessages, WithoutAMonitorNothingIsPosted) {
    testsupport::TempFolder folder;
    TraceCapture traces(folder, 2);
    EXPECT_EQ(modProcMonMessages::ProcMonHwnd(), 0u);
    modProcMonMessages::PostMessageToMonitor(1033);
    EXPECT_TRUE(traces.contains("modProcMonMessages.ProcMonHwnd\tUnable to find QNMT Process Monitor window"));
}
