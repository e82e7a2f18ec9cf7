// Small services of the session: the pending-note dialog loaded at login and brought to the
// top, the current dictation marked as being uploaded, its sub-documents recorded, and the
// events that hand a contact list or the transcription metrics to the editor.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "state/HoldNote/clsHoldNote.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

void clsStateMain::LoadHoldNoteForm() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.LoadHoldNoteForm"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        if (!m_objHoldNote) m_objHoldNote = std::make_unique<clsHoldNote>();
        m_objHoldNote->LoadHoldNoteForm(WorkQueueMode());
        m_bHoldNoteFormLoaded = true;
        if (AppConsoleSettings()->AssignPendedDictationOwnerType() != AssignPendOwnerType::UsePostV9) {
            trace2(proc.source(), QStringLiteral("Pending list assignment feature not enabled"));
            return;
        }
        trace2(proc.source(), QStringLiteral("Pending list assignment feature enabled"));
        m_objHoldNote->InitOwnerSelection(modQuillonClientUtils::sfnSearchListXML(m_sAppPath, InstitutionID(), LocationID()));
    });
}

void clsStateMain::SetHoldNoteFormOnTop() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.SetHoldNoteFormOnTop"));
    proc.topLevel([&] {
        if (!m_bHoldNoteFormLoaded) return;
        if (!m_objHoldNote) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("m_objHoldNote is Nothing. This is unexpected and should be "
                                                                       "investigated. Reinitializing m_objHoldNote by call "
                                                                       "LoadHoldNoteForm."));
            LoadHoldNoteForm();
        }
        if (m_objHoldNote) m_objHoldNote->SetHoldNoteFormOnTop();
    });
}

void clsStateMain::ShowHoldNoteForm() {
    modAppTrace::MsgBox(QStringLiteral("Pending form has been moved out of QNMTSate and ShowHoldNoteForm function is still "
                                       "reatined as part of binary compatabilty."),
                        1, QStringLiteral("Quillon MT Warning"));
}

void clsStateMain::MarkCurrentDictationAsUploadPending(bool bUnMark) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.MarkCurrentDictationAsUploadPending"));
    proc.topLevel([&] {
        const auto record = CurrentUtteranceObject();
        if (!record) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No current utterance object found."));
            return;
        }
        record->UpdateStatusCode(bUnMark ? UTTERANCE_STATUS_CODE::USCODE_DEFAULT : UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED);
    });
}

void clsStateMain::RecordSubDocName(const QString& sSubDocName) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RecordSubDocName"));
    proc.topLevel([&] {
        const auto record = CurrentUtteranceObject();
        if (!record) return;
        qint16 count = 0;
        for (const QString& name : record->GetSubDocNames(count))
            if (name.compare(sSubDocName, Qt::CaseInsensitive) == 0) return;
        record->AddSubDocument(sSubDocName);
    });
}

void clsStateMain::Fire_UpdateCCList(QString& sList) { UpdateCCList.fire(sList); }

void clsStateMain::Fire_PrintTranscriptionMetrics(QString& sTitle, QStringList& sarrUploadsHeaders,
                                                  QStringList& sarrUploadsValues, QStringList& sarrMetricsHeaders,
                                                  QStringList& sarrMetricsValues, QStringList& sarrHistoryHeaders,
                                                  QStringList& sarrHistoryValues) {
    PrintTranscriptionMetrics.fire(sTitle, sarrUploadsHeaders, sarrUploadsValues, sarrMetricsHeaders, sarrMetricsValues,
                                   sarrHistoryHeaders, sarrHistoryValues);
}

QString clsStateMain::CurrentUtteranceInstitution() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CurrentUtteranceInstitution"));
    return proc.topLevel([&] {
        const auto record = m_sCurrentlyEditedUtterance.isEmpty() ? nullptr : CurrentUtteranceObject();
        return record ? record->Institution() : QString();
    });
}

}  // namespace QNMTState
