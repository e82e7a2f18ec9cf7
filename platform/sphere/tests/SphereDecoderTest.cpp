#include "platform/sphere/SphereDecoder.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <numeric>

namespace {

QByteArray sphere(const QByteArray& keys, const QByteArray& samples) {
    QByteArray header = "NIST_1A\n   1024\n" + keys + "end_head\n";
    header.append(QByteArray(1024 - header.size(), ' '));
    return header + samples;
}

QString lastError() {
    char buffer[201];
    SphereError(buffer, 200);
    return QString::fromLatin1(buffer);
}

// The answer of the decoder for a file of this content, and the same of its bytes in
// memory: "ok" or the error.
QString decoding(const QByteArray& content) {
    testsupport::TempFolder folder;
    const QString path = folder.path() + QStringLiteral("/Local_1.pcm");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    f.close();
    const QString ofFile = SphereDecode(path.toLocal8Bit().constData(), 0) == 0 ? QStringLiteral("ok") : lastError();
    const QString ofBytes = SphereDecodeContent(content) == 0 ? QStringLiteral("ok") : lastError();
    EXPECT_EQ(ofFile, ofBytes);
    return ofFile;
}

TEST(SphereDecoder, TheSamplesAreVerifiedAgainstTheHeader) {
    const QByteArray samples("\x10\x20\xF0", 3);  // sum 0x120
    EXPECT_EQ(decoding(sphere("sample_count -i 3\nsample_checksum -i 288\n", samples)), "ok");
    EXPECT_EQ(decoding(sphere("sample_checksum -i 289\n", samples)), "Write verification of checksum failed");
    EXPECT_EQ(decoding(sphere("sample_count -i 4\n", samples)), "Sample data length does not match sample_count");
    EXPECT_EQ(decoding(sphere("sample_coding -s3 pcm\n", samples)), "Unsupported sample coding pcm");
    EXPECT_EQ(decoding(sphere("", {})), "ok");
    EXPECT_EQ(decoding("RIFF"), "Not a NIST SPHERE file");
}

// The sum goes by blocks with a tail: every length around a block's edge, and sums past 16 bits.
TEST(SphereDecoder, TheSampleSumCountsEveryByteOfAnyLength) {
    for (const qsizetype length : {0, 1, 63, 64, 65, 127, 128, 1000, 70001}) {
        QByteArray samples(length, '\0');
        for (qsizetype i = 0; i < length; ++i) samples[i] = char(i * 37 + 200);
        const quint32 each = std::accumulate(samples.cbegin(), samples.cend(), quint32(0),
                                             [](quint32 sum, char byte) { return sum + quint8(byte); });
        EXPECT_EQ(SphereSampleSum(samples), each) << length;
    }
    const QByteArray loud(1000, '\xFF');  // 255,000: the header holds its low 16 bits
    EXPECT_EQ(decoding(sphere("sample_checksum -i 58392\n", loud)), "ok");
}

}  // namespace
