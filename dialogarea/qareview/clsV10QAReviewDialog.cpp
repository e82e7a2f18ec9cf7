/*
 * Most methods here run one call on the review control through forward, which logs a failure and
 * hands back a fallback. The constructor builds the control, its extender and the shared dialog
 * state, then subscribes to their events. InitMTReview and InitPendingReasons each create one
 * picker and must run before that picker can be shown. A pick then travels from ShowComboBox,
 * which remembers the keyboard's side, through the picker's event to Picked, which adds the row,
 * shows the dialog and returns the focus. Event handlers capture this, so subscriptions are
 * dropped before what they use.
 */
#include "clsV10QAReviewDialog.h"
#include "ReviewHelp.h"

#include "dialogarea/EditorFace.h"
#include "platform/forms/Control.h"
#include "platform/forms/bridge/ReviewCriteriaPicker.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "ReviewWordOps.h"
#include "shared/editorutil/EditorWindowUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using forms::bridge::ReviewCriteriaPicker;
using trace::Procedure;

namespace qareview {
namespace {

// Init compares the host's PendingReasonInterface with this; with another value tool 132 is hidden
// whatever the mode.
constexpr qint32 kV10Interface = 2;
// The enhanced height is used twice in ShowComboBox, as the window's height and as the distance it
// is lifted above the selection. Both uses must stay equal, or the picker would overlap the
// selection or leave a gap.
constexpr qint32 kPlainPickerHeight = 18, kEnhancedPickerHeight = 190;

QString source(const char* name) { return QStringLiteral("clsV10QAReviewDialog.") + QLatin1String(name); }

void traceLine(const Procedure& proc, const char* message) {
    modAppTrace::GlobalTrace(proc.source(), QString::fromLatin1(message));
}

// Traces "Initialization started." and "finished." around a set-up.
struct Initialization {
    explicit Initialization(const Procedure& p) : proc(p) { traceLine(proc, "Initialization started."); }
    // Runs on every way out of the scope, an exception included, so the "finished" line does not
    // prove that the set-up succeeded.
    ~Initialization() { traceLine(proc, "Initialization finished."); }
    // Only a reference, so the Procedure must be declared before the Initialization; locals are
    // destroyed in reverse order and the last trace still finds it.
    const Procedure& proc;
};

}  // namespace

// The result starts as the fallback and is replaced only when the call returns, so a failure that
// is logged leaves the fallback in place. R cannot be void because the result is stored; commands
// without a result therefore use the comma operator to yield a dummy true, which their callers
// drop.
template <class R, class F>
R clsV10QAReviewDialog::forward(const char* name, R fallback, F&& call) {
    Procedure proc(dialogarea::areaContext(), source(name));
    R result = fallback;
    proc.logged([&] { result = call(); });
    return result;
}

clsV10QAReviewDialog::clsV10QAReviewDialog(V10DialogHost& host, CurrentHeaderSource currentHeader) : m_host(host) {
    Procedure proc(dialogarea::areaContext(), source("Class_Initialize"));
    Initialization init(proc);
    proc.inner([&] {
        // The host form is passed as the parent, so a form that closes first deletes the control
        // and the QPointer turns null.
        m_v10QAReviewCtl = new ctlV10QAReview(m_host, &m_host.HostForm());
        m_extender = std::make_unique<forms::Control>(QStringLiteral("ctlV10QAReview"),
                                                      QStringLiteral("QuillonMT.ctlV10QAReview"), m_v10QAReviewCtl);
        m_objIDialogImpl = std::make_unique<clsIDialogImpl>(std::move(currentHeader));
        // Must follow the creation of both the extender and the state object, since it stores the
        // one in the other. Until then the position methods would raise.
        ResetIDialogImpl();
        m_subscriptions.push_back(m_v10QAReviewCtl->SetGridFocusEvent.subscribe([this] {
            forward("m_v10QAReviewCtl_SetGridFocus", true, [&] { return m_v10QAReviewCtl->SetGridFocus(), true; });
        }));
        // The handler gets the flag by reference, as the event allows changes, but only reads it
        // here.
        m_subscriptions.push_back(m_objIDialogImpl->Enabled.subscribe([this](bool& b) {
            forward("m_objIDialogImpl_Enabled", true, [&] { return m_extender->widget()->setEnabled(b), true; });
        }));
        m_subscriptions.push_back(m_objIDialogImpl->HideDialog.subscribe([this] {
            forward("m_objIDialogImpl_HideDialog", true, [&] { return m_v10QAReviewCtl->Hide(), true; });
        }));
        // Written out instead of using forward for the sake of the entry and exit lines. The
        // failure ends in logged, so "Exiting sub." is traced after a failed setFocus too.
        m_subscriptions.push_back(m_objIDialogImpl->SetFocus.subscribe([this] {
            Procedure focus(dialogarea::areaContext(), source("m_objIDialogImpl_SetFocus"));
            traceLine(focus, "Entering sub.");
            focus.logged([&] { m_extender->widget()->setFocus(); });
            traceLine(focus, "Exiting sub.");
        }));
    });
}

// Subscriptions go first so that nothing raised while the control is being deleted can call back
// into this dialog. If the host form has already deleted the control, the QPointer is null and the
// delete does nothing.
clsV10QAReviewDialog::~clsV10QAReviewDialog() {
    m_subscriptions.clear();
    m_prPickerSubscriptions.clear();
    m_mtPickerSubscriptions.clear();
    delete m_v10QAReviewCtl.data();
}

// Runs at construction and again at the end of each InitDisplay, with the same type and extender,
// so the shared state starts afresh for each display.
void clsV10QAReviewDialog::ResetIDialogImpl() {
    Procedure proc(source("ResetIDialogImpl"));
    proc.inner([&] { m_objIDialogImpl->Reset(kDialogType, m_extender.get()); });
}

// Touches only the tools listed, in order; a tool left out keeps the state it had. That matters
// when Init is read: a mode that does not name a tool does not hide it.
void clsV10QAReviewDialog::SetTools(std::initializer_list<std::pair<qint32, bool>> tools) {
    for (const auto& [tool, visible] : tools) m_host.SetToolVisible(tool, visible);
}

// Places the control, then sets the tools in two steps: tool 146 and its companions by work queue
// mode, then tool 132 and its companions by mode and pending reason interface. Errors are logged
// here, so a failure part way leaves the later tools as they were.
void clsV10QAReviewDialog::Init(const QString& sLoggedInUser) {
    Procedure proc(dialogarea::areaContext(), source("Init"));
    Initialization init(proc);
    proc.logged([&] {
        proc.step();
        // Leaves 50 twips on each side: a host form 12000 wide gives a control 11900 wide starting
        // at 50. The height is kept. This comes before the control's own Init, which receives the
        // extender already placed.
        m_extender->setGeometry(50, 50, m_host.HostFormWidth() - 100, m_extender->Height());
        m_v10QAReviewCtl->Init(sLoggedInUser, m_extender.get());
        proc.step();
        // Hidden in every mode; InitDisplay decides about 174 again for the current record.
        SetTools({{37, false}, {174, false}});
        // Read once, so both switches below work on the same mode.
        const qint32 mode = m_host.WorkQueueMode();
        switch (mode) {
        // Only in mode 1 does tool 146 depend on the host's permission; modes 2, 3 and 4 show it
        // outright and the rest, 0 included, hide it.
        case 1: SetTools({{146, m_host.EnabledForMTReview()}}); break;
        case 2:
        case 4: SetTools({{146, true}, {159, false}, {158, false}}); break;
        case 3:
            SetTools({{146, true}, {150, false}, {145, false}, {148, false}, {153, false}, {155, false}, {159, false},
                      {158, false}});
            break;
        default: SetTools({{146, false}});
        }
        // Leaves the lambda, so the second switch runs only for the version-10 interface. In mode
        // 1 with interface 2, for example, 132 is shown and 166 hidden; with interface 1, 132 is
        // hidden and 166 is not touched.
        if (m_host.PendingReasonInterface() != kV10Interface) return SetTools({{132, false}});
        switch (mode) {
        case 0: SetTools({{132, true}, {168, false}, {169, false}, {170, false}, {173, false}, {166, false}}); break;
        case 1: SetTools({{132, true}, {166, false}}); break;
        case 3:
            SetTools({{132, true}, {163, false}, {160, false}, {161, false}, {170, false}, {173, false}, {167, false}});
            break;
        // Modes 2 and 4 land here, so 132 stays hidden for them even with the version-10
        // interface.
        default: SetTools({{132, false}});
        }
    });
}

// Fills the grid and builds a new picker from the same criteria file. It may be called again: the
// earlier picker and its subscription are replaced, so one pick still adds one row.
void clsV10QAReviewDialog::InitPendingReasons(const QString& sCriteriaFile) {
    Procedure proc(dialogarea::areaContext(), source("InitPendingReasons"));
    Initialization init(proc);
    proc.logged([&] {
        m_v10QAReviewCtl->InitPendingReasonGrid(sCriteriaFile);
        proc.step();
        // Cleared before the assignment below destroys the old picker they belong to.
        m_prPickerSubscriptions.clear();
        m_frmPendingReasonSmartComboBox = std::make_unique<ReviewCriteriaPicker>();
        auto& picker = *m_frmPendingReasonSmartComboBox;
        picker.InitCriteria(sCriteriaFile, ReviewCriteriaPicker::kPendingReasons);
        BindReviewHelp(picker);
        // This picker is always plain, so its list is loaded here without asking the host's
        // enhanced setting.
        picker.setEnhancedMode(false);
        picker.LoadCriteriaList();
        m_prPickerSubscriptions.push_back(picker.criteriaSelected.subscribe([this](const QString& d) {
            Picked("m_frmPendingReasonSmartComboBox_criteriaSelected", [&] {
                // The event hands over a const string; the control gets a local copy, so nothing
                // it does to the text reaches the picker.
                QString description = d;
                m_v10QAReviewCtl->AddPRGridRowFromComboboxSelection(description);
            });
        }));
    });
}

// Works as InitPendingReasons does, but subscribes to two events, since this picker has a plain
// and an enhanced mode. Both end in the same control method.
void clsV10QAReviewDialog::InitMTReview(const QString& sCriteriaFile) {
    Procedure proc(dialogarea::areaContext(), source("InitMTReview"));
    Initialization init(proc);
    proc.logged([&] {
        m_v10QAReviewCtl->InitMTReviewGrid(sCriteriaFile);
        proc.step();
        m_mtPickerSubscriptions.clear();
        m_frmMTReviewEnhanced = std::make_unique<ReviewCriteriaPicker>();
        auto& picker = *m_frmMTReviewEnhanced;
        picker.InitCriteria(sCriteriaFile, ReviewCriteriaPicker::kMTReview);
        BindReviewHelp(picker);
        m_mtPickerSubscriptions.push_back(picker.criteriaSelected.subscribe([this](const QString& d) {
            Picked("m_frmMTReviewEnhanced_criteriaSelected", [&] {
                QString description = d;
                // A plain pick carries only a description, so the other three values are passed
                // empty; the enhanced event below supplies all four.
                m_v10QAReviewCtl->AddMTRCGridRowFromComboboxSelection(description, {}, {}, {});
            });
        }));
        m_mtPickerSubscriptions.push_back(picker.criteriaSelectedEnhanced.subscribe(
            [this](const QString& d, const QString& t, const QString& dictated, const QString& c) {
                Picked("m_frmMTReviewEnhanced_criteriaSelectedEnhanced", [&] {
                    QString description = d;
                    m_v10QAReviewCtl->AddMTRCGridRowFromComboboxSelection(description, t, dictated, c);
                });
            }));
        // Only the plain mode loads the criteria list here. ShowComboBox asks the setting again on
        // each showing.
        const bool enhanced = m_host.EnhancedInTextMTReviewInterface();
        picker.setEnhancedMode(enhanced);
        if (!enhanced) picker.LoadCriteriaList();
    });
}

// The row's failure is the control's to log; the dialog is shown again either way, and the
// keyboard stays on the side the reviewer picked from: the next key typed after a pick from
// the text goes on in the text, one after a pick from a grid in that grid.
void clsV10QAReviewDialog::Picked(const char* handler, const std::function<void()>& addRow) {
    Procedure proc(dialogarea::areaContext(), source(handler));
    proc.logged([&] {
        addRow();
        m_host.ShowDialog(kDialogType, true, QString());
        // The focus is settled last, after ShowDialog, so that the remembered side decides where
        // the keyboard ends up. The side is the one ShowComboBox stored just before the picker
        // appeared.
        if (m_pickSide.fromTheText()) m_host.SetFramerFocus();
        else m_pickSide.giveBack();
    });
}

// Decides about tool 174, then prepares the control and resets the shared state. It runs under
// inner, unlike Init, so an error reaches the caller and the steps after it are skipped.
void clsV10QAReviewDialog::InitDisplay() {
    Procedure proc(dialogarea::areaContext(), source("InitDisplay"));
    Initialization init(proc);
    proc.inner([&] {
        proc.step();
        // Hidden first, so every path that does not meet all the conditions below, the raised
        // error included, leaves it hidden.
        m_host.SetToolVisible(174, false);
        if (m_host.WorkQueueMode() == 3) {
            const std::optional<ReviewRecord> record = m_host.CurrentUtteranceInfo();
            if (!record) rt::raise(rt::err::ObjectNotSet, QStringLiteral("CurrentUtteranceInfo missing"));
            // In mode 3 all four must hold: the names differ, both host permissions are given and
            // the record carries its own. If the uploader's name equals the transcriptionist's,
            // 174 stays hidden whatever the permissions are.
            if (record->DocumentUploadFullName != m_host.TranscriptionistName() && m_host.EnabledForMTReview() &&
                m_host.CanViewOtherMTReviews() && record->HasMTReviewSGPermission)
                m_host.SetToolVisible(174, true);
        }
        proc.step();
        m_v10QAReviewCtl->InitDisplay();
        ResetIDialogImpl();
    });
}

// Lets a failure of Display out to the caller, in which case the "Exiting sub." line is not
// written.
void clsV10QAReviewDialog::Show(bool bSetFocus) {
    Procedure proc(dialogarea::areaContext(), source("Show"));
    traceLine(proc, "Entering sub.");
    proc.inner([&] { m_v10QAReviewCtl->Display(bSetFocus); });
    traceLine(proc, "Exiting sub.");
}

// The error ShowComboBox raises for a missing picker passes through its inner block and ends in
// forward, so the caller sees no failure.
void clsV10QAReviewDialog::ShowMTReviewSmartComboBox() {
    forward("ShowMTReviewSmartComboBox", true, [&] { return ShowComboBox(m_frmMTReviewEnhanced.get(), true), true; });
}

void clsV10QAReviewDialog::ShowPendingReasonSmartComboBox() {
    forward("ShowPendingReasonSmartComboBox", true,
            [&] { return ShowComboBox(m_frmPendingReasonSmartComboBox.get(), false), true; });
}

// Sets the picker's mode, places it at the selection, fills its filter, remembers the keyboard's
// side and only then shows it. The mode comes first because it decides both the placing and which
// list is shown.
void clsV10QAReviewDialog::ShowComboBox(ReviewCriteriaPicker* picker, bool bMTReview) {
    Procedure proc(source("ShowComoboBox"));
    proc.inner([&] {
        word::Document& doc = need(m_host.CurrentDoc());
        // The pointer is null until the matching Init method has created the picker.
        if (!picker) rt::raise(rt::err::ObjectNotSet, QStringLiteral("No criteria were delivered for this picker."));
        qint32 left = 0, top = 0, width = 0, height = 0;
        m_host.SelectionRectangle(left, top, width, height);
        // Only the MT review picker starts with the selected text as its filter; the pending
        // reason picker starts with an empty one.
        const QString selected = bMTReview ? doc.Application().Selection().Text() : QString();
        const bool enhanced = bMTReview && m_host.EnhancedInTextMTReviewInterface();
        picker->setEnhancedMode(enhanced);
        const win::HWND window = picker->WindowHandle();
        ModWindowUtils::SetTopMost(window, true);
        modAppTrace::GlobalTrace(proc.source(), (enhanced ? QStringLiteral("Displaying Enhanced MTReview ")
                                                          : QStringLiteral("Displaying SmartComboBox ")) +
                                                    QStringLiteral("%1/%2").arg(picker->FormHeight()).arg(picker->FormWidth()));
        // The vertical position goes before the horizontal one in the calls below. A selection at
        // top 300 and 20 high puts the picker at 320. The enhanced picker moves above when top is
        // not less than the window height: top 900 with height 800 gives 900 - 190 = 710. The
        // plain one goes below in either case.
        const qint32 below = top + height;
        if (enhanced)
            ModWindowUtils::MoveWindowToScreenCoordinates(
                window, top < m_host.ActiveWindowHeight() ? below : top - kEnhancedPickerHeight, left,
                picker->FormWidth(), kEnhancedPickerHeight, false);
        else
            ModWindowUtils::MoveWindowToScreenCoordinates(window, below, left, picker->FormWidth(), kPlainPickerHeight,
                                                          false);
        // Set on every showing, so the filter of an earlier one does not linger.
        picker->SetFilterText(selected);
        // Has to come before the picker is shown, because the picker may take the keyboard and the
        // side would then be lost.
        m_pickSide.remember(*m_v10QAReviewCtl);
        if (enhanced) picker->ShowEnhanced();
        else picker->ShowList();
    });
}

void clsV10QAReviewDialog::SaveMTReviewXML() {
    forward("SaveMTReviewXML", true, [&] { return m_v10QAReviewCtl->SaveMTReviewXML(), true; });
}
void clsV10QAReviewDialog::LoadMTReviewXML() {
    forward("LoadMTReviewXML", true, [&] { return m_v10QAReviewCtl->LoadMTReviewXML(), true; });
}
void clsV10QAReviewDialog::SavePendingReasonXML() {
    forward("SavePendingReasonXML", true, [&] { return m_v10QAReviewCtl->SavePendingReasonXML(), true; });
}
void clsV10QAReviewDialog::LoadPendingReasonXML(bool bIsNewlySplit) {
    forward("LoadPendingReasonXML", true, [&] { return m_v10QAReviewCtl->LoadPendingReasonXML(bIsNewlySplit), true; });
}

// Failure yields false, so a caller reads a check that failed as "not empty".
bool clsV10QAReviewDialog::MTReviewGridIsEmpty() {
    return forward("MTReviewGridIsEmpty", false, [&] { return m_v10QAReviewCtl->MTReviewGridIsEmpty(); });
}
bool clsV10QAReviewDialog::PendingReasonGridIsEmpty() {
    return forward("PendingReasonGridIsEmpty", false, [&] { return m_v10QAReviewCtl->PendingReasonGridIsEmpty(); });
}
// Here the same fallback reads as "no new items".
bool clsV10QAReviewDialog::MTReviewGridHasNewItems() {
    return forward("MTReviewGridHasNewItems", false, [&] { return m_v10QAReviewCtl->MTReviewGridHasNewItems(); });
}
bool clsV10QAReviewDialog::PendingReasonGridHasNewItems() {
    return forward("PendingReasonGridHasNewItems", false,
                   [&] { return m_v10QAReviewCtl->PendingReasonGridHasNewItems(); });
}
void clsV10QAReviewDialog::ResolveSelectedPendingReason(const QString& sBookmarkName) {
    forward("ResolveSelectedPendingReason", true,
            [&] { return m_v10QAReviewCtl->ResolveSelectedPendingReason(sBookmarkName), true; });
}
void clsV10QAReviewDialog::ReviseGradingScore() {
    forward("ReviseGradingScore", true, [&] { return m_v10QAReviewCtl->ReviseGradingScore(), true; });
}
void clsV10QAReviewDialog::SelectEmptyMTReviewRow() {
    forward("SelectEmptyMTReviewRow", true, [&] { return m_v10QAReviewCtl->SelectEmptyMTReviewRow(), true; });
}
void clsV10QAReviewDialog::SelectEmptyPendingReasonRow() {
    forward("SelectEmptyPendingReasonRow", true, [&] { return m_v10QAReviewCtl->SelectEmptyPendingReasonRow(), true; });
}
void clsV10QAReviewDialog::SelectLatestMTReviewComment() {
    forward("SelectLatestMTReviewComment", true, [&] { return m_v10QAReviewCtl->SelectLatestMTReviewComment(), true; });
}
void clsV10QAReviewDialog::SelectLatestPendingReasonComment() {
    forward("SelectLatestPendingReasonComment", true,
            [&] { return m_v10QAReviewCtl->SelectLatestPendingReasonComment(), true; });
}
// A failure counts as not being in the mode.
bool clsV10QAReviewDialog::InRDRCorrectionMode() {
    return forward("InRDRCorrectionMode", false, [&] { return m_v10QAReviewCtl->InRDRCorrectionMode(); });
}
void clsV10QAReviewDialog::Toggle100PercentGrade() {
    forward("Toggle100PercentGrade", true, [&] { return m_v10QAReviewCtl->Toggle100PercentGrade(), true; });
}
void clsV10QAReviewDialog::ToggleMTReviewDisplay(bool qaHeaderIsDisplayed) {
    forward("ToggleMTReviewDisplay", true,
            [&] { return m_v10QAReviewCtl->ToggleMTReviewDisplay(qaHeaderIsDisplayed), true; });
}
void clsV10QAReviewDialog::TogglePendingReasonDisplay(bool qaHeaderIsDisplayed) {
    forward("TogglePendingReasonDisplay", true,
            [&] { return m_v10QAReviewCtl->TogglePendingReasonDisplay(qaHeaderIsDisplayed), true; });
}
void clsV10QAReviewDialog::MoveFromBookMarkCell() {
    forward("MoveFromBookMarkCell", true, [&] { return m_v10QAReviewCtl->MoveFromBookMarkCell(), true; });
}
bool clsV10QAReviewDialog::MTReviewGridVisible() {
    return forward("MTReviewGridVisible", false, [&] { return m_v10QAReviewCtl->MTReviewGridVisible(); });
}
bool clsV10QAReviewDialog::PendingReasonGridVisible() {
    return forward("PendingReasonGridVisible", false, [&] { return m_v10QAReviewCtl->PendingReasonGridVisible(); });
}
bool clsV10QAReviewDialog::AllowRDRCorrection() {
    return forward("AllowRDRCorrection", false, [&] { return m_v10QAReviewCtl->AllowRDRCorrection(); });
}
// Calls the control's SetActiveGridFocus, whereas SetActiveGrid further down calls its plain
// setter.
void clsV10QAReviewDialog::SetActiveGridFocus(qint32 newActiveGrid) {
    forward("SetActiveGridFocus", true, [&] { return m_v10QAReviewCtl->SetActiveGridFocus(newActiveGrid), true; });
}
void clsV10QAReviewDialog::RemoveNewMTRCEntriesFromGridAndDoc() {
    forward("RemoveNewMTRCEntriesFromGridAndDoc", true,
            [&] { return m_v10QAReviewCtl->RemoveNewMTRCEntriesFromGridAndDoc(), true; });
}
void clsV10QAReviewDialog::DisableNewModificationsToMTRCGrid() {
    forward("DisableNewModificationsToMTRCGrid", true,
            [&] { return m_v10QAReviewCtl->DisableNewModificationsToMTRCGrid(), true; });
}
void clsV10QAReviewDialog::SetActiveGrid(qint32 newActiveGrid) {
    forward("SetActiveGrid", true, [&] { return m_v10QAReviewCtl->setActiveGrid(newActiveGrid), true; });
}
// The one query whose fallback is not false: on failure the caller is told the MT review grid, so
// it still gets a usable grid number.
qint32 clsV10QAReviewDialog::GetActiveGrid() {
    return forward("GetActiveGrid", kMTReviewGrid, [&] { return m_v10QAReviewCtl->ActiveGrid(); });
}
void clsV10QAReviewDialog::SetPendingReasonXMLFile(const QString& sFile) {
    forward("SetPendingReasonXMLFile", true, [&] { return m_v10QAReviewCtl->setPendingReasonXMLFile(sFile), true; });
}
// Logged as "IgnoreRowFocus", without the "set" of the method's name; search the trace for that.
void clsV10QAReviewDialog::setIgnoreRowFocus(bool bIgnore) {
    forward("IgnoreRowFocus", true, [&] { return m_v10QAReviewCtl->setIgnoreRowFocus(bIgnore), true; });
}

}  // namespace qareview
