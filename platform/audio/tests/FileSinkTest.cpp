/*
 * Plays short buffers through the waveOut calls into a backend named "file:" plus a path, then
 * compares what it recorded, sink.wav for the samples and sink.txt for their timing, with what was
 * written. Time moves only where a test advances the overridden clock, so the count of samples
 * heard is exact. Each run sets the backend name before the open, which is when waveOutOpen reads
 * it, and reads the files after the close.
 */
#include "ToneFixture.h"

#include "platform/audio/MuLaw.h"
#include "platform/audio/OutputBackend.h"
#include "platform/audio/WaveFormat.h"
#include "platform/audio/WaveOut.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QtEndian>

using namespace audio;
using namespace audiotest;

namespace {

TEST(FileSink, RecordsEverySampleHeardWithItsTiming) {
    testsupport::TempFolder folder;
    win::TimerOverride clock;
    PlayerWindow window;
    setOutputBackendName(QStringLiteral("file:") + folder.file(QStringLiteral("sink")));
    const WAVEFORMATEX format = pcm16Mono(8000);
    HWAVEOUT device = 0;
    ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, window.hwnd, 0, CALLBACK_WINDOW), MMSYSERR_NOERROR);
    const std::vector<qint16> tone = pcmTone(1600);
    QByteArray bytes(int(tone.size() * 2), Qt::Uninitialized);
    for (size_t i = 0; i < tone.size(); ++i) qToLittleEndian(tone[i], bytes.data() + 2 * i);
    // The second buffer is overwritten with the tone's second half, so the recording matches only
    // if the two writes are kept in order.
    Buffers two(device, 2, bytes.left(1600));  // 800 samples each
    memcpy(two.data[1].data(), bytes.constData() + 1600, 1600);
    const win::DWORD start = win::GetTickCount();
    for (auto& h : two.headers) waveOutWrite(device, &h, sizeof h);
    // 1600 samples at 8000 a second last 200 ms. The first header falls due at sample 800, so the
    // poll wakes at 100 ms and again at 200 ms, which empties the queue; with a header still
    // queued the close would answer WAVERR_STILLPLAYING.
    clock.advance(200);
    window.deliver();
    ASSERT_EQ(window.done.size(), 2);
    waveOutClose(device);
    setOutputBackendName({});

    const QByteArray wave = folder.read(QStringLiteral("sink.wav"));
    EXPECT_EQ(wave.left(44), waveFileHeader(format, 3200));
    EXPECT_EQ(wave.mid(44), bytes);
    // Each poll of the device records the samples heard since the last, at their tick.
    const QList<QByteArray> lines = folder.read(QStringLiteral("sink.txt")).trimmed().split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.first(), QByteArray::number(start) + " open 8000");
    EXPECT_EQ(lines.last(), QByteArray::number(start + 200) + " close");
    qint64 total = 0;
    for (const QByteArray& line : lines.mid(1, lines.size() - 2)) {
        const QList<QByteArray> f = line.split(' ');
        ASSERT_EQ(f.size(), 3) << line.constData();
        // The second field is the position where a record starts and the third its count, so
        // matching the running total rules out gaps and overlaps.
        EXPECT_EQ(f[1].toLongLong(), total);
        total += f[2].toLongLong();
        // At 8000 a second 8 samples pass each millisecond: a total of 800 belongs to tick 100.
        EXPECT_EQ(f[0].toLongLong() - start, total / 8) << "samples heard by that tick";
    }
    EXPECT_EQ(total, 1600);
}

TEST(FileSink, MuLawIsDecodedAndAResetKeepsOnlyWhatWasHeard) {
    testsupport::TempFolder folder;
    win::TimerOverride clock;
    PlayerWindow window;
    setOutputBackendName(QStringLiteral("file:") + folder.file(QStringLiteral("sink")));
    const WAVEFORMATEX format = muLawFormat();
    HWAVEOUT device = 0;
    ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, window.hwnd, 0, CALLBACK_WINDOW), MMSYSERR_NOERROR);
    const QByteArray codes = muLawTone(100);
    Buffers one(device, 1, codes);
    waveOutWrite(device, &one.headers[0], sizeof(WAVEHDR));
    clock.advance(50);
    // The reset drops the part not yet heard and empties the queue, which lets the close succeed
    // before the buffer has played out.
    waveOutReset(device);
    waveOutClose(device);
    setOutputBackendName({});
    const QByteArray wave = folder.read(QStringLiteral("sink.wav"));
    // 50 ms at 8000 a second is 400 samples of 2 bytes. A wrong size ends the test here, because
    // the loop below reads that far.
    ASSERT_EQ(wave.size(), 44 + 2 * 400);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(qFromLittleEndian<qint16>(wave.constData() + 44 + 2 * i), muLawToLinear(quint8(codes[i])));
    EXPECT_TRUE(folder.read(QStringLiteral("sink.txt")).contains(" reset\n"));
}

}  // namespace

// Every coding the reader opens reaches the sink as mono 16-bit samples: G.711 as its
// tables say, 8-bit PCM about 128, stereo frames averaged.
TEST(FileSink, EveryCodingIsPlayedAsMonoPcm) {
    const auto formatOf = [](WORD tag, WORD bits, WORD channels) {
        WAVEFORMATEX f;
        f.wFormatTag = tag;
        f.wBitsPerSample = bits;
        f.nChannels = channels;
        f.nSamplesPerSec = 8000;
        // The open refuses a format whose alignment and average rate disagree with the rest:
        // 16-bit stereo needs 2 * 16 / 8 = 4 bytes a frame and 32000 a second.
        f.nBlockAlign = WORD(channels * bits / 8);
        f.nAvgBytesPerSec = 8000 * f.nBlockAlign;
        return f;
    };
    // In 8-bit stereo, 0x80 and 0xC0 decode to 0 and (192 - 128) * 256 = 16384, averaging 8192.
    // The last 16-bit frame holds -32768 twice, whose sum needs more than 16 bits. Lengths are
    // given because the bytes include zeros.
    const struct {
        const char* name;
        WAVEFORMATEX format;
        QByteArray bytes;
        std::vector<qint16> heard;
    } cases[] = {
        {"mu-law", formatOf(WAVE_FORMAT_MULAW, 8, 1), QByteArray("\xFF\x00\x80", 3), {0, -32124, 32124}},
        {"A-law", formatOf(WAVE_FORMAT_ALAW, 8, 1), QByteArray("\xD5\x55\x2A\xAA", 4), {8, -8, -32256, 32256}},
        {"8-bit PCM", formatOf(WAVE_FORMAT_PCM, 8, 1), QByteArray("\x80\x00\xFF", 3), {0, -32768, 32512}},
        {"8-bit stereo", formatOf(WAVE_FORMAT_PCM, 8, 2), QByteArray("\x80\xC0\x00\xFF", 4), {8192, -128}},
        {"16-bit stereo", formatOf(WAVE_FORMAT_PCM, 16, 2), QByteArray("\x10\x00\x30\x00\x00\x80\x00\x80", 8), {32, -32768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        win::TimerOverride clock;
        PlayerWindow window;
        setOutputBackendName(QStringLiteral("file:") + folder.file(QStringLiteral("sink")));
        HWAVEOUT device = 0;
        ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &c.format, window.hwnd, 0, CALLBACK_WINDOW), MMSYSERR_NOERROR);
        Buffers one(device, 1, c.bytes);
        waveOutWrite(device, &one.headers[0], sizeof(WAVEHDR));
        // At most 4 frames are queued, due after 1 ms, so 20 ms leaves time to spare; the exact
        // comparison below also fails if that spare time were recorded as silence.
        clock.advance(20);
        window.deliver();
        waveOutClose(device);
        setOutputBackendName({});
        const QByteArray wave = folder.read(QStringLiteral("sink.wav")).mid(44);
        std::vector<qint16> heard(size_t(wave.size() / 2));
        for (size_t i = 0; i < heard.size(); ++i) heard[i] = qFromLittleEndian<qint16>(wave.constData() + 2 * i);
        EXPECT_EQ(heard, c.heard);
    }
}
