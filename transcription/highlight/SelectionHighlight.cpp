// The older highlight through the word processor's selection: the selection itself, or
// the colours of the unit it covers, is the highlight. The interface keeps these members;
// the session highlights through frames instead.
#include "cHighlightRange.h"

#include "platform/forms/MousePointer.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "shared/trace/Procedure.h"
#include "transcription/windows/TranscriptionContext.h"

using trace::Procedure;

namespace {

// Shows the highlight by moving, widening and collapsing the application's selection, and in
// MoveHighlightOld also by colouring the text under it. Both move methods step through
// moveSelection, where the sign of the count gives the direction. MoveHighlightOld keeps the
// painted range in m_rngCurrent, so that the next move can take its colours off, and advances the
// two start word numbers. MoveHighlightUsingSelection reads that range and the current start word
// to decide whether a move is still allowed.
constexpr qint32 wdWord = 2, wdSentence = 3, wdLine = 5;
// The value does not fit a positive signed 32-bit number; the cast gives -16777216, which Word
// takes as the automatic colour.
constexpr qint32 kAutomaticColor = qint32(0xFF000000);

// Moves the selection by count units, forwards or back.
void moveSelection(word::Selection& selection, qint32 unit, qint32 count) {
    // MoveLeft is given a positive count, so -3 becomes three units to the left. Zero moves
    // nothing.
    if (count > 0) selection.MoveRight(unit, count);
    if (count < 0) selection.MoveLeft(unit, -count);
}

void colour(const cHighlightRange::RangePtr& range, qint32 background, qint32 foreground) {
    const auto font = range->Font();
    font->SetShadingBackground(background);
    font->SetColor(foreground);
}

}  // namespace

void cHighlightRange::MoveHighlightUsingSelection(qint16 nNumUnits) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.MoveHighlightUsingSelection"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        const qint32 wordsInCurrent = m_rngCurrent ? m_rngCurrent->Words().Count() : 0;
        // Forward moves stop once the current range ends beyond the document. From word 98 with 3
        // words the last one is 100, so a document of 99 words refuses the move.
        if (nNumUnits > 0 && m_lCurrentStartWordWAL + wordsInCurrent - 1 > m_document->Words().Count()) return;
        // Going back needs room for as many words as the range holds: 3 words starting at word 4
        // may move, at word 3 they may not.
        if (nNumUnits < 0 && m_lCurrentStartWordWAL - wordsInCurrent <= 0) return;
        word::Selection& selection = m_objWordApp->Selection();
        if (nNumUnits < 0) {
            selection.Collapse();
            // Nothing lies to the left of position 0. The selection has already been collapsed by
            // then and stays so.
            if (selection.Start() == 0) return;
        }
        moveSelection(selection, wdWord, nNumUnits);
        selection.Expand(wdWord);
    });
}

void cHighlightRange::MoveHighlightOld(qint16 nNumUnits) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.MoveHighlightOld"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        word::Application& app = *m_objWordApp;
        word::Selection& selection = app.Selection();
        app.SetScreenUpdating(false);
        // For other range types the selection stays put, but the steps below still run and paint
        // the unit around it.
        switch (m_eRangeType) {
        case chlRangeType::chlWord: moveSelection(selection, wdWord, nNumUnits); break;
        case chlRangeType::chlLine: moveSelection(selection, wdLine, nNumUnits); break;
        case chlRangeType::chlSentence: moveSelection(selection, wdSentence, nNumUnits); break;
        default: break;
        }
        // The old colours come off before the new ones go on; in the other order, a new range that
        // overlaps the old one would lose its highlight.
        if (m_rngCurrent) colour(m_rngCurrent, kAutomaticColor, kAutomaticColor);
        selection.Expand();
        m_rngCurrent = selection.Range();
        colour(m_rngCurrent, m_lBackground, m_lForeground);
        m_lCurrentStartWordWAL = m_lNextStartWordWAL;
        // Gives 0 when no word follows the range. In a document of 5 words, a one-word range at
        // word 5 has no next start word.
        m_lNextStartWordWAL = lfnNextRangeStartWord(m_lCurrentStartWordWAL, selection.Range());
        // Collapsing comes last, since both the remembered range and the word count are taken from
        // the expanded selection.
        selection.Collapse();
        app.SetScreenUpdating(true);
        app.ScreenRefresh();
    });
}

// Without a length the selection grows to its default unit. With one, it runs from its present
// start for that many characters: start 40 and length 5 select 40 to 45. A length of 0 is not the
// same as none and selects nothing.
void cHighlightRange::Highlight(std::optional<qint32> lTokenLen) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.Highlight"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        if (!m_bHighlightOn) return;
        word::Selection& selection = m_objWordApp->Selection();
        if (!lTokenLen) {
            selection.Expand();
            return;
        }
        const qint32 start = selection.Start();
        selection.SetRange(start, start + *lTokenLen);
    });
}

// Works without looking at m_bHighlightOn, so a highlight can be taken off after highlighting was
// switched off.
void cHighlightRange::UnHighlight() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.UnHighlight"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        m_objWordApp->Selection().Collapse();
    });
}
