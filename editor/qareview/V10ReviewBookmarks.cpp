// The document side of the version-10 review grids' rows (create, update, select, resolve
// and delete a bracketed bookmark on the grids' events), the other grid events, the checked
// change of the active grid and the forwarding operations of the dialog.
#include "ReviewWordOps.h"
#include "ScopedSwitch.h"
#include "ctlV10QAReview.h"

#include "editor/session/EditorContext.h"
#include "platform/forms/Control.h"
#include "platform/reviewgrid/v10MTReviewGridCtl.h"
#include "platform/reviewgrid/v10PendingReasonGridCtl.h"
#include "platform/runtime/Error.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace qareview {
namespace {

// Carries the review grids' row events into the dictation document, where a row is found as a
// bookmark of the same name and is selected, written, struck through or deleted.
// subscribeGridEvents wires a grid to these handlers and marks it ready; before that, mtGrid and
// prGrid raise an error. The active grid decides whose row focus may move the document's selection
// and which grid gets the keyboard. SetActiveGrid stores that choice unchecked, while
// setActiveGrid, different only in the case of its first letter, asks the host first and may leave
// the choice as it was.
constexpr qint32 kV10Interface = 2, kRDR = 3;

// A grid event or bookmark operation: logged, never back into the grid.
Procedure handler(const QString& name) { return Procedure(editor::editorContext(), QStringLiteral("ctlV10QAReview.") + name); }

void traceLine(const Procedure& proc, const QString& message) { modAppTrace::GlobalTrace(proc.source(), message); }

}  // namespace

// Guards the operations that need the grid: the ready flag is set in subscribeGridEvents, so a
// call before that raises ObjectNotSet with the operation's name in its message, and m_mtGrid is
// not dereferenced.
reviewgrid::v10MTReviewGridCtl& ctlV10QAReview::mtGrid(const char* operation) {
    if (!m_mtGridReady)
        rt::raise(rt::err::ObjectNotSet, QStringLiteral("The MT review grid is not set up (%1).").arg(QLatin1String(operation)));
    return *m_mtGrid;
}

reviewgrid::v10PendingReasonGridCtl& ctlV10QAReview::prGrid(const char* operation) {
    if (!m_prGridReady)
        rt::raise(rt::err::ObjectNotSet,
                  QStringLiteral("The pending reason grid is not set up (%1).").arg(QLatin1String(operation)));
    return *m_prGrid;
}

// A row deleted in a grid leaves the keyboard on that grid: given to the text, the next
// Delete would take a letter of the dictation, with no tracked change to show it.
// A grid's focus makes it active without the checks: the grid's own ReceivedFocus, which
// would ask for the checked change, comes after its control's GotFocus and finds it active.
void ctlV10QAReview::subscribeGridEvents(bool bPendingReasons) {
    // One call wires one grid. The other grid's ready flag and subscriptions are left alone, so
    // the two can be set up in either order.
    if (bPendingReasons) {
        m_prGridReady = true;
        auto& g = *m_prGrid;
        // The old subscriptions are dropped first, so wiring the same grid again leaves one set in
        // the list, not two.
        m_prSubscriptions.clear();
        m_prSubscriptions.push_back(g.RowFocus.subscribe([this](const QString& n) { RowFocus(kPendingReasonGrid, n); }));
        m_prSubscriptions.push_back(g.DeleteBookmark.subscribe([this](const QString& n) { DeleteBookmark(n); }));
        // Both grids share the update and create handlers. The last argument says which grid
        // asked, and ends up choosing the highlight in CreateBookmark.
        m_prSubscriptions.push_back(g.UpdateBookmark.subscribe(
            [this](const QString& n, const QString& t) { UpdateBookmark(n, t, true); }));
        m_prSubscriptions.push_back(
            g.CreateBookmark.subscribe([this](const QString& n, const QString& t) { CreateBookmark(n, t, true); }));
        m_prSubscriptions.push_back(
            g.ResolveBookmark.subscribe([this](const QString& n, bool r) { ResolveBookmark(n, r); }));
        m_prSubscriptions.push_back(g.ReceivedFocus.subscribe([this] {
            Procedure proc = handler(QStringLiteral("v10PendingReasonGridVBCtl_GotFocus"));
            proc.logged([&] {
                SetActiveGrid(kPendingReasonGrid);
                setActiveGrid(kPendingReasonGrid);
            });
        }));
        return;
    }
    m_mtGridReady = true;
    auto& g = *m_mtGrid;
    m_mtSubscriptions.clear();
    m_mtSubscriptions.push_back(g.RowFocus.subscribe([this](const QString& n) { RowFocus(kMTReviewGrid, n); }));
    m_mtSubscriptions.push_back(g.DeleteBookmark.subscribe([this](const QString& n) { DeleteBookmark(n); }));
    m_mtSubscriptions.push_back(
        g.UpdateBookmark.subscribe([this](const QString& n, const QString& t) { UpdateBookmark(n, t, false); }));
    m_mtSubscriptions.push_back(g.CreateBookmark.subscribe([this](const QString& n, const QString& t, const QString& c) {
        // A pick with no dictated words (the plain picker's) corrects nothing: the
        // transcriptionist's words stay behind the entry rather than being erased.
        if (!c.isEmpty()) ReplaceOrginalWithCorrected(c);
        // Runs after the correction has been written, so the entry is created in a text that
        // already holds the corrected words.
        CreateBookmark(n, t, false);
    }));
    m_mtSubscriptions.push_back(g.DocumentIsGraded.subscribe([this](bool b) { DocumentIsGraded(b); }));
    m_mtSubscriptions.push_back(g.ReviseScore.subscribe([this] { ReviseScore(); }));
    m_mtSubscriptions.push_back(g.ReceivedFocus.subscribe([this] {
        Procedure proc = handler(QStringLiteral("v10MTReviewGridVBCtl_GotFocus"));
        proc.logged([&] { SetActiveGrid(kMTReviewGrid); });
    }));
}

void ctlV10QAReview::RowFocus(qint32 eGrid, const QString& name) {
    Procedure proc = handler(eGrid == kMTReviewGrid ? QStringLiteral("m_v10MTReviewGridCtl_RowFocus")
                                                    : QStringLiteral("m_v10PendingReasonGridCtl_RowFocus"));
    proc.logged([&] {
        // A row focus from the grid that is not active, or one arriving while m_bIgnoreRowFocus is
        // set, must not move the selection in the document.
        if (ActiveGrid() == eGrid && !m_bIgnoreRowFocus) SelectBookmark(name);
    });
}

void ctlV10QAReview::SelectBookmark(const QString& name) {
    Procedure proc = handler(QStringLiteral("SelectBookmark"));
    proc.logged([&] {
        ScopedSwitch framerSwitch([this](bool on) { m_host.SetFramerSwitch(on); }, proc.source());
        proc.step();
        m_host.SetFramerFocus();
        // The host gets a local copy, so nothing it does to its argument can reach the caller's
        // name.
        QString bookmark = name;
        m_host.SelectBookmark(bookmark);
        // Fired last, so its subscribers run after the host was asked for the framer's focus and
        // the selection, and have the final say on where the keyboard goes.
        SetGridFocusEvent.fire();
    });
}

void ctlV10QAReview::CreateBookmark(const QString& name, const QString& text, bool isPendingReason) {
    Procedure proc = handler(QStringLiteral("CreateBookmark"));
    proc.logged([&] {
        proc.step();
        // The colour tells the two kinds of entry apart in the text: turquoise for a pending
        // reason, yellow for an MT review entry.
        InsertBracketedEntry(need(m_host.CurrentDoc()), name, text,
                             isPendingReason ? kHighlightTurquoise : kHighlightYellow);
    });
}

// True when the bookmark is gone; False (logged) when the delete failed.
bool ctlV10QAReview::DeleteBookmark(const QString& name) {
    Procedure proc = handler(QStringLiteral("DeleteBookmark"));
    bool done = false;
    proc.logged([&] {
        proc.step();
        word::Document& doc = need(m_host.CurrentDoc());
        if (doc.Bookmarks().Exists(name)) {
            traceLine(proc, QStringLiteral("Deleting bookmark: ") + name);
            DeleteBracketedEntry(doc, name);
        }
        // Also reached when the document has no such bookmark, so deleting a missing entry reports
        // true. An error thrown above skips this line and leaves false.
        done = true;
    });
    return done;
}

// A failed delete ends the update: creating the entry again would leave two of it.
void ctlV10QAReview::UpdateBookmark(const QString& name, const QString& text, bool isPendingReason) {
    Procedure proc = handler(QStringLiteral("UpdateBookmark"));
    proc.logged([&] {
        proc.step();
        // An update never adds an entry: a name the document does not hold ends it here, before
        // anything is selected or deleted.
        if (!need(m_host.CurrentDoc()).Bookmarks().Exists(name)) return;
        SelectBookmark(name);
        if (!DeleteBookmark(name)) return;
        CreateBookmark(name, text, isPendingReason);
        SelectBookmark(name);
        // SelectBookmark finishes by firing SetGridFocusEvent, whose subscribers may move the
        // focus, so the framer is asked for it once more at the end.
        m_host.SetFramerFocus();
    });
}

void ctlV10QAReview::ResolveBookmark(const QString& name, bool resolve) {
    Procedure proc = handler(QStringLiteral("ResolveBookmark"));
    proc.logged([&] {
        proc.step();
        word::Document& doc = need(m_host.CurrentDoc());
        if (!doc.Bookmarks().Exists(name)) return;
        traceLine(proc, QStringLiteral("Resolving bookmark: ") + name + QStringLiteral(" Resolve: ") +
                            (resolve ? QStringLiteral("True") : QStringLiteral("False")));
        // Resolving keeps the entry and its bookmark in the text and only strikes it through; the
        // same call with false takes the line off again.
        doc.Bookmarks().Item(name)->Range()->Font()->SetStrikeThrough(resolve);
    });
}

void ctlV10QAReview::ReplaceOrginalWithCorrected(const QString& sCorrection) {
    Procedure proc(editor::editorContext(), QStringLiteral("ctlV10QAReview.ReplaceOrginalWithCorrected"));
    proc.topLevel([&] {
        proc.step();
        // Works on the selection as it stands when the pick arrives; it looks up no bookmark, so
        // the right words must already be selected.
        need(m_host.CurrentDoc()).Application().Selection().SetText(sCorrection);
    });
}

void ctlV10QAReview::DocumentIsGraded(bool isGraded) {
    Procedure proc = handler(QStringLiteral("m_v10MTReviewGridCtl_DocumentIsGraded"));
    proc.logged([&] {
        proc.step();
        // The comparison and the && bind before the ?:. In mode 3 outside correction mode, a grid
        // reporting true is still recorded as false; in mode 3 while correcting, or in another
        // mode such as 2, the grid's value goes through unchanged.
        const bool recorded = m_host.StateWorkQueueMode() == kRDR && !InRDRCorrectionMode() ? false : isGraded;
        m_host.UpdateIsVersionGraded(recorded);
    });
}

void ctlV10QAReview::ReviseScore() {
    Procedure proc = handler(QStringLiteral("m_v10MTReviewGridCtl_ReviseScore"));
    proc.logged([&] {
        modAppTrace::GlobalSummaryLog(proc.source(),
                                      QStringLiteral("The QA Header control is switching to RDR correction mode."));
        proc.step();
        for (qint32 tool : {150, 145, 148, 153, 155}) m_host.SetToolVisible(tool, true);
        m_host.SetToolVisible(174, false);
        // The tools are switched before the grid leaves its bookmark cell; an error while
        // switching them would keep this call from running.
        mtGrid("ReviseScore").LeaveBookmarkCell();
    });
}

void ctlV10QAReview::setActiveGrid(qint32 newActiveGrid) {
    Procedure proc(QStringLiteral("ctlV10QAReview.ActiveGrid"));
    proc.inner([&] {
        // Asking for the grid that is already active ends here, so the host is not queried and the
        // visible flags stay as they are.
        if (newActiveGrid == ActiveGrid()) return;
        if (newActiveGrid != kMTReviewGrid) {
            if (m_host.PendingReasonInterface() != kV10Interface) return;
        } else {
            // Mode 0 refuses the MT grid, mode 1 allows it only if the host is enabled for MT
            // review, and another mode, say 3, is let through without that question. A refusal is
            // silent, so a caller that needs to know must read ActiveGrid afterwards.
            const qint32 mode = m_host.WorkQueueMode();
            if (mode == 0 || (mode == 1 && !m_host.EnabledForMTReview())) return;
        }
        // The store comes first because the next statement picks the flag by the grid that is
        // active now. That flag is only ever raised here; switching to the other grid does not
        // lower it.
        SetActiveGrid(newActiveGrid);
        (ActiveGrid() != kMTReviewGrid ? m_bPendingReasonGridVisible : m_bMTReviewGridVisible) = true;
    });
}

bool ctlV10QAReview::MTReviewGridVisible() { return m_bMTReviewGridVisible; }
bool ctlV10QAReview::PendingReasonGridVisible() { return m_bPendingReasonGridVisible; }

void ctlV10QAReview::MoveFromBookMarkCell() {
    Procedure proc = handler(QStringLiteral("MoveFromBookMarkCell"));
    proc.logged([&] {
        if (ActiveGrid() == kMTReviewGrid) mtGrid("MoveFromBookMarkCell").LeaveBookmarkCell();
        else prGrid("MoveFromBookMarkCell").LeaveBookmarkCell();
    });
}

bool ctlV10QAReview::AllowRDRCorrection() {
    Procedure proc = handler(QStringLiteral("AllowRDRCorrection"));
    return proc.logged([&] { return mtGrid("AllowRDRCorrection").AllowsRdrCorrection(); });
}

void ctlV10QAReview::SetActiveGridFocus(qint32 newActiveGrid) {
    Procedure proc = handler(QStringLiteral("SetActiveGridFocus"));
    proc.logged([&] {
        // The change may be refused, so the widget is chosen from ActiveGrid afterwards and not
        // from the argument: after a refusal the focus goes to the grid that stayed active.
        setActiveGrid(newActiveGrid);
        (ActiveGrid() != kMTReviewGrid ? m_prGridVB : m_mtGridVB)->widget()->setFocus();
    });
}

void ctlV10QAReview::RemoveNewMTRCEntriesFromGridAndDoc() {
    Procedure proc = handler(QStringLiteral("RemoveNewMTRCEntriesFromGridAndDoc"));
    proc.logged([&] { mtGrid("RemoveNewEntries").RemoveNewEntries(); });
}

void ctlV10QAReview::DisableNewModificationsToMTRCGrid() {
    Procedure proc = handler(QStringLiteral("DisableNewModificationsToMTRCGrid"));
    proc.logged([&] { mtGrid("DisableNewModifications").DisableNewModifications(); });
}

QString ctlV10QAReview::PendingReasonXMLFile() {
    Procedure proc(QStringLiteral("ctlV10QAReview.PendingReasonXMLFile"));
    return proc.inner([&] { return prGrid("PendingReasonXMLFile").PendingReasonXMLFile(); });
}

void ctlV10QAReview::setPendingReasonXMLFile(const QString& sFile) {
    Procedure proc(QStringLiteral("ctlV10QAReview.PendingReasonXMLFile"));
    proc.inner([&] { prGrid("PendingReasonXMLFile").setPendingReasonXMLFile(sFile); });
}

// While this is on, RowFocus drops the grids' row events. It holds until a call with false, so a
// caller that turns it on must turn it off again.
void ctlV10QAReview::setIgnoreRowFocus(bool bIgnore) { m_bIgnoreRowFocus = bIgnore; }

void ctlV10QAReview::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    Procedure proc = handler(QStringLiteral("UserControl_GotFocus"));
    proc.logged([&] {
        QWidget* grid = (ActiveGrid() != kMTReviewGrid ? m_prGridVB : m_mtGridVB)->widget();
        // The control passes its focus on to the active grid; when that grid is hidden, the focus
        // stays on the control itself.
        if (grid->isVisible()) grid->setFocus();
    });
}

void ctlV10QAReview::UserControl_KeyDown(qint16 nKeyCode, qint16 nShift) {
    Procedure proc = handler(QStringLiteral("UserControl_KeyDown"));
    proc.logged([&] {
        // Keys the host does not know as shortcuts end here untraced.
        if (!m_host.isShortCut(nKeyCode, nShift)) return;
        traceLine(proc, QStringLiteral("Handling shortcut: ") + QChar(nKeyCode));
        m_host.HandleShortCut(nKeyCode, nShift);
    });
}

}  // namespace qareview
