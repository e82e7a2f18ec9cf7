// Creating a dictation, and going on after an upload: to a new dictation or the next one.
#include "clsQueue.h"

#include "QueueTrace.h"

#include "editor/document/DocumentNames.h"

namespace editor {

void clsQueue::CreateDictation() {
    topLevelFlow(*this, QStringLiteral("clsQueue.CreateDictation"), [&](Procedure& proc) {
        m_services.host.StartProgressStatus(QStringLiteral("Creating new dictation"));
        proc.step();
        state().PostCreateDictation();
        // Busy stays set: the state object's NewDictationCreated ends the flow.
    });
}

void clsQueue::UploadAndCreateDictation() {
    topLevelFlow(*this, QStringLiteral("clsQueue.UploadAndCreateDictation"), [&](Procedure& proc) {
        if (m_services.document.QuillonDocumentLoaded()) {
            queueTrace(proc, QStringLiteral("Uploading ") + m_services.document.CurQuillonDocName() +
                                 QStringLiteral(" ..."));
            proc.step();
            if (!UploadCurrentDictation(false, false, false)) {
                SetBusy(false);
                m_services.host.StopProgressStatus(QString());
                return;
            }
        }
        CreateDictation();
    });
}

void clsQueue::UploadAndGetNext(bool bOverRideWarnings) {
    topLevelFlow(*this, QStringLiteral("clsQueue.UploadAndGetNext"), [&](Procedure& proc) {
        if (!m_services.document.QuillonDocumentLoaded()) {
            GetNextDocument(false);
            return;
        }
        proc.step();
        if (!UploadCurrentDictation(true, false, bOverRideWarnings)) {
            SetBusy(false);
            return;
        }
        proc.step();
        GetNextDocument(m_services.settings.WorkQueueMode() != WorkQueueModeType::PendingListReview);
    });
}

void clsQueue::m_objQuillonState_NewDictationCreated(const QString& sFileName) {
    modAppTrace::GlobalTrace(QStringLiteral("clsQueue.m_objQuillonState_NewDictationCreated"),
                             QStringLiteral("Created document: ") + sFileName);
    postArrival(QStringLiteral("clsQueue.m_objQuillonState_NewDictationCreated"), QNMT_NEWDICTATIONCREATED,
                sFileName);
}

void clsQueue::HandleNewDictationCreated(const QString& sFileName) {
    topLevelFlow(*this, QStringLiteral("clsQueue.HandleNewDictationCreated"), [&](Procedure& proc) {
        queueTrace(proc, QStringLiteral("Entering sub.  FileName = ") + sFileName);
        if (sFileName.isEmpty()) {
            // The create failed; the state object has told the user. The status bar no longer
            // says a dictation is being made.
            SetBusy(false);
            m_services.host.StopProgressStatus(QString());
            return;
        }
        proc.step();
        HandleNextFileDownloaded(sFileName);
        const QString created = names::utteranceFromFileName(sFileName);
        if (!m_services.document.QuillonDocumentLoaded() ||
            names::utteranceFromFileName(m_services.document.CurQuillonDocName()) != created) {
            // Not opened (the typist kept the document she has): the new dictation goes back
            // at once with its files, so neither the cache nor the queue offers it empty, and
            // the document still open keeps its own listening test.
            queueTrace(proc, QStringLiteral("The created dictation was not opened; giving back ") + created);
            const auto current = state().CurrentUtteranceObject();
            state().UnlockSingleDictation(created, current ? current->locationID() : 0, QString(), QString(), true);
            return;
        }
        m_services.document.SetCreatedWithoutSystemAudio(true);
    });
}

}  // namespace editor
