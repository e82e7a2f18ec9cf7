/*
 * Supplies spoken dictations for the bench and works out the highlight's error on a play of one.
 * The generator runs once and leaves a folder; sampleSpeech reads a dictation's audio and
 * alignment from it, takes the rate out of the audio's header and hands the rest to
 * sampleDictation, which writes the input files and decodes the samples. Results stay cached by id
 * for the life of the process. After a play, keepForReading copies the recording and its inputs
 * out, and speechHighlightError turns lit word numbers into sample positions before measuring.
 */
#include "bench/support/SampleSpeech.h"

#include "bench/support/BenchFiles.h"
#include "platform/audio/MuLaw.h"
#include "platform/audio/WaveFormat.h"
#include "transcription/audio/tests/HeardOnsets.h"
#include "transcription/audio/tests/SpeechOnsets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <map>

namespace bench {
namespace {

// The generator's audio: a 1024-byte SPHERE header, which names the rate, before mono mu-law.
constexpr qsizetype kSphereHeader = 1024;

// The header is text, so "sample_rate -i 8000" gives 8000. A header without that field gives 0,
// which sampleSpeech takes as no usable audio.
audio::DWORD sphereRate(const QByteArray& header) {
    static const QRegularExpression rate(QStringLiteral("\\bsample_rate -i (\\d+)"));
    const QRegularExpressionMatch m = rate.match(QString::fromLatin1(header));
    return m.hasMatch() ? audio::DWORD(m.captured(1).toUInt()) : 0;
}

// The generator's output for the set, made once.
QString generatedSet() {
    // The static keeps whatever the first run gave, so a failed run is not tried again: later
    // calls get the same empty string.
    static const QString data = [] {
        const QString folder = QFileInfo(outputFile(QStringLiteral("samples-") + sampleSet())).filePath();
        QDir().mkpath(folder);
        QProcess generator;
        generator.start(QStringLiteral("python3"), {QStringLiteral(QUILLON_SOURCE_DIR "/scripts/make-sample-dictations"),
                                                    QStringLiteral("--data"), folder, QStringLiteral("--set"), sampleSet()});
        // The wait is at most 600000 ms, ten minutes. It also returns false when python3 cannot be
        // started, so that case ends as an empty path too.
        return generator.waitForFinished(600000) && generator.exitCode() == 0 ? folder : QString();
    }();
    return data;
}

// The visible records' first samples, in order: what a lit word's number counts.
std::vector<qint64> visibleStarts(const SampleDictation& d) {
    std::vector<qint64> starts;
    // At 8000 samples a second the second argument is 80, a hundredth of a second. Records with a
    // negative action or action 1 are left out, so entry 0 belongs to word number 1.
    for (const tonewords::AlignedWord& w : tonewords::alignment(d.wal, qint64(d.rate) / 100))
        if (w.action >= 0 && w.action != 1) starts.push_back(w.from);
    return starts;
}

}  // namespace

SampleDictation sampleDictation(const QString& id, const QByteArray& codes, const QByteArray& wal, audio::DWORD rate) {
    SampleDictation d;
    d.id = id;
    d.rate = rate;
    d.wal = wal;
    const audio::WAVEFORMATEX format = tonewords::format(audio::WAVE_FORMAT_MULAW, 8, 1, rate);
    d.walPath = inputFile(QStringLiteral("Local_%1.wal").arg(id), wal);
    d.path = inputFile(QStringLiteral("Local_%1.wav").arg(id), audio::waveFileHeader(format, audio::DWORD(codes.size())) + codes);
    // Mono mu-law holds one sample in each byte, so the byte count is the sample count. The
    // decoder writes through a bare pointer, so the room must be there first.
    d.samples.resize(size_t(codes.size()));
    audio::decodeMuLaw(reinterpret_cast<const quint8*>(codes.constData()), int(codes.size()), d.samples.data());
    return d;
}

QString sampleSet() {
    const QString set = qEnvironmentVariable("QUILLON_SAMPLE_SET");
    return set.isEmpty() ? QStringLiteral("tiny") : set;
}

QStringList sampleDictationIds() {
    const QString ids = qEnvironmentVariable("QUILLON_SAMPLE_DICTATIONS");
    // Empty parts are dropped: "101,,102" gives two ids.
    return ids.isEmpty() ? QStringList{QStringLiteral("101")} : ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

const SampleDictation& sampleSpeech(const QString& id) {
    // A std::map does not move its elements when others are added, so the references handed out
    // stay valid.
    static std::map<QString, SampleDictation> made;
    if (const auto it = made.find(id); it != made.end()) return it->second;
    // The entry is made before anything can fail, so a failure is cached as well: later calls with
    // this id return the same dictation with empty paths.
    SampleDictation& d = made[id];
    const QString data = generatedSet();
    if (data.isEmpty()) return d;
    const auto read = [&](const QString& extension) {
        QFile f(data + QStringLiteral("/queue/%1/Local_%1.").arg(id) + extension);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray pcm = read(QStringLiteral("pcm")), wal = read(QStringLiteral("wal"));
    const audio::DWORD rate = sphereRate(pcm.left(kSphereHeader));
    // A file that cannot be opened reads as empty; missing audio therefore shows up as rate 0, and
    // d stays at its defaults.
    if (rate > 0 && !wal.isEmpty()) d = sampleDictation(id, pcm.mid(kSphereHeader), wal, rate);
    return d;
}

void keepForReading(const SampleDictation& d, const QString& played, qint64 percent, const std::vector<LitWord>& lit) {
    const QString folder = qEnvironmentVariable("QUILLON_PLAYBACK_RECORD");
    if (folder.isEmpty() || !QDir().mkpath(folder)) return;
    const auto copy = [&](const QString& from, const QString& name) {
        // QFile::copy does not overwrite, so a file kept from an earlier play has to go first.
        QFile::remove(folder + QLatin1Char('/') + name);
        QFile::copy(from, folder + QLatin1Char('/') + name);
    };
    const QString name = QStringLiteral("spoken_%1_%2").arg(d.id).arg(percent);
    copy(played + QStringLiteral(".wav"), name + QStringLiteral(".wav"));
    copy(played + QStringLiteral(".txt"), name + QStringLiteral(".txt"));
    copy(d.path, QFileInfo(d.path).fileName());
    copy(d.walPath, QFileInfo(d.walPath).fileName());
    QFile file(folder + QStringLiteral("/lit_%1_%2.csv").arg(d.id).arg(percent));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    file.write("word_number,word,tick_ms\n");
    // Quotes inside a word are doubled, as CSV expects, so they do not end the field early.
    for (const LitWord& w : lit)
        file.write(QStringLiteral("%1,\"%2\",%3\n")
                       .arg(w.number)
                       .arg(QString(w.word).replace(QLatin1Char('"'), QStringLiteral("\"\"")))
                       .arg(w.tick)
                       .toUtf8());
}

tonewords::HighlightError speechHighlightError(const SampleDictation& d, const QString& played, const std::vector<LitWord>& lit) {
    const std::vector<qint64> starts = visibleStarts(d);
    std::vector<qint64> from;
    std::vector<audio::DWORD> ticks;
    for (const LitWord& w : lit) {
        // Numbers count from 1 and the vector from 0: with three starts, number 3 reads starts[2],
        // while 0 and 4 give -1. The -1 is pushed, not skipped, so that from and ticks stay
        // matched by index.
        from.push_back(w.number >= 1 && size_t(w.number) <= starts.size() ? starts[size_t(w.number - 1)] : -1);
        ticks.push_back(w.tick);
    }
    return tonewords::highlightErrorByEar(tonewords::readRecording(played), d.samples, from, ticks);
}

}  // namespace bench
