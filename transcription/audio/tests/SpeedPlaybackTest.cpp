// Tone words played at every speed through the file output, measured from what it
// recorded: the length, every word complete at its own pitch, the silence never heard,
// and each highlight on the word whose first sound is being heard.
#include "EngineFixture.h"
#include "HeardOnsets.h"
#include "SpeechOnsets.h"
#include "ToneWords.h"

#include "transcription/audio/PlayerState.h"
#include "transcription/audio/SpeedProbeWalList.h"
#include "transcription/audio/cWordAudioInfo.h"
#include "transcription/audio/modWavePlayer.h"

#include "platform/audio/MuLaw.h"
#include "platform/audio/WaveFormat.h"

using namespace enginetest;
using namespace modWavePlayer;
using tonewords::ToneWord;

namespace {

const std::vector<ToneWord> words{{"alpha", 0.00, 0.40, 350},   {"bravo", 0.40, 0.70, 500},
                                  {"<sil>", 0.70, 0.90, 2400, -2}, {"charlie", 0.90, 1.40, 700},
                                  {"delta", 1.40, 2.00, 1000}};

// The frames in a hundredth of a second of the word alignment, by the engine's bytes per second.
qint64 framesPerHundredth(const audio::WAVEFORMATEX& format) {
    return modWavePlayer::BytesPerSecond(qint32(format.nAvgBytesPerSec)) / 100 / std::max<audio::WORD>(format.nBlockAlign, 1);
}

// The tone words in that format as the player decodes them for the stretcher.
std::vector<qint16> decoded(const audio::WAVEFORMATEX& format) {
    const QByteArray wave = tonewords::waveFile(words, format);
    std::vector<qint16> samples(static_cast<size_t>((wave.size() - 44) / format.nBlockAlign), 0);
    audio::decodeToMono(format, reinterpret_cast<const quint8*>(wave.constData()) + 44, int(samples.size()), samples.data());
    return samples;
}

double playedSeconds() {
    double seconds = 0;
    for (const ToneWord& w : words) seconds += w.played() ? w.end - w.start : 0;
    return seconds;
}

struct ToneEngine : Engine {
    std::vector<audio::DWORD> highlightTicks;
    SpeedProbe::WalFile* reader = nullptr;

    // Opens the tone words in that format, at the first word, with speed control on.
    void openTones(const audio::WAVEFORMATEX& format, qint16 speed) {
        session->audioControl = true;
        session->speed = speed;
        auto opened = openWithReader(tonewords::waveFile(words, format), tonewords::walText(words));
        ASSERT_TRUE(opened);
        reader = static_cast<SpeedProbeWalList&>(*opened).walFile().get();
        reader->SetToFirstVisible();
        player.SetOffset(reader->CurrentAudioOffset() / format.nBlockAlign);
        highlight->onHighlight = [this] { highlightTicks.push_back(win::GetTickCount()); };
    }
    // As the session resumes: from the current word's position.
    void resume() {
        player.SetOffset(reader->CurrentAudioOffset() / state().OriginalWaveFormatStruct.nBlockAlign);
        player.StartPlay();
    }
    tonewords::Recording recording() {
        CloseFile();
        return tonewords::readRecording(sinkPath());
    }
};

using SpeedPlayback = ToneEngine;

TEST_F(SpeedPlayback, EveryFormatPlaysWholeAtEverySpeedWithTheHighlightOnTheWordHeard) {
    using tonewords::format;
    using namespace audio;
    const struct {
        const char* name;
        WAVEFORMATEX format;
    } formats[] = {
        {"mu-law 8000", format(WAVE_FORMAT_MULAW, 8, 1, 8000)},
        {"16-bit PCM 8000", format(WAVE_FORMAT_PCM, 16, 1, 8000)},
        {"mu-law 11025", format(WAVE_FORMAT_MULAW, 8, 1, 11025)},
        {"A-law 16000", format(WAVE_FORMAT_ALAW, 8, 1, 16000)},
        {"8-bit PCM stereo 11025", format(WAVE_FORMAT_PCM, 8, 2, 11025)},
        {"16-bit PCM 22050", format(WAVE_FORMAT_PCM, 16, 1, 22050)},
        {"16-bit PCM stereo 8000", format(WAVE_FORMAT_PCM, 16, 2, 8000)},
        {"mu-law 44100", format(WAVE_FORMAT_MULAW, 8, 1, 44100)},
        // Half a second of output past 16 bits of bytes.
        {"16-bit PCM 44100", format(WAVE_FORMAT_PCM, 16, 1, 44100)},
        {"16-bit PCM stereo 22050", format(WAVE_FORMAT_PCM, 16, 2, 22050)},
        {"8-bit PCM stereo 22050", format(WAVE_FORMAT_PCM, 8, 2, 22050)},
    };
    for (const auto& f : formats) {
        for (const qint16 speed : {50, 100, 150, 200}) {
            SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(speed));
            session->stopped = 0;
            highlightTicks.clear();
            openTones(f.format, speed);
            player.StartPlay();
            ASSERT_TRUE(prompts.shown().empty()) << prompts.shown().front().text.toStdString();
            playToTheEnd();
            ASSERT_EQ(session->stopped, 1);
            EXPECT_EQ(session->endOfAudio, 1);
            const tonewords::Recording r = recording();
            ASSERT_EQ(r.rate, f.format.nSamplesPerSec);

            const double tempo = 100.0 / speed;
            EXPECT_NEAR(double(r.samples.size()), playedSeconds() * r.rate / tempo, 0.01 * playedSeconds() * r.rate / tempo);
            const auto sounded = tonewords::measure(r.samples, r.rate, words);
            for (size_t w = 0; w < words.size(); ++w) {
                SCOPED_TRACE(words[w].text);
                if (!words[w].played()) {
                    EXPECT_LT(sounded[w].first, 0) << "a skipped silence was heard";
                    continue;
                }
                ASSERT_GE(sounded[w].first, 0);
                EXPECT_NEAR(sounded[w].hertz, words[w].hertz, 0.02 * words[w].hertz);
            }
            // The last word to the end of the play, and the play to the end of the word: it
            // sounds in the last 10 ms window and loses no more than the stretcher's lag.
            EXPECT_GE(sounded.back().last, qint64(r.samples.size()) - qint64(r.rate) / 100);
            const double lastMs = double(sounded.back().last - sounded.back().first) * 1000.0 / r.rate;
            EXPECT_GE(lastMs, (words.back().end - words.back().start) * 1000.0 / tempo - 20.0);
            // Each word lit where a listener first hears it, from where the player reads the
            // word's start.
            std::vector<qint64> starts;
            for (const tonewords::AlignedWord& w : tonewords::alignment(tonewords::walText(words), framesPerHundredth(f.format)))
                if (w.action != -2) starts.push_back(w.from);
            const tonewords::HighlightError e = tonewords::highlightErrorByEar(r, decoded(f.format), starts, highlightTicks);
            EXPECT_EQ(e.count, 4);
            EXPECT_EQ(highlightTicks.size(), 4u);
            EXPECT_LE(e.worst, 5.0) << "mean " << e.mean;
            session->endOfAudio = 0;
        }
    }
}

// Speech, whose pauses and overlaps the stretcher takes unevenly: at half, normal and
// double speed, and with the words' own speeds, every sample of the range is played, to
// the last word's last sound, and every word is lit within 5 ms of where a listener first
// hears it.
TEST_F(SpeedPlayback, TheSampleDictationsSpeechIsLitAtEachWordsFirstSoundAtEverySpeed) {
    const Dictation* d = generatedDictation();
    if (!d) GTEST_SKIP() << "the sample generator cannot run here";
    std::vector<qint16> source(size_t(d->codes.size()));
    audio::decodeMuLaw(reinterpret_cast<const quint8*>(d->codes.constData()), int(d->codes.size()), source.data());
    size_t first = 0;
    while (!d->words[first].visible() || d->words[first].length <= 0) ++first;
    const struct {
        qint16 percent;
        bool ownSpeeds;  // the words' speed factors kept
    } cases[] = {{50, false}, {100, false}, {200, false}, {100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + (c.ownSpeeds ? "% with the words' own speeds" : "%"));
        std::vector<Word> words = d->words;
        if (!c.ownSpeeds)
            for (Word& w : words) w.speedFactor = 0;
        // The samples each word plays for, at the speed the player gives it.
        cWordAudioInfo speeds;
        speeds.setDefaultAudioSpeed(qint16(10000 / c.percent));
        const auto playedLength = [&](const Word& w) {
            speeds.setAudioSpeedFactor(w.speedFactor);
            return w.action == -2 ? 0.0 : w.length * speeds.AdjustedAudioSpeed() / 100.0;
        };
        double played = 0;
        for (size_t i = first; i < words.size(); ++i) played += playedLength(words[i]);

        session->stopped = 0;
        session->audioControl = true;
        session->speed = qint16(10000 / c.percent);
        highlightTicks.clear();
        highlight->highlighted.clear();
        ASSERT_TRUE(open(waveFile(muLawFormat(), d->codes), words));
        list->current = qint32(first);
        player.SetOffset(words[first].start);
        highlight->onHighlight = [this] { highlightTicks.push_back(win::GetTickCount()); };
        player.StartPlay();
        playToTheEnd();
        ASSERT_EQ(session->stopped, 1);
        const tonewords::Recording r = recording();

        EXPECT_NEAR(double(r.samples.size()), played, 0.005 * played);
        // The last word's last sound is heard, at the end (its own trailing quiet after it).
        const Word& last = words[words.size() - 2];
        qint64 lastLoud = last.start + last.length - 1;
        while (lastLoud > last.start && std::abs(source[size_t(lastLoud)]) < 400) --lastLoud;
        const std::vector<tonewords::PlayedPiece> pieces = tonewords::playedPieces(r.samples, source, r.rate);
        const qint64 size = qint64(r.samples.size()), tail = last.start + last.length - (lastLoud - 320);
        const qint64 heardTail = tonewords::firstHeard(pieces, lastLoud - 320);
        ASSERT_GE(heardTail, 0);
        EXPECT_NEAR(double(heardTail), size - playedLength(last) * tail / last.length, 8 * 15) << "the tail plays last";

        std::vector<qint64> starts;
        for (const qint32 index : highlight->highlighted) starts.push_back(words[size_t(index)].start);
        EXPECT_EQ(starts.size(), size_t(std::count_if(words.begin() + qptrdiff(first), words.end(), [](const Word& w) {
                      return w.visible() && w.length > 0;
                  })));
        const tonewords::HighlightError e = tonewords::highlightErrorByEar(r, source, starts, highlightTicks);
        EXPECT_EQ(e.count, qint32(starts.size())) << "every lit word is heard";
        EXPECT_LE(e.worst, 5.0) << "mean " << e.mean;
    }
}

// The player's thread held up for an output period at a time (the clock moves on and no timer
// fires), and each refill holding it up as long: a word that fell due meanwhile is lit as soon
// as the thread runs again, before the buffer that came back is refilled. Taken at the refill's
// write, its light would come that output period later, after a report that already heard it.
TEST_F(SpeedPlayback, AWordThatFellDueWhileThePlayerWasHeldUpIsLitBeforeTheRefill) {
    openTones(tonewords::format(audio::WAVE_FORMAT_MULAW, 8, 1, 8000), 200);
    QList<qint64> heardAtReports;
    QList<qsizetype> reportsAtLights;
    session->onReport = [&] {
        heardAtReports << HeardOffset();
        clock.stall(100);
    };
    highlight->onHighlight = [&] { reportsAtLights << heardAtReports.size(); };
    player.StartPlay();
    for (int t = 0; t < 120000 && session->stopped == 0; t += 10) {
        clock.stall(100);
        run(10);
    }
    ASSERT_EQ(session->stopped, 1);
    ASSERT_EQ(highlight->highlighted.size(), 4);
    for (qsizetype i = 0; i < highlight->highlighted.size(); ++i) {
        reader->SetCurrentWalRecord(highlight->highlighted[i]);
        const qint64 start = reader->CurrentAudioOffset();
        SCOPED_TRACE(reader->CurrentWord().toStdString());
        for (qsizetype r = 0; r < reportsAtLights[i]; ++r) EXPECT_LT(heardAtReports[r], start) << "report " << r;
    }
}

// A seek during play: the device and the converter forget what they hold, so what is
// heard after it starts at the new position.
TEST_F(SpeedPlayback, ASeekDuringPlayHearsNothingFromBeforeIt) {
    const audio::WAVEFORMATEX format = tonewords::format(audio::WAVE_FORMAT_MULAW, 8, 1, 8000);
    openTones(format, 100);
    player.StartPlay();
    run(150);  // in alpha, bravo read and queued
    ASSERT_EQ(highlightTicks.size(), 1u);
    const qint32 charlie = 900 * 8;
    reader->SetToOffset(charlie, 0);
    ASSERT_EQ(reader->CurrentAudioOffset(), charlie);
    player.SetOffset(charlie);
    playToTheEnd();
    const tonewords::Recording r = recording();
    ASSERT_GT(r.afterLastReset, 0u);
    const std::vector<qint16> after(r.samples.begin() + qptrdiff(r.afterLastReset), r.samples.end());
    const auto sounded = tonewords::measure(after, r.rate, words);
    EXPECT_LT(sounded[0].first, 0) << "alpha after the seek";
    EXPECT_LT(sounded[1].first, 0) << "bravo after the seek";
    EXPECT_NEAR(double(sounded[3].first), 0, 0.02 * r.rate) << "charlie is heard first";
    EXPECT_NEAR(double(after.size()), 1.1 * r.rate, 0.01 * 1.1 * r.rate) << "charlie and delta, whole";
    EXPECT_EQ(highlightTicks.size(), 3u) << "alpha, then charlie and delta";
}

// A pause keeps what was read but not heard: the resume goes on from the sound that was
// being heard, so nothing of the word is lost beyond the clock's 20 ms and the measure's
// few (and at most its first 500 bytes repeated).
TEST_F(SpeedPlayback, APauseKeepsTheUnheardForTheResume) {
    for (const qint16 speed : {50, 200}) {
        SCOPED_TRACE(speed);
        session->stopped = 0;
        openTones(tonewords::format(audio::WAVE_FORMAT_MULAW, 8, 1, 8000), speed);
        player.StartPlay();
        run(int(550 * speed / 100));  // in bravo, with later words read
        player.StopWavePlayer();
        run(20);
        ASSERT_EQ(session->stopped, 1);
        const qint32 heard = CurOffset();
        EXPECT_GT(heard, 400 * 8);
        EXPECT_LT(heard, 700 * 8);
        session->stopped = 0;
        resume();
        playToTheEnd();
        ASSERT_EQ(session->stopped, 1);
        const tonewords::Recording r = recording();
        const auto sounded = tonewords::measure(r.samples, r.rate, words);
        const double tempo = 100.0 / speed;
        const double bravoMs = double(sounded[1].last - sounded[1].first) * 1000.0 / r.rate;
        EXPECT_GE(bravoMs, 300 / tempo - 25);
        EXPECT_LE(bravoMs, (300 + 62.5) / tempo + 25);
        for (const size_t w : {3, 4}) {
            const double ms = double(sounded[w].last - sounded[w].first) * 1000.0 / r.rate;
            EXPECT_GE(ms, (words[w].end - words[w].start) * 1000.0 / tempo - 20) << words[w].text;
        }
    }
}

}  // namespace
