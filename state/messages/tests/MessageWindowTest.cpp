// The hidden message window and the timer form, in a component of their own.
#include "state/messages/frmTimers.h"
#include "state/messages/frmWndProc.h"
#include "state/messages/modWndProc.h"

#include "platform/prompt/Prompt.h"
#include "platform/win/Timers.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <limits>

namespace QNMTState {
namespace {

class Component : public ::testing::Test {
protected:
    Component() {
        auto& log = state.appTrace();
        log.appPath = folder.path();
        log.logFolder = folder.path();
        log.errorsFolder = folder.path();
        log.detailLogPath = folder.file(QStringLiteral("state.log"));
        log.traceLevel = 3;
    }
    QString detailLog() const { return QString::fromUtf8(folder.read(QStringLiteral("state.log"))); }
    QString errorsLogs() const {
        QString all;
        for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("*Errors*")}, QDir::Files))
            all += QString::fromUtf8(folder.read(name));
        return all;
    }
    static void pump() {
        for (int i = 0; i < 20; ++i) QCoreApplication::sendPostedEvents();
    }

    testsupport::TempFolder folder;
    trace::Context state{QStringLiteral("QNMTStateExe"), QStringLiteral("QNMTStateExe")};
    trace::ContextScope scope{state};
};

struct RecordingClient : MessageWindowClient {
    QStringList delivered;
    int shutDowns = 0;
    std::function<void(const QString&)> during;  // runs inside a delivery
    void ShutDownDBR() override { ++shutDowns; }
    void PopCompletionObject(const QString& sKey) override {
        delivered << sKey;
        if (during) std::exchange(during, {})(sKey);
    }
};

class MessageWindow : public Component {
protected:
    MessageWindow() {
        modWndProc::SetQuillonClient(&client);
        modWndProc::Init();
    }
    void post(win::UINT message, qint32 wParam, qint32 lParam) {
        win::PostMessage(window.hWnd(), message, win::WPARAM(wParam), win::LPARAM(lParam));
    }
    RecordingClient client;
    frmWndProc window;
};

TEST_F(MessageWindow, ANumberThatComesEarlyWaitsForTheOnesBeforeIt) {
    post(modWndProc::QN_DBRCOMPLETIONEVENT, 2, 2);
    post(modWndProc::QN_DBRCOMPLETIONEVENT, 3, 3);
    post(modWndProc::QN_DBRCOMPLETIONEVENT, 1, 7);
    pump();
    EXPECT_EQ(client.delivered, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(modWndProc::HeldMessages().isEmpty());
    const QString log = detailLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Message 2 out of synch. Expecting msg: 1. Holding.")));
    EXPECT_TRUE(log.contains(QStringLiteral("QN_DBRCOMPLETIONEVENT: wParam = 1. lParam = 7")));
    EXPECT_TRUE(log.contains(QStringLiteral("QN_DBRCOMPLETIONEVENT: wParam = 2. lParam = 0")));  // went round again
    EXPECT_EQ(log.count(QStringLiteral("out of synch")), 2);  // held once each, not reposted round the queue

    post(modWndProc::QN_DBRCOMPLETIONEVENT, 3, 3);  // delivered again
    post(modWndProc::QN_DBRCOMPLETIONEVENT, 0, 0);
    pump();
    EXPECT_EQ(client.delivered.mid(3), (QStringList{QStringLiteral("3"), QStringLiteral("0")}));
}

// The sequence arithmetic is the runtime's 32-bit one: an overflow is boxed and the
// message is not handled.
TEST_F(MessageWindow, AnOverflowOfTheSequenceIsReportedAndNothingIsDelivered) {
    prompt::Scripted prompts;
    const prompt::ServiceOverride scripted(prompts);
    post(modWndProc::QN_DBRCOMPLETIONEVENT, -5, -5);
    pump();
    post(modWndProc::QN_DBRCOMPLETIONEVENT, std::numeric_limits<qint32>::max(), 0);
    pump();
    EXPECT_EQ(client.delivered, QStringList{QStringLiteral("-5")});
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("Overflow")));
    post(modWndProc::QN_DBRCOMPLETIONEVENT, -4, -4);  // the window goes on working
    pump();
    EXPECT_EQ(client.delivered.size(), 2);
}

TEST_F(MessageWindow, AMessageDuringADeliveryIsHeldUntilItReturns) {
    client.during = [&](const QString&) {
        post(modWndProc::QN_DBRCOMPLETIONEVENT, 2, 2);
        pump();  // a box's own message loop
        EXPECT_EQ(client.delivered, QStringList{QStringLiteral("1")});
    };
    post(modWndProc::QN_DBRCOMPLETIONEVENT, 1, 1);
    pump();
    EXPECT_EQ(client.delivered, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(detailLog().count(QStringLiteral("Still busy.  Holding message 2")), 1);
}

TEST_F(MessageWindow, ShutDownRunsOnceAndASecondOnlyLogs) {
    post(modWndProc::QN_SHUTDOWNDBR, 0, 0);
    post(modWndProc::QN_SHUTDOWNDBR, 0, 0);
    pump();
    EXPECT_EQ(client.shutDowns, 1);
    EXPECT_EQ(modWndProc::QuillonClient(), nullptr);
    EXPECT_TRUE(errorsLogs().contains(QStringLiteral("gobjQuillonClient was Nothing upon entry")));
}

TEST_F(MessageWindow, OtherMessagesGoToThePreviousProcedureAndUnloadRestoresIt) {
    ASSERT_TRUE(win::IsWindow(window.hWnd()));
    EXPECT_EQ(win::SendMessage(window.hWnd(), 0x0400 + 77, 1, 2), 0);
    EXPECT_TRUE(client.delivered.isEmpty());
    win::SendMessage(window.hWnd(), 0x0010 /* WM_CLOSE */, 0, 0);
    EXPECT_FALSE(win::IsWindow(window.hWnd()));
}

struct PriorityClient : TimerFormClient {
    std::shared_ptr<ReqServer::clsUtterances> downloads = std::make_shared<ReqServer::clsUtterances>();
    std::vector<std::shared_ptr<ReqServer::clsUtteranceObject>> prompted;
    std::vector<QNC_TIMER_TYPES> events;
    std::shared_ptr<ReqServer::clsUtterances> CurrentDownloadCollection() override { return downloads; }
    void CheckForPriorityOverride(const std::shared_ptr<ReqServer::clsUtteranceObject>& record, bool bOverride,
                                  bool bRequested) override {
        EXPECT_FALSE(bOverride);
        EXPECT_TRUE(bRequested);
        prompted.push_back(record);
    }
    void Fire_QNCTimerEvent(QNC_TIMER_TYPES eType) override { events.push_back(eType); }
};

TEST_F(Component, TheTimerFormPromptsTheFirstRecordOfTheNumberOnce) {
    win::TimerOverride timers;
    PriorityClient client;
    const auto first = client.downloads->Add(7, 1, QStringLiteral("L"), QString(), QStringLiteral("1"));
    client.downloads->Add(7, 1, QStringLiteral("L"), QString(), QStringLiteral("2"));
    frmTimers form(client);
    form.Init(QStringLiteral("007"), true);
    form.tmrHighPriorityPrompt.SetInterval(10000);
    form.tmrHighPriorityPrompt.SetEnabled(true);
    timers.advance(30000);
    ASSERT_EQ(client.prompted.size(), 1u);
    EXPECT_EQ(client.prompted[0], first);

    form.Init(QStringLiteral("8"), true);
    form.tmrHighPriorityPrompt.SetEnabled(true);
    timers.advance(10000);
    EXPECT_EQ(client.prompted.size(), 1u);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Unable to find UtteranceID=8 in utterance collection.")));

    form.tmrSaveStressTest.SetInterval(100);
    form.tmrSaveStressTest.SetEnabled(true);
    form.tmrUploadEditNextTest.SetInterval(200);
    form.tmrUploadEditNextTest.SetEnabled(true);
    timers.advance(1000);
    EXPECT_EQ(client.events,
              (std::vector{QNC_TIMER_TYPES::TMR_SAVE_STRESS_TEST, QNC_TIMER_TYPES::TMR_UPLOAD_EDITNEXT_TEST}));
}

}  // namespace
}  // namespace QNMTState
