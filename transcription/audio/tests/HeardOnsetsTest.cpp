#include "HeardOnsets.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr audio::DWORD kRate = 8000;
constexpr qint64 kMs = kRate / 1000;

// Two words of noise, each its own, 300 ms apart in the source, and a recording built by
// hand from pieces of them (or of quiet padding) at known places.
struct Played {
    std::vector<qint16> source, recorded;
    static constexpr qint64 kFirst = 1000, kSecond = kFirst + 300 * kMs;

    Played() {
        std::mt19937 random(11);
        std::uniform_int_distribution<int> loud(-4000, 4000), quiet(-20, 20);
        source.resize(size_t(kSecond + 400 * kMs));
        for (size_t i = 0; i < source.size(); ++i) source[i] = qint16(i >= size_t(kFirst) ? loud(random) : quiet(random));
    }
    void play(qint64 from, qint64 length) {
        recorded.insert(recorded.end(), source.begin() + qptrdiff(from), source.begin() + qptrdiff(from + length));
    }
    void quiet(qint64 length) {
        std::mt19937 random(5);
        std::uniform_int_distribution<int> q(-20, 20);
        for (qint64 i = 0; i < length; ++i) recorded.push_back(qint16(q(random)));
    }
    qint64 at() const { return qint64(recorded.size()); }
    std::vector<qint64> onsets(qint64 firstLit, qint64 secondLit) const {
        return tonewords::heardOnsets(recorded, source, kRate, {{kFirst, firstLit}, {kSecond, secondLit}});
    }
};

}  // namespace

// Each word is found by its own samples where it plays, whatever the highlight says within
// the search: late or early by 40 ms, it is read as late or early by 40 ms.
TEST(HeardOnsets, AWordIsHeardWhereItsOwnSamplesPlay) {
    Played p;
    p.quiet(50 * kMs);
    const qint64 first = p.at();
    p.play(Played::kFirst, 200 * kMs);
    p.quiet(30 * kMs);
    const qint64 second = p.at();
    p.play(Played::kSecond, 200 * kMs);
    for (const qint64 off : {qint64(0), 40 * kMs, -40 * kMs}) {
        SCOPED_TRACE(off);
        EXPECT_EQ(p.onsets(first + off, second + off), (std::vector<qint64>{first, second}));
    }
}

// Slowed, the stretcher plays a word's first milliseconds at full level, steps back into the
// quiet before it and plays the opening again: the word is heard at the first playing.
TEST(HeardOnsets, AnOpeningPlayedTwiceIsHeardAtItsFirstPlaying) {
    Played p;
    p.play(Played::kFirst, 200 * kMs);
    const qint64 firstPlaying = p.at();
    p.play(Played::kSecond, 9 * kMs);
    p.quiet(8 * kMs);
    p.play(Played::kSecond, 200 * kMs);
    EXPECT_EQ(p.onsets(0, firstPlaying + 15 * kMs)[1], firstPlaying);
}

// A word whose opening the recording holds twice (said again), or whose opening sounds like
// the end of the word before, is heard at its own place: the one nearest its highlight, and
// never before the word before has played its last sound.
TEST(HeardOnsets, ASoundAlikeElsewhereIsNotTheWord) {
    {
        SCOPED_TRACE("said again 100 ms before");
        Played p;
        p.play(Played::kFirst, 100 * kMs);
        p.play(Played::kSecond, 60 * kMs);
        p.play(Played::kFirst + 100 * kMs, 40 * kMs);
        const qint64 second = p.at();
        p.play(Played::kSecond, 200 * kMs);
        EXPECT_EQ(p.onsets(0, second)[1], second);
    }
    // The word before ends as this one begins; sped up, its last 10 ms may be left out.
    for (const qint64 leftOut : {qint64(0), 10 * kMs}) {
        SCOPED_TRACE(leftOut);
        Played p;
        std::copy(p.source.begin() + qptrdiff(Played::kSecond), p.source.begin() + qptrdiff(Played::kSecond + 30 * kMs),
                  p.source.begin() + qptrdiff(Played::kSecond - 60 * kMs));
        p.play(Played::kFirst, 300 * kMs - leftOut);
        const qint64 second = p.at();
        p.play(Played::kSecond, 200 * kMs);
        // Lit 40 ms late, the copy in the word before lies nearer the highlight's search than the word.
        EXPECT_EQ(p.onsets(0, second + 40 * kMs)[1], second);
    }
}

// The word before's sound ends in a pause the play skips, and its last milliseconds sound
// like this word's opening: the word is heard after the word before's last 20 ms, not in them.
TEST(HeardOnsets, AWordIsNotHeardInTheLastSoundOfTheWordBefore) {
    Played p;
    const qint64 pause = 40 * kMs, alike = 15 * kMs, soundEnd = Played::kSecond - pause;
    std::fill(p.source.begin() + qptrdiff(soundEnd), p.source.begin() + qptrdiff(Played::kSecond), qint16(0));
    std::copy(p.source.begin() + qptrdiff(Played::kSecond), p.source.begin() + qptrdiff(Played::kSecond + alike),
              p.source.begin() + qptrdiff(soundEnd - alike));
    p.play(Played::kFirst, soundEnd - Played::kFirst);
    const qint64 second = p.at();
    p.play(Played::kSecond, 200 * kMs);
    EXPECT_EQ(p.onsets(0, second)[1], second);
}

// Two words open alike, and the stretcher keeps only the first 14 ms of the first one's
// opening: its opening plays likest where the next word's does, but that place, nearer the
// next word's highlight, is the next word's.
TEST(HeardOnsets, AnOpeningAlikeTheNextWordsIsHeardNearerItsOwnHighlight) {
    Played p;
    std::copy(p.source.begin() + qptrdiff(Played::kSecond), p.source.begin() + qptrdiff(Played::kSecond + 40 * kMs),
              p.source.begin() + qptrdiff(Played::kFirst));
    const qint64 first = p.at();
    p.play(Played::kFirst, 14 * kMs);
    p.play(Played::kFirst + 60 * kMs, 100 * kMs);
    const qint64 second = p.at();
    p.play(Played::kSecond, 200 * kMs);
    EXPECT_EQ(p.onsets(first, second), (std::vector<qint64>{first, second}));
}

// The word opens voiced, its first pitch period over and over, and the word before, pushed
// through past its last sound, plays its end back: a sound like the last 3 ms of one of this
// word's periods. There a window from one period less 3 ms into the opening plays whole, but
// the opening's first window plays 3 ms on: the word is heard there, where its own sound
// begins, not in the sound alike its later part.
TEST(HeardOnsets, ASoundAlikeALaterPartOfTheOpeningIsNotTheWord) {
    Played p;
    const qint64 period = 8 * kMs, alike = 3 * kMs, soundEnd = Played::kSecond - 40 * kMs;
    for (qint64 i = period; i < 50 * kMs; ++i) p.source[size_t(Played::kSecond + i)] = p.source[size_t(Played::kSecond + i % period)];
    std::fill(p.source.begin() + qptrdiff(soundEnd), p.source.begin() + qptrdiff(Played::kSecond), qint16(0));
    for (qint64 i = 0; i < alike; ++i) p.source[size_t(soundEnd - 1 - i)] = p.source[size_t(Played::kSecond + period - alike + i)];
    p.play(Played::kFirst, soundEnd - Played::kFirst);
    for (qint64 i = 0; i < alike; ++i) p.recorded.push_back(p.source[size_t(soundEnd - 1 - i)]);
    const qint64 second = p.at();
    p.play(Played::kSecond, 200 * kMs);
    EXPECT_EQ(p.onsets(0, second)[1], second);
}
