/*
 * Passes a current-dialog request past the controller to its dialog manager, fetched anew on each
 * call, with null for Show's last two arguments.
 */
#include "ControllerCommandLink.h"

#include "platform/runtime/Error.h"

namespace editor {

void ControllerCommandLink::ShowCurrentDialog(qint32 eDialogType, bool bEnabled, bool bHideCurrent, const QString& sFirstChar) {
    dialogarea::clsDialog* dialogs = m_controller.Dialog();
    if (!dialogs) rt::raise(91, rt::standardErrorText(91));
    dialogs->Show(eDialogType, bEnabled, bHideCurrent, sFirstChar, nullptr, nullptr);
}

}  // namespace editor
