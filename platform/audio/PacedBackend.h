#pragma once
// Backends without a sound card: samples are "heard" at their rate on the timer clock
// (win::GetTickCount, which tests drive with win::TimerOverride). The file sink also
// keeps what was heard and when.
#include "platform/audio/OutputBackend.h"

#include <QFile>
#include <optional>
#include <vector>

namespace audio {

class PacedBackend : public OutputBackend {
public:
    PacedBackend() = default;
    MMRESULT open(DWORD samplesPerSecond) override;
    void close() override;
    void write(const qint16* samples, int count) override;
    quint64 heard() override;
    void pause() override;
    void resume() override;
    void reset() override;
    QString name() const override { return QStringLiteral("null"); }

protected:
    // keepSamples: hand every heard sample to played().
    explicit PacedBackend(bool keepSamples) : m_keepSamples(keepSamples) {}
    // Samples that have just been heard, at the tick they finished.
    virtual void played(const qint16* samples, int count, DWORD tick) {}

private:
    void restartClock();
    void clear();

    bool m_keepSamples = false;
    DWORD m_rate = 0;
    quint64 m_written = 0;   // since the last reset
    quint64 m_heard = 0;
    quint64 m_runStart = 0;  // samples heard when the clock last (re)started
    DWORD m_runTick = 0;
    std::optional<DWORD> m_clockTick;  // the tick m_byClock was worked out at, until the clock restarts
    quint64 m_byClock = 0;             // samples heard by the clock then
    bool m_paused = false;
    std::vector<qint16> m_unheard;  // written, not yet heard (file sink only)
};

// The record: <path>.wav holds every sample heard, in order; <path>.txt one line per run
// of heard samples, "<tick ms> <first sample> <count>", plus "<tick ms> reset", "pause",
// "resume", "open <rate>" and "close".
class FileSinkBackend : public PacedBackend {
public:
    explicit FileSinkBackend(QString path);
    MMRESULT open(DWORD samplesPerSecond) override;
    void close() override;
    void pause() override;
    void resume() override;
    void reset() override;
    QString name() const override { return QStringLiteral("file:") + m_path; }

protected:
    void played(const qint16* samples, int count, DWORD tick) override;

private:
    void note(const QString& line);
    void finishWave();

    QString m_path;
    QFile m_wave;
    QFile m_timing;
    quint64 m_total = 0;  // samples in the wave file
    DWORD m_samplesPerSecond = 0;
};

}  // namespace audio
