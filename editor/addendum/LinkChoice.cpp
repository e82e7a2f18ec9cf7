// The chosen dictation after its download: the preview, the user's choice and the link
// request, until a confirmed link hides the form for its caller.
#include "frmAddendum.h"

#include "platform/prompt/Prompt.h"
#include "platform/win/Files.h"
#include "shared/clientutil/DictationIDs.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"


using trace::Procedure;

namespace addendum {

namespace {
// The PendingReasonInterface value at which an amended dictation's pending-reason file is handed
// on.
constexpr qint32 kV10PendingReasons = 2;
}  // namespace

// The answer to the download request. Both failing paths enable input again; on success it isn't
// enabled here, because the timer goes on to the preview and later steps do it.
void frmAddendum::m_objStateMain_LinkDictationCandidate(const QString& sError) {
    Procedure proc(QStringLiteral("frmAddendum.m_objStateMain_LinkDictationCandidate"));
    proc.topLevel([&] {
        StopStatusLoop();
        if (!sError.isEmpty()) {
            QString sText = sError;
            modAppTrace::ErrMsgBox(sText);
            EnableInput();
            return;
        }
        proc.step();
        if (!SelectedDictationSuccessfullyDownloaded()) {
            EnableInput();
            return;
        }
        // The preview opens after this handler has returned.
        m_tmrShowLinkDoc.SetEnabled(true);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Exiting sub"));
    });
}

bool frmAddendum::SelectedDictationSuccessfullyDownloaded() {
    Procedure proc(QStringLiteral("frmAddendum.SelectedDictationSuccessfullyDownloaded"));
    return proc.logged([&] {
        QString sFile;
        // The ID becomes part of a file path, so it is checked first. One that fails leaves sFile
        // empty and is reported like a missing document.
        if (modQuillonClientUtils::IsDictationID(m_sSelectedDictationID))
            sFile = win::findFileIgnoringCase(modAppTrace::AppPath() + QStringLiteral("/Downloads/local_") + m_sSelectedDictationID +
                                              QStringLiteral(".doc"));
        const win::DWORD attributes = sFile.isEmpty() ? win::INVALID_FILE_ATTRIBUTES : win::GetFileAttributes(sFile);
        // A hidden file, a system file or a directory of that name counts as no document.
        const bool bThere = attributes != win::INVALID_FILE_ATTRIBUTES &&
                            !(attributes & (win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_DIRECTORY));
        if (!bThere) ReportMissingDocument();
        return bThere;
    });
}

void frmAddendum::ReportMissingDocument() {
    modAppTrace::MsgBox(QStringLiteral("Quillon MT was unable to download any document for the selected dictation (") +
                            m_sSelectedDictationID + QStringLiteral(")."),
                        prompt::style::OKOnly | prompt::style::SystemModal, QString(), 3);
}

void frmAddendum::tmrShowLinkDoc_Timer() {
    // Switched off first so that it fires once; left on, it could tick again while the modal
    // preview is open.
    m_tmrShowLinkDoc.SetEnabled(false);
    modAppTrace::GlobalTrace(QStringLiteral("frmAddendum.tmrShowLinkDoc_Timer"), QStringLiteral("Entered sub"));
    ShowLinkDocumentForm();
}

// Runs the preview from creation to the link request. The preview is destroyed when this method
// ends, so all that is needed later is copied into the form's members first.
void frmAddendum::ShowLinkDocumentForm() {
    Procedure proc(QStringLiteral("frmAddendum.ShowLinkDocumentForm"));
    proc.topLevel([&] {
        proc.step();
        std::unique_ptr<LinkPreview> frmLinkDocument = m_area.NewLinkDocument();
        try {
            // Raised inside the try so that a null preview takes the same way out as a failing
            // Init: input is enabled and the error goes on.
            if (!frmLinkDocument) rt::raise(rt::err::ObjectNotSet);
            frmLinkDocument->Init(m_sSelectedDictationID, m_bSigned, m_lLinkStatus, modAppTrace::AppPath(), m_sUtteranceID,
                                  m_sCurrentDocumentVersion);
        } catch (...) {
            // No preview comes: the user chooses again or cancels.
            EnableInput();
            throw;
        }
        proc.step();
        // With boxes suppressed nobody could answer: the preview counts as cancelled.
        const bool bShown = !modAppTrace::MessageBoxesSuppressed();
        if (bShown) frmLinkDocument->ShowModally();
        // This comes before the test for cancelling, so the document is marked for cleanup even
        // when the user backs out.
        if (!frmLinkDocument->DocumentToInsert().isEmpty()) m_area.MarkLinkDocForCleanup(frmLinkDocument->DocumentToInsert());
        if (!bShown || frmLinkDocument->Canceled()) {
            EnableInput();
            return;
        }
        proc.step();
        // Kept for m_objStateMain_LinkDictation, which picks its follow-up by it once the answer
        // arrives.
        m_lAction = frmLinkDocument->Action();
        m_sPatientFirstName = frmLinkDocument->PatientFirstName();
        m_sPatientLastName = frmLinkDocument->PatientLastName();
        m_sMRN = frmLinkDocument->MRN();
        m_sVisitCode = frmLinkDocument->VisitCode();
        m_sSpeakerName = frmLinkDocument->SpeakerName();
        m_sWorkType = frmLinkDocument->WorkType();
        m_sStartDate = frmLinkDocument->StartDate();
        m_sEndDate = frmLinkDocument->EndDate();
        m_sBusinessEntity = frmLinkDocument->BusinessEntity();
        m_sTextToBeInserted = frmLinkDocument->DocumentText();
        m_sFileToBeInserted = frmLinkDocument->DocumentToInsert();
        proc.step();
        // The dictation being edited is sent first and the chosen one as its parent. Only laAmend
        // asks for the parent to be checked out; laLink and laLinkAndInsert send false.
        postBusy(QStringLiteral("Linking Dictations ") + m_sUtteranceID + QStringLiteral(" and ") + m_sSelectedDictationID,
                 [&](AddendumState& state) { state.PostLinkDictation(m_sUtteranceID, m_sSelectedDictationID, m_lAction == laAmend); });
    });
}

void frmAddendum::m_objStateMain_LinkDictation(const QString& sResults, bool bIsError) {
    Procedure proc(QStringLiteral("frmAddendum.m_objStateMain_LinkDictation"));
    proc.topLevel([&] {
        StopStatusLoop();
        if (bIsError) {
            // The choice was stored before the request went out, so a failed link must take it
            // back, or the form would still report an action that didn't happen.
            m_lAction = laNone;
            QString sText = sResults;
            modAppTrace::ErrMsgBox(sText);
            EnableInput();
            return;
        }
        proc.step();
        switch (m_lAction) {
        case laAmend:
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Amended dictation ") + m_sSelectedDictationID);
            // Only amending hands on a pending-reason file, and only with the matching interface.
            // The ID is checked again because a path is built from it.
            if (m_area.PendingReasonInterface() == kV10PendingReasons && modQuillonClientUtils::IsDictationID(m_sSelectedDictationID))
                m_area.SetPendingReasonXMLFile(
                    modQuillonClientUtils::PendingReasonFilePath(modAppTrace::AppPath(), m_sSelectedDictationID));
            break;
        case laLink:
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Addended to dictation ") + m_sSelectedDictationID);
            break;
        case laLinkAndInsert:
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Addended dictation + inserted") + m_sSelectedDictationID);
            break;
        default: break;
        }
        EnableInput();
        // Reached only after a confirmed link. Hiding keeps the form object, so the action,
        // patient data and text in its members can still be read.
        hide();
    });
}

}  // namespace addendum
