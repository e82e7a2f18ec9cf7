/*
 * Reads where the caret and selection of a text control are, and sets them again later if the text
 * is still the same. Line edits, the line edit inside an editable combo and the two multi-line
 * text widgets are told apart by casts, and other controls yield no place. caretPlaceOf stores a
 * fingerprint with the two ends, and putCaretBack compares it before it touches the control.
 */
#include "CaretPlace.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace forms {
namespace {

QLineEdit* lineOf(QWidget& control) {
    if (auto* line = qobject_cast<QLineEdit*>(&control)) return line;
    auto* combo = qobject_cast<QComboBox*>(&control);
    return combo ? combo->lineEdit() : nullptr;
}

QTextDocument* documentOf(QWidget& control) {
    if (auto* area = qobject_cast<QTextEdit*>(&control)) return area->document();
    auto* plain = qobject_cast<QPlainTextEdit*>(&control);
    return plain ? plain->document() : nullptr;
}

// A document's revision moves with every edit; a long report is never read whole for it.
quint64 fingerprintOf(QWidget& control) {
    if (QLineEdit* line = lineOf(control)) return qHash(line->text());
    QTextDocument* document = documentOf(control);
    return document ? quint64(document->revision()) : 0;
}

// The cast in the fallback is unchecked, so call this only where documentOf gave a document.
QTextCursor cursorOf(QWidget& control) {
    if (auto* area = qobject_cast<QTextEdit*>(&control)) return area->textCursor();
    return static_cast<QPlainTextEdit&>(control).textCursor();
}

void setCursorOf(QWidget& control, const QTextCursor& cursor) {
    if (auto* area = qobject_cast<QTextEdit*>(&control))
        area->setTextCursor(cursor);
    else
        static_cast<QPlainTextEdit&>(control).setTextCursor(cursor);
}

}  // namespace

std::optional<CaretPlace> caretPlaceOf(QWidget& control) {
    if (QLineEdit* line = lineOf(control)) {
        const int position = line->cursorPosition();
        // The line edit is asked for its selection's two ends, and the anchor is the one the caret
        // is not at: with 1 to 4 selected and the caret at 1, the anchor is 4.
        const int anchor = !line->hasSelectedText()          ? position
                           : position == line->selectionStart() ? line->selectionEnd()
                                                                : line->selectionStart();
        return CaretPlace{&control, anchor, position, fingerprintOf(control)};
    }
    if (!documentOf(control)) return std::nullopt;
    const QTextCursor cursor = cursorOf(control);
    return CaretPlace{&control, cursor.anchor(), cursor.position(), fingerprintOf(control)};
}

bool putCaretBack(const CaretPlace& place) {
    // The pointer is null once the control is destroyed, so it is tested before the fingerprint
    // dereferences it.
    if (!place.control || fingerprintOf(*place.control) != place.textSeen) return false;
    const std::optional<CaretPlace> now = caretPlaceOf(*place.control);
    if (!now || (now->anchor == place.anchor && now->position == place.position)) return false;
    if (QLineEdit* line = lineOf(*place.control)) {
        if (place.anchor == place.position)
            line->setCursorPosition(place.position);
        else
            line->setSelection(place.anchor, place.position - place.anchor);
        return true;
    }
    QTextCursor cursor = cursorOf(*place.control);
    // The first call moves both ends to the anchor and the second moves only the caret; swapped,
    // the selection's direction would be lost.
    cursor.setPosition(place.anchor);
    cursor.setPosition(place.position, QTextCursor::KeepAnchor);
    setCursorOf(*place.control, cursor);
    return true;
}

}  // namespace forms
