/*
 * Checks the memory figures that a logger reports, against made-up memory information put in place
 * of the machine's own. The same input is read as formatted text, as kilobyte strings, as a
 * percentage with a reserve taken off and as 32-bit byte counts. The byte counts belong to a
 * stored query, so a change in the system shows up in them after the status is queried again.
 */
#include "shared/editorutil/clsMemoryLogger.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

namespace {
// Physical 8388608 KB with 2097152 KB available; page file (the commit limit) 4194304 KB
// with 1048576 KB left.
const char* meminfo =
    "MemTotal:        8388608 kB\nMemFree:          100000 kB\nMemAvailable:    2097152 kB\n"
    "SwapTotal:       0 kB\nCommitLimit:     4194304 kB\nCommitted_AS:    3145728 kB\n";
}  // namespace

TEST(clsMemoryLogger, DetailsTextReportsKilobytesAndThePageFileShare) {
    win::MemoryInfoOverride memory(meminfo);
    clsMemoryLogger logger;
    const QString text = logger.sfnFormattedDetails("");
    EXPECT_TRUE(text.startsWith("Memory Committed:       \t3145728 kb\r\n")) << text.toStdString();
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[1], "Total physical memory:  \t8388608 kb");
    EXPECT_EQ(lines[2], "Avail physical memory:  \t2097152 kb");
    EXPECT_TRUE(lines[3].startsWith("Total virtual memory:   \t"));
    EXPECT_EQ(lines[5], "PageFile Capacity:      \t4194304 kb");
    EXPECT_EQ(lines[6], "PageFile Available:     \t1048576 kb");
    // 1048576 of 4194304 is a quarter, and the format keeps the decimal point even with no digits
    // after it.
    EXPECT_EQ(lines[7], "Pct PageFile Available: \t25.");
    EXPECT_TRUE(logger.sfnFormattedDetails("***** Opening a.wav *******").startsWith("***** Opening a.wav *******Memory"));

    EXPECT_EQ(logger.TotalPhyicalMemoryEx(), "8388608");
    EXPECT_EQ(logger.AvailablePhyicalMemoryEx(), "2097152");
    EXPECT_EQ(logger.TotalPageFileEx(), "4194304");
    EXPECT_EQ(logger.AvailablePageFileEx(), "1048576");
}

TEST(clsMemoryLogger, PercentAvailableTakesOffTheReserve) {
    testsupport::TempFolder folder;
    TraceCapture traces(folder, 4);
    win::MemoryInfoOverride memory(meminfo);
    clsMemoryLogger logger;
    EXPECT_DOUBLE_EQ(logger.PercentOfMemoryAvailable(0), 25.0);
    // The reserve is in megabytes and comes off the available physical memory: 2097152 less 1024 *
    // 1024 leaves 1048576, which is 12.5 percent of 8388608.
    EXPECT_DOUBLE_EQ(logger.PercentOfMemoryAvailable(1024), 12.5);
    // A negative reserve counts as none.
    EXPECT_DOUBLE_EQ(logger.PercentOfMemoryAvailable(-5), 25.0);
    // A reserve larger than what is available gives a negative share; the result is not cut off at
    // zero.
    EXPECT_LT(logger.PercentOfMemoryAvailable(4096), 0.0);
    EXPECT_TRUE(traces.contains("clsMemoryLogger.PercentOfMemoryAvailable: Returning 12.5"));
}

TEST(clsMemoryLogger, ThirtyTwoBitAmountsAreThoseOfTheLastQuery) {
    // Held in an optional so that the first override can be ended before the second one begins.
    std::optional<win::MemoryInfoOverride> memory;
    memory.emplace("MemTotal: 1048576 kB\nMemAvailable: 524288 kB\nCommitLimit: 2097152 kB\nCommitted_AS: 0 kB\n");
    clsMemoryLogger logger;
    EXPECT_EQ(logger.TotalPhysicalMemory(), 1073741824);
    EXPECT_EQ(logger.AvailablePhysicalMemory(), 536870912);
    // 2097152 KB are 2147483648 bytes, one more than the type holds, so the largest value is
    // returned in place of a wrapped negative one.
    EXPECT_EQ(logger.PageFileCapacity(), std::numeric_limits<qint32>::max());  // 2 GB does not fit
    memory.reset();
    memory.emplace("MemTotal: 2048 kB\nMemAvailable: 1024 kB\nCommitLimit: 2048 kB\nCommitted_AS: 0 kB\n");
    // The system now reports 2048 KB, but the amount stays that of the earlier query until the
    // next line refreshes it.
    EXPECT_EQ(logger.TotalPhysicalMemory(), 1073741824);
    logger.QueryStatus();
    EXPECT_EQ(logger.TotalPhysicalMemory(), 2048 * 1024);
    EXPECT_EQ(logger.TotalPhyicalMemoryEx(), "2048");
}
