// From a character position to the recognized word there and its audio offset.
#include "cHighlightRange.h"

#include "HighlightTrace.h"

#include "native/speedprobe/WalFile.h"
#include "native/speedprobe/WalRecord.h"
#include "platform/forms/MousePointer.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "shared/trace/Procedure.h"
#include "transcription/windows/TranscriptionContext.h"

using trace::Procedure;
using namespace highlighttrace;

// Finds the word at a character position by binary search over m_WalRanges and makes its record
// the current one in m_WALTimer. The search relies on InitializeWalRangeArray having filled the
// first m_lNumWalRanges slots, in ascending document order. setCurrentWalRecordNear turns the slot
// found into a record number for both searches. GetAudioOffsetFromSelection borrows the same
// search to read an offset and then puts the earlier record back.
void cHighlightRange::SetWalRecNearestSelection(qint32 lSelection, bool) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.SetWalRecNearestSelection"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        // Without words there is nothing to choose: the current record stays.
        if (m_lNumWalRanges <= 0) return;
        // With words at 0-5, 5-9 and 9-14, position 11 first tries slot 1, whose end 9 is too
        // small; low becomes 2, the bounds meet and slot 2 is taken.
        qint32 low = 0, high = m_lNumWalRanges - 1, found = -1;
        while (found < 0) {
            if (low >= high) {
                // Also reached when the position lies in a gap between words or behind the last
                // one. In a gap the result is one of the two neighbours, depending on which was
                // tried last; behind the last word it is the last slot.
                found = high;
                trace2(proc.source(), QStringLiteral("lLow: %1. lHigh: %2. Bounds met").arg(low).arg(high));
                break;
            }
            // Halving the distance avoids the overflow that adding low and high could cause.
            // Rounding down keeps mid below high, so low = mid + 1 cannot pass high.
            const qint32 mid = low + (high - low) / 2;
            const RangePtr& range = m_WalRanges[size_t(mid)];
            trace2(proc.source(), QStringLiteral("lLow: %1. lMid: %2. lHigh: %3").arg(low).arg(mid).arg(high));
            if (range->Start() <= lSelection) {
                // Both ends count as inside, so a position where two words touch belongs to
                // whichever of them is tried first.
                if (range->End() >= lSelection)
                    found = mid;
                else
                    low = mid + 1;
            } else if (mid == 0) {
                // The position is before the first word. Lowering high here would make it -1, and
                // that would come out as the slot.
                found = 0;
            } else {
                high = mid - 1;
            }
        }
        trace2(proc.source(), QStringLiteral("Fell through loop.  WalRecordNearestSelection: %1").arg(found));
        proc.step();
        setCurrentWalRecordNear(found, proc.source());
    });
}

// Slots count from 0 at the first visible record, so slot 4 with first visible record 10 means
// record 14. An rt::Error from that call is traced and a second record is tried; an error from the
// second attempt goes to the caller.
void cHighlightRange::setCurrentWalRecordNear(qint32 found, const QString& source) {
    try {
        m_WALTimer->SetCurrentWalRecord(found + m_WALTimer->FirstVisibleWalRec());
    } catch (const rt::Error&) {
        trace2(source, QStringLiteral("OutOfBounds error. Resetting WalRec Selection"));
        m_WALTimer->SetCurrentWalRecord(m_WALTimer->NumVisibleWalRecs() - 1);
    }
}

// Differs from SetWalRecNearestSelection in that bBefore picks the neighbour when the position
// falls between two words, and in that a word's end is no longer part of it.
void cHighlightRange::SetWalRecNearestSelectionOld(qint32 lSelection, bool bBefore) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.SetWalRecNearestSelectionOld"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        if (m_lNumWalRanges <= 0) return;
        const auto start = [&](qint32 i) { return m_WalRanges[size_t(i)]->Start(); };
        qint32 low = 0, high = m_lNumWalRanges - 1, found = -1;
        while (found < 0) {
            if (low >= high) {
                found = high;
                break;
            }
            const qint32 mid = low + (high - low) / 2;
            if (start(mid) < lSelection) {
                // With words at 0-5 and 5-9, position 5 is not inside slot 0; the search moves on
                // and ends at slot 1.
                if (m_WalRanges[size_t(mid)]->End() > lSelection) {
                    found = mid;
                } else if (low = mid + 1; low > high) {
                    found = high;
                } else if (start(low) > lSelection) {
                    // The position lies after slot mid and before the start of slot low. With
                    // words at 0-4 and 6-9, position 5 gives slot 0 if bBefore is set and slot 1
                    // otherwise.
                    found = bBefore ? mid : low;
                }
            } else if (start(mid) == lSelection) {
                found = mid;
            } else if (mid == 0) {
                found = 0;
            } else if (high = mid - 1; start(high) < lSelection) {
                // The starts of slots high and mid lie on either side of the position, so the
                // choice is between these two.
                found = bBefore ? high : mid;
            } else if (low == high) {
                found = bBefore ? low : mid;
            }
        }
        proc.step();
        setCurrentWalRecordNear(found, proc.source());
    });
}

qint32 cHighlightRange::nfnSelectionWordNum() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.nfnSelectionWordNum"));
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        const qint32 position = m_objWordApp->Selection().Range()->Start();
        // The extra character takes in the start of the word at the selection, so that this word
        // is counted as well.
        return m_document->Range(1, position + 1)->Words().Count();
    });
}

// Reads the audio offset for a position by making its record current for a moment. With no words
// there is nothing to search, and the present offset is returned.
qint32 cHighlightRange::GetAudioOffsetFromSelection(qint32 lSelection, bool bAtRecordBeforeOffset) {
    Procedure proc(QStringLiteral("cHighlightRange.GetAudioOffsetFromSelection"));
    return proc.inner([&] {
        proc.step();
        if (m_lNumWalRanges <= 0) return m_WALTimer->CurrentAudioOffset();
        // Saved before the search, which replaces the current record.
        const qint32 current = m_WALTimer->CurrentVisibleWalRecord()->Index();
        trace2(proc.source(), QStringLiteral("Current index = %1").arg(current));
        SetWalRecNearestSelection(lSelection, bAtRecordBeforeOffset);
        // Must be read between the search and the line that restores the record; after that it
        // would be the offset of the old record again.
        const qint32 offset = m_WALTimer->CurrentAudioOffset();
        proc.step();
        m_WALTimer->SetCurrentWalRecord(current);
        return offset;
    });
}
