#include "PickSide.h"

#include "platform/keyboard/KeysWhereAimed.h"

#include <QAbstractItemView>
#include <QApplication>

namespace qareview {
namespace {

// The grid whose cell the control edits, or none.
QAbstractItemView* editedGrid(QWidget& control) {
    for (QWidget* above = control.parentWidget(); above; above = above->parentWidget())
        if (auto* grid = qobject_cast<QAbstractItemView*>(above)) return grid->viewport()->isAncestorOf(&control) ? grid : nullptr;
    return nullptr;
}

}  // namespace

void PickSide::remember(const QWidget& review) {
    QWidget* keyboard = QApplication::focusWidget();
    m_fromText = !keyboard || !review.isAncestorOf(keyboard);
    // A cell's editor goes as the picker takes the keyboard, its text taken as typed: the grid
    // has the keyboard first, so that the picker's Escape, a click aside or a pick gives it back
    // there, not to an editor gone.
    if (QAbstractItemView* grid = m_fromText ? nullptr : editedGrid(*keyboard)) {
        grid->setFocus(Qt::OtherFocusReason);
        // A changed comment taken updates its mark in the text, which gives the text the keyboard.
        if (!grid->hasFocus()) grid->setFocus(Qt::OtherFocusReason);
        keyboard = grid;
    }
    m_control = m_fromText ? nullptr : keyboard;
}

void PickSide::giveBack() const {
    if (!m_fromText && m_control && m_control->isVisible()) forms::giveKeyboardTo(*m_control);
}

}  // namespace qareview
