/*
 * Drives the recovery form with scripted prompts, hand-advanced timers and a script in the
 * editor's place, then checks prompts, logs and the arguments that script recorded. The fixture
 * sets up the folders and the development event; load() builds the form and runs its start-up,
 * after which a test moves the timers on itself. Files go below a temporary folder, which the
 * tests read back. The last test needs none of this, as it checks only the reading of a command
 * line.
 */
#include "platform/prompt/Prompt.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/win/Timers.h"
#include "shared/trace/Context.h"
#include "tests/support/ArgumentRecorder.h"
#include "tests/support/TempFolder.h"
#include "tools/crashrecovery/frmQNMTRecovery.h"
#include "tools/crashrecovery/modCrashRecovery.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The editor is a script in the module folder that writes its arguments. The editor's
// event marks a development run, so the default application folder is below the data home.
class CrashRecovery : public ::testing::Test {
protected:
    // The event, the prompt override and the module path are all in place before load() builds a
    // form, since Form_Load already acts on them.
    CrashRecovery() : editorEvent(win::CreateEvent(false, false, "NorvaneDevEnvHandle")) {
        scripted.emplace(prompts);
        testsupport::writeArgumentRecorder(temp.file("modules/QuillonMT"));
        component.appTrace().modulePath = temp.file("modules");
        QDir().mkpath(temp.file("app"));
    }
    // The form goes first. Left to the destruction of the members, it would outlive the event
    // handle closed here.
    ~CrashRecovery() override {
        form.reset();
        win::CloseHandle(editorEvent);
    }
    // A file that cannot be opened reads as an empty string. An expectation that a text is absent
    // therefore also holds for a missing log, and needs a second one for a text that must be
    // there.
    QString read(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString editorArguments(int milliseconds = 10000) const {
        return testsupport::recordedArguments(temp.file("modules/QuillonMT"), milliseconds);
    }
    void load(const QString& commandLine) {
        form.emplace(component);
        form->Form_Load(commandLine);
    }
    // The window closes through the event loop, so events are processed until it is hidden. The
    // limit of 5 seconds is real time and does not follow the overridden timers.
    bool closesSoon() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000 && form->isVisible()) QApplication::processEvents();
        return !form->isVisible();
    }
    QString detailLog() const { return read(temp.file("app/Logs/Mar07_1405.log")); }

    // Members are destroyed in reverse order: the form before the timers, the prompt override
    // before the prompts it was made from, and the folder last of all.
    testsupport::TempFolder temp;
    win::HANDLE editorEvent;
    trace::Context component{"QNMTCrashRecovery", "QNMTCrashRecovery"};
    prompt::Scripted prompts;
    std::optional<prompt::ServiceOverride> scripted;
    win::TimerOverride timers;
    std::optional<frmQNMTRecovery> form;
};

TEST_F(CrashRecovery, TheEditorIsRestartedAndItsCloseInTheFirstMinuteEndsTheWait) {
    load("APPPATH=" + temp.file("app") + " LOGROOT=Mar07_1405 RESTART=False Other=1");
    EXPECT_EQ(form->windowTitle(), frmQNMTRecovery::kCaption);
    EXPECT_EQ(form->Label1.Text(), "Restarting Quillon MT...");
    EXPECT_EQ(editorArguments(), "PID=0 USERSHUTDOWN=False");
    EXPECT_EQ(win::FindWindow(QString(), frmQNMTRecovery::kCaption), form->hWnd());
    // Without this, the comparison above would also pass with 0 on both sides, when there is no
    // window at all.
    EXPECT_NE(form->hWnd(), 0u);
    timers.advance(30000);
    win::PostMessage(win::FindWindow(QString(), frmQNMTRecovery::kCaption), win::WM_CLOSE, 0, 0);
    EXPECT_TRUE(closesSoon());
    // 30 and 180 seconds make 210, well past the two minutes at which a wait still running would
    // prompt.
    timers.advance(180000);
    EXPECT_TRUE(prompts.shown().empty());
    const QString log = detailLog();
    EXPECT_TRUE(log.contains("Closing window"));
    // Other=1 is a name the program does not know: it must neither stop the start nor reach the
    // log.
    EXPECT_FALSE(log.contains("Other"));
}

TEST_F(CrashRecovery, WithoutACloseTheUserIsToldAfterTwoMinutesAndTheWindowCloses) {
    load("APPPATH=" + temp.file("app") + " LOGROOT=Mar07_1405 RESTART=True");
    // The notice is due at 120 seconds: the first 60 must leave the timer running without a
    // prompt, the next 60 bring exactly one.
    timers.advance(60000);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(form->Timer1.Enabled());
    timers.advance(60000);
    // An assertion that ends the test, because the lines below index the first prompt and would
    // read past an empty list.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "Quillon MT was unable to recover from the crash.  Please restart your system and "
                                       "start Quillon MT manually");
    EXPECT_EQ(prompts.shown()[0].title, "Quillon MT");
    EXPECT_TRUE(closesSoon());
    EXPECT_TRUE(detailLog().contains("Closing window"));
}

// Another installation's editor runs on the application folder: it is left running and
// no second editor is started beside it; the recovery ends at once, saying why.
TEST_F(CrashRecovery, NoRestartWhileAnotherInstallationsEditorRunsOnTheFolder) {
    QDir().mkpath(temp.file("other"));
    // A copy of the sleep program under the editor's file name plays the other installation's
    // editor; its argument of 60 keeps it alive during the checks.
    ASSERT_TRUE(QFile::copy("/bin/sleep", temp.file("other/QuillonMT")));
    win::STARTUPINFO startup;
    win::PROCESS_INFORMATION running;
    ASSERT_TRUE(win::CreateProcessWithArguments({temp.file("other/QuillonMT"), "60"}, 0, {}, startup, running));
    // Only the process handle is needed further on, for the waits and the ending of the process.
    win::CloseHandle(running.hThread);
    load("APPPATH=" + temp.file("app") + " LOGROOT=Mar07_1405 RESTART=True");
    EXPECT_TRUE(form->refused());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(editorArguments(1000), "") << "a second editor was started";
    // A wait that returns 0 means that the process has ended, so any other result after 200 ms
    // shows it still running.
    EXPECT_NE(win::WaitForProcess(running.hProcess, 200), 0u) << "the running editor was ended";
    EXPECT_TRUE(read(temp.file("app/Errors/Mar07_1405Errors.log")).contains("it is not started again"));
    // Ended and waited for here, since its executable lies in the temporary folder that is removed
    // after the test.
    win::TerminateProcess(running.hProcess, 1);
    win::WaitForProcess(running.hProcess, 5000);
    win::CloseHandle(running.hProcess);
}

TEST_F(CrashRecovery, LogsBeforeTheApplicationFolderGoBelowTheDefaultOne) {
    // LOGROOT stands before APPPATH, so the log paths are built while no application folder is set
    // and must fall back to the default one. The second expectation catches an empty folder name,
    // which would put the logs in /Logs at the root.
    load("LOGROOT=Mar07_1405 APPPATH=" + temp.file("app") + " RESTART=True");
    EXPECT_TRUE(QFile::exists(temp.file("appdata/Norvane/QuillonMTV10/Logs/Mar07_1405.log")));
    EXPECT_FALSE(QFile::exists("/Logs/Mar07_1405.log"));
}

// The editor's three arguments, each with a value, or the start is none of the editor's.
TEST(CrashRecoveryStart, OnlyTheEditorsArgumentsMakeARecovery) {
    // Names in another case, another order and an extra pair still pass; a missing RESTART or an
    // APPPATH without a value does not.
    const std::pair<const char*, bool> cases[] = {
        {"APPPATH=/a LOGROOT=Mar07_1405 RESTART=False", true},
        {"restart=True logroot=Mar07_1405 AppPath=/a Other=1", true},
        {"", false},
        {"FOO=bar", false},
        {"APPPATH=/a LOGROOT=Mar07_1405", false},
        {"APPPATH= LOGROOT=Mar07_1405 RESTART=True", false},
    };
    for (const auto& [commandLine, given] : cases)
        EXPECT_EQ(modCrashRecovery::CallersArgumentsGiven(commandLine), given) << commandLine;
}

}  // namespace
