// Free-text header fields keep to 7-bit characters.
#include "modQuillonClientUtils.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QLineEdit>

using trace::Procedure;

namespace modQuillonClientUtils {

// Looks at the first UTF-16 unit only, so callers pass one character at a time. Code 127 passes
// and 128 does not; an empty string raises an error.
bool bfnCharacterIsValid(const QString& character) {
    Procedure proc("modQuillonClientUtils.bfnCharacterIsValid");
    bool valid = true;
    proc.logged([&] {
        proc.step();
        if (character.isEmpty()) rt::raise(rt::err::InvalidProcedureCall);
        valid = character.at(0).unicode() < 128;
    });
    return valid;
}

void RemoveTxtBoxIllegalChars(QLineEdit& textBox, bool showWarning) {
    Procedure proc("modQuillonClientUtils.RemoveTxtBoxIllegalChars");
    proc.logged([&] {
        QString text = textBox.text();
        if (text.isEmpty()) return;
        const qsizetype selectionStart = textBox.cursorPosition();
        bool removed = false;
        for (qsizetype i = 0; i < text.size();) {
            const QString character = text.mid(i, 1);
            if (bfnCharacterIsValid(character)) {
                ++i;
                continue;
            }
            // This removes every occurrence at once, and i stays put because the next character
            // has moved into its place. In "aébé", i is 1 when both é go, and the "b" now at 1 is
            // tested next.
            text.remove(character);
            removed = true;
        }
        // A value with nothing to remove keeps her caret and selection: the upload's key reads
        // it as she types it, and her next word after the upload's box goes where they were.
        if (!removed) return;
        proc.step();
        // The cleaned text is set before the message appears, so the field is already correct
        // while the box is open.
        textBox.setText(text);
        if (showWarning)
            modAppTrace::MsgBox(
                QStringLiteral("You entered illegal characters into a text field. These characters have been removed."),
                4096, QString(), 3);
        // setText moves the caret to the end, so the earlier position is put back, limited to the
        // shorter text: caret 3 in "abé" becomes 2 in "ab".
        textBox.setCursorPosition(int(std::min<qsizetype>(selectionStart, text.size())));
    });
}

// Only shows the message; it neither ends a process nor prevents one from being ended.
void ShowTaskManagerWarning() {
    Procedure proc("modQuillonClientUtils.ShowTaskManagerWarning");
    proc.logged([&] {
        proc.step();
        modAppTrace::MsgBox(
            QStringLiteral("This process is integral to Quillon MT.  You cannot shut it down through the task manager.  "
                           "If you are encountering severe ") +
                QStringLiteral("problems, you may shut down Quillon MT through the task manager by going to the "
                               "applications tab ") +
                QStringLiteral("of the task manager dialog and shutting down the QuillonMT process."),
            4096, QStringLiteral("Quillon MT"), 3);
    });
}

}  // namespace modQuillonClientUtils
