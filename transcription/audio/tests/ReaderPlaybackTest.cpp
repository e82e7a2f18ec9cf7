// Playing with the word-alignment reader itself.
#include "EngineFixture.h"

#include "transcription/audio/PlayerState.h"
#include "transcription/audio/SpeedProbeWalList.h"
#include "transcription/audio/modWavePlayer.h"

#include <QFileInfo>

using namespace enginetest;
using namespace modWavePlayer;

namespace {

using ReaderPlayback = Engine;

TEST_F(ReaderPlayback, TheGeneratedDictationPlaysFromItsFirstVisibleWordToTheEnd) {
    const Dictation* d = generatedDictation();
    if (!d) GTEST_SKIP() << "the sample generator cannot run here";
    auto opened = openWithReader(waveFile(muLawFormat(), d->codes), d->walText);
    ASSERT_TRUE(opened);
    auto& reader = *static_cast<SpeedProbeWalList&>(*opened).walFile();
    reader.SetToFirstVisible();
    // Mu-law holds one byte per frame, so the reader's offset serves as the player's without
    // dividing by the block size.
    player.SetOffset(reader.CurrentAudioOffset());
    // The start alone may match an invisible record too, so the search also asks for a visible
    // word; it has no bound and relies on the reader's offset being the start of one.
    qint32 first = 0;
    while (d->words[size_t(first)].start != reader.CurrentAudioOffset() || !d->words[size_t(first)].visible()) ++first;

    player.StartPlay();
    playToTheEnd();
    QList<qint32> expected;
    for (size_t i = size_t(first); i < d->words.size(); ++i) {
        const Word& w = d->words[i];
        // Skipped pauses and empty records add no position of their own.
        if (w.action == -2 || w.length <= 0) continue;
        // One position per block of 800, at the block's end and cut at the word's: a word at 1000
        // of length 2000 gives 1800, 2600, 3000.
        for (qint32 at = w.start; at < w.start + w.length; at += 800) expected << std::min(at + 800, w.start + w.length);
    }
    expected << d->words.back().start + d->words.back().length;  // the end (a last silence skipped), once heard
    EXPECT_EQ(session->positions, expected);
    EXPECT_EQ(session->endOfAudio, 1);
    EXPECT_EQ(session->stopped, 1);
    EXPECT_FALSE(highlight->highlighted.isEmpty());
}

TEST_F(ReaderPlayback, ACorruptListIsDeletedAndReadAgain) {
    QString error;
    auto opened = openWithReader(waveFile(muLawFormat(), QByteArray(16000, 0)), "# numVisible = x\n1 broken\n", &error);
    // A bad list must not fail the open: the error comes back through the argument and the audio
    // stays open.
    ASSERT_TRUE(opened);
    EXPECT_FALSE(QFileInfo::exists(folder.file("dictation.wal")));
    EXPECT_TRUE(error.startsWith("Error Processing WAL File: \r\n")) << error.toStdString();
    EXPECT_TRUE(state().fFileOpen);
}

}  // namespace
