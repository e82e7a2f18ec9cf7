// The geometry of the moving highlight: a range's screen rectangle, the words one frame
// covers, a wrapped word cut to its first line, and the red line of line mode.
#include "cHighlightRange.h"

#include "HighlightTrace.h"

#include "platform/forms/MousePointer.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/trace/Procedure.h"
#include "transcription/windows/TranscriptionContext.h"

using trace::Procedure;
using namespace highlighttrace;

namespace {

// Works out what the highlight covers on the screen. bfnGetWordRangeRect turns a word record into
// a frame of one or more words on one line, leaves its range in m_rngWalCurrent and compares with
// PrevRect to see whether the last frame still holds. All measuring goes through bfnGetRectInfo,
// which reports failure as true. Line mode is separate: UpdateLineHighlight recolours the text
// itself and keeps its line in CurLineRange and m_lCurrentLineNum.
constexpr qint32 kRed = 255;
constexpr qint32 kAutomatic = qint32(0xFF000000);
constexpr qint32 kLineNumber = 10;
// Allows for small differences in height within a line: against a reference of 20, a height of 25
// is still one line and 40 is not.
constexpr double kLineHeightRatio = 1.25;

}  // namespace

// Returns true when there is no rectangle and false when there is one. The four outputs are
// written only on false, so callers keep their earlier values otherwise.
bool cHighlightRange::bfnGetRectInfo(const RangePtr& rngNeeded, qint32& nLeft, qint32& nTop, qint32& nWidth,
                                     qint32& nHeight) {
    // A word off the screen is asked for at every word played while the view shows another
    // part: its answer is no rectangle, not an error, so that no word's light waits on the
    // unwinder's first look at its tables (a process's first play lit the first word below the
    // view 8 ms late).
    try {
        if (!rngNeeded || !m_objWordWindow) return true;
        const std::optional<QRect> rect = m_objWordWindow->ScreenRect(rngNeeded);
        if (!rect) return true;
        nLeft = rect->left();
        nTop = rect->top();
        nWidth = rect->width();
        nHeight = rect->height();
        return false;
    } catch (...) {
        return true;
    }
}

void cHighlightRange::UpdatePreviousRect() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.UpdatePreviousRect"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        if (!m_rngWalPrevious) {
            logError(proc.source(), QStringLiteral("m_rngWalPrevious was unitialized."), 4);
            return;
        }
        proc.step();
        // A failed measurement marks the rectangle as unusable, which stops bfnGetWordRangeRect
        // from relying on it. A successful one leaves Valid as it was.
        if (bfnGetRectInfo(m_rngWalPrevious, PrevRect.Left, PrevRect.Top, PrevRect.Width, PrevRect.Height))
            PrevRect.Valid = false;
        trace4(proc.source(), QStringLiteral("PrevRect. l = %1. t = %2. w = %3. h = %4")
                                  .arg(PrevRect.Left).arg(PrevRect.Top).arg(PrevRect.Width).arg(PrevRect.Height));
    });
}

// The frame is the start word alone.
qint32 cHighlightRange::singleWordFrame(const RangePtr& start, qint32 k, qint32& lLastIndex) {
    // Does not measure anything: a caller that returns this 0 must already have the start word's
    // rectangle in its outputs.
    lLastIndex = k;
    m_rngWalCurrent = start;
    return 0;
}

// Returns 0 for a new frame with its rectangle, 1 when there is no new frame to show, and -1 when
// the word has no range or no rectangle. lLastIndex is the last slot of the frame and is
// meaningful with 0.
qint32 cHighlightRange::bfnGetWordRangeRect(const modWavePlayer::WalRecord& objWalRec, qint32& nLeft, qint32& nTop,
                                            qint32& nWidth, qint32& nHeight, qint32& lLastIndex, bool bRefresh) {
    Procedure proc(QStringLiteral("cHighlightRange.bfnGetWordRangeRect"));
    return proc.inner([&]() -> qint32 {
        const QString& source = proc.source();
        proc.step();
        const qint32 k = objWalRec.RangeIndex;
        if (heavyDebug())
            trace4(source, QStringLiteral("Processing walrecord rangeindex%1: %2").arg(k).arg(WalRange(k) ? WalRange(k)->Text() : QString()));
        // If the last frame covers slots 4 to 6, a record with slot 5 needs nothing new. bRefresh
        // forces the frame to be worked out again.
        if (!bRefresh && PrevRect.Valid && PrevRect.FirstRangeIndex <= k && k <= PrevRect.LastRangeIndex) {
            trace4(source, QStringLiteral("Exiting function Returning 1"));
            return 1;
        }
        RangePtr start = WalRange(k);
        // The first range is cut to the record's own length, counted back from its end: end 12 and
        // length 5 give 7 to 12. The lower limit keeps the start from going negative.
        if (k == 0 && start)
            start = m_document->Range(std::max(0, start->End() - objWalRec.Length), start->End());
        if (!start) {
            logError(QStringLiteral("cHighlightRange.lfnGetWordRangeRect"),
                     QStringLiteral("objStartRange set to nothing for lRangeIndex = %1").arg(k), 2);
            m_rngWalCurrent.reset();
            return -1;
        }
        if (m_nWordsInRect == 1) {
            singleWordFrame(start, k, lLastIndex);
            const qint32 result = bfnGetRectInfo(start, nLeft, nTop, nWidth, nHeight) ? -1 : 0;
            trace4(source, QStringLiteral("Exiting function (B). Returning %1").arg(result));
            return result;
        }
        // The last slot wanted: from slot 4 with three words in a frame it is slot 6.
        qint32 j = k + m_nWordsInRect - 1;
        if (j > m_lNumWalRanges) {
            trace4(source, QStringLiteral("Exiting function (H) Returning 1"));
            return 1;
        }
        if (bfnGetRectInfo(start, nLeft, nTop, nWidth, nHeight)) {
            trace4(source, QStringLiteral("Exiting function (C) Returning -1"));
            return -1;
        }
        // Later words are measured into their own variables, so the outputs still hold the start
        // word's rectangle whenever the frame falls back to that word alone.
        qint32 l = 0, t = 0, w = 0, h = 0;
        // A null slot counts as not measurable too, so the spare slot at the end of the array also
        // leads to a one-word frame.
        if (bfnGetRectInfo(WalRange(j), l, t, w, h)) {
            trace4(source, QStringLiteral("Exiting function (D)"));
            return singleWordFrame(start, k, lLastIndex);
        }
        // Words with another top are on another line. If slot 6 has wrapped and slot 5 has not, a
        // frame from slot 4 ends at slot 5; if no later word shares the line, it is the start word
        // alone.
        while (t != nTop) {
            --j;
            if (j <= k) {
                trace4(source, QStringLiteral("Exiting function (F)"));
                return singleWordFrame(start, k, lLastIndex);
            }
            if (bfnGetRectInfo(WalRange(j), l, t, w, h)) {
                trace4(source, QStringLiteral("Exiting function (E)"));
                return singleWordFrame(start, k, lLastIndex);
            }
        }
        proc.step();
        // Starts from start and not from the slot, so that the shortened first word keeps its
        // shorter range.
        m_rngWalCurrent = m_document->Range(start->Start(), WalRange(j)->End());
        lLastIndex = j;
        const qint32 result = bfnGetRectInfo(m_rngWalCurrent, nLeft, nTop, nWidth, nHeight) ? -1 : 0;
        trace4(source, QStringLiteral("Exiting function (G) Returning %1").arg(result));
        return result;
    });
}

// Cuts characters off the end, one at a time, until the rest is no taller than one line, and
// returns that part with its rectangle in the outputs. Null means that the range was empty, that a
// part could not be measured or that no part was low enough. lRefHeight is a divisor and must not
// be 0.
cHighlightRange::RangePtr cHighlightRange::rngfnGetOneLineRange(const RangePtr& rngThis, qint32 lRefHeight,
                                                                qint32& nLeft, qint32& nTop, qint32& nWidth,
                                                                qint32& nHeight) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.rngfnGetOneLineRange"));
    return proc.topLevel([&]() -> RangePtr {
        forms::DefaultPointerOnError pointer;
        proc.step();
        const qint32 s = rngThis->Start();
        for (qint32 e = rngThis->End(); e != s; --e) {
            RangePtr part = m_document->Range(s, e);
            if (bfnGetRectInfo(part, nLeft, nTop, nWidth, nHeight)) return nullptr;
            if (double(nHeight) / lRefHeight <= kLineHeightRatio) return part;
        }
        return nullptr;
    });
}

void cHighlightRange::UpdateLineHighlight(const RangePtr& rngThis) {
    Procedure proc(QStringLiteral("cHighlightRange.UpdateLineHighlight"));
    proc.inner([&] {
        proc.step();
        const qint32 n = rngThis->Information(kLineNumber).toInt();
        trace4(proc.source(), QStringLiteral("CurrentLineNum: %1. Range.Text = %2 >>> LineNum: %3")
                                  .arg(m_lCurrentLineNum).arg(rngThis->Text()).arg(n));
        // Several words in a row share a line, so the recolouring is done when the line number
        // changes.
        if (n == m_lCurrentLineNum) return;
        proc.step();
        // Has to come before GetLineRange, which replaces CurLineRange; afterwards the old line
        // could no longer be reached to remove its red.
        if (CurLineRange) CurLineRange->Font()->SetColor(kAutomatic);
        GetLineRange(rngThis, n);
        trace4(proc.source(), QStringLiteral("Highlighting range: ") + CurLineRange->Text());
        CurLineRange->Font()->SetColor(kRed);
        // Stored last, so that after an error on the way the next call does not take the line for
        // done.
        m_lCurrentLineNum = n;
    });
}

// Sets CurLineRange to the run of neighbouring words with the given line number, spreading out
// from one word in both directions. If words 8 to 15 are on the line and the search starts at 10,
// the range runs from the start of 8 to the end of 15.
void cHighlightRange::GetLineRange(const RangePtr& rngThis, qint32 lLineNum) {
    Procedure proc(QStringLiteral("cHighlightRange.GetLineRange"));
    proc.inner([&] {
        trace4(proc.source(), QStringLiteral("Entering sub. Current line = %1").arg(m_lCurrentLineNum));
        proc.step();
        const auto words = m_document->Words();
        const qint32 w = nfnRangeStartWord(rngThis) + 1;
        const qint32 count = words.Count();
        const auto onLine = [&](qint32 i) { return words.Item(i)->Information(kLineNumber).toInt() == lLineNum; };
        // If word w itself is on a different line, neither loop runs and the range is that one
        // word.
        qint32 first = w, last = w;
        // The bound is tested before onLine, so no word outside 1 to count is asked for by the
        // loops.
        for (qint32 i = w; i >= 1 && onLine(i); --i) first = i;
        for (qint32 i = w; i <= count && onLine(i); ++i) last = i;
        CurLineRange = m_document->Range(words.Item(first)->Start(), words.Item(last)->End());
        trace4(proc.source(), QStringLiteral("Leaving sub.  CurLineRange.Start = %1. End = %2")
                                  .arg(CurLineRange->Start()).arg(CurLineRange->End()));
    });
}
