// The version-10 review control's stored active grid and the shortcut help line the main
// window's status bar shows for it.
#include "ctlV10QAReview.h"

#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace qareview {
namespace {

// Only mode 3 looks at the two flags; the other modes have one fixed line each or none. An empty
// result means that there is no line to show.
QString mtReviewLine(qint32 mode, bool allowed, bool correcting) {
    switch (mode) {
    case 1:
        return QStringLiteral("Alt-E: Main Header.  Alt-C: Contact List.  Alt-Shift-\\: Add Error In Grid Only.  "
                              "Alt-Shift-Q: Move Cursor to Error Grid.  Alt-Shift-C: Add Comment to Last Error.  "
                              "Alt-Shift-]: Highlight Next Error.  Alt-Shift-[: Highlight Previous Error.");
    case 2:
    case 4:
        return QStringLiteral("Alt-E: Main Header.  Alt-Shift-\\: Add Error In Grid Only. Alt-Shift-C: Add Comment to "
                              "Last Error.  Alt-Shift-]: Highlight Next Error. Alt-Shift-[: Highlight Previous Error. ");
    case 3:
        // The three mode 3 lines go from narrowest to widest condition: correction under way,
        // correction allowed but not begun, and not allowed. The order matters, because the second
        // test would also catch the first case.
        if (allowed && correcting)
            return QStringLiteral("Alt-E: Main Header.  Alt-Shift-\\: Add Error In Grid Only. Alt-Shift-Q: Move Cursor "
                                  "to Error Grid.  Alt-Shift-C: Add Comment to Last Error.  Alt-Shift-]: Highlight Next "
                                  "Error.  Alt-Shift-[: Highlight Previous Error. ");
        if (allowed)
            return QStringLiteral("Alt-E: Main Header.  Alt-Shift-Q: Move Cursor to Error Grid. Alt-Shift-C: Add "
                                  "Comment to Last Error.  Alt-Shift-]: Highlight Next Error.  Alt-Shift-[: Highlight "
                                  "Previous Error.  Alt-Shift-X: Revise Grading Score.");
        return QStringLiteral("Alt-E: Main Header.  Alt-C: Contact List.  Alt-Shift-Q: Move Cursor to Error Grid.  "
                              "Alt-Shift-C: Add Comment to Last Error.  Alt-Shift-]: Highlight Next Error.  "
                              "Alt-Shift-[: Highlight Previous Error.  Alt-Shift-X: Revise Grading Score.");
    default:
        return {};
    }
}

// The modes with a line differ from those of the MT-review table: 0, 1 and 3 have one here, while
// 2 and 4 have none.
QString pendingReasonLine(qint32 mode) {
    switch (mode) {
    case 0:
        return QStringLiteral("Alt-E: Main Header.  Alt-C: Contact List.  Alt-Shift-N: Add PR in Grid Only.  "
                              "Alt-Shift-P: Move Cursor to PR Grid.  Alt-Shift-B: Add Comment to Last PR.  "
                              "Alt-]: Highlight Next PR.  Alt-[: Highlight Previous PR.  Alt-Shift-G : Resolve PR.");
    case 1:
        return QStringLiteral("Alt-E: Main Header.  Alt-C: Contact List.  Alt-Shift-N: Add PR in Grid Only.  "
                              "Alt-Shift-B: Add Comment to Last PR.  Alt-]: Highlight Next PR.  Alt-[: Highlight "
                              "Previous PR.  Alt-Shift-G : Resolve PR.");
    case 3:
        return QStringLiteral("Alt-E: Main Header.  Alt-]: Highlight Next PR.  Alt-[: Highlight Previous PR.");
    default:
        return {};
    }
}

}  // namespace

qint32 ctlV10QAReview::ActiveGrid() const { return m_eActiveGrid; }

void ctlV10QAReview::SetActiveGrid(qint32 newActiveGrid) {
    Procedure proc(QStringLiteral("ctlV10QAReview.SetActiveGrid"));
    proc.inner([&] {
        // The grid is stored before the help line is refreshed, since SetActiveGridToolTip reads
        // the stored value.
        m_eActiveGrid = newActiveGrid;
        SetActiveGridToolTip();
    });
}

// Where the table has no line, the status bar keeps what it shows. Before the MT-review
// grid is set up nothing allows a correction, and nothing is asked of it.
void ctlV10QAReview::SetActiveGridToolTip() {
    const qint32 mode = m_host.WorkQueueMode();
    QString line;
    if (m_eActiveGrid == kMTReviewGrid) {
        // The order of the tests matters: AllowRDRCorrection is asked only in mode 3 and once the
        // grid is ready. In mode 3 with the grid not ready, allowed is false and the line offering
        // the contact list is shown.
        const bool allowed = mode == 3 && m_mtGridReady && AllowRDRCorrection();
        // InRDRCorrectionMode reads the grid itself, so it is asked only when allowed has already
        // shown that the grid is ready.
        line = mtReviewLine(mode, allowed, allowed && InRDRCorrectionMode());
    } else if (m_eActiveGrid == kPendingReasonGrid) {
        line = pendingReasonLine(mode);
    }
    // With the pending-reason grid active in mode 2, for example, the line is empty and the host
    // is not called.
    if (!line.isEmpty()) m_host.SetToolTip(line);
}

}  // namespace qareview
