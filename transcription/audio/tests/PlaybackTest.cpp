// Playing a dictation through the paced device and the file sink, word by word.
#include "EngineFixture.h"

#include "platform/audio/Clock.h"
#include "platform/audio/MuLaw.h"
#include "platform/audio/OutputBackend.h"
#include "platform/audio/SpeechRate.h"
#include "platform/audio/WaveOut.h"
#include "transcription/audio/PlayerState.h"
#include "transcription/audio/modWavePlayer.h"

#include <QCoreApplication>

#include <cmath>
#include <map>

using namespace enginetest;
using namespace modWavePlayer;

namespace {

// The read positions at which the buffers of the words from the first to play end:
// one per buffer, each stopping at the buffer size or the end of its word; then the end
// of the last record (a last silence skipped), reported when the play has been heard.
QList<qint32> expectedReports(const std::vector<Word>& words, qint32 first, qint32 bufferSize) {
    QList<qint32> ends;
    for (size_t i = size_t(first); i < words.size(); ++i) {
        const Word& w = words[i];
        if (w.action == -2 || w.length <= 0) continue;
        for (qint32 at = w.start; at < w.start + w.length; at += bufferSize) ends << std::min(at + bufferSize, w.start + w.length);
    }
    if (!ends.isEmpty()) ends << words.back().start + words.back().length;
    return ends;
}

qint32 firstToPlay(const std::vector<Word>& words) {
    qint32 i = 0;
    while (!words[size_t(i)].visible()) ++i;
    return i;
}

using Playback = Engine;

TEST_F(Playback, AGeneratedDictationPlaysWordByWordWithoutItsSilences) {
    const Dictation* d = generatedDictation();
    if (!d) GTEST_SKIP() << "the sample generator cannot run here";
    ASSERT_TRUE(open(waveFile(muLawFormat(), d->codes), d->words));
    highlight->reports = nullptr;
    int reports = 0;
    session->onReport = [&] { ++reports; };
    highlight->reports = &reports;
    const qint32 first = firstToPlay(d->words);

    player.StartPlay();
    playToTheEnd();
    const QList<qint32> expected = expectedReports(d->words, first, 800);
    EXPECT_EQ(session->positions, expected);
    EXPECT_EQ(session->endOfAudio, 1);
    EXPECT_EQ(session->stopped, 1);
    EXPECT_TRUE(session->queueEmptyAtStop);
    EXPECT_EQ(state().m_nBuffersInQueue, 0);

    // Every visible word with audio is highlighted once, in order; the first as play starts.
    QList<qint32> visible;
    for (size_t i = size_t(first); i < d->words.size(); ++i)
        if (d->words[i].visible() && d->words[i].length > 0) visible << qint32(i);
    EXPECT_EQ(highlight->highlighted, visible);
    ASSERT_GE(highlight->reportsBefore.size(), 2);
    EXPECT_EQ(highlight->reportsBefore[0], 0);
    // What the player reports follows what is heard: never ahead of the read, never back.
    ASSERT_EQ(session->heard.size(), session->positions.size());
    for (qsizetype i = 0; i < session->heard.size(); ++i) {
        EXPECT_LE(session->heard[i], session->positions[i]);
        if (i > 0) { EXPECT_GE(session->heard[i], session->heard[i - 1]); }
    }

    CloseFile();
    std::vector<qint16> heard;
    for (size_t i = size_t(first); i < d->words.size(); ++i) {
        const Word& w = d->words[i];
        if (w.action == -2 || w.length <= 0) continue;
        std::vector<qint16> pcm(size_t(w.length));
        audio::decodeMuLaw(reinterpret_cast<const quint8*>(d->codes.constData()) + w.start, w.length, pcm.data());
        heard.insert(heard.end(), pcm.begin(), pcm.end());
    }
    EXPECT_EQ(sinkSamples(), heard);
}

// What the device has played when the highlight moves: the samples of every word before
// it, so the word's first sound is what is heard.
TEST_F(Playback, TheHighlightMovesWhenTheWordsFirstSoundIsHeard) {
    const Dictation* d = generatedDictation();
    if (!d) GTEST_SKIP() << "the sample generator cannot run here";
    ASSERT_TRUE(open(waveFile(muLawFormat(), d->codes), d->words));
    QList<qint64> heardAt;
    highlight->onHighlight = [&] {
        audio::MMTIME time;
        time.wType = audio::TIME_SAMPLES;
        ASSERT_EQ(audio::waveOutGetPosition(state().m_hWaveOut, &time, sizeof time), audio::MMSYSERR_NOERROR);
        heardAt << time.value;
    };
    const size_t first = size_t(firstToPlay(d->words));
    player.StartPlay();
    playToTheEnd();
    highlight->onHighlight = {};
    const std::vector<qint64> due = highlightDue(d->words, first);
    ASSERT_EQ(heardAt.size(), highlight->highlighted.size());
    ASSERT_GT(heardAt.size(), 20);
    // One sample a byte: within 2 ms.
    for (qsizetype i = 0; i < heardAt.size(); ++i)
        EXPECT_NEAR(double(heardAt[i]), double(due[size_t(highlight->highlighted[i])]), 16.0)
            << d->words[size_t(highlight->highlighted[i])].text.toStdString();
}

TEST_F(Playback, AStopMidPlayTakesEveryBufferBackAndTellsTheSessionOnce) {
    const QByteArray tone(16000, char(0x20));
    ASSERT_TRUE(open(waveFile(muLawFormat(), tone), {{"one", 0, 8000}, {"two", 8000, 8000}}));
    player.StartPlay();
    run(300);
    ASSERT_GT(session->positions.size(), 5);
    player.StopWavePlayer();
    EXPECT_EQ(session->timerDisabled, 1);
    EXPECT_TRUE(state().m_bReset) << "taken up by the next message to the window";
    run(50);
    EXPECT_EQ(session->stopped, 1);
    EXPECT_EQ(session->endOfAudio, 0);
    EXPECT_FALSE(PlayerStopped());
    EXPECT_EQ(state().m_nBuffersInQueue, 0);
    for (const auto& h : state().OutputDeviceHeaders) EXPECT_FALSE(h.dwFlags & (audio::WHDR_PREPARED | audio::WHDR_INQUEUE));
    run(500);
    EXPECT_EQ(session->stopped, 1);
}

TEST_F(Playback, AStopBeforeThePrimersAreHandledReleasesAllFive) {
    ASSERT_TRUE(open(waveFile(muLawFormat(), QByteArray(8000, char(0x20))), {{"one", 0, 8000}}));
    ASSERT_TRUE(Play());
    EXPECT_EQ(state().m_nBuffersInQueue, 5);
    EXPECT_TRUE(Play()) << "playing already";
    StopPlay();
    EXPECT_TRUE(Play()) << "the stop has not been taken up yet";
    run(20);
    EXPECT_EQ(session->stopped, 1);
    EXPECT_TRUE(session->positions.isEmpty());
    EXPECT_FALSE(PlayerStopped());
}

// The session's speed is the length in percent: at 200 speech plays at half speed and
// takes about twice the samples, at 50 twice as fast and about half.
TEST_F(Playback, SpeedsOfTwoHundredAndFiftyTakeTwiceAndHalfTheAudio) {
    session->audioControl = true;
    QByteArray speech(24000, 0);
    for (int i = 0; i < speech.size(); ++i) speech[i] = char(audio::linearToMuLaw(qint16(8000 * std::sin(i * 0.07) * std::sin(i * 0.001))));
    std::map<int, size_t> samples;
    for (int speed : {100, 50, 200}) {
        SCOPED_TRACE(speed);
        session->speed = qint16(speed);
        session->stopped = 0;
        ASSERT_TRUE(open(waveFile(muLawFormat(), speech), {{"a", 0, 12000}, {"b", 12000, 12000}}));
        audio::ResetSpeech();
        player.StartPlay();
        playToTheEnd();
        ASSERT_EQ(session->stopped, 1);
        CloseFile();
        samples[speed] = sinkSamples().size();
    }
    EXPECT_NEAR(double(samples[200]) / samples[100], 2.0, 0.25);
    EXPECT_NEAR(double(samples[50]) / samples[100], 0.5, 0.1);
}

TEST_F(Playback, DeviceErrorsAtTheOpenGiveTheirBoxesAndTheNextPlayTriesAgain) {
    ASSERT_TRUE(open(waveFile(muLawFormat(), QByteArray(800, char(0x20))), {{"one", 0, 800}}));
    audio::WaveOutFaults faults;
    const QString badDevice = badDeviceText();
    EXPECT_TRUE(badDevice.startsWith("Quillon is currently unable to play audio on this computer.  Please ensure that your "
                                     "audio software is properly installed"));
    for (audio::MMRESULT error : {audio::MMSYSERR_ALLOCATED, audio::MMSYSERR_BADDEVICEID, audio::WAVERR_BADFORMAT}) {
        faults.failOpen(error);
        EXPECT_FALSE(Play()) << error;
    }
    const auto& shown = prompts.shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, "Your computer's audio player is currently playing other audio.  Please either turn the other "
                             "audio off or wait until it completes.");
    EXPECT_EQ(shown[0].title, "Quillon");
    EXPECT_EQ(shown[1].text, badDevice);
    EXPECT_TRUE(shown[2].text.startsWith("Error 32 returned from waveOutOpen:\r\n")) << shown[2].text.toStdString();
    EXPECT_TRUE(shown[3].text.startsWith("Format number: 7. Formats supported: ")) << shown[3].text.toStdString();
    EXPECT_FALSE(state().fDeviceOpen);
    EXPECT_TRUE(Play());
    playToTheEnd();
    EXPECT_EQ(session->stopped, 1);
}

// A box or a call into the word processor inside a refill runs the message loop: the
// completions that arrive meanwhile wait, and the refill is never entered twice.
TEST_F(Playback, ACompletionArrivingDuringARefillWaitsForIt) {
    ASSERT_TRUE(open(waveFile(muLawFormat(), QByteArray(8000, char(0x20))), {{"one", 0, 4000}, {"two", 4000, 4000}}));
    session->onReport = [&] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    player.StartPlay();
    playToTheEnd();
    EXPECT_EQ(session->deepest, 1);
    EXPECT_EQ(session->positions, expectedReports(list->words, 0, 800));
    EXPECT_EQ(session->stopped, 1);
}

TEST_F(Playback, ClosingTheFileMidPlayTakesTheBuffersBackBeforeFreeingThem) {
    ASSERT_TRUE(open(waveFile(muLawFormat(), QByteArray(8000, char(0x20))), {{"one", 0, 8000}}));
    player.StartPlay();
    run(150);
    CloseFile();
    EXPECT_FALSE(state().fDeviceOpen);
    EXPECT_EQ(state().m_nBuffersInQueue, 0);
    for (const auto& h : state().OutputDeviceHeaders) EXPECT_FALSE(h.dwFlags & (audio::WHDR_PREPARED | audio::WHDR_INQUEUE));
    const int reports = session->positions.size();
    run(200);  // the completions the reset queued find the file closed
    EXPECT_EQ(session->positions.size(), reports);
    EXPECT_EQ(session->stopped, 0);
}

// Buffers the device refused have left the cycle; when the one still circulating finds
// no word left, the session still hears that playback has stopped.
TEST_F(Playback, TheEndIsReportedWhenTheLastBufferOutIsNotWrittenAgain) {
    ASSERT_TRUE(open(waveFile(muLawFormat(), QByteArray(4800, char(0x20))), {{"a", 0, 4000}}));
    audio::WaveOutFaults faults;
    faults.failWrite(audio::MMSYSERR_ERROR, 4);
    player.StartPlay();
    playToTheEnd(2000);
    EXPECT_EQ(session->endOfAudio, 1);
    EXPECT_EQ(session->stopped, 1);
    EXPECT_FALSE(PlayerStopped());
}

TEST_F(Playback, InPauseModeEachHighlightMoveWaitsASecondFirst) {
    QList<audio::DWORD> sleeps;
    audio::SleepOverride sleeper([&](audio::DWORD ms) { sleeps << ms; });
    // Words shorter and longer than a buffer: each after the first waits as its first
    // sound is heard, those heard while the last buffers drain included.
    for (const qint32 length : {800, 4000}) {
        SCOPED_TRACE(length);
        session->stopped = 0;
        highlight->highlighted.clear();
        sleeps.clear();
        ASSERT_TRUE(open(waveFile(muLawFormat(), QByteArray(3 * length, char(0x20))),
                         {{"a", 0, length}, {"b", length, length}, {"c", 2 * length, length}}));
        SetPauseMode(true);
        player.StartPlay();
        playToTheEnd();
        EXPECT_EQ(highlight->highlighted, (QList<qint32>{0, 1, 2}));
        EXPECT_EQ(sleeps, (QList<audio::DWORD>{1000, 1000}));
        CloseFile();
    }
}

TEST(PlaybackOnAlsa, PlaysAShortFileWhereADeviceExists) {
    auto backend = audio::makeOutputBackend(QStringLiteral("alsa"));
    if (!backend || backend->open(8000) != audio::MMSYSERR_NOERROR) GTEST_SKIP() << "no audio device";
    backend->close();
    testsupport::TempFolder folder;
    prompt::Scripted prompts;
    prompt::ServiceOverride over(prompts);
    audio::setOutputBackendName(QStringLiteral("alsa"));
    auto session = std::make_shared<TestSession>();
    auto list = std::make_shared<TestWalList>();
    list->words = {{"one", 0, 1600}};
    setWalListFactory([list] { return list; });
    WavePlayer player;
    player.Initialize();
    SetModuleQuillonMain(session);
    folder.write(QStringLiteral("a.wav"), waveFile(muLawFormat(), QByteArray(1600, char(0x7f))));
    QString error;
    ASSERT_TRUE(player.OpenWavFileEx(QStringLiteral("a.wav"), folder.path(), error));
    player.StartPlay();
    for (int i = 0; i < 300 && session->stopped == 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(session->stopped, 1);
    CloseFile();
    CleanupModWavePlayer();
    player.TearDown();
    audio::setOutputBackendName({});
    setWalListFactory({});
}

}  // namespace
