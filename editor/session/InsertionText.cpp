/*
 * Hands text typed while a dialog opens over to that dialog. PreserveInsertionText arms it: it
 * notes the selection's start, the document's length and the key's character, then sets the check
 * flag. NewDialogInsertionText later returns that character with the text cut from the document
 * and clears the flag, so one arming serves one dialog. Between the two calls the notes live in
 * the editor context's module state.
 */
#include "InsertionText.h"

#include "EditorContext.h"
#include "modQuillonMT.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "shared/editorutil/clsKeyCodes.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <optional>

using trace::Procedure;

namespace modQuillonMT {

namespace {

struct State {
    // -1 stands for no noted position, and then nothing is cut.
    qint32 selectionStart = -1;
    // The document's length at the arming: only typing makes it grow.
    qint32 documentLength = -1;
    QString keyDownString;
    // Unset until the first arming or the first check, which turns it into false.
    std::optional<bool> check;
    clsKeyCodes keyCodes;
};

State& state() { return editor::editorContext().module<State>(); }

QString source(const char* operation) { return QStringLiteral("modQuillonMT.") + QLatin1String(operation); }
void trace2(const char* operation, const QString& message) {
    modAppTrace::GlobalTrace(source(operation), message, TRACE_LEVEL::tlNORMALLOG);
}

// The selection's start and the active document's length, when there is a selection.
bool readSelection(qint32& start, qint32& length) {
    word::Application* word = WordApp();
    if (!word || !word->ActiveDocument()) return false;
    start = word->Selection().Start();
    length = word->ActiveDocument()->Content()->End();
    return true;
}

}  // namespace

QString KeyDownString() { return state().keyDownString; }

void SaveCurrentSelectionStart() {
    Procedure proc(editor::editorContext(), source("SaveCurrentSelectionStart"));
    proc.logged([&] {
        qint32 start = 0, length = 0;
        if (!readSelection(start, length)) return;
        state().selectionStart = start;
        state().documentLength = length;
    });
}

void SetControlKeyDownString(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(editor::editorContext(), source("SetControlKeyDownString"));
    proc.logged([&] {
        State& s = state();
        // Key code 0 clears the string. Just nShift 1 gives the upper-case character; a combined
        // value such as 3 takes the lower-case branch.
        if (nKeyCode == 0) s.keyDownString.clear();
        else if (nShift == 1) s.keyDownString = s.keyCodes.sfnUpperCaseCharFromKeyCode(nKeyCode);
        else s.keyDownString = s.keyCodes.sfnLowerCaseCharFromKeyCode(nKeyCode);
        trace2("SetControlKeyDownString", QStringLiteral("Set KeyDownString to: ") + s.keyDownString);
    });
}

void PreserveInsertionText(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(editor::editorContext(), source("PreserveInsertionText"));
    proc.logged([&] {
        SaveCurrentSelectionStart();
        SetControlKeyDownString(nKeyCode, nShift);
        state().check = true;
    });
}

bool CheckForInsertionText() {
    if (!state().check) state().check = false;
    return *state().check;
}

// Only typing is handed on: the text between the two starts is cut when the document grew
// by exactly that many characters, never when the cursor only moved.
QString DeleteInsertSinceLastSelectionCheck() {
    Procedure proc(editor::editorContext(), source("DeleteInsertSinceLastSelectionCheck"));
    QString text;
    proc.logged([&] {
        State& s = state();
        qint32 current = 0, length = 0;
        // With 0 here, typed cannot be positive for a noted start, so a missing document cuts
        // nothing.
        if (!readSelection(current, length)) current = 0;
        const qint32 typed = current - s.selectionStart;
        // Armed at 100 in a document of 500, typing "abc" gives 103 and 503: both differences are
        // 3, and 100 to 103 is cut. A cursor merely moved to 103 leaves the length at 500, so
        // nothing is.
        if (s.selectionStart >= 0 && typed > 0 && length - s.documentLength == typed) {
            const word::RangePtr range = WordApp()->ActiveDocument()->Range(s.selectionStart, current);
            // The text has to be read before Delete empties the range.
            text = range->Text();
            proc.step();
            range->Delete();
        }
        // Cleared whether or not text was cut, so the same notes are not used twice.
        s.selectionStart = -1;
        s.documentLength = -1;
    });
    return text;
}

QString NewDialogInsertionText() {
    Procedure proc(editor::editorContext(), source("NewDialogInsertionText"));
    QString result;
    proc.logged([&] {
        trace2("NewDialogInsertionText", QStringLiteral("Entering function"));
        if (!CheckForInsertionText()) {
            trace2("NewDialogInsertionText", QStringLiteral("Not checking for insertion text"));
            return;
        }
        result = state().keyDownString;
        result += DeleteInsertSinceLastSelectionCheck();
        trace2("NewDialogInsertionText", QStringLiteral("Returning ") + result);
        state().check = false;
    });
    return result;
}

}  // namespace modQuillonMT
