// The version-10 review control's commands on the grids' content: their files, the pend
// flag, grading and the 100% toggle, RDR correction, resolving, rows from a pick and the
// grids' selection moves.
#include "ctlV10QAReview.h"
#include "ScopedSwitch.h"

#include "dialogarea/EditorFace.h"
#include "platform/reviewgrid/v10MTReviewGridCtl.h"
#include "platform/reviewgrid/v10PendingReasonGridCtl.h"
#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace qareview {
namespace {

// The work queue mode in which loading the MT-review grid also takes over the dictation's review
// score.
constexpr qint32 kRDR = 3;

// Puts the class name before the operation, so that traces and logged errors name the control's
// method; proc.source() hands the same name to traceLine.
Procedure command(const QString& name) { return Procedure(dialogarea::areaContext(), QStringLiteral("ctlV10QAReview.") + name); }

void traceLine(const Procedure& proc, const QString& message) { modAppTrace::GlobalTrace(proc.source(), message); }

void box(const QString& text) { modAppTrace::MsgBox(text, 4096, QStringLiteral("Quillon MT")); }

}  // namespace

void ctlV10QAReview::SaveMTReviewXML() {
    Procedure proc = command(QStringLiteral("SaveMTReviewXML"));
    proc.logged([&] {
        traceLine(proc, QStringLiteral("Saving MT Review Grid Data to XML."));
        // A pending-list review without MT-review rights has no such grid, and every link or
        // amendment asks it to save: no grades, nothing to save, no fault.
        if (!m_mtGridReady && m_prGridReady) {
            // Leaves early only when the pending-reason grid is ready and the MT-review grid is
            // not. With neither ready, the code goes on to mtGrid.
            traceLine(proc, QStringLiteral("No MT Review grid is shown: nothing to save."));
            return;
        }
        proc.step();
        auto& grid = mtGrid("SaveMTReviewXML");
        grid.SaveXml();
        // The save has two parts: FinishSave follows SaveXml on the same grid and is not reached
        // if SaveXml throws.
        grid.FinishSave();
    });
}

void ctlV10QAReview::LoadMTReviewXML() {
    Procedure proc = command(QStringLiteral("LoadMTReviewXML"));
    proc.logged([&] {
        traceLine(proc, QStringLiteral("Loading MT Review XML Data to Grid."));
        proc.step();
        auto& grid = mtGrid("LoadMTReviewXML");
        grid.LoadXml();
        // Outside mode 3 the grid keeps the score that its own load left.
        if (m_host.WorkQueueMode() != kRDR) return;
        proc.step();
        // Set after LoadXml, so the host's review score is what the grid ends up with.
        grid.setGradeScore(rt::CDbl(m_host.CurrentDictationReviewScore()));
    });
}

void ctlV10QAReview::SavePendingReasonXML() {
    Procedure proc = command(QStringLiteral("SavePendingReasonXML"));
    proc.logged([&] {
        traceLine(proc, QStringLiteral("Saving Pending Reason Grid Data to XML."));
        proc.step();
        auto& grid = prGrid("SavePendingReasonXML");
        grid.SaveXml();
        // The pend flag is taken from the grid just after its save, so a save that throws leaves
        // the host's flag untouched.
        m_host.UpdatePendForPendingReasons(grid.RequiresPend());
    });
}

void ctlV10QAReview::LoadPendingReasonXML(bool bIsNewlySplit) {
    Procedure proc = command(QStringLiteral("LoadPendingReasonXML"));
    proc.logged([&] {
        traceLine(proc, QStringLiteral("Loading Pending Reason XML Data to Grid."));
        prGrid("LoadPendingReasonXML").LoadXml(bIsNewlySplit);
    });
}

bool ctlV10QAReview::MTReviewGridIsEmpty() {
    Procedure proc = command(QStringLiteral("MTReviewGridIsEmpty"));
    return proc.logged([&] { return mtGrid("MTReviewGridIsEmpty").IsEmpty(); });
}

bool ctlV10QAReview::MTReviewGridHasNewItems() {
    Procedure proc = command(QStringLiteral("MTReviewGridHasNewItems"));
    return proc.logged([&] { return mtGrid("MTReviewGridHasNewItems").HasNewItems(); });
}

bool ctlV10QAReview::PendingReasonGridIsEmpty() {
    Procedure proc = command(QStringLiteral("PendingReasonGridIsEmpty"));
    return proc.logged([&] { return prGrid("PendingReasonGridIsEmpty").IsEmpty(); });
}

bool ctlV10QAReview::PendingReasonGridHasNewItems() {
    Procedure proc = command(QStringLiteral("PendingReasonGridHasNewItems"));
    return proc.logged([&] { return prGrid("PendingReasonGridHasNewItems").HasNewItems(); });
}

void ctlV10QAReview::ReviseGradingScore() {
    Procedure proc = command(QStringLiteral("ReviseGradingScore"));
    proc.logged([&] { mtGrid("ReviseGradingScore").BeginScoreRevision(); });
}

// Has three outcomes, tested in order: new items refuse the toggle, a graded grid is cleared, and
// an ungraded one is set to 100. A grid already graded at 85 is therefore cleared by the first
// call, and only a further call can set 100.
void ctlV10QAReview::Toggle100PercentGrade() {
    Procedure proc = command(QStringLiteral("Toggle100PercentGrade"));
    proc.logged([&] {
        auto& grid = mtGrid("Toggle100PercentGrade");
        if (grid.HasNewItems()) {
            box(QStringLiteral("'Toggle 100% Grade' only works when no grades have been added during this session."));
        } else if (grid.IsGraded()) {
            // A score of -1 stands for "ungraded", as distinct from a real score of 0.
            grid.setGradeScore(-1);
            box(QStringLiteral("The grade for this transcriptionist has been cleared.\r\n"
                               "This dictation is now considered ungraded."));
        } else {
            grid.setGradeScore(100);
            box(QStringLiteral("The grade for this transcriptionist has been set to 100%."));
        }
    });
}

// Also consulted by SetActiveGridToolTip to choose the mode 3 help line, so a change here alters
// what the status bar offers.
bool ctlV10QAReview::InRDRCorrectionMode() {
    Procedure proc = command(QStringLiteral("InRDRCorrectionMode"));
    return proc.logged([&] { return mtGrid("InRDRCorrectionMode").RdrCorrectionMode(); });
}

void ctlV10QAReview::ResolveSelectedPendingReason(const QString& bookmarkName) {
    Procedure proc = command(QStringLiteral("ResolveSelectedPendingReason"));
    proc.logged([&] { prGrid("ResolveSelectedPendingReason").ResolvePendingReason(bookmarkName); });
}

// The description goes on by non-const reference, so the caller must pass a variable of its own,
// which the grid is able to change.
void ctlV10QAReview::AddMTRCGridRowFromComboboxSelection(QString& description, const QString& sTranscribed,
                                                         const QString& sDictated, const QString& sComments) {
    Procedure proc = command(QStringLiteral("AddMTRCGridRowFromComboboxSelection"));
    proc.logged([&] {
        mtGrid("AddMTRCGridRowFromComboboxSelection").AddRowFromSelection(description, sTranscribed, sDictated, sComments);
    });
}

void ctlV10QAReview::AddPRGridRowFromComboboxSelection(QString& description) {
    Procedure proc = command(QStringLiteral("AddPRGridRowFromComboboxSelection"));
    proc.logged([&] { prGrid("AddPRGridRowFromComboboxSelection").AddRowFromSelection(description); });
}

// The framer's asynchronous focus message stays off while the focus moves, and comes back
// on however the move ends.
template <class Move>
void ctlV10QAReview::moveSelection(const char* operation, qint32 eGrid, Move&& move) {
    Procedure proc = command(QLatin1String(operation));
    proc.logged([&] {
        // Declared before the move, so it is destroyed last: the message stays suppressed through
        // the selection, the active-grid change and the focus event. If the move throws, the
        // switch is still set back, but the active grid stays as it was and no event is fired.
        ScopedSwitch suppressed([this](bool on) { m_host.SetSuppressAsynchFocusMessage(on); }, proc.source());
        proc.step();
        move();
        // The active grid is recorded before the event fires, so a listener that asks ActiveGrid
        // gets the new one.
        SetActiveGrid(eGrid);
        SetGridFocusEvent.fire();
    });
}

// In this and the three methods below, the grid constant must match the grid that the lambda moves
// in; otherwise the stored active grid and its help line would describe the other one.
void ctlV10QAReview::SelectEmptyMTReviewRow() {
    moveSelection("SelectEmptyMTReviewRow", kMTReviewGrid, [this] { mtGrid("SelectEmptyRow").SelectEmptyRow(); });
}

void ctlV10QAReview::SelectEmptyPendingReasonRow() {
    moveSelection("SelectEmptyPendingReasonRow", kPendingReasonGrid, [this] { prGrid("SelectEmptyRow").SelectEmptyRow(); });
}

void ctlV10QAReview::SelectLatestMTReviewComment() {
    moveSelection("SelectLatestMTReviewComment", kMTReviewGrid,
                  [this] { mtGrid("SelectLatestComment").SelectLatestComment(); });
}

void ctlV10QAReview::SelectLatestPendingReasonComment() {
    // The grid is looked up inside the lambda, so a failure to get it happens within the logged
    // body and with the switch already held.
    moveSelection("SelectLatestPendingReasonComment", kPendingReasonGrid,
                  [this] { prGrid("SelectLatestComment").SelectLatestComment(); });
}

}  // namespace qareview
