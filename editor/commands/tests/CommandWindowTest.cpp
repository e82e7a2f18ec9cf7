// The command window: the offline refusal, the repost of a command that arrives inside a
// send from another process or while the thread cannot raise events, its 2000 ms limit
// across the tick count's wrap, and what passes on.
#include "editor/commands/modContainerWndProc.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/com/CallDepth.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "platform/win/tests/Peer.h"

#include <QCoreApplication>
#include <map>
#include <set>

namespace {

using namespace modContainerWndProc;
constexpr win::UINT kUser = win::WM_USER;

class CommandWindow : public editortest::EditorTest {
protected:
    CommandWindow() {
        SetPrevWndProc(window.hWnd());
        SetWorkingOfflineSource([this] { return offline; });
    }
    ~CommandWindow() override {
        SetWorkingOfflineSource({});
        for (const win::UINT uMsg : counted) SetCommandRow(uMsg, {});
    }
    // A row that counts its runs.
    void countRuns(win::UINT uMsg) {
        counted.insert(uMsg);
        SetCommandRow(uMsg, [this, uMsg](win::WPARAM) { ++runs[uMsg]; });
    }
    frmSubClass window;
    bool offline = false;
    std::map<win::UINT, int> runs;
    std::set<win::UINT> counted;
};

TEST_F(CommandWindow, ServerCommandsAreRefusedOfflineWithTheirOwnText) {
    const std::pair<int, const char*> refused[] = {
        {2, " upload transcriptions "},  {3, " split dictations "},  {9, " search for  dictations "},
        {11, " upload transcriptions "}, {15, " create dictations "}, {16, " upload transcriptions or create dictations "},
        {21, " amend or add addendums to transcriptions "}};
    offline = true;
    for (const auto& [n, text] : refused) {
        countRuns(kUser + n);
        prompts.clear();
        EXPECT_EQ(win::SendMessage(window.hWnd(), kUser + n, 0, 0), 0);
        ASSERT_EQ(prompts.shown().size(), 1u) << n;
        EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("You cannot ") + text + QStringLiteral(" when working offline."));
        EXPECT_EQ(prompts.shown()[0].title, "Quillon MT");
        EXPECT_EQ(runs[kUser + n], 0) << n;
    }
    // The split from a shortcut is no server command; online every command passes.
    for (const int n : {28, 1}) {
        countRuns(kUser + n);
        win::SendMessage(window.hWnd(), kUser + n, 0, 0);
        EXPECT_EQ(runs[kUser + n], 1) << n;
    }
    offline = false;
    prompts.clear();
    win::SendMessage(window.hWnd(), kUser + 3, 0, 0);
    EXPECT_EQ(runs[kUser + 3], 1);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(CommandWindow, ACommandSentFromAnotherProcessAnswersZeroAndRunsOnceFromTheLoop) {
    counted.insert(kUser + 14);
    SetCommandRow(kUser + 14, [this](win::WPARAM) {
        ++runs[kUser + 14];
    });
    const QString record = folder.file("peer.txt");
    auto peer = wintest::startPeer({QStringLiteral("record=") + record,
                                    QStringLiteral("send=#%1:%2:0:0").arg(window.hWnd()).arg(kUser + 14)});
    ASSERT_NE(peer.hProcess, 0u);
    ASSERT_TRUE(wintest::waitUntil([&] { return wintest::readFile(record).contains("answer"); }));
    EXPECT_TRUE(wintest::readFile(record).contains("answer 0"));
    wintest::waitUntil([&] { return runs[kUser + 14] > 0; }, 3000);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs[kUser + 14], 1);
    wintest::endPeer(peer);
}

TEST_F(CommandWindow, ARepostWhileEventsCannotBeRaisedIsDroppedAfter2000msAcrossTheWrap) {
    win::TimerOverride clock;
    // Move the clock to 1296 ms before the 32-bit tick count wraps.
    const win::DWORD toWrapEdge = win::DWORD(0x100000000ull - 1296u - win::GetTickCount());
    clock.advance(toWrapEdge);
    countRuns(kUser + 1);
    {
        com::SynchronousCallScope call;
        win::PostMessage(window.hWnd(), kUser + 1, 0, 0);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(runs[kUser + 1], 0) << "reposted, not run";
        clock.advance(1296 + 600);  // 1896 ms after the first repost, past the wrap
        QCoreApplication::processEvents();
        EXPECT_EQ(runs[kUser + 1], 0);
        clock.advance(400);  // 2296 ms
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(runs[kUser + 1], 0) << "dropped once past the limit";
    // The command itself is not lost: posted again where events can be raised, it runs.
    win::PostMessage(window.hWnd(), kUser + 1, 0, 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs[kUser + 1], 1);
}

// A box up longer than the repost limit holds the command back (the download-finished
// notice among them); it runs once the box is gone, and only once.
TEST_F(CommandWindow, ACommandThatMeetsABoxWaitsForItHoweverLongItStaysUp) {
    win::TimerOverride clock;
    countRuns(kUser + 42);
    {
        com::ModalLoopScope box;
        win::PostMessage(window.hWnd(), kUser + 42, 0, 0);
        QCoreApplication::processEvents();
        clock.advance(5000);
        wintest::waitUntil([] { return false; }, 400);
        EXPECT_EQ(runs[kUser + 42], 0) << "run under the box";
    }
    EXPECT_TRUE(wintest::waitUntil([&] { return runs[kUser + 42] > 0; }, 3000)) << "lost while the box was up";
    wintest::waitUntil([] { return false; }, 300);
    EXPECT_EQ(runs[kUser + 42], 1);
}

TEST(RepostClock, StampsTheFirstRepostAndCountsModulo2To32) {
    win::TimerOverride clock;
    clock.advance(win::DWORD(0x100000000ull - 1296u - win::GetTickCount()));
    win::LPARAM stamp = 0;
    EXPECT_FALSE(RepostTimeOut(stamp));
    EXPECT_EQ(quint32(stamp), 0xFFFFFFFFu - 1295u);
    clock.advance(2000);
    EXPECT_FALSE(RepostTimeOut(stamp)) << "exactly 2000 ms is not past the limit";
    clock.advance(296);
    EXPECT_TRUE(RepostTimeOut(stamp));
}

TEST_F(CommandWindow, KeysFromTheEditWindowAreNeverRepostedAndOtherMessagesPassOn) {
    countRuns(kUser + 35);
    {
        com::ModalLoopScope modal;
        win::SendMessage(window.hWnd(), kUser + 35, 0, 0);
    }
    EXPECT_EQ(runs[kUser + 35], 1);
    EXPECT_EQ(win::SendMessage(window.hWnd(), 10, 1, 0), 0) << "WM_ENABLE is traced and swallowed";
    EXPECT_EQ(AddStringToPass("Local_1.doc"), 1);
    EXPECT_EQ(AddStringToPass("Local_2.doc"), 2);
    EXPECT_EQ(StringPassed(2), "Local_2.doc");
    EXPECT_EQ(StringPassed(2), "Local_2.doc");
}

}  // namespace
