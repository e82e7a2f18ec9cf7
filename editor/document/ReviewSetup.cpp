// What a loaded dictation shows first and which review grids it reads back, by the
// work-queue mode and the review interfaces.
#include "editor/document/DocumentTrace.h"
#include "editor/document/StateManager.h"
#include "editor/document/clsDocument.h"

using trace::Procedure;

namespace editor {

namespace {
// Decides, from the work-queue mode and the two interface settings, which review display is
// prepared, which dialog opens first and which grids are read from XML. SetUpReviewAfterLoad
// prepares the display, while the two loading methods fill the grids, one for a new document and
// one for an existing one. An interface setting of 2 leads to the V10 branches throughout. The
// methods keep no state of their own: each reads the settings afresh.
constexpr qint32 toolMTReview = 146;
}

void clsDocument::SetUpReviewAfterLoad() {
    // The trace carries the name of the loading procedure, not of this method; the two grid
    // methods below do likewise.
    Procedure proc(QStringLiteral("clsDocument.LoadQuillonDoc"));
    DialogController& dialogs = m_services.dialogs;
    const SessionSettings& s = m_services.settings;
    const bool v10Review = s.QAReviewInterface() == 2, v10Reasons = s.PendingReasonInterface() == 2;
    proc.inner([&] {
        proc.step();
        // These defaults hold wherever a case does not change them. Even an unexpected mode, once
        // logged, opens the header enabled.
        qint32 first = DialogController::Header;
        bool enabled = true;
        switch (s.WorkQueueMode()) {
        case WorkQueueModeType::Normal:
            if (v10Reasons) dialogs.InitV10ReviewDisplay();
            break;
        case WorkQueueModeType::RDR:
            if (v10Review) {
                dialogs.InitV10ReviewDisplay();
                first = DialogController::V10QAHeader;
            } else {
                dialogs.InitV9ReviewDisplay();
                first = DialogController::V9QAReview;
            }
            break;
        case WorkQueueModeType::PendingListReview:
            // With both interfaces at 2 the V10 header opens first. With only the review interface
            // at 2, the display is prepared if the user has the permission, but the plain header
            // still opens. Otherwise nothing is prepared.
            if (v10Review && v10Reasons) {
                // This only ever hides the tool; with the permission its visibility is left alone.
                if (!stateManager().HasMTReviewSGPermission()) m_services.host.SetToolVisible(toolMTReview, false);
                dialogs.InitV10ReviewDisplay();
                first = DialogController::V10QAHeader;
            } else if (v10Review && stateManager().HasMTReviewSGPermission()) {
                dialogs.InitV10ReviewDisplay();
            }
            break;
        case WorkQueueModeType::MTReviewOriginal:
        case WorkQueueModeType::MTReviewCurrent:
            if (v10Review)
                dialogs.InitV10ReviewDisplay();
            else
                dialogs.InitV9ReviewDisplay();
            // The MT review modes are the only ones that open their first dialog disabled.
            enabled = false;
            break;
        default:
            logError(proc, QStringLiteral("An unexpected WorkQueueModeType has been encountered."));
        }
        dialogs.ShowDialog(first, enabled, QString());
    });
}

void clsDocument::LoadReviewGridsOfNewDoc(bool bIsNewlySplit) {
    Procedure proc(QStringLiteral("clsDocument.ImportNew"));
    // A new document reads back pending reasons only, and only in the pending list; in every other
    // mode this method does nothing.
    if (m_services.settings.WorkQueueMode() == WorkQueueModeType::PendingListReview &&
        m_services.settings.PendingReasonInterface() == 2)
        betweenTraces(proc, QStringLiteral("V10 PLM mode, %1 Loading Pending Reason Grid Data from XML"),
               [&] { m_services.dialogs.LoadPendingReasonXML(bIsNewlySplit); });
}

void clsDocument::LoadReviewGridsOfExistingDoc(bool bIsNewlySplit, bool bInsertingHoldNote) {
    Procedure proc(QStringLiteral("clsDocument.RetrieveExisting"));
    DialogController& dialogs = m_services.dialogs;
    const SessionSettings& s = m_services.settings;
    // Version 9 is tested for exactly 1 here, so a setting that is neither 1 nor 2 reads no review
    // grid, although SetUpReviewAfterLoad treats everything but 2 as version 9.
    const bool v10Review = s.QAReviewInterface() == 2, v9Review = s.QAReviewInterface() == 1;
    auto reasons = [&] { dialogs.LoadPendingReasonXML(bIsNewlySplit); };
    auto review = [&] { dialogs.LoadMTReviewXML(); };
    // There is no default case: a mode not listed reads no grid and logs nothing.
    switch (s.WorkQueueMode()) {
    case WorkQueueModeType::Normal:
        if (s.PendingReasonInterface() == 2)
            betweenTraces(proc, QStringLiteral("V10 Transcription mode, %1 Loading Pending Reason Grid Data from XML"), reasons);
        break;
    case WorkQueueModeType::PendingListReview:
        // Without the version 10 reasons the hold note dialog takes the grid's place, except when
        // the load is itself for inserting a hold note.
        if (s.PendingReasonInterface() == 2)
            betweenTraces(proc, QStringLiteral("V10 PLM mode, %1 Loading Pending Reason Grid Data from XML"), reasons);
        else if (!bInsertingHoldNote)
            ShowHoldNoteDialog();
        // Independent of the choice above, so one load can read both grids, the reasons first.
        if (v10Review && stateManager().EnabledForMTReview())
            betweenTraces(proc, QStringLiteral("V10 PLM mode, %1 Loading MT Review Grid Data from XML"), review);
        break;
    case WorkQueueModeType::MTReviewOriginal:
    case WorkQueueModeType::MTReviewCurrent:
        if (v10Review) {
            betweenTraces(proc, QStringLiteral("V10 MT Review mode, %1 Loading MT Review Grid Data from XML"), review);
        } else if (v9Review) {
            traceLine(proc, QStringLiteral("In V9 QA Review mode, Loading Grid Data from XML"));
            dialogs.LoadQAReviewXML();
        }
        break;
    case WorkQueueModeType::RDR:
        if (v10Review) {
            // The pending-reason grid is made only where the session has the version 10
            // reasons: without them there are none to load.
            if (s.PendingReasonInterface() == 2)
                betweenTraces(proc, QStringLiteral("V10 RDR mode, %1 Loading Pending Reason Grid Data from XML"), reasons);
            betweenTraces(proc, QStringLiteral("V10 RDR mode, %1 Loading MT Review Grid Data from XML"), review);
        } else if (v9Review) {
            traceLine(proc, QStringLiteral("In V9 RDR mode, Loading Grid Data from XML"));
            dialogs.LoadQAReviewXML();
        }
        break;
    }
}

}  // namespace editor
