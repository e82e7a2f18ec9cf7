/*
 * Treats each Application as a process of its own, with an id, a handle to wait on and an exit
 * code, and checks how its three endings look from outside. Kill stands for a crash, Quit for an
 * orderly end, and TerminateProcess for a host ending the instance. A crash is seen by a separate
 * peer process and starts the error reporter; a termination raises Died, and a quit does not.
 */
#include "platform/word/Application.h"
#include "platform/win/HostedInstances.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/ModuleFolder.h"
#include "platform/win/tests/Peer.h"
#include "tests/support/ArgumentRecorder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace word;

namespace {
win::DWORD exitCodeOf(win::HANDLE process) {
    win::DWORD code = 0;
    win::GetExitCodeProcess(process, code);
    return code;
}
}  // namespace

TEST(WordProcess, AnotherProcessWaitingOnTheInstanceHearsTheCrash) {
    testsupport::TempFolder folder;
    Application app;
    ASSERT_TRUE(win::isHostedProcessId(app.processId()));
    const QString report = folder.file(QStringLiteral("ended"));
    auto monitor = wintest::startPeer({QStringLiteral("wait-process=%1:%2:30000").arg(app.processId()).arg(report)});
    ASSERT_NE(monitor.hProcess, 0u);
    app.Kill();
    // The peer writes its report once its own wait is over, so the file is read after the peer has
    // ended. The status in it shows that Kill leaves an access violation as exit code.
    ASSERT_EQ(win::WaitForProcess(monitor.hProcess, 30000), win::WAIT_OBJECT_0);
    EXPECT_EQ(wintest::readFile(report), "0 " + QByteArray::number(win::STATUS_ACCESS_VIOLATION));
    wintest::endPeer(monitor);
}

TEST(WordProcess, AQuitEndsWithZeroAndTheHostsTerminateKillsTheInstance) {
    Application quitting;
    // Opened while the instance runs, since the handle keeps the process object and its exit code
    // available after the end.
    const win::HANDLE quit = win::OpenProcess(win::SYNCHRONIZE_PROCESS, false, quitting.processId());
    ASSERT_NE(quit, 0u);
    // A timeout of zero only asks for the state, so WAIT_TIMEOUT means still running.
    EXPECT_EQ(win::WaitForSingleObject(quit, 0), win::WAIT_TIMEOUT);
    qint32 quitDied = 0;
    auto quitSub = quitting.Died.subscribe([&] { ++quitDied; });
    quitting.Quit();
    EXPECT_EQ(win::WaitForSingleObject(quit, 1000), win::WAIT_OBJECT_0);
    EXPECT_EQ(exitCodeOf(quit), 0u);
    EXPECT_EQ(quitDied, 0);
    win::CloseHandle(quit);

    Application app;
    auto doc = app.Documents().Add({}, false);
    const win::HANDLE process = win::OpenProcess(win::PROCESS_ALL_ACCESS, false, app.processId());
    ASSERT_NE(process, 0u);
    qint32 died = 0;
    bool endedWhenTold = false;
    auto sub = app.Died.subscribe([&] {
        ++died;
        // Records whether the process already counts as ended when subscribers are told, so that a
        // handler may rely on it.
        endedWhenTold = win::WaitForSingleObject(process, 0) == win::WAIT_OBJECT_0;
    });
    ASSERT_TRUE(win::TerminateProcess(process, 0));
    // An exit code of 0 does not turn the termination into a quit: Died is still raised.
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(endedWhenTold);
    EXPECT_FALSE(app.alive());
    EXPECT_EQ(exitCodeOf(process), 0u);  // the terminate's code, as the Windows rule keeps it
    EXPECT_THROW(doc->Name(), rt::Error);
    // Killing an instance that has already ended does nothing, so Died stays at one.
    app.Kill();
    EXPECT_EQ(died, 1);
    win::CloseHandle(process);
}

TEST(WordProcess, ACrashStartsTheInstalledErrorReporter) {
    testsupport::TempFolder folder;
    // Static, so that the lambda below can read it without a capture.
    static QString modules;
    modules = folder.path();
    const win::ModuleFolderSource system = win::setModuleFolderSource([] { return modules; });
    testsupport::writeArgumentRecorder(folder.file(QStringLiteral("QNMTDW20")));
    // Killed while DW20.txt does not exist yet, so this crash has no installed reporter to start.
    // The arguments checked below carry the id of the second instance.
    Application without;
    without.Kill();
    folder.write(QStringLiteral("DW20.txt"), "\"/opt/office/DW20.EXE\"\r\n");
    Application app;
    app.Kill();
    EXPECT_EQ(testsupport::recordedArguments(folder.file(QStringLiteral("QNMTDW20"))),
              "-x -s " + QString::number(app.processId()));
    // The source is shared by the process, so the earlier one is put back for later tests.
    win::setModuleFolderSource(system);
}
