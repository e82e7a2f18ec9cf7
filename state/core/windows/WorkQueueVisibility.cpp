// The work-queue window's visibility as the editor asks and sets it; the window's host
// answers, and a failure is only logged.
#include "state/core/clsStateMain.h"

#include "shared/trace/Procedure.h"

namespace QNMTState {

bool clsStateMain::WorkQueueDialogVisible() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.WorkQueueDialogVisible"));
    return proc.logged([&] {
        return m_parts.operations.WorkQueueDialogVisible && m_parts.operations.WorkQueueDialogVisible();
    });
}

void clsStateMain::SetWorkQueueDialogVisible(bool bVisible) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.WorkQueueDialogVisible"));
    proc.logged([&] {
        if (m_parts.operations.SetWorkQueueDialogVisible) m_parts.operations.SetWorkQueueDialogVisible(bVisible);
    });
}

}  // namespace QNMTState
