#include "platform/audio/SpeechRate.h"

#include "platform/audio/MuLaw.h"
#include "platform/audio/PcmQueue.h"
#include "platform/audio/RecentInput.h"
#include "platform/audio/Stretcher.h"
#include "platform/audio/VectorState.h"
#include "platform/audio/WaveFormat.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace audio {
namespace {

// The stretcher's samples as 16-bit PCM at the gain, held to the 16-bit range and cut toward
// zero, which the output of every block goes through: sixteen at a time where the processor
// has AVX2, eight where it has SSE2.
#if defined(__x86_64__)
__attribute__((target("avx2"))) size_t toPcm16Wide(const float* from, qint16* to, size_t count, float gain) {
    const __m256 times = _mm256_set1_ps(gain), low = _mm256_set1_ps(-32768.0f), high = _mm256_set1_ps(32767.0f);
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i first = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(_mm256_loadu_ps(from + i), times), low), high));
        const __m256i second =
            _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(_mm256_loadu_ps(from + i + 8), times), low), high));
        // The pack works within each half: its quarters come back in order 0, 2, 1, 3.
        const __m256i packed = _mm256_packs_epi32(first, second);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    return i;
}
#endif

void toPcm16(const float* from, qint16* to, size_t count, float gain) {
    size_t i = 0;
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) i = toPcm16Wide(from, to, count, gain);
#endif
#if defined(__SSE2__)
    const __m128 times = _mm_set1_ps(gain), low = _mm_set1_ps(-32768.0f), high = _mm_set1_ps(32767.0f);
    const auto four = [&](const float* at) {
        return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(at), times), low), high));
    };
    for (; i + 8 <= count; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packs_epi32(four(from + i), four(from + i + 4)));
#endif
    for (; i < count; ++i) to[i] = qint16(std::clamp(from[i] * gain, -32768.0f, 32767.0f));
}

struct Converter {
    Stretcher stretch;
    DWORD rate = 8000;
    WORD channels = 1;
    int speed = 0;
    double speedTempo = 1, speedAhead = 0;
    float gain = 32768.0f;        // from the stretcher's samples to 16-bit ones, at the volume
    PcmQueue waiting;             // converted, not yet returned
    std::vector<char> held;       // input of a call that returned nothing, inside stretch
    bool fed = false;             // stretch has had input since it was last cleared
    qint64 nextSource = 0;        // dictation offset of the next block
    SourceMap map;
    double put = 0;               // frames given to stretch since it was cleared, silence too
    double given = 0;             // samples it has given out since
    std::vector<qint16> decoded;
    RecentInput input;            // the blocks for stretch, the last 50 ms since it started afresh kept
    struct Word {
        qint64 source, bytes;
    };
    std::deque<Word> wordStarts;  // words to come, where stretch starts afresh
    double pace = 1;              // its tempo beyond the speed's, for the word it plays
    double shift = 0;            // put beyond the map's input when stretch was last cleared
    double begun = 0;            // given when it last started afresh
    double owed = 0;             // the output the input taken since lasts at its speeds
    std::vector<float> mirror;   // the push-through's input, one turn

    Converter() { configure(); }
    void configure() {
        stretch.configure(rate);
        input.setMoment(rate / 20);
        setSpeed(0);
    }
    // What follows from the speed is worked out as it changes: the map asks it of every step.
    void setSpeed(int to) {
        speed = to;
        // The stretcher's tempo: a speed of 200 takes twice as long, so half the tempo.
        speedTempo = to > 0 ? 100.0 / to : 1.0;
        // The last sample it gave out lies this far (in input frames) past the input it has
        // taken: ahead when slowed, as it plays each piece at the input's own pace, behind when
        // sped up.
        speedAhead = rate * (SPEECH_PIECE_AHEAD_MS * (1.0 - speedTempo) + SPEECH_HEARD_AHEAD_MS) / 1000.0;
    }
    double tempo() const { return speedTempo; }
    double ahead() const { return speedAhead; }
    size_t pending() const { return waiting.size(); }
    // The block as the stretcher takes it: G.711 mono straight from its codes, the rest
    // through the device's decoding.
    const float* decode(const WAVEFORMATEX& format, const quint8* bytes, int frames) {
        float* floats = input.append(size_t(frames));
        if (format.nChannels == 1 && format.wFormatTag == WAVE_FORMAT_MULAW) {
            decodeMuLawToFloat(bytes, frames, floats);
            return floats;
        }
        if (format.nChannels == 1 && format.wFormatTag == WAVE_FORMAT_ALAW) {
            static const std::array<float, 256> aLaw = [] {
                std::array<float, 256> t{};
                for (int code = 0; code < 256; ++code) t[size_t(code)] = float(aLawToLinear(quint8(code))) / 32768.0f;
                return t;
            }();
            for (int i = 0; i < frames; ++i) floats[i] = aLaw[bytes[i]];
            return floats;
        }
        if (decoded.size() < size_t(frames)) decoded.resize(size_t(frames));
        decodeToMono(format, bytes, frames, decoded.data());
        for (int i = 0; i < frames; ++i) floats[i] = float(decoded[size_t(i)]) / 32768.0f;
        return floats;
    }
    void feed(const float* samples, uint frames) {
        clearUpperVectorState();
        stretch.putToTempoStage(samples, frames);
        put += frames;
        receive();
    }
    void receive() {
        if (const uint got = stretch.numSamples()) {
            const float* made = stretch.ptrBegin();
            waiting.append(got, [&](qint16* to, size_t first, size_t n) { toPcm16(made + first, to, n, gain); });
            given += got;
            stretch.receiveSamples(got);
        }
        // What it has given out so far is heard up to here of its input.
        if (given > 0) map.progress(put - shift - stretch.numUnprocessedSamples() + ahead(), given);
    }
    void forget() {
        stretch.clear();
        fed = false;
        input.mark();
        shift = put - map.input();
    }
    // The input's last moment, mirrored back and forth, pushes it through until the stretcher
    // has given out as much as the input taken since it started afresh lasts at its speeds:
    // where its pieces played that input in less, they play on as it ended, not into a
    // silence. What came of the rest is not played. It is fed 10 ms at a time (at most 10 s),
    // so that it takes little more than its last piece needs: what it gives out does not
    // depend on the steps. It starts afresh at the next input, which the map puts exactly there.
    void finish() {
        if (fed) {
            const double end = std::round(begun + owed);
            input.mirrorTurn(mirror);
            const size_t step = std::max<size_t>(rate / 100, 1);
            for (size_t k = 0, at = 0; k < 10 * size_t(rate) && given < end;) {
                const size_t count = std::min(step, mirror.size() - at);
                feed(mirror.data() + at, uint(count));
                k += count;
                at = (at + count) % mirror.size();
            }
            const auto cut = std::min(pending(), size_t(std::max(0.0, given - end)));
            waiting.dropBack(cut);
            given -= double(cut);
            forget();
        }
        map.restartAt(map.input(), given);
        begun = given;
        owed = 0;
    }
    // The stretcher's tempo for a word of that many frames. Started afresh, it plays its
    // first piece, the word's opening, at the input's own pace, and falls behind the speed by
    // about that piece sped up (measured: its sequence), ahead of it slowed (its output
    // sequence): the rest goes faster or slower by as much (no faster than half as fast
    // again), so that the word's sound is played through about where its length at the
    // speed ends. At normal speed the pieces join into the input itself.
    void paceWord(double frames) {
        const double t = tempo(), length = frames / t;
        const double piece = t > 1 ? rate * SPEECH_SEQUENCE_MS / 1000.0 : stretch.getSetting(SETTING_NOMINAL_OUTPUT_SEQUENCE);
        const double sound = length - piece * (1.0 - 1.0 / t);
        pace = sound > length / 1.5 ? length / sound : 1.5;
        stretch.setTempo(t * pace);
    }
    // The block's frames, from dictation offset `source` on, into the stretcher.
    void take(const WAVEFORMATEX& format, const quint8* bytes, int frames, qint64 source) {
        const float* floats = decode(format, bytes, frames);
        map.append(source, frames, format.nBlockAlign, tempo());
        owed += frames / tempo();
        feed(floats, uint(frames));
        fed = true;
    }
};

Converter& converter() {
    static Converter c;
    return c;
}

WAVEFORMATEX formatOf(qint32 kind, WORD channels) {
    WAVEFORMATEX f;
    f.wFormatTag = kind == SPEECH_INPUT_MULAW ? WAVE_FORMAT_MULAW : kind == SPEECH_INPUT_ALAW ? WAVE_FORMAT_ALAW : WAVE_FORMAT_PCM;
    f.wBitsPerSample = kind == SPEECH_INPUT_PCM16 ? 16 : 8;
    f.nChannels = channels;
    f.nBlockAlign = WORD(channels * f.wBitsPerSample / 8);
    return f;
}

}  // namespace

qint32 speechInputKind(const WAVEFORMATEX& f) {
    if (!waveFormatProblem(f).isEmpty()) return 0;
    switch (f.wFormatTag) {
    case WAVE_FORMAT_MULAW: return SPEECH_INPUT_MULAW;
    case WAVE_FORMAT_ALAW: return SPEECH_INPUT_ALAW;
    default: return f.wBitsPerSample == 16 ? SPEECH_INPUT_PCM16 : SPEECH_INPUT_PCM8;
    }
}

void ConfigureSpeech(DWORD samplesPerSecond, WORD channels) {
    Converter& c = converter();
    c.rate = std::max<DWORD>(samplesPerSecond, 1000);
    c.channels = std::clamp<WORD>(channels, 1, 2);
    ResetSpeech();
}

void SetSpeechSourceOffset(qint64 byteOffset) { converter().nextSource = byteOffset; }

qint32 ConvertSpeech(const void* input, qint32 inputBytes, qint32 inputKind, void* output, qint32& outputCapacity,
                     qint32& returnedBytes, qint32& outputSamples, qint16& outputFormat, qint16 volume, qint16 speed) {
    returnedBytes = 0;
    outputSamples = 0;
    outputFormat = 1;
    if (inputBytes < 0 || (!input && inputBytes > 0) || !output || outputCapacity < 0 || inputKind < SPEECH_INPUT_MULAW ||
        inputKind > SPEECH_INPUT_PCM8)
        return -1;
    Converter& c = converter();
    // The engine reads a block again with the next word only when it was shorter than
    // its input buffer, which is a fifth of the output block.
    const bool willComeAgain = inputBytes > 0 && inputBytes < outputCapacity / 5;
    const size_t room = size_t(outputCapacity / 2);
    // With nothing waiting, the samples are made straight into the block, where they are 16-bit
    // little-endian as they stand.
    if (c.waiting.size() == 0 && Q_BYTE_ORDER == Q_LITTLE_ENDIAN && quintptr(output) % alignof(qint16) == 0)
        c.waiting.beginBlock(static_cast<qint16*>(output), room);
    const auto* bytes = static_cast<const quint8*>(input);
    int skipped = 0;
    if (!c.held.empty()) {
        if (size_t(inputBytes) >= c.held.size() && std::memcmp(bytes, c.held.data(), c.held.size()) == 0)
            skipped = int(c.held.size());
        c.held.clear();
    }
    c.gain = 32768.0f * float(std::max<int>(volume, 0)) / 100.0f;
    const int wanted = std::clamp<int>(speed, SPEECH_MIN_SPEED, SPEECH_MAX_SPEED);
    const WAVEFORMATEX format = formatOf(inputKind, c.channels);
    const int frames = (inputBytes - skipped) / format.nBlockAlign;
    // The block is taken in parts, each word that begins in it from its own first frame.
    const qint64 from = c.nextSource + skipped, until = from + qint64(frames) * format.nBlockAlign;
    // A new speed given with a word's first block is that word's: the word before plays out its
    // tail at its own.
    if (std::none_of(c.wordStarts.begin(), c.wordStarts.end(), [&](const Converter::Word& w) { return w.source >= from && w.source < until; }) &&
        wanted != c.speed) {
        c.setSpeed(wanted);
        c.stretch.setTempo(c.tempo() * c.pace);
    }
    for (int done = 0; done < frames;) {
        const qint64 at = from + qint64(done) * format.nBlockAlign;
        // A word is begun at the frame that holds its first byte; one before was not read.
        while (!c.wordStarts.empty() && c.wordStarts.front().source < at) c.wordStarts.pop_front();
        if (!c.wordStarts.empty() && c.wordStarts.front().source < at + format.nBlockAlign) {
            // The words before are given out to their end first, and the stretcher's first
            // piece is this word's own first samples, unmixed: no piece of the word before
            // reaches into it.
            const double wordFrames = double(c.wordStarts.front().bytes / format.nBlockAlign);
            c.wordStarts.pop_front();
            c.finish();
            c.setSpeed(wanted);
            c.paceWord(wordFrames);
        }
        int upto = frames;
        if (!c.wordStarts.empty())
            upto = int(std::clamp<qint64>(done + (c.wordStarts.front().source - at) / format.nBlockAlign, done + 1, frames));
        c.take(format, bytes + skipped + qptrdiff(done) * format.nBlockAlign, upto - done, at);
        done = upto;
    }
    if (frames <= 0) c.receive();
    c.nextSource += inputBytes;
    size_t count = c.waiting.endBlock();
    if (count == 0) {
        count = std::min(c.pending(), room);
        qToLittleEndian<qint16>(c.waiting.front(), qsizetype(count), output);
        c.waiting.takeFront(count);
    }
    if (count == 0 && willComeAgain) c.held.assign(static_cast<const char*>(input), static_cast<const char*>(input) + inputBytes);
    returnedBytes = qint32(count * 2);
    outputSamples = qint32(count);
    return 0;
}

void FlushSpeech() {
    Converter& c = converter();
    c.held.clear();
    c.finish();
}

void BeginSpeechWord(qint64 sourceOffset, qint64 bytes) { converter().wordStarts.push_back({sourceOffset, bytes}); }

qint32 SpeechPendingSamples() { return qint32(converter().pending()); }

qint32 SpeechLatencySamples() {
    const Converter& c = converter();
    return qint32(c.map.input() - c.map.inputAt(c.given - double(c.pending())) + 0.5);
}

const SourceMap& SpeechSourceMap() { return converter().map; }

void ResetSpeech() {
    Converter& c = converter();
    c.forget();
    c.put = c.given = c.shift = c.begun = c.owed = 0;
    c.wordStarts.clear();
    c.pace = 1;
    c.waiting.clear();
    c.held.clear();
    c.map.clear();
    c.nextSource = 0;
    c.configure();
}

}  // namespace audio
