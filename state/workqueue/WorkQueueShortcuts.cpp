// The window's Alt shortcuts and the legends of those its mode offers.
#include "frmQuillonClientManager.h"
#include "state/core/StateTrace.h"
#include "state/core/clsStateMain.h"

#include "platform/forms/Twips.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFont>
#include <QLabel>
#include <functional>

namespace QNMTState {

namespace {

constexpr qint32 kShift = 1, kCtrl = 2, kAlt = 4;

struct Legend {
    qint32 index;
    const char* text;
    double left, top, width;
};

struct Shortcut {
    qint32 key;
    // Which shift states the row takes; none for any.
    std::function<bool(qint32 shift)> shiftMatches;
    std::function<bool(frmQuillonClientManager&)> allowed;
    const char* summary;  // none: nothing is logged
    std::function<void(frmQuillonClientManager&)> run;
};

bool shifted(qint32 shift) { return (shift & kShift) != 0; }
bool unshifted(qint32 shift) { return (shift & kShift) == 0; }
bool writable(frmQuillonClientManager& w) { return !w.ReadOnly(); }
bool always(frmQuillonClientManager&) { return true; }

}  // namespace

void frmQuillonClientManager::MakeLegends() {
    static const std::array<std::vector<Legend>, 3> legends{{
        {{0, "Alt-v: View queue", 0, 30, 1950},
         {1, "Alt-d: Download and  lock", 1995, 30, 3030},
         {2, "Alt-Shift-D: Download (no lock)", 5070, 30, 2835},
         {8, "Alt-e: Go to Word", 7920, 30, 1900},
         {4, "Alt-o: Lock", 0, 360, 1950},
         {5, "Alt-Shift-O: Unlock", 1995, 375, 1950},
         {6, "Alt-q: Construct work queue", 3975, 375, 1950},
         {7, "Alt-w: Edit selected dictation", 5955, 375, 1950},
         {9, "Alt-r: Revise columns", 7920, 375, 1900}},
        {{17, "Alt-v: View queue", 0, 30, 1950}, {10, "Alt-e: Go to Word", 1995, 30, 1905}, {3, "Alt-r: Revise columns", 3930, 30, 1905}},
        {{20, "Alt-v: View queue", 0, 30, 1950},
         {19, "Alt-d: Download", 1995, 30, 1545},
         {12, "Alt-e: Go to Word", 3585, 30, 1905},
         {14, "Alt-q: Construct work queue", 5565, 30, 2580},
         {16, "Alt-Shift-%: Get Avg Score of Selected Docs", 0, 360, 3945},
         {13, "Alt-w: Edit selected dictation", 3975, 360, 1950},
         {11, "Alt-r: Revise columns", 5955, 360, 1905}},
    }};
    const std::array<forms::Control*, 3> frames{&Frame1, &Frame2, &Frame3};
    const std::array<double, 3> heights{690, 375, 690};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        frames[f]->setWidth(9885);
        frames[f]->setHeight(heights[f]);
        for (const Legend& legend : legends[f]) {
            // Controls of the form, so the screen's stretch widens them with their frame.
            forms::Control& control = Add(QStringLiteral("Label"), QStringLiteral("Label1_%1").arg(legend.index), frames[f]);
            control.setGeometry(legend.left, legend.top, legend.width, 315);
            control.setText(QLatin1String(legend.text));
            control.Tag = QStringLiteral("TTT");
            auto* label = control.as<QLabel>();
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            QFont font(QStringLiteral("Arial"));
            font.setPointSizeF(8.25);
            font.setBold(true);
            label->setFont(font);
        }
    }
}

void frmQuillonClientManager::Form_KeyDown(qint32& keyCode, qint32 shift) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.Form_KeyDown"));
    proc.logged([&] {
        if (shift & kAlt)
            HandleShortCut(keyCode, shift);
        else if (shift & kCtrl)
            trace2(proc.source(), QStringLiteral("User pressed Ctrl-") + QChar(keyCode));
    });
}

void frmQuillonClientManager::HandleShortCut(qint32 keyCode, qint32 shift) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.HandleShortCut"));
    proc.logged([&] {
        if (!m_rows.HaveSufficientMemory(0)) {
            modAppTrace::MsgBox(QStringLiteral("Your system does not currently have enough free memory available for Quillon MT "
                                               "to run reliably.  This action is temporarily disallowed.  Please close some of "
                                               "your open programs and try again."),
                                4096, {}, 3);
            return;
        }
        // Made once for every window there will be: each test reads the window it is given.
        static const std::vector<Shortcut> shortcuts{
            {'V', {}, always, "Initial Action: User pressed Alt-V in Workqueue dialog.  Refreshing workqueue",
             [](auto& w) { w.RefreshDisplay(); }},
            {'D', shifted, writable,
             "Initial Action: User pressed Alt-Shift-D in workqueue dialog. Downloading selections without lock.",
             [](auto& w) { w.DoDownload(LOCK_TYPE::LOCK_NONE); }},
            {'D', unshifted, writable, "Initial Action: User pressed Alt-D in workqueue dialog. Downloading selections with lock.",
             [](auto& w) { w.DoDownload(LOCK_TYPE::LOCK_HARD); }},
            {'O', shifted, writable, "Initial Action: User pressed Alt-Shift-o in workqueue dialog. Unlocking selections.",
             [](auto& w) { w.doSourceControlOperation(CONTROL_OPERATION::OP_UNCHECKOUT); }},
            {'O', unshifted,
             [](auto& w) { return !w.ReadOnly() && w.m_state.WorkQueueMode() != WorkQueueModeType::PendingListReview; },
             "Initial Action: User pressed Alt-o in workqueue dialog. Checking out selections.",
             [](auto& w) { w.doSourceControlOperation(CONTROL_OPERATION::OP_CHECKOUT); }},
            {'W', {}, writable, "Initial Action: User pressed Alt-W in workqueue dialog. Editing selected document.",
             [](auto& w) { w.DoEditSelected(); }},
            {'E', {}, always, "Initial Action: User pressed Alt-E in workqueue dialog. Return to Word window from grid.",
             [](auto& w) { w.DoReturnToEditor(); }},
            {'Q', {}, writable, "Initial Action: User pressed Alt-Q in workqueue dialog. Constructing workqueue.",
             [](auto& w) { w.ConstructWorkQueue(); }},
            {'R', {}, always, "Initial Action: User pressed Alt-R in workqueue dialog. Revising column layout.",
             [](auto& w) { w.ReviseColumns(); }},
            {'T', {}, [](auto& w) { return !w.SmartCombobox1.widget()->isHidden(); }, nullptr,
             [](auto& w) { w.SmartCombobox1.widget()->setFocus(); }},
            {'5', [](qint32 s) { return s == (kShift | kAlt); }, [](auto& w) { return w.m_state.WorkQueueMode() == WorkQueueModeType::RDR; },
             "Initial Action: User pressed Alt-Shift-% in the workqueue dialog.", [](auto& w) { w.RetrieveAverageScore(); }},
        };
        for (const Shortcut& shortcut : shortcuts) {
            if (shortcut.key != keyCode || (shortcut.shiftMatches && !shortcut.shiftMatches(shift))) continue;
            if (!shortcut.allowed(*this)) return;
            if (shortcut.summary) modAppTrace::GlobalSummaryLog(proc.source(), QLatin1String(shortcut.summary));
            shortcut.run(*this);
            return;
        }
        trace2(proc.source(), QStringLiteral("User pressed Alt-") + QChar(keyCode));
    });
}

}  // namespace QNMTState
