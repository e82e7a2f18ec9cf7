#pragma once
// What the player module calls on the objects around it: the word-alignment list of
// the open file, the session, its highlight, its document and the document's ranges.
// Each is the narrow face the player needs; the session and the reader implement them.
#include "shared/enums/TraceEnums.h"

#include <QString>
#include <memory>

class clsMemoryLogger;

namespace modWavePlayer {

// One word record as the reader's shared record object gives it.
struct WalRecord {
    bool VisibleInWord = false;
    bool IsNewParagraph = false;
    qint16 Length = 0;
    qint32 RangeIndex = 0;
    qint32 Index = 0;
};

// The word-alignment list of one dictation, with its current record; offsets in bytes
// of the audio data.
class WalList {
public:
    virtual ~WalList() = default;
    virtual void setAppPath(const QString& path) = 0;
    virtual void setGlobalLogFile(const QString& path) = 0;
    virtual void setGlobalSummaryFile(const QString& path) = 0;
    virtual void setQNTraceLevel(TRACE_LEVEL level) = 0;
    virtual void setInsertOneSpaceAfterPeriod(bool on) = 0;
    virtual void setWAVFileLen(qint32 bytes) = 0;
    virtual qint32 WAVFileLen() = 0;
    virtual void setBytesPerSecond(qint32 bytes) = 0;
    // result 0 on success.
    virtual void ReadWalFile(const QString& path, qint32& result) = 0;
    virtual QString ErrorMsg() = 0;
    virtual bool IncrementWalRecord(bool toNextVisible) = 0;
    virtual qint32 CurrentWordAudioLength() = 0;
    virtual QString CurrentWord() = 0;
    virtual bool CurrentWordIsVisible() = 0;
    virtual qint16 CurrentActionCode() = 0;
    virtual double CurrentSpeedFactor() = 0;
    virtual WalRecord CurrentWalRecord() = 0;
    virtual WalRecord WalRecordAt(qint32 index) = 0;  // WalFile.WalRecord(index)
    // Makes the record at a byte offset current (the one before it, when chooseBefore).
    virtual void SetToOffset(qint32 byteOffset, bool chooseBefore) = 0;
};

// The diagnostic list of words played (the word-record tracker's list box).
class WalRecordTracker {
public:
    virtual ~WalRecordTracker() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const QString& line) = 0;
    virtual void SelectLast() = 0;
};

// A range of the word processor's document: character positions, characters from 1.
class DocumentRange {
public:
    virtual ~DocumentRange() = default;
    virtual qint32 Start() const = 0;
    virtual qint32 End() const = 0;
    virtual qint32 CharacterCount() const = 0;
    virtual qint32 CharacterStart(qint32 index) const = 0;
    virtual qint32 CharacterEnd(qint32 index) const = 0;
    virtual QString CharacterText(qint32 index) const = 0;
};

// The dictation document: a custom property raises when the document has none.
class DictationDocument {
public:
    virtual ~DictationDocument() = default;
    virtual QString CustomProperty(const QString& name) = 0;
    virtual QString Name() = 0;
    virtual QString Path() = 0;
};

// The transcription session as the player uses it.
class PlayerSession {
public:
    virtual ~PlayerSession() = default;
    virtual bool AudioControlEnabled() = 0;
    virtual qint16 AudioSpeed() = 0;
    virtual qint16 AudioVolume() = 0;
    virtual bool Fire_CurrentAudioPosition(bool checkAudioBounds) = 0;
    virtual void WaveFileStopped() = 0;
    virtual void setRestartAudioAfterStop(bool restart) = 0;
    virtual void Signal_EndOfAudio() = 0;
    virtual clsMemoryLogger& MemoryLogger() = 0;
    virtual bool InsertOneSpaceAfterPeriod() = 0;
    virtual qint32 LogInPrivileges() = 0;
    virtual void ForceCrash() = 0;
    // Null while the tracker window is not loaded.
    virtual WalRecordTracker* WalRecordTrackerList() = 0;
    // The first and third sections of a three-section document; null otherwise.
    virtual std::shared_ptr<DocumentRange> HeaderRange() = 0;
    virtual std::shared_ptr<DocumentRange> FooterRange() = 0;
    // Stops the highlight's 150 ms fast-motion timer.
    virtual void DisableMovesTimer() = 0;
};

class HighlightRange {
public:
    virtual ~HighlightRange() = default;
    virtual void HighlightWalRecord(const WalRecord& record, bool force) = 0;
};

}  // namespace modWavePlayer
