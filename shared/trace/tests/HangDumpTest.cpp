/*
 * Tests when a logged error leads to a diagnosis, and which files and messages pass between a
 * component and its monitor. On the way from GlobalErrorsLog, the flag file has to exist and the
 * ini file has to list the component. Then a debug object, here a recording one, is created and
 * told of the errors, or a separate dumper program does the work if the error arises while a sent
 * message is being answered. The decision is kept in monitorAnswer, so tests write their files
 * before the first report. The MonitorSignals tests cover process id files, the LabTest.ini
 * settings and a message to the tracer.
 */
#include "TraceFixture.h"
#include "shared/trace/HangDump.h"
#include "shared/trace/ProcessStart.h"
#include "platform/com/Factory.h"
#include "platform/win/Windows.h"
#include "tests/support/FileSizeLimit.h"

#include <QCoreApplication>
#include <atomic>
#include <thread>

using namespace modAppTrace;

namespace {

// A debug object that keeps what it is asked.
class RecordingDebug : public DebugObject {
public:
    void Init(const QString& component) override { calls << "Init " + component; }
    void ParseErrorsToDiagnose() override { calls << "Parse"; }
    void DoHangDumpIfNecessary(const QString& number, const QString& routine) override { calls << number + " " + routine; }
    // Static, because the code under test creates the object through the factory and the test
    // never holds a pointer to it.
    static inline QStringList calls;
    static inline int created = 0;
};

class HangDump : public tracetest::TraceFixture {
protected:
    HangDump() {
        // Static members outlive a single test, so both are reset before the class is registered.
        RecordingDebug::calls.clear();
        RecordingDebug::created = 0;
        com::registerClass(kDebugObjectProgId, "", [] {
            ++RecordingDebug::created;
            return std::make_shared<RecordingDebug>();
        });
    }
    // Keeps the recording class from reaching later tests in the same process. One test has
    // already unregistered it by then, so there may be nothing left to remove.
    ~HangDump() override { com::unregisterClass(kDebugObjectProgId); }
    // An entry has the form component.module.member=number.
    void listErrors(const QString& value) {
        write(app("DebugInfo.ini"), ("[DebugInfo]\r\nErrorsToDiagnose=" + value + "\r\n").toUtf8());
    }
    // Uses where twice, as the caller's name and as the place in the text, so both sources agree
    // on the routine.
    void report(const QString& where, int number) {
        GlobalErrorsLog(where, "Error " + QString::number(number) + ": failed\r\nin " + where +
                                   ".\r\nThe error occured at line: 3");
    }
};

TEST_F(HangDump, WithoutTheFlagFileNoDebugObjectIsMade) {
    listErrors("QNMTStateExe.clsStateMain.Init=13");
    for (int i = 0; i < 3; ++i) report("P.clsStateMain.Init", 13);
    EXPECT_EQ(RecordingDebug::created, 0);
    // An empty monitorAnswer means undecided, which is not the same as false. That is why a flag
    // file written later still counts.
    EXPECT_FALSE(state().monitorAnswer.has_value());
    // The flag is looked for at each error, so one written now is seen by the next.
    write(app("DebugInfo.flg"), "");
    report("P.clsStateMain.Init", 13);
    EXPECT_EQ(RecordingDebug::created, 1);
}

TEST_F(HangDump, AComponentNotListedDecidesOnceForTheProcess) {
    write(app("DebugInfo.flg"), "");
    listErrors("RequestBroker2.clsQueue.Run=5");
    report("P.clsStateMain.Init", 13);
    // An empty optional does not equal false, so this also shows that a decision was made and
    // kept.
    EXPECT_EQ(state().monitorAnswer, false);
    // The component is listed now, but the kept answer is used and no object is made.
    listErrors("QNMTStateExe.clsStateMain.Init=13");
    report("P.clsStateMain.Init", 13);
    EXPECT_EQ(RecordingDebug::created, 0);
}

TEST_F(HangDump, EachErrorOfAListedComponentGoesToTheDebugObjectInOrder) {
    write(app("DebugInfo.flg"), "");
    // In lower case on purpose: the component is matched without regard to case.
    listErrors("qnmtstateexe.clsStateMain.Init=13");
    report("QNMTStateExeV10.clsStateMain.Init", 13);
    report("QNMTStateExeV10.modX.Other", 91);
    // Error 91 in modX.Other is not listed but is passed on as well: listing the component is
    // enough, and the choice of errors is left to the debug object. Init gets the component name
    // without V10, while the routines keep it.
    EXPECT_EQ(RecordingDebug::calls, (QStringList{"Init QNMTStateExe", "Parse", "13 QNMTStateExeV10.clsStateMain.Init",
                                                   "91 QNMTStateExeV10.modX.Other"}));
    EXPECT_EQ(RecordingDebug::created, 1);
}

TEST_F(HangDump, WithoutTheDebugLibraryTheProcessStopsTrying) {
    // Takes back the fixture's registration. Flag and list both ask for an object, so the failure
    // to create it, error 429, is what sets the answer to false.
    com::unregisterClass(kDebugObjectProgId);
    write(app("DebugInfo.flg"), "");
    listErrors("QNMTStateExe.clsStateMain.Init=13");
    report("P.clsStateMain.Init", 13);
    EXPECT_EQ(state().monitorAnswer, false);
    EXPECT_TRUE(read(state().detailLogPath).contains("modAppTrace.DebuggerObjectInitialized: Error 429"));
}

TEST_F(HangDump, WhileAnsweringASentMessageTheHangDumperDoesTheWork) {
    write(app("DebugInfo.flg"), "");
    listErrors("QNMTStateExe.clsStateMain.Init=13");
    // QFile::copy does not overwrite an existing file, so an older one has to go first.
    QFile::remove(app("QNMTHangDumper"));
    QFile::copy(testsupport::binaryFolder() + "/trace_recording_program", app("QNMTHangDumper"));
    const win::HWND window = win::CreateWindowEx(0, "", "incoming", 0, QRect(), 0,
                                                 [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                                                     if (m != win::WM_USER) return win::DefWindowProc(h, m, w, l);
                                                     // The error is reported from inside the window
                                                     // procedure, while the sender is still waiting for
                                                     // its answer.
                                                     report("QNMTStateExeV10.clsStateMain.Init", 13);
                                                     return 1;
                                                 });
    std::atomic<bool> done{false};
    // The message has to come from another thread. Sent from the window's own thread, it would be
    // a plain call of the procedure. This thread meanwhile processes events, without which the
    // sender would wait forever.
    std::thread caller([&] {
        win::SendMessage(window, win::WM_USER, 0, 0);
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The thread uses window, so it has to be finished before the window is destroyed.
    caller.join();
    win::DestroyWindow(window);
    EXPECT_EQ(read(app("QNMTHangDumper.record")), "Routine=QNMTStateExeV10.clsStateMain.Init\nErrNumToCheck=13\nSTDIN:");
    // The object was created and set up, but no dump was asked of it; the recorded arguments above
    // show that the program got the request.
    EXPECT_EQ(RecordingDebug::calls, (QStringList{"Init QNMTStateExe", "Parse"}));
    // Blanks around both arguments are trimmed, and the program path is quoted so that a path with
    // spaces stays in one piece.
    EXPECT_EQ(sfnHangDumperCommandLine(" 13 ", " P.M.Proc "),
              "\"" + app("QNMTHangDumper") + "\" Routine=P.M.Proc ErrNumToCheck=13");
}

TEST_F(HangDump, AHangingDumperHoldsTheReporterForABoundedTime) {
    // 120000 ms is too long to sit out in a test, so the value is checked here and the behaviour
    // with shorter waits below.
    EXPECT_EQ(hangdump::kDumperWaitMs, 2 * 60 * 1000);
    // The wait the trigger makes, with a short bound: a program still running when it ends
    // is left to run, and the caller goes on.
    EXPECT_FALSE(SyncShell("/bin/sleep 3", 200, false, true));
    // A program that ends within its 5000 ms gives true, so the result tells a finished program
    // from one still running.
    EXPECT_TRUE(SyncShell("/bin/sleep 0", 5000, false, true));
}

class MonitorSignals : public tracetest::TraceFixture {};

TEST_F(MonitorSignals, ProcessIdFilesAndTheMonitorsCloseFlag) {
    modHangDump::WriteProcessID("QNMTStateExe", 4242);
    EXPECT_EQ(read(app("QNMTStateExe.pid")), "4242\r\n");
    CloseProcessMonitor();  // no ProcMon folder: logged, not raised
    EXPECT_TRUE(read(app("Errors/Mar07_1405Errors.log")).contains("<member>CloseProcessMonitor</member>"));
    // CloseProcessMonitor does not create this folder, so the flag can be written just when it is
    // there.
    QDir().mkpath(app("ProcMon"));
    CloseProcessMonitor();
    EXPECT_TRUE(read(app("ProcMon/CloseMonitor.flg")).endsWith("\r\n"));
}

TEST_F(MonitorSignals, AShortWriteKeepsTheOldProcessIdFile) {
    modHangDump::WriteProcessID("QNMTStateExe", 4242);
    {
        // The new number needs more than 3 bytes, so its write is cut short. The old 4242 has to
        // survive whole, not be replaced by "987". The inner block lifts the limit before the file
        // is read.
        const testsupport::FileSizeLimit limit(3);
        modHangDump::WriteProcessID("QNMTStateExe", 987654321);
    }
    EXPECT_EQ(read(app("QNMTStateExe.pid")), "4242\r\n");
}

TEST_F(MonitorSignals, ReproductionSwitches) {
    EXPECT_FALSE(ForceRepro("SlowUpload"));
    // Blanks and case are ignored in the value, and 1 counts as true. A missing key is plainly
    // false, while "maybe" is false and also leaves an error in the log.
    write(app("LabTest.ini"), "[ForceRepro]\r\nSlowUpload= TRUE \r\nCount=1\r\nBad=maybe\r\n");
    EXPECT_TRUE(ForceRepro("slowupload"));
    EXPECT_TRUE(ForceRepro("Count"));
    EXPECT_FALSE(ForceRepro("Missing"));
    EXPECT_FALSE(ForceRepro("Bad"));
    EXPECT_TRUE(read(app("Errors/Mar07_1405Errors.log")).contains("<member>ForceRepro</member>"));
}

// A developer's shorter time for a wait the roads would otherwise sit out.
TEST_F(MonitorSignals, LabTestTimes) {
    // The third argument is the time to fall back on, returned here because no ini file exists
    // yet.
    EXPECT_EQ(LabTestMs("ProcMon", "NotRespondingMs", 60000), 60000);
    // Just 1500 replaces the 60000 below. A missing key, 0 and "soon" all give the fallback, so a
    // bad entry cannot turn a wait into none at all; "soon" is also reported.
    write(app("LabTest.ini"), "[ProcMon]\r\nNotRespondingMs= 1500 \r\nNone=0\r\nBad=soon\r\n");
    EXPECT_EQ(LabTestMs("ProcMon", "NotRespondingMs", 60000), 1500);
    EXPECT_EQ(LabTestMs("ProcMon", "Missing", 60000), 60000);
    EXPECT_EQ(LabTestMs("ProcMon", "None", 60000), 60000);
    EXPECT_EQ(LabTestMs("ProcMon", "Bad", 60000), 60000);
    EXPECT_TRUE(read(app("Errors/Mar07_1405Errors.log")).contains("Bad is no time in milliseconds: soon"));
}

TEST_F(MonitorSignals, TheTracerHearsThatTheProcessMonitorStarted) {
    state().useSystemFolder = true;
    tracetest::TracerWindow tracer;
    SendLoggerProcMonMessage();
    // Lets the window receive its message; without this step the list checked next could still be
    // empty.
    QCoreApplication::processEvents();
    ASSERT_FALSE(tracer.received.empty());
    EXPECT_EQ(tracer.received.back().message, win::WM_USER + 1);
}

}  // namespace
