/*
 * Adapts the SpeedProbe word-alignment reader to the WalList interface, so that the player can
 * work with another list in its place. Calls pass straight to one shared WalFile, with flags,
 * levels and records translated on the way. readWordAlignment shows the order of use: the settings
 * come first and ReadWalFile last.
 */
#pragma once
// The word-alignment reader behind the face the player uses.
#include "PlayerPartners.h"

#include "native/speedprobe/WalFile.h"
#include "native/speedprobe/WalRecord.h"

#include <memory>

namespace modWavePlayer {

class SpeedProbeWalList : public WalList {
public:
    SpeedProbeWalList() : m_file(std::make_shared<SpeedProbe::WalFile>()) {}
    // The whole reader, for the session and the highlight.
    const std::shared_ptr<SpeedProbe::WalFile>& walFile() const { return m_file; }

    void setAppPath(const QString& path) override { m_file->setAppPath(path); }
    void setGlobalLogFile(const QString& path) override { m_file->setGlobalLogFile(path); }
    void setGlobalSummaryFile(const QString& path) override { m_file->setGlobalSummaryFile(path); }
    // The level crosses to the reader's own enum by its number, so both enums have to number their
    // levels alike.
    void setQNTraceLevel(TRACE_LEVEL level) override { m_file->setQNTraceLevel(SpeedProbe::TraceLevel(qint32(level))); }
    // The reader takes flags as numbers, -1 for true and 0 for false; on the way back anything but
    // 0 counts as true.
    void setInsertOneSpaceAfterPeriod(bool on) override { m_file->setInsertOneSpaceAfterPeriod(on ? -1 : 0); }
    void setWAVFileLen(qint32 bytes) override { m_file->setWAVFileLen(bytes); }
    qint32 WAVFileLen() override { return m_file->WAVFileLen(); }
    void setBytesPerSecond(qint32 bytes) override { m_file->setBytesPerSecond(bytes); }
    void ReadWalFile(const QString& path, qint32& result) override { result = m_file->ReadWalFile(path); }
    QString ErrorMsg() override { return m_file->ErrorMsg(); }
    bool IncrementWalRecord(bool toNextVisible) override { return m_file->IncrementWalRecord(toNextVisible ? -1 : 0) != 0; }
    qint32 CurrentWordAudioLength() override { return m_file->CurrentWordAudioLength(); }
    QString CurrentWord() override { return m_file->CurrentWord(); }
    bool CurrentWordIsVisible() override { return m_file->CurrentWordIsVisible() != 0; }
    qint16 CurrentActionCode() override { return m_file->CurrentActionCode(); }
    double CurrentSpeedFactor() override { return m_file->CurrentSpeedFactor(); }
    WalRecord CurrentWalRecord() override { return view(*m_file->CurrentWalRecord()); }
    WalRecord WalRecordAt(qint32 index) override { return view(*m_file->WalRecord(index)); }
    void SetToOffset(qint32 byteOffset, bool chooseBefore) override { m_file->SetToOffset(byteOffset, chooseBefore ? -1 : 0); }

    // The braces fill WalRecord by position, so the order of these five values has to follow the
    // order of its fields.
    static WalRecord view(const SpeedProbe::WalRecord& r) {
        return {r.VisibleInWord() != 0, r.IsNewParagraph() != 0, r.Length(), r.RangeIndex(), r.Index()};
    }

private:
    std::shared_ptr<SpeedProbe::WalFile> m_file;
};

}  // namespace modWavePlayer
