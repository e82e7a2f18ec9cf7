/*
 * Checks how command-line parameters reach launcher state and how child processes are started.
 * Parsed name and value pairs go through one assign function, whose effects are read back from a
 * receiver callback and a flag. Process starting is tested against real programs: the caller's
 * startup and process records are filled in, and a failed start arrives as an exception.
 */
#include "shared/editorutil/modLauncher.h"
#include "shared/editorutil/modProcessUtils.h"
#include "TraceCapture.h"
#include "platform/runtime/Error.h"
#include "shared/toolkit/modParseUtils.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(modLauncher, RestartParametersReachTheMainWindowAndTheFlag) {
    testsupport::TempFolder folder;
    trace::Context editor("QuillonMT", "QuillonMT");
    trace::ContextScope inEditor(editor);
    TraceCapture traces(folder, 2);
    QString wordPid;
    modLauncher::SetWordPIDReceiver([&](const QString& pid) { wordPid = pid; });
    EXPECT_FALSE(modLauncher::UserShutDown());

    modParseUtils::ParseCommandLine("PID=1234 USERSHUTDOWN=True", modLauncher::AssignCommandlineParm);
    EXPECT_EQ(wordPid, "1234");
    EXPECT_TRUE(modLauncher::UserShutDown());

    // Names match in any letter case, and a parameter the launcher does not know, such as other=1,
    // passes without an exception.
    modParseUtils::ParseCommandLine("usershutdown=false other=1", modLauncher::AssignCommandlineParm);
    EXPECT_FALSE(modLauncher::UserShutDown());
    // A number works as a truth value too: -1 turns the flag back on after the false above.
    modLauncher::AssignCommandlineParm("USERSHUTDOWN", "-1");
    EXPECT_TRUE(modLauncher::UserShutDown());
    modLauncher::AssignCommandlineParm("USERSHUTDOWN", "maybe");  // logged, the flag kept
    EXPECT_TRUE(modLauncher::UserShutDown());
    EXPECT_TRUE(traces.contains("GlobalErrorsLog >>> modLauncher.AssignCommandlineParm\tError 13: "));
}

TEST(modProcessUtils, StartsProgramsAndReportsAMissingOne) {
    testsupport::TempFolder folder;
    win::STARTUPINFO startup;
    win::PROCESS_INFORMATION info;
    try {
        modProcessUtils::LaunchProcess(folder.file("no-such-program"), startup, info, true, "", true,
                                       win::NORMAL_PRIORITY_CLASS);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_TRUE(e.description().startsWith("Error 2 returned from CreateProcess\r\nRaised at line "));
        EXPECT_TRUE(e.description().contains("modProcessUtils.LaunchProcess"));
    }
    // The startup record is filled before the start is tried, so the window setting is there even
    // though the call threw.
    EXPECT_EQ(startup.wShowWindow, win::SW_HIDE);
    EXPECT_TRUE(startup.dwFlags & win::STARTF_USESHOWWINDOW);

    const QString marker = folder.file("started.txt");
    win::STARTUPINFO shown;
    // The quotes keep a program path with spaces in one piece; what follows them is the program's
    // argument.
    modProcessUtils::LaunchProcess("\"" + testsupport::binaryFolder() + "/win_testpeer\" write=" + marker + ":hello",
                                   shown, info, false, folder.path(), false, win::NORMAL_PRIORITY_CLASS);
    EXPECT_EQ(shown.wShowWindow, win::SW_SHOWNORMAL);
    EXPECT_NE(info.dwProcessId, 0u);
    // The file is read only after the child has ended, otherwise it could be missing or half
    // written.
    EXPECT_EQ(win::WaitForProcess(info.hProcess, 10000), 0u);
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "hello");
}
