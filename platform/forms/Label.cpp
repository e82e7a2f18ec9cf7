#include "Label.h"

#include <QEvent>

namespace forms {

Label::Label(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setUseMnemonic(true);
}

// Qt hides the "&" and takes the key only for a label with a buddy; the label is its own,
// and the key's target is found when it is pressed, since the controls after it may be
// made later.
void Label::setUseMnemonic(bool bUse) { setBuddy(bUse ? this : nullptr); }

bool Label::event(QEvent* event) {
    if (event->type() != QEvent::Shortcut) return QLabel::event(event);
    for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
        if (next->window() != window() || !(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() ||
            !next->isVisibleTo(window()))
            continue;
        next->setFocus(Qt::ShortcutFocusReason);
        break;
    }
    return true;
}

}  // namespace forms
