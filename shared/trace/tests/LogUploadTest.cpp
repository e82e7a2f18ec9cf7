/*
 * Tests how the log uploader is found, started and given its data, along with the helpers that
 * start processes and look up windows. Each test puts a recorder, an unusable file or nothing at
 * all where the program is expected. It then reads the recorded arguments and input, the detail
 * log and the boxes shown.
 */
#include "TraceFixture.h"
#include "platform/runtime/Error.h"
#include "shared/trace/ProcessStart.h"
#include "platform/win/Windows.h"

#include <QRegularExpression>

using namespace modAppTrace;

namespace {

class LogUpload : public tracetest::TraceFixture {};

TEST_F(LogUpload, TheUploaderGetsItsKeysOnTheLineAndThePasswordOnItsInput) {
    state().traceLevel = 4;
    const QString shipper = installRecorder("LogShipper");
    InvokeLogShipper("Mar07_1405", true, "mt01", "s3cret mt01", "https://svc.example/servlet/PenmanServlet");
    // The record lists the arguments first and the input last. The password appears just after
    // STDIN, so it was not on the command line, where other processes could read it.
    EXPECT_EQ(waitForRecord(shipper),
              "LOGROOT=Mar07_1405\nCURRENTLOGIN=mt01\nCURRENTSERVLETURL=https://svc.example/servlet/PenmanServlet\n"
              "POSTSESSION=TRUE\nSTDIN:s3cret mt01");
    const QString logged = read(state().detailLogPath);
    // The logged line does show a password key, with asterisks as its value, so it differs from
    // the arguments the program received.
    const QString masked = " LOGROOT=Mar07_1405 CURRENTLOGIN=mt01 CURRENTPASSWORD=***** "
                           "CURRENTSERVLETURL=https://svc.example/servlet/PenmanServlet POSTSESSION=TRUE\r\n";
    EXPECT_TRUE(logged.contains("modAppTrace.InvokeLogShipper: Calling: " + shipper + masked));
    EXPECT_TRUE(logged.contains("modAppTrace.LaunchProcess: Command Line = \"" + shipper + "\"" + masked));
    EXPECT_FALSE(logged.contains("s3cret"));
}

TEST_F(LogUpload, AtTheStartOfASessionThereIsNoPostSessionKey) {
    // Empty values keep their keys, but POSTSESSION is left out entirely and not written as FALSE.
    EXPECT_EQ(sfnLogShipperArguments("Mar07_1405", false, "", ""), "LOGROOT=Mar07_1405 CURRENTLOGIN= CURRENTSERVLETURL=");
}

TEST_F(LogUpload, AMissingUploaderIsAnErrorForTheCaller) {
    try {
        InvokeLogShipper("Mar07_1405", false, "mt01", "pw", "https://svc");
        // Reached just when nothing was thrown; without it the test would pass in that case.
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_TRUE(e.description().startsWith(moduleFolder + "/LogShipper does not exist and cannot be launched.\r\nRaised at line "));
    }
}

TEST_F(LogUpload, AnUploaderThatCannotStartIsReportedToTheUserAndTheCallerGoesOn) {
    // The file exists, so the check for a missing uploader passes, but it has no right to execute
    // and the start itself fails. That failure ends in a box, where a missing file throws.
    write(moduleFolder + "/LogShipper", "not a program");
    QFile::setPermissions(moduleFolder + "/LogShipper", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_NO_THROW(InvokeLogShipper("Mar07_1405", false, "mt01", "pw", "https://svc"));
    ASSERT_EQ(prompts.shown().size(), 1u);
    // A pattern, because the system's error number and the source line can vary.
    EXPECT_TRUE(prompts.shown()[0].text.contains(
        QRegularExpression("Error -1: Error \\d+ returned from CreateProcess\r\nin QNMTStateExeV10\\.modAppTrace\\.LaunchProcess\\."
                           "\r\nThe error occured at line: \\d+")))
        << prompts.shown()[0].text.toStdString();
}

TEST_F(LogUpload, ARunningUploaderIsRecognisedByItsWindow) {
    // Starts at a value other than 0, to show that a search without a result resets it.
    quintptr window = 99;
    EXPECT_FALSE(bfnLogShipperRunning(window, kLogShipperCaption));
    EXPECT_EQ(window, 0u);
    const win::HWND running = win::CreateWindowEx(0, "", kLogShipperCaption, 0, QRect(), 0, win::DefWindowProc);
    EXPECT_TRUE(bfnLogShipperRunning(window, kLogShipperCaption));
    EXPECT_EQ(window, running);
    EXPECT_TRUE(read(state().detailLogPath).contains("modLogShipper.bfnLogShipperRunning: LogShipper is currently running. Will not launch again."));
    win::DestroyWindow(running);
}

TEST_F(LogUpload, WindowTextIsCutToItsBuffer) {
    const win::HWND window = win::CreateWindowEx(0, "", QString(100, 'c'), 0, QRect(), 0, win::DefWindowProc);
    // The buffer has room for 79 characters and the terminator, so the 100 characters are cut. A
    // window that no longer exists gives the marker text below, not an empty string.
    EXPECT_EQ(sfnWindowText(window), QString(79, 'c'));
    win::DestroyWindow(window);
    EXPECT_EQ(sfnWindowText(window), "***NONE");
}

TEST_F(LogUpload, UploadIsEnabledForTheDefaultApplicationName) {
    EXPECT_TRUE(UploadEnabled());
    // Case and surrounding blanks do not matter, but the whole name has to match: "Quillon Test"
    // is refused.
    SetAppName(" quillon ");
    EXPECT_TRUE(UploadEnabled());
    SetAppName("Quillon Test");
    EXPECT_FALSE(UploadEnabled());
}

TEST_F(LogUpload, SyncShellWaitsForTheEnd) {
    const QString tool = installRecorder("SomeTool");
    EXPECT_TRUE(SyncShell("\"" + tool + "\" A=1", 0, false, true));
    // Read at once, without waitForRecord: the record is complete just because SyncShell returned
    // after the program had ended. The time of 0 passed above therefore does not mean giving up
    // immediately.
    EXPECT_EQ(read(tool + ".record"), "A=1\nSTDIN:");
    QFile::remove(tool + ".record");
    EXPECT_TRUE(SyncShell("\"" + tool + "\" B=2", 0, false, true, -1));
    EXPECT_EQ(read(tool + ".record"), "B=2\nSTDIN:");
    EXPECT_TRUE(read(state().detailLogPath).contains("modAppTrace.StartProcess: Resumed process: "));
    // A failed start is reported as process id 0 and a log line with the system's error and the
    // command, not as an exception.
    EXPECT_EQ(StartProcess("/no/such/program", true), 0u);
    EXPECT_TRUE(read(state().detailLogPath).contains("Could not create process. GetLastError = 2\r\n/no/such/program"));
}

}  // namespace
