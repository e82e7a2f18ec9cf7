// The start-up reconciliation of the dictations on this machine with those the server
// holds locked to the user, the hand-over to the editor (QuillonClientInitialized), and
// the warnings and requests that follow it. However the reconciliation fails, the editor
// is told the session is ready, or why not.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/xml/Dom.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>

namespace QNMTState {

using ReqServer::clsUtterances;

namespace {
const QString kTabs = QStringLiteral("\t\t\t");
}

// One line in the main window's status bar once it shows: the dictations of an earlier session
// that the server still holds for her, a release refused at that exit among them, and that
// their work is here.
void clsStateMain::TellDictationsStillHers(const QStringList& ids) {
    if (ids.isEmpty()) return;
    const QString line = (ids.size() == 1 ? QStringLiteral("Dictation ") + ids.front() + QStringLiteral(" stays")
                                    : QStringLiteral("Dictations ") + ids.join(QStringLiteral(", ")) + QStringLiteral(" stay")) +
                   QStringLiteral(" locked to you, ") + m_sTranscriptionist + QStringLiteral(", from your last session: Get Next opens ") +
                   (ids.size() == 1 ? QStringLiteral("it.") : QStringLiteral("them."));
    modAppTrace::GlobalSummaryLog(QStringLiteral("clsStateMain.ReconcileClientWithVoxlore"), line);
    m_sStillHersNotice = line;
}

void clsStateMain::ReconcileClientWithVoxlore(const std::shared_ptr<clsUtterances>& colLockedList) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ReconcileClientWithVoxlore"));
    const auto& ops = m_parts.followUp;
    bool bHandedOver = false;
    const bool completed = proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Creating m_colDownloadedUtterances"));
        m_colDownloadedUtterances = NewUtteranceCollection(DBRQUEUE::qNormal);
        trace2(proc.source(), QStringLiteral("Creating m_colFailedDownloads"));
        m_colFailedDownloads = NewUtteranceCollection(DBRQUEUE::qNormal);
        trace2(proc.source(), QStringLiteral("Before calling ReadConfigFilesToObjectCollection"));
        ReadConfigFilesToObjectCollection();
        trace2(proc.source(), QStringLiteral("After calling ReadConfigFilesToObjectCollection"));
        WarnAboutWorkKeptForOtherServers();

        proc.step();
        const QString machine = modQuillonClientUtils::sfnMachineID();
        QString summary = QStringLiteral("List of dictations locked to ") + m_sTranscriptionist + QStringLiteral(" at ") +
                          CurrentLocation() + QStringLiteral(" according to Voxlore:\r\n");
        const auto unlockCandidates = NewUtteranceCollection(DBRQUEUE::qHighPriority);
        std::shared_ptr<clsUtterances> noDownload, otherMachine;
        for (const auto& locked : colLockedList->NewEnum()) {
            const QString id = QString::number(locked->UtteranceID());
            trace2(proc.source(), QStringLiteral("Processing locked utterance ") + id);
            summary += kTabs + id + QStringLiteral("\r\n");
            if (HaveFilesNecessaryForTranscription(id, QString::number(locked->locationID()))) continue;
            const QString lockMachine = locked->MachineID();
            trace2(proc.source(), QStringLiteral("Utterance ") + id + QStringLiteral(" mID: ") + lockMachine +
                                      QStringLiteral(". CurrentMachine: ") + machine);
            const auto copyInto = [&](std::shared_ptr<clsUtterances>& list) {
                if (!list) list = NewUtteranceCollection(DBRQUEUE::qNormal);
                return list->Add(locked->UtteranceID(), locked->locationID(), QString(), QString(), locked->DocumentVersion());
            };
            // The files another address's dictation of the number left here, whoever's, are never
            // deleted for it; nor is the lock given back, as both addresses may be one server's.
            if (bfnLockedFromThisMachine(*locked)) {
                trace2(proc.source(), QStringLiteral("Adding utterance ") + id + QStringLiteral("to unlock list."));
                DeleteAllFilesForUtterance(id);
                unlockCandidates->Add(locked->UtteranceID(), locked->locationID(), QString(), QString(), locked->DocumentVersion());
            } else if (lockMachine.isEmpty()) {
                trace2(proc.source(), QStringLiteral("Adding utterance ") + id + QStringLiteral(" to NoDownload warning  list."));
                copyInto(noDownload);
            } else {
                trace2(proc.source(), QStringLiteral("Adding utterance ") + id + QStringLiteral("to locked on different machine  list."));
                copyInto(otherMachine)->SetMachineID(lockMachine);
            }
        }
        if (colLockedList->Count() == 0) summary += kTabs + QStringLiteral("*** Nothing locked ***");
        modAppTrace::GlobalSummaryLog(proc.source(), summary);
        proc.step();
        if (noDownload && ops.WarnAboutLocksWithNoDownloads) ops.WarnAboutLocksWithNoDownloads(noDownload);
        if (otherMachine && ops.WarnAboutLockOnOtherMachines) ops.WarnAboutLockOnOtherMachines(otherMachine);

        proc.step();
        const auto reupload = NewUtteranceCollection(DBRQUEUE::qNormal);
        const auto relockCandidates = NewUtteranceCollection(DBRQUEUE::qNormal);
        summary = QStringLiteral("Dictations currently downloaded: \r\n");
        QString reuploadIDs;
        QStringList stillHers;
        for (const auto& record : m_colDownloadedUtterances->NewEnum()) {
            const QString id = QString::number(record->UtteranceID());
            const QString file = m_sDownloadPath + QLatin1Char('/') + modQuillonClientUtils::sfnFileNameFromUtterance(id);
            if (record->UploadPending()) {
                if (bfnOkayForRetries(*record, *colLockedList)) {
                    reupload->AddCompleteObject(record, file + QStringLiteral(".cfg"));
                    reuploadIDs += QStringLiteral("\r\n") + id;
                } else {
                    modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("Dictation ") + id +
                                                                     QStringLiteral(" was a pending upload Quillon will not "
                                                                                    "attempt to upload it again."));
                    RemoveFromDownloadedObjectList(record);
                    MoveDictationFiles(id, m_sDownloadPath, m_sUploadSavePath);
                }
                continue;
            }
            summary += kTabs + id;
            if (colLockedList->bfnMatches(record->UtteranceID(), record->locationID(), record->DocumentVersion())) {
                summary += QStringLiteral(" (Currently locked)\r\n");
                stillHers << id;
                if (ops.RestoreTempFile) ops.RestoreTempFile(id);
                if (QFile::exists(file + QStringLiteral(".doc")) && RePostUpdates(record))
                    PostRetrieveTemplateRequest(record);
            } else {
                relockCandidates->AddCompleteObject(record, file + QStringLiteral(".cfg"));
                summary += QStringLiteral(" (Currently unlocked)\r\n");
            }
        }
        modAppTrace::GlobalSummaryLog(proc.source(), summary);
        TellDictationsStillHers(stillHers);

        proc.step();
        const bool bSpecial = bfnHasSpecialLoginPrivileges();
        bHandedOver = true;  // from here on the relock completion or this call hands over
        if (!(!bSpecial && relockCandidates->Count() > 0 && WorkQueueMode() == WorkQueueModeType::Normal &&
              bfnRelockReleasedDictations(relockCandidates)))
            ExposeWord();

        proc.step();
        if (reupload->Count() > 0) {
            modAppTrace::MsgBox(QStringLiteral("The following utterances were not successfully uploaded during a previous "
                                               "session of Quillon: \r\n") +
                                    reuploadIDs + QStringLiteral("\r\n\r\nQuillon will now attempt to upload them again."),
                                4096, QString(), 3);
            UploadCollectionOfUtterances(reupload, true, false, false, false, true);
        }
        WarnAboutFailedDistributions();
        proc.step();
        if (unlockCandidates->Count() > 0) {
            QString text = QStringLiteral("The following dictations were locked from this machine (") + machine +
                           QStringLiteral(") but will be unlocked because they had no files downloaded:\r\n");
            for (const auto& candidate : unlockCandidates->NewEnum())
                text += QStringLiteral("\r\n") + kTabs + QString::number(candidate->UtteranceID());
            modAppTrace::GlobalErrorsLog(proc.source(), text);
            UnlockCollectionOfDictations(unlockCandidates);
        }
        return true;
    });
    // A reconciliation that failed before the hand-over still lets the editor go on.
    if (!completed && !bHandedOver) ExposeWord();
}

bool clsStateMain::bfnLockedFromThisMachine(const ReqServer::clsUtteranceObject& locked) const {
    const QString lockMachine = locked.MachineID();
    return !bfnKeptForAnotherAddress(locked.UtteranceID()) && !lockMachine.isEmpty() &&
           lockMachine.compare(modQuillonClientUtils::sfnMachineID(), Qt::CaseInsensitive) == 0;
}

void clsStateMain::ExposeWord() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ExposeWord"));
    proc.topLevel([&] {
        if (m_bRepostingContactList) {
            trace2(proc.source(), QStringLiteral("ContactList Repost in process"));
            return;
        }
        const auto& ops = m_parts.followUp;
        // The services around the event are not what the editor waits for: a failing one
        // is logged and the event is raised all the same.
        const auto service = [&](const std::function<void()>& run, const char* name) {
            trace::Procedure step(QStringLiteral("clsStateMain.") + QLatin1String(name));
            step.logged([&] {
                if (run) run();
            });
        };
        service(ops.SetupMouseHook, "SetupMouseHook");
        trace2(QString(), QString());
        trace2(QString(), QStringLiteral("********* Contents of Quillon Directories After initialization *************"));
        service(ops.LogSystemState, "LogSystemState");
        trace2(proc.source(), QStringLiteral("About to raise QuillonClientInitialized event"));
        QuillonClientInitialized.fire();
        if (!m_sStillHersNotice.isEmpty()) {
            QString notice = std::exchange(m_sStillHersNotice, {});
            DictationsStillHers.fire(notice);
        }
        ShowDueReleaseNotes();
        service(ops.SetUploadLogInfo, "SetUploadLogInfo");
        service(ops.LaunchLogShipper, "LaunchLogShipper");
    });
}

// The server never confirmed a header update of an earlier session: it goes again. The
// answer is always false, so the reconciliation asks for no new header after it.
bool clsStateMain::RePostUpdates(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RePostUpdates"));
    proc.logged([&] {
        if (!objUtterance || !objUtterance->UpdatePending()) return;
        const QString id = QString::number(objUtterance->UtteranceID());
        const QString update = sfnConfirmedHeaderValues(id);
        if (update.isEmpty()) return;
        trace2(proc.source(), QStringLiteral("Reposting header update for dictation ") + id);
        PostUpdateDictFields(id, update, false, QString(), objUtterance);
    });
    return false;
}

QString clsStateMain::sfnParsedLoginError(const QString& sText) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.sfnParsedLoginError"));
    return proc.topLevel([&] {
        if (sText.contains(QStringLiteral("NAME NOT RESOLVED"), Qt::CaseInsensitive))
            return QStringLiteral("Unable to resolve the URL: ") + option(5);
        if (sText.contains(QStringLiteral("WRONG PASSWORD"), Qt::CaseInsensitive))
            return QStringLiteral("You supplied an incorrect login ID or password. Please make sure you don't have Caps "
                                  "Lock turned on.");
        return sText;
    });
}

}  // namespace QNMTState
