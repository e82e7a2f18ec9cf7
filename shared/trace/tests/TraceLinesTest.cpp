/*
 * Checks where a traced line ends up and in what exact form: detail log, summary log, debugger
 * output, tracer window or standard error. Each test adjusts the fixture's module state, traces
 * through GlobalTrace or a sibling, and compares the resulting text byte for byte or by fragment.
 * The clock is fixed, so time stamps and log names made from it are predictable. The last test
 * runs a separate program, because the behaviour it checks ends the process.
 */
#include "TraceFixture.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "platform/win/Windows.h"

#include <QProcess>
#include <QRegularExpression>

using namespace modAppTrace;

namespace {

// Tests read the log through state().detailLogPath, so detail() follows a test that changes the
// path.
class TraceLines : public tracetest::TraceFixture {
protected:
    QString detail() { return read(state().detailLogPath); }
    // 7 March 2011, 14:05:09.042: the stamp "03-07-11 14:05:09.042" in a line and the root
    // "Mar07_1405" in a file name both come from this moment.
    rt::ClockOverride clock{[] { return QDateTime(QDate(2011, 3, 7), QTime(14, 5, 9, 42)); }};
};

TEST_F(TraceLines, UnsetLevelBecomesNormalLog) {
    // Level 0 counts as unset: the first trace turns it into 2, and the debug line is already
    // filtered by that level, so the log holds the normal line alone.
    state().traceLevel = 0;
    GlobalTrace("modX.Proc", "debug line", TRACE_LEVEL::tlDEBUG);
    EXPECT_EQ(state().traceLevel, 2);
    GlobalTrace("modX.Proc", "normal line", TRACE_LEVEL::tlNORMALLOG);
    EXPECT_EQ(detail(), "03-07-11 14:05:09.042\tQNMTStateExe\tmodX.Proc: normal line\r\n");
}

TEST_F(TraceLines, LineFormsWithoutSourceAndWithANullCharacter) {
    GlobalTrace("modX.Proc", "bare", TRACE_LEVEL::tlNORMALLOG, false);
    // A message that starts with a null character is written raw: no time, component or source,
    // just a tab before it, although its level is above the current 2.
    const QString nul = QString(QChar(0)) + "raw";
    GlobalTrace("modX.Proc", nul, TRACE_LEVEL::tlHEAVYDEBUG);  // above the level, still written
    EXPECT_EQ(detail(), "\tbare\r\n\t" + nul + "\r\n");
}

TEST_F(TraceLines, LogUploaderPrefixesTheComponent) {
    state().logUploaderFlag = true;
    GlobalTrace("frmLaunch.Form_Load", "start");
    EXPECT_TRUE(detail().contains("\tLogShipper.QNMTStateExe\tfrmLaunch.Form_Load: start"));
}

TEST_F(TraceLines, EntryAndExitMarkersReachTheLogOnlyAtHeavyDebug) {
    state().traceLevel = 3;
    GlobalTrace("modX.Proc", "step", TRACE_LEVEL::tlNORMALLOG, true, true);
    EXPECT_EQ(detail().count("GlobalTrace: "), 0);
    // At level 3 the entering and the exiting marker, two lines in all, go to the debugger output
    // and not to the file.
    EXPECT_EQ(debugOutput.lines().filter("**** modX.Proc").size(), 2);

    // Starting from an empty log lets the comparison below cover the whole file, with the line
    // between its two markers.
    QFile::remove(state().detailLogPath);
    state().traceLevel = 4;
    GlobalTrace("modX.Proc", "step", TRACE_LEVEL::tlNORMALLOG, true, true);
    EXPECT_EQ(detail(), "\t\t**** modX.Proc\tEntering GlobalTrace: step\r\n"
                        "03-07-11 14:05:09.042\tQNMTStateExe\tmodX.Proc: step\r\n"
                        "\t\t**** modX.Proc\tExiting GlobalTrace: step\r\n");
}

TEST_F(TraceLines, AProductivityEventIsRecordedEvenWhenTheLineIsFiltered) {
    // The level filter applies to the detail line only; the event still gets its row in the file
    // used while no dictation is loaded.
    GlobalTrace("modX.Proc", "HeaderField", TRACE_LEVEL::tlHEAVYDEBUG, true, false, LOG_ENTRY_TYPE::letHeaderFieldClick);
    EXPECT_FALSE(detail().contains("modX.Proc: HeaderField"));
    EXPECT_TRUE(read(logs("Mar07_1405_NoDictationLoaded.log")).contains("\t59\tHeaderField\r\n"));
}

TEST_F(TraceLines, ADetailLogThatCannotBeOpenedLosesTheLineToTheDebuggerOutput) {
    // The folder does not exist, so opening the file fails; the debugger output then carries the
    // complete line, leading tab included.
    state().detailLogPath = logs("no/such/folder/x.log");
    GlobalTrace("modX.Proc", "dropped", TRACE_LEVEL::tlNORMALLOG, false);
    EXPECT_EQ(debugOutput.lines().filter("Couldn't open log in GlobalLog. Msg = \tdropped").size(), 1);
}

TEST_F(TraceLines, AnUnsetDetailLogLosesLinesSilently) {
    // An empty path differs from one that fails to open: no file appears and no failure is
    // reported.
    state().detailLogPath.clear();
    GlobalTrace("modX.Proc", "lost");
    EXPECT_TRUE(QDir(logs("")).entryList(QDir::Files).isEmpty());
    // The line was traced: the debugger saw it, and nobody was told of a log that failed.
    EXPECT_EQ(debugOutput.lines().filter("modX.Proc: lost").size(), 1) << debugOutput.lines().join('|').toStdString();
    EXPECT_TRUE(debugOutput.lines().filter("Couldn't open log").isEmpty());
}

TEST_F(TraceLines, TwoComponentsInOneProcessWriteUnderTheirOwnNames) {
    trace::Context broker("RequestBrokerV10", "RequestBroker");
    // The copied state gives the broker the same log paths, so both components write into one file
    // and differ by name alone.
    broker.appTrace() = state();
    {
        trace::ContextScope enter(broker);
        // The suffix applies to the component that is current, here the broker; once the inner
        // scope ends, lines carry the plain QNMTStateExe again.
        SetComponentSuffix("2");
        GlobalTrace("clsReqServer.Init", "broker");
    }
    GlobalTrace("clsStateMain.Init", "state");
    EXPECT_TRUE(detail().contains("\tRequestBroker2\tclsReqServer.Init: broker\r\n"));
    EXPECT_TRUE(detail().contains("\tQNMTStateExe\tclsStateMain.Init: state\r\n"));
}

TEST_F(TraceLines, WithTheTracerWindowLinesGoThereAlone) {
    state().useSystemFolder = true;
    tracetest::TracerWindow tracer;
    GlobalTrace("modX.Proc", "to tracer", TRACE_LEVEL::tlNORMALLOG, true, false, LOG_ENTRY_TYPE::letDefault, true);
    // Data kind 1 carries detail lines and kind 2 summary lines. Neither has the CR LF that ends a
    // line in the file.
    EXPECT_EQ(tracer.records(1), std::vector<QByteArray>{"03-07-11 14:05:09.042\tQNMTStateExe\tmodX.Proc: to tracer"});
    EXPECT_EQ(tracer.received.back().wParam, 1u);
    GlobalSummaryLog("modX.Proc", "summary", false, true, false, false);
    EXPECT_EQ(tracer.records(2), std::vector<QByteArray>{"\t\tsummary"});
    EXPECT_EQ(tracer.received.back().wParam, 0u);
    // Every character reaches the tracer, in UTF-8: a login outside Latin-1 and the euro sign.
    GlobalTrace("modX.Proc", QString::fromUtf8("\xe2\x80\x9c\xd0\xb4\xd0\xb0\xd1\x80\xd1\x8c\xd1\x8f\xe2\x80\x9d \xe5\x8c\xbb \xe2\x82\xac" "5"),
                TRACE_LEVEL::tlNORMALLOG, false);
    EXPECT_EQ(tracer.records(1).back(),
              QByteArray("\t\xe2\x80\x9c\xd0\xb4\xd0\xb0\xd1\x80\xd1\x8c\xd1\x8f\xe2\x80\x9d \xe5\x8c\xbb \xe2\x82\xac" "5"));
    // Neither the file nor the debugger output receives a line that the tracer took.
    EXPECT_FALSE(QFile::exists(state().detailLogPath));
    EXPECT_TRUE(debugOutput.lines().filter("to tracer").isEmpty());

    // With the window gone the next line falls back to the detail log, without any change to the
    // state.
    tracer.close();
    GlobalTrace("modX.Proc", "to file");
    EXPECT_TRUE(detail().contains("modX.Proc: to file"));
}

TEST_F(TraceLines, CloseTheGlobalTracer) {
    state().useSystemFolder = true;
    tracetest::TracerWindow tracer;
    CloseQMNTGlobalTracer();
    EXPECT_FALSE(win::IsWindow(tracer.window));
    // The call above destroyed the window, so the handle is cleared to keep the destructor from
    // destroying it again. The second call then finds no tracer and says so in the log.
    tracer.window = 0;
    CloseQMNTGlobalTracer();
    EXPECT_TRUE(detail().contains("QNMTLogger not running."));
}

TEST_F(TraceLines, LogNamesOfHostsAndTools) {
    EXPECT_EQ(sfnDetailLogName(), "Mar07_1405.log");
    EXPECT_EQ(LogRoot(), "Mar07_1405");
    // A CurrentLogRoot.txt stands for a running session. A name given as first argument goes
    // before the root, as in "ShortCut" + "Mar07_1405", and the level becomes 3.
    write(app("CurrentLogRoot.txt"), "Mar07_1405\r\n");
    DefaultInitLogs("ShortCut");
    EXPECT_EQ(state().detailLogPath, logs("ShortCutMar07_1405.log"));
    EXPECT_EQ(state().summaryLogPath, logs("ShortCutMar07_1405Summary.log"));
    EXPECT_EQ(state().traceLevel, 3);
    // In a session, the session's own logs.
    DefaultInitLogs("", "QNMTDW20");
    EXPECT_EQ(state().detailLogPath, logs("Mar07_1405.log"));

    // Without the root file there is no session to join, so the program's name and the clock's
    // root make up the file name.
    QFile::remove(app("CurrentLogRoot.txt"));
    // Its own start time, from the clock, after its own name.
    const QString program = QStringLiteral("QNMTDW20");
    DefaultInitLogs("", program);
    EXPECT_EQ(state().detailLogPath, logs(program + "Mar07_1405.log"));
    EXPECT_EQ(LogRoot(), "Mar07_1405");

    // A root that would lead out of the log folder is logged and not used.
    write(app("CurrentLogRoot.txt"), "../../x\r\n");
    DefaultInitLogs("ShortCut");
    EXPECT_EQ(state().detailLogPath, logs("ShortCutMar07_1405.log"));
    // The refusal is logged before the new names take effect, so it is found in the summary log
    // that the previous DefaultInitLogs call opened. The root then comes from the clock.
    EXPECT_TRUE(read(logs(program + "Mar07_1405Summary.log")).contains("modAppTrace.QuillonLogRoot: \tError 52"));
}

TEST_F(TraceLines, AFailureInsideTracingGoesOnceToStandardErrorAndTheTraceGoesOn) {
    // The callback raises while a start-play event is being traced. Two lines are traced, yet
    // standard error may name the failing function once, no prompt may appear, and both lines must
    // still reach the log.
    state().keyStrokesInSegment = []() -> qint32 { rt::raise(rt::err::Overflow, "the counter broke"); };
    testing::internal::CaptureStderr();
    for (const char* line : {"first", "second"})
        GlobalTrace("modX.Proc", line, TRACE_LEVEL::tlNORMALLOG, true, false, LOG_ENTRY_TYPE::letStartPlay);
    const QString errors = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(errors.count("modAppTrace.lfnKeyStrokesInSegment"), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains("the counter broke")) << errors.toStdString();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(detail().contains("modX.Proc: first\r\n")) << detail().toStdString();
    EXPECT_TRUE(detail().contains("modX.Proc: second\r\n")) << detail().toStdString();
}

// Qt's own warnings are chatter for the trace, not for the person at the terminal; its
// critical messages are errors and still reach standard error.
TEST_F(TraceLines, QtsMessagesGoToTheTraceAndOnlyItsErrorsToStandardError) {
    testing::internal::CaptureStderr();
    qWarning("This plugin does not support raise()");
    qCritical("The registry hive is damaged");
    const QString errors = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_FALSE(errors.contains("raise()")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("The registry hive is damaged")) << errors.toStdString();
    // A message logged without a category belongs to Qt's category "default", which gives the
    // source name "Qt.default".
    EXPECT_TRUE(detail().contains("\tQt.default: This plugin does not support raise()\r\n")) << detail().toStdString();
}

// With a runtime folder that is not private the named-event test fails inside the trace
// of the first logged error, which once traced that failure again without end.
TEST_F(TraceLines, ANonPrivateRuntimeFolderEndsTheProgramWithTheRefusal) {
    const QString runtime = temp.file("shared-runtime");
    QDir().mkpath(runtime);
    // Owner rwx, group r-x and others r-x make mode 0755, the figure expected in the message
    // below.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                       QFileDevice::ExeOther);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUILLON_RUNTIME_DIR", runtime);
    program.setProcessEnvironment(environment);
    // A child process is needed because the refusal ends the program, and the folder is passed
    // through that child's environment alone.
    program.start(testsupport::binaryFolder() + "/trace_stats_worker", {app(), "error"});
    ASSERT_TRUE(program.waitForFinished(30000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    // NormalExit rules out a crash, such as a stack exhausted by endless tracing; exit code 1 is
    // the deliberate refusal.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(program.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.startsWith("trace_stats_worker: Error 70: The runtime folder " + runtime +
                                  " is not private to this user (mode 0755"))
        << errors.toStdString();
}

}  // namespace
