// The playback cycle: Play primes the five buffers by posting their completions to the
// player window, whose procedure hands each returned buffer to the refill; a stop is
// requested of the device and wound down as the buffers come back.
#include "PlayerState.h"
#include "PlayerTrace.h"
#include "modWavePlayer.h"

#include "platform/audio/Mmio.h"
#include "platform/audio/WaveOut.h"
#include "platform/forms/MousePointer.h"
#include "platform/win/Machine.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/clsMemoryLogger.h"
#include "shared/toolkit/modPrioritySDK.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/windows/TranscriptionContext.h"
#include "transcription/windows/modArrayOwner.h"

#include "platform/audio/Clock.h"

using namespace audio;
using trace::Procedure;

namespace modWavePlayer {
namespace {

constexpr win::UINT WM_WINDOWPOSCHANGING = 70, WM_WINDOWPOSCHANGED = 71;

QString hexMessage(win::UINT message) { return QString::number(message, 16).toUpper(); }

// Runs once per MM_WOM_DONE, with m_bWomDoneMutex already set by the window procedure. The
// completions Play posts and those the device sends arrive here alike, so the first fill of a
// buffer and every later one take the same path.
void handleCompletion(State& s, win::LPARAM lParam) {
    const HeldTraceLevel level;
    const QString source = QStringLiteral("modWavePlayer.NewNewWindowProc");
    // Play sets this to 0 before it posts, so in a fresh play passes 1 to 5 are the primed buffers
    // and pass 6 is the first that can follow a real write. LogWriteTimes and TrackQueuedWalRecord
    // rely on that boundary.
    s.m_nTimesThroughProc += 1;
    if (s.m_bForceCrash && s.m_nTimesThroughProc == 15) {
        PlayerTrace(source, QStringLiteral("Forcing a crash"));
        if (s.m_objQuillonMain) s.m_objQuillonMain->ForceCrash();
    }
    // Balances the increment Play makes for each posted header: after priming the count is 5, and
    // the first completion brings it to 4.
    s.m_nBuffersInQueue -= 1;
    NoteDeviceCompletion();
    // lParam holds the address of the returned WAVEHDR, so the view has to be pointed at it before
    // its record is handed to the refill.
    s.m_WaveHdrView.point(quintptr(lParam));
    HandleWavHdr(s.m_WaveHdrView.record());
}

}  // namespace

// Stays true after StopPlay until the window procedure takes up the request; PlayerStopped tells a
// play that is winding down from one that is simply running.
bool EnginePlaying() { return state().fPlaying; }

// True means a play is running, whether it was started here or was already under way. False comes
// back when the device cannot be opened or a header cannot be prepared, and in both cases fPlaying
// has not been touched. An error raised once result is set is logged and still returns true,
// because the player is then marked as playing.
bool Play() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.Play"));
    bool result = false;
    try {
        const QString& source = proc.source();
        State& s = state();
        if (s.fPlaying) {
            PlayerTrace(source, QStringLiteral("fPlaying = TRUE. Exiting sub."));
            return true;
        }
        proc.step();
        if (!s.fDeviceOpen && !OpenOutputDevice()) return false;
        PlayerTrace(source, QStringLiteral("Before initializing OutputDeviceHeaders"), 4);
        for (int i = 0; i < ringSize; ++i) {
            proc.step();
            WAVEHDR& h = s.OutputDeviceHeaders[size_t(i)];
            // Each header is tied to the output buffer of the same index and offers its whole
            // length. The flags must be zero before waveOutPrepareHeader, which then sets its own,
            // so the header is filled in completely before the call.
            h.lpData = s.OutputBuffers[size_t(i)].data();
            h.dwBufferLength = DWORD(s.m_nOutputBufferSize);
            h.dwFlags = 0;
            h.dwLoops = 0;
            const MMRESULT rc = waveOutPrepareHeader(s.m_hWaveOut, &h, sizeof h);
            PlayerTrace(source, QStringLiteral("Prepared wavhdr %1. BufferAddress: 0x%2. Flags = %3. Loops = %4")
                                    .arg(i + 1).arg(hexAddress(&h)).arg(h.dwFlags).arg(h.dwLoops));
            if (rc != MMSYSERR_NOERROR) {
                const QString text = waveErrorText(rc);
                modAppTrace::MsgBox(badDeviceText(), 4096, {}, 3);
                logError(source, QStringLiteral("Error ") + QString::number(rc) +
                                     QStringLiteral(" while attempting to play audio: ") + text);
                return false;
            }
        }
        proc.step();
        // Clears the word length and speed factor left by an earlier play before the first refill
        // can use them.
        ResetAudioPlayer();
        s.fPlaying = true;
        result = true;
        s.m_bHeaderWasInQueue = false;
        PlayerTrace4(source, [&] { return QStringLiteral("Before calling mmioSeek with dataOffset = ") + QString::number(s.dataOffset); });
        // Seeking by 0 from the current place moves nothing and returns the file position; taking
        // off dataOffset turns it into an offset within the audio data. With the data starting at
        // 44 and the file at 16044, the play starts at offset 16000.
        s.m_lPlayStartOffset = mmioSeek(s.hmmioIn, 0, SEEK_CUR_ORIGIN) - s.dataOffset;
        s.m_bTailPending = false;
        StartPlayClock();
        // The pass count, ring indexes, skipped-word flags and waiting list all go back to their
        // starting values before anything is posted. The refills triggered below work from them,
        // and an old waiting completion would otherwise be handled on top of the five new ones.
        s.m_nTimesThroughProc = 0;
        s.m_nBottomOfBufferQueue = s.m_nTopOfBufferQueue = 0;
        for (int i = 0; i < ringSize; ++i) s.WalRecInfo[size_t(i)].bSkippedListStarted = false;
        s.waitingCompletions.clear();
        PlayerTrace(source, QStringLiteral("Before PostWavMessage calls"), 4);
        s.m_nBuffersInQueue = 0;
        // Nothing has been written to the device yet; each empty buffer is reported as if it had
        // just finished playing, and the window procedure then fills it. The messages are posted,
        // not sent, so Play does not wait for the refills.
        for (WAVEHDR& h : s.OutputDeviceHeaders) {
            win::PostMessage(s.m_hWndPlayer, MM_WOM_DONE, 0, win::LPARAM(&h));
            s.m_nBuffersInQueue += 1;
        }
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartPlay, QString::number(s.m_lPlayStartOffset));
        s.m_nPedalPumps += 1;
        PlayerTrace(source, QStringLiteral("Exiting sub."), 4);
    } catch (...) {
        logError(proc.source(), proc.topLevelText());
        modPrioritySDK::SetHighestSafePriority();
    }
    return result;
}

// Without a word audio object, as before SetModuleQuillonMain or after CleanupModWavePlayer, this
// only writes its trace lines.
void ResetAudioPlayer() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.ResetAudioPlayer"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        State& s = state();
        PlayerTrace(proc.source(), QStringLiteral("m_objWordAudioInfo is nothing = ") + flag(!s.m_objWordAudioInfo));
        if (s.m_objWordAudioInfo) {
            s.m_objWordAudioInfo->setAudioLengthOfCurrentWord(0);
            s.m_objWordAudioInfo->setAudioSpeedFactor(0);
        }
        PlayerTrace(proc.source(), QStringLiteral("WalRecInfo: D. Assigning objWAudio = 0"));
    });
}

// Asks for the stop but leaves fPlaying alone: NewNewWindowProc clears it when it finds m_bReset.
// If the device is closed, nothing is playing or a stop is already winding down, only the
// productivity event is logged.
void StopPlay() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.StopPlay"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        State& s = state();
        if (s.fDeviceOpen && !s.m_bResetInProcess && s.fPlaying) {
            // Must be read first: stopping the clock ends the play it measures, and waveOutReset
            // sets the device's played position back to zero.
            const qint64 heard = HeardOffset();
            StopPlayClock(false);
            // Set first, so the completions the reset produces find the stop requested.
            s.m_bReset = true;
            // The device gives back all its pending buffers at once, marked as done, and each one
            // reaches the player window as MM_WOM_DONE.
            const MMRESULT rc = waveOutReset(s.m_hWaveOut);
            NoteDeviceReset();
            PlayerTrace(proc.source(), QStringLiteral("waveOutReset rc = ") + QString::number(rc));
            // What was read but not heard is read again by the next play: the file and the
            // word list go back to the sound being heard.
            if (heard >= 0) {
                // HeardOffset counts from the start of the audio data, so the file seek adds
                // dataOffset while the word list takes the value as it is: with 32000 heard and
                // the data at 44, the file goes to 32044 and the list to 32000. A value of -1,
                // given when nothing was written yet, leaves both where they are.
                mmioSeek(s.hmmioIn, s.dataOffset + qint32(heard), SEEK_SET_ORIGIN);
                if (s.objWALTimes) s.objWALTimes->SetToOffset(qint32(heard), true);
            }
        }
        proc.step();
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStopPlay, QString::number(CurOffset()));
    });
}

// A stop counts from the request: the window takes it up only with its next message, and a
// play asked before then would find the player still running and be lost.
bool PlayerStopped() { return state().m_bReset || state().m_bResetInProcess; }

// Ends the play from inside, setting the flags the window procedure sets for a requested stop, but
// without resetting the device. Both flags change before the session is signalled, so a session
// that asks in return already finds the player stopped.
void StopPlayAtEndOfAudio() {
    State& s = state();
    PlayerTrace(QStringLiteral("modWavePlayer.StopPlayAtEndOfAudio"),
                QStringLiteral("Entering sub.  m_bResetInProcess = ") + flag(s.m_bResetInProcess));
    s.fPlaying = false;
    s.m_bResetInProcess = true;
    if (s.m_objQuillonMain) {
        s.m_objQuillonMain->setRestartAudioAfterStop(false);
        s.m_objQuillonMain->Signal_EndOfAudio();
    }
}

// With bInitialSetting the value is stored without a productivity event, so only later changes are
// recorded, in the form True@16000 with the current offset.
void PlayToggleRecords(bool bPlay, bool bInitialSetting) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.PlayToggleRecords"));
    proc.logged([&] {
        state().m_bPlayToggleRecords = bPlay;
        proc.step();
        if (!bInitialSetting)
            modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letChangePlaySilence,
                                              flag(bPlay) + QLatin1Char('@') + QString::number(CurOffset()));
    });
}

// Completions are consumed here and answered with 0. Window position messages go on to
// DefWindowProc only if WindowPosOK accepts them, and all other messages go on unconditionally.
win::LRESULT NewNewWindowProc(win::HWND hWnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.NewNewWindowProc"));
    State& s = state();
    const QString& source = proc.source();
    // No error leaves the procedure: it is logged and handling goes on with the next step.
    const auto guarded = [&](auto&& step) {
        try {
            step();
        } catch (...) {
            // The failing step may have been a refill holding the mutex. Left set, it would send
            // every later completion to the waiting list and no buffer would be filled again.
            s.m_bWomDoneMutex = false;
            const rt::Error e = rt::currentAsError();
            win::OutputDebugString(source + QStringLiteral(":\tReleased mutex in error handler.  Error ") +
                                   QString::number(e.number()) + QStringLiteral(":\r\n") + e.description() +
                                   QStringLiteral("\r\n\r\nOccurred at line: ") + QString::number(proc.line()));
            logError(source, proc.topLevelText(e));
        }
    };
    guarded([&] {
        proc.step();
        // Any message takes up the stop request, not just a completion. This comes before the
        // message is handled, so a completion in the same call already finds fPlaying false and
        // m_bResetInProcess true.
        if (s.m_bReset) {
            s.m_bReset = false;
            s.fPlaying = false;
            s.m_bResetInProcess = true;
            PlayerTrace(source, QStringLiteral("Received m_bReset message"));
        }
    });
    bool passOn = true;
    if (uMsg == MM_WOM_DONE) {
        passOn = false;
        if (!s.fBuffersAllocated) {
            // The file was closed with this completion still queued: its buffer is gone.
            PlayerTrace(source, QStringLiteral("Completion after the file was closed. Buffer Address: 0x") +
                                    QString::number(quintptr(lParam), 16).toUpper());
        } else if (s.m_bWomDoneMutex) {
            // Something inside a refill ran the message loop; the refill is not
            // re-entered, this completion waits until the one in hand is done.
            PlayerTrace(source, QStringLiteral("WalRecInfo  I'm here but shouldn't be."));
            s.waitingCompletions.push_back(quintptr(lParam));
        } else {
            s.m_bWomDoneMutex = true;
            guarded([&] {
                proc.step();
                handleCompletion(s, lParam);
            });
            // Completions are taken in order of arrival: if B and C came in while A was being
            // refilled, B is handled next, then C. The buffers are checked each time round because
            // handling one may have freed them, and an entry is removed before its handling so
            // that an error cannot repeat it.
            while (!s.waitingCompletions.empty() && s.fBuffersAllocated) {
                const quintptr next = s.waitingCompletions.front();
                s.waitingCompletions.pop_front();
                // Set again for each entry, since an error in the previous one has released it.
                s.m_bWomDoneMutex = true;
                guarded([&] {
                    proc.step();
                    handleCompletion(s, win::LPARAM(next));
                });
            }
            s.m_bWomDoneMutex = false;
        }
    } else if (uMsg == WM_WINDOWPOSCHANGING || uMsg == WM_WINDOWPOSCHANGED) {
        guarded([&] {
            proc.step();
            InitializeWindowPosView();
            s.m_WindowPosView.point(quintptr(lParam));
            const QString text = QStringLiteral("Received non WM_WOM_DONE message: ") +
                                 (uMsg == WM_WINDOWPOSCHANGED ? QStringLiteral("WM_WINDOWPOSCHANGED")
                                                              : QStringLiteral("WM_WINDOWPOSCHANGING"));
            // A null lParam or a failed WindowPosOK holds the message back. If this step raises
            // before the assignment, passOn keeps its true and the message goes on.
            passOn = lParam && WindowPosOK(s.m_WindowPosView.record(), text, QStringLiteral("modWavePlayer"));
        });
    } else {
        PlayerTraceBuilt(source, 2, [&] { return QStringLiteral("Received non WM_WOM_DONE message: 0x") + hexMessage(uMsg); });
    }
    if (!passOn) {
        PlayerTraceBuilt(source, 2, [&] {
            return QStringLiteral("After not passing on message: 0x") + hexMessage(uMsg) + QStringLiteral(" to CallWindowProc");
        });
        return 0;
    }
    const win::LRESULT answer = win::DefWindowProc(hWnd, uMsg, wParam, lParam);
    PlayerTraceBuilt(source, 2, [&] {
        return QStringLiteral("After passing message: 0x") + hexMessage(uMsg) + QStringLiteral(" to CallWindowProc");
    });
    return answer;
}

// Either condition is enough; without a session the trace level alone decides.
bool bfnWalRecordTrackingOn() {
    State& s = state();
    if (s.m_objQuillonMain && s.m_objQuillonMain->LogInPrivileges() >= 512) return true;
    return TraceLevel() >= 4;
}

void LogWriteTimes() {
    State& s = state();
    // The primed completions follow no write in this play, so they have no write time to measure.
    if (s.m_nTimesThroughProc <= 5) return;
    // The subtraction is unsigned, so it stays right when the millisecond tick wraps: written at
    // 4294967290 and returned at 10 gives 16.
    s.m_lWriteTimeTotal += qint32(timeGetTime() - s.WalRecInfo[size_t(s.m_nTopOfBufferQueue)].lWriteTime);
    s.m_nWriteCount += 1;
    // The count runs on while the total restarts after each report, so at 200 the line covers
    // writes 101-200 only.
    if (s.m_nWriteCount % 100 != 0) return;
    const QString source = QStringLiteral("modWavePlayer.NewWindowProc");
    PlayerTraceBuilt(source, 2, [&] {
        return QStringLiteral("Time for writes %1-%2: %3 milliseconds. BytePos: %4")
            .arg(s.m_nWriteCount - 99).arg(s.m_nWriteCount).arg(s.m_lWriteTimeTotal).arg(AudioFilePosition());
    });
    if (TraceLevel() > 3) PlayerTrace(source, clsMemoryLogger().sfnFormattedDetails({}), 4);
    s.m_lWriteTimeTotal = 0;
}

// The tracker is null without a session or while its window is not loaded; the trace line for a
// new word is written even then.
void TrackQueuedWalRecord() {
    State& s = state();
    WalRecordTracker* tracker = s.m_objQuillonMain ? s.m_objQuillonMain->WalRecordTrackerList() : nullptr;
    if (tracker && s.m_nTimesThroughProc == 1) tracker->Clear();
    WalRecInfoEntry& entry = s.WalRecInfo[size_t(s.m_nTopOfBufferQueue)];
    if (s.m_nTimesThroughProc <= 5 || !entry.bNewRecord) return;
    // Words passed over on the way to this one are listed ahead of it to keep the spoken order.
    // The flag is cleared with or without a tracker, so the same words are not added twice.
    if (entry.bSkippedListStarted) {
        entry.bSkippedListStarted = false;
        if (tracker)
            for (const QString& skipped : entry.SkippedRecords) tracker->AddItem(skipped);
    }
    if (tracker) {
        // A word with action code 3, lasting 0.42 seconds at speed factor 100, is listed as: word
        // [3] 0.42 [100%].
        tracker->AddItem(entry.sWord + QStringLiteral(" [") + QString::number(entry.nActionCode) + QStringLiteral("] ") +
                         QString::number(entry.dWordSeconds) + QStringLiteral(" [") +
                         QString::number(entry.nSpeedFactor) + QStringLiteral("%]"));
        tracker->SelectLast();
    }
    PlayerTrace(QStringLiteral("modWavePlayer.NewWindowProc"),
                QStringLiteral("WalRecInfo AddItem: m_nTopOfBufferQueue = ") + QString::number(s.m_nTopOfBufferQueue) +
                    QStringLiteral(". Word = ") + wordForLog(entry.sWord));
}

}  // namespace modWavePlayer
