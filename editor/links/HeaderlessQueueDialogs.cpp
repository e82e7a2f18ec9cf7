#include "HeaderlessQueueDialogs.h"

#include "editor/workflow/QueueTrace.h"
#include "shared/trace/modAppTrace.h"

namespace editor {

qint32 HeaderlessQueueDialogs::ShowWaitingForConfirmWarning(const QString& sAction) {
    constexpr qint32 kDefaultButton2 = 256;
    return modAppTrace::MsgBox(QStringLiteral("The header has not been confirmed. Continue ") + sAction,
                               kSystemModal | kYesNo | kDefaultButton2, kQueueTitle, 3);
}

}  // namespace editor
