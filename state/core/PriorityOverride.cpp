// Whether a freshly downloaded dictation takes over the editor: one the user asked for when
// nothing is being edited, or, through the prompt, one more urgent than the current one.
#include "clsStateMain.h"
#include "StateTrace.h"

#include "platform/runtime/Convert.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

using ReqServer::clsUtteranceObject;

namespace {
const QString kCheck = QStringLiteral("clsStateMain.CheckForPriorityOverride");
}

bool clsStateMain::bfnHasOverridePriority(const clsUtteranceObject& objUtterance, bool& bPriorityDictationRequested) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.bfnHasOverridePriority"));
    return proc.logged([&] {
        const qint32 level = m_objOptions ? m_objOptions->HighPriorityLevel() : 1;
        const qint32 priority = rt::CLng(objUtterance.Priority());
        if (m_bRequestedHighPriorityDownload) {
            if (priority > level) return false;
            trace2(proc.source(), QStringLiteral("objUtterance.Priority: ") + objUtterance.Priority() +
                                      QStringLiteral(".  CurrentPriority: ") + m_sCurrentlyEditedUtterancePriority);
            bPriorityDictationRequested = true;
            return true;
        }
        return priority <= level && !m_sCurrentlyEditedUtterance.isEmpty() &&
               priority < rt::CLng(m_sCurrentlyEditedUtterancePriority);
    });
}

void clsStateMain::CheckForPriorityOverride(std::shared_ptr<clsUtteranceObject>& objUtterance, bool& bPriorityOverride,
                                            bool& bPriorityDictationRequested) {
    trace::Procedure proc(*m_context, kCheck);
    proc.topLevel([&] {
        if (m_eWorkQueueMode == WorkQueueModeType::RDR) return;
        bPriorityOverride = false;
        const bool requestedAtStart = m_bRequestedHighPriorityDownload;
        if (m_eWorkQueueMode == WorkQueueModeType::MTReviewOriginal || m_eWorkQueueMode == WorkQueueModeType::MTReviewCurrent)
            return;
        if (!bfnHasOverridePriority(*objUtterance, bPriorityDictationRequested)) return;
        m_bRequestedHighPriorityDownload = false;
        const QString id = QString::number(objUtterance->UtteranceID());
        proc.step();
        if (m_bUIDisabled) {
            modAppTrace::GlobalSummaryLog(kCheck, QStringLiteral("QNMT is either paused or shutting down due to inactivity.  "
                                                                 "STAT dictation ") +
                                                      id + QStringLiteral(" is being unlocked."));
            UnlockSingleDictation(id, objUtterance->locationID(), objUtterance->Status(), objUtterance->ConfigFile(), true);
            RemoveFromDownloadedObjectList(objUtterance);
            DeleteAllFilesForUtterance(id, false, true);
            return;
        }
        if (m_bShutDownInProcess) {
            trace2(kCheck, QStringLiteral("High Priority prompt occurred during shutdown and was ignored. "));
            return;
        }
        trace2(kCheck, QStringLiteral("Dictation ") + id + QStringLiteral(". has override priority. RequestedHighPriority = ") +
                           (bPriorityDictationRequested ? QStringLiteral("True") : QStringLiteral("False")) +
                           QStringLiteral(". Current dictation priority: ") + m_sCurrentlyEditedUtterancePriority);
        if (bPriorityDictationRequested && m_sCurrentlyEditedUtterancePriority.isEmpty()) {
            trace2(kCheck, QStringLiteral("High priority dictation requested when nothing is loaded. Calling "
                                          "AfterPriorityOverride without displaying dialog."));
            TurnOffDownloadLights.fire();
            AfterPriorityOverride(6, objUtterance, true);
            return;
        }
        if (requestedAtStart) TurnOffDownloadLights.fire();
    });
}

void clsStateMain::AfterPriorityOverride(qint16 nReply, const std::shared_ptr<clsUtteranceObject>& objUtterance,
                                         bool bPriorityDictationRequested) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.AfterPriorityOverride"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        const QString id = QString::number(objUtterance->UtteranceID());
        if (nReply != 6) {
            modAppTrace::GlobalSummaryLog(QStringLiteral("AfterPriorityOverride"),
                                          QStringLiteral("User replied \"no\" to loading high priority dictation ") + id +
                                              QStringLiteral(" immediately."));
            if (bPriorityDictationRequested) TurnOffDownloadLights.fire();
            return;
        }
        modAppTrace::GlobalSummaryLog(QStringLiteral("AfterPriorityOverride"),
                                      QStringLiteral("User replied \"yes\" to loading high priority dictation ") + id +
                                          QStringLiteral(" immediately."));
        SuppressMessageBoxes.fire();
        if (!m_sCurrentlyEditedUtterance.isEmpty()) {
            ScheduleUtteranceForReload(m_sCurrentlyEditedUtterance);
            CloseCurrentDoc.fire();
        }
        objUtterance->SetLoadedDuringThisSession(true);
        QString file = sfnFileRootFromUtteranceID(id) + QStringLiteral(".doc");
        bool exists = false;
        EditCall.fire(file, exists);
    });
}

void clsStateMain::ScheduleUtteranceForReload(const QString& sUtteranceID) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ScheduleUtteranceForReload"));
    proc.logged([&] {
        const QString version = modQuillonClientUtils::GetDocVersionFromConfigFile(sUtteranceID);
        const auto record = m_colDownloadedUtterances
                                ? m_colDownloadedUtterances->Item(QStringLiteral("U") + sUtteranceID,
                                                                  version.isEmpty() ? QStringLiteral("0") : version)
                                : nullptr;
        if (!record) return;
        record->SetScheduledForReload(true);
        const qint32 level = m_objOptions ? m_objOptions->HighPriorityLevel() : 1;
        if (rt::CDbl(record->Priority()) > level) record->SetPriority(QString::number(level + 1));
        record->WriteObjectToConfigFile(record->ConfigFile());
    });
}

}  // namespace QNMTState
