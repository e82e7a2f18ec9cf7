#include "components/QuillonUtilsV8/RunningDebuggers.h"

#include "platform/runtime/Clock.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using namespace QuillonUtils;

TEST(RunningDebuggers, WaitEndsWhenTheBatchsDebuggerHasEnded) {
    ASSERT_EQ(RecordRunningDebuggers(-1), 0);
    ASSERT_EQ(RecordRunningDebuggers(0), 1);
    QProcess debugger;
    debugger.start(QStringLiteral("gdb"), {"-q", "-nx", "-batch", "-ex", "shell sleep 1"});
    ASSERT_TRUE(debugger.waitForStarted());
    EXPECT_EQ(WaitForDebuggers(1, 0), 1);
    // Ended already: the wait saw it go.
    EXPECT_TRUE(debugger.waitForFinished(100));
}

// The wait gives up once five minutes have passed on the clock while the debugger runs on,
// and not before.
TEST(RunningDebuggers, WaitGivesUpAfterFiveMinutesOnTheClock) {
    testsupport::TempFolder folder;
    const QString stop = folder.file("stop");
    ASSERT_EQ(RecordRunningDebuggers(0), 1);
    QProcess debugger;
    debugger.start(QStringLiteral("gdb"), {"-q", "-nx", "-batch", "-ex", "shell while [ ! -e '" + stop + "' ]; do sleep 0.05; done"});
    ASSERT_TRUE(debugger.waitForStarted());
    const QDateTime start(QDate(2026, 3, 7), QTime(9, 0));
    qint32 reads = 0;
    {
        // Each look at the clock is a minute later.
        rt::ClockOverride clock([&] { return start.addSecs(60 * reads++); });
        EXPECT_EQ(WaitForDebuggers(1, 0), 0);
        EXPECT_EQ(reads, 6) << "the first read sets the bound, the sixth passes it";
        EXPECT_EQ(debugger.state(), QProcess::Running);
    }
    {
        reads = 0;
        // Twenty seconds a look; the debugger is stopped a minute in, long before the bound.
        rt::ClockOverride clock([&] {
            if (reads == 3) QFile(stop).open(QIODevice::WriteOnly);
            return start.addSecs(20 * reads++);
        });
        EXPECT_EQ(WaitForDebuggers(1, 0), 1);
    }
    EXPECT_TRUE(debugger.waitForFinished(10000));
}

}  // namespace
