// The audio panel over a real session playing the sample dictation on the paced device:
// the speed slider dragged to Slow plays at half speed and to Fast at twice, as far as the
// dictation's position goes, and the panel's speed keys go on working after a drag.
#include "PanelFixture.h"
#include "editor/panels/SessionAudioLink.h"
#include "editor/panels/ctlAudioProgress.h"
#include "transcription/session/tests/SessionFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

using editor::panels::ctlAudioProgress;

namespace {

class PanelPlayback : public sessiontest::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        if (IsSkipped()) return;
        create();
        ASSERT_EQ(setup(true), "");
        panel.Init();
        panel.Setup(editor::panels::SessionAudioLink(session), 0);
        panel.show();
        QApplication::processEvents();
    }
    void TearDown() override {
        panel.TearDown();
        Session::TearDown();
    }

    // Drags the speed slider's handle by the mouse to the end a label names.
    void dragSpeedTo(bool slowEnd) {
        QSlider* slider = panel.sldAudioSpeed();
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = slider->value();
        option.singleStep = slider->singleStep();
        option.pageStep = slider->pageStep();
        option.tickPosition = slider->tickPosition();
        const QPoint handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
        const QPoint end(slowEnd ? 0 : slider->width() - 1, handle.y());
        QTest::mousePress(slider, Qt::LeftButton, {}, handle);
        for (int step = 1; step <= 10; ++step) QTest::mouseMove(slider, handle + (end - handle) * step / 10);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, end);
    }

    // The dictation's seconds heard in four seconds of play from the first word.
    double secondsPlayedInFourSeconds() {
        session->SetAudioPosition(300, true);
        double before = 0, after = 0;
        session->PercentPlayed(before);
        session->PlaySound();
        run(4000);
        session->PercentPlayed(after);
        session->Pause();
        run(100);
        return after - before;
    }

    paneltest::PanelFolder panelFolder;
    paneltest::RecordingHost host;
    ctlAudioProgress panel{host};
};

TEST_F(PanelPlayback, SlowPlaysAtHalfSpeedAndFastAtTwiceAndTheKeysWorkAfterADrag) {
    const double normal = secondsPlayedInFourSeconds();
    EXPECT_GT(normal, 3.5);

    dragSpeedTo(true);
    EXPECT_EQ(panel.sldAudioSpeed()->value(), -200);
    EXPECT_EQ(panel.txtSpeed()->text(), "50%");
    EXPECT_EQ(session->AudioSpeed(), 200);
    EXPECT_NEAR(secondsPlayedInFourSeconds() / normal, 0.5, 0.08);

    dragSpeedTo(false);
    EXPECT_EQ(panel.txtSpeed()->text(), "200%");
    EXPECT_EQ(session->AudioSpeed(), 50);
    EXPECT_NEAR(secondsPlayedInFourSeconds() / normal, 2.0, 0.25);

    // The slider keeps the focus the drag gave it; its keys reach the panel's dispatch.
    QSlider* slider = panel.sldAudioSpeed();
    dragSpeedTo(true);
    QTest::keyClick(slider, Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(slider->value(), -199);
    EXPECT_EQ(session->AudioSpeed(), 199);
    QTest::keyClick(slider, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(slider->value(), -100);
    EXPECT_EQ(panel.txtSpeed()->text(), "100%");
    EXPECT_EQ(session->AudioSpeed(), 100);
}

}  // namespace
