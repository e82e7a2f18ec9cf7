// Replaying a script: the journal playback hook driven by hand and by its pump on the
// timer clock, and the playback object's downloads, logs and result folder.
#include "RecorderFixture.h"

#include "platform/forms/Form.h"
#include "platform/runtime/Clock.h"
#include "platform/win/Files.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"
#include "recorder/clsPlayBackWrapper.h"
#include "recorder/forms/frmSelectScript.h"
#include "recorder/journal/modJournalPlayback.h"
#include "tests/support/SessionErrors.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <unzip.h>

using namespace recorder;
namespace jp = recorder::modJournalPlayback;

namespace {

struct Line {
    qint32 type, procedure;
    double time;
    qint16 message;
    qint32 paramL, paramH;
    QString text, window;
};

class Playback : public RecorderFixture {
protected:
    void SetUp() override {
        RecorderFixture::SetUp();
        QDir().mkpath(temp.file("Regressions/Test1"));
        QDir().mkpath(temp.file("app/Downloads"));
        temp.write("app/Logs/Dec17_0905.log", "trace\r\n");
        temp.write("app/Logs/Dec17_0905Summary.log", "summary\r\n");
        editor = win::CreateWindowEx(0, "Editor", "Report - Norvane Quillon", 0, {}, 0, {});
        win::SetForegroundWindow(editor);
        subscriptions.push_back(player->CommandBarControlSetFocus.subscribe([this](QString& s) { raised << "SetFocus " + s; }));
        subscriptions.push_back(player->CommandBarShowPopup.subscribe([this](QString& s) { raised << "ShowPopup " + s; }));
        subscriptions.push_back(player->ClickCommandBarButton.subscribe([this](QString& s, bool&) { raised << "Click " + s; }));
        subscriptions.push_back(player->MouseEvent.subscribe([this](EventPtr& e) { raised << QString("Mouse %1").arg(e->RangeStart); }));
        subscriptions.push_back(player->PlaybackComplete.subscribe([this] { raised << "PlaybackComplete"; }));
        subscriptions.push_back(player->FilterUnhooked.subscribe([this] { raised << "FilterUnhooked"; }));
    }
    void TearDown() override {
        win::setKeyState(win::vk::CANCEL, false);
        subscriptions.clear();
        journal::testing::reset();
        jp::InitializePlaybackModuleVariables(true);
        player.reset();
        clsPlayBackWrapper::setFreeSpaceSource({});
        RecorderFixture::TearDown();
        win::DestroyWindow(editor);
    }

    QString writeScript(const QList<Line>& lines) {
        clsPlayBackEvents list;
        for (const Line& l : lines) {
            auto e = list.Add();
            e->EventType = l.type;
            e->ProcedureID = l.procedure;
            e->TimeFromStart = l.time;
            e->message = l.message;
            e->ParamL = l.paramL;
            e->ParamH = l.paramH;
            e->setMacroCallString(l.text);
            e->setForeGroundWindow(l.window);
        }
        list.setScriptFileName(temp.file("Regressions/Test1/Script.txt"));
        list.FlushAll();
        return list.ScriptFileName();
    }
    void initializeLogging() {
        player->InitializeLogging(temp.file("app/Logs"), temp.file("app/Logs/Dec17_0905.log"),
                                  temp.file("app/Logs/Dec17_0905Summary.log"), 4, temp.file("Regressions/Test1"));
    }
    journal::LRESULT call(int code) {
        journal::EVENTMSG m;
        return jp::JournalPlaybackFunc(code, 0, reinterpret_cast<journal::LPARAM>(&m));
    }
    QStringList resultFiles() const { return QDir(player->ResultFolder()).entryList(QDir::Files, QDir::Name); }

    rt::ClockOverride clock{[] { return QDateTime(QDate(2026, 12, 17), QTime(9, 5)); }};
    win::TimerOverride timers;
    std::unique_ptr<clsPlayBackWrapper> player = std::make_unique<clsPlayBackWrapper>();
    std::vector<com::Subscription> subscriptions;
    QStringList raised;
    win::HWND editor = 0;
};

const Line kSetFocus{2, 5, 0, 0, 0, 0, "Formatting/&Bold", ""};
const Line kShowPopup{2, 6, 0, 0, 0, 0, "Text", ""};

TEST_F(Playback, AFirstCommandBarEventGoesOutUnderSkipAndTheEndClosesTheRun) {
    initializeLogging();
    player->PrepareForPlayBack(writeScript({kSetFocus, kShowPopup}), temp.file("Regressions/Test1"));
    EXPECT_EQ(call(journal::HC_GETNEXT), 0);
    EXPECT_TRUE(raised.isEmpty());
    call(journal::HC_SKIP);
    EXPECT_EQ(raised, (QStringList{"SetFocus Formatting/&Bold", "ShowPopup Text"}));
    call(journal::HC_GETNEXT);
    EXPECT_EQ(raised, (QStringList{"SetFocus Formatting/&Bold", "ShowPopup Text", "PlaybackComplete", "FilterUnhooked"}));
    EXPECT_FALSE(player->PlayBackEvents());
}

TEST_F(Playback, KeysReplayThroughThePumpWithTheirTiming) {
    const TickOverride timerClock([] { return quint32(win::GetTickCount()); });
    trace::ContextScope scope(context());
    forms::Form form;
    auto& box = form.Add("TextBox", "txtTarget");
    form.show();
    box.widget()->setFocus();
    initializeLogging();
    player->PrepareForPlayBack(writeScript({{1, 0, 100, 256, 0x1E41, 30, "", ""}, {1, 0, 150, 257, 0x1E41, 30, "", ""}}),
                               temp.file("Regressions/Test1"));
    player->HookPlayBack(0, 0);
    EXPECT_TRUE(jp::Hooked());
    timers.advance(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.as<QLineEdit>()->text(), "");  // the first key is due at 100 ms
    for (int i = 0; i < 40 && !raised.contains("FilterUnhooked"); ++i) {
        timers.advance(100);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(box.as<QLineEdit>()->text(), "a");
    EXPECT_EQ(raised, (QStringList{"PlaybackComplete", "FilterUnhooked"}));
    EXPECT_FALSE(jp::Hooked());
    EXPECT_EQ(journal::testing::installed(journal::WH_JOURNALPLAYBACK), 0);
}

TEST_F(Playback, AWindowThatNeverComesEndsTheRunAfter21Waits) {
    Line waiting = kSetFocus;
    waiting.window = "Gone";
    player->PrepareForPlayBack(writeScript({waiting}), temp.file("Regressions/Test1"));
    call(journal::HC_GETNEXT);
    for (int i = 0; i < 21; ++i) call(journal::HC_SKIP);
    EXPECT_FALSE(detailLog().contains("Abnormal stop in HC_SKIP."));
    call(journal::HC_SKIP);
    EXPECT_TRUE(detailLog().contains("Abnormal stop in HC_SKIP."));
    EXPECT_TRUE(raised.isEmpty());
    call(journal::HC_GETNEXT);
    EXPECT_EQ(raised, (QStringList{"PlaybackComplete", "FilterUnhooked"}));
}

// The hook's first ask may come before it has replayed into any window.
TEST_F(Playback, AKeyAskedForBeforeAnyWindowWasReplayedIntoWaitsForItsWindowAndLogsNoError) {
    const QString window = "Report - Norvane Quillon";
    player->PrepareForPlayBack(writeScript({{1, 0, 0, 256, 0x1E41, 30, "", window}, {1, 0, 0, 257, 0x1E41, 30, "", ""}}),
                               temp.file("Regressions/Test1"));
    const auto next = [] {
        journal::EVENTMSG m;
        jp::JournalPlaybackFunc(journal::HC_GETNEXT, 0, reinterpret_cast<journal::LPARAM>(&m));
        return m.message;
    };
    EXPECT_EQ(next(), 0u) << "the key waits for its window";
    call(journal::HC_SKIP);  // the foreground window becomes the replay's: it pauses
    EXPECT_TRUE(jp::Paused());
    jp::ResumePlayBack();
    EXPECT_EQ(next(), 256u) << "the key, now in its window";
    EXPECT_EQ(testsupport::unexpectedErrors(testsupport::sessionErrors(temp.file("app")), {}), QStringList());
}

TEST_F(Playback, TheEditorsOwnWindowPassesWhateverItsCaptionsStart) {
    Line click = kSetFocus;
    click.window = "Another - Norvane Quillon";
    player->PrepareForPlayBack(writeScript({{1, 0, 0, 256, 0x1E41, 30, "", ""}, {1, 0, 0, 257, 0x1E41, 30, "", ""}, click}),
                               temp.file("Regressions/Test1"));
    call(journal::HC_GETNEXT);
    call(journal::HC_SKIP);  // a new foreground window: the replay pauses
    EXPECT_TRUE(jp::Paused());
    EXPECT_TRUE(jp::RetryTimerEnabled());
    jp::ResumePlayBack();
    call(journal::HC_SKIP);
    call(journal::HC_GETNEXT);
    call(journal::HC_SKIP);
    EXPECT_EQ(raised, QStringList{"SetFocus Formatting/&Bold"});
    EXPECT_TRUE(detailLog().contains("Stress test. Window passes looser criteria."));
}

TEST_F(Playback, CtrlBreakEndsTheRunAtTheNextSkip) {
    player->PrepareForPlayBack(writeScript({{1, 0, 0, 256, 0x1E41, 30, "", ""}, kSetFocus}), temp.file("Regressions/Test1"));
    call(journal::HC_GETNEXT);
    win::setKeyState(win::vk::CANCEL, true);
    call(journal::HC_SKIP);
    EXPECT_TRUE(detailLog().contains("Playback stopped by Ctrl-Break"));
    EXPECT_EQ(raised, (QStringList{"PlaybackComplete", "FilterUnhooked"}));
}

TEST_F(Playback, AResumeWhileTheHookIsHeldInstallsNoSecond) {
    const TickOverride timerClock([] { return quint32(win::GetTickCount()); });
    player->PrepareForPlayBack(writeScript({kSetFocus, kShowPopup}), temp.file("Regressions/Test1"));
    subscriptions.push_back(player->CommandBarControlSetFocus.subscribe([this](QString&) { player->setWaitingOnEvent(true); }));
    player->HookPlayBack(0, 0);
    timers.advance(5);
    EXPECT_EQ(raised, QStringList{"SetFocus Formatting/&Bold"});
    EXPECT_TRUE(jp::RetryTimerEnabled());
    timers.advance(1000);  // the retry timer resumes while the hook is still in place
    EXPECT_TRUE(detailLog().contains("Resuming playback"));
    EXPECT_EQ(journal::testing::installed(journal::WH_JOURNALPLAYBACK), 1);
    player->setWaitingOnEvent(false);
    timers.advance(10);
    EXPECT_EQ(raised, (QStringList{"SetFocus Formatting/&Bold", "ShowPopup Text", "PlaybackComplete", "FilterUnhooked"}));
}

TEST_F(Playback, APlayerThatGoesAwayTakesItsHookAlong) {
    player->PrepareForPlayBack(writeScript({kSetFocus}), temp.file("Regressions/Test1"));
    player->HookPlayBack(0, 0);
    EXPECT_TRUE(jp::Hooked());
    subscriptions.clear();
    player.reset();
    EXPECT_FALSE(jp::Hooked());
    EXPECT_EQ(journal::testing::installed(journal::WH_JOURNALPLAYBACK), 0);
    timers.advance(10);
}

TEST_F(Playback, TheTimeWrapsAtTwoToThe32) {
    tick = 4294967000u;
    player->PrepareForPlayBack(writeScript({{1, 0, 500, 256, 0x1E41, 30, "", ""}}), temp.file("Regressions/Test1"));
    journal::EVENTMSG m;
    // Past the wrap the time starts again at 0 while the tick has not wrapped yet: no wait.
    EXPECT_EQ(jp::JournalPlaybackFunc(journal::HC_GETNEXT, 0, reinterpret_cast<journal::LPARAM>(&m)), 0);
    EXPECT_EQ(m.time, 205u);
    EXPECT_EQ(m.message, 256u);
    double time = 0, wait = 0;
    tick = 204;
    jp::CalculatePlayBackTime(500, time, wait);
    EXPECT_EQ(wait, 1);
}

TEST_F(Playback, ATickAboveTwoToThe31GivesTheRecordedDelay) {
    tick = 3000000000u;
    player->PrepareForPlayBack(writeScript({{1, 0, 500, 256, 0x1E41, 30, "", ""}}), temp.file("Regressions/Test1"));
    journal::EVENTMSG m;
    EXPECT_EQ(jp::JournalPlaybackFunc(journal::HC_GETNEXT, 0, reinterpret_cast<journal::LPARAM>(&m)), 500);
    EXPECT_EQ(m.time, 3000000500u);
}

TEST_F(Playback, SessionCountAndResultFolder) {
    initializeLogging();
    EXPECT_EQ(temp.read("app/Logs/Session.cnt"), "1\r\n");
    EXPECT_EQ(player->ResultFolder(), temp.file("Regressions/Test1/Dec17_0905"));
    EXPECT_TRUE(QDir(player->ResultFolder()).exists());
    clsPlayBackWrapper second;
    second.InitializeLogging(temp.file("app/Logs"), temp.file("app/Logs/Dec17_0905.log"), temp.file("app/Logs/Dec17_0905Summary.log"),
                             4, temp.file("Regressions/Test1"));
    EXPECT_EQ(temp.read("app/Logs/Session.cnt"), "2\r\n");
}

TEST_F(Playback, TheLogsGoIntoTheResultFolderZipped) {
    initializeLogging();
    player->PrepareForPlayBack(writeScript({kSetFocus}), temp.file("Regressions/Test1"));
    call(journal::HC_GETNEXT);
    call(journal::HC_SKIP);
    call(journal::HC_GETNEXT);
    ASSERT_TRUE(raised.contains("FilterUnhooked"));
    const QStringList files = resultFiles();
    EXPECT_TRUE(files.contains("Dec17_09051.zip")) << files.join(",").toStdString();
    EXPECT_TRUE(files.contains("Dec17_0905.zip"));
    EXPECT_TRUE(files.contains("Dec17_0905Summary.zip"));
    EXPECT_FALSE(files.contains("Dec17_09051.log"));
    EXPECT_FALSE(files.contains("Dec17_0905Summary.log"));
    unzFile zip = unzOpen64(QFile::encodeName(player->ResultFolder() + "/Dec17_0905Summary.zip").constData());
    ASSERT_TRUE(zip);
    EXPECT_EQ(unzLocateFile(zip, "Dec17_0905Summary.log", 0), UNZ_OK);
    unzClose(zip);
}

TEST_F(Playback, ALogWhoseZipCannotBeWrittenIsKept) {
    initializeLogging();
    QDir().mkpath(player->ResultFolder() + "/Dec17_0905Summary.zip");  // no file can take that name
    player->CopySessionLogs(1);
    const QStringList files = resultFiles();
    EXPECT_TRUE(files.contains("Dec17_0905Summary.log")) << files.join(",").toStdString();
    EXPECT_TRUE(files.contains("Dec17_09051.zip"));
    EXPECT_FALSE(files.contains("Dec17_09051.log"));
    EXPECT_TRUE(detailLog().contains("Unable to compress ")) << detailLog().toStdString();
}

TEST_F(Playback, AStressTestCopiesNoLogsAtTheEnd) {
    initializeLogging();
    temp.write("Regressions/Test2/Script.txt", "");
    bool stress = false;
    subscriptions.push_back(player->SelectedScripts.subscribe([&](QStringList&, bool&, bool& s, qint32&) { stress = s; }));
    player->SelectScript(temp.file("Regressions"));
    auto* form = static_cast<frmSelectScript*>(forms::loadedForms(&context()).back());
    form->lstRegressions()->item(2)->setSelected(true);
    form->txtNumRepeats()->setText("2");
    form->cmdOK_Click();
    ASSERT_TRUE(stress);
    player->PrepareForPlayBack(writeScript({kSetFocus}), temp.file("Regressions/Test1"));
    player->HookPlayBack(0, 0, false, true);
    timers.advance(10);  // the event is due at once: the tick the test holds does not move
    ASSERT_TRUE(raised.contains("FilterUnhooked"));
    EXPECT_FALSE(resultFiles().contains("Dec17_0905.zip"));
    EXPECT_TRUE(resultFiles().contains("Dec17_09051.zip"));
}

TEST_F(Playback, LowDiskSpaceKeepsTheDetailLogWhereItIs) {
    initializeLogging();
    clsPlayBackWrapper::setFreeSpaceSource([](const QString&) { return quint64(19999999); });
    player->CopySessionLogs(3);
    EXPECT_TRUE(QFile::exists(temp.file("app/Logs/Dec17_0905.log")));
    EXPECT_TRUE(resultFiles().isEmpty() || resultFiles() == QStringList{"ScriptComparison.log"}) << resultFiles().join(",").toStdString();
    EXPECT_TRUE(detailLog().contains("bytes free on")) << detailLog().toStdString();
}

TEST_F(Playback, DownloadsAreSetAsideAndOnlyTheScriptsOnesRemoved) {
    temp.write("app/Downloads/user.doc", "mine");
    QDir().mkpath(temp.file("Regressions/Test1/Downloads"));
    temp.write("Regressions/Test1/Downloads/script.doc", "theirs");
    player->PrepareForPlayBack(writeScript({kSetFocus}), temp.file("Regressions/Test1"), true);
    EXPECT_EQ(temp.read("app/Downloads/script.doc"), "theirs");
    EXPECT_FALSE(QFile::exists(temp.file("app/Downloads/user.doc")));
    EXPECT_EQ(temp.read("app/Downloads/Dec17_0905/user.doc"), "mine");
    temp.write("app/Downloads/arrived.doc", "new");
    player->RestoreDownloads();
    EXPECT_EQ(temp.read("app/Downloads/user.doc"), "mine");
    EXPECT_EQ(temp.read("app/Downloads/arrived.doc"), "new");
    EXPECT_FALSE(QFile::exists(temp.file("app/Downloads/script.doc")));
    EXPECT_FALSE(QDir(temp.file("app/Downloads/Dec17_0905")).exists());
    player->RestoreDownloads();
    EXPECT_EQ(QDir(temp.file("app/Downloads")).entryList(QDir::Files).size(), 2);
}

TEST_F(Playback, ADownloadThatCannotBeSetAsideStopsTheRunAndPutsBackWhatMoved) {
    temp.write("app/Downloads/a.doc", "a");
    temp.write("app/Downloads/b.doc", "b");
    QDir().mkpath(temp.file("app/Downloads/Dec17_0905/b.doc"));  // the move of b.doc fails
    player->PrepareForPlayBack(writeScript({kSetFocus}), temp.file("Regressions/Test1"), true);
    EXPECT_EQ(temp.read("app/Downloads/a.doc"), "a");
    EXPECT_EQ(temp.read("app/Downloads/b.doc"), "b");
    EXPECT_FALSE(player->PlayBackEvents());
    player->HookPlayBack(0, 0, true);
    EXPECT_FALSE(jp::Hooked());
    EXPECT_EQ(boxes().last(), "Unable to establish hook for script playback.  Return code: -1");
}

TEST_F(Playback, AScriptThatCannotBeLoadedIsReportedAndTheDownloadsComeBack) {
    temp.write("app/Downloads/user.doc", "mine");
    player->PrepareForPlayBack(temp.file("Regressions/Test1/Missing.txt"), temp.file("Regressions/Test1"), true);
    EXPECT_TRUE(boxes().last().startsWith("Unable to retrieve ")) << boxes().last().toStdString();
    EXPECT_EQ(temp.read("app/Downloads/user.doc"), "mine");
}

}  // namespace
