/*
 * Makes a synthetic dictation from a length in seconds and stores it as the wave file and word
 * list of a cached one. The same word and gap lengths drive both the tone and the alignment, so
 * the two stay in step. Nothing is random: equal lengths give equal bytes.
 */
#include "bench/session/BenchDictation.h"

#include "bench/support/BenchFiles.h"

#include <QFileInfo>
#include <QtEndian>

#include <cmath>

namespace sessionbench {

namespace {
constexpr double kWordSeconds = 0.32, kGapSeconds = 0.08;
constexpr int kWordsPerParagraph = 60;
}  // namespace

// A spoken-looking tone with quiet gaps where the word list has its silences (mu-law).
QByteArray samples(int seconds) {
    QByteArray data(qsizetype(seconds) * kBytesPerSecond, char(0xFF));
    // In bytes, 3200 for a word with its gap and 2560 for the word alone: byte 5000 is 1800 into
    // its stretch and gets tone, byte 6000 is 2800 in and keeps the 0xFF fill, mu-law silence.
    const int step = int((kWordSeconds + kGapSeconds) * kBytesPerSecond), word = int(kWordSeconds * kBytesPerSecond);
    for (int i = 0; i < data.size(); ++i)
        if (i % step < word) data[i] = char(0x20 + int(40 * std::sin(i * 0.09)));
    return data;
}

QByteArray waveFile(int seconds) {
    const QByteArray data = samples(seconds);
    QByteArray head = "RIFF....WAVEfmt ";
    const auto put32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); head.append(b, 4); };
    const auto put16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); head.append(b, 2); };
    put32(18); put16(7); put16(1); put32(kBytesPerSecond); put32(kBytesPerSecond); put16(1); put16(8); put16(0);
    head += "data";
    put32(quint32(data.size()));
    // The RIFF size leaves out the first eight bytes and replaces the four dots: 46 - 8 + 4800000
    // = 4800038 for 600 seconds.
    qToLittleEndian(quint32(head.size() - 8 + data.size()), head.data() + 4);
    return head + data;
}

// The recognizer's alignment: a word, then a silence, every 0.4 s, a paragraph every 60 words.
QByteArray wordList(int seconds) {
    QByteArray lines;
    int n = 0, visible = 0, invisible = 0;
    const double step = kWordSeconds + kGapSeconds;
    // A word is listed only if its gap also ends in time: one second gets two words, up to 0.80.
    for (int w = 0; (w + 1) * step <= seconds; ++w) {
        const double start = w * step;
        lines += QByteArray::number(++n) + " word" + QByteArray::number(w) + " " + QByteArray::number(start, 'f', 2) + " " +
                 QByteArray::number(start + kWordSeconds, 'f', 2) + " 0.00 0.00 0.75 0\n";
        lines += QByteArray::number(++n) + " <sil> " + QByteArray::number(start + kWordSeconds, 'f', 2) + " " +
                 QByteArray::number(start + step, 'f', 2) + " 0.00 0.00 0.00 -2\n";
        visible += 1;
        invisible += 1;
        if ((w + 1) % kWordsPerParagraph == 0) {
            // Lasts no time but takes a number: the first is entry 121, from 24.00 to 24.00.
            lines += QByteArray::number(++n) + " <P> " + QByteArray::number(start + step, 'f', 2) + " " +
                     QByteArray::number(start + step, 'f', 2) + " 0.00 0.00 0.00 0\n";
            visible += 1;
        }
    }
    // The counts are known only now: 600 seconds give 1525 visible (1500 words, 25 paragraphs) and
    // 1500 invisible.
    return "# Benchmark dictation\n# numVisible = " + QByteArray::number(visible) + "\n# WalVersion = 2\n# numInvisible = " +
           QByteArray::number(invisible) + "\n" + lines;
}

// The cached dictations' folder, made before any clock runs: the ten-minute dictation 9001,
// and for the sizes of how get-next grows dictation <n> of n seconds.
const QString& cacheFolder() {
    // Runs on the first call only; later calls return the same string.
    static const QString folder = [] {
        bench::inputFile(QStringLiteral("Local_9001.wal"), wordList());
        return QFileInfo(bench::inputFile(QStringLiteral("Local_9001.wav"), waveFile())).path();
    }();
    return folder;
}
QString cachedDictation(int seconds) {
    const QString id = QString::number(seconds);
    bench::inputFile(QStringLiteral("Local_%1.wal").arg(id), wordList(seconds));
    bench::inputFile(QStringLiteral("Local_%1.wav").arg(id), waveFile(seconds));
    return id;
}

}  // namespace sessionbench
