/*
 * Writes small files into a temporary folder and reads them back through the mmio calls, checking
 * chunk searches, positions and results on damaged input. A search takes its key from the MMCKINFO
 * passed in (fccType for a RIFF form, ckid for a chunk) and fills in the size and data offset
 * found, and later reads and seeks work from the position it leaves. The last test checks
 * separately which format records waveFormatProblem lets through.
 */
#include "ToneFixture.h"

#include "platform/audio/Mmio.h"
#include "platform/audio/WaveFormat.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QtEndian>

using namespace audio;

namespace {

// A wave file with a LIST chunk of odd size (and its pad byte) between "fmt " and "data".
QByteArray waveWithList(const QByteArray& data, DWORD claimedDataSize) {
    // The claimed size goes into the data chunk's header whatever data holds, so a caller can
    // build a file that promises more than it has.
    QByteArray header = waveFileHeader(audiotest::muLawFormat(), claimedDataSize);
    // The size field says 5, but the chunk takes 14 bytes: 8 of header, 5 of content and a pad
    // byte that RIFF leaves out of the size.
    const QByteArray list = QByteArray("LIST") + QByteArray("\x05\0\0\0", 4) + "INFOx" + '\0';
    // The first 36 bytes are the 12-byte RIFF header and the whole "fmt " chunk (8 + 16); the rest
    // of the header is the data chunk's own 8 bytes.
    QByteArray file = header.left(36) + list + header.mid(36) + data;
    // The RIFF size counts what follows its first 8 bytes and must now include the list: with 1000
    // bytes of data the file is 1058 long and the field 1050.
    qToLittleEndian<quint32>(quint32(file.size() - 8), file.data() + 4);
    return file;
}

TEST(Mmio, ReadsAWaveFileChunkByChunk) {
    testsupport::TempFolder folder;
    const QByteArray data = QByteArray(1000, '\x55');
    folder.write(QStringLiteral("a.wav"), waveWithList(data, 1000));
    MMIOINFO info;
    const HMMIO file = mmioOpen(folder.file(QStringLiteral("a.wav")), &info, MMIO_READ);
    ASSERT_NE(file, 0u);
    MMCKINFO riff;
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    ASSERT_EQ(mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
    MMCKINFO chunk;
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    ASSERT_EQ(mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(chunk.cksize, 16u);
    // The chunk's 16 bytes are two short of a WAVEFORMATEX, so the zeroed buffer leaves cbSize at
    // 0.
    char format[64] = {};
    EXPECT_EQ(mmioRead(file, format, LONG(chunk.cksize)), 16);
    EXPECT_EQ(reinterpret_cast<WAVEFORMATEX*>(format)->wFormatTag, WAVE_FORMAT_MULAW);
    // Leaving the "fmt " chunk puts the next search at the chunk after it. That search has to step
    // over the list with its pad byte, or it would look for "data" one byte early.
    EXPECT_EQ(mmioAscend(file, &chunk, 0), MMSYSERR_NOERROR);
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    ASSERT_EQ(mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(chunk.cksize, 1000u);
    const LONG dataOffset = mmioSeek(file, 0, SEEK_CUR_ORIGIN);
    EXPECT_EQ(dataOffset, 36 + 14 + 8);
    EXPECT_EQ(LONG(chunk.dwDataOffset), dataOffset);

    char block[800];
    EXPECT_EQ(mmioRead(file, block, 800), 800);
    EXPECT_EQ(mmioRead(file, block, 800), 200);  // the rest, never past the count
    EXPECT_EQ(mmioRead(file, block, 800), 0);
    EXPECT_EQ(mmioRead(file, block, -1), -1);
    // The reads stopped at the end of the data, 1000 bytes in, so 300 back is 700.
    EXPECT_EQ(mmioSeek(file, -300, SEEK_CUR_ORIGIN), dataOffset + 700);
    EXPECT_EQ(mmioSeek(file, 0, SEEK_END_ORIGIN), dataOffset + 1000);
    EXPECT_EQ(mmioSeek(file, 10, SEEK_SET_ORIGIN), 10);
    // From position 10 this would land before the start of the file, which is answered with -1.
    EXPECT_EQ(mmioSeek(file, -11, SEEK_CUR_ORIGIN), -1);
    EXPECT_EQ(mmioClose(file, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(mmioRead(file, block, 1), -1);
}

// The player reads a word at a time and seeks past silences, back to bytes it read again,
// and across the blocks the reader keeps: every read gives the file's own bytes.
TEST(Mmio, ReadsAfterSeeksAnywhereGiveTheFilesBytes) {
    testsupport::TempFolder folder;
    QByteArray bytes(200000, Qt::Uninitialized);
    // Neighbouring bytes differ by 16 or 17, so a read that starts one byte off does not match.
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 131) >> 3);
    folder.write(QStringLiteral("long.wav"), bytes);
    const HMMIO file = mmioOpen(folder.file(QStringLiteral("long.wav")), nullptr, MMIO_READ);
    ASSERT_NE(file, 0u);
    struct Step {
        // The expected count is the smaller of the count asked for and what is left of the 200000
        // bytes: 1000 from 199000, and 0 at the end or past it.
        LONG seekTo, count, expected;
    };
    const Step steps[] = {{0, 2560, 2560},        {5000, 2560, 2560},     {4000, 3000, 3000}, {65000, 2560, 2560},
                          {60000, 140000, 140000}, {199000, 2560, 1000},  {199999, 1, 1},     {200000, 10, 0},
                          {250000, 10, 0},        {131072, 1, 1},         {10, 0, 0}};
    for (const Step& step : steps) {
        ASSERT_EQ(mmioSeek(file, step.seekTo, SEEK_SET_ORIGIN), step.seekTo);
        QByteArray block(step.count, '\0');
        ASSERT_EQ(mmioRead(file, block.data(), step.count), step.expected) << step.seekTo;
        EXPECT_EQ(block.left(step.expected), bytes.mid(step.seekTo, step.expected)) << step.seekTo;
        // The position moves by the bytes delivered, not those asked for. A seek past the end is
        // accepted and stays there: after the empty read at 250000 the position is still 250000.
        EXPECT_EQ(mmioSeek(file, 0, SEEK_CUR_ORIGIN), step.seekTo + step.expected);
    }
    EXPECT_EQ(mmioSeek(file, 0, SEEK_END_ORIGIN), 200000);
    mmioClose(file, 0);
}

TEST(Mmio, FailuresAndDamagedFiles) {
    testsupport::TempFolder folder;
    MMIOINFO info;
    EXPECT_EQ(mmioOpen(folder.file(QStringLiteral("missing.wav")), &info, MMIO_READ), 0u);
    EXPECT_EQ(info.wErrorRet, MMIOERR_FILENOTFOUND);

    // Another form type: no WAVE chunk is found.
    QByteArray avi = waveFileHeader(audiotest::muLawFormat(), 4);
    // Bytes 8 to 11 hold the form type, so the file is still well-formed RIFF and only the search
    // for WAVE fails.
    avi.replace(8, 4, "AVI ");
    folder.write(QStringLiteral("other.wav"), avi + "abcd");
    HMMIO file = mmioOpen(folder.file(QStringLiteral("other.wav")), nullptr, MMIO_READ);
    MMCKINFO riff;
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    EXPECT_EQ(mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF), MMIOERR_CHUNKNOTFOUND);
    mmioClose(file, 0);

    // A data chunk that claims more than the file holds is cut to what is there.
    folder.write(QStringLiteral("short.wav"), waveWithList(QByteArray(300, '\x11'), 8000));
    file = mmioOpen(folder.file(QStringLiteral("short.wav")), nullptr, MMIO_READ);
    // The key in riff.fccType is still WAVE from the failed search above.
    ASSERT_EQ(mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
    MMCKINFO chunk;
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    ASSERT_EQ(mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(chunk.cksize, 300u);
    chunk.ckid = mmioFOURCC('c', 'u', 'e', ' ');
    // The last search left the position inside the data chunk. Starting again just after the
    // 4-byte form type makes the search pass every chunk before it reports that there is no "cue
    // ".
    mmioSeek(file, LONG(riff.dwDataOffset) + 4, SEEK_SET_ORIGIN);
    EXPECT_EQ(mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
    mmioClose(file, 0);

    // A header cut inside the form type, and an empty file.
    folder.write(QStringLiteral("cut.wav"), QByteArray("RIFF\x10\0\0\0WA", 10));
    folder.write(QStringLiteral("empty.wav"), QByteArray());
    for (const char* name : {"cut.wav", "empty.wav"}) {
        file = mmioOpen(folder.file(QString::fromLatin1(name)), nullptr, MMIO_READ);
        // A damaged or empty file still opens; the failure appears only at the first descend.
        ASSERT_NE(file, 0u);
        EXPECT_EQ(mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF), MMIOERR_CHUNKNOTFOUND) << name;
        mmioClose(file, 0);
    }
}

// Stereo 16-bit has 4 bytes a frame, so 44100 frames make 176400 bytes a second. Each bad record
// starts from a fresh good one, so that a single field explains the refusal: an average rate that
// disagrees with the rest, a tag that is not PCM, A-law or mu-law, then a sample rate below the
// lowest accepted.
TEST(WaveFormat, OnlyFormatsThatCanPlayPass) {
    EXPECT_EQ(waveFormatProblem(audiotest::muLawFormat()), QString());
    EXPECT_EQ(waveFormatProblem(pcm16Mono(11025)), QString());
    WAVEFORMATEX stereo = pcm16Mono(44100);
    stereo.nChannels = 2;
    stereo.nBlockAlign = 4;
    stereo.nAvgBytesPerSec = 176400;
    EXPECT_EQ(waveFormatProblem(stereo), QString());
    WAVEFORMATEX bad = audiotest::muLawFormat();
    bad.nAvgBytesPerSec = 16000;
    EXPECT_FALSE(waveFormatProblem(bad).isEmpty());
    bad = audiotest::muLawFormat();
    bad.wFormatTag = 2;
    EXPECT_FALSE(waveFormatProblem(bad).isEmpty());
    bad = pcm16Mono(0);
    EXPECT_FALSE(waveFormatProblem(bad).isEmpty());
}

}  // namespace
