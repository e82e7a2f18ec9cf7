/*
 * Plays audio by the timer clock alone: no thread runs, and progress is worked out when heard is
 * called, by write, pause, reset or the caller. Samples count as heard at the rate given to open,
 * up to what was written, so m_heard never passes m_written. FileSinkBackend has the samples kept
 * as well and gets each run through played once the clock has passed it, to append to a WAV file
 * and log in a text file.
 */
#include "platform/audio/PacedBackend.h"

#include "platform/audio/WaveFormat.h"
#include "platform/win/Timers.h"

#include <QtEndian>

namespace audio {

MMRESULT PacedBackend::open(DWORD samplesPerSecond) {
    m_rate = samplesPerSecond;
    clear();
    return MMSYSERR_NOERROR;
}

void PacedBackend::close() { clear(); }

void PacedBackend::restartClock() {
    m_runStart = m_heard;
    m_runTick = win::GetTickCount();
    // The cached count belongs to the old run; without this, another look in the same tick would
    // still use it.
    m_clockTick.reset();
}

void PacedBackend::write(const qint16* samples, int count) {
    if (count <= 0) return;
    heard();
    if (m_heard == m_written) restartClock();  // after running dry the new audio starts now
    m_written += quint64(count);
    if (m_keepSamples) m_unheard.insert(m_unheard.end(), samples, samples + count);
}

quint64 PacedBackend::heard() {
    if (m_paused || m_rate == 0) return m_heard;
    const DWORD now = win::GetTickCount();
    // Asked many times a tick (every buffer, every look of the play clock): the division once.
    if (m_clockTick != now) {
        m_clockTick = now;
        // Counted from the start of the run, so rounding does not add up: at 11025 Hz 1 ms gives
        // 11 samples, yet 1000 ms give 11025. The DWORD difference stays right when the tick count
        // wraps.
        m_byClock = m_runStart + quint64(DWORD(now - m_runTick)) * m_rate / 1000;
    }
    const quint64 target = std::min(m_byClock, m_written);
    if (target > m_heard) {
        const int count = int(target - m_heard);
        if (m_keepSamples) {
            played(m_unheard.data(), count, now);
            m_unheard.erase(m_unheard.begin(), m_unheard.begin() + count);
        }
        m_heard = target;
    }
    return m_heard;
}

void PacedBackend::pause() {
    // Must come first, since heard stands still once m_paused is set.
    heard();
    m_paused = true;
}

void PacedBackend::resume() {
    if (!m_paused) return;
    m_paused = false;
    // Starts a new run from m_heard, so the time spent paused is not counted.
    restartClock();
}

// What the clock says was heard before the reset stays heard: nothing may have asked yet.
void PacedBackend::reset() {
    heard();
    clear();
}

void PacedBackend::clear() {
    m_written = m_heard = 0;
    m_unheard.clear();
    m_paused = false;
    restartClock();
}

FileSinkBackend::FileSinkBackend(QString path) : PacedBackend(true), m_path(std::move(path)) {}

MMRESULT FileSinkBackend::open(DWORD samplesPerSecond) {
    m_wave.setFileName(m_path + QStringLiteral(".wav"));
    m_timing.setFileName(m_path + QStringLiteral(".txt"));
    if (!m_wave.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !m_timing.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        m_wave.close();
        m_timing.close();
        return MMSYSERR_BADDEVICEID;
    }
    m_total = 0;
    m_samplesPerSecond = samplesPerSecond;
    m_wave.write(waveFileHeader(pcm16Mono(samplesPerSecond), 0));
    const MMRESULT rc = PacedBackend::open(samplesPerSecond);
    note(QStringLiteral("open %1").arg(samplesPerSecond));
    return rc;
}

void FileSinkBackend::note(const QString& line) {
    if (!m_timing.isOpen()) return;
    m_timing.write(QStringLiteral("%1 %2\n").arg(win::GetTickCount()).arg(line).toUtf8());
    m_timing.flush();
}

void FileSinkBackend::played(const qint16* samples, int count, DWORD tick) {
    if (!m_wave.isOpen()) return;
    QByteArray bytes(count * 2, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) qToLittleEndian(samples[i], bytes.data() + 2 * i);
    m_wave.write(bytes);
    // A line "1250 2000 400" says that at tick 1250 samples 2000 to 2399 were played. m_total goes
    // on across a reset, as the WAV file does.
    m_timing.write(QStringLiteral("%1 %2 %3\n").arg(tick).arg(m_total).arg(count).toUtf8());
    m_timing.flush();
    m_total += quint64(count);
    finishWave();  // the record is whole after every run, so a test can read it while open
}

void FileSinkBackend::finishWave() {
    const qint64 end = m_wave.pos();
    m_wave.seek(0);
    // Two bytes a sample, so 4000 samples give 8000. The header must keep its length, or it would
    // run into the audio.
    m_wave.write(waveFileHeader(pcm16Mono(m_samplesPerSecond), DWORD(m_total * 2)));
    m_wave.seek(end);
    m_wave.flush();
}

void FileSinkBackend::pause() {
    PacedBackend::pause();
    note(QStringLiteral("pause"));
}

void FileSinkBackend::resume() {
    PacedBackend::resume();
    note(QStringLiteral("resume"));
}

void FileSinkBackend::reset() {
    PacedBackend::reset();
    note(QStringLiteral("reset"));
}

void FileSinkBackend::close() {
    PacedBackend::close();
    note(QStringLiteral("close"));
    m_wave.close();
    m_timing.close();
}

}  // namespace audio
