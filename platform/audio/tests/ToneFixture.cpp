/*
 * Builds sine tones and the mu-law format they fit, and stands in for a player's window whose
 * procedure notes what a wave device sends back. A test opens a device on the window's handle,
 * writes headers taken from Buffers and then calls deliver, since completions reach the procedure
 * only when posted messages are run.
 */
#include "ToneFixture.h"

#include "platform/audio/MuLaw.h"
#include "platform/audio/WaveOut.h"

#include <QCoreApplication>
#include <cmath>

namespace audiotest {

audio::WAVEFORMATEX muLawFormat() {
    audio::WAVEFORMATEX f;
    f.wFormatTag = audio::WAVE_FORMAT_MULAW;
    f.nChannels = 1;
    f.nSamplesPerSec = 8000;
    f.nAvgBytesPerSec = 8000;
    f.nBlockAlign = 1;
    f.wBitsPerSample = 8;
    return f;
}

std::vector<qint16> pcmTone(int samples, double hertz, int rate) {
    std::vector<qint16> out(static_cast<size_t>(samples));
    // The peak of 12000 lies within the 16-bit range, so the cast cannot overflow.
    for (int i = 0; i < samples; ++i) out[size_t(i)] = qint16(12000 * std::sin(2 * M_PI * hertz * i / rate));
    return out;
}

QByteArray muLawTone(int milliseconds, double hertz, int rate) {
    // The division comes last: 100 ms at a rate of 8000 is 800000 / 1000 = 800 samples, one mu-law
    // byte each.
    const auto samples = pcmTone(rate * milliseconds / 1000, hertz, rate);
    QByteArray out;
    for (qint16 s : samples) out.append(char(audio::linearToMuLaw(s)));
    return out;
}

PlayerWindow::PlayerWindow() {
    // The procedure captures this, so a PlayerWindow must stay where it was built until its
    // destructor ends the window.
    hwnd = win::CreateWindowEx(0, QStringLiteral("QuillonWavePlayer"), QStringLiteral("QuillonWavePlayer"), 0, {}, 0,
                               [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                                   if (m == audio::MM_WOM_DONE) {
                                       done << reinterpret_cast<audio::WAVEHDR*>(l);
                                       // The header is in done before onDone runs, so a handler
                                       // can tell from done.size() which completion it is in.
                                       if (onDone) onDone(done.last());
                                   }
                                   if (m == audio::MM_WOM_OPEN || m == audio::MM_WOM_CLOSE) notices << m;
                                   return win::DefWindowProc(h, m, w, l);
                               });
}

PlayerWindow::~PlayerWindow() { win::DestroyWindow(hwnd); }

void PlayerWindow::deliver() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

Buffers::Buffers(audio::HWAVEOUT device, int count, const QByteArray& content) : data(size_t(count), content) {
    // Sized once, before any header is prepared: the device is given the addresses of these
    // elements, and a later resize could move them.
    headers.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        headers[size_t(i)].lpData = data[size_t(i)].data();
        headers[size_t(i)].dwBufferLength = audio::DWORD(content.size());
        audio::waveOutPrepareHeader(device, &headers[size_t(i)], sizeof(audio::WAVEHDR));
    }
}

}  // namespace audiotest
