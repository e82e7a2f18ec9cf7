#pragma once
// Waveform output in the Windows shape: open a device for a format with a callback
// window, prepare headers, write them, and get each back as MM_WOM_DONE (lParam the
// header's address) to that window once its audio has been heard. A device is used on
// the thread that opened it; a timer on the timer clock wakes when the first queued header
// is due to have been heard (looking again for what is left when it is not yet, and at
// least every 100 ms) and hands each one heard to the window's procedure at once. A reset
// returns every queued header at once, posted, since its caller is inside its own work.
//
// The device plays 8- and 16-bit PCM and 8-bit mu-law and A-law, mono or stereo
// (decoded, stereo mixed down); the backend comes from outputBackendName() (OutputBackend.h).
#include "platform/audio/WaveTypes.h"
#include "platform/win/Types.h"

namespace audio {

MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format, quintptr callback,
                     quintptr instance, DWORD flags);
MMRESULT waveOutClose(HWAVEOUT device);  // WAVERR_STILLPLAYING while headers are queued
MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, UINT headerSize);
MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, UINT headerSize);
// Any length, 0 included; a header comes back after the audio written before it.
MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, UINT headerSize);
MMRESULT waveOutReset(HWAVEOUT device);
MMRESULT waveOutPause(HWAVEOUT device);
MMRESULT waveOutRestart(HWAVEOUT device);
// The position heard since the open or the last reset, in the device's format.
MMRESULT waveOutGetPosition(HWAVEOUT device, MMTIME* time, UINT size);
// The text of an error into a buffer of size bytes (NUL-terminated, cut to fit).
MMRESULT waveOutGetErrorText(MMRESULT error, char* text, UINT size);
MMRESULT waveOutGetDevCaps(quintptr deviceId, WAVEOUTCAPS* caps, UINT size);
UINT waveOutGetNumDevs();

// Tests: while one lives, the calls named fail with the given result the given number
// of times (before anything else is checked, as a driver failure would).
class WaveOutFaults {
public:
    WaveOutFaults();
    ~WaveOutFaults();
    WaveOutFaults(const WaveOutFaults&) = delete;
    WaveOutFaults& operator=(const WaveOutFaults&) = delete;

    void failOpen(MMRESULT result, int times = 1);
    void failPrepare(MMRESULT result, int times = 1);
    void failWrite(MMRESULT result, int times = 1);
    void failUnprepare(MMRESULT result, int times = 1);
};

}  // namespace audio
