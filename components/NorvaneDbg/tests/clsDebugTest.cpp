#include "DebugFixture.h"
#include "shared/trace/modAppTrace.h"
#include "components/NorvaneDbg/LibraryContext.h"
#include "components/NorvaneDbg/clsDebug.h"

#include <QProcess>

namespace {

using NorvaneDbg::clsDebug;

class DebugObject : public dbgtest::DebugFixture {};

TEST_F(DebugObject, TheFirstInitNamesTheTraceAndOpensTheSessionLogs) {
    clsDebug first, second;
    first.Init("");
    second.Init("QuillonMT");
    trace::ContextScope scope(NorvaneDbg::libraryContext());
    EXPECT_EQ(modAppTrace::ComponentName(), "NorvaneDbg");
    EXPECT_TRUE(detailLog().contains("QuillonMT initialized clsDebug."));
}

TEST_F(DebugObject, ANameGivesTheTraceItsSuffix) {
    clsDebug debug;
    debug.Init("QNMTDW20");
    trace::ContextScope scope(NorvaneDbg::libraryContext());
    EXPECT_EQ(modAppTrace::ComponentName(), "NorvaneDbg_QNMTDW20");
}

TEST_F(DebugObject, WithoutAListNothingIsDiagnosed) {
    clsDebug debug;
    debug.Init("QuillonMT");
    debug.DoHangDumpIfNecessary("91", "QuillonMT.modFoo.Bar");
    EXPECT_EQ(errorsLog(), "");
    debug.ParseErrorsToDiagnose();
    EXPECT_TRUE(errorsLog().contains("Sub was called, but there were no errors to diagnose."));
    EXPECT_EQ(debug.ErrorsToDiagnose().Count(), 0);
    debug.DoHangDumpIfNecessary("91", "QuillonMT.modFoo.Bar");
    EXPECT_TRUE(dbgtest::RecordingController::calls.empty());
}

TEST_F(DebugObject, TheHangDumperHandsItsCommandLineToTheDebugObject) {
    debugInfo("ErrorsToDiagnose=QNMTHangDumper.clsStateMain.Init=13\r\n");
    const auto run = [](const QStringList& arguments, int code) {
        QProcess dumper;
        dumper.start(testsupport::binaryFolder() + "/QNMTHangDumper", arguments);
        EXPECT_TRUE(dumper.waitForFinished(60000));
        EXPECT_EQ(dumper.exitCode(), code);
    };
    // Without an error to check (started by hand): refused before any log is written.
    run({}, 2);
    EXPECT_FALSE(errorsLog().contains("Generating HangDump"));
    EXPECT_EQ(detailLog(), "");
    run({"routine=QNMTStateExeV10.clsStateMain.Init", "errNUMtocheck=13", "Other=1"}, 0);
    const QString log = detailLog();
    EXPECT_TRUE(log.contains("Entering sub.  Command$ = routine=QNMTStateExeV10.clsStateMain.Init errNUMtocheck=13 Other=1"));
    EXPECT_TRUE(log.contains("QNMTHangDumper initialized clsDebug."));
    EXPECT_EQ(log.count("Calling DoHangDumpIfNecessary"), 1);
    EXPECT_EQ(log.count("Exiting sub"), 1);
    // The notice is up while the dumps are written (the program has a window system).
    const qsizetype shown = log.indexOf("Displaying diagnostics warning");
    EXPECT_GE(shown, 0);
    EXPECT_GT(log.indexOf("Hiding message"), shown);
    EXPECT_GT(log.indexOf("Unloading diagnostics warning"), log.indexOf("Hiding message"));
    // The entry names no process, so the dump request is the empty-list error.
    EXPECT_EQ(errorsLog().count("Generating HangDump for: QNMTHangDumper.clsStateMain.Init=13"), 1);
}

}  // namespace
