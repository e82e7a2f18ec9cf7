// The audio progress panel: what it shows of the session, and the sliders' mouse handling.
#include "PanelFixture.h"
#include "editor/panels/ctlAudioProgress.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

using editor::panels::ctlAudioProgress;
using namespace paneltest;

namespace {

class AudioPanel : public ::testing::Test {
protected:
    PanelFolder folder;
    RecordingHost host;
    std::shared_ptr<RecordingSession> session = std::make_shared<RecordingSession>();
    ctlAudioProgress panel{host};
};

TEST_F(AudioPanel, UpdateProgressShowsThePercentAndThePlayedTime) {
    panel.UpdateProgress(50, 125);
    EXPECT_EQ(panel.sldAudioProgress()->value(), 50);
    EXPECT_EQ(panel.lblAudioPlayed()->text(), "02:05");
    EXPECT_EQ(panel.sldAudioProgress()->toolTip(), "50%");
    panel.UpdateProgress(0, 77);
    EXPECT_EQ(panel.sldAudioProgress()->value(), 0);
    EXPECT_EQ(panel.lblAudioPlayed()->text(), "00:00");
    panel.UpdateProgress(130, 7540);
    EXPECT_EQ(panel.sldAudioProgress()->value(), 100) << "clamped to the slider";
    EXPECT_EQ(panel.lblAudioPlayed()->text(), "125:40");
}

TEST_F(AudioPanel, SetupShowsTheSessionsPositionSpeedAndVolume) {
    session->percent = -1;
    session->speed = 150;
    session->volume = 250;
    session->total = 187;
    panel.Setup(session, 0);
    EXPECT_EQ(panel.lblAudioPlayed()->text(), "00:00");
    EXPECT_EQ(panel.sldAudioProgress()->value(), 0);
    EXPECT_EQ(panel.lblTotalAudio()->text(), "03:07");
    EXPECT_EQ(panel.sldAudioSpeed()->value(), -150);
    EXPECT_EQ(panel.txtSpeed()->text(), "67%");
    EXPECT_EQ(panel.sldVolume()->value(), 250);
    EXPECT_EQ(panel.txtVolume()->text(), "250");
    EXPECT_TRUE(session->calls.isEmpty());

    session->speed = 20;  // outside the slider's range
    session->volume = 900;
    panel.Setup(session, 0);
    EXPECT_EQ(panel.sldAudioSpeed()->value(), -50);
    EXPECT_EQ(panel.txtSpeed()->text(), "200%");
    EXPECT_EQ(panel.sldVolume()->value(), 500);
}

TEST_F(AudioPanel, TheSpeedBoxShowsTheRateInWholePercent) {
    const std::pair<int, const char*> cases[] = {{-100, "100%"}, {-130, "77%"}, {-99, "101%"}, {-200, "50%"}, {-160, "63%"}};
    for (const auto& [value, text] : cases) {
        panel.sldAudioSpeed()->setValue(value);
        EXPECT_EQ(panel.txtSpeed()->text(), text) << value;
    }
}

TEST_F(AudioPanel, SetupGivesTheActionsSliderTheFocus) {
    panel.show();
    panel.activateWindow();
    QApplication::processEvents();
    panel.Setup(session, 4);
    EXPECT_TRUE(panel.sldVolume()->hasFocus());
    EXPECT_TRUE(panel.HasFocus());
    panel.Setup(session, 0);
    EXPECT_TRUE(panel.sldAudioProgress()->hasFocus());
    EXPECT_TRUE(host.statusText.startsWith("Alt-5 hides the audio dialog."));
    panel.Setup(session, 1);
    EXPECT_TRUE(panel.sldAudioSpeed()->hasFocus());
}

TEST_F(AudioPanel, AFailedSetupIsReportedAndLeavesThePositionSliderListening) {
    session->failTotalAudio = true;
    panel.Setup(session, 0);
    EXPECT_TRUE(folder.trace().contains("in QuillonMT.ctlAudioProgress.Setup.")) << folder.trace().toStdString();
    panel.sldAudioProgress_KeyDown(39, 0);
    EXPECT_EQ(panel.sldAudioProgress()->value(), 1);
    EXPECT_EQ(session->calls, QStringList({"Pause"}));
}

TEST_F(AudioPanel, ASpeedDragPassesEachNewValueAndTheReleasePassesItAgain) {
    panel.Setup(session, 0);
    session->calls.clear();
    panel.sldAudioSpeed_MouseDown();
    for (int value : {-95, -95, -90}) {
        panel.sldAudioSpeed()->setValue(value);
        panel.sldAudioSpeed_MouseMove();
    }
    EXPECT_EQ(panel.txtSpeed()->text(), "111%");
    panel.sldAudioSpeed_MouseUp();
    EXPECT_EQ(session->calls, QStringList({"Speed 95", "Speed 90", "Speed 90"}));
    panel.sldAudioSpeed()->setValue(-80);
    panel.sldAudioSpeed_MouseMove();
    EXPECT_EQ(session->calls.size(), 3) << "no drag after the release";
}

TEST_F(AudioPanel, AVolumeDragPassesTheValueItself) {
    panel.Setup(session, 0);
    session->calls.clear();
    panel.sldVolume_MouseDown();
    panel.sldVolume()->setValue(150);
    panel.sldVolume_MouseMove();
    panel.sldVolume_MouseUp();
    EXPECT_EQ(session->calls, QStringList({"Volume 150", "Volume 150"}));
    EXPECT_EQ(panel.txtVolume()->text(), "150");
}

// A rate typed and not confirmed stays while the box's own menu is open over it, and is
// dropped once she leaves the box.
TEST_F(AudioPanel, ARateTypedStaysUnderTheBoxsOwnMenuAndGoesAsSheLeavesTheBox) {
    panel.Setup(session, 0);
    QLineEdit& box = *panel.txtSpeed();
    box.setFocus();
    box.end(false);
    QTest::keyClicks(&box, QStringLiteral("5"));
    ASSERT_EQ(box.text(), "100%5");
    QFocusEvent toItsMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(&box, &toItsMenu);
    EXPECT_EQ(box.text(), "100%5");
    QFocusEvent away(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&box, &away);
    EXPECT_EQ(box.text(), "100%");
}

TEST_F(AudioPanel, SetNormalSpeedWithoutASessionOnlyMovesTheSlider) {
    panel.sldAudioSpeed()->setValue(-150);
    panel.SetNormalSpeed();
    EXPECT_EQ(panel.sldAudioSpeed()->value(), -100);
    EXPECT_EQ(panel.txtSpeed()->text(), "100%");
    panel.Setup(session, 0);
    session->calls.clear();
    panel.SetNormalSpeed();
    EXPECT_EQ(session->calls, QStringList({"Speed 100"}));
}

TEST_F(AudioPanel, ReleasingThePositionSliderMovesTheAudioToTheWordThere) {
    session->total = 100;
    session->percent = 25;
    session->secondsPlayed = 24.6;
    panel.Setup(session, 0);
    session->calls.clear();
    panel.sldAudioProgress_MouseDown();
    panel.sldAudioProgress()->setValue(50);
    panel.sldAudioProgress_MouseMove();
    EXPECT_EQ(panel.lblAudioPlayed()->text(), "00:50");
    panel.sldAudioProgress_MouseUp();
    EXPECT_EQ(session->wal->calls, QStringList({"SetToOffset 16000 1", "SetToOffset 16000 1"}));
    EXPECT_EQ(session->calls, QStringList({"Pause", "FileSeek 16000", "Pause"}));
    EXPECT_EQ(session->highlight->calls, QStringList({"HighlightWalRecord 0"}));
    EXPECT_EQ(panel.lblAudioPlayed()->text(), "00:25");
}

TEST_F(AudioPanel, APositionBeyondTheSegmentThatTheUserDeclinesMovesNothingMore) {
    panel.Setup(session, 0);
    session->withinBounds = false;
    panel.sldAudioProgress()->setValue(90);
    const QString shown = panel.lblAudioPlayed()->text();
    session->calls.clear();
    panel.sldAudioProgress_MouseUp();
    EXPECT_TRUE(session->highlight->calls.isEmpty());
    EXPECT_EQ(panel.lblAudioPlayed()->text(), shown);
    EXPECT_EQ(session->calls, QStringList({"FileSeek 28800"})) << "no pause from the panel";
}

}  // namespace
