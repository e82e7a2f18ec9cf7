#include "platform/audio/SpeechRate.h"

#include "platform/audio/MuLaw.h"

#include <QByteArray>
#include <QtEndian>
#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace audio {
namespace {

// Only SoundTouch's window lengths depend on the rate; short windows let a tenth of a
// second of input give output at once at every speed up to 200.
constexpr unsigned windowRate = 8000;

struct Converter {
    soundtouch::SoundTouch stretch;
    int speed = 0;
    std::vector<qint16> waiting;  // converted, not yet returned
    QByteArray held;              // input of a call that returned nothing, inside stretch
    bool fed = false;             // stretch has had input since it was last cleared
    std::vector<float> scratch;

    Converter() { configure(); }
    void configure() {
        stretch.setSampleRate(windowRate);
        stretch.setChannels(1);
        stretch.setSetting(SETTING_USE_QUICKSEEK, 1);
        stretch.setSetting(SETTING_SEQUENCE_MS, 40);
        stretch.setSetting(SETTING_SEEKWINDOW_MS, 15);
        stretch.setSetting(SETTING_OVERLAP_MS, 8);
        speed = 0;
    }
    double tempo() const { return speed > 0 ? speed / 100.0 : 1.0; }
};
Converter& converter() {
    static Converter c;
    return c;
}

qint16 scaled(float sample, int volume) {
    const float v = sample * 32768.0f * float(volume) / 100.0f;
    return qint16(std::clamp(v, -32768.0f, 32767.0f));
}

void decodeInto(std::vector<float>& out, const quint8* bytes, int count, qint32 kind) {
    out.clear();
    if (kind == SPEECH_INPUT_MULAW) {
        for (int i = 0; i < count; ++i) out.push_back(float(muLawToLinear(bytes[i])) / 32768.0f);
    } else {
        for (int i = 0; i + 1 < count; i += 2) out.push_back(float(qFromLittleEndian<qint16>(bytes + i)) / 32768.0f);
    }
}

}  // namespace

qint32 ConvertSpeech(const void* input, qint16 inputBytes, qint32 inputKind, void* output, qint16& outputCapacity,
                     qint16& returnedBytes, qint16& outputSamples, qint16& outputFormat, qint16 volume, qint16 speed) {
    returnedBytes = 0;
    outputSamples = 0;
    outputFormat = 1;
    if (inputBytes < 0 || (!input && inputBytes > 0) || !output || outputCapacity < 0 ||
        (inputKind != SPEECH_INPUT_MULAW && inputKind != SPEECH_INPUT_PCM16))
        return -1;
    Converter& c = converter();
    // The engine reads a block again with the next word only when it was shorter than
    // its input buffer, which is a fifth of the output block.
    const bool willComeAgain = inputBytes > 0 && inputBytes < outputCapacity / 5;
    const bool fresh = !c.fed;
    const auto* bytes = static_cast<const quint8*>(input);
    int unseen = inputBytes;
    if (!c.held.isEmpty()) {
        if (inputBytes >= c.held.size() && std::memcmp(bytes, c.held.constData(), size_t(c.held.size())) == 0) {
            bytes += c.held.size();
            unseen -= int(c.held.size());
        }
        c.held.clear();
    }
    const int wanted = std::clamp<int>(speed, SPEECH_MIN_SPEED, SPEECH_MAX_SPEED);
    if (wanted != c.speed) {
        c.speed = wanted;
        c.stretch.setTempo(c.tempo());
    }
    decodeInto(c.scratch, bytes, unseen, inputKind);
    if (!c.scratch.empty()) {
        c.stretch.putSamples(c.scratch.data(), uint(c.scratch.size()));
        c.fed = true;
    }
    while (const uint ready = c.stretch.numSamples()) {
        c.scratch.resize(ready);
        const uint got = c.stretch.receiveSamples(c.scratch.data(), ready);
        for (uint i = 0; i < got; ++i) c.waiting.push_back(scaled(c.scratch[i], std::max<int>(volume, 0)));
        if (got == 0) break;
    }
    const size_t count = std::min<size_t>(c.waiting.size(), size_t(outputCapacity / 2));
    auto* out = static_cast<uchar*>(output);
    for (size_t i = 0; i < count; ++i) qToLittleEndian(c.waiting[i], out + 2 * i);
    c.waiting.erase(c.waiting.begin(), c.waiting.begin() + qptrdiff(count));
    if (count == 0 && willComeAgain) {
        if (fresh) {  // nothing else was inside: forgetting the block gives it back exactly
            c.stretch.clear();
            c.fed = false;
        } else {
            c.held = QByteArray(static_cast<const char*>(input), inputBytes);
        }
    }
    returnedBytes = qint16(count * 2);
    outputSamples = qint16(count);
    return 0;
}

qint32 SpeechLatencySamples() {
    const Converter& c = converter();
    const double output = double(c.stretch.numSamples() + c.waiting.size());
    return qint32(c.stretch.numUnprocessedSamples() + output * c.tempo() + 0.5);
}

void ResetSpeech() {
    Converter& c = converter();
    c.stretch.clear();
    c.waiting.clear();
    c.held.clear();
    c.fed = false;
    c.configure();
}

}  // namespace audio
