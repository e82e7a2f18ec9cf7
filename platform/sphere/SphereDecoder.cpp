/*
 * Verifies a SPHERE file by reading its fixed-size header into a map of fields and checking
 * coding, length and checksum against the bytes that follow. The path version reads the file and
 * hands the bytes to the content version, so both apply the same checks. A failure leaves its
 * reason in one shared text, which SphereError copies out; each new decoding clears it, so it must
 * be fetched before the next call.
 */
#include "SphereDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <cstring>
#include <map>

namespace {

constexpr qint64 kHeader = 1024;

QByteArray& lastError() {
    static QByteArray text;
    return text;
}

// Returns the failure code so that a check can store its reason and leave in one statement.
short fail(const QByteArray& text) {
    lastError() = text;
    return 1;
}

}  // namespace

extern "C" short SphereDecode(const char* path, int) {
    lastError().clear();
    // A null path becomes an empty name, which then fails to open.
    QFile file(QString::fromLocal8Bit(path ? path : ""));
    if (!file.open(QIODevice::ReadOnly)) return fail("Unable to open SPHERE file " + file.fileName().toLocal8Bit());
    // The bytes from readAll live until the call returns, long enough for the view passed on.
    return SphereDecodeContent(file.readAll());
}

short SphereDecodeContent(QByteArrayView content) {
    lastError().clear();
    // The length is tested first because taking the first 1024 bytes and slicing off the rest
    // below both need them to exist.
    if (content.size() < kHeader || !content.startsWith("NIST_1A")) return fail("Not a NIST SPHERE file");
    std::map<QByteArray, QByteArray> fields;
    // A field line has a name, a type and a value: "sample_count -i 3" stores "3" under
    // sample_count. Shorter lines, such as the two that open the header, are skipped, and reading
    // stops at end_head, before the padding.
    for (const QByteArray& line : content.first(kHeader).toByteArray().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.value(0) == "end_head") break;
        if (words.size() >= 3) fields[words[0]] = words[2];
    }
    // A header that names no coding is taken as mu-law.
    const QByteArray coding = fields.count("sample_coding") ? fields["sample_coding"] : QByteArray("mu-law");
    if (coding != "mu-law" && coding != "ulaw") return fail("Unsupported sample coding " + coding);
    const QByteArrayView samples = content.sliced(kHeader);
    if (fields.count("sample_count") && fields["sample_count"].toLongLong() != samples.size())
        return fail("Sample data length does not match sample_count");
    if (fields.count("sample_checksum")) {
        // Only the low 16 bits are compared: 1000 bytes of 255 sum to 255000, which leaves 58392.
        // A header without a checksum passes unchecked.
        if ((SphereSampleSum(samples) & 0xFFFF) != fields["sample_checksum"].toUInt())
            return fail("Write verification of checksum failed");
    }
    return 0;
}

// The sum may wrap at 32 bits on very long input without changing the low 16 bits the header is
// compared with.
quint32 SphereSampleSum(QByteArrayView samples) {
    // In blocks of a fixed length, which the compiler sums many bytes at a time: a byte at a
    // time, a download's check of ten minutes of audio took over a millisecond.
    constexpr qsizetype kBlock = 64;
    // Read as unsigned, since a plain char may be signed and would count 0xF0 as -16.
    const auto* bytes = reinterpret_cast<const quint8*>(samples.data());
    quint32 sum = 0;
    qsizetype at = 0;
    for (; at + kBlock <= samples.size(); at += kBlock) {
        quint32 block = 0;
        for (qsizetype i = 0; i < kBlock; ++i) block += bytes[at + i];
        sum += block;
    }
    // Adds what is left after the full blocks: of 130 bytes, the last 2.
    for (; at < samples.size(); ++at) sum += bytes[at];
    return sum;
}

extern "C" void SphereError(char* buffer, int length) {
    if (!buffer || length < 1) return;
    const QByteArray& text = lastError();
    // One byte is kept for the terminator, so a length of 200 copies at most 199 characters.
    const int copied = std::min<int>(int(text.size()), length - 1);
    std::memcpy(buffer, text.constData(), size_t(copied));
    buffer[copied] = '\0';
}
