/*
 * Checks which file names count as crash dumps, and how repeated scans of a Dumps folder update
 * the shared dump state. The fixture builds a temporary application folder with its own log and
 * records each crash message instead of showing it. The scan test reads its results from that log,
 * the recorded calls and dumpState().
 */
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"
#include "tools/QNMTProcMon/CrashDumps.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace modProcMonWndProc;

class CrashDumpCheck : public ::testing::Test {
protected:
    CrashDumpCheck() {
        scope.emplace(component);
        auto& s = component.appTrace();
        s.appPath = temp.path();
        s.logFolder = temp.file("Logs");
        QDir().mkpath(s.logFolder);
        QDir().mkpath(temp.file("Dumps/sub"));
        // Must name the same file that log() reads back.
        s.detailLogPath = s.logFolder + "/Mar07_1405.log";
        s.traceLevel = 2;
        dumpState() = DumpState();
        dumpState().showCrashMessage = [this](bool word) { shown.append(word); };
    }
    // The state outlives the fixture, and its callback holds this, so it is reset before the
    // members go.
    ~CrashDumpCheck() override { dumpState() = DumpState(); }
    void dump(const QString& name) { temp.write("Dumps/" + name, "x"); }
    QString log() const { return QString::fromUtf8(temp.read("Logs/Mar07_1405.log")); }

    testsupport::TempFolder temp;
    trace::Context component{"QNMTProcMonV10", "QNMTProcMon"};
    // Declared after component, so it is destroyed first, while the context it refers to still
    // exists.
    std::optional<trace::ContextScope> scope;
    QList<bool> shown;
};

// The extension's case matters but the crash word's does not: CRASH_a.dmp counts, Crash_a.DMP does
// not. A folder named Crash does not make hang_1.dmp a crash.
TEST(CrashDumpRule, NameDecides) {
    const struct {
        const char* path;
        bool crash;
    } cases[] = {{"/a/Dumps/x.DMP", false},        {"/a/Dumps/CRASH_a.dmp", true},
                 {"/a/Dumps/Crash_a.DMP", false},  {"/a/Dumps/QNMT_2ND_CHANCE_1.dmp", true},
                 {"/a/Crash/hang_1.dmp", false},   {"/a/Dumps/Crash_a.log", false}};
    for (const auto& c : cases) EXPECT_EQ(IsCrashDump(QString::fromLatin1(c.path)), c.crash) << c.path;
}

TEST_F(CrashDumpCheck, OnlyNewCrashDumpsCountAndTheWarningShowsOnce) {
    dump("Crash_Mar07_1405_QNMTStateExe_PID_1.dmp");
    InitializeDumpList();
    dump("sub/Session.log");
    CheckDumpDir();
    EXPECT_TRUE(log().contains("New file found.  But not a crash."));
    EXPECT_TRUE(shown.isEmpty());
    // The dump present at the start plus Session.log in the subfolder make 2.
    EXPECT_TRUE(log().contains("NumDumps: 2"));

    dump("Crash_Mar07_1405_RequestBroker1_PID_2.dmp");
    CheckDumpDir();
    dump("sub/Crash_Mar07_1405_Winword_PID_3.dmp");
    CheckDumpDir();
    // The first crash is not the word processor's, hence false; the Winword dump adds no second
    // message, yet WordCrashOccurred turns true.
    EXPECT_EQ(shown, QList<bool>{false});
    EXPECT_TRUE(dumpState().m_bCrashDetected);
    EXPECT_TRUE(WordCrashOccurred());
    EXPECT_EQ(dumpState().m_colNewDumps.size(), 2);
    EXPECT_FALSE(dumpState().m_colNewDumps.contains(temp.file("Dumps/Crash_Mar07_1405_QNMTStateExe_PID_1.dmp")));
    EXPECT_FALSE(QFile::exists(temp.file("DumpLister.bat")));
}

}  // namespace
