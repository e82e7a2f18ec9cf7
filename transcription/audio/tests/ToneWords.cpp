/*
 * Tones are synthesised from a list of words and later found again in recorded samples by their
 * frequency. waveFile encodes the sines in the layout that format describes, and walText writes
 * the same words as alignment lines. From what readRecording loads, measure works out sample
 * positions by the strongest frequency in short windows, and heardAt by the timing runs.
 * HighlightError gathers the distances between such positions; its mean is set only by finish,
 * after the last add.
 */
#include "ToneWords.h"

#include "platform/audio/MuLaw.h"
#include "platform/audio/WaveFormat.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tonewords {
namespace {

// Peak of the sines. Their mean square, 12000 * 12000 / 2 = 72 million, is far above the 100,000
// below which measure takes a window as quiet.
constexpr double amplitude = 12000;

quint8 nearestALaw(qint16 sample) {
    quint8 best = 0;
    for (int code = 1; code < 256; ++code)
        if (std::abs(audio::aLawToLinear(quint8(code)) - sample) < std::abs(audio::aLawToLinear(best) - sample)) best = quint8(code);
    return best;
}

void appendSample(QByteArray& data, const audio::WAVEFORMATEX& f, qint16 sample) {
    for (int c = 0; c < f.nChannels; ++c) {
        if (f.wFormatTag == audio::WAVE_FORMAT_MULAW) {
            data.append(char(audio::linearToMuLaw(sample)));
        } else if (f.wFormatTag == audio::WAVE_FORMAT_ALAW) {
            data.append(char(nearestALaw(sample)));
        } else if (f.wBitsPerSample == 8) {
            // 8-bit PCM is unsigned with silence at 128, so 12000 becomes 128 + 46 = 174 and
            // -12000 becomes 82.
            data.append(char(quint8(128 + sample / 256)));
        } else {
            char b[2];
            qToLittleEndian(sample, b);
            data.append(b, 2);
        }
    }
}

// Goertzel's filter: the power at one frequency, not divided by n, so results compare only between
// windows of equal length.
double goertzel(const qint16* x, int n, double hertz, double rate) {
    const double k = 2 * std::cos(2 * std::numbers::pi * hertz / rate);
    double s1 = 0, s2 = 0;
    for (int i = 0; i < n; ++i) {
        const double s0 = x[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

}  // namespace

audio::WAVEFORMATEX format(audio::WORD tag, audio::WORD bits, audio::WORD channels, audio::DWORD rate) {
    audio::WAVEFORMATEX f;
    f.wFormatTag = tag;
    f.wBitsPerSample = bits;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.nBlockAlign = audio::WORD(channels * bits / 8);
    f.nAvgBytesPerSec = rate * f.nBlockAlign;
    return f;
}

QByteArray waveFile(const std::vector<ToneWord>& words, const audio::WAVEFORMATEX& f) {
    QByteArray data;
    for (const ToneWord& w : words) {
        // Half-open range: a word ending at 0.25 s and one starting there both round to sample
        // 2000 at 8000 Hz, so no sample is lost or doubled. Gaps are not filled, so words have to
        // follow on from 0 for positions to agree with their times.
        const auto from = qint64(std::llround(w.start * f.nSamplesPerSec)), to = qint64(std::llround(w.end * f.nSamplesPerSec));
        for (qint64 i = from; i < to; ++i)
            appendSample(data, f, qint16(amplitude * std::sin(2 * std::numbers::pi * w.hertz * double(i) / f.nSamplesPerSec)));
    }
    return audio::waveFileHeader(f, audio::DWORD(data.size())) + data;
}

QByteArray walText(const std::vector<ToneWord>& words) {
    int visible = 0;
    for (const ToneWord& w : words) visible += w.action >= 0;
    QByteArray text = "# tone words\n# numVisible = " + QByteArray::number(visible) + "\n# WalVersion = 2\n# numInvisible = " +
                      QByteArray::number(int(words.size()) - visible) + "\n";
    int n = 0;
    for (const ToneWord& w : words)
        text += QString::asprintf("%d %s %.2f %.2f 0.00 0.00 0.90 %d\n", ++n, w.text, w.start, w.end, w.action).toUtf8();
    return text;
}

quint64 Recording::heardAt(audio::DWORD tick) const {
    quint64 heard = 0;
    for (const Run& r : runs) {
        // Relies on runs being in tick order. With ends 800 at tick 100 and 1600 at tick 200, tick
        // 150 gives 800 and tick 50 gives 0.
        if (r.tick > tick) break;
        heard = r.end;
    }
    return heard;
}

Recording readRecording(const QString& path) {
    Recording r;
    QFile wave(path + QStringLiteral(".wav"));
    if (wave.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = wave.readAll();
        // Assumes the plain 44-byte header, with the rate at byte 24 and 16-bit samples from byte
        // 44. A shorter or unopened file leaves samples empty and rate 0.
        if (bytes.size() >= 44) {
            r.rate = qFromLittleEndian<quint32>(bytes.constData() + 24);
            r.samples.resize(size_t((bytes.size() - 44) / 2));
            for (size_t i = 0; i < r.samples.size(); ++i) r.samples[i] = qFromLittleEndian<qint16>(bytes.constData() + 44 + 2 * i);
        }
    }
    QFile timing(path + QStringLiteral(".txt"));
    if (timing.open(QIODevice::ReadOnly)) {
        bool afterReset = false;
        for (const QByteArray& line : timing.readAll().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 2 && f[1] == "reset") afterReset = true;
            bool numeric = false;
            if (f.size() == 3) f[1].toULongLong(&numeric);
            if (!numeric) continue;
            // Fields are tick, first sample and sample count: "5000 800 400" means 1200 samples
            // heard by tick 5000.
            r.runs.push_back({audio::DWORD(f[0].toULongLong()), f[1].toULongLong() + f[2].toULongLong()});
            if (afterReset) r.afterLastReset = f[1].toULongLong();
            afterReset = false;
        }
    }
    return r;
}

std::vector<Sounded> measure(const std::vector<qint16>& samples, audio::DWORD rate, const std::vector<ToneWord>& words) {
    // Each 10 ms window (half-millisecond steps) goes to the strongest of the words'
    // frequencies; runs of one frequency are matched to the played words in order, a run
    // lasting until the next word's frequency begins (a run of another between counts as
    // the word's). A silence's frequency is found wherever it sounds.
    std::vector<double> hertz;
    for (const ToneWord& w : words)
        if (std::find(hertz.begin(), hertz.end(), w.hertz) == hertz.end()) hertz.push_back(w.hertz);
    struct Window {
        qint64 centre;
        double hertz;
    };
    std::vector<Window> windows;
    // At 8000 Hz a window is 80 samples and a hop 4. The minimum of 1 keeps the loop moving at
    // rates below 2000.
    const int window = int(rate / 100), hop = std::max<int>(1, int(rate / 2000));
    for (qint64 at = 0; at + window <= qint64(samples.size()); at += hop) {
        const qint16* x = samples.data() + at;
        double energy = 0;
        for (int i = 0; i < window; ++i) energy += double(x[i]) * x[i];
        if (energy < window * 1e5) continue;  // quiet
        double best = -1, strongest = 0;
        for (const double f : hertz) {
            const double e = goertzel(x, window, f, rate);
            if (e > best) best = e, strongest = f;
        }
        windows.push_back({at + window / 2, strongest});
    }
    std::vector<Sounded> sounded(words.size());
    // Moves only forward through the windows, so a frequency used again by a later word is looked
    // for after the earlier one.
    size_t next = 0;
    const ToneWord* before = nullptr;  // the last word played
    for (size_t w = 0; w < words.size(); ++w) {
        Sounded& s = sounded[w];
        if (!words[w].played()) {
            const auto it = std::find_if(windows.begin(), windows.end(), [&](const Window& x) { return x.hertz == words[w].hertz; });
            if (it != windows.end()) s.first = s.last = it->centre;
            continue;
        }
        while (next < windows.size() && windows[next].hertz != words[w].hertz) ++next;
        // Once next reaches the end, this word and every later played one keep -1.
        if (next == windows.size()) continue;
        // Heard whole: slowed, the stretcher may play a word's first moment at a piece's end
        // and go back to the word before for a moment; the word sounds from after that.
        size_t whole = next;
        for (size_t i = next; before && i < windows.size() && windows[i].centre < windows[next].centre + rate / 20; ++i)
            if (windows[i].hertz == before->hertz) whole = i + 1;
        while (whole < windows.size() && windows[whole].hertz != words[w].hertz) ++whole;
        if (whole < windows.size()) next = whole;
        before = &words[w];
        s.first = windows[next].centre;
        size_t after = w + 1;
        while (after < words.size() && !words[after].played()) ++after;
        // Consecutive played words need different frequencies: a window with the next word's
        // frequency ends this run at once. next is left there for the following word.
        for (; next < windows.size() && (after == words.size() || windows[next].hertz != words[after].hertz); ++next)
            if (windows[next].hertz == words[w].hertz) s.last = windows[next].centre;
        const qint64 length = s.last - s.first;
        // Cutting a fifth off both ends keeps the changes between words out of the count. A sine
        // crosses zero twice a cycle: 66 crossings in 600 samples at 8000 Hz give 66 / 2 * 8000 /
        // 600 = 440 Hz.
        const qint64 from = s.first + length / 5, to = s.last - length / 5;
        int crossings = 0;
        for (qint64 i = from + 1; i < to; ++i) crossings += (samples[size_t(i - 1)] < 0) != (samples[size_t(i)] < 0);
        if (to > from) s.hertz = crossings / 2.0 * rate / double(to - from);
    }
    return sounded;
}

void HighlightError::add(double heard, double first, double rate) {
    // Hearing sample 8160 for a sound that starts at 8000, at 8000 Hz, is 160 samples or 20 ms
    // late, and still counts as within 20.
    const double ms = (heard - first) * 1000.0 / rate;
    m_total += std::abs(ms);
    early = std::min(early, ms);
    late = std::max(late, ms);
    worst = std::max(worst, std::abs(ms));
    ++count;
    within20 += std::abs(ms) <= 20;
    errors.push_back(ms);
}

void HighlightError::finish() {
    // With nothing added, mean stays 0 rather than dividing by zero.
    if (count) mean = m_total / count;
}

}  // namespace tonewords
