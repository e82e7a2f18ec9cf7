#pragma once
// The session as the player module sees it, for tests: it counts the position reports
// (answering goOn) and gives the gray sections it is handed.
#include "shared/editorutil/clsMemoryLogger.h"
#include "transcription/audio/PlayerPartners.h"

#include <memory>

namespace transcriptiontest {

struct RecordingPlayerSession : modWavePlayer::PlayerSession {
    bool goOn = true;
    qint32 reports = 0;
    clsMemoryLogger logger;
    std::shared_ptr<modWavePlayer::DocumentRange> header, footer;
    bool AudioControlEnabled() override { return true; }
    qint16 AudioSpeed() override { return 0; }
    qint16 AudioVolume() override { return 0; }
    bool Fire_CurrentAudioPosition(bool) override { ++reports; return goOn; }
    void WaveFileStopped() override {}
    void setRestartAudioAfterStop(bool) override {}
    void Signal_EndOfAudio() override {}
    clsMemoryLogger& MemoryLogger() override { return logger; }
    bool InsertOneSpaceAfterPeriod() override { return false; }
    qint32 LogInPrivileges() override { return 0; }
    void ForceCrash() override {}
    modWavePlayer::WalRecordTracker* WalRecordTrackerList() override { return nullptr; }
    std::shared_ptr<modWavePlayer::DocumentRange> HeaderRange() override { return header; }
    std::shared_ptr<modWavePlayer::DocumentRange> FooterRange() override { return footer; }
    void DisableMovesTimer() override {}
};

}  // namespace transcriptiontest
