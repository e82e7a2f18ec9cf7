// The player's trace filter, the crash test switch and the window-position log.
#include "EngineFixture.h"

#include "transcription/audio/PlayerState.h"
#include "transcription/audio/PlayerTrace.h"
#include "transcription/audio/modTestIExploreCall.h"
#include "transcription/audio/modWavePlayer.h"
#include "shared/editorutil/modShellExecute.h"
#include "transcription/windows/TranscriptionContext.h"

#include "platform/win/Windows.h"

#include <QFile>

using namespace enginetest;
using namespace modWavePlayer;

namespace {

struct Diagnostics : Engine {
    // A reference to the library's live trace settings, with a copy taken on the next line. The
    // order of the two members matters, since members are initialized in the order they are
    // declared.
    modAppTrace::ModuleState& logs = transcription::libraryContext().appTrace();
    modAppTrace::ModuleState saved = logs;
    void SetUp() override {
        Engine::SetUp();
        logs.detailLogPath = folder.file(QStringLiteral("detail.log"));
        logs.appPath = folder.path();
    }
    void TearDown() override {
        Engine::TearDown();
        // Restored last, so whatever the engine logs while it shuts down still goes to the test's
        // folder.
        logs = saved;
    }
    QString detail() const { return QString::fromUtf8(folder.read(QStringLiteral("detail.log"))); }
};

// A level 4 line is held back at trace level 4 and written at 5, while a level 2 line already
// passes at 4.
TEST_F(Diagnostics, HeavyDebugLinesOfThePlayerNeedTraceLevelFive) {
    trace::ContextScope scope(transcription::libraryContext());
    logs.traceLevel = 4;
    PlayerTrace("modWavePlayer.Test", "level four at four", 4);
    PlayerTrace("modWavePlayer.Test", "level two at four", 2);
    logs.traceLevel = 5;
    PlayerTrace("modWavePlayer.Test", "level four at five", 4);
    EXPECT_FALSE(detail().contains("level four at four"));
    EXPECT_TRUE(detail().contains("level two at four"));
    EXPECT_TRUE(detail().contains("level four at five"));
}

TEST_F(Diagnostics, TheCrashSwitchIsReadFromTheLabSettingsAndCrashesAtTheFifteenthCompletion) {
    trace::ContextScope scope(transcription::libraryContext());
    EXPECT_FALSE(bfnForceCrashEnabled()) << "no settings file";
    struct Case {
        const char* value;
        bool on;
    } cases[] = {{" true ", true}, {"1", true}, {"0", false}, {"yes", false}};
    // Blanks around the value are ignored, and both true and 1 switch it on; yes does not count.
    for (const Case& c : cases) {
        folder.write(QStringLiteral("LabTest.ini"), QByteArray("[ForceCrash]\nQNMTTranscription=") + c.value + "\n");
        EXPECT_EQ(bfnForceCrashEnabled(), c.on) << c.value;
    }
    folder.write(QStringLiteral("LabTest.ini"), "[ForceCrash]\n");
    EXPECT_FALSE(bfnForceCrashEnabled()) << "the default";

    folder.write(QStringLiteral("LabTest.ini"), "[ForceCrash]\nQNMTTranscription=True\n");
    // The settings are written before the file is opened, because the switch has to be set by the
    // time open returns.
    ASSERT_TRUE(open(waveFile(muLawFormat(), QByteArray(16000, char(0x20))), {{"a", 0, 16000}}));
    EXPECT_TRUE(state().m_bForceCrash);
    // Stops after the fourteenth completion to show that no crash has come yet. The test session
    // counts crashes, so playback can go on to the end and prove that exactly one happened.
    player.StartPlay();
    while (state().m_nTimesThroughProc < 14) run(10);
    EXPECT_EQ(session->crashes, 0);
    playToTheEnd();
    EXPECT_EQ(session->crashes, 1);
}

TEST_F(Diagnostics, AWindowPositionChangeIsLoggedAndPassedOn) {
    trace::ContextScope scope(transcription::libraryContext());
    WINDOWPOS record;
    record.hwnd = modWavePlayerWindow::PlayerWindow();
    record.cx = 10;
    record.flags = 0x14;
    // Message 71 is 0x47, WM_WINDOWPOSCHANGED. SendMessage returns only after it is handled, so
    // the pointer to the local record stays valid throughout.
    EXPECT_EQ(win::SendMessage(record.hwnd, 71, 0, win::LPARAM(&record)), 0);
    const QString text = detail();
    EXPECT_TRUE(text.contains("Received Received non WM_WOM_DONE message: WM_WINDOWPOSCHANGED\r\ncx: 10")) << text.toStdString();
    EXPECT_TRUE(text.contains("flags: 0x14"));
    // A null window handle is logged with an empty caption and class.
    EXPECT_TRUE(text.contains("hWndInsertAfter: 0x0 ( Caption: . Class:  )"));
    EXPECT_TRUE(text.contains("After passing message: 0x47 to CallWindowProc"));
}

TEST(HomePage, OpensTheMakersAddressInTheBrowser) {
    struct Recorder : modShellExecute::Shell {
        QList<QUrl> opened;
        bool open(const QUrl& address) override {
            opened << address;
            return true;
        }
        QString htmlOpener() override { return {}; }
    } recorder;
    // Redirects launches to the recorder while it is in scope, so no browser starts. Declared
    // after the recorder, it is destroyed first and never refers to a dead object.
    modShellExecute::ShellOverride over(recorder);
    modTestIExploreCall::ViewNorvaneDotCom();
    EXPECT_EQ(recorder.opened, QList<QUrl>{QUrl(QString::fromLatin1(modTestIExploreCall::kHomePage))});
}

}  // namespace
