#include "PickSide.h"

#include "platform/keyboard/KeysWhereAimed.h"

#include <QApplication>

namespace qareview {

void PickSide::remember(const QWidget& review) {
    QWidget* keyboard = QApplication::focusWidget();
    m_fromText = !keyboard || !review.isAncestorOf(keyboard);
    m_control = m_fromText ? nullptr : keyboard;
}

void PickSide::giveBack() const {
    if (!m_fromText && m_control && m_control->isVisible()) forms::giveKeyboardTo(*m_control);
}

}  // namespace qareview
