#include "platform/audio/StretchPieces.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using audio::StretchPieces;

namespace {

// A stretch made by hand: pieces of 40 output samples, the first 10 a cross-fade of the
// last piece's tail into this piece's lead-in, then 30 of the input's own samples ending
// at the piece's input frame; the stretcher moving on by `skip` frames a piece.
constexpr qint32 kSequence = 40, kOverlap = 10, kSeek = 12, kClean = kSequence - kOverlap;

struct HandStretch {
    std::vector<float> input;
    std::vector<float> output;
    StretchPieces pieces;

    // period: the input repeats itself every so many frames (a steady tone), 0 for never.
    HandStretch(double skip, const std::vector<qint64>& ends, size_t firstBatch, size_t period = 0) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
        input.resize(1000);
        for (size_t i = 0; i < input.size(); ++i) input[i] = period && i >= period ? input[i % period] : sample(random);
        pieces.reset(8000, kSequence, kOverlap, kSeek);
        pieces.input(input.data(), input.size());
        for (size_t j = 0; j < ends.size(); ++j) {
            for (qint64 i = 0; i < kOverlap; ++i) {
                const float w = float(i + 1) / (kOverlap + 1);
                const float tail = j == 0 ? 0.0f : input[size_t(ends[j - 1] + 1 + i)];
                output.push_back((1 - w) * tail + w * input[size_t(ends[j] - kClean - kOverlap + 1 + i)]);
            }
            for (qint64 i = 0; i < kClean; ++i) output.push_back(input[size_t(ends[j] - kClean + 1 + i)]);
            // The stretcher gives its first pieces at once, then one at a time.
            if (j + 1 >= firstBatch) {
                const size_t given = j + 1 == firstBatch ? 0 : firstBatch * kSequence + (j - firstBatch) * kSequence;
                pieces.output(output.data() + given, output.size() - given, 100 + skip * double(j), skip);
            }
        }
    }
};

}  // namespace

// Each frame is dated where it is first played as it is: in the first piece that carries
// it, or in the first half of the fade-out after a piece, where that piece's input goes on at
// half its level or more; but slowed, where a piece going back on the last one's frames plays
// its opening whole when the first place played only its first samples; sped up, a frame
// left out, or in the first half of the next piece's lead-in, where that lead-in has faded in
// to half its level, and one of the lead-in's second half where it plays.
TEST(StretchPieces, AFrameIsFirstHeardWhereTheFirstPieceThatCarriesItPlaysIt) {
    // Slowed (skip 20): the pieces end at input frames 122, 149, 159, 186 and 204, and at
    // output samples 39, 79, 119, 159 and 199.
    const HandStretch slowed(20, {122, 149, 159, 186, 204}, 3);
    // Sped up (skip 80): at input frames 62, 149, 219, 306 and 364.
    const HandStretch spedUp(80, {62, 149, 219, 306, 364}, 3);
    const struct {
        const char* what;
        const HandStretch& stretch;
        double frame, heard;
    } cases[] = {
        {"in the first piece", slowed, 100, 17},
        {"past the first piece, in the second", slowed, 130, 60},
        {"the first piece's last two frames, played again whole by the second", slowed, 121, 51},
        {"after the first piece, in its fade-out, played again whole by the second", slowed, 124, 54},
        {"in the third's last frames, played again whole by the fourth", slowed, 155, 128},
        {"in a piece given on its own", slowed, 170, 143},
        {"after the first piece, in its fade-out at half its level", spedUp, 67, 44},
        {"left out, where the fade-in reaches half its level", spedUp, 100, 45},
        {"past the fade-out's first half, where the fade-in reaches half its level", spedUp, 68, 45},
        {"in the lead-in, where it fades in past half its level", spedUp, 117, 47},
        {"in the lead-in's first half, where it reaches half its level", spedUp, 112, 45},
        {"in the second piece", spedUp, 125, 55},
        {"in the fourth", spedUp, 300, 153},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Looked for from an estimate most of a piece late.
        EXPECT_EQ(c.stretch.pieces.firstHeard(c.frame, c.heard + 25), c.heard);
    }
    EXPECT_EQ(slowed.pieces.firstHeard(250, 230), -1) << "a frame no piece has reached yet";
}

// A piece of a steady tone plays the same a period away, so its place tells nothing of what its
// fade-out plays: a frame there is dated where the next piece has faded in, never in the tail.
TEST(StretchPieces, AToneRepeatingItsPeriodIsNotHeardInAFadeOut) {
    const HandStretch tone(80, {62, 149, 219, 306, 364}, 3, 20);
    EXPECT_EQ(tone.pieces.firstHeard(64, 70), 45);
}
