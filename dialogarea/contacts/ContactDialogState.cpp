/*
 * Passes size and position calls on to the hosted control's extender when there is one, and traces
 * each focus request before handing it to the base class.
 */
#include "ContactDialogState.h"

#include "platform/forms/Control.h"
#include "shared/trace/modAppTrace.h"

namespace contacts {

float ContactDialogState::Height() const { return m_extender ? float(m_extender->Height()) : 0.0f; }

void ContactDialogState::setTop(float fTop) {
    if (m_extender) m_extender->setTop(fTop);
}

void ContactDialogState::Fire_SetFocus() {
    modAppTrace::GlobalTrace(QStringLiteral("IDialogImpl.Fire_SetFocus"), QStringLiteral("Dialog type: %1").arg(DialogType()));
    DialogImplBase::Fire_SetFocus();
}

}  // namespace contacts
