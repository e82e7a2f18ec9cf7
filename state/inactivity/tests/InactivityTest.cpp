// The inactivity window on the injected clocks: the timers' and the date's move together.
#include "state/inactivity/frmInactivityShutDown.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "platform/win/Timers.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace QNMTState {
namespace {

struct UIClient : InactivityClient {
    QList<bool> changes;
    void SetUIDisabled(bool bValue) override { changes << bValue; }
};

// A window whose label cannot be painted from a given tick on.
class FailingWindow : public frmInactivityShutDown {
public:
    using frmInactivityShutDown::frmInactivityShutDown;
    int failFrom = -1;
    int refreshes = 0;

protected:
    void RefreshCountDown(const QString& sText) override {
        if (failFrom >= 0 && ++refreshes > failFrom) rt::raise(5, QStringLiteral("Invalid procedure call or argument"));
        frmInactivityShutDown::RefreshCountDown(sText);
    }
};

class Inactivity : public ::testing::Test {
protected:
    Inactivity() {
        component.appTrace().appPath = folder.path();
        component.appTrace().logFolder = folder.path();
        component.appTrace().errorsFolder = folder.path();
    }
    void seconds(qint64 count) { timers.advance(win::DWORD(count * 1000)); }

    testsupport::TempFolder folder;
    trace::Context component{QStringLiteral("QNMTStateExe"), QStringLiteral("QNMTStateExe")};
    trace::ContextScope scope{component};
    win::TimerOverride timers;
    const QDateTime start{QDate(2026, 12, 19), QTime(8, 0, 0)};
    rt::ClockOverride clock{[this] { return start.addMSecs(timers.elapsed()); }};
    UIClient client;
    FailingWindow window{client};
    int timedOut = 0, shutDown = 0;
    com::Subscription onTimedOut = window.TimedOut.subscribe([this] { ++timedOut; });
    com::Subscription onShutDown = window.ShutDown.subscribe([this] { ++shutDown; });
};

TEST_F(Inactivity, TheMessageNamesTheLimitInHoursAndMinutes) {
    const std::pair<qint32, const char*> cases[] = {
        {3600, "Quillon MT has been inactive for over 1 hours and 0 minutes."},
        {3599, "Quillon MT has been inactive for over 59 minutes."},
        {59, "Quillon MT has been inactive for over 0 minutes."},
        {5430, "Quillon MT has been inactive for over 1 hours and 30 minutes."},
    };
    for (const auto& [limit, text] : cases) {
        window.Init(limit);
        EXPECT_EQ(window.lblInactive(), QLatin1String(text)) << limit;
    }
}

// Its lines are made when it first shows, the limit's message set before that among them.
TEST_F(Inactivity, TheWindowIsMadeWhenItFirstShows) {
    window.Init(3600);
    EXPECT_EQ(window.findChild<QLabel*>(), nullptr);
    window.StartShutDown();
    const auto* message = window.findChild<QLabel*>(QStringLiteral("lblInactive"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Quillon MT has been inactive for over 1 hours and 0 minutes."));
}

// Laid out for Arial, shown in whatever font stands in for it here: each line whole.
TEST_F(Inactivity, EveryLineOfTheWindowShowsWhole) {
    window.StartShutDown();
    for (const char* name : {"lblShutDownIn", "lblCountDown", "lblPressCancel"}) {
        const auto* label = window.findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width()) << name;
    }
}

// It comes by itself: Cancel has an Alt key, which its text names.
TEST_F(Inactivity, ItsCancelHasTheAltKeyItsTextNames) {
    window.StartShutDown();
    const auto* cancel = window.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(QKeySequence::mnemonic(cancel->text()), QKeySequence(Qt::ALT | Qt::Key_C));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblPressCancel"))->text(), QStringLiteral("Press cancel (Alt+C Cancel) to stop the shutdown:"));
}

TEST_F(Inactivity, IdleTimeEqualToTheLimitDoesNotTimeOutASecondMoreDoes) {
    window.Init(120);
    seconds(20);
    window.Reset();                         // the last request at 08:00:20
    seconds(40);                            // tick at 08:01:00
    seconds(60);                            // 08:02:00: 100 s idle
    EXPECT_EQ(timedOut, 0);
    seconds(20);
    window.Reset();                         // 08:02:20
    seconds(40 + 60);                       // ticks at 08:03:00 and 08:04:00: 100 s
    EXPECT_EQ(timedOut, 0);
    // A tick exactly 120 s after a request does not time out; the next, 180 s after, does.
    window.Reset();                         // 08:04:00, at the tick
    seconds(60);
    seconds(60);                            // 08:06:00: exactly 120 s
    EXPECT_EQ(timedOut, 0);
    seconds(60);
    EXPECT_EQ(timedOut, 1);
    seconds(600);
    EXPECT_EQ(timedOut, 1);                 // the monitor stopped
}

TEST_F(Inactivity, AMonitorTickBeforeAnyRequestStartsTheIdleTime) {
    window.Init(61);
    seconds(60);                            // sets the last request time to 08:01:00
    seconds(60);                            // 60 s idle
    EXPECT_EQ(timedOut, 0);
    seconds(60);                            // 120 s
    EXPECT_EQ(timedOut, 1);
}

TEST_F(Inactivity, TheCountDownEndsOnTheThreeHundredAndFirstTick) {
    window.Init(3600);
    window.StartShutDown();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(client.changes, QList<bool>{true});
    seconds(1);
    EXPECT_EQ(window.lblCountDown(), QStringLiteral("00:05:00"));
    seconds(1);
    EXPECT_EQ(window.lblCountDown(), QStringLiteral("00:04:59"));
    window.Reset();                         // a request does not stop it
    seconds(290);
    EXPECT_EQ(window.lblCountDown(), QStringLiteral("00:00:09"));
    seconds(8);
    EXPECT_EQ(window.lblCountDown(), QStringLiteral("00:00:01"));
    EXPECT_EQ(shutDown, 0);
    seconds(1);                             // the 301st tick
    EXPECT_EQ(shutDown, 1);
    seconds(10);
    EXPECT_EQ(shutDown, 1);
}

TEST_F(Inactivity, CancelHidesReenablesAndRestartsTheIdleTime) {
    window.Init(120);
    seconds(240);                           // idle from the first tick, 08:01:00
    ASSERT_EQ(timedOut, 1);
    window.StartShutDown();
    seconds(30);
    window.cmdCancel_Click();               // 08:04:30
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(client.changes, (QList<bool>{true, false}));
    seconds(400);
    EXPECT_EQ(shutDown, 0);
    // Idle from 08:04:30: the monitor's ticks 60 and 120 s on are within the limit, 180 s is not.
    EXPECT_EQ(timedOut, 2);
    window.StartShutDown();
    window.Unload(forms::FormControlMenu);  // the close box cancels too
    EXPECT_TRUE(window.isLoaded());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(client.changes.last(), false);
}

TEST_F(Inactivity, AFailingTickEndsTheSessionAtOnce) {
    window.failFrom = 3;
    window.StartShutDown();
    seconds(3);
    EXPECT_EQ(shutDown, 0);
    seconds(1);
    EXPECT_EQ(shutDown, 1);
    seconds(10);
    EXPECT_EQ(shutDown, 1);
}

}  // namespace
}  // namespace QNMTState
