#include "PcmToWav.h"

#include "LastError.h"
#include "Literal.h"
#include "Segmentation.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace WaveKit {
namespace {

constexpr qint64 kSphereHeader = 1024;
constexpr int kLineRoom = 255;

int failWith(const QString& text) {
    setLastError(1, text);
    return 1;
}

QString arg(const char* format, const QString& a) { return QString::asprintf(format, qPrintable(a)); }

QByteArray waveHeader(quint32 samples, quint32 rate) {
    QByteArray h(44, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, h.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, h.data() + at); };
    h.replace(0, 4, "RIFF");
    put32(4, samples + 36);
    h.replace(8, 8, "WAVEfmt ");
    put32(16, 16);
    put16(20, 7);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate);
    put16(32, 1);
    put16(34, 8);
    h.replace(36, 4, "data");
    put32(40, samples);
    return h;
}

// The squared decoded value of every code, for the loudness measurement.
const std::array<qint32, 256>& squares() {
    static const std::array<qint32, 256> table = [] {
        std::array<qint32, 256> t{};
        for (int c = 0; c < 256; ++c) t[size_t(c)] = muLawDecode(quint8(c)) * muLawDecode(quint8(c));
        return t;
    }();
    return table;
}

double loudLevel(QByteArrayView samples, int rate) {
    int frame = rate * 50 / 1000;
    if (frame == 0) frame = 400;
    const qint64 frames = samples.size() / frame;
    if (frames == 0) return -1;
    std::vector<double> rms(static_cast<size_t>(frames));
    const auto* bytes = reinterpret_cast<const quint8*>(samples.data());
    // Summed as integers (exact, as the sum of doubles was) with the table at hand: a
    // download's get next spent a third of its own work here.
    const std::array<qint32, 256>& square = squares();
    for (qint64 f = 0; f < frames; ++f) {
        const quint8* at = bytes + f * frame;
        qint64 sum = 0;
        for (int i = 0; i < frame; ++i) sum += square[at[i]];
        rms[size_t(f)] = std::sqrt(double(sum) / frame);
    }
    constexpr qint64 kBlock = 200;
    if (frames < 5 * kBlock) {
        std::sort(rms.begin(), rms.end());
        return rms[size_t(frames * 9 / 10)];
    }
    // The loudest tenth-from-the-top of each block of ten seconds.
    double loudest = 0;
    for (qint64 b = 0; b + kBlock <= frames; b += kBlock) {
        std::vector<double> block(rms.begin() + b, rms.begin() + b + kBlock);
        std::nth_element(block.begin(), block.begin() + 180, block.end());
        loudest = std::max(loudest, block[180]);
    }
    return loudest;
}

// The code each sample becomes, scaled by the preset gain or, for none, by the gain that
// brings the loud passages of the samples to one level.
std::array<quint8, 256> evenedCodes(QByteArrayView samples, double presetGain, int rate) {
    double gain = presetGain;
    if (gain <= 0) {
        constexpr double kTarget = 4096;
        const double m = std::min(loudLevel(samples, rate), kTarget);
        gain = m > 0 ? std::min(kTarget / (4 * m), 2000.0) : 1;
    }
    std::array<quint8, 256> map{};
    for (int c = 0; c < 256; ++c) map[size_t(c)] = muLawEncode(int(std::trunc(muLawDecode(quint8(c)) * gain)));
    return map;
}

// Every sample after the header evened out in place.
void applyGain(QByteArray& data, qint64 header, double presetGain, int rate) {
    if (data.size() <= header) return;
    const std::array<quint8, 256> map = evenedCodes(QByteArrayView(data).sliced(header), presetGain, rate);
    auto* bytes = reinterpret_cast<quint8*>(data.data());
    for (qint64 i = header; i < data.size(); ++i) bytes[i] = map[bytes[i]];
}

// The SPHERE header read from in: rate receives its sample rate. 0, or 1 with the last error set.
int sphereRate(QIODevice& in, const QString& pcmPath, int& rate) {
    const qint64 size = in.size();
    if (size < kSphereHeader)
        return failWith(QString::asprintf("pcm2wav: File %s too short: %lld bytes\n", qPrintable(pcmPath), size));
    if (!in.readLine(kLineRoom + 1).startsWith("NIST_1A"))
        return failWith(arg("pcm2wav: Invalid SPHERE header: %s\n", pcmPath));
    rate = 0;
    while (!in.atEnd() && in.pos() < kSphereHeader) {
        const QList<QByteArray> words = in.readLine(kLineRoom + 1).simplified().split(' ');
        if (words.value(0) == "end_head") break;
        if (words.value(0) == "sample_rate") rate = words.value(2).toInt();
    }
    if (rate != 8000 && rate != 11025) return failWith(arg("pcm2wav: No sample rate in SPHERE header of %s\n", pcmPath));
    return 0;
}

// The same of a SPHERE file's bytes.
int sphereRate(QByteArrayView content, const QString& pcmPath, int& rate) {
    QByteArray bytes = QByteArray::fromRawData(content.data(), content.size());
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    return sphereRate(in, pcmPath, rate);
}

// The SPHERE file's samples (read from in) behind a WAVE header, in memory; rate receives
// the header's sample rate. 0, or 1 with the last error set.
int sphereAsWave(QIODevice& in, const QString& pcmPath, const QString& wavPath, QByteArray& wave, int& rate) {
    if (sphereRate(in, pcmPath, rate) != 0) return 1;
    const qint64 samples = in.size() - kSphereHeader;
    wave = waveHeader(quint32(samples), quint32(rate));
    wave.resize(44 + samples);
    if (!in.seek(kSphereHeader) || in.read(wave.data() + 44, samples) != samples)
        return failWith(arg("pcm2wav: Can't write %s\n", wavPath));
    return 0;
}

int writeWave(const QString& wavPath, const QByteArray& wave) {
    QFile out(wavPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return failWith(arg("pcm2wav: Can't open %s\n", wavPath));
    if (out.write(wave) != wave.size()) return failWith(arg("pcm2wav: Can't write %s\n", wavPath));
    return 0;
}

// The samples behind a WAVE header, evened out, written a piece at a time from the bytes as
// they came: a download's audio is not copied whole into fresh memory to be changed there.
int writeEvenedWave(const QString& wavPath, QByteArrayView samples, int rate) {
    const std::array<quint8, 256> evened = evenedCodes(samples, 0, rate);
    QFile out(wavPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return failWith(arg("pcm2wav: Can't open %s\n", wavPath));
    const QByteArray head = waveHeader(quint32(samples.size()), quint32(rate));
    if (out.write(head) != head.size()) return failWith(arg("pcm2wav: Can't write %s\n", wavPath));
    // Small enough to come from the heap's reused memory, not a mapping of its own.
    std::vector<char> piece(64 * 1024);
    const auto* codes = reinterpret_cast<const quint8*>(samples.data());
    for (qsizetype at = 0; at < samples.size(); at += qsizetype(piece.size())) {
        const qsizetype n = std::min(qsizetype(piece.size()), samples.size() - at);
        for (qsizetype i = 0; i < n; ++i) piece[size_t(i)] = char(evened[codes[at + i]]);
        if (out.write(piece.data(), n) != n) return failWith(arg("pcm2wav: Can't write %s\n", wavPath));
    }
    return 0;
}

// Where the segment file of a literal conversion lives while the call runs: a folder of
// our own, so nobody else can place or swap the file.
struct SegmentFolder {
    QTemporaryDir dir;
};

// The conversion of ProcessPCMforQuillon, of the input's bytes when the caller has them.
int processForQuillon(const QString& input, std::optional<QByteArrayView> content, const QString& wavPath,
                      const QString& litPath, bool literal) {
    setLastError(0, QStringLiteral("Unexpected Abort"));
    if (input.isEmpty()) {
        setLastError(0, QStringLiteral("ok"));
        return 0;
    }
    if (!QFileInfo::exists(input)) return failWith(arg("Can't open \"%s\"\n", input));
    const QFileInfo info(input);
    const QString root = info.path() + QLatin1Char('/') + info.completeBaseName();
    const QString wave = wavPath.isEmpty() ? root + QStringLiteral(".wav") : wavPath;
    const QString templ = litPath.isEmpty() ? root + QStringLiteral(".lit") : litPath;
    // Made only for a literal conversion: the others have no segments, and a folder made
    // and removed for each download costs a sync of its parent under load.
    std::optional<SegmentFolder> folder;
    QString segments;
    if (literal) {
        folder.emplace();
        segments = folder->dir.filePath(info.completeBaseName() + QStringLiteral(".segs"));
        if (!folder->dir.isValid()) return failWith(QStringLiteral("Can't create segment file: no working folder"));
        if (segment_file(input, kLongestSegmentFrames, segments) != 0)
            return failWith(QStringLiteral("Can't create segment file\nCan't create segment file: ") + lastErrorText());
        if (gen_header(input, templ, segments) != 0) return 1;
    }
    // Converted and evened out as it is written, as pcm2wav and then normalize_pcm_file
    // would leave it; the file read here when the caller has not.
    QByteArray read;
    if (!content) {
        QFile in(input);
        if (!in.open(QIODevice::ReadOnly)) return failWith(arg("pcm2wav: Can't open %s\n", input));
        read = in.readAll();
        content = QByteArrayView(read);
    }
    int rate = 0;
    if (sphereRate(*content, input, rate) != 0) return 1;
    if (writeEvenedWave(wave, content->sliced(kSphereHeader), rate) != 0) return 1;
    if (literal && insertBeeps(wave, wave, segments) != 0) return failWith(QStringLiteral("Can't insert beeps\n"));
    setLastError(0, QStringLiteral("ok"));
    return 0;
}

}  // namespace

int muLawDecode(quint8 code) {
    const int x = code ^ 0x7F;
    const int m = x & 15, e = (x >> 4) & 7;
    const int magnitude = ((2 * m + 33) << e) - 33;
    return (code & 0x80) ? magnitude : -magnitude;
}

quint8 muLawEncode(int value) {
    const int magnitude = std::abs(value) + 33;
    int bits = 127;
    if (magnitude < 8192) {
        int s = 0, shifted = magnitude;
        while (s < 7 && !(shifted & 0x1000)) {
            shifted <<= 1;
            ++s;
        }
        bits = ((7 - s) << 4) | ((shifted >> 8) & 15);
    }
    if (value < 0) bits |= 0x80;
    return quint8(~bits);
}

int pcm2wav(const QString& pcmPath, const QString& wavPath, int& rate) {
    QFile in(pcmPath);
    if (!in.open(QIODevice::ReadOnly)) return failWith(arg("pcm2wav: Can't open %s\n", pcmPath));
    QByteArray wave;
    if (sphereAsWave(in, pcmPath, wavPath, wave, rate) != 0) return 1;
    return writeWave(wavPath, wave);
}

int normalize_pcm_file(const QString& inPath, const QString& outPath, double presetGain, int rate) {
    QFile in(inPath);
    if (!in.open(QIODevice::ReadOnly)) return failWith(arg("normalize_pcm_file: Can't open %s\n", inPath));
    const qint64 size = in.size();
    QByteArray data = in.readAll();
    if (data.size() != size) return failWith(QString::asprintf("normalize_pcm_file: Error reading %lld bytes\n", size));
    in.close();
    const qint64 header = data.startsWith("NIST") ? kSphereHeader : data.startsWith("RIFF") ? 44 : 0;
    applyGain(data, header, presetGain, rate);
    QFile out(outPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failWith(arg("normalize_pcm_file: Can't open %s\n", outPath));
    if (out.write(data) != data.size())
        return failWith(QString::asprintf("normalize_pcm_file: Error writing %lld bytes\n", qint64(data.size())));
    return 0;
}

int ProcessPCMContentForQuillon(const QString& pcmPath, QByteArrayView content, bool literal) {
    return processForQuillon(pcmPath, content, {}, {}, literal);
}

}  // namespace WaveKit

extern "C" int ProcessPCMforQuillon(const char* pcmPath, const char* wavPath, const char* litPath, int literal) {
    const auto given = [](const char* text) { return text && *text ? QString::fromLocal8Bit(text) : QString(); };
    return WaveKit::processForQuillon(given(pcmPath), std::nullopt, given(wavPath), given(litPath), literal != 0);
}
