#pragma once
// Where the output device's audio goes: 16-bit mono samples at one rate, queued in the
// order written. The device asks how many have been heard to hand buffers back.
#include "platform/audio/WaveTypes.h"

#include <QString>
#include <memory>

namespace audio {

class OutputBackend {
public:
    virtual ~OutputBackend() = default;
    // MMSYSERR_NOERROR, or MMSYSERR_BADDEVICEID / MMSYSERR_ALLOCATED when it cannot play.
    virtual MMRESULT open(DWORD samplesPerSecond) = 0;
    virtual void close() = 0;
    virtual void write(const qint16* samples, int count) = 0;
    // Samples heard since open (or since the last reset); never more than written.
    virtual quint64 heard() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Drops everything not yet heard; the count of heard samples starts again at 0.
    virtual void reset() = 0;
    virtual QString name() const = 0;
};

// The backend a name chooses: "null" (paced on the timer clock, nothing heard),
// "file:<path>" (paced the same way, recording what was played in <path>.wav and its
// timing in <path>.txt), "alsa" or "alsa:<pcm>" (a real device; "default" unless named).
// Empty for a name it does not know.
std::unique_ptr<OutputBackend> makeOutputBackend(const QString& name);

// The name the output device opens with: the one set here, else QUILLON_AUDIO_OUTPUT,
// else "alsa".
QString outputBackendName();
void setOutputBackendName(const QString& name);  // empty: back to the environment's

}  // namespace audio
