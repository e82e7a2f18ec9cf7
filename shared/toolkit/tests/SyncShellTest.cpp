#include "shared/toolkit/modSyncShell.h"
#include "ComponentLogs.h"

#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class SyncShell : public testing::Test, protected toolkittest::ComponentLogs {
protected:
    static QString peer(const QString& pairs) {
        return QLatin1Char('"') + testsupport::binaryFolder() + QStringLiteral("/toolkit_peer\" ") + pairs;
    }
};

TEST_F(SyncShell, WithoutLimitItWaitsForTheEnd) {
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(modSyncShell::SyncShell(peer(QStringLiteral("SLEEPMS=400")), 0, false, true));
    EXPECT_GE(elapsed.elapsed(), 350);
    EXPECT_TRUE(logsText().contains(QStringLiteral("modSyncShell.SyncShell: CommandLine = ") + peer("SLEEPMS=400")));
}

TEST_F(SyncShell, TheLineRunsTheProgramDirectlyWithoutAShell) {
    const QString ran = tmp.file(QStringLiteral("ran.txt"));
    const QString viaShell = tmp.file(QStringLiteral("shell"));
    const QString line = peer(QStringLiteral("GLOBALLOG=%2 X=$(touch %1a) `touch %1b`;touch %1c | touch %1d &").arg(viaShell, ran));
    EXPECT_TRUE(modSyncShell::SyncShell(line, 10000, false, true));
    EXPECT_TRUE(QFileInfo::exists(ran));
    for (const char* suffix : {"a", "b", "c", "d"}) EXPECT_FALSE(QFileInfo::exists(viaShell + QLatin1String(suffix))) << suffix;
}

TEST_F(SyncShell, AMissingProgramIsTracedAndFails) {
    const QString line = tmp.file(QStringLiteral("NoSuchTool")) + QStringLiteral(" A=1");
    EXPECT_EQ(modSyncShell::StartProcess(line, true), win::HANDLE(0));
    EXPECT_FALSE(modSyncShell::SyncShell(line, 0, false, true));
    qint32 exitCode = 77;
    EXPECT_FALSE(modSyncShell::SyncShellEx(line, exitCode, 0, false, true));
    EXPECT_EQ(exitCode, 77) << "left as it was";
    EXPECT_TRUE(logsText().contains(QStringLiteral("modSyncShell.StartProcess: Could not create process. GetLastError = 2\r\n") + line));
}

TEST_F(SyncShell, ExitCodesAndWaitsThatEndEarly) {
    struct Row {
        const char* pairs;
        qint32 milliseconds;
        bool forInputIdle;
        qint32 exitCode;
    };
    const Row rows[] = {
        {"EXITCODE=0", 0, false, 0},
        {"EXITCODE=3", 0, false, 3},
        {"SLEEPMS=3000", 200, false, 259},        // timed out: still running
        {"EVENTLOOP=1500", 10000, true, 259},     // ready for input while it runs
    };
    for (const Row& row : rows) {
        qint32 exitCode = -1;
        const QString line = peer(QString::fromLatin1(row.pairs));
        const bool ok = modSyncShell::SyncShellEx(line, exitCode, row.milliseconds, row.forInputIdle, true);
        EXPECT_EQ(exitCode, row.exitCode) << row.pairs;
        EXPECT_EQ(ok, row.exitCode == 0) << row.pairs;
        const QString logged = QStringLiteral("Process exited with nonzero return code: ") +
                               QString::number(row.exitCode) + QStringLiteral("\r\n") + line;
        EXPECT_EQ(logsText().contains(logged), row.exitCode != 0) << row.pairs;
    }
}

TEST_F(SyncShell, InputIdleNeedsAnEventLoop) {
    EXPECT_TRUE(modSyncShell::SyncShell(peer(QStringLiteral("EVENTLOOP=300")), 10000, true, true));
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(modSyncShell::SyncShell(peer(QStringLiteral("SLEEPMS=300")), 10000, true, true));
    EXPECT_LT(elapsed.elapsed(), 5000) << "a program without an event loop is never ready";
}

TEST_F(SyncShell, APriorityLevelHoldsFromTheFirstInstruction) {
    const QString report = tmp.file(QStringLiteral("priority.txt"));
    EXPECT_TRUE(modSyncShell::SyncShell(peer(QStringLiteral("SHOWPRIORITY=") + report), 0, false, true,
                                        win::THREAD_PRIORITY_LOWEST));
    // The scheduler's own value: it is below normal before the program's first line runs.
    const QString shown = QString::fromUtf8(tmp.read(QStringLiteral("priority.txt")));
    EXPECT_GT(shown.section(QStringLiteral("nice="), 1).toInt(), 0) << shown.toStdString();
    const QString logs = logsText();
    EXPECT_TRUE(logs.contains(QStringLiteral("Created suspended process: ")));
    EXPECT_TRUE(logs.contains(QStringLiteral("Resumed process: ")));
}

TEST_F(SyncShell, ABoundedProcessEndsWaitsWithoutLimitAndKeepsHandlingEvents) {
    modSyncShell::BoundWaitsWithoutLimit(300);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QElapsedTimer elapsed;
    elapsed.start();
    const bool ended = modSyncShell::SyncShell(peer(QStringLiteral("SLEEPMS=2000")), 0, false, true);
    modSyncShell::BoundWaitsWithoutLimit(0);
    EXPECT_FALSE(ended);
    EXPECT_LT(elapsed.elapsed(), 1500);
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(modSyncShell::SyncShell(peer(QStringLiteral("SLEEPMS=100")), 0, false, true)) << "the bound is lifted";
}

}  // namespace
