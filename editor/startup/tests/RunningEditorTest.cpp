// Another editor: a start while the first holds its start-up mutex gets the 183 box, a
// later start without arguments the running box, and the session chain's running check
// gives up after its tries. These look at every process of the user, so they run alone.
#include "editor/mainwindow/tests/MainWindowFixture.h"
#include "editor/startup/frmInitializing.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Timers.h"
#include "shared/toolkit/QuillonUtils.h"
#include "platform/win/tests/Peer.h"

#include <QFile>

namespace {

const QString kRefusal = QStringLiteral(
    "Quillon cannot be launched because it is either already running or it is in the process of shutting down.");

class RunningEditor : public editortest::MainWindow {
protected:
    ~RunningEditor() override {
        if (other.hProcess) wintest::endPeer(other);
    }
    // A process of the user named as the editor is: one past its start (marked so), or a copy
    // refused at its start whose box still stands (not marked).
    void startAnotherEditor(bool started = true) {
        const QString program = folder.file("QuillonMT");
        ASSERT_TRUE(QFile::copy(wintest::peerProgram(), program));
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        win::STARTUPINFO startup;
        QStringList arguments{program};
        if (started) arguments << "event=QuillonMTStarted.{pid}";
        arguments << "run=20000";
        ASSERT_TRUE(win::CreateProcessWithArguments(arguments, 0, {}, startup, other));
        ASSERT_TRUE(wintest::waitUntil([&] { return QuillonUtils::QNMTAlreadyRunning() && QuillonUtils::StartedEditorRunning() == started; }));
    }
    std::unique_ptr<editor::frmInitializing> form() {
        folder.write("Version.txt", "\"10.0.7.1\",build\r\n");
        return std::make_unique<editor::frmInitializing>([this](win::HWND, const QString&, const QString&) { ++handOvers; });
    }
    win::PROCESS_INFORMATION other;
    int handOvers = 0;
};

TEST_F(RunningEditor, AStartWhileTheFirstHoldsItsMutexGetsThe183Box) {
    auto holder = wintest::startPeer({"mutex=QuillonMT7", "run=20000"});
    ASSERT_TRUE(wintest::waitUntil([] { return win::namedObjectExists("QuillonMT7"); }));
    auto startup = form();
    EXPECT_FALSE(startup->Form_Initialize());
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, kRefusal);
    EXPECT_EQ(prompts.shown()[0].title, "Quillon MT");
    EXPECT_TRUE(QFile::exists(appFile("ModulePath.txt"))) << "written before the refusal";
    wintest::endPeer(holder);
}

TEST_F(RunningEditor, ALaterStartWithoutArgumentsGetsTheRunningBoxAndWithArgumentsGoesOn) {
    startAnotherEditor();
    auto startup = form();
    EXPECT_FALSE(startup->Form_Initialize());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, kRefusal);
    EXPECT_FALSE(win::namedObjectExists("QuillonMT7")) << "the mutex is closed";

    startup.reset();
    prompts.clear();
    editor::setCommandLine("PID=12 USERSHUTDOWN=False");
    startup = form();
    EXPECT_TRUE(startup->Form_Initialize());
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(startup->Version(), "10.0.7.1");
}

TEST_F(RunningEditor, TheRunningCheckRetriesOnItsTimerAndThenEndsTheEditor) {
    startAnotherEditor();
    win::TimerOverride clock;
    start();
    EXPECT_EQ(ended, 0) << "waiting for the next try";
    EXPECT_EQ(statesMade, 0);
    clock.advance(500);
    clock.advance(500);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(statesMade, 0) << "the state program is started only after the check";
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, kRefusal);
    EXPECT_EQ(prompts.shown()[0].title, "Kestrel | Norvane Quillon");
    const QString log = detailLog();
    EXPECT_TRUE(log.contains("Retry 1") && log.contains("Retry 2") && log.contains("Retry 3"));
}

// Two copies started at the same instant: the one that lost the mutex shows its box and is
// still a process of the folder; the one that won neither refuses itself for it nor gives up
// in the session chain's check.
TEST_F(RunningEditor, ACopyRefusedAtItsStartIsNoRunningEditor) {
    startAnotherEditor(false);
    auto startup = form();
    EXPECT_TRUE(startup->Form_Initialize());
    EXPECT_TRUE(prompts.shown().empty());
    win::TimerOverride clock;
    start();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(statesMade, 1) << "the chain went on past its running check";
    EXPECT_FALSE(detailLog().contains("Retry 1"));
}

TEST(SplashVersion, DropsTheLastDottedPart) {
    EXPECT_EQ(editor::frmInitializing::sfnSplashVersion("10.2.17.3"), "10.2.17");
    EXPECT_EQ(editor::frmInitializing::sfnSplashVersion("1.2"), "1");
    EXPECT_EQ(editor::frmInitializing::sfnSplashVersion("10"), "10");
}

}  // namespace
