// Getting the next dictation: from the state object's cache at once, or by a download whose
// arrival is posted to the command window and loaded from there.
#include "clsQueue.h"

#include "QueueTrace.h"
#include "editor/commands/modContainerWndProc.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"
#include "platform/win/Files.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "shared/clientutil/ModWindowUtils.h"


namespace editor {

namespace {

// Names in the download folder match whatever their case.
bool fileExists(const QString& path) { return !win::findFileIgnoringCase(path).isEmpty(); }

const QString kNoMoreOffline = QStringLiteral(
    "There are no more dictations currently downloaded on your machine.  \r\n\r\nIf you have "
    "dictations downloaded that you have already viewed during this session, you may access them "
    "by pressing Alt-Q to view your current workqueue.\r\n\r\n"
    "If you do not have any dictations downloaded at all, you must log into an institution "
    " and download them before working on them offline.  Note: to do this, before logging in, make sure to uncheck the "
    " \"Remove Untouched Downloads\" and \"Release Edited Downloads\" options in the \"Files\" tab of your "
    "\"Norvanist Profile\" in WorkWatch.");

}  // namespace

void clsQueue::GetNext(bool bCheckGetNextOption) {
    Procedure proc(editorContext(), QStringLiteral("clsQueue.GetNext"));
    bool nextDocumentReached = false;
    try {
        ModWindowUtils::SetTopMost(win::HWND(m_services.host.hWnd()), false);
        modAppTrace::GlobalSummaryLog(proc.source(),
                                      QStringLiteral("INITIAL ACTION: User pressed GetNextFileFromQueue button."));
        const bool limit = bCheckGetNextOption && m_services.settings.LimitAltNQueue();
        if (!limit) {
            m_services.document.CloseHeadlinesFile();
            nextDocumentReached = true;
            GetNextDocument(false);
            return;
        }
        const qint32 answer = modAppTrace::MsgBox(
            QStringLiteral("If you retrieve the next dictation, Quillon will unlock the current document and you will "
                           "lose any changes which you have made to it.\r\n\r\n"
                           "Click \"Yes\" to get the next dictation and lose all changes to the current document.\r\n"
                           "Click \"No\" to return to your current document"),
            kYesNo, kQueueTitle, 3);
        if (answer != kYes) {
            queueTrace(proc, QStringLiteral("User chose to keep the current document."));
            SetBusy(false);
            return;
        }
        m_services.document.SetUnlockAndClose(true);
        proc.step();
        const auto record = state().CurrentUtteranceObject();
        queueTrace(proc, QStringLiteral(" Before unlocking dictation ") +
                             (record ? QString::number(record->UtteranceID()) : QString()));
        QString sUtterance, sStatus, sConfigFile;
        qint32 lLocation = 0;
        GetUnlockInfo(sUtterance, lLocation, sStatus, sConfigFile);
        m_services.document.CloseHeadlinesFile();
        queueTrace(proc, QStringLiteral("GetNextDocument ") + sUtterance + QStringLiteral(" : ") + sConfigFile);
        nextDocumentReached = true;
        GetNextDocument(false);
        // After the next one is loaded or its download asked for, whatever that did.
        state().UnlockSingleDictation(sUtterance, lLocation, sStatus, sConfigFile, true);
    } catch (...) {
        modAppTrace::GlobalErrorsLog(proc.source(), proc.topLevelText(), 2);
        // Before the next-document step nothing is awaited yet: the flag goes, so later
        // commands are not refused for ever. That step clears it itself when it fails.
        if (!nextDocumentReached) SetBusy(false);
    }
}

void clsQueue::GetNextDocument(bool bUploadRequested) {
    Procedure proc(QStringLiteral("clsQueue.GetNextDocument"));
    // The record, the session's state files and the document it stores on the way are each
    // in place when written; their folders are synced once, at the end.
    const win::ReplaceBatch storedTogether;
    try {
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letDictationRequested, QString());
        m_sDictationRequestedAt = QString::number(win::GetTickCount()) + QLatin1Char('\t') + rt::CStr(rt::now());
        proc.step();
        const QString sNextFile = state().sfnNextFileToEdit();
        queueTrace(proc, QStringLiteral("Next file: ") + sNextFile);
        if (!sNextFile.isEmpty()) {
            InformUserAboutStatus(bUploadRequested ? QStringLiteral("Upload in progress. Please wait...")
                                                   : QStringLiteral("Setting up your next dictation..."));
            proc.step();
            if (!fileExists(sNextFile)) {
                queueTrace(proc, QStringLiteral("Calling ImportNewFile"));
                m_services.document.ImportNew(sNextFile, false);
            } else {
                queueTrace(proc, QStringLiteral("Calling retrieveExistingFile"));
                m_services.document.RetrieveExisting(sNextFile, 0, true, false, false);
            }
            SetBusy(false);
            return;
        }
        proc.step();
        const bool bConstructQueue = NeedToConstructRDRQueue();
        if (m_services.settings.WorkingOffline()) {
            m_objQuillonState_NextFileDownloaded(QString());
            m_services.document.LoadEmptyDocIfNecessary();
            SetBusy(false);
        } else if (!bConstructQueue && !state().UserStoppedDownloads()) {
            m_services.document.LoadEmptyDocIfNecessary();
            InformUserAboutStatus(QStringLiteral("Downloading your next dictation. Please wait..."));
            proc.step();
            state().RapidCacheRefreshRequest();
            // Busy stays set until the arrival has been handled.
        } else {
            if (m_services.document.QuillonDocumentLoaded()) {
                m_services.document.SaveAndCloseQNMTDoc(bUploadRequested, false);
                m_services.document.EmbedNewDoc(true);
            }
            SetBusy(false);
        }
    } catch (...) {
        SetBusy(false);
        proc.reraise();
    }
}

bool clsQueue::NeedToConstructRDRQueue() {
    Procedure proc(QStringLiteral("clsQueue.NeedToConstructRDRQueue"));
    bool bAskedState = false;
    bool result = false;
    try {
        if (m_services.settings.WorkQueueMode() != WorkQueueModeType::RDR) return false;
        bAskedState = true;
        result = state().NeedToConstructRDRWorkqueue(false);
    } catch (...) {
        modAppTrace::GlobalErrorsLog(proc.source(), proc.topLevelText(), 2);
        // No download is asked for when the check itself failed.
        return bAskedState;
    }
    return result;
}

void clsQueue::InformUserAboutStatus(const QString& sStatusMessage) {
    Procedure proc(QStringLiteral("clsQueue.InformUserAboutStatus"));
    proc.inner([&] { m_services.host.StartProgressStatus(sStatusMessage); });
}

void clsQueue::SetStatusComplete(const QString& sStatusMessage) {
    Procedure proc(QStringLiteral("clsQueue.SetStatusComplete"));
    proc.inner([&] {
        m_services.host.StopProgressStatus(sStatusMessage);
        m_services.host.HideAlertAboutServerFieldUpdate();
    });
}

bool clsQueue::bfnReviewedDictation() {
    Procedure proc(QStringLiteral("clsQueue.bfnReviewedDictation"));
    return proc.logged([&] {
        if (state().WorkQueueMode() != WorkQueueModeType::PendingListReview) return true;
        auto record = state().CurrentUtteranceObject();
        return m_services.document.ReviewPendingStatus(record, false);
    });
}

void clsQueue::postArrival(const QString& procedure, win::UINT uMsg, const QString& sFileName) {
    topLevelFlow(*this, procedure, [&](Procedure& proc) {
        if (!m_services.host.Paused()) {
            const qint32 key = modContainerWndProc::AddStringToPass(sFileName);
            win::PostMessage(win::HWND(m_services.host.CommandWindow()), uMsg, win::WPARAM(key), 0);
            return;
        }
        queueTrace(proc, QStringLiteral("Application paused.  Exiting sub."));
        SetBusy(false);
        SetStatusComplete(QString());
    });
}

void clsQueue::m_objQuillonState_NextFileDownloaded(const QString& sFileName) {
    modAppTrace::GlobalTrace(QStringLiteral("clsQueue.m_objQuillonState_NextFileDownloaded"),
                             QStringLiteral("FileName: ") + sFileName);
    postArrival(QStringLiteral("clsQueue.m_objQuillonState_NextFileDownloaded"), QNMT_NEXTFILEDOWNLOADED, sFileName);
}

void clsQueue::loadArrival(const QString& sFileName) {
    // As a cached get next stores its document: each file in place when written, their
    // folders synced once at the end.
    const win::ReplaceBatch storedTogether;
    if (!fileExists(sFileName)) m_services.document.ImportNew(sFileName, false);
    else m_services.document.RetrieveExisting(sFileName, 0, true, false, false);
}

void clsQueue::HandleNextFileDownloaded(const QString& sFileName) {
    topLevelFlow(*this, QStringLiteral("clsQueue.HandleNextFileDownloaded"), [&](Procedure& proc) {
        queueTrace(proc, QStringLiteral("FileName = ") + sFileName);
        proc.step();
        if (!sFileName.isEmpty()) {
            loadArrival(sFileName);
        } else {
            m_services.host.StopProgressStatus(QString());
            if (m_services.settings.WorkingOffline())
                modAppTrace::MsgBox(kNoMoreOffline, kSystemModal, kQueueTitle, 3);
            // With a dictation still loaded the keyboard stays where she has it (a grade's
            // comment half typed would be taken as typed, the keyboard gone from it); the
            // empty document that takes no dictation's place takes it.
            const bool dictationLoaded = m_services.document.QuillonDocumentLoaded();
            m_services.document.LoadEmptyDocIfNecessary();
            if (!dictationLoaded) m_services.host.SetFocusOnDoc();
        }
        SetBusy(false);
    });
}

}  // namespace editor
