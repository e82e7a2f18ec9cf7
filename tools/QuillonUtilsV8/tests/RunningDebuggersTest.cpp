#include "tools/QuillonUtilsV8/RunningDebuggers.h"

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

}  // namespace
