// A truncation makes the server's form handler new, and the library's form with it: the
// requests after it still run under the server's time-out monitor.
#include "LiveServer.h"

#include "requestserver/dispatch/clsDatabaseRequest.h"
#include "components/idlewatch/clsIdleWatch.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::LiveServer;

std::shared_ptr<clsDatabaseRequest> postWorkList(LiveServer& f) {
    auto request = f.post({2}, [](clsRequestSpec& spec) { spec.SetWorkQueue(std::make_shared<clsWorkQueue>()); });
    request->SetMaxRetries(0);
    return request;
}

void letTheTransferGoOut() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(FormRenewal, ARequestAfterATruncationIsWatchedAndEndsByTheTimeOut) {
    LiveServer f;
    f.servlet->faults().add(200, {.delayMs = 3000});  // no answer comes while the clock runs
    const auto truncated = postWorkList(f);
    f.timers.advance(1000);
    letTheTransferGoOut();
    truncated->TruncateRequest();
    EXPECT_EQ(truncated->GlobalErrorMessage(), "Request truncated.");

    const auto unanswered = postWorkList(f);
    f.timers.advance(1000);
    letTheTransferGoOut();
    ASSERT_TRUE(f.transferRunning());
    EXPECT_TRUE(f.server->IdleWatch()->timerEnabled()) << "the new form started the monitor";
    f.timers.advance(60000);  // the monitor's minute passes without an answer
    f.timers.advance(1000);   // the form's cancel timer delivers the time-out
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(unanswered->Active());
    EXPECT_EQ(unanswered->GlobalErrorMessage(), "network communications error");
    EXPECT_TRUE(f.test.traceLinesWith(QStringLiteral("IdleWatch is Nothing")).isEmpty());
}

}  // namespace
}  // namespace ReqServer
