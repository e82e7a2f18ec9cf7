#include "platform/audio/AlsaBackend.h"

#include <alsa/asoundlib.h>

namespace audio {

AlsaBackend::AlsaBackend(QString device) : m_device(device.isEmpty() ? QStringLiteral("default") : std::move(device)) {}

AlsaBackend::~AlsaBackend() { close(); }

MMRESULT AlsaBackend::open(DWORD samplesPerSecond) {
    close();
    const int rc = snd_pcm_open(&m_pcm, m_device.toUtf8().constData(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (rc < 0) {
        m_pcm = nullptr;
        return rc == -EBUSY ? MMSYSERR_ALLOCATED : MMSYSERR_BADDEVICEID;
    }
    // A second of room: five buffers of slowed speech stay well inside it.
    if (snd_pcm_set_params(m_pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, samplesPerSecond, 1,
                           1000000) < 0) {
        close();
        return WAVERR_BADFORMAT;
    }
    // Play from the first sample written: the engine queues half a second at most, so
    // the usual start at a nearly full buffer would never come.
    snd_pcm_sw_params_t* software = nullptr;
    snd_pcm_sw_params_alloca(&software);
    if (snd_pcm_sw_params_current(m_pcm, software) == 0 && snd_pcm_sw_params_set_start_threshold(m_pcm, software, 1) == 0)
        snd_pcm_sw_params(m_pcm, software);
    reset();
    return MMSYSERR_NOERROR;
}

void AlsaBackend::close() {
    if (!m_pcm) return;
    snd_pcm_drop(m_pcm);
    snd_pcm_close(m_pcm);
    m_pcm = nullptr;
}

void AlsaBackend::write(const qint16* samples, int count) {
    m_waiting.insert(m_waiting.end(), samples, samples + count);
    feed();
}

void AlsaBackend::feed() {
    if (!m_pcm || m_paused || m_waiting.empty()) return;
    snd_pcm_sframes_t done = snd_pcm_writei(m_pcm, m_waiting.data(), m_waiting.size());
    if (done == -EPIPE || done == -ESTRPIPE) {  // ran dry or was suspended: start again
        snd_pcm_recover(m_pcm, int(done), 1);
        done = snd_pcm_writei(m_pcm, m_waiting.data(), m_waiting.size());
    }
    if (done <= 0) return;
    m_waiting.erase(m_waiting.begin(), m_waiting.begin() + done);
    m_given += quint64(done);
}

quint64 AlsaBackend::heard() {
    if (!m_pcm) return m_heard;
    feed();
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_delay(m_pcm, &delay) < 0 || snd_pcm_state(m_pcm) == SND_PCM_STATE_XRUN) delay = 0;
    const quint64 now = m_given - std::min<quint64>(m_given, quint64(std::max<snd_pcm_sframes_t>(delay, 0)));
    m_heard = std::max(m_heard, now);
    return m_heard;
}

void AlsaBackend::pause() {
    if (!m_pcm || m_paused) return;
    m_paused = true;
    snd_pcm_pause(m_pcm, 1);  // a device that cannot pause plays out what it holds
}

void AlsaBackend::resume() {
    if (!m_pcm || !m_paused) return;
    m_paused = false;
    snd_pcm_pause(m_pcm, 0);
    feed();
}

void AlsaBackend::reset() {
    m_waiting.clear();
    m_given = m_heard = 0;
    m_paused = false;
    if (!m_pcm) return;
    snd_pcm_drop(m_pcm);
    snd_pcm_prepare(m_pcm);
}

}  // namespace audio
