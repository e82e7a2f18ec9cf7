// Where the converter dates a word's first sound, checked on the samples it gave out.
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

// Tone words one after another, as the player feeds the stretcher a dictation's words, at half,
// normal and double speed: a steady tone plays the same a period away, so a piece of one may
// be found a period off, yet each word is dated where its opening (its first 10 ms) is first
// heard whole, found in what was played by cross-correlation: the first place whose 10 ms
// sound within 0.05 as much like the opening as those most like it, to 5 ms.
TEST(SpeechFirstHeard, EachToneWordIsDatedWhereItsOpeningIsFirstHeardWhole) {
    const double hertz[] = {350, 500, 700, 1000, 1400};
    constexpr int kWords = 60, kWordBytes = 2560, kOpening = 80, kFiveMs = 40;
    QByteArray input;
    for (int w = 0; w < kWords; ++w) input += audiotest::muLawTone(320, hertz[w % 5]);
    std::vector<qint16> source(size_t(input.size()));
    decodeMuLaw(reinterpret_cast<const quint8*>(input.constData()), int(input.size()), source.data());

    for (const qint16 speed : {200, 100, 50}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        ResetSpeech();
        SetSpeechSourceOffset(0);
        std::vector<qint16> output;
        std::vector<double> heard(kWords, -1);
        QByteArray out(32000, '\0');
        for (int at = 0; at < input.size(); at += 800) {
            qint32 size = qint32(out.size()), returned = 0, samples = 0;
            qint16 format = 0;
            ASSERT_EQ(ConvertSpeech(input.constData() + at, 800, SPEECH_INPUT_MULAW, out.data(), size, returned, samples, format, 100,
                                    speed),
                      0);
            for (qint32 i = 0; i < samples; ++i) output.push_back(qFromLittleEndian<qint16>(out.constData() + 2 * i));
            // As the clock asks: once what plays a word has been given out, while it is held.
            for (int w = 0; w < kWords; ++w)
                if (heard[size_t(w)] < 0 && SpeechSourceMap().outputAt(qint64(w) * kWordBytes) + 800 < double(output.size()))
                    heard[size_t(w)] = SpeechFirstHeard(qint64(w) * kWordBytes);
        }
        for (int w = 1; w < kWords - 1; ++w) {
            SCOPED_TRACE("word " + std::to_string(w) + " of " + std::to_string(hertz[w % 5]) + " Hz after " +
                         std::to_string(hertz[(w - 1) % 5]));
            ASSERT_GE(heard[size_t(w)], 0);
            const auto dated = qint64(std::lround(heard[size_t(w)]));
            const std::vector<qint16> opening(source.begin() + w * kWordBytes, source.begin() + w * kWordBytes + kOpening);
            double best = 0;
            for (qint64 p = dated - 4 * kFiveMs; p <= dated + 10 * kFiveMs; ++p) best = std::max(best, likeness(output, p, opening));
            qint64 first = dated - 4 * kFiveMs;
            while (likeness(output, first, opening) < best - 0.05) ++first;
            EXPECT_NEAR(double(dated), double(first), kFiveMs)
                << "likeness there " << likeness(output, dated, opening) << ", best " << best;
        }
    }
}
