// The program's end: the event loop ends once the main window's session and the state
// object are both over, whichever ends first, and once only.
#include "editor/app/ProgramEnd.h"

#include "editor/tests/EditorTestContext.h"
#include "platform/win/Timers.h"
#include "state/core/clsStateMain.h"

#include <QCoreApplication>

namespace {

class ProgramEndTest : public editortest::EditorTest {
protected:
    ProgramEndTest() { logToAppFolder(); }
    // The state object's timers on the injected clock, and what they post delivered.
    void advance(int ms, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            timers.advance(win::DWORD(ms));
            QCoreApplication::sendPostedEvents();
        }
    }
    void closeWindow() {
        const int before = windowsClosed;
        end.SessionClosed([this] { ++windowsClosed; });
        EXPECT_EQ(windowsClosed, before) << "the window goes from the event loop, after its own call";
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(windowsClosed, before + 1);
    }

    win::TimerOverride timers;
    int quits = 0, windowsClosed = 0;
    editor::ProgramEnd end{[this] { ++quits; }};
};

TEST_F(ProgramEndTest, AStateObjectNeverToldToEndGoesWithTheWindow) {
    std::weak_ptr<editor::StateMainLink> state = end.MakeState();
    EXPECT_TRUE(end.StateHeld());
    closeWindow();
    EXPECT_TRUE(state.expired());
    EXPECT_EQ(quits, 1);
    closeWindow();
    EXPECT_EQ(quits, 1) << "the program quits once";
}

// The window goes first: the shutdown ticks see it gone and end the state object, and
// then the program quits.
TEST_F(ProgramEndTest, TheWindowClosedTheLoopEndsWhenTheShutdownTimerHasEndedTheStateObject) {
    std::weak_ptr<editor::StateMainLink> state = end.MakeState();
    state.lock()->CallShutDown(4660);
    closeWindow();
    EXPECT_EQ(quits, 0) << "the state object is still shutting down";
    EXPECT_TRUE(end.StateHeld());
    advance(QNMTState::clsStateMain::kCallShutDownDelayMs);
    advance(500, 3);
    EXPECT_TRUE(state.expired());
    EXPECT_EQ(quits, 1);
    advance(500, 4);
    EXPECT_EQ(quits, 1);
}

// The state object gives up on a window that stays: it ends, and the program quits only
// when the window goes.
TEST_F(ProgramEndTest, AStateObjectThatGaveUpOnTheWindowEndsFirstAndTheWindowsCloseQuits) {
    std::weak_ptr<editor::StateMainLink> state = end.MakeState();
    state.lock()->CallShutDown(4660);
    advance(QNMTState::clsStateMain::kCallShutDownDelayMs);
    advance(500, 20);
    EXPECT_TRUE(state.expired()) << "the 16th pass ends the state object";
    EXPECT_EQ(quits, 0);
    closeWindow();
    EXPECT_EQ(quits, 1);
}

}  // namespace
