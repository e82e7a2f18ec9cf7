// The amendment dialog of the document: whether the dictation may be linked, the addendum
// search, and the choice applied to the document, the state object's record and the header.
#include "addin/QuillonConnector.h"
#include "editor/document/AmendmentLinks.h"
#include "editor/document/DocumentTrace.h"
#include "editor/document/StateManager.h"
#include "editor/document/clsDocument.h"
#include "platform/prompt/Prompt.h"
#include "shared/clientutil/DictationIDs.h"
#include "platform/keyboard/KeysWhereAimed.h"

#include <QScopeGuard>

using trace::Procedure;

namespace editor {

namespace {
// Number of the header field that the host is asked for below.
constexpr qint16 kMedicalRecordNumber = 11;
// Values of the action that the addendum form returns. The last two share the linking steps and
// differ in whether text is inserted.
constexpr qint32 kNone = 0, kAmend = 1, kLink = 2, kLinkAndInsert = 3;

// Used for each refusal of the dialog; it offers only OK, so there is no answer to handle.
void systemModalBox(const QString& text) {
    modAppTrace::MsgBox(text, prompt::style::OKOnly | prompt::style::SystemModal);
}
}  // namespace

// "unknown" and "UNKNOWN" count as not known, like an empty value. The text is compared whole and
// untrimmed, so any other value passes, whatever its format.
bool clsDocument::bfnMedicalRecordNumberKnown(const QString& sValue) {
    return !sValue.isEmpty() && sValue.compare(QLatin1String("Unknown"), Qt::CaseInsensitive) != 0;
}

void clsDocument::ShowAmendmentDialog() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.ShowAmendmentDialog"));
    // The body is a lambda, so each return below leaves the lambda and not the method directly.
    proc.topLevel([&] {
        if (!m_services.amendments) rt::raise(rt::err::ObjectNotSet, rt::standardErrorText(rt::err::ObjectNotSet));
        AmendmentLinks& links = *m_services.amendments;
        DocumentHost& host = m_services.host;
        if (links.DisableAmendment()) {
            systemModalBox(QStringLiteral("Amendment is not avaliable for this Institution"));
            return;
        }
        proc.step();
        const auto record = stateManager().CurrentUtteranceObject();
        if (!record || !record->isLinkDictationAllowed()) {
            systemModalBox(QStringLiteral("Amendment is not avaliable for this dictation"));
            return;
        }
        // This test must come before the guard is set and its cleanup is created. Otherwise a
        // second request, on returning, would clear the flag of the dialog still open.
        if (m_bInAmendmentDialog) {
            traceLine(proc, QStringLiteral("Amendment dialog already displayed"));
            return;
        }
        // A guard left set would keep the dialog shut for the rest of the session.
        m_bInAmendmentDialog = true;
        // Runs on every exit from the lambda, the early returns and a thrown error included.
        const auto clearGuard = qScopeGuard([this] { m_bInAmendmentDialog = false; });
        traceLine(proc, QStringLiteral("Entering sub"));
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartAddendumDialog, QString());
        proc.step();
        const QString sMRN = host.CurrentFieldValue(kMedicalRecordNumber);
        const QString sCurrentID = QString::number(record->UtteranceID());
        if (!bfnMedicalRecordNumberKnown(sMRN)) {
            systemModalBox(QStringLiteral("You must associate this dictation with a medical record number before linking it "
                                          "to another document.  To search for the correct medical record number, go to the "
                                          "header editor and type Alt-s."));
            return;
        }
        proc.step();
        const AmendmentChoice chosen = links.ShowAddendumForm(stateManager().DocumentVersion(), sMRN, sCurrentID);
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letEndAddendumDialog, QString());
        // Tested before the id is checked, since leaving without a choice need not supply one.
        if (chosen.action == kNone) {
            // Left with nothing chosen: the keyboard is back where she had it (a header field's).
            if (!forms::keyboardGivenBack()) host.SetFocusOnDoc();
            return;
        }
        const QString& sChosenID = chosen.selectedDictationID;
        // The id names the chosen dictation's files and the document saved for it.
        if (!modQuillonClientUtils::IsDictationID(sChosenID))
            rt::raise(rt::err::TypeMismatch, QStringLiteral("The chosen dictation has no valid id: ") + sChosenID);
        proc.step();
        // Looked up only when called, so a plain link, which inserts no text, works without the
        // add-in.
        const auto addin = [this]() -> addin::QuillonConnector& {
            if (!m_objAddin) rt::raise(rt::err::ObjectNotSet, rt::standardErrorText(rt::err::ObjectNotSet));
            return *m_objAddin;
        };
        switch (chosen.action) {
        // Amending turns the open document into the chosen dictation. With 100 open and 200
        // chosen, it is saved as 200 and the link call gets 100 and false; the linking cases pass
        // 200 and true.
        case kAmend: {
            addin().InsertAmendment(chosen.fileToBeInserted);
            host.SetCaption(QStringLiteral("Quillon MT - Local_") + sChosenID);
            const QString sStatus = QStringLiteral("Amended dictation ") + sChosenID + QStringLiteral(" with dictation ") + sCurrentID;
            traceLine(proc, sStatus);
            host.StopProgressStatus(sStatus);
            proc.step();
            // Comes after the insertion and before the save, so the saved document already holds
            // the inserted text.
            links.PrepareAmendedDictation(chosen);
            addin().SaveAsAmendedDocument(sChosenID);
            links.SetLinkedDocumentID(sCurrentID, false);
            links.InitializeChangedHeader(sChosenID);
            break;
        }
        // Only the link and the header change; the open dictation keeps its own id and text.
        case kLink:
            traceLine(proc, QStringLiteral("Made ") + sCurrentID + QStringLiteral(" an addendum to ") + sChosenID);
            links.SetLinkedDocumentID(sChosenID, true);
            links.ApplyAddendumHeader(sChosenID);
            break;
        case kLinkAndInsert:
            traceLine(proc, QStringLiteral("Made ") + sCurrentID + QStringLiteral(" an addendum to ") + sChosenID +
                                QStringLiteral(". Inserted text from ") + sChosenID + QStringLiteral(" into ") + sCurrentID);
            // Inserting first means that a missing add-in raises before any link or header is set.
            addin().InsertAmendment(chosen.fileToBeInserted);
            links.SetLinkedDocumentID(sChosenID, true);
            links.ApplyAddendumHeader(sChosenID);
            break;
        default: break;
        }
        traceLine(proc, QStringLiteral("Before setting focus back on document"));
        // Reached after a choice was applied; the refusals above return without moving the focus.
        host.SetFocusOnDoc();
    });
}

}  // namespace editor
