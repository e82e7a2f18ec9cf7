/*
 * Holds the mu-law conversions to known values in both directions and the float decoder to the
 * table bit for bit, then checks that Sleep moves the time timeGetTime reports.
 */
#include "platform/audio/Clock.h"
#include "platform/audio/MuLaw.h"

#include <gtest/gtest.h>

#include <bit>
#include <utility>
#include <vector>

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
    // 0x7F and 0xFF both decode to 0, and 0 encodes to 0xFF, so 0x7F is the one code that cannot
    // come back as itself.
    for (int code = 0; code < 256; ++code)
        if (code != 0x7F) { EXPECT_EQ(linearToMuLaw(muLawToLinear(quint8(code))), code) << code; }
    // Beyond the largest level, 32124, the encoder has to clip to the end code, not wrap.
    EXPECT_EQ(linearToMuLaw(32767), 0x80);
    EXPECT_EQ(linearToMuLaw(-32768), 0x00);
}

// Every code, in runs that start and end off the eight and the four the fast ways take at a
// time, so that each way and the table after them decode some.
TEST(MuLaw, DecodesToFloatsExactlyAsTheTableDivided) {
    std::vector<quint8> codes;
    for (int round = 0; round < 3; ++round)
        for (int code = 0; code < 256; ++code) codes.push_back(quint8(code * 37 + round));
    // 700 is 87 eights and a four; 15 is an eight, a four and three singles.
    for (const auto& [from, count] : {std::pair{0, 768}, {3, 700}, {5, 15}, {1, 1}}) {
        std::vector<float> samples(size_t(count), 7.0f);
        decodeMuLawToFloat(codes.data() + from, count, samples.data());
        for (int i = 0; i < count; ++i) {
            const float expected = float(muLawToLinear(codes[size_t(from + i)])) / 32768.0f;
            // Comparing bits also tells 0.0f from -0.0f, which == would not.
            ASSERT_EQ(std::bit_cast<quint32>(samples[size_t(i)]), std::bit_cast<quint32>(expected))
                << "code " << int(codes[size_t(from + i)]) << " at " << i << " of " << from << "+" << count;
        }
    }
}

TEST(AudioClock, SleepAndTheMultimediaTimerFollowTheInjectedClock) {
    win::TimerOverride clock;
    SleepOverride sleep([&](win::DWORD ms) { clock.advance(ms); });
    const win::DWORD start = timeGetTime();
    Sleep(1000);
    EXPECT_EQ(timeGetTime() - start, 1000u);
}

}  // namespace
