// Reads the highlight's error on speech from what playback_bench keeps when
// QUILLON_PLAYBACK_RECORD names a folder: what the player played (spoken_<percent>.wav and .txt,
// as the file output records them), the dictation (Local_101.wav, mu-law, and its word
// alignment Local_101.wal) and each lit word with its tick (lit_<percent>.csv). Nothing of the
// player is used: each word is dated by the measure the tests use, where its opening is first
// heard whole (`tonewords::highlightErrorAtOpenings`).
//
// Usage: highlight_reading FOLDER [--limit MS] [--words]
// Prints one line per speed: mean and worst error in ms, the signed range, and how many words
// are within the limit (5 ms unless given); the status is 1 when one is not.
#include "platform/audio/MuLaw.h"
#include "transcription/audio/tests/SpeechOnsets.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Lit {
    std::vector<qint64> starts;  // each lit word's first source sample
    std::vector<audio::DWORD> ticks;
    std::vector<QByteArray> words;
};

// The lit words of lit_<percent>.csv ("word_number,word,tick_ms", the word quoted), each found
// in the alignment: its number counts the played words (the pauses marked -2 left out) from 1.
std::optional<Lit> litWords(const QString& path, const std::vector<tonewords::AlignedWord>& alignment) {
    std::vector<const tonewords::AlignedWord*> played;
    for (const tonewords::AlignedWord& w : alignment)
        if (w.action != -2) played.push_back(&w);
    Lit lit;
    const QList<QByteArray> lines = readAll(path).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype first = line.indexOf(','), last = line.lastIndexOf(',');
        if (first < 0 || last <= first) continue;
        const qint64 nth = line.left(first).toLongLong();
        const QByteArray word = line.mid(first + 1, last - first - 1).chopped(1).mid(1).replace("\"\"", "\"");
        if (nth < 1 || nth > qint64(played.size())) continue;
        const tonewords::AlignedWord& w = *played[size_t(nth - 1)];
        if (w.word != word) {
            std::fprintf(stderr, "lit word %lld is \"%s\", the alignment says \"%s\"\n", nth, word.constData(), w.word.constData());
            return std::nullopt;
        }
        lit.starts.push_back(w.from);
        lit.ticks.push_back(audio::DWORD(line.mid(last + 1).trimmed().toULongLong()));
        lit.words.push_back(word);
    }
    return lit;
}

}  // namespace

int main(int argc, char** argv) {
    QString folder;
    double limit = 5;
    bool eachWord = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--limit" && i + 1 < argc) limit = QByteArray(argv[++i]).toDouble();
        else if (arg == "--words") eachWord = true;
        else folder = QString::fromLocal8Bit(arg);
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: highlight_reading FOLDER [--limit MS] [--words]\n");
        return 2;
    }
    const QDir dir(folder);
    const QByteArray wave = readAll(dir.filePath(QStringLiteral("Local_101.wav")));
    if (wave.size() < 44) {
        std::fprintf(stderr, "no dictation in %s\n", qPrintable(folder));
        return 2;
    }
    // The bench writes a plain 44-byte header before the mu-law codes, mono at 8000 a second:
    // the engine's bytes per second are the rate itself, so the word alignment's hundredths
    // are 80 frames each.
    if (qFromLittleEndian<quint16>(wave.constData() + 20) != 7 || qFromLittleEndian<quint16>(wave.constData() + 22) != 1 ||
        qFromLittleEndian<quint32>(wave.constData() + 24) != 8000) {
        std::fprintf(stderr, "the dictation is not mu-law, mono, at 8000 a second\n");
        return 2;
    }
    constexpr qint64 kPerHundredth = 80;
    const QByteArray codes = wave.mid(44);
    std::vector<qint16> source(size_t(codes.size()));
    audio::decodeMuLaw(reinterpret_cast<const quint8*>(codes.constData()), int(codes.size()), source.data());
    const QByteArray wal = readAll(dir.filePath(QStringLiteral("Local_101.wal")));
    const std::vector<tonewords::AlignedWord> alignment = tonewords::alignment(wal, kPerHundredth);

    std::vector<int> speeds;
    for (const QString& name : dir.entryList({QStringLiteral("lit_*.csv")}, QDir::Files))
        speeds.push_back(QString(name).remove(QRegularExpression(QStringLiteral("\\D"))).toInt());
    std::sort(speeds.begin(), speeds.end());
    if (speeds.empty()) {
        std::fprintf(stderr, "no lit_<percent>.csv in %s\n", qPrintable(folder));
        return 2;
    }
    bool allWithin = true;
    for (const int percent : speeds) {
        const std::optional<Lit> lit = litWords(dir.filePath(QStringLiteral("lit_%1.csv").arg(percent)), alignment);
        if (!lit) return 2;
        const tonewords::HighlightError e = tonewords::highlightErrorAtOpenings(
            tonewords::readRecording(dir.filePath(QStringLiteral("spoken_%1").arg(percent))), source, wal, kPerHundredth, lit->starts,
            lit->ticks);
        // Each error is its word's, in order, unless a word was not measured.
        if (eachWord && e.errors.size() == lit->words.size())
            for (size_t i = 0; i < e.errors.size(); ++i)
                std::printf("  %3zu %-16s %+7.2f ms\n", i + 1, lit->words[i].constData(), e.errors[i]);
        const auto within = std::count_if(e.errors.begin(), e.errors.end(), [&](double ms) { return std::abs(ms) <= limit; });
        std::printf("highlight_reading_ms_speech %.2f %.2f at %d%% (%d words, %d within %g ms; signed %+.2f to %+.2f)\n", e.mean, e.worst,
                    percent, e.count, int(within), limit, e.early, e.late);
        allWithin = allWithin && e.count > 0 && within == e.count;
    }
    return allWithin ? 0 : 1;
}
