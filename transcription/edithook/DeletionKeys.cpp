// Delete and Backspace on the edit window, carried out through the document: the gray
// sections keep their text, and in the review modes text that is not the user's own
// tracked insertion is struck through in red instead of removed.
#include "HookState.h"
#include "WordDocumentRange.h"
#include "modWordEditWindowHook.h"

#include "platform/com/CallDepth.h"
#include "platform/runtime/Error.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/trace/Procedure.h"
#include "transcription/audio/modWavePlayer.h"

namespace modWordEditWindowHook {
namespace {

constexpr qint32 wdCharacter = 1, wdWord = 2, wdExtend = 1, wdMove = 0;
constexpr qint32 wdCollapseEnd = 0, wdCollapseStart = 1;
constexpr qint32 kRed = 255;

bool reviewMode() {
    const auto session = hookState().session.lock();
    if (!session) return false;
    const WorkQueueModeType mode = session->WorkQueueMode();
    return mode == WorkQueueModeType::MTReviewOriginal || mode == WorkQueueModeType::RDR ||
           mode == WorkQueueModeType::MTReviewCurrent;
}

// A modal loop is running: touching the document now could re-enter it.
bool threadRefuses() {
    if (com::CanRaiseEventOnCurrentSTAThread()) return false;
    trace2(QStringLiteral("modWordEditWindowHook.NewDummyProc"), QStringLiteral("CanRaiseEventOnCurrentSTAThread(-1)returning 0"));
    return true;
}

bool inGraySections(const word::RangePtr& range, bool deleteForward) {
    return modWavePlayer::InGraySections(WordDocumentRange(range), deleteForward);
}

void strikeThrough(word::Selection& selection) {
    const auto font = selection.Font();
    font->SetColor(kRed);
    font->SetStrikeThrough(true);
}

// The user's own insertion goes; anything else is struck through and the caret collapses
// to the given end.
void deleteOrStrike(word::Selection& selection, qint32 collapseTo) {
    if (ContainsInsertedRevision(selection.Range())) {
        selection.Delete();
        return;
    }
    strikeThrough(selection);
    selection.Collapse(collapseTo);
}

}  // namespace

void DeleteKey(bool ctrl) {
    if (threadRefuses()) return;
    HookState& s = hookState();
    if (!s.appWord || !modWavePlayer::WordDocument() || !s.m_bHookActive) return;
    word::Selection& selection = s.appWord->Selection();
    if (inGraySections(selection.Range(), true)) return;
    if (!reviewMode()) {
        if (ctrl) selection.MoveRight(wdWord, 1, wdExtend);
        selection.Delete();
        return;
    }
    if (ctrl)
        selection.MoveRight(wdWord, 1, wdExtend);
    else if (selection.Start() == selection.End())
        selection.MoveRight(wdCharacter, 1, wdExtend);
    if (ContainsInsertedRevision(selection.Range())) {
        selection.Delete();
        return;
    }
    // The caret goes behind the struck text, and what is typed next is not struck through.
    strikeThrough(selection);
    selection.Collapse(wdCollapseEnd);
    selection.TypeText(QStringLiteral(" "));
    selection.MoveLeft(wdCharacter, 1, wdExtend);
    selection.Font()->SetStrikeThrough(false);
    selection.MoveRight(wdCharacter, 1, wdMove);
    selection.TypeBackspace();
}

void BackspaceKey(bool ctrl) {
    if (threadRefuses()) return;
    HookState& s = hookState();
    if (!s.appWord || !modWavePlayer::WordDocument() || !s.m_bHookActive) return;
    word::Selection& selection = s.appWord->Selection();
    if (selection.Start() == 0 && selection.End() == 0) return;
    if (ctrl) {
        word::RangePtr left;
        try {
            left = selection.Range()->Document()->Range(selection.Start() - 1, selection.Start());
        } catch (const rt::Error& e) {
            logError(QStringLiteral("modWordEditWindowHook.NewDummyProc"),
                     QStringLiteral("Error %1 retrieving range to left of current range during a ctrl-backspace check: %2")
                         .arg(e.number())
                         .arg(e.description()));
            DoControlBackSpace();
            return;
        }
        if (!inGraySections(left, false)) DoControlBackSpace();
        return;
    }
    // A run of Backspaces at the caret is one undo step, as a run of typing is.
    const bool atCaret = selection.Start() == selection.End();
    word::Document::UndoGroup step(*selection.Range()->Document(), atCaret ? word::Document::kBackspaceStep : QString());
    if (reviewMode()) {
        if (atCaret) selection.MoveLeft(wdCharacter, 1, wdExtend);
        deleteOrStrike(selection, wdCollapseStart);
        return;
    }
    if (atCaret) selection.MoveLeft(wdCharacter, 1, wdMove);
    selection.Delete();
}

void DoControlBackSpace() {
    trace::Procedure proc(QStringLiteral("modWordEditWindowHook.DoControlBackSpace"));
    proc.logged([&] {
        HookState& s = hookState();
        if (!s.appWord) return;
        word::Selection& selection = s.appWord->Selection();
        if (reviewMode()) {
            selection.MoveLeft(wdWord, 1, wdExtend);
            deleteOrStrike(selection, wdCollapseStart);
            return;
        }
        if (selection.Delete(wdWord, -1) != 0) return;
        selection.MoveLeft(wdCharacter, 1, wdMove);
        selection.MoveRight(wdCharacter, 1, wdMove);
        selection.MoveLeft(wdWord, 1, wdExtend);
        selection.Delete();
    });
}

bool ContainsInsertedRevision(const word::RangePtr& range) {
    trace::Procedure proc(QStringLiteral("modWordEditWindowHook.ContainsInsertedRevision"));
    return proc.logged([&] {
        const HookState& s = hookState();
        if (!s.appWord) return false;
        const QString user = s.appWord->UserName();
        const qint32 length = range->End() - range->Start();
        const auto revisions = range->Revisions();
        for (qint32 i = 1; i <= revisions.Count(); ++i) {
            const auto revision = revisions.Item(i);
            if (revision->Author() != user || revision->Type() != 1) continue;
            const auto own = revision->Range();
            // On length: a selection longer than the insertion is not wholly the user's.
            if (own->End() - own->Start() >= length) return true;
        }
        return false;
    });
}

}  // namespace modWordEditWindowHook
