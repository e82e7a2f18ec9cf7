/*
 * Tests the focus reason first, then where the focus widget sits now.
 */
#include "KeyboardAway.h"

#include "WindowsShown.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace forms {

bool keyboardWentToAnotherWindow(const QWidget& control, const QFocusEvent& out) {
    if (out.reason() == Qt::ActiveWindowFocusReason) return true;
    const QWidget* now = QApplication::focusWidget();
    if (!now || now->window() != control.window()) return true;
    // The nearest panel above the new focus widget decides: false when it also holds the control.
    for (const QWidget* above = now; above; above = above->parentWidget())
        if (above->property(kPanel).toBool()) return !above->isAncestorOf(&control);
    return false;
}

}  // namespace forms
