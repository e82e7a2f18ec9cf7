/*
 * Runs CallTerminateQuillon against real processes and checks which editors it ends, whether it
 * starts one, and what it logs and returns. A recorder installed under the editor's name writes
 * its arguments and input to a ".record" file, and copies of /bin/sleep under that name play
 * editors that keep running. Where the call is expected to end its process it runs inside
 * EXPECT_EXIT, in a child process: files it writes can be checked afterwards, but variables it
 * sets cannot. Tests that start a lasting process end it themselves, so that it does not run on
 * into the next test.
 */
#include "TraceFixture.h"
#include "platform/win/Files.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"

#include <QDir>
#include <QProcess>

using namespace modAppTrace;

namespace {

class CrashRestart : public tracetest::TraceFixture {};

TEST_F(CrashRestart, TheRestartLineCarriesTheWordProcessorsId) {
    const QString editor = installRecorder("QuillonMT");
    write(app("WordPID.txt"), "4711\r\n");
    // The id has to be read although its file is hidden.
    win::SetFileAttributes(app("WordPID.txt"), win::FILE_ATTRIBUTE_HIDDEN);
    qint32 pid = 0;
    // The call sets pid only in the child process, so the id is checked through the restarted
    // editor's record.
    EXPECT_EXIT(CallTerminateQuillon(pid, false, true, true), ::testing::ExitedWithCode(1), "");
    // The recorder writes one argument to a line and then its input; nothing after "STDIN:" means
    // that it was handed none.
    EXPECT_EQ(waitForRecord(editor), "PID=4711\nUSERSHUTDOWN=False\nSTDIN:");
    // The quotes keep an editor path with blanks in it together as one argument.
    EXPECT_EQ(sfnRestartCommandLine(12, true), "\"" + editor + "\" PID=12 USERSHUTDOWN=True");
}

TEST_F(CrashRestart, WithoutRestartTheProcessEndsAndNothingStarts) {
    const QString editor = installRecorder("QuillonMT");
    qint32 pid = 0;
    EXPECT_EXIT(CallTerminateQuillon(pid, false, false, true), ::testing::ExitedWithCode(1), "");
    // That nothing starts can only be seen by waiting a while; empty text means that no record
    // appeared.
    EXPECT_EQ(waitForRecordBriefly(editor), "");
}

TEST_F(CrashRestart, AMissingEditorIsLoggedAndTheCallerGoesOn) {
    qint32 pid = 0;
    CallTerminateQuillon(pid, false, true, true);  // the start fails, so the exit is skipped
    const QString errors = read(app("Errors/Mar07_1405Errors.log"));
    // The errors log is XML, so the apostrophe of "Couldn't" stands there as an entity.
    EXPECT_TRUE(errors.contains("Couldn&apos;t find " + moduleFolder + "/QuillonMT"));
    EXPECT_TRUE(errors.contains("<errorNumber>53</errorNumber>"));
    EXPECT_TRUE(errors.contains("<member>CallTerminateQuillon</member>"));
    EXPECT_FALSE(read(state().detailLogPath).contains("Exiting process"));
    // No WordPID.txt was written, so there is no id to hand back.
    EXPECT_EQ(pid, 0);
}

TEST_F(CrashRestart, AComponentIsToldBeforeTheIdIsReadAndBeforeTheEditorStarts) {
    const QString editor = installRecorder("QuillonMT");
    write(app("WordPID.txt"), "4711\r\n");
    QStringList told;
    state().restartProgress = [&](bool restarting) {
        // Each note holds the flag passed and whether the editor's record exists yet, both as 0 or
        // 1.
        told << QString("%1 %2").arg(restarting).arg(QFile::exists(editor + ".record"));
    };
    qint32 pid = 0;
    CallTerminateQuillon(pid, false, true, false);
    // Two notes are expected, first with false and then with true, and both end in 0 because the
    // editor has recorded nothing by then.
    EXPECT_EQ(told, (QStringList{"0 0", "1 0"}));
    EXPECT_EQ(pid, 4711);
    EXPECT_EQ(waitForRecord(editor), "PID=4711\nUSERSHUTDOWN=False\nSTDIN:");
    // The callback refers to local variables of this test, so it must not stay in the state after
    // they are gone.
    state().restartProgress = nullptr;
}

// Two installations' editors share the user's application folder: the end before a
// restart ends only the one whose program lies in the module folder.
TEST_F(CrashRestart, OnlyTheEditorOfThisInstallationIsEnded) {
    const auto startEditorIn = [](const QString& folder) {
        QDir().mkpath(folder);
        // Only the file name and its folder make this an editor to the code under test. The 60
        // seconds outlast the checks, and the process ends by itself if a test breaks off.
        QFile::copy("/bin/sleep", folder + "/QuillonMT");
        win::STARTUPINFO startup;
        win::PROCESS_INFORMATION started;
        EXPECT_TRUE(win::CreateProcessWithArguments({folder + "/QuillonMT", "60"}, 0, {}, startup, started));
        win::CloseHandle(started.hThread);
        // The process handle passes to the caller, which has to close it.
        return started.hProcess;
    };
    const win::HANDLE ours = startEditorIn(moduleFolder);
    const win::HANDLE theirs = startEditorIn(app("other installation"));
    qint32 pid = 0;
    CallTerminateQuillon(pid, false, false, false);
    // A result of 0 means that the process ended within the time given; any other means that it
    // was still running.
    EXPECT_EQ(win::WaitForProcess(ours, 5000), 0u) << "this installation's editor still runs";
    EXPECT_NE(win::WaitForProcess(theirs, 500), 0u) << "another installation's editor was ended";
    // The surviving process is ended and waited for, since an editor still running on the folder
    // would keep a later restart from starting one.
    win::TerminateProcess(theirs, 1);
    win::WaitForProcess(theirs, 5000);
    win::CloseHandle(ours);
    win::CloseHandle(theirs);
}

// The editor that started the recovery is still closing, and this process may not end it
// (nothing of the system started it): the restart waits for it to be gone, then starts the
// editor again.
TEST_F(CrashRestart, TheRestartWaitsForTheClosingEditorToBeGone) {
    const QString editor = installRecorder("QuillonMT");
    // The editor itself, by another path: it records beside that path, after its two seconds
    // of waiting on its open input.
    const QString closingPath = app("closing/QuillonMT");
    QDir().mkpath(app("closing"));
    ASSERT_TRUE(QFile::link(editor, closingPath));
    QProcess closing;
    closing.start(closingPath, {"closing"});
    ASSERT_TRUE(closing.waitForStarted());
    qint32 pid = 0;
    // The exit is switched off so that the call returns here and its answer can be checked.
    EXPECT_TRUE(CallTerminateQuillon(pid, false, true, false));
    // This record is read without waiting: it must be complete when the call returns, or the new
    // editor was started too early.
    EXPECT_EQ(read(closingPath + ".record"), "closing\nSTDIN:") << "started beside the closing editor";
    EXPECT_EQ(waitForRecord(editor), "PID=0\nUSERSHUTDOWN=False\nSTDIN:");
    EXPECT_FALSE(read(app("Errors/Mar07_1405Errors.log")).contains("still runs on the application folder"));
    closing.waitForFinished();
}

// The editor left running is another installation's: no second editor starts beside it.
TEST_F(CrashRestart, NoEditorStartsWhileAnotherInstallationsEditorRunsOnTheFolder) {
    const QString editor = installRecorder("QuillonMT");
    QDir().mkpath(app("other installation"));
    QFile::copy("/bin/sleep", app("other installation/QuillonMT"));
    win::STARTUPINFO startup;
    win::PROCESS_INFORMATION theirs;
    ASSERT_TRUE(win::CreateProcessWithArguments({app("other installation/QuillonMT"), "60"}, 0, {}, startup, theirs));
    win::CloseHandle(theirs.hThread);
    qint32 pid = 0;
    // The exit is asked for, yet the call must come back with false: refusing the restart also
    // skips the exit. If it did not, the whole test program would end here.
    EXPECT_FALSE(CallTerminateQuillon(pid, false, true, true)) << "it went on to its exit";
    EXPECT_EQ(waitForRecordBriefly(editor), "");
    EXPECT_TRUE(read(app("Errors/Mar07_1405Errors.log")).contains("Quillon MT still runs on the application folder"));
    EXPECT_NE(win::WaitForProcess(theirs.hProcess, 200), 0u);
    win::TerminateProcess(theirs.hProcess, 1);
    win::WaitForProcess(theirs.hProcess, 5000);
    win::CloseHandle(theirs.hProcess);
}

TEST_F(CrashRestart, TheCrashMarkerMarksACrash) {
    EXPECT_FALSE(bfnCrashDetected());
    // An empty file is enough, because its presence marks the crash and not its contents.
    write(app("CrashHandler.txt"), "");
    EXPECT_TRUE(bfnCrashDetected());
    EXPECT_TRUE(read(state().detailLogPath).contains("Detected crash."));
}

}  // namespace
