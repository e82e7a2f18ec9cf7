// Reads the highlight's error on speech from what playback_bench and transcription_session_bench
// keep when QUILLON_PLAYBACK_RECORD names a folder: what the player played
// (spoken_<id>_<percent>.wav and .txt, as the file output records them), the dictation
// (Local_<id>.wav, mono mu-law at its rate, and its word alignment Local_<id>.wal) and each lit
// word with its tick (lit_<id>_<percent>.csv). Nothing of the player is used: each word is
// dated where a listener first hears its opening, as the tests date it
// (`tonewords::highlightErrorByEar`).
//
// Usage: highlight_reading FOLDER [--limit MS] [--words]
// Prints one line per speed: mean and worst error in ms, the signed range, and how many words
// are within the limit (5 ms unless given); the status is 1 when one is not.
#include "platform/audio/MuLaw.h"
#include "transcription/audio/tests/HeardOnsets.h"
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

// The lit words of a lit_<id>_<percent>.csv ("word_number,word,tick_ms", the word quoted), each
// found in the alignment: its number counts the visible records from 1 (pauses and fillers,
// below 0, and the words shown but not played, 1, left out).
std::optional<Lit> litWords(const QString& path, const std::vector<tonewords::AlignedWord>& alignment) {
    std::vector<const tonewords::AlignedWord*> played;
    for (const tonewords::AlignedWord& w : alignment)
        if (w.action >= 0 && w.action != 1) played.push_back(&w);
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
    static const QRegularExpression litName(QStringLiteral("^lit_(\\d+)_(\\d+)\\.csv$"));
    struct Play {
        QString id;
        int percent;
    };
    std::vector<Play> plays;
    for (const QString& name : dir.entryList({QStringLiteral("lit_*.csv")}, QDir::Files, QDir::Name))
        if (const QRegularExpressionMatch m = litName.match(name); m.hasMatch()) plays.push_back({m.captured(1), m.captured(2).toInt()});
    std::sort(plays.begin(), plays.end(), [](const Play& a, const Play& b) { return std::pair(a.id, a.percent) < std::pair(b.id, b.percent); });
    if (plays.empty()) {
        std::fprintf(stderr, "no lit_<id>_<percent>.csv in %s\n", qPrintable(folder));
        return 2;
    }
    bool allWithin = true;
    for (const Play& play : plays) {
        const QByteArray wave = readAll(dir.filePath(QStringLiteral("Local_%1.wav").arg(play.id)));
        // A plain 44-byte header before the mu-law codes, mono: a byte is a frame, and the word
        // alignment's hundredths are a hundredth of the rate each.
        if (wave.size() < 44 || qFromLittleEndian<quint16>(wave.constData() + 20) != 7 ||
            qFromLittleEndian<quint16>(wave.constData() + 22) != 1) {
            std::fprintf(stderr, "no mono mu-law dictation %s in %s\n", qPrintable(play.id), qPrintable(folder));
            return 2;
        }
        const qint64 perHundredth = qFromLittleEndian<quint32>(wave.constData() + 24) / 100;
        const QByteArray codes = wave.mid(44);
        std::vector<qint16> source(size_t(codes.size()));
        audio::decodeMuLaw(reinterpret_cast<const quint8*>(codes.constData()), int(codes.size()), source.data());
        const QByteArray wal = readAll(dir.filePath(QStringLiteral("Local_%1.wal").arg(play.id)));
        const std::optional<Lit> lit =
            litWords(dir.filePath(QStringLiteral("lit_%1_%2.csv").arg(play.id).arg(play.percent)), tonewords::alignment(wal, perHundredth));
        if (!lit) return 2;
        const tonewords::HighlightError e = tonewords::highlightErrorByEar(
            tonewords::readRecording(dir.filePath(QStringLiteral("spoken_%1_%2").arg(play.id).arg(play.percent))), source, lit->starts,
            lit->ticks);
        // Each error is its word's, in order, unless a word was not measured.
        if (eachWord && e.errors.size() == lit->words.size())
            for (size_t i = 0; i < e.errors.size(); ++i)
                std::printf("  %3zu %-16s %+7.2f ms\n", i + 1, lit->words[i].constData(), e.errors[i]);
        const auto within = std::count_if(e.errors.begin(), e.errors.end(), [&](double ms) { return std::abs(ms) <= limit; });
        std::printf("highlight_reading_ms_speech %s %.2f %.2f at %d%% (%zu lit, %d measured, %d within %g ms; signed %+.2f to %+.2f)\n",
                    qPrintable(play.id), e.mean, e.worst, play.percent, lit->words.size(), e.count, int(within), limit, e.early, e.late);
        allWithin = allWithin && e.count > 0 && e.count == qint32(lit->words.size()) && within == e.count;
    }
    return allWithin ? 0 : 1;
}
