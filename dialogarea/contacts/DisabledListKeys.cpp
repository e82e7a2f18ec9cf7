#include "DisabledListKeys.h"

#include "ContactLinks.h"
#include "components/enums/InterfaceEnums.h"
#include "dialogarea/clsSessionSettings.h"
#include "platform/keyboard/KeysNotTaken.h"
#include "platform/keyboard/KeysWhereAimed.h"

#include <QKeyEvent>
#include <QWidget>

namespace contacts {
DisabledListKeys::DisabledListKeys(ContactHost& host, QWidget& list) : QObject(&list), m_host(host), m_list(list) {
    list.installEventFilter(this);
}

void DisabledListKeys::shown(bool bEnabled) {
    m_disabled = !bEnabled;
    if (m_disabled) m_list.setFocus(Qt::OtherFocusReason);
}

bool DisabledListKeys::eventFilter(QObject* watched, QEvent* event) {
    if (!m_disabled || watched != &m_list) return QObject::eventFilter(watched, event);
    // Going, it hands the keyboard to the report, where the review's grid takes it from, as the
    // list shown disabled left it before.
    if (event->type() == QEvent::Hide && m_list.hasFocus()) m_host.SetFocusOnDoc();
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool altShiftQ = key.key() == Qt::Key_Q && key.modifiers() == (Qt::AltModifier | Qt::ShiftModifier);
    if ((key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) || altShiftQ) {
        // As the review's Alt+Shift+Q does from the report: its grid shown, with the keyboard.
        const ReviewGridDialog grid = reviewGridDialog(m_host.SessionSettings().QAReviewInterface());
        m_host.ShowDialogFromShortCut(grid.type, QLatin1String(grid.action), true);
        return true;
    }
    if (!forms::editsText(key)) return QObject::eventFilter(watched, event);
    forms::keysNotTaken().keep(key, QStringLiteral("at the contact list, which a review shows disabled"));
    return true;
}

}  // namespace contacts
