// The playback transport. It logs under the session's name, as every part of the
// session does.
#include "Transport.h"

#include "SessionTrace.h"
#include "TemplateBrowser.h"
#include "frmTimers.h"

#include "native/speedprobe/WalFile.h"
#include "platform/forms/MousePointer.h"
#include "platform/word/Application.h"
#include "platform/word/Range.h"
#include "transcription/audio/WavePlayer.h"
#include "transcription/audio/modWavePlayer.h"

namespace session {

namespace {
// How long a play waits for the player to finish stopping before it gives up: 100 ticks
// of the 50 ms reset timer.
constexpr qint32 maxResetWaits = 100;

QString moveTypeName(MoveType type) {
    switch (type) {
    case MoveType::NormalPlay: return QStringLiteral("NormalPlay");
    case MoveType::FFspeed: return QStringLiteral("FastForward");
    case MoveType::RewindSpeed: return QStringLiteral("Rewind");
    default: return {};
    }
}
}  // namespace

void Transport::PlaySound() {
    auto proc = procedure(QStringLiteral("PlaySound"));
    proc.logged([&] {
        proc.step();
        if (modWavePlayer::PlayerStopped()) {
            session::trace2(proc.source(), QStringLiteral("Reset in process."));
            WaitForResetToComplete();
            return;
        }
        m_nResetWaits = 0;
        m_bEndOfAudio = false;
        if (m_bFirstPlay) {
            m_bFirstPlay = false;
            session::trace2(proc.source(), QStringLiteral("Raising FirstSoundPlay Event"));
            m_parts.firstSoundPlay.fire();
        }
        if (!m_bListenedToAudio) {
            session::trace2(proc.source(), QStringLiteral("Listened to audio = TRUE"));
            m_bListenedToAudio = true;
        }
        TurnOff(MoveType::FFspeed);
        TurnOff(MoveType::RewindSpeed);
        if (m_bPlaying) return;
        proc.step();
        while (need(m_parts.wordTimes).CurrentActionCode() == -2)
            if (need(m_parts.wordTimes).IncrementWalRecord(0) == 0) return;
        m_bPlaying = true;
        session::trace4(proc.source(), QStringLiteral("m_bPlaying = TRUE"));
        proc.step();
        need(m_parts.player).SetOffset(need(m_parts.wordTimes).CurrentAudioOffset());
        session::trace2(proc.source(), QStringLiteral("WalRecInfo: Before calling StartPlay"));
        need(m_parts.player).StartPlay();
        session::trace2(proc.source(), QStringLiteral("WalRecInfo: After calling StartPlay"));
        // A player that could not start leaves the session idle, so the next play tries again.
        if (!modWavePlayer::EnginePlaying()) {
            m_bPlaying = false;
            session::logError(proc.source(), QStringLiteral("The player did not start; playback is not running."), 2);
        }
    });
}

void Transport::TurnOff(MoveType eMoveType) {
    auto proc = procedure(QStringLiteral("TurnOff"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        session::trace4(proc.source(), QStringLiteral("Entering sub.  eMoveType: ") + moveTypeName(eMoveType));
        proc.step();
        switch (eMoveType) {
        case MoveType::NormalPlay:
            if (m_bPlaying) {
                session::trace4(proc.source(), QStringLiteral("m_bPlaying = TRUE.  About to call StopWavePlayer."));
                m_bPlaying = false;
                need(m_parts.player).StopWavePlayer();
                session::trace4(proc.source(), QStringLiteral("m_bPlaying = FALSE.  After calling StopWavePlayer."));
            } else {
                session::trace4(proc.source(), QStringLiteral("m_bPlaying = FALSE."));
            }
            break;
        case MoveType::FFspeed:
            if (m_bFastForwarding) {
                m_bFastForwarding = false;
                need(m_parts.highlight).FastForward(false);
            }
            break;
        case MoveType::RewindSpeed:
            if (m_bRewinding) {
                m_bRewinding = false;
                need(m_parts.highlight).Rewind(false);
            }
            break;
        default: break;
        }
    });
}

void Transport::FastForward(bool bGo) {
    auto proc = procedure(QStringLiteral("FastForward"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        TurnOff(MoveType::NormalPlay);
        TurnOff(MoveType::RewindSpeed);
        if (m_bFastForwarding == bGo) return;
        m_bFastForwarding = bGo;
        need(m_parts.highlight).FastForward(bGo);
    });
}

void Transport::Rewind(bool bGo) {
    auto proc = procedure(QStringLiteral("Rewind"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        session::trace2(proc.source(), QStringLiteral("Entering sub. bGo = ") + session::trueFalse(bGo));
        proc.step();
        TurnOff(MoveType::NormalPlay);
        TurnOff(MoveType::FFspeed);
        if (m_bRewinding == bGo) return;
        m_bRewinding = bGo;
        session::trace2(proc.source(), QStringLiteral("Before m_objHighlightRange.Rewind."));
        need(m_parts.highlight).Rewind(bGo);
        session::trace2(proc.source(), QStringLiteral("After m_objHighlightRange.Rewind."));
    });
}

void Transport::Pause() {
    auto proc = procedure(QStringLiteral("Pause"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        TurnOff(MoveType::NormalPlay);
        TurnOff(MoveType::RewindSpeed);
        TurnOff(MoveType::FFspeed);
    });
}

void Transport::StopToRestartAtSelection() {
    TurnOff(MoveType::NormalPlay);
    m_bMoveToSelection = true;
    m_bRestartAudioAfterStop = true;
}

void Transport::WaveFileStopped() {
    auto proc = procedure(QStringLiteral("WaveFileStopped"));
    proc.inner([&] {
        proc.step();
        if (m_bRestartAudioAfterStop) {
            session::trace2(proc.source(), QStringLiteral("Entered sub. m_bStartPlay = true"));
            if (m_bMoveToSelection) {
                m_bMoveToSelection = false;
                proc.step();
                need(m_parts.highlight).SetWalRecNearestSelection(need(m_parts.wordApp).Selection().Range()->Start(), true);
                need(m_parts.highlight).HighlightWalRecord(need(m_parts.wordTimes).CurrentVisibleWalRecord(), false);
                need(m_parts.player).SetOffset(need(m_parts.wordTimes).CurrentAudioOffset());
            }
            m_bRestartAudioAfterStop = false;
            m_bPlaying = true;
            session::trace2(proc.source(), QStringLiteral("WalRecInfo: Before calling StartPlay. m_bPlaying has been set to TRUE."));
            proc.step();
            need(m_parts.player).StartPlay();
        } else if (m_bEndOfAudio) {
            m_bEndOfAudio = false;
            m_parts.endOfAudio.fire();
            session::trace2(proc.source(), QStringLiteral("Entered sub. m_bStartPlay = false. m_bEndOfAudio=TRUE"));
        } else {
            session::trace2(proc.source(), QStringLiteral("Entered sub. m_bStartPlay = false"));
        }
    });
}

void Transport::CloseSoundFile() {
    auto proc = procedure(QStringLiteral("CloseSoundFile"));
    proc.topLevel([&] { forms::DefaultPointerOnError pointer; proc.step(); modWavePlayer::CloseFile(); });
}

void Transport::PlayToggleRecords(bool bPlay, bool bInitialSetting) {
    auto proc = procedure(QStringLiteral("PlayToggleRecords"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        modWavePlayer::PlayToggleRecords(bPlay, bInitialSetting);
    });
}

// The template browser decides while it shows a modal window; without one the session
// may always be paused.
bool Transport::CanBePaused() {
    auto proc = procedure(QStringLiteral("CanBePaused"));
    bool answer = true;
    proc.logged([&] {
        proc.step();
        if (m_parts.browser) answer = m_parts.browser->CanBePaused();
        if (answer) Pause();
    });
    return answer;
}

void Transport::PauseState() {
    auto proc = procedure(QStringLiteral("PauseState"));
    proc.logged([&] {
        proc.step();
        if (m_parts.browser) m_parts.browser->PauseState();
        m_bPaused = true;
    });
}

void Transport::ResumeState() {
    auto proc = procedure(QStringLiteral("ResumeState"));
    proc.logged([&] {
        proc.step();
        if (m_parts.browser) m_parts.browser->ResumeState();
        m_bPaused = false;
    });
}

// ---- The reset timer

void Transport::WaitForResetToComplete() {
    auto proc = procedure(QStringLiteral("WaitForResetToComplete"));
    proc.inner([&] {
        proc.step();
        if (++m_nResetWaits > maxResetWaits) {
            m_nResetWaits = 0;
            session::logError(proc.source(), QStringLiteral("The player did not finish stopping within %1 ms; the play request is dropped.")
                                                 .arg(maxResetWaits * 50), 2);
            return;
        }
        session::trace2(proc.source(), QStringLiteral("Enabling timer."));
        frmTimers::form().ResetTimer().SetEnabled(true);
    });
}

}  // namespace session
