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
    Buffers two(device, 2, bytes.left(1600));  // 800 samples each
    memcpy(two.data[1].data(), bytes.constData() + 1600, 1600);
    const win::DWORD start = win::GetTickCount();
    for (auto& h : two.headers) waveOutWrite(device, &h, sizeof h);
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
        EXPECT_EQ(f[1].toLongLong(), total);
        total += f[2].toLongLong();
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
    waveOutReset(device);
    waveOutClose(device);
    setOutputBackendName({});
    const QByteArray wave = folder.read(QStringLiteral("sink.wav"));
    ASSERT_EQ(wave.size(), 44 + 2 * 400);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(qFromLittleEndian<qint16>(wave.constData() + 44 + 2 * i), muLawToLinear(quint8(codes[i])));
    EXPECT_TRUE(folder.read(QStringLiteral("sink.txt")).contains(" reset\n"));
}

}  // namespace
