// Recording through the journal record hook.
#include "RecorderFixture.h"

#include "platform/win/Input.h"
#include "platform/win/Windows.h"
#include "recorder/events/clsPlayBackEvents.h"

#include <QWidget>
#include <QTest>

using namespace recorder;
namespace jr = recorder::modJournalRecorder;

namespace {

class FakeRecorder : public RecorderLink {
public:
    std::shared_ptr<clsPlayBackEvents> PlayBackEvents() const override { return events; }
    void Fire_MouseEvent(const EventPtr& e) override {
        e->RangeStart = 118;
        e->RangeEnd = 120;
        ++mouseEvents;
    }
    void CopySessionLogs() override { ++copies; }
    std::shared_ptr<clsPlayBackEvents> events = std::make_shared<clsPlayBackEvents>();
    int mouseEvents = 0;
    int copies = 0;
};

class JournalRecording : public RecorderFixture {
protected:
    void SetUp() override {
        RecorderFixture::SetUp();
        docWindow = win::CreateWindowEx(0, "_WwG", "Document1", 0, {}, 0, {});
        otherWindow = win::CreateWindowEx(0, "Other", "Another - Norvane Quillon", 0, {}, 0, {});
        win::SetForegroundWindow(docWindow);
        ASSERT_EQ(jr::lfnInitializeRecorder(&fake, 0, temp.file("Script.txt")), 0);
        jr::InformRecorderAboutNewDocument(docWindow);
    }
    void TearDown() override {
        win::setKeyState(win::vk::F1 + 1, false);
        RecorderFixture::TearDown();
        win::DestroyWindow(docWindow);
        win::DestroyWindow(otherWindow);
    }
    void input(win::UINT message, win::HWND window, win::UINT paramL = 0, win::UINT paramH = 0) {
        journal::EVENTMSG m;
        m.message = message;
        m.hwnd = window;
        m.paramL = paramL;
        m.paramH = paramH;
        journal::testing::record(m);
    }
    EventPtr event(int i) const { return fake.events->Item(i); }

    FakeRecorder fake;
    win::HWND docWindow = 0;
    win::HWND otherWindow = 0;
};

TEST_F(JournalRecording, APressIsNeverRecordedAReleaseOnlyInTheDocument) {
    input(513, docWindow);
    input(514, otherWindow);
    EXPECT_EQ(fake.events->Count(), 0);
    tick = 3034;
    input(514, docWindow);
    ASSERT_EQ(fake.events->Count(), 1);
    EXPECT_EQ(event(0)->EventType, 0);
    EXPECT_EQ(event(0)->message, 0);
    EXPECT_EQ(event(0)->TimeFromStart, 2034);
    EXPECT_EQ(event(0)->RangeStart, 118);
    EXPECT_EQ(fake.mouseEvents, 1);
}

TEST_F(JournalRecording, RealKeysAreRecordedWithScanCodesAndF2EndsUnrecorded) {
    QWidget widget;
    widget.show();
    widget.setFocus();
    QTest::keyPress(&widget, Qt::Key_A);
    QTest::keyRelease(&widget, Qt::Key_A);
    QTest::keyPress(&widget, Qt::Key_Right);
    QTest::keyRelease(&widget, Qt::Key_Right);
    ASSERT_EQ(fake.events->Count(), 4);
    EXPECT_EQ(event(0)->message, 256);
    EXPECT_EQ(event(0)->ParamL, 0x1E41);
    EXPECT_EQ(event(0)->ParamH, 30);
    EXPECT_EQ(event(1)->message, 257);
    EXPECT_EQ(event(2)->ParamH, 32845);
    QTest::keyPress(&widget, Qt::Key_F2);
    EXPECT_FALSE(jr::Recording());
    EXPECT_TRUE(boxes().contains("Recorder successfully unhooked."));
    EXPECT_EQ(fake.copies, 1);
    EXPECT_EQ(temp.read("Script.txt").count('\n'), 4);
    QTest::keyRelease(&widget, Qt::Key_F2);
}

TEST_F(JournalRecording, KeystrokeTracesOnlyAtTheHeavyDebugLevel) {
    recorder::context().appTrace().traceLevel = 3;
    input(256, docWindow, 0x1E41, 30);
    EXPECT_EQ(fake.events->Count(), 1);
    EXPECT_FALSE(detailLog().contains("Recording KeyEvent"));
    EXPECT_FALSE(detailLog().contains("Keystroke."));
    recorder::context().appTrace().traceLevel = 4;
    input(257, docWindow, 0x1E41, 30);
    EXPECT_TRUE(detailLog().contains("Recording KeyEvent 257"));
    EXPECT_TRUE(detailLog().contains("Keystroke. CurWnd >> "));
}

TEST_F(JournalRecording, AForegroundChangeOnAKeyUpWaitsForTheNextKeyDown) {
    input(256, docWindow, 0x1E41, 30);
    EXPECT_EQ(event(0)->ForeGroundWindow(), "Document1");
    win::SetForegroundWindow(otherWindow);
    input(257, otherWindow, 0x1E41, 30);
    EXPECT_EQ(event(1)->ForeGroundWindow(), "");
    EXPECT_EQ(fake.events->ForeGroundWindowHandle(), qint32(otherWindow));
    input(256, otherWindow, 0x1F53, 31);
    EXPECT_EQ(event(2)->ForeGroundWindow(), "Another - Norvane Quillon");
    input(257, otherWindow, 0x1F53, 31);
    EXPECT_EQ(event(3)->ForeGroundWindow(), "");
}

TEST_F(JournalRecording, SynthesizedKeyStrokes) {
    jr::AddKeyStrokes(8, 1, 0);
    ASSERT_EQ(fake.events->Count(), 2);
    EXPECT_EQ(event(0)->message, 256);
    EXPECT_EQ(event(1)->message, 257);
    EXPECT_EQ(event(0)->ParamL, 2103);
    EXPECT_EQ(event(1)->ParamH, 8);
    EXPECT_EQ(event(0)->hWnd, 0);
    jr::AddKeyStrokes(56, 1, 260);
    ASSERT_EQ(fake.events->Count(), 3);
    EXPECT_EQ(event(2)->message, 260);
    EXPECT_EQ(event(2)->ParamL, 14354);
    win::SetForegroundWindow(otherWindow);
    fake.events->AddKeyStrokes(205, 1, 257);
    EXPECT_EQ(event(3)->ParamH, 32845);
    EXPECT_EQ(event(3)->ForeGroundWindow(), "Another - Norvane Quillon");
    fake.events->AddKeyStrokes(30, 1);
    EXPECT_EQ(fake.events->Count(), 4);
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_EQ(boxes().last(), "Unexpected KeyStroke Constant Passed to AddKeyStroke: 30");
}

TEST_F(JournalRecording, ElapsedTimeAcrossATickWrap) {
    EXPECT_EQ(jr::dfnTimeFromStart(4294967000.0), 4294967296.0 - 4294967000.0 + 1000);
    tick = 4294967000u;
    jr::InitializeRecorderModuleVariables();
    jr::lfnInitializeRecorder(&fake, 0, temp.file("Script.txt"));
    tick = 500;
    EXPECT_EQ(fake.events->TimeFromStartOfEvents(), 796);
}

TEST_F(JournalRecording, AnInvalidDocumentWindowAndKeysWithoutARecording) {
    try {
        jr::InformRecorderAboutNewDocument(0);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), kErrInvalidWindow);
        EXPECT_TRUE(e.description().startsWith("Invalid window handle passed to function."));
    }
    jr::UnHookRecorder();
    EXPECT_THROW(jr::AddKeyStrokes(28, 1), rt::Error);
}

TEST_F(JournalRecording, AHookThatCannotBeInstalledReturnsItsCode) {
    jr::UnHookRecorder();
    journal::testing::failInstalls(1428);
    EXPECT_EQ(jr::lfnInitializeRecorder(&fake, 0, temp.file("Script.txt")), 1428);
    EXPECT_EQ(boxes().last(), "Error setting hook: 1428");
    EXPECT_EQ(jr::lfnInitializeRecorder(nullptr, 0, {}), -1);
}

}  // namespace
