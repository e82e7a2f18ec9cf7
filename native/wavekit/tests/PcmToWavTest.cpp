// The plain conversion: SPHERE header to RIFF WAVE, the mu-law arithmetic and the loudness.
#include "native/wavekit/LastError.h"
#include "native/wavekit/PcmToWav.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace WaveKit {
namespace {

// The keys must end with a line end and leave the header within 1024 bytes. Blanks fill the rest,
// so the samples begin at byte 1024.
QByteArray sphere(const QByteArray& keys, const QByteArray& samples) {
    QByteArray header = "NIST_1A\n   1024\n" + keys + "end_head\n";
    header.append(QByteArray(1024 - header.size(), ' '));
    return header + samples;
}

// An ASSERT leaves only this helper, not the test that called it. The file closes on return, so
// the bytes are written out before a conversion opens it.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing file reads as empty, so a test should check the size before it looks at single bytes.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fetches the text the way a caller does. At most 199 characters come back, so an expected text
// must fit in that.
QString error() {
    char buffer[200];
    ProcessPCMError(buffer, sizeof buffer);
    return QString::fromLocal8Bit(buffer);
}

// The largest mu-law magnitude is (63 << 7) − 33 = 8031. Code 0x7F is left out because it decodes
// to 0 just as 0xFF does, and encoding 0 can give only one of them back.
TEST(PcmToWav, MuLawCodesRoundTripAndStayInRange) {
    for (int c = 0; c < 256; ++c) {
        const int v = muLawDecode(quint8(c));
        EXPECT_LE(std::abs(v), 8031);
        if (c != 0x7F) { EXPECT_EQ(muLawEncode(v), c) << c; }
    }
    // Values beyond the range are clamped instead of wrapping, on both sides: 9000 gets the code
    // of 8159, and −9000 comes back as −8031.
    EXPECT_EQ(muLawEncode(9000), muLawEncode(8159));
    EXPECT_EQ(muLawDecode(muLawEncode(-9000)), -8031);
}

TEST(PcmToWav, AHeaderOnlyFileGivesAnEmptyWave) {
    testsupport::TempFolder folder;
    const QString pcm = folder.path() + QStringLiteral("/Local_5.pcm");
    write(pcm, sphere("sample_rate -i 11025\n", {}));
    ASSERT_EQ(ProcessPCMforQuillon(pcm.toLocal8Bit().constData(), nullptr, "", 0), 0);
    EXPECT_EQ(error(), "ok");
    const QByteArray wave = read(folder.path() + QStringLiteral("/Local_5.wav"));
    // With no samples the wave is its 44-byte header alone. The RIFF size is therefore 44 − 8 = 36
    // and the data size at byte 40 is 0. The format tag 7 at byte 20 means mu-law, and the rate at
    // byte 24 comes from the SPHERE header.
    ASSERT_EQ(wave.size(), 44);
    EXPECT_TRUE(wave.startsWith("RIFF"));
    EXPECT_EQ(qFromLittleEndian<quint32>(wave.constData() + 4), 36u);
    EXPECT_EQ(qFromLittleEndian<quint16>(wave.constData() + 20), 7);
    EXPECT_EQ(qFromLittleEndian<quint32>(wave.constData() + 24), 11025u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wave.constData() + 40), 0u);
    EXPECT_TRUE(QFile::exists(pcm));
}

TEST(PcmToWav, BadInputsFailWithTheirTexts) {
    testsupport::TempFolder folder;
    const QString pcm = folder.path() + QStringLiteral("/Local_6.pcm");
    // A rate that is not accepted and a missing rate give the same text. The third file is cut off
    // after 8 bytes, and the last is long enough but does not begin as a SPHERE file.
    const std::pair<QByteArray, QString> cases[] = {
        {sphere("sample_rate -i 16000\n", "abc"), "pcm2wav: No sample rate in SPHERE header of " + pcm},
        {sphere("channel_count -i 1\n", "abc"), "pcm2wav: No sample rate in SPHERE header of " + pcm},
        {"NIST_1A\n", "pcm2wav: File " + pcm + " too short: 8 bytes"},
        {QByteArray(2048, 'x'), "pcm2wav: Invalid SPHERE header: " + pcm},
    };
    for (const auto& [content, text] : cases) {
        write(pcm, content);
        EXPECT_EQ(ProcessPCMforQuillon(pcm.toLocal8Bit().constData(), nullptr, nullptr, 0), 1);
        EXPECT_EQ(error(), text);
    }
    EXPECT_EQ(ProcessPCMforQuillon((folder.path() + "/none.pcm").toLocal8Bit().constData(), nullptr, nullptr, 0), 1);
    EXPECT_EQ(error(), "Can't open \"" + folder.path() + "/none.pcm\"");
    // An empty path is not an error: the call returns 0.
    EXPECT_EQ(ProcessPCMforQuillon("", nullptr, nullptr, 0), 0);
}

// The conversion in one pass leaves the very bytes of the two steps one after the other:
// quiet and loud, short and past the ten-second blocks of the loudness, at both rates.
TEST(PcmToWav, OnePassGivesTheBytesOfTheConversionAndThenTheGain) {
    testsupport::TempFolder folder;
    // The empty case has no level to measure. 61 seconds at 8000 a second are 488000 samples,
    // which go past six blocks of ten seconds. An amplitude of 6000 rises to 18000 and so reaches
    // the clamp of the encoder.
    const struct {
        int rate, seconds;
        double amplitude;
    } cases[] = {{8000, 0, 0}, {8000, 3, 200}, {11025, 2, 6000}, {8000, 61, 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.seconds << " s");
        QByteArray samples;
        // The factor steps through 1, 2 and 3 every 4000 samples, so the loudness varies within a
        // recording.
        for (int i = 0; i < c.rate * c.seconds; ++i)
            samples.append(char(muLawEncode(int(c.amplitude * std::sin(i * 0.3) * (1 + (i / 4000) % 3)))));
        const QString pcm = folder.path() + QStringLiteral("/Local_8.pcm");
        write(pcm, sphere("sample_rate -i " + QByteArray::number(c.rate) + "\n", samples));
        const QString twoSteps = folder.path() + QStringLiteral("/two.wav");
        int rate = 0;
        // pcm2wav hands back the rate it found, and normalize_pcm_file needs it in the next step,
        // where it rewrites the same file.
        ASSERT_EQ(pcm2wav(pcm, twoSteps, rate), 0);
        ASSERT_EQ(normalize_pcm_file(twoSteps, twoSteps, 0, rate), 0);
        ASSERT_EQ(ProcessPCMforQuillon(pcm.toLocal8Bit().constData(), nullptr, nullptr, 0), 0) << error().toStdString();
        const QByteArray wave = read(folder.path() + QStringLiteral("/Local_8.wav"));
        EXPECT_EQ(wave.size(), 44 + samples.size());
        EXPECT_TRUE(wave == read(twoSteps));
        // The same wave from the bytes a caller has read.
        ASSERT_TRUE(QFile::remove(folder.path() + QStringLiteral("/Local_8.wav")));
        // The earlier wave was removed first, so the comparison below can only pass on a newly
        // written one.
        ASSERT_EQ(ProcessPCMContentForQuillon(pcm, read(pcm), false), 0) << error().toStdString();
        EXPECT_TRUE(read(folder.path() + QStringLiteral("/Local_8.wav")) == wave);
    }
}

TEST(PcmToWav, AQuietDictationIsMadeLouder) {
    testsupport::TempFolder folder;
    const QString pcm = folder.path() + QStringLiteral("/Local_7.pcm");
    QByteArray samples;
    for (int i = 0; i < 8000 * 3; ++i) samples.append(char(muLawEncode(int(200 * std::sin(i * 0.3)))));
    write(pcm, sphere("sample_rate -i 8000\n", samples));
    ASSERT_EQ(ProcessPCMforQuillon(pcm.toLocal8Bit().constData(), nullptr, nullptr, 0), 0) << error().toStdString();
    const QByteArray wave = read(folder.path() + QStringLiteral("/Local_7.wav"));
    ASSERT_EQ(wave.size(), 44 + samples.size());
    // The peaks are taken over decoded values, as the size of a mu-law code does not follow the
    // loudness.
    int before = 0, after = 0;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        before = std::max(before, std::abs(muLawDecode(quint8(samples[i]))));
        after = std::max(after, std::abs(muLawDecode(quint8(wave[44 + i]))));
    }
    // The loud level of a steady tone is its RMS: it is brought to a quarter of the target.
    EXPECT_NEAR(after / std::sqrt(2.0), 1024, 120);
    // The input peaks near 200 and the output should peak near 1024 * 1.414, about 1448, so three
    // times leaves ample room for rounding.
    EXPECT_GT(after, 3 * before);
}

}  // namespace
}  // namespace WaveKit
