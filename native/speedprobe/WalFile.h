#pragma once
// The word-alignment reader: reads a dictation's ".wal" file (or its ".lit" template, or
// one-second records when there is neither), lays out the document text the words form,
// and keeps a current record that playback, seeks and the user's edits move.
// Members keep the component's member order; failures are errors carrying the status.
#include "SpeedProbeTypes.h"
#include "WalLayout.h"
#include "WalRecStruct.h"
#include "platform/com/Object.h"
#include "platform/runtime/VbArray.h"

#include <QByteArrayView>
#include <QString>
#include <memory>

namespace SpeedProbe {

class QuillonError;
class WalRecord;

class WalFile : public com::Object {
public:
    WalFile();
    ~WalFile() override;
    WalFile(const WalFile&) = delete;
    WalFile& operator=(const WalFile&) = delete;

    // 0 read, −1 failed (the reason in ErrorMsg). Raises the out-of-memory status when
    // the lists for the file's counts cannot be had.
    qint32 ReadWalFile(const QString& WalFileName);
    // Discards the records; only ReadWalFile may follow. Seconds spent, −1 without memory.
    double PerformanceTest1(qint32 lNumRecs);
    // Element k of the two arrays: the document start and end of the k-th inserted text.
    void ApplyRevisions(const rt::VbArray<qint32>& varInsertStarts, const rt::VbArray<qint32>& varInsertEnds);
    QString ErrorMsg() const;
    qint32 ErrorNumber() const;
    qint32 SpecifiedTermStartLen(qint32 Index, QString& Term, qint32& Start, qint16& Len);
    qint16 NumParagraphs() const;
    QString Paragraph(qint16 Index) const;
    std::shared_ptr<SpeedProbe::WalRecord> SetCurrentWalRecord(qint32 Index);
    qint32 BytesPerSecond() const { return m_bytesPerSecond; }
    void setBytesPerSecond(qint32 value);
    qint32 WAVFileLen() const { return m_wavFileLen; }
    void setWAVFileLen(qint32 value) { m_wavFileLen = value; }
    qint32 CurrentWordAudioLength();
    QString CurrentWord();
    std::shared_ptr<SpeedProbe::WalRecord> CurrentWalRecord();
    qint32 IncrementWalRecord(qint32 bToNextVisible);
    qint32 FirstVisibleWalRec() const { return m_lFirstVisibleWalRec; }
    qint32 NumVisibleWalRecs() const { return m_visibleCount; }
    qint32 CurrentWordIsVisible();
    void SetToFirstVisible();
    void SetToSelection(qint32 SelStart, qint32 bChooseWALBefore);
    qint32 CurrentWordOffset();
    std::shared_ptr<SpeedProbe::WalRecord> WalRecord(qint32 Index);
    void SetRangeIndex(qint32 lWalRecIndex, qint32 lRangeIndex, qint32& lRangeStart, qint32& lRangeEnd,
                       double& pdConfidence);
    qint32 DecrementWalRecord(qint32 bToNextVisible);
    void Rewind(qint32 lMilliseconds, qint32 lCurPos, qint32 bToVisible);
    std::shared_ptr<SpeedProbe::WalRecord> CurrentVisibleWalRecord();
    qint32 CurrentAudioOffset() const { return m_currentAudioOffset; }
    qint32 TrackWords() const { return m_trackWords ? -1 : 0; }
    void FastForward(qint32 lMilliseconds, qint32 lCurPos, qint32 bToVisible);
    void SetToOffset(qint32 lByteOffset, qint32 bChooseWALBefore);
    void setQNTraceLevel(TraceLevel value) { m_traceLevel = value; }
    void TurnOffTrackWords() { m_trackWords = false; }
    qint16 CurrentActionCode();
    qint16 SilenceCode() const { return m_silenceCode; }
    void setSilenceCode(qint16 value) { m_silenceCode = value; }
    void setAppPath(const QString& value);
    void setGlobalLogFile(const QString& value) { m_globalLogFile = value; }
    void setGlobalSummaryFile(const QString& value) { m_globalSummaryFile = value; }
    void ResetGlobalIndex() {}
    double CurrentSpeedFactor();
    qint32 InsertOneSpaceAfterPeriod() const { return m_oneSpaceAfterPeriod ? -1 : 0; }
    void setInsertOneSpaceAfterPeriod(qint32 value) { m_oneSpaceAfterPeriod = value != 0; }

    // The folders AppPath gives (the reader's word dump goes to the first).
    QString logFolder() const { return m_logFolder; }
    QString errorsFile() const { return m_errorsFile; }

private:
    // Reading.
    void resetReadState();
    // A line without its line feed.
    bool readHeaderLine(QByteArrayView line);
    // A failure for a file's own counts is the out-of-memory status (raise); for records
    // built without one it is only the result −1.
    bool allocateLists(qint64 visibleTotal, qint64 invisibleTotal, bool raise);
    bool parseWalRecord(QByteArrayView line, qint32 lineNumber, qint32 recordNumber);
    std::pair<qint32, double> countSeconds();
    bool buildSecondSegments();
    qint32 readHDRFile(const QString& literalPath);
    bool buildLitSegments();
    bool finishRead();
    bool indexWalRecords();
    void writeWordDump() const;
    qint32 fail(const QString& message);

    // Positioning.
    void setCurrent(WalRecStruct* record, qint32 visibleIndex, qint32 audioOffset);
    qint32 step(bool toNextVisible, bool forward, const char* operation);
    WalRecStruct& current(const char* operation) const;
    WalRecStruct& visibleEntry(qint32 index, const char* operation) const;
    WalRecStruct* visibleInRange(qint32 index) const;
    std::shared_ptr<SpeedProbe::WalRecord> fill(const WalRecStruct& record) const;
    qint32 choose(WalRecStruct& record, qint32 target) const;
    WalRecStruct* firstEffected(qint32 start) const;
    void findNextEffected(qint32 start, qint16 length, bool first);
    bool isSilence(const WalRecStruct& record) const { return record.ActionCode == m_silenceCode; }

    // Diagnostics.
    void log(const QString& label, const QString& text, TraceLevel level = TraceLevel::tlDEBUG) const;
    // For a text that costs to build, per record: built only when its level is traced.
    template <class MakeText>
    void logBuilt(const QString& label, TraceLevel level, MakeText&& makeText) const {
        if (logs(level)) log(label, makeText(), level);
    }
    bool logs(TraceLevel level) const { return qint32(m_traceLevel) >= qint32(level); }
    QString recordText(const WalRecStruct& record) const;
    [[noreturn]] void guardFailed(const char* operation, const QString& entry) const;

    std::shared_ptr<QuillonError> m_error;
    std::shared_ptr<SpeedProbe::WalRecord> m_record;

    // Settings.
    qint32 m_bytesPerSecond = 0;
    qint32 m_bytesPerHundredth = 0;
    qint32 m_wavFileLen = 0;
    bool m_oneSpaceAfterPeriod = false;
    TraceLevel m_traceLevel = TraceLevel::tlDEBUG;
    qint16 m_silenceCode = -2;
    QString m_appPath, m_logFolder, m_errorsFile, m_globalLogFile, m_globalSummaryFile;

    // Per read.
    QString m_walPath;
    char m_separator = ' ';
    qint32 m_walVersion = 0;
    qint64 m_numVisible = 0;
    qint64 m_numInvisible = 0;
    bool m_knowVisible = false;
    bool m_knowInvisible = false;
    qint64 m_total = 0;
    WalRecordList m_ppVisibleWalRecordList;
    WalRecordList m_ppInvisibleWalRecordList;
    WalRecordList m_ppAllWalRecords;
    qint32 m_allCount = 0;
    qint32 m_lFirstVisibleWalRec = 0;
    qint32 m_lNumVisibleWalRecs = -1;
    qint32 m_visibleCount = 0;
    qint32 m_invisibleCount = 0;
    qint32 m_nextFreeVisible = 0;
    qint32 m_nextFreeInvisible = 0;
    qint32 lFirstHighlightableWalRec = -1;
    bool m_silenceRun = false;
    bool m_inHeader = false;
    bool m_inFooter = false;
    bool m_trackWords = true;
    WalLayout m_layout;
    WalRecStruct* m_previous = nullptr;
    WalRecStruct* m_last = nullptr;
    WalRecStruct* m_pCurrentWalRecStruct = nullptr;
    qint32 m_lIndexToCurrentVisibleWalRec = 0;
    qint32 m_currentAudioOffset = 0;

    // The revision pass.
    qint32 m_lInsertShift = 0;
    WalRecStruct* m_pLastEffected = nullptr;
};

}  // namespace SpeedProbe
