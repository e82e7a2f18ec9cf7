#pragma once
// WavePlayer: what the session and the highlight drive playback through. Each operation
// is a short sequence of the player module's, with its error report around it.
#include "PlayerPartners.h"

#include <QString>
#include <memory>

class WavePlayer {
public:
    ~WavePlayer();
    void Initialize();
    void StartPlay();
    void StopWavePlayer();
    void StartAtOffset(qint32 lOffset);
    void SetOffset(qint32 lOffset);
    std::shared_ptr<modWavePlayer::WalList> OpenWavFileEx(const QString& sFile, const QString& sPath, QString& sErrorMessage);
    void OpenWavFile(const QString& sFile, const QString& sPath) {}
    void SetHighlightRange(std::shared_ptr<modWavePlayer::HighlightRange> objHighlightRange);
    void TearDown();

private:
    std::shared_ptr<modWavePlayer::WalList> m_objWalFile;
    std::shared_ptr<modWavePlayer::HighlightRange> m_objHighlight;
};
