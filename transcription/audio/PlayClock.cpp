// The play clock: which byte of the dictation is being heard, from the samples the
// device reports as played, mapped back through the converter (or through the bytes
// written, without it). The highlight moves on it, and the position the session
// reports while playing is read from it, so both follow the one clock.
#include "PlayerState.h"
#include "PlayerTrace.h"

#include "platform/audio/Clock.h"
#include "platform/audio/SpeechRate.h"
#include "platform/audio/WaveOut.h"
#include "platform/win/Timers.h"

#include <algorithm>
#include <cmath>

using namespace audio;

namespace modWavePlayer {
namespace {

// The longest wait between two looks at the device: a real device may fall behind the
// prediction (a stall, a drifting clock), so the due word is looked for again at least
// this often; a look that comes early waits again for what is left.
constexpr double longestWaitMs = 100;

const SourceMap& playedMap(const State& s) { return s.m_bAudioControlEnabled ? SpeechSourceMap() : s.m_playedSource; }

// The output sample at which a byte of the dictation is first heard: a word's first sample,
// where the converter began the word's stretch.
double heardAt(const State& s, qint64 offset) { return playedMap(s).outputAt(offset); }

double playedSamples(State& s) {
    MMTIME time;
    time.wType = TIME_SAMPLES;
    if (!s.fDeviceOpen || waveOutGetPosition(s.m_hWaveOut, &time, sizeof time) != MMSYSERR_NOERROR) return 0;
    return double(time.value) - double(s.m_lClockBase);
}

void killHighlightTimer(State& s) {
    if (s.m_highlightTimer) win::KillTimer(0, s.m_highlightTimer);
    s.m_highlightTimer = 0;
    s.m_highlightDueTick.reset();
}

void highlight(State& s, qint32 index) {
    if (!s.m_objHighlightRange || !s.objWALTimes) return;
    if (s.m_bPauseMode) audio::Sleep(1000);
    const WalRecord record = s.objWALTimes->WalRecordAt(index);
    if (record.VisibleInWord) s.m_objHighlightRange->HighlightWalRecord(record, false);
}

// Highlights every queued word now heard. While one is left, the samples played as the next
// is waited for: looked at again only after a word was lit, which may take a while.
std::optional<double> highlightHeardWords(State& s) {
    const double played = playedSamples(s);
    bool lit = false;
    while (!s.m_pendingWords.empty() && heardAt(s, s.m_pendingWords.front().offset) <= played) {
        const qint32 index = s.m_pendingWords.front().index;
        s.m_pendingWords.pop_front();
        highlight(s, index);
        lit = true;
    }
    if (s.m_pendingWords.empty()) return std::nullopt;
    return lit ? playedSamples(s) : played;
}

void armHighlightTimer(State& s, double played);

// Lights the words heard and waits for the next one.
void onHighlightTimer() {
    State& s = state();
    const std::optional<double> played = s.m_bClockRunning ? highlightHeardWords(s) : std::nullopt;
    if (played) armHighlightTimer(s, *played);
    else killHighlightTimer(s);
}

// Wakes when the next queued word is due to be heard. A running timer is moved, not made
// again, and left as it is when it already falls due then: every buffer the device takes and
// every one written asks for it. After a tick its period has begun again, so it is moved.
void armHighlightTimer(State& s, double played) {
    if (s.m_pendingWords.empty()) return killHighlightTimer(s);
    const double due = heardAt(s, s.m_pendingWords.front().offset) - played;
    const double rate = std::max<double>(s.OriginalWaveFormatStruct.nSamplesPerSec, 1);
    // A write asks again what its completion asked at the same sample, as a rule.
    State::HighlightWait& wait = s.m_highlightWait;
    if (due != wait.samples || rate != wait.rate) wait = {due, rate, std::clamp(std::ceil(due * 1000.0 / rate), 1.0, longestWaitMs)};
    const double ms = wait.ms;
    const win::DWORD now = win::GetTickCount(), dueTick = now + win::DWORD(ms);
    // A word beyond the longest wait is looked for soon enough by a timer already due within it.
    const bool soonEnough = ms >= longestWaitMs && s.m_highlightDueTick && win::DWORD(*s.m_highlightDueTick - now - 1) < win::DWORD(longestWaitMs);
    if (s.m_highlightTimer && (s.m_highlightDueTick == dueTick || soonEnough)) return;
    s.m_highlightTimer = win::SetTimer(0, s.m_highlightTimer, win::UINT(ms), [](win::HWND, win::UINT, win::ULONG_PTR, win::DWORD) {
        state().m_highlightDueTick.reset();
        onHighlightTimer();
    });
    s.m_highlightDueTick = dueTick;
}

}  // namespace

void RestartPlayClock() {
    State& s = state();
    ResetSpeech();
    s.m_playedSource.clear();
    s.m_pendingWords.clear();
    killHighlightTimer(s);
    s.m_lClockBase = s.m_lSamplesWritten;
}

void StartPlayClock() {
    RestartPlayClock();
    state().m_bClockRunning = true;
}

void StopPlayClock(bool highlightHeard) {
    State& s = state();
    if (highlightHeard && s.m_bClockRunning) highlightHeardWords(s);
    s.m_bClockRunning = false;
    s.m_pendingWords.clear();
    killHighlightTimer(s);
}

void NoteDeviceWrite(const WAVEHDR& header) {
    State& s = state();
    const WORD frame = s.m_bAudioControlEnabled ? 2 : std::max<WORD>(s.OriginalWaveFormatStruct.nBlockAlign, 1);
    s.m_lSamplesWritten += header.dwBufferLength / frame;
    if (!s.m_bClockRunning || s.m_pendingWords.empty()) return;
    // A word due now is lit now: the first of a play is due as the first write starts its
    // first sample, and the timer would wait for the event loop, after the play's other writes.
    const std::optional<double> played = highlightHeardWords(s);
    if (!played) return killHighlightTimer(s);
    // The converter may have begun the next word since the timer was set, which puts it
    // exactly where the source map had only estimated it.
    if (s.m_bAudioControlEnabled || !s.m_highlightTimer) armHighlightTimer(s, *played);
}

// A buffer back from the device: the words its clock has reached are lit before the refill's
// work, which a loaded machine may stretch. After the player's thread was held up (the timer
// could not fire), the completion may come first of all that fell due.
void NoteDeviceCompletion() { onHighlightTimer(); }

void NoteDeviceReset() { state().m_lSamplesWritten = 0; }

void QueueWordHighlight(qint32 recordIndex, qint64 offset) {
    State& s = state();
    if (!s.m_bClockRunning) return;
    s.m_pendingWords.push_back({offset, recordIndex});
    if (!s.m_highlightTimer) armHighlightTimer(s, playedSamples(s));
}

qint64 HeardOffset() {
    State& s = state();
    if (!s.m_bClockRunning) return -1;
    return playedMap(s).sourceAt(playedSamples(s));
}

}  // namespace modWavePlayer
