#pragma once
// The player module's state: one set for the library, shared by the wave file, the
// playback cycle, the refill, the positions and the registrations.
#include "PlayerPartners.h"
#include "modWavePlayer.h"
#include "cWordAudioInfo.h"
#include "platform/audio/SourceMap.h"
#include "platform/audio/WaveTypes.h"
#include "platform/win/Types.h"
#include "transcription/windows/modArrayOwner.h"

#include <QStringList>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace modWavePlayer {

constexpr int ringSize = 5;

// What the player knows of the buffer in flight: the word that began in it.
struct WalRecInfoEntry {
    bool bVisible = false;
    bool bNewRecord = false;
    qint32 nActionCode = 0;
    qint32 lWalRecordIndex = 0;
    QString sWord;
    double dWordSeconds = 0;
    qint16 nSpeedFactor = 0;
    bool bSkippedListStarted = false;
    win::DWORD lWriteTime = 0;
    QStringList SkippedRecords;
};

struct State {
    // Audio file.
    audio::HMMIO hmmioIn = 0;
    bool fFileOpen = false;
    QString m_sFileName, m_sFilePath, m_sFullFileName;
    qint32 dataOffset = 0;
    qint32 audioLength = 0;
    audio::WAVEFORMATEX OriginalWaveFormatStruct;
    qint32 m_nSpeechInputKind = 0;  // the converter's kind of that format, asked once
    qint32 nBytesPerSecond = 0;
    qint32 m_lSamplesPerSecond = 0;
    QString m_sAppPath;
    std::shared_ptr<WalList> objWALTimes;

    // Output device and window.
    win::HWND m_hWndPlayer = 0;
    audio::HWAVEOUT m_hWaveOut = 0;
    bool fDeviceOpen = false;
    audio::WAVEFORMATEX OutputWaveFormatStruct;
    QString m_sWaveErrorText;

    // Buffers.
    // 32 bits: half a second of 16-bit output passes 16 bits above 8000 frames a second
    // of stereo, and every format the reader takes plays at every speed.
    qint32 m_nInputBufferSize = 0;
    std::vector<char> m_pInputBuffer;
    qint32 m_nOutputBufferSize = 0;
    std::array<std::vector<char>, ringSize> OutputBuffers;
    std::vector<char> m_pSpareOutputBuffer;
    bool fBuffersAllocated = false;
    std::array<audio::WAVEHDR, ringSize> OutputDeviceHeaders;
    qint16 m_nBuffersInQueue = 0;

    // Playback.
    bool fPlaying = false;
    bool m_bReset = false;
    bool m_bResetInProcess = false;
    bool m_bWomDoneMutex = false;
    std::deque<quintptr> waitingCompletions;  // arrived while another was handled
    qint32 m_nTimesThroughProc = 0;
    qint32 m_nPedalPumps = 0;
    qint32 m_lPlayStartOffset = 0;
    bool m_bPauseMode = false;
    bool m_bHeaderWasInQueue = false;
    QString m_sInQueueHeaderAddress;
    qint32 m_nWriteCount = 0, m_lWriteTimeTotal = 0;
    qint32 m_nReadCount = 0, m_lReadTimeTotal = 0;
    qint32 dataRemaining = 0;

    bool m_bTailPending = false;  // the converter still holds the end of the range

    // The play clock: the device's played samples mapped back to the dictation.
    audio::SourceMap m_playedSource;   // without conversion: the bytes of each write
    quint64 m_lSamplesWritten = 0;     // device samples since its open or last reset
    quint64 m_lClockBase = 0;          // of those, the ones written before this play
    bool m_bClockRunning = false;
    struct PendingWord {
        qint64 offset;  // of the word's first byte
        qint32 index;   // its record
    };
    std::deque<PendingWord> m_pendingWords;  // read, not yet heard
    win::ULONG_PTR m_highlightTimer = 0;
    std::optional<win::DWORD> m_highlightDueTick;  // the tick it was set to fall due at
    struct HighlightWait {
        double samples, rate, ms;  // the wait for the next word, in samples at a rate and in ms
    } m_highlightWait{-1, 0, 0};

    std::array<WalRecInfoEntry, ringSize + 1> WalRecInfo;
    qint16 m_nBottomOfBufferQueue = 0, m_nTopOfBufferQueue = 0, m_nLastFilledEntry = 0;

    // Settings and partners.
    bool m_bAudioControlEnabled = false;
    qint16 m_nAudioVolume = 0;
    qint16 m_nAudioSpeed = 0;
    bool m_bPlayToggleRecords = false;
    bool m_bForceNormalSpeed = false;
    double m_dLastSpeedFactor = 0;
    bool m_bForceCrash = false;
    std::shared_ptr<cWordAudioInfo> m_objWordAudioInfo;
    std::shared_ptr<HighlightRange> m_objHighlightRange;
    std::shared_ptr<PlayerSession> m_objQuillonMain;
    std::shared_ptr<DictationDocument> m_objWordDocument;

    qint32 m_lLastPercentPlayed = 0;

    modArrayOwner::RecordView<audio::WAVEHDR> m_WaveHdrView;
    modArrayOwner::RecordView<WINDOWPOS> m_WindowPosView;
};

State& state();

// Between the module's parts.
// The play clock (PlayClock.cpp). Start: a play begins at the read position; restart: a
// seek during play, after which nothing read before counts.
void StartPlayClock();
void RestartPlayClock();
void StopPlayClock(bool highlightHeard);
void NoteDeviceWrite(const audio::WAVEHDR& header);
void NoteDeviceCompletion();
void NoteDeviceReset();
// The word of a record is heard from offset on; it is highlighted then.
void QueueWordHighlight(qint32 recordIndex, qint64 offset);
// The byte of the dictation being heard; -1 while no play runs or nothing has been written.
qint64 HeardOffset();
bool OpenOutputDevice();
void HandleWavHdr(audio::WAVEHDR& wavhdr);
void StopPlayAtEndOfAudio();
void LogWriteTimes();
void TrackQueuedWalRecord();
bool bfnWalRecordTrackingOn();
void FreeOutputBuffers();
void FreeInputBuffer();
QString hexAddress(const void* address);
QString flag(bool value);  // "True" or "False"
// The device error's text, cut at its first NUL.
QString waveErrorText(audio::MMRESULT error);
QString badDeviceText();
// Logs through GlobalErrorsLog with the summary and an error node.
void logError(const QString& source, const QString& message, qint32 severity = 2);

}  // namespace modWavePlayer
