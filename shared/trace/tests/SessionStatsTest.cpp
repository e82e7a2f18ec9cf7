/*
 * Checks the session statistics, which are kept as keys in Session.ini in the log folder and
 * written out as one tab-separated line of SessionStats.tab when a session ends.
 * InitializeSessionStats opens a session, the Log and Increment calls fill in its keys, and
 * AppendSessionStatRecord turns them into the line. Since the values live in a file, several
 * programs can add to the same counters.
 */
#include "TraceFixture.h"
#include "platform/runtime/Clock.h"

#include <QProcess>

using namespace modAppTrace;
using ST = SESSION_STAT_TYPE;

namespace {

class SessionStats : public tracetest::TraceFixture {
protected:
    // Differs on purpose from the Mar07_1405 in the expected log names: those come from the
    // fixture's state, while the session times come from this clock.
    rt::ClockOverride clock{[] { return QDateTime(QDate(2011, 1, 5), QTime(9, 31, 7, 5)); }};
};

TEST_F(SessionStats, CountersStartAtOneAndCountOnlyCounters) {
    IncrementFieldCount(ST::statSeverity2Count);
    EXPECT_EQ(sfnReadSessionStat(ST::statSeverity2Count), "1");
    IncrementFieldCount(ST::statSeverity2Count);
    EXPECT_EQ(sfnReadSessionStat(ST::statSeverity2Count), "2");

    // A machine name is no counter, so the call changes nothing and notes the error with the
    // type's number, 7.
    IncrementFieldCount(ST::statMachine);
    EXPECT_EQ(sfnReadSessionStat(ST::statMachine), "");
    const QString possible = read(logs("PossibleErrors.log"));
    EXPECT_TRUE(possible.contains("\tmodAppTrace.IncrementFieldCount\r\nError -1\r\nUnexpected field type passed to IncrementFieldCount: 7\r\nAt line "))
        << possible.toStdString();
}

TEST_F(SessionStats, CountsOfSeveralProgramsAddUp) {
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < 4; ++i) {
        workers.push_back(std::make_unique<QProcess>());
        // Four processes add 25 each to the same key. One update lost between a read and a write
        // would leave the total below 100.
        workers.back()->start(testsupport::binaryFolder() + "/trace_stats_worker", {logs(""), "25"});
    }
    for (auto& w : workers) ASSERT_TRUE(w->waitForFinished(60000));
    EXPECT_EQ(sfnReadSessionStat(ST::statSeverity2Count), "100");
}

TEST_F(SessionStats, ValuesAreCutToTheReadBufferAndTheAddressHasNoKey) {
    const QString longValue(300, 'v');
    WriteSessionStat(ST::statVersion, longValue);
    // The file may hold more, but a read gives back at most 254 characters, so 300 come back
    // shortened.
    EXPECT_EQ(sfnReadSessionStat(ST::statVersion), longValue.left(254));
    WriteSessionStat(ST::statURL, "http://x");
    EXPECT_EQ(sfnReadSessionStat(ST::statURL), "");
    EXPECT_FALSE(read(logs("Session.ini")).contains("http://x"));
}

TEST_F(SessionStats, OneRecordPerSession) {
    InitializeSessionStats();
    LogMachine("WS-17");
    LogUser("mt01");
    LogVersion("10.0.12");
    LogInstitution("General", "east");
    IncrementFieldCount(ST::statSeverity3Count);
    // Sets the end time, so it has to run before the record is appended. Start and end are equal
    // here because the clock stands still.
    LogSessionEnd();
    AppendSessionStatRecord();
    EXPECT_EQ(read(logs("SessionStats.tab")),
              "Mar07_1405.log\tWS-17\tmt01\t10.0.12\tGeneral\t1/5/2011 09:31:07\t1/5/2011 09:31:07\t \t\t\t\t1\t\r\n");
    // The realm is kept in Session.ini but has no column in the record above.
    EXPECT_EQ(sfnReadSessionStat(ST::statRealm), "east");
}

TEST_F(SessionStats, AnUnfinishedPreviousSessionIsTracedAndCleared) {
    // A file left behind with a log name means that the last session never finished. Its name is
    // traced without the extension and its counters are dropped.
    write(logs("Session.ini"), "[SessionStats]\r\nLogName=Jan05_0931.log\r\nSeverity2Count=9\r\n");
    InitializeSessionStats();
    EXPECT_TRUE(read(state().detailLogPath).contains("Abnormal termination of previous session: Jan05_0931\r\n"));
    EXPECT_EQ(sfnReadSessionStat(ST::statSeverity2Count), "");
    EXPECT_EQ(sfnReadSessionStat(ST::statLogName), "Mar07_1405.log");
    EXPECT_EQ(sfnReadSessionStat(ST::statSessionStartTime), "09:31:07");
}

TEST_F(SessionStats, APrematureShutdownEndsTheSessionWithASeverityOneError) {
    InitializeSessionStats();
    // One call logs the error, sets the end time and appends the record, so no separate
    // LogSessionEnd is needed.
    LogPrematureShutDown("frmMain.Form_QueryUnload", "Windows shut down. Reason given: update");
    EXPECT_TRUE(read(app("Errors/Mar07_1405Errors.log")).contains("<severity>1</severity>"));
    EXPECT_EQ(read(logs("SessionStats.tab")).count("\r\n"), 1);
    EXPECT_EQ(sfnReadSessionStat(ST::statSessionEndTime), "09:31:07");
}

TEST(SessionStatsUnset, WithoutALogFolderNothingIsKept) {
    testsupport::TempFolder temp;
    trace::Context component("P", "Tool");
    trace::ContextScope enter(component);
    WriteSessionStat(ST::statUser, "x");
    // Without a log folder there is no file name either, so writes are dropped and reads give an
    // empty string.
    EXPECT_EQ(sfnReadSessionStat(ST::statUser), "");
    EXPECT_EQ(sfnSessionStatIniName(), "");
    // Given a folder, the same component keeps what it writes.
    component.appTrace().logFolder = temp.path();
    WriteSessionStat(ST::statUser, "x");
    EXPECT_EQ(sfnReadSessionStat(ST::statUser), "x");
}

}  // namespace
