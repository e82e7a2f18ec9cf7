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

    HandStretch(double skip, const std::vector<qint64>& ends, size_t firstBatch) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
        input.resize(1000);
        for (float& x : input) x = sample(random);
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

// Each frame is dated where it is first played: slowed, where the first piece that carries
// it plays it (a piece going back on the last one's frames plays them again later); sped up,
// a frame left out where the piece after it begins to fade in, and one of its lead-in where
// that lead-in fades in.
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
        // Two frames are too few to tell from a sample that is by chance the same.
        {"the first piece's last two frames, played again by the second", slowed, 121, 51},
        {"past the second, in the third", slowed, 155, 115},
        {"in a piece given on its own", slowed, 160, 133},
        {"left out, at the fade-in's start", spedUp, 100, 40},
        {"in the lead-in, where it fades in", spedUp, 115, 45},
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
