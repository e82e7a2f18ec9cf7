// The current record and its moves, the record and range queries, and the revision pass.
#include "WalFile.h"
#include "WalRecord.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"

#include <cmath>
#include <limits>

namespace SpeedProbe {
namespace {

constexpr qint32 kSnapBytes = 500;
constexpr double kSnapMilliseconds = 500;

[[noreturn]] void badIndex() { rt::raise(status::BadIndex, QStringLiteral("Invalid index")); }

}  // namespace

WalRecStruct& WalFile::current(const char* operation) const {
    if (!m_pCurrentWalRecStruct) guardFailed(operation, QStringLiteral("m_pCurrentWalRecStruct"));
    return *m_pCurrentWalRecStruct;
}

WalRecStruct& WalFile::visibleEntry(qint32 index, const char* operation) const {
    WalRecStruct* record = m_ppVisibleWalRecordList.at(index);
    if (!record) guardFailed(operation, QStringLiteral("m_ppVisibleWalRecordList[%1]").arg(index));
    return *record;
}

// The visible entries a caller may name: those read, and the blank one behind the last.
WalRecStruct* WalFile::visibleInRange(qint32 index) const {
    if (index < 0 || index > m_lNumVisibleWalRecs + 1) return nullptr;
    return m_ppVisibleWalRecordList.at(index);
}

void WalFile::setCurrent(WalRecStruct* record, qint32 visibleIndex, qint32 audioOffset) {
    m_pCurrentWalRecStruct = record;
    m_lIndexToCurrentVisibleWalRec = visibleIndex;
    m_currentAudioOffset = audioOffset;
}

// The audio offset for a target inside or near a record: its start when the target lies
// at most 500 bytes in, else the target itself.
qint32 WalFile::choose(WalRecStruct& record, qint32 target) const {
    return qint64(target) - record.ByteOffset <= kSnapBytes ? record.ByteOffset : target;
}

qint32 WalFile::SpecifiedTermStartLen(qint32 Index, QString& Term, qint32& Start, qint16& Len) {
    const WalRecStruct* record = visibleInRange(Index);
    if (!record) badIndex();
    Term = record->pszOriginalWord;
    Start = record->RStart;
    Len = record->RLength;
    return 0;
}

std::shared_ptr<SpeedProbe::WalRecord> WalFile::SetCurrentWalRecord(qint32 Index) {
    if (Index < 0 || Index > m_lNumVisibleWalRecs) badIndex();
    WalRecStruct& record = visibleEntry(Index, "SetCurrentWalRecord");
    setCurrent(&record, Index, record.ByteOffset);
    return fill(record);
}

qint32 WalFile::CurrentWordAudioLength() {
    WalRecStruct& record = current("getCurrentWordAudioLength");
    const qint32 length = &record == m_last ? m_wavFileLen - record.ByteOffset : record.ByteLen;
    const qint32 answer = length + record.ByteOffset - m_currentAudioOffset;
    if (answer >= 0) return answer;
    log(QStringLiteral("WalFile.getCurrentWordAudioLength"),
        QStringLiteral("NEGATIVE.  lLength: %1. CurOffset: %2. WalOffset: %3")
            .arg(length)
            .arg(m_currentAudioOffset)
            .arg(record.ByteOffset));
    m_currentAudioOffset = record.ByteOffset + length;
    return 0;
}

QString WalFile::CurrentWord() { return current("get_CurrentWord").pszOriginalWord; }

std::shared_ptr<SpeedProbe::WalRecord> WalFile::CurrentWalRecord() { return fill(current("get_CurrentWalRecord")); }

qint32 WalFile::IncrementWalRecord(qint32 bToNextVisible) { return step(bToNextVisible != 0, true, "IncrementWalRecord"); }

// One record on, or back: over the visible entries, or over every record in file order.
qint32 WalFile::step(bool toNextVisible, bool forward, const char* operation) {
    if (toNextVisible) {
        if (forward ? m_lIndexToCurrentVisibleWalRec >= m_lNumVisibleWalRecs : m_lIndexToCurrentVisibleWalRec <= 0)
            return 0;
        const qint32 index = m_lIndexToCurrentVisibleWalRec + (forward ? 1 : -1);
        WalRecStruct& entry = visibleEntry(index, operation);
        setCurrent(&entry, index, entry.ByteOffset);
        return -1;
    }
    WalRecStruct& record = current(operation);
    WalRecStruct* neighbour = forward ? record.Next : record.Previous;
    if (!neighbour) return 0;
    setCurrent(neighbour, neighbour->lIndexToVisible, neighbour->ByteOffset);
    return -1;
}

qint32 WalFile::CurrentWordIsVisible() { return current("get_CurrentWordIsVisible").Visible ? -1 : 0; }

void WalFile::SetToFirstVisible() {
    qint32 index = m_lFirstVisibleWalRec;
    while (index <= m_lNumVisibleWalRecs && visibleEntry(index, "SetToFirstVisible").IsNewParagraph) ++index;
    if (index > m_lNumVisibleWalRecs) index = m_lFirstVisibleWalRec;
    WalRecStruct& record = visibleEntry(index, "SetToFirstVisible");
    setCurrent(&record, record.lIndexToVisible, record.ByteOffset);
    log(QStringLiteral("CWalFile::SetToFirstVisible"),
        QStringLiteral("m_lIndexToCurrentVisibleWalRec: %1").arg(m_lIndexToCurrentVisibleWalRec));
}

void WalFile::SetToSelection(qint32 SelStart, qint32 bChooseWALBefore) {
    if (m_lNumVisibleWalRecs < 0) return;
    const auto at = [&](qint32 index) { return visibleEntry(index, "SetToSelection").RStart; };
    qint32 low = m_lFirstVisibleWalRec;
    qint32 high = m_lNumVisibleWalRecs;
    qint32 chosen = low;
    for (;;) {
        const qint32 mid = low + (high - low) / 2;
        const qint32 midStart = at(mid);
        if (midStart < SelStart) {
            low = mid + 1;
            if (high < low || SelStart < at(low)) {
                chosen = bChooseWALBefore ? mid : low;
                if (chosen > m_lNumVisibleWalRecs) chosen = mid;
                break;
            }
        } else if (midStart == SelStart) {
            chosen = mid;
            break;
        } else {
            if (mid == m_lFirstVisibleWalRec) {
                chosen = mid;
                break;
            }
            high = mid - 1;
            if (!(SelStart <= at(high) && high != low)) {
                chosen = bChooseWALBefore ? high : mid;
                break;
            }
        }
    }
    WalRecStruct& record = visibleEntry(chosen, "SetToSelection");
    setCurrent(&record, chosen, record.ByteOffset);
}

qint32 WalFile::CurrentWordOffset() {
    return visibleEntry(m_lIndexToCurrentVisibleWalRec, "get_CurrentWordOffset").ByteOffset;
}

std::shared_ptr<SpeedProbe::WalRecord> WalFile::WalRecord(qint32 Index) {
    if (Index < 0 || Index >= m_allCount) badIndex();
    WalRecStruct* record = m_ppAllWalRecords.at(Index);
    if (!record) guardFailed("get_WalRecord", QStringLiteral("m_ppAllWalRecords[%1]").arg(Index));
    return fill(*record);
}

void WalFile::SetRangeIndex(qint32 lWalRecIndex, qint32 lRangeIndex, qint32& lRangeStart, qint32& lRangeEnd,
                            double& pdConfidence) {
    WalRecStruct* record = visibleInRange(lWalRecIndex);
    if (!record) badIndex();
    logBuilt(QStringLiteral("SetRangeIndex"), TraceLevel::tlHEAVYDEBUG, [&] {
        return QStringLiteral("WalRecIndex: %1.  Word: ").arg(lWalRecIndex) + record->pszOriginalWord +
               QStringLiteral(". RStart: %1. RLength: %2. OStart: %3. OLen: %4")
                   .arg(record->RStart)
                   .arg(record->RLength)
                   .arg(record->OStart)
                   .arg(record->OLen);
    });
    record->RangeIndex = lRangeIndex;
    lRangeStart = record->RStart;
    lRangeEnd = record->RStart + record->RLength;
    pdConfidence = record->Confidence;
}

qint32 WalFile::DecrementWalRecord(qint32 bToNextVisible) { return step(bToNextVisible != 0, false, "DecrementWalRecord"); }

void WalFile::Rewind(qint32 lMilliseconds, qint32 lCurPos, qint32 bToVisible) {
    if (bToVisible) rt::raise(status::NotSupported, QStringLiteral("Not supported"));
    WalRecStruct* record = &current("Rewind");
    qint64 target = lCurPos - qint64(std::trunc(double(m_bytesPerSecond) * lMilliseconds / 1000.0));
    log(QStringLiteral("CWalFile.Rewind"), QStringLiteral("Beginning rewind loop"));
    while (record->Previous && target < record->ByteOffset) {
        do {
            record = record->Previous;
            if (isSilence(*record)) target -= record->ByteLen;
            logBuilt(QStringLiteral("cWalFile.Rewind"), TraceLevel::tlHEAVYDEBUG, [&] {
                return QStringLiteral("In loop. Current WalRec: ") + record->pszOriginalWord +
                       QStringLiteral(".  ByteOffset: %1.  ActionCode: %2.  SilenceCode: %3.")
                           .arg(record->ByteOffset)
                           .arg(record->ActionCode)
                           .arg(m_silenceCode);
            });
        } while (isSilence(*record) && record->Previous);
    }
    log(QStringLiteral("cWalFile.Rewind"), QStringLiteral("After rewind loop."));
    setCurrent(record, record->lIndexToVisible, target > 0 ? qint32(target) : 0);
    log(QStringLiteral("CWalFile::Rewind"),
        QStringLiteral("m_lIndexToCurrentVisibleWalRec: %1").arg(m_lIndexToCurrentVisibleWalRec));
}

std::shared_ptr<SpeedProbe::WalRecord> WalFile::CurrentVisibleWalRecord() {
    return fill(visibleEntry(current("get_CurrentVisibleWalRecord").lIndexToVisible, "get_CurrentVisibleWalRecord"));
}

void WalFile::FastForward(qint32 lMilliseconds, qint32 lCurPos, qint32 bToVisible) {
    const QString label = QStringLiteral("CWalFile::FastForward");
    log(label, QStringLiteral("Entering sub."));
    const double target = lMilliseconds + double(lCurPos) / m_bytesPerSecond * 1000;
    const auto offsetFor = [&](const WalRecStruct& record) {
        return std::abs(record.StartTime * 1000 - target) > kSnapMilliseconds
                   ? qint32(std::trunc(target / 1000 * m_bytesPerSecond))
                   : record.ByteOffset;
    };
    if (!bToVisible) {
        WalRecStruct* record = &current("FastForward");
        while (record->Next && record->EndTime * 1000 < target) {
            do record = record->Next;
            while (isSilence(*record) && record->Next);
        }
        setCurrent(record, record->lIndexToVisible, offsetFor(*record));
    } else {
        qint32 index = m_lIndexToCurrentVisibleWalRec;
        while (target > visibleEntry(index, "FastForward").EndTime * 1000 && index < m_lNumVisibleWalRecs) ++index;
        WalRecStruct& record = visibleEntry(index, "FastForward");
        setCurrent(&record, index, offsetFor(record));
    }
    log(label, QStringLiteral("Exiting sub."));
}

void WalFile::SetToOffset(qint32 lByteOffset, qint32 bChooseWALBefore) {
    log(QStringLiteral("CWalFile::SetToOffset"), QStringLiteral("Entering sub. setting to offset %1").arg(lByteOffset));
    WalRecStruct* record = &current("SetToOffset");
    qint32 audio = m_currentAudioOffset;
    if (record->ByteOffset >= lByteOffset) {
        while (record->Previous && record->ByteOffset >= lByteOffset) record = record->Previous;
        if (!bChooseWALBefore && record->Next) {
            record = record->Next;
            audio = record->ByteOffset;
        } else {
            audio = choose(*record, lByteOffset);
        }
    } else {
        while (record->Next && record->ByteOffset < lByteOffset) record = record->Next;
        if (!bChooseWALBefore) {
            audio = record->ByteOffset;
        } else if (record->Previous) {
            record = record->Previous;
            audio = choose(*record, lByteOffset);
        }
    }
    setCurrent(record, record->lIndexToVisible, audio);
    // The word is document text: only the heavy-debug level may log it.
    log(QStringLiteral("cWalFile.SetToOffset"), QStringLiteral("SetCurWal rec to: ") + record->pszOriginalWord,
        TraceLevel::tlHEAVYDEBUG);
}

qint16 WalFile::CurrentActionCode() { return current("get_CurrentActionCode").ActionCode; }

double WalFile::CurrentSpeedFactor() { return current("get_CurrentSpeedFactor").SpeedFactor; }

WalRecStruct* WalFile::firstEffected(qint32 start) const {
    qint32 low = m_lFirstVisibleWalRec;
    qint32 high = m_lNumVisibleWalRecs;
    qint32 found = m_lFirstVisibleWalRec;  // the start lies before every entry
    while (low <= high) {
        const qint32 mid = low + (high - low) / 2;
        const qint32 midStart = visibleEntry(mid, "SetFirstEffected").RStart;
        if (midStart == start) return m_ppVisibleWalRecordList.at(mid);
        if (midStart < start) {
            found = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return m_ppVisibleWalRecordList.at(found);
}

void WalFile::findNextEffected(qint32 start, qint16 length, bool first) {
    const auto logReturn = [&](char which) {
        log(QStringLiteral("FindNextEffected"),
            QStringLiteral("Return %1. m_lInsertShift = %2").arg(QLatin1Char(which)).arg(m_lInsertShift),
            TraceLevel::tlHEAVYDEBUG);
    };
    if (start <= m_pLastEffected->OStart + m_lInsertShift) {
        m_lInsertShift += length;
        m_pLastEffected->RStart = m_pLastEffected->OStart + m_lInsertShift;
        return logReturn('A');
    }
    const WalRecStruct* walkedPast = nullptr;
    for (qint32 i = m_pLastEffected->lIndexToVisible; i <= m_lNumVisibleWalRecs; ++i) {
        WalRecStruct& entry = visibleEntry(i, "FindNextEffected");
        const qint32 shifted = entry.OStart + m_lInsertShift;
        const bool inGap = walkedPast && start < shifted && start >= walkedPast->RStart + walkedPast->RLength;
        if (start == shifted || inGap) {
            m_lInsertShift += length;
            entry.RStart = entry.OStart + m_lInsertShift;
            m_pLastEffected = &entry;
            return logReturn(inGap && start != shifted ? 'C' : 'B');
        }
        if (!entry.Effected && start < shifted + entry.OLen) {
            entry.RLength = qint16(entry.OLen + length);
            entry.RStart = entry.OStart + m_lInsertShift;
            m_lInsertShift += length;
            entry.Effected = true;
            m_pLastEffected = &entry;
            return logReturn('D');
        }
        if (entry.Effected && start < shifted + entry.RLength) {
            m_lInsertShift += length;
            entry.RLength = qint16(entry.RLength + length);
            m_pLastEffected = &entry;
            return logReturn('D');
        }
        if (!entry.Effected && !first && &entry != m_pLastEffected) entry.RStart = shifted;
        entry.Effected = false;
        walkedPast = &entry;
    }
}

void WalFile::ApplyRevisions(const rt::VbArray<qint32>& varInsertStarts, const rt::VbArray<qint32>& varInsertEnds) {
    if (!varInsertStarts.IsDimensioned() || !varInsertEnds.IsDimensioned())
        rt::raise(status::InvalidArgument, QStringLiteral("The insertions are not arrays"));
    const qint32 lower = varInsertStarts.LBound();
    const qint32 upper = varInsertStarts.UBound();
    // Refused before anything changes: an end the ends array lacks, and an insertion
    // longer than a record's length can hold.
    if (lower <= upper && (varInsertEnds.LBound() > lower || varInsertEnds.UBound() < upper)) badIndex();
    for (qint32 k = lower; k <= upper; ++k) {
        const qint64 length = qint64(varInsertEnds(k)) - varInsertStarts(k);
        if (length > std::numeric_limits<qint16>::max() || length < std::numeric_limits<qint16>::min())
            rt::raise(status::InvalidArgument,
                      QStringLiteral("An insertion of %1 characters is longer than a word can hold").arg(length));
    }
    if (m_lNumVisibleWalRecs < 0) return;
    m_lInsertShift = 0;
    log(QStringLiteral("ApplyRevisions"), QStringLiteral("psaNewInsertStarts: LBound=%1. UBound=%2").arg(lower).arg(upper));
    if (lower > upper) return;
    m_pLastEffected = firstEffected(varInsertStarts(lower));
    if (!m_pLastEffected) guardFailed("ApplyRevisions", QStringLiteral("m_pLastEffected"));
    for (qint32 k = lower; k <= upper; ++k)
        findNextEffected(varInsertStarts(k), qint16(varInsertEnds(k) - varInsertStarts(k)), k == lower);
    for (qint32 i = m_pLastEffected->lIndexToVisible; i <= m_lNumVisibleWalRecs; ++i) {
        WalRecStruct& entry = visibleEntry(i, "ApplyToTheRest");
        if (!entry.Effected) entry.RStart = entry.OStart + m_lInsertShift;
    }
}

double WalFile::PerformanceTest1(qint32 lNumRecs) {
    m_ppAllWalRecords.clear();
    m_ppInvisibleWalRecordList.clear();
    m_allCount = 0;
    m_lNumVisibleWalRecs = -1;
    m_visibleCount = 0;
    m_previous = m_last = m_pCurrentWalRecStruct = nullptr;
    try {
        m_ppVisibleWalRecordList.allocate(lNumRecs);
    } catch (const std::bad_alloc&) {
        m_ppVisibleWalRecordList.clear();
        return -1;
    }
    for (qint32 i = 0; i < lNumRecs; ++i) {
        WalRecStruct* record = m_ppVisibleWalRecordList.at(i);
        record->OStart = record->RStart = i + 1;
    }
    const qint64 before = rt::now().toSecsSinceEpoch();
    for (qint32 i = 0; i < lNumRecs; ++i) m_ppVisibleWalRecordList.at(i)->RStart += 5;
    const qint64 after = rt::now().toSecsSinceEpoch();
    m_ppVisibleWalRecordList.clear();
    return double(after - before);
}

}  // namespace SpeedProbe
