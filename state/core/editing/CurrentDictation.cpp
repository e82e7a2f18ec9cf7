// The dictation being edited (its id and priority), the special login privilege, and the
// check whether a freshly downloaded dictation should take over the editor.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

using ReqServer::clsUtteranceObject;

void clsStateMain::SetCurrentUtterancePriority(const QString& sUtteranceID, const QString& sPriority) {
    trace2(QStringLiteral("clsStateMain.SetCurrentUtterancePriority"),
           QStringLiteral("Utterance: ") + sUtteranceID + QStringLiteral(". Priority: ") + sPriority);
    m_sCurrentlyEditedUtterancePriority = sPriority;
    m_sCurrentlyEditedUtterance = sUtteranceID;
}

void clsStateMain::CloseCurrentUtterance() {
    SetCurrentUtterancePriority(QString(), QString());
    SaveCurrentUtteranceIDToDisk();
}

bool clsStateMain::bfnHasSpecialLoginPrivileges() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.bfnHasSpecialLoginPrivileges"));
    return proc.topLevel([&] {
        const QString privileges = LoginPrivileges().trimmed();
        return !privileges.isEmpty() && (rt::CLng(privileges) & 0x200) != 0;
    });
}

}  // namespace QNMTState
