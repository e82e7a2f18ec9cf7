#pragma once
// The session's playback transport: play, stop, fast motion, the player's stop and end
// reports, the application's pause, and the reset timer that retries a play while the
// player stops. It owns the playing state; the session owns what it plays through, and
// the pedal and the split bounds drive it without it knowing either.
#include "platform/com/Events.h"
#include "transcription/highlight/cHighlightRange.h"

#include <memory>

namespace SpeedProbe {
class WalFile;
}
namespace word {
class Application;
}
class WavePlayer;
class clsQuillonBrowser;

namespace session {

// What the transport plays through and the two events it raises, as the session holds
// them. Set-up fills the holders and clean-up empties them, so the transport reads each
// at its use and keeps no copy.
struct TransportParts {
    const std::shared_ptr<WavePlayer>& player;
    const std::shared_ptr<cHighlightRange>& highlight;
    const std::shared_ptr<SpeedProbe::WalFile>& wordTimes;
    word::Application* const& wordApp;
    const std::shared_ptr<clsQuillonBrowser>& browser;  // decides whether a pause may come now
    com::Event<>& firstSoundPlay;
    com::Event<>& endOfAudio;
};

class Transport {
public:
    explicit Transport(TransportParts parts) : m_parts(parts) {}
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    void PlaySound();
    void TurnOff(MoveType eMoveType);
    void FastForward(bool bGo);
    void Rewind(bool bGo);
    void Pause();
    // Stops a play that is running, to start it again at the selection once the player
    // reports the stop.
    void StopToRestartAtSelection();
    void WaveFileStopped();
    void Signal_EndOfAudio() { m_bEndOfAudio = true; }
    void CloseSoundFile();
    void PlayToggleRecords(bool bPlay, bool bInitialSetting);
    bool CanBePaused();
    void PauseState();
    void ResumeState();

    bool Playing() const { return m_bPlaying; }
    // A set-up opens its file with nothing playing.
    void ForgetPlaying() { m_bPlaying = false; }
    bool FastForwarding() const { return m_bFastForwarding; }
    bool Rewinding() const { return m_bRewinding; }
    bool Paused() const { return m_bPaused; }
    bool ListenedToAudio() const { return m_bListenedToAudio; }
    void setListenedToAudio(bool listened) { m_bListenedToAudio = listened; }
    bool RestartAudioAfterStop() const { return m_bRestartAudioAfterStop; }
    void setRestartAudioAfterStop(bool restart) { m_bRestartAudioAfterStop = restart; }

private:
    void WaitForResetToComplete();

    TransportParts m_parts;
    bool m_bPlaying = false;
    bool m_bFastForwarding = false, m_bRewinding = false;
    bool m_bPaused = false;
    bool m_bEndOfAudio = false;
    bool m_bFirstPlay = true;
    bool m_bListenedToAudio = false;
    bool m_bRestartAudioAfterStop = false;
    bool m_bMoveToSelection = false;
    qint32 m_nResetWaits = 0;  // reset-timer rounds of the play now waiting
};

}  // namespace session
