#include "bench/support/SampleSpeech.h"

#include "bench/support/BenchFiles.h"
#include "platform/audio/MuLaw.h"
#include "platform/audio/WaveFormat.h"
#include "transcription/audio/tests/SpeechOnsets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace bench {
namespace {

const audio::WAVEFORMATEX& muLaw() {
    static const audio::WAVEFORMATEX f = tonewords::format(audio::WAVE_FORMAT_MULAW, 8, 1, 8000);
    return f;
}

// A byte of mono mu-law is a frame, and the engine's bytes per second are its rate, so a
// hundredth of the word alignment is 80 of them.
constexpr qint64 kPerHundredth = 80;

}  // namespace

SampleDictation sampleDictation(const QString& name, const QByteArray& codes, const QByteArray& wal) {
    SampleDictation d;
    d.wal = wal;
    d.walPath = inputFile(name + QStringLiteral(".wal"), wal);
    d.path = inputFile(name + QStringLiteral(".wav"), audio::waveFileHeader(muLaw(), audio::DWORD(codes.size())) + codes);
    d.samples.resize(size_t(codes.size()));
    audio::decodeMuLaw(reinterpret_cast<const quint8*>(codes.constData()), int(codes.size()), d.samples.data());
    return d;
}

const SampleDictation& sampleSpeech() {
    static const SampleDictation made = [] {
        const QString data = QFileInfo(outputFile(QStringLiteral("samples"))).filePath();
        QDir().mkpath(data);
        QProcess generator;
        generator.start(QStringLiteral("python3"), {QStringLiteral(QUILLON_SOURCE_DIR "/scripts/make-sample-dictations"),
                                                    QStringLiteral("--data"), data, QStringLiteral("--set"), QStringLiteral("tiny")});
        if (!generator.waitForFinished(120000) || generator.exitCode() != 0) return SampleDictation();
        const auto read = [&](const QString& name) {
            QFile f(data + QStringLiteral("/queue/101/") + name);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // The generator's audio has a 1024-byte header before its codes.
        return sampleDictation(QStringLiteral("Local_101"), read(QStringLiteral("Local_101.pcm")).mid(1024),
                               read(QStringLiteral("Local_101.wal")));
    }();
    return made;
}

void keepForReading(const QString& played, qint64 percent, const std::vector<LitWord>& lit) {
    const QString folder = qEnvironmentVariable("QUILLON_PLAYBACK_RECORD");
    if (folder.isEmpty() || !QDir().mkpath(folder)) return;
    const auto copy = [&](const QString& from, const QString& name) {
        QFile::remove(folder + QLatin1Char('/') + name);
        QFile::copy(from, folder + QLatin1Char('/') + name);
    };
    const QString name = QStringLiteral("spoken_%1").arg(percent);
    copy(played + QStringLiteral(".wav"), name + QStringLiteral(".wav"));
    copy(played + QStringLiteral(".txt"), name + QStringLiteral(".txt"));
    copy(sampleSpeech().path, QStringLiteral("Local_101.wav"));
    copy(sampleSpeech().walPath, QStringLiteral("Local_101.wal"));
    QFile file(folder + QStringLiteral("/lit_%1.csv").arg(percent));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    file.write("word_number,word,tick_ms\n");
    for (const LitWord& w : lit)
        file.write(QStringLiteral("%1,\"%2\",%3\n")
                       .arg(w.number)
                       .arg(QString(w.word).replace(QLatin1Char('"'), QStringLiteral("\"\"")))
                       .arg(w.tick)
                       .toUtf8());
}

tonewords::HighlightError speechHighlightError(const QString& played, const std::vector<LitWord>& lit) {
    const SampleDictation& d = sampleSpeech();
    std::vector<qint64> starts;
    for (const tonewords::AlignedWord& w : tonewords::alignment(d.wal, kPerHundredth))
        if (w.action != -2) starts.push_back(w.from);
    std::vector<qint64> from;
    std::vector<audio::DWORD> ticks;
    for (const LitWord& w : lit) {
        from.push_back(w.number >= 1 && size_t(w.number) <= starts.size() ? starts[size_t(w.number - 1)] : -1);
        ticks.push_back(w.tick);
    }
    return tonewords::highlightErrorAtOpenings(tonewords::readRecording(played), d.samples, d.wal, kPerHundredth, from, ticks);
}

}  // namespace bench
