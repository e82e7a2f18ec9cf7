// Where the converter begins each word, checked on the samples it gave out.
#include "Likeness.h"
#include "ToneFixture.h"

#include "platform/audio/MuLaw.h"
#include "platform/audio/SpeechRate.h"

#include <gtest/gtest.h>

#include <QtEndian>
#include <cmath>

using namespace audio;

namespace {

// How alike the output from `at` on and the word's opening sound; 0 where the output does
// not hold the whole opening there.
double likeness(const std::vector<qint16>& output, qint64 at, const std::vector<qint16>& opening) {
    if (at < 0 || at + qint64(opening.size()) > qint64(output.size())) return 0;
    return audiotest::likeness(output, at, opening, 0, qint64(opening.size()));
}

// Crossings of zero in samples [from, to): twice the tone's hertz per second.
int zeroCrossings(const std::vector<qint16>& samples, qint64 from, qint64 to) {
    int crossings = 0;
    for (qint64 i = std::max<qint64>(from, 1); i < to; ++i) crossings += (samples[size_t(i - 1)] < 0) != (samples[size_t(i)] < 0);
    return crossings;
}

// What the converter gives out, block by block, and the rest after the flush.
struct Played {
    std::vector<qint16> samples;
    QByteArray out = QByteArray(32000, '\0');
    qint32 convert(const char* block, qint32 bytes, qint16 speed) {
        qint32 size = qint32(out.size()), returned = 0, count = 0;
        qint16 format = 0;
        EXPECT_EQ(ConvertSpeech(block, bytes, SPEECH_INPUT_MULAW, out.data(), size, returned, count, format, 100, speed), 0);
        for (qint32 i = 0; i < count; ++i) samples.push_back(qFromLittleEndian<qint16>(out.constData() + 2 * i));
        return returned;
    }
    void flush(qint16 speed) {
        FlushSpeech();
        while (convert(nullptr, 0, speed) > 0) {
        }
    }
};

}  // namespace

// A word fed at twice normal speed ends in its own 20 ms of 440 Hz; the next word comes at half
// speed. The first word's tail is given out at its own speed, so its last 10 ms are its ending
// (about 9 crossings of zero), not the 1000 Hz before it that a slower tail stops in.
TEST(BeginSpeechWord, AWordsTailPlaysAtItsOwnSpeedWhenTheNextWordsDiffers) {
    const QByteArray first = audiotest::muLawTone(300, 1000) + audiotest::muLawTone(20, 440);
    const QByteArray second = audiotest::muLawTone(320, 700);
    ResetSpeech();
    SetSpeechSourceOffset(0);
    BeginSpeechWord(0, first.size());
    BeginSpeechWord(first.size(), second.size());
    Played played;
    // As the engine reads: a tenth of a second at a time, to the end of each word.
    for (const auto& [word, speed] : {std::pair{&first, 50}, {&second, 200}})
        for (int at = 0; at < word->size(); at += 800)
            played.convert(word->constData() + at, std::min<qint32>(800, qint32(word->size()) - at), qint16(speed));
    played.flush(200);
    const auto end = qint64(SpeechSourceMap().outputAt(first.size()));
    ASSERT_EQ(end, first.size() / 2) << "the first word as long as its speed says";
    const int crossings = zeroCrossings(played.samples, end - 80, end);
    EXPECT_GE(crossings, 6) << crossings;
    EXPECT_LE(crossings, 12) << crossings;
}

// Tone words one after another, each begun where it starts, at half, normal and double speed,
// fed in blocks that do not keep to the words: the source map puts each word where its first
// sample is given out, its opening (its first 10 ms) plays there as it is, and nowhere before
// (found in what was played by cross-correlation, 0.99 or more, in the 20 ms before). The
// cuts lose and add nothing: each word lasts as long as the speed says.
TEST(BeginSpeechWord, EachWordIsHeardFromItsOwnFirstSampleWhereTheSourceMapPutsIt) {
    const double hertz[] = {350, 500, 700, 1000, 1400};
    constexpr int kWords = 60, kWordBytes = 2560, kOpening = 80, kOneMs = 8;
    QByteArray input;
    for (int w = 0; w < kWords; ++w) input += audiotest::muLawTone(320, hertz[w % 5]);
    std::vector<qint16> source(size_t(input.size()));
    decodeMuLaw(reinterpret_cast<const quint8*>(input.constData()), int(input.size()), source.data());

    for (const qint16 speed : {200, 100, 50}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        ResetSpeech();
        SetSpeechSourceOffset(0);
        for (int w = 1; w < kWords; ++w) BeginSpeechWord(qint64(w) * kWordBytes, kWordBytes);
        Played played;
        for (int at = 0; at < input.size(); at += 800) played.convert(input.constData() + at, 800, speed);
        played.flush(speed);
        const std::vector<qint16>& output = played.samples;
        EXPECT_EQ(double(output.size()), double(input.size()) * speed / 100);

        for (int w = 1; w < kWords; ++w) {
            SCOPED_TRACE("word " + std::to_string(w) + " of " + std::to_string(hertz[w % 5]) + " Hz after " +
                         std::to_string(hertz[(w - 1) % 5]));
            const double heard = SpeechSourceMap().outputAt(qint64(w) * kWordBytes);
            ASSERT_EQ(heard, std::round(heard)) << "a sample given out";
            const auto dated = qint64(heard);
            const std::vector<qint16> opening(source.begin() + w * kWordBytes, source.begin() + w * kWordBytes + kOpening);
            EXPECT_EQ(heard, double(w * kWordBytes) * speed / 100) << "each word as long as the speed says";
            EXPECT_GT(likeness(output, dated, opening), 0.999) << "the opening as it is";
            qint64 first = dated - 20 * kOneMs;
            while (first < dated && likeness(output, first, opening) < 0.99) ++first;
            EXPECT_EQ(first, dated) << "the opening played before, likeness there " << likeness(output, first, opening);
        }
    }
}
