// The pending note of the current dictation, the review of its pending status before an
// upload, and the main window's caption for the work-queue mode.
#include "components/HoldNote/clsHoldNote.h"
#include "editor/document/DocumentTrace.h"
#include "editor/document/StateManager.h"
#include "editor/document/clsDocument.h"
#include "platform/runtime/Strings.h"


using trace::Procedure;

namespace editor {

namespace {
constexpr qint32 vbSystemModal = 4096;
constexpr qint32 kUsePostV9Owners = 1;
const QString kNoDictation = QStringLiteral("No dictation is currently loaded.");

}  // namespace

// The pending-list owner choice, once per session.
void clsDocument::initHoldNote() {
    Procedure proc(QStringLiteral("clsDocument.LoadQuillonDoc"));
    proc.inner([&] {
        proc.step();
        // The object itself marks that the choice has been made. It is created even when the
        // assignment feature is off, because ShowHoldNoteForm and ReviewPendingStatus need it
        // either way.
        if (m_objHoldNote) return;
        m_objHoldNote = std::make_shared<clsHoldNote>();
        if (stateManager().AssignPendedDictationOwnerType() == kUsePostV9Owners) {
            traceLine(proc, QStringLiteral("Pending list assignment feature enabled"));
            const QString path = SearchListFilePath();
            if (!path.isEmpty()) m_objHoldNote->InitOwnerSelection(path);
        } else {
            traceLine(proc, QStringLiteral("Pending list assignment feature not enabled"));
        }
    });
}

QString clsDocument::SearchListFilePath() const {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.SearchListFilePath"));
    return proc.logged([&] {
        proc.step();
        // Both ids come from the state manager, so a dictation's session data must be in place
        // before this is called.
        const QString institution = stateManager().InstitutionID(), location = stateManager().LocationID();
        // The ids name a file: only digits keep it inside the application folder.
        if (!rt::IsDecimalDigits(institution) || !rt::IsDecimalDigits(location))
            rt::raise(5, QStringLiteral("The institution \"%1\" or location \"%2\" is not a number.").arg(institution, location));
        // Institution 12 and location 3 give SearchLists_12_3.xml in the application folder.
        // Whether the file exists is not checked here.
        return modAppTrace::AppPath() + "/SearchLists_" + institution + "_" + location + ".xml";
    });
}

void clsDocument::ShowHoldNoteDialog() {
    Procedure proc(QStringLiteral("clsDocument.ShowHoldNoteDialog"));
    proc.inner([&] {
        proc.step();
        traceLine(proc, QStringLiteral("Before ShowHoldNoteForm"));
        ShowHoldNoteForm();
        traceLine(proc, QStringLiteral("After ShowHoldNoteForm"));
    });
}

void clsDocument::ShowHoldNoteForm() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.ShowHoldNoteForm"));
    proc.topLevel([&] {
        proc.step();
        traceLine(proc, QStringLiteral("Entering sub."));
        // The record is fetched first, so without a dictation the user gets a message and no
        // hold-note object is created.
        const auto record = stateManager().CurrentUtteranceObject();
        if (!record) {
            modAppTrace::MsgBox(kNoDictation, vbSystemModal, QStringLiteral("Quillon"), 3);
            return;
        }
        if (!m_objHoldNote) initHoldNote();
        // The second argument is true only in pending-list review mode. The word processor is
        // activated again once this call has returned.
        m_objHoldNote->ShowHoldNoteForm(record, m_services.settings.WorkQueueMode() == WorkQueueModeType::PendingListReview);
        ActivateWord();
    });
}

// Decides whether an upload may go on: true continues, false stops it. The current dictation is
// handed back through objUtterance, which is null when none is loaded; the user is then told so
// and the result is false.
bool clsDocument::ReviewPendingStatus(std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bIsSplit) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.ReviewPendingStatus"));
    return proc.logged([&] {
        proc.step();
        traceLine(proc, QStringLiteral("Entering sub."));
        objUtterance = stateManager().CurrentUtteranceObject();
        if (!objUtterance) {
            modAppTrace::MsgBox(kNoDictation, vbSystemModal, QStringLiteral("Quillon"), 3);
            return false;
        }
        const SessionSettings& s = m_services.settings;
        // Interface 2 does without the hold-note object. The upload passes unasked unless three
        // things hold together: the mode is pending-list review, the prompt setting is on and the
        // dictation is not a split. A split in review mode, for example, returns true at once.
        if (s.PendingReasonInterface() == 2) {
            if (s.WorkQueueMode() != WorkQueueModeType::PendingListReview || !s.XPLMPromptOnUpload() || bIsSplit) return true;
            // Starts as false, so the upload goes on only if the prompt sets it to true.
            bool bContinue = false;
            stateManager().XPLMUploadPrompt(QString::number(objUtterance->UtteranceID()), bContinue);
            return bContinue;
        }
        // The upload may come before the hold-note form was ever opened, so the object is created
        // here on demand.
        if (!m_objHoldNote) initHoldNote();
        return m_objHoldNote->ReviewPendingStatus(objUtterance, bIsSplit);
    });
}

void clsDocument::CreateBaseCaption() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.CreateBaseCaption"));
    proc.logged([&] {
        proc.step();
        // Assigned afresh and not appended to, so repeated calls do not pile up mode names. The
        // text is kept in m_sBaseCaption as well as shown on the window.
        m_sBaseCaption = "Quillon MT - " + stateManager().CurrentLocation();
        switch (stateManager().WorkQueueMode()) {
        case WorkQueueModeType::PendingListReview: m_sBaseCaption += QStringLiteral(" Pending List Management"); break;
        // Under the version 9 review the mode is QA Review, the name it is stored under too.
        case WorkQueueModeType::MTReviewOriginal:
            // A review interface of 2 gives "MT Review Original"; any other value gives "QA
            // Review".
            m_sBaseCaption += m_services.settings.QAReviewInterface() == 2 ? QStringLiteral(" MT Review Original") : QStringLiteral(" QA Review");
            break;
        case WorkQueueModeType::MTReviewCurrent: m_sBaseCaption += QStringLiteral(" MT Review Current"); break;
        case WorkQueueModeType::RDR: m_sBaseCaption += QStringLiteral(" Reviewed Dictation Retrieval"); break;
        // Normal mode adds nothing, and the caption ends with the location.
        case WorkQueueModeType::Normal: break;
        }
        m_services.host.SetCaption(m_sBaseCaption);
    });
}

}  // namespace editor
