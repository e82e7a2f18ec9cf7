#include "platform/audio/WaveOut.h"

#include "platform/audio/HandleMap.h"
#include "platform/audio/OutputBackend.h"
#include "platform/audio/WaveFormat.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"

#include <QSysInfo>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

namespace audio {
namespace {

// The longest wait between two looks at the device: one that plays faster than its rate
// says is looked at again at least this often.
constexpr UINT longestPollMs = 100;

struct Queued {
    WAVEHDR* header;
    quint64 endSample;  // heard once the backend has played this many samples
};

struct Device {
    WAVEFORMATEX format;
    win::HWND window = 0;
    std::unique_ptr<OutputBackend> backend;
    std::deque<Queued> queue;
    quint64 written = 0;  // samples since the open or the last reset
    win::ULONG_PTR timer = 0;
    UINT timerMs = 0;
    std::vector<qint16> samples;
};

struct Fault {
    MMRESULT result = MMSYSERR_NOERROR;
    int times = 0;
    bool take(MMRESULT& rc) {
        if (times <= 0) return false;
        --times;
        rc = result;
        return true;
    }
};

struct State {
    HandleMap<HWAVEOUT, Device> devices;
    HWAVEOUT nextHandle = 0x5000;
    Fault open, prepare, write, unprepare;
};
State& state() {
    static State s;
    return s;
}

Device* find(HWAVEOUT handle) { return state().devices.find(handle); }

void notify(const Device& d, UINT message, HWAVEOUT handle, WAVEHDR* header) {
    if (d.window) win::PostMessage(d.window, message, win::WPARAM(handle), win::LPARAM(header));
}

void markDone(WAVEHDR* header) { header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE; }

void giveBack(Device& d, HWAVEOUT handle, WAVEHDR* header) {
    markDone(header);
    notify(d, MM_WOM_DONE, handle, header);
}

void stopPolling(Device& d) {
    if (d.timer) win::KillTimer(0, d.timer);
    d.timer = 0;
}

void poll(HWAVEOUT handle);

// Wakes when the first queued header is due to have been heard at the device's rate; a look
// that comes early (a device behind its rate, or paused) waits again for what is left. Called
// with no timer set or from the timer's tick, where a timer of the same period already
// falls due when wanted: buffers of one length keep the one timer, and one of another period
// is the same timer moved, not one made again for every buffer.
void armPolling(Device& d, HWAVEOUT handle) {
    if (d.queue.empty()) {
        stopPolling(d);
        return;
    }
    const quint64 heard = d.backend->heard(), due = d.queue.front().endSample;
    const quint64 left = due > heard ? ((due - heard) * 1000 + d.format.nSamplesPerSec - 1) / d.format.nSamplesPerSec : 1;
    const UINT ms = UINT(std::clamp<quint64>(left, 1, longestPollMs));
    if (d.timer && d.timerMs == ms) return;
    d.timer = win::SetTimer(0, d.timer, ms, [handle](win::HWND, UINT, win::ULONG_PTR, DWORD) { poll(handle); });
    d.timerMs = ms;
}

// The poll is the event loop's turn on the device's thread, so a header heard goes to the
// window's procedure at once rather than through a second turn of the loop. The procedure
// may write, reset or close the device: it and its count heard are looked up again after
// each one.
void poll(HWAVEOUT handle) {
    Device* d = find(handle);
    if (!d) return;
    while (!d->queue.empty() && d->queue.front().endSample <= d->backend->heard()) {
        WAVEHDR* header = d->queue.front().header;
        d->queue.pop_front();
        markDone(header);
        if (d->window) win::SendMessage(d->window, MM_WOM_DONE, win::WPARAM(handle), win::LPARAM(header));
        if (!(d = find(handle))) return;
    }
    armPolling(*d, handle);
}

// The header's bytes as mono 16-bit samples, and how many; a trailing part frame is not
// played. The converter's own output, 16-bit mono, is taken as it stands.
const qint16* decode(Device& d, const WAVEHDR& header, int& frames) {
    frames = int(header.dwBufferLength / d.format.nBlockAlign);
    const bool asItStands = d.format.wFormatTag == WAVE_FORMAT_PCM && d.format.wBitsPerSample == 16 && d.format.nChannels == 1 &&
                            QSysInfo::ByteOrder == QSysInfo::LittleEndian && quintptr(header.lpData) % alignof(qint16) == 0;
    if (asItStands) return reinterpret_cast<const qint16*>(header.lpData);
    d.samples.resize(size_t(frames));
    decodeToMono(d.format, reinterpret_cast<const quint8*>(header.lpData), frames, d.samples.data());
    return d.samples.data();
}

MMRESULT checkHeader(const WAVEHDR* header, UINT size) {
    if (!header || size < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
    if (!header->lpData && header->dwBufferLength > 0) return MMSYSERR_INVALPARAM;
    return MMSYSERR_NOERROR;
}

}  // namespace

MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format, quintptr callback,
                     quintptr, DWORD flags) {
    State& s = state();
    MMRESULT rc = MMSYSERR_NOERROR;
    if (s.open.take(rc)) return rc;
    if (!device || !format) return MMSYSERR_INVALPARAM;
    if (deviceId != WAVE_MAPPER && deviceId != 0) return MMSYSERR_BADDEVICEID;
    if (!waveFormatProblem(*format).isEmpty()) return WAVERR_BADFORMAT;
    const DWORD kind = flags & 0x00070000;
    if (kind != CALLBACK_NULL && kind != CALLBACK_WINDOW) return MMSYSERR_INVALFLAG;
    if (kind == CALLBACK_WINDOW && !win::IsWindow(win::HWND(callback))) return MMSYSERR_INVALPARAM;
    auto backend = makeOutputBackend(outputBackendName());
    if (!backend) return MMSYSERR_NODRIVER;
    if ((rc = backend->open(format->nSamplesPerSec)) != MMSYSERR_NOERROR) return rc;
    const HWAVEOUT handle = ++s.nextHandle;
    Device& d = s.devices.add(handle);
    d.format = *format;
    d.window = kind == CALLBACK_WINDOW ? win::HWND(callback) : 0;
    d.backend = std::move(backend);
    *device = handle;
    notify(d, MM_WOM_OPEN, handle, nullptr);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT handle) {
    Device* d = find(handle);
    if (!d) return MMSYSERR_INVALHANDLE;
    if (!d->queue.empty()) return WAVERR_STILLPLAYING;
    stopPolling(*d);
    d->backend->close();
    notify(*d, MM_WOM_CLOSE, handle, nullptr);
    state().devices.erase(handle);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT handle, WAVEHDR* header, UINT size) {
    if (!find(handle)) return MMSYSERR_INVALHANDLE;
    MMRESULT rc = MMSYSERR_NOERROR;
    if (state().prepare.take(rc)) return rc;
    if ((rc = checkHeader(header, size)) != MMSYSERR_NOERROR) return rc;
    if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT handle, WAVEHDR* header, UINT size) {
    if (!find(handle)) return MMSYSERR_INVALHANDLE;
    MMRESULT rc = MMSYSERR_NOERROR;
    if (state().unprepare.take(rc)) return rc;
    if ((rc = checkHeader(header, size)) != MMSYSERR_NOERROR) return rc;
    if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutWrite(HWAVEOUT handle, WAVEHDR* header, UINT size) {
    Device* d = find(handle);
    if (!d) return MMSYSERR_INVALHANDLE;
    MMRESULT rc = MMSYSERR_NOERROR;
    if (state().write.take(rc)) return rc;
    if ((rc = checkHeader(header, size)) != MMSYSERR_NOERROR) return rc;
    if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
    if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    int frames = 0;
    const qint16* samples = decode(*d, *header, frames);
    d->backend->write(samples, frames);
    d->written += quint64(frames);
    d->queue.push_back({header, d->written});
    if (!d->timer) armPolling(*d, handle);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutReset(HWAVEOUT handle) {
    Device* d = find(handle);
    if (!d) return MMSYSERR_INVALHANDLE;
    d->backend->reset();
    stopPolling(*d);
    std::deque<Queued> returned;
    returned.swap(d->queue);
    d->written = 0;
    for (const Queued& q : returned) giveBack(*d, handle, q.header);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutPause(HWAVEOUT handle) {
    Device* d = find(handle);
    if (!d) return MMSYSERR_INVALHANDLE;
    d->backend->pause();
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutRestart(HWAVEOUT handle) {
    Device* d = find(handle);
    if (!d) return MMSYSERR_INVALHANDLE;
    d->backend->resume();
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutGetPosition(HWAVEOUT handle, MMTIME* time, UINT size) {
    Device* d = find(handle);
    if (!d) return MMSYSERR_INVALHANDLE;
    if (!time || size < sizeof(MMTIME)) return MMSYSERR_INVALPARAM;
    const quint64 heard = d->backend->heard();
    switch (time->wType) {
    case TIME_SAMPLES: time->value = DWORD(heard); break;
    case TIME_MS: time->value = DWORD(heard * 1000 / d->format.nSamplesPerSec); break;
    default:  // a kind the device does not keep is answered in bytes, as the Windows rule has it
        time->wType = TIME_BYTES;
        time->value = DWORD(heard * d->format.nBlockAlign);
    }
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutGetErrorText(MMRESULT error, char* text, UINT size) {
    if (!text || size == 0) return MMSYSERR_INVALPARAM;
    const char* message = [&] {
        switch (error) {
        case MMSYSERR_NOERROR: return "The command was successful.";
        case MMSYSERR_ERROR: return "Undefined external error.";
        case MMSYSERR_BADDEVICEID: return "A device ID has been used that is out of range for your system.";
        case MMSYSERR_ALLOCATED: return "The specified device is already in use.  Wait until it is free, and then try again.";
        case MMSYSERR_INVALHANDLE: return "The specified device handle is invalid.";
        case MMSYSERR_NODRIVER: return "There is no driver installed on your system.";
        case MMSYSERR_NOMEM: return "There is not enough memory available for this task.";
        case MMSYSERR_INVALFLAG: return "An invalid flag was passed to a system function.";
        case MMSYSERR_INVALPARAM: return "An invalid parameter was passed to a system function.";
        case WAVERR_BADFORMAT: return "The specified format is not supported or cannot be translated.";
        case WAVERR_STILLPLAYING: return "Cannot perform this operation while media data is still playing.";
        case WAVERR_UNPREPARED: return "The wave header was not prepared.";
        default: return "";
        }
    }();
    if (!*message) {
        text[0] = '\0';
        return MMSYSERR_BADERRNUM;
    }
    const size_t length = std::min<size_t>(std::strlen(message), size - 1);
    std::memcpy(text, message, length);
    text[length] = '\0';
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutGetDevCaps(quintptr deviceId, WAVEOUTCAPS* caps, UINT size) {
    if (!caps || size < sizeof(WAVEOUTCAPS)) return MMSYSERR_INVALPARAM;
    if (deviceId != WAVE_MAPPER && deviceId != quintptr(WAVE_MAPPER) && deviceId != 0) return MMSYSERR_BADDEVICEID;
    *caps = WAVEOUTCAPS{};
    caps->szPname = outputBackendName();
    caps->wChannels = 2;
    caps->dwFormats = WAVE_FORMAT_1M08 | WAVE_FORMAT_1M16 | WAVE_FORMAT_2M08 | WAVE_FORMAT_2M16 | WAVE_FORMAT_4M08 |
                      WAVE_FORMAT_4M16;
    return MMSYSERR_NOERROR;
}

UINT waveOutGetNumDevs() { return 1; }

WaveOutFaults::WaveOutFaults() = default;

WaveOutFaults::~WaveOutFaults() {
    State& s = state();
    s.open = s.prepare = s.write = s.unprepare = Fault{};
}

void WaveOutFaults::failOpen(MMRESULT result, int times) { state().open = {result, times}; }
void WaveOutFaults::failPrepare(MMRESULT result, int times) { state().prepare = {result, times}; }
void WaveOutFaults::failWrite(MMRESULT result, int times) { state().write = {result, times}; }
void WaveOutFaults::failUnprepare(MMRESULT result, int times) { state().unprepare = {result, times}; }

}  // namespace audio
