#pragma once
// The session as the player module and the highlight hold it. They keep it by a weak
// reference, so a session whose add-in lets it go without Cleanup still ends; once it
// has, the player's calls find defaults and change nothing.
#include "transcription/audio/PlayerPartners.h"

#include <memory>

class cQuillon;

namespace session {

class PlayerLink : public modWavePlayer::PlayerSession {
public:
    explicit PlayerLink(std::weak_ptr<cQuillon> session) : m_session(std::move(session)) {}

    bool AudioControlEnabled() override;
    qint16 AudioSpeed() override;
    qint16 AudioVolume() override;
    bool Fire_CurrentAudioPosition(bool checkAudioBounds) override;
    void WaveFileStopped() override;
    void setRestartAudioAfterStop(bool restart) override;
    void Signal_EndOfAudio() override;
    clsMemoryLogger& MemoryLogger() override;
    bool InsertOneSpaceAfterPeriod() override;
    qint32 LogInPrivileges() override;
    void ForceCrash() override;
    modWavePlayer::WalRecordTracker* WalRecordTrackerList() override;
    std::shared_ptr<modWavePlayer::DocumentRange> HeaderRange() override;
    std::shared_ptr<modWavePlayer::DocumentRange> FooterRange() override;
    void DisableMovesTimer() override;

private:
    std::weak_ptr<cQuillon> m_session;
};

}  // namespace session
