#pragma once
// A real sound device through ALSA (PipeWire and PulseAudio serve its "default").
// Samples the device cannot take yet wait here and go on at the next write or poll.
#include "platform/audio/OutputBackend.h"

#include <vector>

typedef struct _snd_pcm snd_pcm_t;

namespace audio {

class AlsaBackend : public OutputBackend {
public:
    explicit AlsaBackend(QString device);
    ~AlsaBackend() override;
    MMRESULT open(DWORD samplesPerSecond) override;
    void close() override;
    void write(const qint16* samples, int count) override;
    quint64 heard() override;
    void pause() override;
    void resume() override;
    void reset() override;
    QString name() const override { return QStringLiteral("alsa:") + m_device; }

private:
    void feed();

    QString m_device;
    snd_pcm_t* m_pcm = nullptr;
    std::vector<qint16> m_waiting;  // written, not yet taken by the device
    quint64 m_given = 0;            // taken by the device since the last reset
    quint64 m_heard = 0;
    bool m_paused = false;
};

}  // namespace audio
