#include "platform/win/IniFiles.h"
#include "platform/win/Windows.h"
#include "platform/win/tests/Peer.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"
#include "tools/QNMTProcMon/CrashDumps.h"
#include "tools/QNMTProcMon/Registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

using namespace modProcMonWndProc;

class Registration : public ::testing::Test {
protected:
    Registration() {
        scope.emplace(component);
        component.appTrace().appPath = temp.path();
        QDir().mkpath(temp.file("Dumps"));
        QDir().mkpath(temp.file("Logs"));
        watchState() = WatchState();
        dumpState() = DumpState();
        AssignCommandlineParm(QStringLiteral("Logroot"), QStringLiteral("Mar07_1405"));
        AssignCommandlineParm(QStringLiteral("Unknown"), QStringLiteral("x"));
        InitWatchArray();
        watchState().startWait = [this] { ++waits; };
    }
    ~Registration() override {
        watchState() = WatchState();
        dumpState() = DumpState();
    }
    QString log() const { return QString::fromUtf8(temp.read("Logs/Mar07_1405.log")); }
    QString errors() const { return QString::fromUtf8(temp.read("Errors/Mar07_1405Errors.log")); }
    QString listed(const QString& name) const {
        QString value;
        const auto n = win::GetPrivateProfileString("QNMTProcesses", name, "", value, 64, temp.file("ProcessList.ini"));
        return value.left(qint32(n));
    }
    win::LRESULT post(win::UINT message, qint64 pid) {
        return NewWindowProc(0, message, win::WPARAM(pid), 0, [this](win::HWND, win::UINT m, win::WPARAM, win::LPARAM) {
            passedOn.append(m);
            return win::LRESULT(77);
        });
    }

    testsupport::TempFolder temp;
    trace::Context component{"QNMTProcMonV10", "QNMTProcMon"};
    std::optional<trace::ContextScope> scope;
    int waits = 0;
    QList<win::UINT> passedOn;
};

TEST_F(Registration, EachSlotIsWatchedAndListedAndOtherMessagesPassOn) {
    EXPECT_EQ(watchState().m_hWaitHandles.size(), 14);
    EXPECT_EQ(component.appTrace().detailLogPath, temp.file("Logs/Mar07_1405.log"));
    QProcess first, second;
    first.start("sleep", {"30"});
    second.start("sleep", {"30"});
    ASSERT_TRUE(first.waitForStarted() && second.waitForStarted());

    post(1035, first.processId());
    const QString trace = log();
    EXPECT_LT(trace.indexOf("Adding QNMTTEMPLATE"), trace.indexOf("Added wait for index 10: QNMTTemplate"));
    EXPECT_GE(trace.indexOf("Adding QNMTTEMPLATE"), 0);
    EXPECT_EQ(listed("QNMTTemplate"), QString::number(first.processId()));

    post(1033, first.processId());
    post(1033, second.processId());
    EXPECT_EQ(listed("QuillonMT"), QString::number(second.processId()));
    EXPECT_NE(watchState().m_hWaitHandles[8], win::HANDLE(0));

    post(1036, 0);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(post(1040, 5), 77);
    EXPECT_EQ(passedOn, QList<win::UINT>{1040});
    first.kill();
    second.kill();
    first.waitForFinished();
    second.waitForFinished();
}

TEST_F(Registration, AnUnopenableProcessIsLoggedAndLeavesTheSlot) {
    const win::HANDLE before = watchState().m_hWaitHandles[1];
    post(1026, 0x7ffffff0);
    EXPECT_TRUE(errors().contains("Invalid handle value for QNMTStateExe")) << errors().toStdString();
    EXPECT_EQ(watchState().m_hWaitHandles[1], before);
    EXPECT_TRUE(listed("QNMTStateExe").isEmpty());
}

TEST_F(Registration, ARegistrationAfterAWordCrashStartsANewWait) {
    dumpState().m_bIsWinwordCrash = true;
    post(1025, QCoreApplication::applicationPid());
    EXPECT_EQ(waits, 1);
    EXPECT_FALSE(dumpState().m_bIsWinwordCrash);
    EXPECT_TRUE(log().contains("Replacing crashed Word handle"));
    EXPECT_EQ(listed("Winword"), QString::number(QCoreApplication::applicationPid()));
}

TEST_F(Registration, ASenderOfAnotherUserIsRefusedAndLogged) {
    QList<win::UINT> received;
    const win::HWND monitor = win::CreateWindowEx(0, "QNMTProcMonWindow", "QNMTProcMon", 0, {}, 0,
                                                  [&](win::HWND, win::UINT m, win::WPARAM, win::LPARAM) -> win::LRESULT {
                                                      received.append(m);
                                                      return 0;
                                                  });
    win::setRefusedPeerHandler(LogRefusedSender);
    {
        const win::PeerUserOverride otherUser(qint64(::getuid()) + 1);
        auto peer = wintest::startPeer({QStringLiteral("post=QNMTProcMon:1033:77:0")});
        const QString refused = "Registration refused: process " + QString::number(peer.dwProcessId);
        EXPECT_TRUE(wintest::waitUntil([&] { return errors().contains(refused); })) << errors().toStdString();
        win::WaitForProcess(peer.hProcess, 10000);
        wintest::endPeer(peer);
    }
    win::setRefusedPeerHandler({});
    win::DestroyWindow(monitor);
    EXPECT_FALSE(received.contains(1033));
}

}  // namespace
