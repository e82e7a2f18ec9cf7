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

}  // namespace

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
        std::vector<qint16> output;
        QByteArray out(32000, '\0');
        const auto collect = [&](const char* block, qint32 bytes) {
            qint32 size = qint32(out.size()), returned = 0, samples = 0;
            qint16 format = 0;
            EXPECT_EQ(ConvertSpeech(block, bytes, SPEECH_INPUT_MULAW, out.data(), size, returned, samples, format, 100, speed), 0);
            for (qint32 i = 0; i < samples; ++i) output.push_back(qFromLittleEndian<qint16>(out.constData() + 2 * i));
            return returned;
        };
        for (int at = 0; at < input.size(); at += 800) collect(input.constData() + at, 800);
        FlushSpeech();
        while (collect(nullptr, 0) > 0) {
        }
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
