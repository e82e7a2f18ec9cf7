// The word range array: slot k holds the document range of the k-th visible word record.
#include "cHighlightRange.h"

#include "HighlightTrace.h"

#include "native/speedprobe/WalFile.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/windows/TranscriptionContext.h"

#include <QDateTime>

using trace::Procedure;
using namespace highlighttrace;

// Builds and serves the array that ties word records to places in the document.
// InitializeWalRangeArray must run first: it sizes the array, gives each visible record its slot
// number and stores the matching range. WalRange then reads a slot and answers null both for an
// index outside the array and for an empty slot, so its callers have to test the result. The
// remaining methods release the ranges, select one, convert ranges to word numbers or write the
// whole state to the trace.
cHighlightRange::RangePtr cHighlightRange::WalRange(qint32 k) const {
    return k >= 0 && k < qint32(m_WalRanges.size()) ? m_WalRanges[size_t(k)] : nullptr;
}

bool cHighlightRange::InitializeWalRangeArray() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.InitializeWalRangeArray"));
    // Declared outside the try block, so that the handler can report the record and positions that
    // were being worked on.
    qint32 visible = 0, start = 0, end = 0;
    try {
        forms::DefaultPointerOnError pointer;
        proc.step();
        if (m_bWalRangesInitialized) m_WalRanges.clear();
        const qint32 n = m_WALTimer->NumVisibleWalRecs();
        m_lNumWalRanges = n;
        // One slot more than there are words: with 3 words, slots 0 to 2 are filled and slot 3
        // stays null. A negative count is treated as zero.
        m_WalRanges.assign(size_t(std::max(n, 0)) + 1, nullptr);
        const qint32 first = m_WALTimer->FirstVisibleWalRec();
        trace2(proc.source(), QStringLiteral("nFirstVisibleWalRec: %1. NumVisibleWalRecs: %2. Ubound(Array): %2").arg(first).arg(n));
        const qint32 docEnd = m_document->Range()->End();
        for (qint32 k = 0; k < n; ++k) {
            visible = first + k;
            double confidence = 0;
            proc.step();
            // Tells the record which slot it owns and fills in its start, end and confidence. That
            // slot number is how a record is later matched to its range.
            m_WALTimer->SetRangeIndex(visible, k, start, end, confidence);
            if (heavyDebug())
                trace4(proc.source(), QStringLiteral("Index: %1. Start: %2.  End: %3. DocEnd: %4").arg(visible).arg(start).arg(end).arg(docEnd));
            // A record may reach past the text; an end of 120 in a document that ends at 118
            // becomes 118.
            end = std::min(end, docEnd);
            try {
                m_WalRanges[size_t(k)] = m_document->Range(start, end);
            } catch (const rt::Error& e) {
                logError(proc.source(),
                         QStringLiteral("Error %1 at line %2:\r\n%3\r\n\r\nIndex: %4. Start: %5.  End: %6. DocEnd: %7")
                             .arg(e.number()).arg(proc.line()).arg(e.description()).arg(visible).arg(start).arg(end).arg(docEnd),
                         4);
                // Slots from k onwards are still null at this point, so a caller must not use the
                // array as complete after false.
                return false;
            }
            // The confidence value is itself used as the font colour, rounded to a whole number; 0
            // means that the word keeps its colour.
            if (confidence != 0 && m_bReflectConfidence)
                m_WalRanges[size_t(k)]->Font()->SetColor(rt::CLng(confidence));
        }
        m_bWalRangesInitialized = true;
        trace2(proc.source(), QStringLiteral("Array successfully initialized."));
        return true;
    } catch (...) {
        QString text = proc.topLevelText();
        modAppTrace::ErrMsgBox(text);
        // The colon keeps longer numbers with the same first digits from matching.
        if (text.startsWith(QStringLiteral("Error 4608:")))
            logError(proc.source(), QStringLiteral("Additional Error Info: \r\n\t\t\tVisible Record No: %1. lRangeStart = %2. lRangeEnd = %3")
                                        .arg(visible).arg(start).arg(end), 2);
        return false;
    }
}

// True requires a document without tables, shapes and inline shapes. No document counts as false.
bool cHighlightRange::SafeToEraseWalRanges() {
    Procedure proc(QStringLiteral("cHighlightRange.SafeToEraseWalRanges"));
    return proc.logged([&] {
        proc.step();
        if (!m_document) return false;
        return m_document->Tables().Count() == 0 && m_document->ShapesCount() == 0 && m_document->InlineShapesCount() == 0;
    });
}

// Lets go of the ranges but keeps the array's size and m_lNumWalRanges. The searches use the slots
// without a null test, so the array has to be filled again before they run.
void cHighlightRange::EraseWalRangeArrayElements() {
    Procedure proc(QStringLiteral("cHighlightRange.EraseWalRangeArrayElements"));
    proc.logged([&] {
        proc.step();
        if (m_WalRanges.empty()) rt::raise(9, QStringLiteral("Subscript out of range"));
        for (auto& slot : m_WalRanges) slot.reset();
    });
}

void cHighlightRange::SelectCurrentWalRange() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.SelectCurrentWalRange"));
    // With no current range the first word is selected instead, and errors in that attempt are
    // ignored; an error in selecting a current range is handled by topLevel below.
    if (!m_rngWalCurrent) {
        proc.ignoring([&] {
            if (const RangePtr first = WalRange(0)) first->Select();
        });
        return;
    }
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        m_rngWalCurrent->Select();
    });
}

// Turns a range into a word number by counting the words from position 1 to just past the start of
// its first word. The range must not be null.
qint32 cHighlightRange::nfnRangeStartWord(const RangePtr& rngThis) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.nfnRangeStartWord"));
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        const qint32 start = rngThis->Words().First()->Start();
        return m_document->Range(1, start + 1)->Words().Count();
    });
}

// Gives the number of the first word after the range, or 0 if the document ends before it. Start
// word 8 and 3 words give 11; with only 10 words in the document the answer is 0.
qint32 cHighlightRange::lfnNextRangeStartWord(qint32 lStartWord, const RangePtr& rngCurrent) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.lfnNextRangeStartWord"));
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        const qint32 next = lStartWord + rngCurrent->Words().Count();
        return m_document->Words().Count() < next ? 0 : next;
    });
}

// Traces the ranges and revisions, then leaves a dated copy of the document beside it. The word
// slots must be filled, since each range is used without a null test.
void cHighlightRange::LogWalRanges(const QString& sContext) {
    Procedure proc(QStringLiteral("cHighlightRange.LogWalRanges"));
    proc.logged([&] {
        proc.step();
        QString lines;
        // Stops before the spare last slot, which holds no range. The signed size also makes an
        // empty array end the loop at once.
        for (qint32 k = 0; k + 1 < qint32(m_WalRanges.size()); ++k) {
            const RangePtr& range = m_WalRanges[size_t(k)];
            // Reset for each word, because bfnGetRectInfo leaves them alone when there is no
            // rectangle; such a word is logged with four zeros.
            qint32 l = 0, t = 0, w = 0, h = 0;
            bfnGetRectInfo(range, l, t, w, h);
            lines += QStringLiteral("\r\nStart: %1. End: %2. LTWH: %3,%4,%5,%6. Text: %7")
                         .arg(range->Start()).arg(range->End()).arg(l).arg(t).arg(w).arg(h)
                         .arg(documentText(range->Text()));
        }
        trace2(proc.source(), QStringLiteral("WalRanges (") + sContext + QStringLiteral(")") + lines);
        QString revisions;
        const auto all = m_document->Revisions();
        for (qint32 i = 1; i <= all.Count(); ++i) {
            const auto revision = all.Item(i);
            const auto range = revision->Range();
            revisions += QStringLiteral("\r\n%1.  Start: %2. End: %3. Type: %4.  Text: %5")
                             .arg(revision->Index()).arg(range->Start()).arg(range->End()).arg(revision->Type())
                             .arg(documentText(range->Text()));
        }
        trace2(proc.source(), QStringLiteral("Revisions (") + sContext + QStringLiteral(")") + revisions);
        const QString fullName = m_document->FullName();
        QString copy = fullName;
        // "note.doc" becomes "note_", to which the month, day and time are added, as in
        // "note_Mar05_142210.doc".
        copy.replace(QStringLiteral(".doc"), QStringLiteral("_"));
        copy += QLocale(QLocale::English).toString(rt::now(), QStringLiteral("MMMdd_HHmmss")) +
                QStringLiteral(".doc");
        trace2(proc.source(), QStringLiteral("Saving copy of ") + m_document->Name() + QStringLiteral(" as ") + copy);
        m_document->SaveAs(copy);
        // SaveAs ties the open document to the name it was saved under. Saving again under the
        // first name brings it back, so that later saves do not go to the copy.
        m_document->SaveAs(fullName);
    });
}
