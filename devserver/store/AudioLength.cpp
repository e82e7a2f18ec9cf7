/*
 * Scans the header's three-word integer lines for the sample count and rate, and divides one by
 * the other.
 */
#include "AudioLength.h"

#include <QList>

namespace devserver {

std::optional<qint64> audioMilliseconds(const QByteArray& audio) {
    if (!audio.startsWith("NIST_1A\n")) return std::nullopt;
    const qsizetype headerEnd = audio.indexOf("end_head");
    if (headerEnd < 0) return std::nullopt;
    // The -1 tells a missing count from a count of zero, which gives a length of 0.
    qint64 samples = -1, rate = 0;
    for (const QByteArray& line : audio.left(headerEnd).split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() != 3 || words[1] != "-i") continue;
        bool read = false;
        const qint64 value = words[2].toLongLong(&read);
        if (!read) continue;
        if (words[0] == "sample_count") samples = value;
        else if (words[0] == "sample_rate") rate = value;
    }
    if (samples < 0 || rate <= 0) return std::nullopt;
    // Rounds down: 12345 samples at 8000 a second make 1543.
    return samples * 1000 / rate;
}

}  // namespace devserver
