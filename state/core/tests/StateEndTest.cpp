// The state object's end: the editor's shutdown call on its one-shot timer, the second
// half through the message window, and the shutdown timer armed once the servers are gone.
#include "SessionFixture.h"

#include "platform/forms/Form.h"
#include "platform/win/Windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace QNMTState::testing {

namespace {

class RecordingShutdownHost : public ShutdownHost {
public:
    bool DBRIsRunning() override { return false; }
    bool QNMTStillRunning() override { return false; }
    bool QuillonClientSet() override { return !released; }
    void ReleaseQuillonClient() override { released = true; }
    void CallTerminateQuillon(qint32, bool, bool, bool) override {}
    void EndStateProgram() override { ++ends; }
    bool released = false;
    int ends = 0;
};

class StateEnd : public Session {
protected:
    StateEnd() {
        shutdownHost = [this](clsStateMain&) { return host; };
    }
    // Ticks the timer clock and delivers what it posts.
    void advance(int ms, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            timers.advance(ms);
            QCoreApplication::sendPostedEvents();
        }
    }
    // The state program's window, whichever part of the process loaded it.
    static const forms::Form* shutDownWindow() {
        for (const forms::Form* form : forms::zOrder())
            if (form->objectName() == QLatin1String("frmShutDown") && form->isLoaded()) return form;
        return nullptr;
    }
    std::shared_ptr<RecordingShutdownHost> host = std::make_shared<RecordingShutdownHost>();
};

}  // namespace

TEST_F(StateEnd, TheEditorsCallReturnsAndTheTimersEndTheStateProgramOnce) {
    folder.write(QStringLiteral("ProcMon/CloseMonitor.flg"), "stop");
    initWithBatchLogin();
    tick(3);
    EXPECT_FALSE(QFile::exists(appFile(QStringLiteral("ProcMon/CloseMonitor.flg"))));
    EXPECT_NE(win::FindWindow(QString(), QStringLiteral("Quillon MT - Window Process")), 0u);

    qint32 editor = 4660;
    state->CallShutDown(editor);
    EXPECT_FALSE(state->ShutDownInProcess()) << "the shutdown runs after the call returned";
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Passing QuillonMT processid: 1234")));
    advance(clsStateMain::kCallShutDownDelayMs);
    EXPECT_TRUE(state->ShutDownInProcess());
    // The shutdown window is up while the session ends, and goes with the end.
    const forms::Form* shown = shutDownWindow();
    ASSERT_NE(shown, nullptr) << summaryLog().toStdString();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("frmShutDown loaded. Visible = True")));
    advance(500, 8);
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("QuillonClient shutdown is completed.")));
    advance(500, 6);
    EXPECT_TRUE(host->released);
    EXPECT_EQ(host->ends, 1);
    EXPECT_EQ(shutDownWindow(), nullptr);
    advance(500, 4);
    EXPECT_EQ(host->ends, 1) << "the end runs once";
    EXPECT_EQ(win::FindWindow(QString(), QStringLiteral("Quillon MT - Window Process")), 0u);
}

TEST_F(StateEnd, WithoutAHostTheEndIsTheOwnersAndATimerLessDestroyOnlyTraces) {
    shutdownHost = nullptr;
    initWithBatchLogin();
    tick(3);
    state->DestroyShutDownTimer();
    EXPECT_TRUE(detailLog().contains(QStringLiteral("clsStateMain.DestroyShutDownTimer: Entered sub.")));
    state->ShutDown();
    advance(500, 10);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("No shutdown host: the state program's end is its owner's.")));
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("frmShutDown loaded. Visible = False"))) << summaryLog().toStdString();
    EXPECT_EQ(host->ends, 0);
}

}  // namespace QNMTState::testing
