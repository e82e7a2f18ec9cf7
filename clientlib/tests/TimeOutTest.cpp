// The request time-out: the monitor's time-out during a slow answer, the busy control,
// the form that must be rebuilt, the control's own limit and the shutdown limits.
#include "ChannelFixture.h"
#include "clientlib/ErrorTexts.h"

#include "platform/http/async/TransferControl.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

using clientlib::testing::Channel;
using clientlib::testing::kLogin;
using clientlib::testing::kPassword;
using devserver::Fault;

// The answer is held back for three real seconds while the test moves the fixture's timers by
// hand, so the monitor's minute passes long before any answer. The time-out comes in two stages:
// the monitor writes the log line first, and the cancel timer raises the error a second later.
TEST(TimeOut, ASlowAnswerEndsWithTheCommunicationsTextThroughTheMonitor) {
    Channel c;
    c.server->faults().add(200, {.delayMs = 3000});
    c.form().getWork(c.url(), 0, 1, kLogin, kPassword, 10, 0, {}, {}, {}, {});
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(c.watch.timerEnabled());
    c.timers.advance(60000);  // the monitor's minute passes without an answer
    EXPECT_EQ(c.outcomes(), 0) << "the time-out is delivered by the cancel timer";
    EXPECT_TRUE(c.detailLog().contains("(35761) Error retrieving worklist. Quillon detected a time out."));
    c.timers.advance(1000);
    ASSERT_EQ(c.errors.size(), 1);
    EXPECT_EQ(c.errors[0], "network communications error");
    EXPECT_FALSE(c.form().transferControl().StillExecuting()) << "the transfer was canceled";
    EXPECT_FALSE(c.watch.timerEnabled()) << "the cancel timer stops the monitor";
    EXPECT_EQ(c.reinitializations, 0);

    // The next request is a new one: its answer is delivered.
    c.form().pingServlet(c.url(), kLogin, kPassword);
    c.settle();
    EXPECT_EQ(c.completes.size(), 1);
}

TEST(TimeOut, AnAnswerArrivingAfterTheTimeOutRaisesNoCompletion) {
    Channel c;
    // 200 ms outlasts the short event loop below, so the time-out comes first, yet is short enough
    // for settle() to receive the answer. Settling after the second advance instead would not test
    // an answer landing between the two stages.
    c.server->faults().add(200, {.delayMs = 200});
    c.form().getWork(c.url(), 0, 1, kLogin, kPassword, 10, 0, {}, {}, {}, {});
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    c.timers.advance(60000);
    c.settle();  // the late answer arrives before the cancel timer ticks
    ASSERT_EQ(c.received(), 1);
    EXPECT_EQ(c.outcomes(), 0);
    EXPECT_FALSE(c.detailLog().contains("Response Complete.  Retrieving data."));
    EXPECT_FALSE(c.watch.timerEnabled()) << "a state change of a canceled request stops the monitor";
    c.timers.advance(1000);
    EXPECT_EQ(c.errors, QStringList{"network communications error"});
    EXPECT_TRUE(c.completes.isEmpty());
}

// Half a minute is the monitor's limit here, hence 30000 ms below. No byte of audio arrived, so no
// local file may be left behind.
TEST(TimeOut, ADownloadThatTimesOutBeforeItsAnswerHasNoFileToClose) {
    Channel c(0.5);
    c.server->faults().add(202, {.delayMs = 3000});
    c.form().getFile(c.url(), 1, 12, c.temp.file("Downloads"), 1, kLogin, kPassword, "1", 0);
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    c.timers.advance(30000);
    c.timers.advance(1000);
    ASSERT_EQ(c.errors.size(), 1);
    EXPECT_EQ(c.errors[0], "network communications error");
    EXPECT_FALSE(QFileInfo::exists(c.temp.file("Downloads/Local_12.pcm")));
    EXPECT_TRUE(c.detailLog().contains("/Downloads/Local_12.pcm not open, so we're not closing it."));
}

TEST(TimeOut, RequestTimeoutFollowsTheMinutes) {
    // The expected seconds fit minutes times 60 less 30: 5 gives 270 and 0.75 gives 15. Where a
    // positive limit leaves nothing, as with 0.5 (0) or 0.2 (-18), 30 is used. Zero or negative
    // minutes give 0.
    const std::pair<double, qint32> cases[] = {{1, 30}, {0.5, 30}, {0.75, 15}, {0, 0}, {5, 270}, {-1, 0}, {0.2, 30}};
    Channel c;
    for (const auto& [minutes, seconds] : cases) {
        // One control takes all cases in turn, so a limit left from the previous case shows up: 0
        // must replace the 15 set by 0.75.
        c.handler->InitializeTimeOutMechanism(60000, c.watch, minutes);
        EXPECT_EQ(c.form().transferControl().RequestTimeout(), seconds) << minutes;
    }
}

// A null monitor is accepted and only logged; the request and its completion do not depend on it.
TEST(TimeOut, WithoutAMonitorTheRequestStillGoesOut) {
    Channel c;
    c.form().InitializeTimeOutMechanism(60000, nullptr, 1);
    c.form().pingServlet(c.url(), kLogin, kPassword);
    c.settle();
    EXPECT_EQ(c.completes.size(), 1);
    EXPECT_TRUE(c.detailLog().contains("IdleWatch is Nothing."));
}

TEST(TimeOut, ShutdownLimitsRunTheMonitorWithoutARequest) {
    Channel c;
    c.handler->PrepareForShutDown();
    EXPECT_EQ(c.form().transferControl().RequestTimeout(), 10);
    EXPECT_TRUE(c.watch.timerEnabled());
    // The monitor's 15 s are longer than the control's own 10 s. The further second lets the
    // cancel timer tick, which is what raises the error.
    c.timers.advance(15000);
    c.timers.advance(1000);
    ASSERT_EQ(c.errors.size(), 1) << "the monitor fires after 15 s even when no request runs";
    EXPECT_TRUE(c.prompts.shown().empty());
}
