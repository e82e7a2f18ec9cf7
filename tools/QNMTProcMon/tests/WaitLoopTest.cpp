#include "platform/prompt/Prompt.h"
#include "platform/win/IniFiles.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"
#include "tools/QNMTProcMon/CrashDumps.h"
#include "tools/QNMTProcMon/Registration.h"
#include "tools/QNMTProcMon/WaitLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using namespace modProcMonWndProc;

constexpr auto kShutDownEvent = "QNMTProcMonShutDown";

// The wait over real processes, events and the Dumps folder; only the way out of the
// session (the editor's restart, the program's end) is recorded instead of taken.
class WaitLoop : public ::testing::Test {
protected:
    WaitLoop() {
        scope.emplace(component);
        component.appTrace().appPath = temp.path();
        QDir().mkpath(temp.file("Dumps"));
        QDir().mkpath(temp.file("Logs"));
        reset();
        AssignCommandlineParm(QStringLiteral("Logroot"), QStringLiteral("Mar07_1405"));
        AssignCommandlineParm(QStringLiteral("ShutDownEventName"), QLatin1String(kShutDownEvent));
        InitWatchArray();
        InitializeDumpList();
        watchState().startWait = StartWait;
        watchState().stopWait = StopWait;
        auto& w = waitState();
        w.terminateQuillon = [this] { ++restarts; };
        w.endProgram = [this](int code) { ends.append(code); };
        w.hideCrashMessage = [this] { ++hidden; };
        dumpState().showCrashMessage = [this](bool word) {
            crashShown.append(word);
            if (afterCrashShown) afterCrashShown();
        };
        shutDown = win::CreateEvent(true, false, QLatin1String(kShutDownEvent));
        restart = win::CreateEvent(true, false, QLatin1String(kRestartEventName));
        editor = win::CreateWindowEx(0, "Test", "Editor command window", 0, {}, 0,
                                     [this](win::HWND, win::UINT m, win::WPARAM wp, win::LPARAM) -> win::LRESULT {
                                         if (m == ContainerCommand::RestartWord) {
                                             restartWord.append(qint64(wp));
                                             win::SetEvent(shutDown);  // the test is done: end the wait
                                         }
                                         return 0;
                                     });
        QFile hwnd(temp.file("QNMTMessageHwnd.txt"));
        hwnd.open(QIODevice::WriteOnly);
        hwnd.write(QByteArray::number(quint64(editor)) + "\r\n");
    }
    ~WaitLoop() override {
        win::DestroyWindow(editor);
        win::CloseHandle(shutDown);
        win::CloseHandle(restart);
        for (auto& p : processes) {
            p->kill();
            p->waitForFinished();
        }
        reset();
    }
    static void reset() {
        watchState() = WatchState();
        dumpState() = DumpState();
        waitState() = WaitState();
    }
    qint64 started() {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start("sleep", {"60"});
        EXPECT_TRUE(processes.back()->waitForStarted());
        return processes.back()->processId();
    }
    // Registers slots 0 to 8 (the word processor its own process, the rest one process),
    // and the tracer and the template chooser when asked.
    void registerSession(bool tracer, bool templateChooser) {
        word = started();
        AddQNMTWait(0, qint32(word), true);
        const qint64 others = started();
        for (qint32 slot = 1; slot <= 8; ++slot) AddQNMTWait(slot, qint32(others), true);
        if (tracer) AddQNMTWait(9, qint32(others), true);
        if (templateChooser) AddQNMTWait(10, qint32(others), true);
    }
    void killWord() { processes.front()->kill(); }
    void later(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

    QString log() const { return QString::fromUtf8(temp.read("Logs/Mar07_1405.log")); }
    QString errors() const { return QString::fromUtf8(temp.read("Errors/Mar07_1405Errors.log")); }
    bool exists(const char* name) const { return QFile::exists(temp.file(name)); }

    testsupport::TempFolder temp;
    trace::Context component{"QNMTProcMonV10", "QNMTProcMon"};
    std::optional<trace::ContextScope> scope;
    prompt::Scripted prompts;
    prompt::ServiceOverride usePrompts{prompts};
    std::vector<std::unique_ptr<QProcess>> processes;
    qint64 word = 0;
    win::HANDLE shutDown = 0, restart = 0;
    win::HWND editor = 0;
    int restarts = 0, hidden = 0;
    QList<int> ends;
    QList<bool> crashShown;
    QList<qint64> restartWord;
    std::function<void()> afterCrashShown;
};

TEST_F(WaitLoop, TheEventsFollowTheLastProcessSlotAndTheShutdownEventEndsQuietly) {
    struct Case {
        bool templateChooser;
        qint32 shutDown, dirWatch, restart;
    };
    for (const Case c : {Case{false, 10, 11, 12}, Case{true, 11, 12, 13}}) {
        SCOPED_TRACE(c.templateChooser);
        reset();
        AssignCommandlineParm(QStringLiteral("ShutDownEventName"), QLatin1String(kShutDownEvent));
        InitWatchArray();
        waitState().endProgram = [this](int code) { ends.append(code); };
        waitState().terminateQuillon = [this] { ++restarts; };
        ends.clear();
        registerSession(false, c.templateChooser);  // no tracer: its slot is left out
        win::SetEvent(shutDown);
        StartWait();
        win::ResetEvent(shutDown);
        const auto& w = waitState();
        EXPECT_EQ(w.m_lShutDownIndex, c.shutDown);
        EXPECT_EQ(w.m_lDirWatchIndex, c.dirWatch);
        EXPECT_EQ(w.m_lRestartIndex, c.restart);
        EXPECT_EQ(ends, QList<int>{0});
        EXPECT_TRUE(log().contains(QStringLiteral("Wait fell through.  Rc = %1").arg(c.shutDown)));
        EXPECT_EQ(watchState().m_hWaitHandles.count(0), watchState().m_hWaitHandles.size()) << "handles closed";
    }
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(restarts, 0);
    EXPECT_FALSE(exists("ShutDown.flg"));
}

// The monitor may wait before the session has made its dump folder: the watch is made all
// the same, and nothing is logged.
TEST_F(WaitLoop, TheDumpFolderMissingAtTheFirstWaitIsWatchedAllTheSame) {
    ASSERT_TRUE(QDir(temp.file("Dumps")).removeRecursively());
    registerSession(true, false);
    win::SetEvent(shutDown);
    StartWait();
    win::ResetEvent(shutDown);
    EXPECT_GT(waitState().m_lDirWatchIndex, 0);
    EXPECT_TRUE(QFileInfo(temp.file("Dumps")).isDir());
    EXPECT_FALSE(errors().contains(QStringLiteral("Unable to create directory watch handle"))) << errors().toStdString();
}

TEST_F(WaitLoop, AnEmptyVitalSlotCancelsTheWait) {
    registerSession(true, true);
    watchState().m_hWaitHandles[3] = 0;
    StartWait();
    EXPECT_TRUE(log().contains("Handle 3: 0"));
    EXPECT_TRUE(log().contains("Not all handles posted.  Wait has been cancelled."));
    EXPECT_FALSE(log().contains("Before wait"));
    EXPECT_TRUE(ends.isEmpty());
}

TEST_F(WaitLoop, AProcessEndRestartsTheEditorWithABoxOrAfterACrashWithout) {
    struct Case {
        qint32 slot, lastSlot;  // the slots the ending process registered in
        const char* dump;       // a new dump written before the process ends, or none
        bool box, wordFlag;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, nullptr, true, true,
         "Winword has terminated unexpectedly.  This process is vital to running Quillon MT.  Quillon MT will now "
         "attempt to restart and recover your data."},
        {3, 3, nullptr, true, false, "RequestBroker2 has terminated unexpectedly."},
        // The editor with the parts it hosts: its end is the editor's, not the first slot's.
        {0, 8, nullptr, true, false, "QuillonMT has terminated unexpectedly."},
        {3, 3, "Crash_Mar07_QNMTStateExe_PID_9.dmp", false, false, "RequestBroker2 has terminated after a crash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        QFile::remove(temp.file("ShutDown.flg"));
        QFile::remove(temp.file("WordExit.flg"));
        prompts.clear();
        ends.clear();
        restarts = 0;
        waitState().m_bStopWait = false;
        waitState().m_bProgramEnded = false;
        waitState().m_hShutDownEvent = waitState().m_hDirWatch = waitState().m_hRestartEvent = 0;
        InitWatchArray();
        registerSession(true, true);
        const qint64 ending = started();
        for (qint32 slot = c.slot; slot <= c.lastSlot; ++slot) AddQNMTWait(slot, qint32(ending), true);
        QProcess& process = *processes.back();
        if (c.dump) {
            afterCrashShown = [&process] { process.kill(); };
            later([this, c] { temp.write(QString("Dumps/") + c.dump, "dump"); });
        } else {
            later([&process] { process.kill(); });
        }
        StartWait();
        afterCrashShown = nullptr;
        EXPECT_EQ(ends, QList<int>{0});
        EXPECT_EQ(restarts, 1);
        EXPECT_TRUE(exists("ShutDown.flg"));
        EXPECT_EQ(exists("WordExit.flg"), c.wordFlag);
        EXPECT_TRUE(waitState().m_bStopWait);
        ASSERT_EQ(prompts.shown().size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_TRUE(prompts.shown()[0].text.startsWith(c.text)) << prompts.shown()[0].text.toStdString();
            EXPECT_EQ(prompts.shown()[0].title, "Quillon MT");
        } else {
            EXPECT_TRUE(errors().contains(c.text));
            EXPECT_EQ(hidden, 1) << "the crash warning is taken down first";
        }
    }
}

// Before the login nothing but the editor (and its tracer) has registered: its end is caught
// all the same, and the start of watching that the login sends later starts no second wait.
TEST_F(WaitLoop, TheEditorIsWatchedFromItsOwnRegistrationBeforeTheSessionsOtherParts) {
    watchState().watchEditor = WatchEditor;
    const auto previous = [](win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return win::LRESULT(0); };
    const qint64 tracer = started();
    NewWindowProc(0, kFirstRegistration + kTracerSlot, win::WPARAM(tracer), 0, previous);
    EXPECT_FALSE(log().contains("Before wait")) << "the tracer alone starts no wait";
    const qint64 editorProcess = started();
    QProcess& process = *processes.back();
    later([&] {
        NewWindowProc(0, kStartWatching, 0, 0, previous);
        process.kill();
    });
    NewWindowProc(0, kFirstRegistration + kEditorSlot, win::WPARAM(editorProcess), 0, previous);
    EXPECT_TRUE(log().contains("Before wait"));
    EXPECT_TRUE(log().contains("Already waiting: the registered handles join the wait."));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(ends, QList<int>{0});
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("QuillonMT has terminated unexpectedly.")) << prompts.shown()[0].text.toStdString();
    EXPECT_FALSE(waitState().m_bWaiting);
}

TEST_F(WaitLoop, AWordCrashHasTheEditorRestartWordWithTheRecordedIdAndTheWaitGoesOn) {
    registerSession(false, false);
    afterCrashShown = [this] { killWord(); };
    later([this] { temp.write("Dumps/Crash_Mar07_Winword_PID_12.dmp", "dump"); });
    StartWait();  // ended by the shutdown event the editor's window sets on RestartWord
    EXPECT_EQ(crashShown, QList<bool>{true});
    EXPECT_EQ(hidden, 1);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "Quillon will now restart word and reload your document.");
    EXPECT_EQ(restartWord, QList<qint64>{word});
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(ends, QList<int>{0});
    EXPECT_FALSE(dumpState().m_bCrashDetected);
    EXPECT_TRUE(errors().contains("Winword has terminated after a crash."));
    EXPECT_FALSE(exists("ShutDown.flg"));
}

TEST_F(WaitLoop, ALateTemplateChooserExtendsTheWaitAndTheShutdownEventStillCounts) {
    registerSession(true, false);
    later([this] {
        const qint64 chooser = started();
        NewWindowProc(0, 1035, win::WPARAM(chooser), 0, [](win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; });
        win::SetEvent(shutDown);
    });
    StartWait();
    const auto& w = waitState();
    EXPECT_EQ(watchState().m_lMaxProcessIndex, 10);
    EXPECT_EQ(w.m_lShutDownIndex, 11);
    EXPECT_EQ(w.m_lRestartIndex, 13);
    EXPECT_EQ(ends, QList<int>{0});
    EXPECT_TRUE(log().contains("Wait fell through.  Rc = 11")) << log().toStdString();
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(WaitLoop, TheRestartEventIsTakenForTheEndOfTheProcessNamedByItsSlot) {
    registerSession(true, false);
    win::SetEvent(restart);
    StartWait();
    win::ResetEvent(restart);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(" has terminated unexpectedly.  "));
    EXPECT_EQ(restarts, 1);
}

}  // namespace
