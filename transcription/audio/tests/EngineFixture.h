#pragma once
// What the engine's tests play with: wave files written in the test, a word-alignment
// list over records (or read from a generated dictation's list), a session and a
// highlight that record what the player tells them, and the paced device on the
// injected clock.
#include "transcription/audio/PlayerPartners.h"
#include "transcription/audio/WavePlayer.h"
#include "platform/audio/WaveTypes.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Timers.h"
#include "shared/editorutil/clsMemoryLogger.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <functional>
#include <vector>

namespace enginetest {

struct Word {
    QString text;
    qint32 start = 0;   // bytes of the audio data
    qint32 length = 0;
    qint16 action = 0;  // -2 silence, -3 toggled
    double speedFactor = 0;
    bool visible() const { return action >= 0; }
};

// The list as the reader keeps it: the current record and its audio offset.
class TestWalList : public modWavePlayer::WalList {
public:
    std::vector<Word> words;
    qint32 current = 0;
    qint32 wavLength = 0, bytesPerSecond = 0;
    QString error;
    QStringList readPaths;

    void setAppPath(const QString&) override {}
    void setGlobalLogFile(const QString&) override {}
    void setGlobalSummaryFile(const QString&) override {}
    void setQNTraceLevel(TRACE_LEVEL) override {}
    void setInsertOneSpaceAfterPeriod(bool) override {}
    void setWAVFileLen(qint32 bytes) override { wavLength = bytes; }
    qint32 WAVFileLen() override { return wavLength; }
    void setBytesPerSecond(qint32 bytes) override { bytesPerSecond = bytes; }
    // The generator's format; a file that does not parse fails, and a missing one is
    // rebuilt from the ".lit" beside it.
    void ReadWalFile(const QString& path, qint32& result) override;
    QString ErrorMsg() override { return error; }
    bool IncrementWalRecord(bool toNextVisible) override;
    qint32 CurrentWordAudioLength() override;
    QString CurrentWord() override { return words[size_t(current)].text; }
    bool CurrentWordIsVisible() override { return words[size_t(current)].visible(); }
    qint16 CurrentActionCode() override { return words[size_t(current)].action; }
    double CurrentSpeedFactor() override { return words[size_t(current)].speedFactor; }
    modWavePlayer::WalRecord CurrentWalRecord() override { return WalRecordAt(current); }
    modWavePlayer::WalRecord WalRecordAt(qint32 index) override;
    void SetToOffset(qint32 byteOffset, bool chooseBefore) override;
};

std::vector<Word> parseWal(const QByteArray& text, qint32 bytesPerSecond, bool& ok);

// The rule of the moving highlight, on the device's timeline: silences and empty words are
// never played, so a word's audio is heard after all the played words before it. A word is
// highlighted when its first sound is heard; the first word to play (index first) when play
// starts. Slot i holds the count of played bytes at which word i is due, -1 for a word that
// is never highlighted.
std::vector<qint64> highlightDue(const std::vector<Word>& words, size_t first);

class TestHighlight : public modWavePlayer::HighlightRange {
public:
    std::function<void()> onHighlight;
    QList<qint32> highlighted;  // record indices
    QList<int> reportsBefore;   // position reports made before each
    int* reports = nullptr;
    void HighlightWalRecord(const modWavePlayer::WalRecord& record, bool) override;
};

class TestSession : public modWavePlayer::PlayerSession {
public:
    bool audioControl = false;
    qint16 speed = 100, volume = 100;
    int endOfAudio = 0, stopped = 0, restartCleared = 0, timerDisabled = 0, crashes = 0;
    QList<qint32> positions;  // the read position at each report (the block just read ends there)
    QList<qint32> heard;      // the position the player reports then (what is being heard)
    std::function<void()> onReport;
    int depth = 0, deepest = 0;  // refill calls nested in each other
    bool queueEmptyAtStop = false;
    std::shared_ptr<modWavePlayer::DocumentRange> header, footer;
    clsMemoryLogger memory;

    bool AudioControlEnabled() override { return audioControl; }
    qint16 AudioSpeed() override { return speed; }
    qint16 AudioVolume() override { return volume; }
    bool Fire_CurrentAudioPosition(bool) override;
    void WaveFileStopped() override;
    void setRestartAudioAfterStop(bool restart) override { restartCleared += !restart; }
    void Signal_EndOfAudio() override { ++endOfAudio; }
    clsMemoryLogger& MemoryLogger() override { return memory; }
    bool InsertOneSpaceAfterPeriod() override { return false; }
    qint32 LogInPrivileges() override { return 8; }
    void ForceCrash() override { ++crashes; }
    modWavePlayer::WalRecordTracker* WalRecordTrackerList() override { return nullptr; }
    std::shared_ptr<modWavePlayer::DocumentRange> HeaderRange() override { return header; }
    std::shared_ptr<modWavePlayer::DocumentRange> FooterRange() override { return footer; }
    void DisableMovesTimer() override { ++timerDisabled; }
};

audio::WAVEFORMATEX muLawFormat(audio::DWORD rate = 8000);
// A RIFF WAVE file of that format and data.
QByteArray waveFile(const audio::WAVEFORMATEX& format, const QByteArray& data);

// The generated dictation 101 (8000 a second, mu-law) as a wave file and its words.
struct Dictation {
    QByteArray codes;  // mu-law bytes
    QByteArray walText;
    std::vector<Word> words;
    QByteArray document;  // its draft (RTF): the words of its alignment in their paragraphs
};
const Dictation* generatedDictation();  // null when the generator cannot run

// A player with a session registered, on the paced device or the file sink.
struct Engine : ::testing::Test {
    testsupport::TempFolder folder;
    win::TimerOverride clock;
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    std::shared_ptr<TestSession> session = std::make_shared<TestSession>();
    std::shared_ptr<TestHighlight> highlight = std::make_shared<TestHighlight>();
    std::shared_ptr<TestWalList> list = std::make_shared<TestWalList>();
    WavePlayer player;

    void SetUp() override;
    void TearDown() override;
    // Registers the session and opens the file with the given words.
    std::shared_ptr<modWavePlayer::WalList> open(const QByteArray& wave, std::vector<Word> words, QString* error = nullptr);
    // Opens with the word-alignment reader on the list written beside the file.
    std::shared_ptr<modWavePlayer::WalList> openWithReader(const QByteArray& wave, const QByteArray& wal, QString* error = nullptr);
    // Runs the clock and the posted messages until the session hears the stop.
    void playToTheEnd(int limitMs = 120000);
    void run(int ms);
    // The samples the file sink recorded (after the device has closed).
    std::vector<qint16> sinkSamples() const;
    QString sinkPath() const { return folder.file(QStringLiteral("sink")); }
};

}  // namespace enginetest
