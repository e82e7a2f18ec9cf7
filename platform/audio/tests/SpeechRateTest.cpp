#include "ToneFixture.h"

#include "platform/audio/SpeechRate.h"

#include <gtest/gtest.h>

#include <QtEndian>
#include <cmath>

using namespace audio;

namespace {

struct Conversion {
    qint64 samples = 0;
    int largest = 0;  // bytes of the largest single answer
    double peak = 0;
    QByteArray pcm;
};

// Feeds the bytes in blocks of blockBytes into an output block of capacity bytes.
Conversion convert(const QByteArray& input, int blockBytes, qint32 capacity, qint16 speed, qint16 volume = 100,
                   qint32 kind = SPEECH_INPUT_MULAW) {
    ResetSpeech();
    Conversion run;
    QByteArray out(capacity + 64, '\xAB');  // the guard bytes past the capacity must stay
    for (int at = 0; at < input.size(); at += blockBytes) {
        const QByteArray block = input.mid(at, blockBytes);
        qint32 size = capacity, returned = -1, samples = -1;
        qint16 format = -1;
        EXPECT_EQ(ConvertSpeech(block.constData(), qint32(block.size()), kind, out.data(), size, returned,
                                samples, format, volume, speed),
                  0);
        EXPECT_EQ(size, capacity) << "the capacity is not written";
        EXPECT_LE(returned, capacity);
        EXPECT_EQ(returned, samples * 2);
        EXPECT_EQ(format, 1);
        EXPECT_EQ(out.right(64), QByteArray(64, '\xAB'));
        run.samples += samples;
        run.largest = std::max<int>(run.largest, returned);
        run.pcm.append(out.constData(), returned);
    }
    for (int i = 0; i + 1 < run.pcm.size(); i += 2)
        run.peak = std::max(run.peak, std::abs(double(qFromLittleEndian<qint16>(run.pcm.constData() + i))));
    return run;
}

// The speed is the length played in percent of the recording's: 200 is half speed.
TEST(SpeechRate, AOneSecondToneLastsAsLongAsTheSpeedSaysAndNeverOverrunsTheCapacity) {
    const QByteArray tone = audiotest::muLawTone(1000);
    for (const auto& [speed, seconds] : {std::pair{50, 0.5}, {100, 1.0}, {200, 2.0}, {250, 2.5}}) {
        const Conversion run = convert(tone, 800, 4000, qint16(speed));
        // What is still held back is latency, counted in input samples at this speed.
        const double heard = (run.samples + SpeechLatencySamples() * speed / 100.0) / 8000.0;
        EXPECT_NEAR(heard, seconds, 0.03 * seconds) << "speed " << speed;
        EXPECT_NEAR(run.samples / 8000.0, seconds, 0.2 * seconds) << "speed " << speed;
        EXPECT_LE(run.largest, 4000);
    }
    // 16-bit input: a tenth of a second is 1600 bytes.
    const std::vector<qint16> samples = audiotest::pcmTone(8000);
    QByteArray pcm(int(samples.size() * 2), Qt::Uninitialized);
    for (size_t i = 0; i < samples.size(); ++i) qToLittleEndian(samples[i], pcm.data() + 2 * i);
    const Conversion run = convert(pcm, 1600, 8000, 100, 100, SPEECH_INPUT_PCM16);
    EXPECT_NEAR((run.samples + SpeechLatencySamples()) / 8000.0, 1.0, 0.03);
}

// At the end of a range the flush gives out what the stretcher holds: the whole range at
// the speed's length, in every coding and channel count, with the source of each sample.
TEST(SpeechRate, AFlushGivesTheWholeRangeAtTheSpeedsLength) {
    const QByteArray mono = audiotest::muLawTone(1000);
    QByteArray stereo;
    for (const char code : mono) stereo.append(code).append(code);
    for (const auto& [channels, speed] : {std::pair{1, 50}, {1, 100}, {1, 200}, {2, 100}, {2, 150}}) {
        SCOPED_TRACE(std::to_string(channels) + " channels at " + std::to_string(speed));
        ConfigureSpeech(8000, WORD(channels));
        const QByteArray& input = channels == 1 ? mono : stereo;
        const int block = 800 * channels;
        Conversion run = convert(input, block, 8000, qint16(speed));
        FlushSpeech();
        QByteArray out(8000, '\0');
        for (;;) {
            qint32 size = 8000, returned = 0, samples = 0;
            qint16 format = 0;
            ConvertSpeech(nullptr, 0, SPEECH_INPUT_MULAW, out.data(), size, returned, samples, format, 100, qint16(speed));
            if (!returned) break;
            run.samples += samples;
        }
        EXPECT_EQ(SpeechPendingSamples(), 0);
        const double expected = 8000.0 * speed / 100;
        EXPECT_NEAR(double(run.samples), expected, 0.01 * expected);
        // The output ends where the input's last frame is heard, and the map with it.
        EXPECT_NEAR(SpeechSourceMap().length(), double(run.samples), 1.0);
        EXPECT_LE(SpeechSourceMap().sourceAt(double(run.samples)), qint64(input.size()));
        EXPECT_GE(SpeechSourceMap().sourceAt(double(run.samples)), qint64(input.size()) - 8 * channels);
    }
    ConfigureSpeech(8000, 1);
}

TEST(SpeechRate, AboveTwoHundredFiftyTheOutputOutgrowsTheEnginesBlockAndWaits) {
    // Five output bytes for each input byte hold 2.5 samples; at 300 three are made.
    const Conversion run = convert(audiotest::muLawTone(1000), 800, 4000, 300);
    EXPECT_EQ(run.largest, 4000);
    EXPECT_GE(run.samples, 9 * 2000);
    EXPECT_NEAR((run.samples + SpeechLatencySamples() * 3.0) / 8000.0, 3.0, 0.1);
}

TEST(SpeechRate, WhatDoesNotFitComesFirstInTheNextCall) {
    const QByteArray tone = audiotest::muLawTone(1000);
    const Conversion roomy = convert(tone, 800, 8000, 200);
    Conversion tight = convert(tone, 800, 1000, 200);
    EXPECT_EQ(tight.largest, 1000);
    // Empty calls collect the rest.
    QByteArray out(1000, '\0');
    for (int i = 0; i < 100; ++i) {
        qint32 size = 1000, returned = 0, samples = 0;
        qint16 format = 0;
        ConvertSpeech(nullptr, 0, SPEECH_INPUT_MULAW, out.data(), size, returned, samples, format, 100, 200);
        if (!returned) break;
        tight.pcm.append(out.constData(), returned);
    }
    EXPECT_EQ(tight.pcm, roomy.pcm);
}

TEST(SpeechRate, NoOutputYetTakesNothingSoTheSameBytesCanComeAgain) {
    const QByteArray tone = audiotest::muLawTone(200);
    const Conversion whole = convert(tone.left(880), 880, 8000, 100);
    ResetSpeech();
    QByteArray out(8000, '\0');
    qint32 size = 8000, returned = -1, samples = 0;
    qint16 format = 0;
    ASSERT_EQ(ConvertSpeech(tone.constData(), 80, SPEECH_INPUT_MULAW, out.data(), size, returned, samples, format, 100, 100), 0);
    EXPECT_EQ(returned, 0);
    // The engine reads the short tail again together with the next word.
    ConvertSpeech(tone.constData(), 880, SPEECH_INPUT_MULAW, out.data(), size, returned, samples, format, 100, 100);
    EXPECT_EQ(out.left(returned), whole.pcm);

    // Mid-stream, a short block (silence, as much of it is alike) that gives nothing yet
    // is taken once when it comes again with the next word.
    const QByteArray quiet(1600, '\xFF');
    const auto feed = [&](const QByteArray& block) {
        qint32 capacity = 8000;
        ConvertSpeech(block.constData(), qint32(block.size()), SPEECH_INPUT_MULAW, out.data(), capacity, returned, samples,
                      format, 100, 34);
        return out.left(returned);
    };
    ResetSpeech();
    QByteArray straight = feed(quiet) + feed(quiet.left(1600));
    ResetSpeech();
    QByteArray again = feed(quiet);
    ASSERT_EQ(feed(quiet.left(10)), QByteArray());
    again += feed(quiet.left(1600));
    EXPECT_EQ(again.size(), straight.size());
}

TEST(SpeechRate, VolumeIsInPercentAndSpeedsAreBounded) {
    const QByteArray tone = audiotest::muLawTone(500);
    const Conversion full = convert(tone, 800, 4000, 100);
    const Conversion half = convert(tone, 800, 4000, 100, 50);
    EXPECT_NEAR(half.peak / full.peak, 0.5, 0.02);
    EXPECT_EQ(convert(tone, 800, 4000, 100, 0).peak, 0);
    // Far too loud: held to the 16-bit range at both ends, not wrapped round.
    const QByteArray loud = convert(tone, 800, 4000, 100, 3000).pcm;
    qint16 lowest = 0, highest = 0;
    for (int i = 0; i + 1 < loud.size(); i += 2) {
        const qint16 sample = qFromLittleEndian<qint16>(loud.constData() + i);
        lowest = std::min(lowest, sample);
        highest = std::max(highest, sample);
    }
    EXPECT_EQ(lowest, -32768);
    EXPECT_EQ(highest, 32767);
    EXPECT_EQ(convert(tone, 800, 8000, 1000).pcm, convert(tone, 800, 8000, 300).pcm);
    EXPECT_EQ(convert(tone, 800, 4000, 5).pcm, convert(tone, 800, 4000, 20).pcm);
    QByteArray out(10, '\0');
    qint32 size = 10, returned = 0, samples = 0;
    qint16 format = 0;
    EXPECT_EQ(ConvertSpeech(nullptr, 5, SPEECH_INPUT_MULAW, out.data(), size, returned, samples, format, 100, 100), -1);
}

}  // namespace
