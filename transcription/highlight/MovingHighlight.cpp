// The moving highlight: the spoken word framed through the edit window's wrapper, or its
// line turned red.
#include "cHighlightRange.h"

#include "HighlightTrace.h"

#include "native/speedprobe/WalFile.h"
#include "native/speedprobe/WalRecord.h"
#include "platform/com/CallDepth.h"
#include "platform/word/Range.h"
#include "shared/trace/Procedure.h"
#include "transcription/audio/SpeedProbeWalList.h"
#include "transcription/windows/ModWindowSearch.h"
#include "transcription/windows/TranscriptionContext.h"
#include "transcription/windows/WindowWrapKit.h"

using trace::Procedure;
using namespace highlighttrace;

namespace {

constexpr double kLineHeightRatio = 1.25;

bool sameRect(const cHighlightRange::FrameRecord& a, const cHighlightRange::FrameRecord& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

}  // namespace

void cHighlightRange::HighlightWalRecord(const std::shared_ptr<SpeedProbe::WalRecord>& objWalRec, bool bRefresh) {
    if (!objWalRec) {
        if (!m_bHighlightOn || !com::CanRaiseEventOnCurrentSTAThread()) return;
        logError(QStringLiteral("cHighlightRange.HighlightWalRecord"), QStringLiteral("objWalRec is unitialized.  Leaving sub."), 2);
        return;
    }
    HighlightWalRecord(modWavePlayer::SpeedProbeWalList::view(*objWalRec), bRefresh);
}

// The previous frame's text may be empty: it is erased one pixel wide.
void cHighlightRange::eraseFrame(const FrameRecord& rect, qint32 rangeIndex) {
    qint32 width = rect.Width;
    if (m_rngWalPrevious && m_rngWalPrevious->Text().isEmpty()) width = 1;
    trace4(QStringLiteral("cHighlightRange.HighLightWalRecord"),
           QStringLiteral("Before calling UnframeRange. RangeIndex: %1").arg(rangeIndex));
    if (m_objCurDocEditWindow) m_objCurDocEditWindow->UnframeRange(rect.Left, rect.Top, width, rect.Height);
}

void cHighlightRange::followMovedText() {
    const auto drawn = m_objCurDocEditWindow ? m_objCurDocEditWindow->Frame() : std::nullopt;
    if (!drawn || !m_rngWalPrevious || !m_bHighlightOn || !com::CanRaiseEventOnCurrentSTAThread()) return;
    qint32 left = 0, top = 0, width = 0, height = 0;
    const bool gone = bfnGetRectInfo(m_rngWalPrevious, left, top, width, height);
    if (!gone && m_rngWalPrevious->Text().isEmpty()) width = 1;
    const QRect now(left, top, width, height);
    if (!gone && now == *drawn) return;
    trace4(QStringLiteral("cHighlightRange.followMovedText"),
           QStringLiteral("The framed words moved: l = %1. t = %2. w = %3. h = %4").arg(left).arg(top).arg(width).arg(height));
    m_objCurDocEditWindow->UnframeRange(drawn->left(), drawn->top(), drawn->width(), drawn->height());
    if (gone) {
        PrevRect.Valid = false;
        return;
    }
    m_objCurDocEditWindow->FrameRange(left, top, width, height, true);
    if (PrevRect.Valid) {
        PrevRect.Left = left;
        PrevRect.Top = top;
        PrevRect.Width = width;
        PrevRect.Height = height;
    }
}

// A frame much taller than the last one runs over two lines when the two words look alike,
// or when the new one holds a paragraph mark.
bool cHighlightRange::runsOverLines() const {
    if (m_rngWalCurrent->Text().contains(QChar(13))) return true;
    const auto before = m_rngWalPrevious->Font();
    const auto now = m_rngWalCurrent->Font();
    return before->Size() == now->Size() && before->Name() == now->Name() && before->Bold() == now->Bold();
}

void cHighlightRange::HighlightWalRecord(const modWavePlayer::WalRecord& objWalRec, bool bRefresh) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.HighlightWalRecord"));
    try {
        proc.step();
        trace4(proc.source(), QStringLiteral("Entering sub"));
        if (!m_bHighlightOn) return;
        if (!com::CanRaiseEventOnCurrentSTAThread()) {
            trace2(proc.source(), QStringLiteral("Word in modal condition.  Exiting without doing anything"));
            return;
        }
        if (m_lNumWalRanges == 0 || !objWalRec.VisibleInWord || m_bTrackWordsOff) return;
        if (objWalRec.IsNewParagraph) {
            trace4(proc.source(), QStringLiteral("objWalRec.IsNewParagraph=True"));
            return;
        }
        const qint32 k = objWalRec.RangeIndex;
        proc.step();
        if (m_eRangeHighlightType == App_RangeHighlightType::vbrhTurnEachTextLineRed) {
            m_rngWalCurrent = WalRange(k);
            UpdateLineHighlight(m_rngWalCurrent);
            return;
        }
        const FrameRecord drawn = PrevRect;
        if (PrevRect.Valid) UpdatePreviousRect();
        // An edit (or a scroll) moved the framed words: the frame on the screen no longer
        // stands on them, so it is erased where it was drawn and framed afresh.
        const bool moved = drawn.Valid && PrevRect.Valid && !sameRect(drawn, PrevRect);
        if (moved) PrevRect = drawn;
        qint32 left = 0, top = 0, width = 0, height = 0, last = 0;
        proc.step();
        const qint32 answer = bfnGetWordRangeRect(objWalRec, left, top, width, height, last, bRefresh || moved);
        if (answer == 1) {
            trace2(proc.source(), QStringLiteral("bfnGetWordRangeRect returned 1 for rangeindex: %1").arg(k));
            return;
        }
        if (answer == -1) {
            trace2(proc.source(), QStringLiteral("lfnGetWordRangeRect returned %1").arg(answer));
            if (PrevRect.Valid) {
                eraseFrame(PrevRect, k);
                PrevRect.Valid = false;
            }
            return;
        }
        trace4(proc.source(), QStringLiteral("NewRect (RangeIndex) = %1. l = %2. t = %3. w = %4. h = %5")
                                  .arg(k).arg(left).arg(top).arg(width).arg(height));
        bool erasePrevious = false;
        proc.step();
        if (PrevRect.Valid) {
            eraseFrame(PrevRect, k);
            erasePrevious = true;
            if (PrevRect.Height > 0 && double(height) / PrevRect.Height > kLineHeightRatio && m_rngWalPrevious &&
                m_rngWalCurrent && runsOverLines()) {
                if (RangePtr firstLine = rngfnGetOneLineRange(m_rngWalCurrent, PrevRect.Height, left, top, width, height))
                    m_rngWalCurrent = std::move(firstLine);
            }
        }
        proc.step();
        if (!m_rngWalCurrent) {
            logError(proc.source(), QStringLiteral("m_rngWalCurrent is nothing (a)"), 2);
        } else {
            if (m_rngWalCurrent->Text().isEmpty()) width = 1;
            trace4(proc.source(), QStringLiteral("Calling framerange: l = %1. t = %2. w = %3. h = %4. ErasePrevious = %5")
                                      .arg(left).arg(top).arg(width).arg(height)
                                      .arg(erasePrevious ? QStringLiteral("True") : QStringLiteral("False")));
            if (m_objCurDocEditWindow) m_objCurDocEditWindow->FrameRange(left, top, width, height, erasePrevious);
        }
        m_rngWalPrevious = m_rngWalCurrent;
        if (!m_rngWalPrevious) {
            PrevRect.Valid = false;
            return;
        }
        PrevRect = {top, left, width, height, k, last, true};
        m_lLineHeight = height;
    } catch (const rt::Error& e) {
        if (e.number() != 4605) {
            logError(proc.source(), proc.topLevelText(e), 2);
            return;
        }
        const QString text = QStringLiteral("HighlightWalError on objWalRec.rangeIndex: %1\r\n%2: %3  Line: %4")
                                 .arg(objWalRec.RangeIndex).arg(e.number()).arg(e.description()).arg(proc.line());
        if (objWalRec.RangeIndex != 0)
            logError(proc.source(), text, 4);
        else
            trace2(proc.source(), text);
        if (e.description().contains(QStringLiteral("proofing")) && !m_bProofingErrorHandled) {
            m_bProofingErrorHandled = true;
            ModWindowUtils::LogAllWindows();
        }
    } catch (...) {
        logError(proc.source(), proc.topLevelText(), 2);
    }
}

void cHighlightRange::MoveHighlight(qint16 nNumUnits) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.MoveHighlight"));
    proc.logged([&] {
        proc.step();
        const qint32 toVisible = -1;
        for (qint32 move = 1; move <= std::abs(qint32(nNumUnits)); ++move) {
            const bool moved = nNumUnits > 0 ? m_WALTimer->IncrementWalRecord(toVisible) != 0
                                             : m_WALTimer->DecrementWalRecord(toVisible) != 0;
            if (!moved) {
                if (move == 1) return;
                break;
            }
        }
        const auto record = modWavePlayer::SpeedProbeWalList::view(*m_WALTimer->CurrentVisibleWalRecord());
        if (record.IsNewParagraph) return;
        proc.step();
        const bool erasePrevious = eraseSingleFrame();
        frameSingleWord(record.RangeIndex, erasePrevious, m_rngWalPrevious && PrevRect.Valid ? PrevRect.Height : 0);
    });
}

void cHighlightRange::HighlightWalRecordOriginal(const std::shared_ptr<SpeedProbe::WalRecord>& objWalRec) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.HighlightWalRecordOriginal"));
    proc.logged([&] {
        proc.step();
        if (!m_bHighlightOn || !objWalRec || m_lNumWalRanges == 0) return;
        const auto record = modWavePlayer::SpeedProbeWalList::view(*objWalRec);
        if (!record.VisibleInWord) return;
        const bool erasePrevious = eraseSingleFrame();
        if (record.IsNewParagraph) return;
        if (m_eRangeHighlightType == App_RangeHighlightType::vbrhTurnEachTextLineRed) {
            m_rngWalCurrent = WalRange(record.RangeIndex);
            UpdateLineHighlight(m_rngWalCurrent);
        }
        frameSingleWord(record.RangeIndex, erasePrevious, m_lLineHeight);
    });
}

bool cHighlightRange::eraseSingleFrame() {
    qint32 left = 0, top = 0, width = 0, height = 0;
    if (!m_rngWalPrevious || bfnGetRectInfo(m_rngWalPrevious, left, top, width, height)) return false;
    if (m_rngWalPrevious->Text().isEmpty()) width = 1;
    if (m_objCurDocEditWindow) m_objCurDocEditWindow->UnframeRange(left, top, width, height);
    return true;
}

void cHighlightRange::frameSingleWord(qint32 rangeIndex, bool erasePrevious, qint32 referenceHeight) {
    qint32 left = 0, top = 0, width = 0, height = 0;
    m_rngWalCurrent = WalRange(rangeIndex);
    if (!m_rngWalCurrent || bfnGetRectInfo(m_rngWalCurrent, left, top, width, height)) {
        m_rngWalPrevious.reset();
        PrevRect.Valid = false;
    } else {
        // A word measured much taller than the reference runs over lines: frame its first.
        if (m_rngWalPrevious && referenceHeight > 0 && double(height) / referenceHeight > kLineHeightRatio && runsOverLines()) {
            if (RangePtr firstLine = rngfnGetOneLineRange(m_rngWalCurrent, referenceHeight, left, top, width, height))
                m_rngWalCurrent = std::move(firstLine);
        }
        if (m_rngWalCurrent->Text().isEmpty()) width = 1;
        if (m_objCurDocEditWindow) m_objCurDocEditWindow->FrameRange(left, top, width, height, erasePrevious);
        m_rngWalPrevious = m_rngWalCurrent;
    }
    m_lLineHeight = height;
}
