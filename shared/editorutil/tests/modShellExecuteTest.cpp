/*
 * Tests opening web addresses, showing help and measuring disk space. A scripted shell, a
 * recording help viewer and scripted prompts take the place of the desktop, each installed by an
 * override object that lives as long as its test's scope. Small shell scripts play the browser and
 * the desktop's opener, so the arguments that reach a real child process can be compared. Failures
 * are seen as exception text, trace lines or a prompt.
 */
#include "shared/editorutil/modDiskUtils.h"
#include "shared/editorutil/modHelpFile.h"
#include "shared/editorutil/modShellExecute.h"
#include "TraceCapture.h"
#include "platform/runtime/Error.h"
#include "platform/win/Files.h"
#include "platform/win/Windows.h"

#include "platform/prompt/Prompt.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {
// Records each address it is asked to open and answers as told: opens set to false sends the
// launcher on to its fallback, which starts the program named by opener.
struct FakeShell : modShellExecute::Shell {
    bool opens = true;
    QString opener;
    QList<QUrl> opened;
    bool open(const QUrl& address) override {
        opened << address;
        return opens;
    }
    QString htmlOpener() override { return opener; }
};

// Gives the description of a thrown rt::Error, or an empty string when nothing was thrown. Since
// the callers look for some text in the result, a missing exception fails their check.
QString errorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const rt::Error& e) {
        return e.description();
    }
    return {};
}
}  // namespace

TEST(modShellExecute, OnlyWebAddressesAreOpened) {
    TempFolder folder;
    TraceCapture traces(folder, 2);
    FakeShell fake;
    modShellExecute::ShellOverride scripted(fake);
    modShellExecute::LaunchBrowser("https://updates.example.com/page?x=1", 1);
    modShellExecute::LaunchBrowser("http://example.com/", 1);
    // Other schemes, local paths, an https address without a host and an empty string are all
    // turned down without an exception and never reach the shell.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "C:\\Program Files\\setup.exe",
                                "ftp://example.com/x", "/usr/bin/xterm", "https://", ""})
        modShellExecute::LaunchBrowser(refused, 1);
    // Stops the test here if the count is wrong, because the next line indexes the list.
    ASSERT_EQ(fake.opened.size(), 2);
    EXPECT_EQ(fake.opened[0].toString(), "https://updates.example.com/page?x=1");
    EXPECT_TRUE(traces.contains("modShellExecute.LaunchBrowser: URL = https://updates.example.com/page?x=1"));
    EXPECT_TRUE(traces.contains("modShellExecute.LaunchBrowser\tRefused to open file:///etc/passwd: only http and "
                                "https addresses are opened."));
    EXPECT_TRUE(traces.contains("Refused to open /usr/bin/xterm"));
}

TEST(modShellExecute, WithoutAnAssociationTheBrowserIsStartedWithTheAddress) {
    TempFolder folder;
    TraceCapture traces(folder, 2);
    const QString browser = folder.file("browser");
    // The arguments appear whole: written aside, then renamed into place.
    folder.write("browser", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.args\"\n");
    // The script can be started as a program only once it has the execute permission.
    QFile::setPermissions(browser, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    FakeShell fake;
    fake.opens = false;
    fake.opener = browser;
    modShellExecute::ShellOverride scripted(fake);
    // A browser path that exists comes back in quotes, ready to be the first part of a command
    // line.
    EXPECT_EQ(modShellExecute::sfnBrowserPath().toString(), "\"" + browser + "\"");
    // The address holds spaces and a semicolon to show that no shell splits it. The script prints
    // a bar after each argument, so "a b;rm -rf x" must arrive as "a%20b;rm%20-rf%20x|", with one
    // bar at the very end. Two arguments would give two bars.
    modShellExecute::LaunchBrowser("https://example.com/a b;rm -rf x", 1);
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(browser + ".args") && clock.elapsed() < 5000) QThread::msleep(20);
    EXPECT_EQ(folder.read("browser.args"), "https://example.com/a%20b;rm%20-rf%20x|");
    EXPECT_TRUE(traces.contains("extension not associated with browser"));
    // The trace keeps the address as the caller gave it; the percent encoding shows up only in
    // what the browser receives.
    EXPECT_TRUE(traces.contains("Shelling to \"" + browser + "\" https://example.com/a b;rm -rf x"));

    fake.opener = folder.file("gone");
    // A path to a missing file is still returned, but without quotes and with a trace line.
    EXPECT_EQ(modShellExecute::sfnBrowserPath().toString(), folder.file("gone"));
    EXPECT_TRUE(traces.contains("FindExecutable returned a path which could not be found: " + folder.file("gone")));
    fake.opener.clear();
    // With no browser named at all there is nothing left to try, so the launcher throws.
    EXPECT_TRUE(errorOf([] { modShellExecute::LaunchBrowser("https://example.com/", 1); })
                    .startsWith("No browser was found to open https://example.com/"));
    EXPECT_TRUE(traces.contains("modShellExecute.sfnBrowserPath\tNo association found."));
    EXPECT_TRUE(modShellExecute::GetTempDir().endsWith("/"));
}

// The desktop's opener of addresses (xdg-open on the path) gets the address as one argument;
// when it ends saying it could not open it, a box names the address and why.
TEST(modShellExecute, TheDesktopsOpenerGetsTheAddressAndAFailureIsTold) {
    TempFolder folder;
    TraceCapture traces(folder, 2);
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted(prompts);
    folder.write("xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.args\"\nexit 3\n");
    QFile::setPermissions(folder.file("xdg-open"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Put in front of the old PATH, the folder's script is found before any installed xdg-open,
    // while other programs can still be found. No shell override is set here, so the launcher's
    // own way of opening is what runs.
    qputenv("PATH", QFile::encodeName(folder.path()) + ':' + path);
    modShellExecute::LaunchBrowser("http://127.0.0.1:8642/mtsearch-findwell.shtml?a b", 1);
    // Waiting this way keeps the event loop running, so the end of the opener can be noticed and
    // the box shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !prompts.shown().empty(); }, 10000)) << "the failure was not told";
    // Restored before the ASSERT below, which could leave the test early with the changed PATH
    // still in force for later tests.
    qputenv("PATH", path);
    EXPECT_EQ(folder.read("xdg-open.args"), "http://127.0.0.1:8642/mtsearch-findwell.shtml?a%20b|");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, "Quillon MT");
    // Exit status 3 from the script leads to this wording. The box shows the address with its
    // plain space, though the script was given %20.
    EXPECT_EQ(prompts.shown()[0].text, "Quillon MT could not open http://127.0.0.1:8642/mtsearch-findwell.shtml?a b: this computer has "
                                       "no program that opens web pages.\r\n\r\nPlease open that address in your web browser yourself.");
}

TEST(modHelpFile, ContextsGoToTheHelpViewerWithTheDefaultFile) {
    TempFolder folder;
    modHelpFile::RecordingHelpViewer viewer;
    modHelpFile::HelpViewerOverride recording(viewer);
    trace::Context editor("QuillonMT", "QuillonMT");
    trace::ContextScope inEditor(editor);
    QString none;
    // Two separate failures are told apart: first no default file is set, then one is set but does
    // not exist. Neither request may reach the viewer.
    EXPECT_TRUE(errorOf([&] { modHelpFile::ShowHelp(0, 10, none); })
                    .startsWith("Application does not have a default help file\r\nRaised at line "));
    modHelpFile::SetDefaultHelpFile(folder.file("QuillonMT.chm"));
    EXPECT_TRUE(errorOf([&] { modHelpFile::ShowHelp(0, 10, none); }).startsWith("Quillon-MT Help (.HLP) file is missing"));
    EXPECT_TRUE(viewer.requests().empty());

    folder.write("QuillonMT.chm", "help");
    const win::HWND owner =
        win::CreateWindowEx(win::WS_EX_TOPMOST, "Main", "Quillon MT", 0, QRect(0, 0, 50, 50), 0, &win::DefWindowProc);
    QString file;
    // The empty file name is passed by reference and comes back holding the default that was used.
    modHelpFile::ShowHelp(owner, 3, file);
    EXPECT_EQ(file, folder.file("QuillonMT.chm"));
    QString other = folder.file("QuillonMT.chm");
    modHelpFile::ShowHelp(0, 2, other);
    ASSERT_EQ(viewer.requests().size(), 2u);
    EXPECT_EQ(viewer.requests()[0].owner, owner);
    EXPECT_EQ(viewer.requests()[0].context, 3);
    EXPECT_EQ(viewer.requests()[1].context, 2);
    // Showing help took the topmost style off the owner; a topmost window would otherwise stay
    // above an ordinary help window.
    EXPECT_FALSE(win::GetWindowLong(owner, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST);
    win::DestroyWindow(owner);

    // Another context of the same program (a button's click outside the session's context)
    // names the same default; another program keeps its own.
    {
        trace::Context sameProgram("QuillonMT", "QuillonMT");
        trace::ContextScope inIt(sameProgram);
        EXPECT_EQ(modHelpFile::GetDefaultHelpFile(), folder.file("QuillonMT.chm"));
    }
    trace::Context state("QNMTStateExeV10", "QNMTStateExe");
    trace::ContextScope inState(state);
    EXPECT_TRUE(errorOf([&] { modHelpFile::GetDefaultHelpFile(); }).startsWith("Application does not have a default help file"));
}

TEST(modDiskUtils, DrivesAndFreeSpace) {
    TempFolder folder;
    TraceCapture traces(folder, 2);
    struct Case {
        QString path, drive;
    };
    for (const Case& c : {Case{"C:\\Program Files\\Norvane", "C:\\"}, Case{"\\\\server\\share\\logs", "\\\\server\\"},
                          Case{"\\\\server", "\\\\server\\"}})
        EXPECT_EQ(modDiskUtils::DiskDrive(c.path), c.drive);
    // Folders that do not exist yet resolve to the same drive as the existing folder above them.
    EXPECT_EQ(modDiskUtils::DiskDrive(folder.path() + "/not/there/yet"), modDiskUtils::DiskDrive(folder.path()));
    EXPECT_TRUE(errorOf([] { modDiskUtils::DiskDrive("Logs"); })
                    .startsWith("No drive in path passed to DiskDrive function: Logs"));

    quint64 toCaller = 0, total = 0, totalFree = 0;
    ASSERT_TRUE(win::GetDiskFreeSpaceEx(modDiskUtils::DiskDrive(folder.path()), &toCaller, &total, &totalFree));
    // The result is the total free bytes divided by 1024000, so 10,240,000,000 bytes give 10000.
    // The margin of 50 allows for other programs writing to the disk between the two readings.
    EXPECT_NEAR(modDiskUtils::FreeDiskSpace(folder.path(), 5000), double(totalFree) / 1024000.0, 50.0);

    // The second argument is the answer to fall back on: with 5000 a failure is traced and 5000
    // returned, whereas with 0 the error is thrown on to the caller.
    EXPECT_EQ(modDiskUtils::FreeDiskSpace("Logs", 5000), 5000);
    EXPECT_TRUE(traces.contains("modDiskUtils.FreeDiskSpace\tError -1 occurred at line "));
    EXPECT_TRUE(errorOf([] { modDiskUtils::FreeDiskSpace("Logs", 0); }).contains("modDiskUtils.FreeDiskSpace"));
    EXPECT_EQ(modDiskUtils::FreeDiskSpace("Q:\\nowhere", 5000), 5000);
    EXPECT_TRUE(traces.contains("GetFreeDiskSpaceEx failed. GetLastError = "));
}
