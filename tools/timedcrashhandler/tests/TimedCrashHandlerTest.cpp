/*
 * Drives the start-up form through its two paths on simulated time, with real files and, in one
 * test, a real process to wait for. A test loads the form with a command line, moves the timers
 * forward, and then checks the exit code in ended, the detail log or the arguments recorded by the
 * editor script. Intervals are tested by stopping one millisecond short and then adding it.
 */
#include "platform/prompt/Prompt.h"
#include "platform/win/Machine.h"
#include "platform/win/Timers.h"
#include "shared/trace/Context.h"
#include "tests/support/ArgumentRecorder.h"
#include "tests/support/TempFolder.h"
#include "tools/timedcrashhandler/frmStartUp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

namespace {

// The editor is a script in the module folder that writes its arguments.
class TimedCrashHandler : public ::testing::Test {
protected:
    TimedCrashHandler() {
        scripted.emplace(prompts);
        testsupport::writeArgumentRecorder(temp.file("modules/QuillonMT"));
        // The editor is started from modulePath, so a restart runs the recorder script written
        // above, which leaves its arguments in modules/QuillonMT.args.
        component.appTrace().modulePath = temp.file("modules");
        QDir().mkpath(temp.file("app/Logs"));
    }
    ~TimedCrashHandler() override { form.reset(); }
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString log() const { return read(temp.file("app/Logs/Mar07_1405.log")); }
    QString editorArguments(int milliseconds = 10000) const {
        return testsupport::recordedArguments(temp.file("modules/QuillonMT"), milliseconds);
    }
    void load(const QString& more) {
        // emplace destroys an earlier form, which stops its timers, before it builds the new one,
        // so a test may load more than once.
        form.emplace(component, [this](int code) { ended = code; });
        form->Form_Load("GLOBALLOG=" + temp.file("app/Logs/Mar07_1405.log") + " APPPATH=" + temp.file("app") + more);
    }

    testsupport::TempFolder temp;
    trace::Context component{"QuillonTimedCH", "QuillonTimedCH"};
    prompt::Scripted prompts;
    std::optional<prompt::ServiceOverride> scripted;
    win::TimerOverride timers;
    std::optional<frmStartUp> form;
    std::optional<int> ended;
};

TEST_F(TimedCrashHandler, ARunningWordProcessorIsWaitedForThenTheEditorRestarts) {
    pid_t word = 0;
    const char* arguments[] = {"sleep", "120", nullptr};
    ASSERT_EQ(posix_spawnp(&word, "sleep", nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
    load(" WORDPID=" + QString::number(word));
    bool editorStartedEarly = true;
    // Ends the word processor once the handler waits for it.
    std::thread ender([&] {
        // The advance(1) below blocks in the handler's endless wait, so the process has to be
        // ended from this thread. After 20 seconds without the log line it is killed all the same,
        // so that the wait can end.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000 && !log().contains(QString("PID = %1.hProcess = ").arg(word))) QThread::msleep(20);
        // The line is logged just before the wait begins; the pause gives the handler time to
        // enter it, and an editor started too soon time to show.
        QThread::msleep(100);
        editorStartedEarly = QFile::exists(temp.file("modules/QuillonMT.args"));
        kill(word, SIGKILL);
        waitpid(word, nullptr, 0);
    });
    timers.advance(999);
    EXPECT_FALSE(ended);
    timers.advance(1);
    ender.join();
    EXPECT_FALSE(editorStartedEarly);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(editorArguments(), "PID=0 USERSHUTDOWN=False");
    const QString text = log();
    EXPECT_TRUE(text.contains("QuillonTimedCH\tfrmStartUp.Form_Load: Received commandline: GLOBALLOG="));
    EXPECT_TRUE(text.contains(QString("WordPID = %1.  Enabling tmrWaitForWord.").arg(word)));
    EXPECT_TRUE(text.contains("Fell through wait."));
}

TEST_F(TimedCrashHandler, AGoneWordProcessorRestartsTheEditorAfterOneSecond) {
    // The id fits a qint32, whose limit is 2147483647, but lies far above the ids in use, so
    // OpenProcess gives 0.
    load(" WORDPID=2147483000");
    timers.advance(1000);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(log().contains("PID = 2147483000.hProcess = 0"));
    EXPECT_EQ(editorArguments(), "PID=0 USERSHUTDOWN=False");
}

TEST_F(TimedCrashHandler, WithoutIdOrReportTheProgramEndsAfterTheWait) {
    // The context outlives the passes and keeps WAITSECS, so the pass without it has to come first
    // to see it unset.
    for (const char* waitSecs : {"", " WAITSECS=0", " WAITSECS=-3"}) {
        ended.reset();
        load(waitSecs);
        timers.advance(4999);
        EXPECT_FALSE(ended) << waitSecs;
        timers.advance(1);
        EXPECT_EQ(ended, 0) << waitSecs;
    }
    EXPECT_EQ(log().count(temp.file("app/CrashHandler.txt") + "does not exist."), 3);
    EXPECT_EQ(editorArguments(300), "");
}

TEST_F(TimedCrashHandler, ANonNumericIdGoesToTheDebuggerOutputAndTheReportPath) {
    win::DebugOutputCapture output;
    load(" WORDPID=abc");
    EXPECT_TRUE(output.lines().join("\n").contains("Error 13: Type mismatch\r\nin QuillonCrashHandler.modTimedCrashHandler."
                                       "AssignCommandlineParm.\r\nThe error occured at line: "));
    EXPECT_TRUE(log().contains("WordPID = 0.  Enabling tmrHandleCrash."));
    EXPECT_EQ(component.appTrace().summaryLogPath, temp.file("app/Logs/Mar07_1405Summary.log"));
}

TEST_F(TimedCrashHandler, AReportIsShownAsASystemErrorAfterTheSetSeconds) {
    temp.write("app/CrashHandler.txt", "Error 5: Invalid procedure call");
    // The box ends the process, so this runs in a child. Exit code 1 is the expected end, 3 means
    // the timer fired early and 4 that the process outlived it. The folder is on disk, so the
    // parent can check the files the child left.
    EXPECT_EXIT(
        {
            load(" WAITSECS=12");
            timers.advance(11999);
            if (ended) std::_Exit(3);
            timers.advance(1);
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(editorArguments(), "PID=0 USERSHUTDOWN=False");
    EXPECT_FALSE(QFile::exists(temp.file("app/CrashHandler.txt")));
    EXPECT_TRUE(read(temp.file("app/Errors/Mar07_1405Errors.log")).contains("Error 5: Invalid procedure call"));
}

}  // namespace
