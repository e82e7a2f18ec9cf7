#include "platform/audio/Clock.h"
#include "platform/audio/MuLaw.h"

#include <gtest/gtest.h>

#include "platform/win/Timers.h"

using namespace audio;

namespace {

TEST(MuLaw, DecodesTheG711TableAndEncodesBackToTheNearestCode) {
    EXPECT_EQ(muLawToLinear(0xFF), 0);
    EXPECT_EQ(muLawToLinear(0x7F), 0);
    EXPECT_EQ(muLawToLinear(0x00), -32124);
    EXPECT_EQ(muLawToLinear(0x80), 32124);
    EXPECT_EQ(muLawToLinear(0xF0), 120);
    EXPECT_EQ(muLawToLinear(0x70), -120);
    for (int code = 0; code < 256; ++code)
        if (code != 0x7F) { EXPECT_EQ(linearToMuLaw(muLawToLinear(quint8(code))), code) << code; }
    EXPECT_EQ(linearToMuLaw(32767), 0x80);
    EXPECT_EQ(linearToMuLaw(-32768), 0x00);
}

TEST(AudioClock, SleepAndTheMultimediaTimerFollowTheInjectedClock) {
    win::TimerOverride clock;
    SleepOverride sleep([&](win::DWORD ms) { clock.advance(ms); });
    const win::DWORD start = timeGetTime();
    Sleep(1000);
    EXPECT_EQ(timeGetTime() - start, 1000u);
}

}  // namespace
