#pragma once
// Audio made in the test, and a callback window that keeps the buffers handed back.
#include "platform/audio/WaveTypes.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <vector>

namespace audiotest {

// 8-bit mu-law mono at 8000 samples a second, the dictations' format.
audio::WAVEFORMATEX muLawFormat();

// A sine of the given length at 8000 samples a second, as mu-law bytes or 16-bit samples.
QByteArray muLawTone(int milliseconds, double hertz = 440.0, int rate = 8000);
std::vector<qint16> pcmTone(int samples, double hertz = 440.0, int rate = 8000);

struct PlayerWindow {
    PlayerWindow();
    ~PlayerWindow();
    // Runs the posted messages.
    void deliver();
    QList<audio::WAVEHDR*> done;
    std::function<void(audio::WAVEHDR*)> onDone;  // run by the procedure on each one
    QList<win::UINT> notices;  // open and close
    win::HWND hwnd = 0;
};

// Prepared headers over buffers of equal size.
struct Buffers {
    Buffers(audio::HWAVEOUT device, int count, const QByteArray& content);
    std::vector<QByteArray> data;
    std::vector<audio::WAVEHDR> headers;
};

}  // namespace audiotest
