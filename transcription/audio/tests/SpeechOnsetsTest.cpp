#include "SpeechOnsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// A stretch whose pieces are placed by hand: each a run of the source's own samples, joined
// to the next by a cross-fade of 64 in which the last piece's source goes on fading out
// under the next piece's lead-in.
struct HandStretch {
    std::vector<qint16> source, played;
    static constexpr int kFade = 64;

    HandStretch() {
        std::mt19937 random(3);
        std::uniform_int_distribution<int> sample(-3000, 3000);
        source.resize(4000);
        for (qint16& s : source) s = qint16(sample(random));
    }
    void piece(qint64 from, qint64 length) {
        for (qint64 i = 0; i < length; ++i) played.push_back(source[size_t(from + i)]);
    }
    // From the source after `lastEnd` into the lead-in of a piece starting at `next`.
    void fade(qint64 lastEnd, qint64 next) {
        for (int i = 0; i < kFade; ++i) {
            const double w = double(i + 1) / (kFade + 1);
            played.push_back(qint16((1 - w) * source[size_t(lastEnd + i)] + w * source[size_t(next - kFade + i)]));
        }
    }
};

}  // namespace

// Slowed, a piece plays again what the last one played, and the first playing counts: in
// the fade-out after a piece while it is at half its level or more (10 of 64 in), else where
// the next piece plays it (40 in); a piece that runs across a skipped pause goes on with the
// source after it for a moment (10 samples, shorter than a piece is recognised by), then
// fades out, before the next piece plays that source again, and that moment and the fade's
// first half are its first playing.
TEST(SpeechOnsets, EachSourceSampleIsDatedAtItsFirstPlaying) {
    HandStretch s;
    s.piece(1000, 200);  // played 0
    s.fade(1200, 1100);
    s.piece(1100, 200);  // played 264
    s.fade(1300, 2000);
    s.piece(2000, 190);  // played 528: to the pause, then on after it at 718
    s.piece(3000, 10);
    s.fade(3010, 2990);
    s.piece(2990, 200);  // played 792
    s.played.resize(s.played.size() + 400, 0);

    const std::vector<tonewords::PlayedPiece> pieces = tonewords::playedPieces(s.played, s.source, 8000);
    std::vector<std::pair<qint64, qint64>> placed;
    for (const tonewords::PlayedPiece& p : pieces) placed.emplace_back(p.played, p.source);
    // Each fade-out counted as its piece going on, through the fade's first half.
    EXPECT_EQ(placed, (std::vector<std::pair<qint64, qint64>>{
                          {0, 1000}, {200, 1200}, {264, 1100}, {464, 1300}, {528, 2000}, {718, 3000}, {792, 2990}}));

    const struct {
        qint64 source, heard;
    } cases[] = {{1150, 150}, {1210, 210}, {1240, 404}, {1250, 414}, {2100, 628},
                 {3000, 718}, {3005, 723}, {3030, 748}, {3100, 902}};
    for (const auto& c : cases) EXPECT_EQ(tonewords::firstHeard(pieces, c.source), c.heard) << "source " << c.source;
    EXPECT_EQ(tonewords::firstHeard(pieces, 3500), -1) << "never played";
}

// A run takes the next piece's first sample where it is by chance its own source going on (a
// tone word begins where the tone before it crosses zero too): that sample is the next
// piece's, and no sample the last piece plays so briefly counts as heard there. A copied
// sample the stretcher's arithmetic moved by 3 breaks no piece.
TEST(SpeechOnsets, ASampleTheLastPieceTakesByChanceIsTheNextOnes) {
    HandStretch s;
    s.source[1200] = s.source[2000];
    s.piece(1000, 200);
    s.piece(2000, 200);
    s.played[300] = qint16(s.played[300] + 3);
    s.played.resize(s.played.size() + 400, 0);

    const std::vector<tonewords::PlayedPiece> pieces = tonewords::playedPieces(s.played, s.source, 8000);
    std::vector<std::pair<qint64, qint64>> placed;
    for (const tonewords::PlayedPiece& p : pieces) placed.emplace_back(p.played, p.source);
    EXPECT_EQ(placed, (std::vector<std::pair<qint64, qint64>>{{0, 1000}, {201, 2001}}));
    EXPECT_EQ(tonewords::firstHeard(pieces, 1200), 201) << "left out, heard where the next piece plays";
}

// A steady tone plays the same a period away, so a piece of one is placed where the cross-fade
// before it played its lead-in: here a piece goes back to the tone's start, whose lead-in is
// the sound before the tone, not a period or three further on, nearer where the last piece's
// input goes on.
TEST(SpeechOnsets, APieceOfASteadyToneIsPlacedWhereTheCrossFadePlayedItsLeadIn) {
    HandStretch s;
    for (size_t i = 1000; i < s.source.size(); ++i) s.source[i] = s.source[1000 + (i - 1000) % 20];
    s.piece(900, 110);
    s.fade(1010, 1003);
    s.piece(1003, 100);  // played 174
    s.played.resize(s.played.size() + 400, 0);
    const std::vector<tonewords::PlayedPiece> pieces = tonewords::playedPieces(s.played, s.source, 8000);
    const auto at = std::find_if(pieces.begin(), pieces.end(), [](const tonewords::PlayedPiece& p) { return p.played >= 150; });
    ASSERT_NE(at, pieces.end());
    EXPECT_EQ(at->source - (at->played - 174), 1003) << "played from " << at->played;
}
