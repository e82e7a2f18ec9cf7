// The 7-bit rule of free-text header fields.
#include "modQuillonClientUtils.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QLineEdit>

using trace::Procedure;

namespace modQuillonClientUtils {

bool bfnCharacterIsValid(const QString& character) {
    Procedure proc("modQuillonClientUtils.bfnCharacterIsValid");
    return proc.logged(
        [&] {
            proc.step();
            if (character.isEmpty()) rt::raise(rt::err::InvalidProcedureCall);
            return character.at(0).unicode() < 128;
        },
        2, true);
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
            text.remove(character);
            removed = true;
        }
        proc.step();
        textBox.setText(text);
        if (removed && showWarning) {
            prompt::service().messageBox(
                QStringLiteral("You entered illegal characters into a text field. These characters have been removed."),
                prompt::style::SystemModal, QString());
        }
        textBox.setCursorPosition(int(std::min<qsizetype>(selectionStart, text.size())));
    });
}

}  // namespace modQuillonClientUtils
