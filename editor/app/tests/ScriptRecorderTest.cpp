// A unit test of the script recorder's joint with the editor's real window: the test plays
// the recorder's test client, the outside program that starts a recording and a playback
// (no person does), and types as the person: keys typed into the loaded dictation are
// recorded until F2, and the script they make, played back, types them into the document
// again.
#include "HeaderRoad.h"
#include "PersonActions.h"

#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "platform/word/StoryView.h"
#include "editor/word/clsWordApp.h"
#include "recorder/RecorderContext.h"
#include "recorder/clsPlayBackWrapper.h"
#include "recorder/clsRecorderWrapper.h"
#include "recorder/journal/modJournalPlayback.h"
#include "recorder/journal/modJournalRecorder.h"

namespace {

class ScriptRecorderJoint : public roadtest::HeaderRoad {
protected:
    ScriptRecorderJoint() {
        // The recorder's own logs, beside the editor's.
        auto& logs = recorder::context().appTrace();
        logs.appPath = appFile("");
        logs.logFolder = appFile("Logs");
        logs.detailLogPath = appFile("Logs/Dec28_1700.log");
        logs.summaryLogPath = appFile("Logs/Dec28_1700Summary.log");
        logs.traceLevel = 3;
    }
    ~ScriptRecorderJoint() override {
        recorder::modJournalPlayback::InitializePlaybackModuleVariables(true);
        recorder::modJournalRecorder::InitializeRecorderModuleVariables();
    }
};

TEST_F(ScriptRecorderJoint, KeysTypedIntoTheDictationAreRecordedUntilF2AndTypedAgainByThePlayback) {
    ASSERT_NO_FATAL_FAILURE(getTheDictation());
    if (IsSkipped()) return;
    const auto doc = document().CurrentDoc();
    const std::shared_ptr<word::Window> window = doc->ActiveWindow();
    word::StoryView* view = window->widget();
    ASSERT_TRUE(view);
    ASSERT_TRUE(roadtest::person::bringToFront(*container));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), view);
    roadtest::person::press(Qt::Key_End, Qt::ControlModifier);
    const QString draft = doc->Range()->Text();

    // The test client starts the recording in a test folder of its own.
    const QString root = appFile("Regressions");
    QDir().mkpath(root);
    recorder::clsRecorderWrapper scriptRecorder;
    scriptRecorder.Init(root);
    ASSERT_EQ(scriptRecorder.sfnInitializeRegressionDirectory(root, "EditorKeys"), "");
    word::Application* wordApp = document().WordAppObject()->Application();
    ASSERT_TRUE(wordApp);
    ASSERT_EQ(scriptRecorder.efnStartRecording(0, appFile(""), win::HWND(window->editWindow()), &wordApp->CommandBars(), wordApp), 0);
    scriptRecorder.InformAboutNewDocument(win::HWND(window->editWindow()), &wordApp->CommandBars(), true);
    ASSERT_TRUE(recorder::modJournalRecorder::Recording());

    roadtest::person::press(QKeySequence("z"));
    roadtest::person::press(QKeySequence("e"));
    roadtest::person::press(QKeySequence("d"));
    QTest::keyPress(view, Qt::Key_F2);
    EXPECT_FALSE(recorder::modJournalRecorder::Recording()) << "F2 ends the recording";
    QTest::keyRelease(view, Qt::Key_F2);
    roadtest::person::settle();
    EXPECT_TRUE(boxTexts().contains("Recorder successfully unhooked.")) << boxTexts().join("\n").toStdString();
    EXPECT_EQ(doc->Range()->Text(), draft.chopped(1) + "zed\r");
    const QString script = root + "/EditorKeys/Script.txt";
    ASSERT_TRUE(QFile::exists(script));

    // The test client replays the script into the same place.
    recorder::clsPlayBackWrapper player;
    bool unhooked = false;
    const com::Subscription done = player.FilterUnhooked.subscribe([&] { unhooked = true; });
    player.InitializeLogging(appFile("Logs"), recorder::context().appTrace().detailLogPath,
                             recorder::context().appTrace().summaryLogPath, 3, root + "/EditorKeys");
    player.PrepareForPlayBack(script, root + "/EditorKeys");
    ASSERT_TRUE(player.PlayBackEvents());
    player.HookPlayBack(0, 0);
    ASSERT_TRUE(recorder::modJournalPlayback::Hooked()) << boxTexts().join("\n").toStdString();
    ASSERT_TRUE(waitFor([&] { return unhooked; }, 20000)) << detailLog().right(3000).toStdString();
    EXPECT_EQ(doc->Range()->Text(), draft.chopped(1) + "zedzed\r");
}

}  // namespace
