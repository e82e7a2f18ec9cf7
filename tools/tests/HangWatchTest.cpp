// The process monitor's hang watch, end to end: a stand-in editor (a peer process with a
// command window, registered as the editor) is stopped with SIGSTOP; the monitor notices that
// its window no longer answers, logs it and writes its hang dump, and the editor runs on once
// continued.
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "platform/win/tests/Peer.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <signal.h>

using namespace win;

namespace {

QString app(const QString& name) { return modAppTrace::QuillonAppDataPath() + QLatin1Char('/') + name; }

QStringList hangDumps() {
    return QDir(app("Dumps")).entryList({QStringLiteral("QuillonMT_NotResponding_Hang_PID_*.dmp")}, QDir::Files);
}

bool alive(const PROCESS_INFORMATION& process) { return WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT; }

TEST(HangWatch, AStoppedEditorIsLoggedAndDumpedOnceAndRunsOnWhenContinued) {
    testsupport::TempFolder folder;
    for (const char* name : {"Logs", "Dumps"}) QDir().mkpath(app(name));
    const HANDLE shutDown = CreateEvent(true, false, QStringLiteral("TestHangWatchShutDown"));

    PROCESS_INFORMATION editor = wintest::startPeer({QStringLiteral("window=HangWatchEditor")});
    ASSERT_NE(editor.hProcess, HANDLE(0));
    HWND command = 0;
    ASSERT_TRUE(wintest::waitUntil([&] { return (command = FindWindow(QString(), QStringLiteral("HangWatchEditor"))) != 0; }));
    {
        QFile file(app("QNMTMessageHwnd.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(qint64(command)) + "\r\n");
    }
    // Fifteen seconds unanswered is a hang here, the minute of the real watch shortened.
    {
        QFile lab(app("LabTest.ini"));
        ASSERT_TRUE(lab.open(QIODevice::WriteOnly));
        lab.write("[ProcMon]\r\nNotRespondingMs=15000\r\n");
    }

    PROCESS_INFORMATION monitor;
    STARTUPINFO startup;
    ASSERT_TRUE(CreateProcessWithArguments({testsupport::binaryFolder() + QStringLiteral("/QNMTProcMon"), QStringLiteral("Logroot=Mar07_1405"),
                                            QStringLiteral("ShutDownEventName=TestHangWatchShutDown")},
                                           0, QString(), startup, monitor));
    HWND monitorWindow = 0;
    // This test's monitor's window: road tests running beside it have monitors of their own.
    ASSERT_TRUE(wintest::waitUntil([&] {
        EnumWindows([&](HWND window, LPARAM) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == monitor.dwProcessId && GetClassName(window) == QLatin1String("QNMTProcMonWindow")) monitorWindow = window;
            return monitorWindow ? FALSE : TRUE;
        }, 0);
        return monitorWindow != 0;
    }));
    PostMessage(monitorWindow, 1033, editor.dwProcessId, 0);
    const QString log = app("Logs/Mar07_1405.log");
    const QString errors = app("Errors/Mar07_1405Errors.log");
    ASSERT_TRUE(wintest::waitUntil([&] { return wintest::readFile(log).contains("Before wait"); })) << wintest::readFile(log).constData();

    // An editor that answers is left alone.
    wintest::waitUntil([] { return false; }, 11000);
    EXPECT_TRUE(hangDumps().isEmpty());

    ASSERT_EQ(::kill(pid_t(editor.dwProcessId), SIGSTOP), 0);
    const bool dumped = wintest::waitUntil([&] { return !hangDumps().isEmpty() && wintest::readFile(log).contains("1 dump(s) of QuillonMT"); }, 150000);
    // Still stopped: the next unanswered while is the same hang, and brings no second dump.
    wintest::waitUntil([] { return false; }, 2000);
    ::kill(pid_t(editor.dwProcessId), SIGCONT);
    ASSERT_TRUE(dumped) << wintest::readFile(log).constData();
    EXPECT_EQ(hangDumps().size(), 1);
    const QByteArray errorsText = wintest::readFile(errors);
    EXPECT_TRUE(errorsText.contains("is not responding: it has not answered for 15 seconds")) << errorsText.constData();
    EXPECT_GT(QFileInfo(app("Dumps/") + hangDumps().value(0)).size(), 0);

    // The dump left the editor as it was: continued, it answers its window's messages.
    LRESULT answer = 0;
    EXPECT_TRUE(alive(editor));
    EXPECT_TRUE(SendMessageTimeout(command, WM_THREAD_PROBE, 0, 0, 5000, answer));
    EXPECT_TRUE(alive(monitor));

    SetEvent(shutDown);
    EXPECT_EQ(WaitForSingleObject(monitor.hProcess, 10000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(monitor.hProcess, code);
    EXPECT_EQ(code, 0u);
    if (alive(monitor)) TerminateProcess(monitor.hProcess, 1);
    CloseHandle(monitor.hProcess);
    CloseHandle(monitor.hThread);
    wintest::endPeer(editor);
    CloseHandle(shutDown);
}

}  // namespace
