#pragma once
// Where a text control's caret and selection are, read so that they can be put back: a
// control's own handler may select its whole value whenever it gets the keyboard, and when
// the program gives the keyboard back after a box the typist's next word would replace it.
#include <QPointer>
#include <QWidget>
#include <optional>

namespace forms {

struct CaretPlace {
    QPointer<QWidget> control;
    int anchor = 0;  // where the selection began; the caret's own place when there is none
    int position = 0;
    quint64 textSeen = 0;  // the text's fingerprint: a place is put back only into the same text
};

// The place in a line box, an editable combo's box or a text area; none for other controls.
std::optional<CaretPlace> caretPlaceOf(QWidget& control);

// Puts the caret and the selection back where they were, while the control holds the same
// text; true when they had moved.
bool putCaretBack(const CaretPlace& place);

}  // namespace forms
