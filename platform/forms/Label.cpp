#include "Label.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace forms {

Label::Label(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setUseMnemonic(true);
}

// Qt hides the "&" and takes the key only for a label with a buddy; the label is its own,
// and the key's target is found when it is pressed, since the controls after it may be
// made later.
void Label::setUseMnemonic(bool bUse) {
    if (bUse) m_accessKeyShownOnly = false;
    setBuddy(bUse ? this : nullptr);
}

// Without a buddy the toolkit grabs no key, and the label draws the marked letter itself.
void Label::setAccessKeyShownOnly(bool bShownOnly) {
    m_accessKeyShownOnly = bShownOnly;
    if (bShownOnly) {
        setBuddy(nullptr);
        setTextFormat(Qt::PlainText);
    }
    update();
}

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

// As the toolkit draws a label with a buddy, without its key.
void Label::paintEvent(QPaintEvent* event) {
    if (!m_accessKeyShownOnly) return QLabel::paintEvent(event);
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    int flags = QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextShowMnemonic;
    if (wordWrap()) flags |= Qt::TextWordWrap;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) flags |= Qt::TextHideMnemonic;
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), text(), foregroundRole());
}

}  // namespace forms
