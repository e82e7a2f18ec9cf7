// The word processor's spelling check before an upload or a split, with the errors the
// document holds before and after it recorded as productivity events.
#include "editor/document/DocumentTrace.h"
#include "editor/document/clsDocument.h"

using trace::Procedure;

namespace editor {

// Counts the spelling errors in the document, records them on request and opens the word
// processor's check only when there is at least one. The count is logged even when it is zero. The
// misspelled words are logged before the dialog opens, because LogSpellingErrors reads them from
// the document as it stands and corrected words would be missing afterwards.
void clsDocument::DetectAndPromptSpellingErrors(bool bLogErrors) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.DetectAndPromptSpellingErrors"));
    proc.logged([&] {
        proc.step();
        const qint32 count = doc().SpellingErrors().Count();
        if (bLogErrors)
            modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letDetectedSpellingErrorCount, QString::number(count));
        if (count <= 0) return;
        if (bLogErrors) LogSpellingErrors(true);
        LaunchSpellCheckDialog();
    });
}

void clsDocument::LogSpellingErrors(bool bBeforeSpellCheck) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.LogSpellingErrors"));
    proc.logged([&] {
        proc.step();
        const auto errors = doc().SpellingErrors();
        // The count is logged here only for the pass after the check, since
        // DetectAndPromptSpellingErrors has already logged the earlier one. Two errors left over
        // give one count event with "2" and then two word events.
        if (!bBeforeSpellCheck)
            modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letUploadedSpellingErrorCount, QString::number(errors.Count()));
        const LOG_ENTRY_TYPE word =
            bBeforeSpellCheck ? LOG_ENTRY_TYPE::letDetectedSpellingError : LOG_ENTRY_TYPE::letUploadedSpellingError;
        for (const auto& error : errors) modAppTrace::LogProductivityEvent(word, error->Text());
    });
}

// A failure ends here in a message box and is not passed on, so the caller carries on as if the
// check had finished. The second event is logged only when CheckSpelling returns normally.
void clsDocument::LaunchSpellCheckDialog() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.LaunchSpellCheckDialog"));
    try {
        proc.step();
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letBeforeLaunchingSpellCheckDialog, QString());
        doc().CheckSpelling();
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letAfterLaunchingSpellCheckDialog, QString());
    } catch (...) {
        QString text = proc.topLevelText();
        modAppTrace::ErrMsgBox(text, 4096, QStringLiteral("Error"));
    }
}

}  // namespace editor
