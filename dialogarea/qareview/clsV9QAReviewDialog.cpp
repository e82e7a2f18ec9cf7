// The version-9 QA review dialog: the control, the toolbar's review tools, the picker.
#include "clsV9QAReviewDialog.h"

#include "ctlV9QAReview.h"
#include "components/enums/InterfaceEnums.h"
#include "dialogarea/HeaderFieldOps.h"
#include "dialogarea/clsContainerForm.h"
#include "dialogarea/modCaseHeader.h"
#include "platform/forms/Control.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/editorutil/EditorWindowUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace qareview {

namespace {
// Height given to the picker window when ShowSmartComboBox places it; the width comes from the
// picker itself.
constexpr qint32 kPickerHeight = 18;
// Toolbar tools by identifier.
constexpr qint32 kMoveToQAReview = 37, kPendingReasons = 132, kMTReview = 146, kAddInTextError = 145,
                 kAddErrorInGrid = 148, kAddCommentToLast = 150, kNextRevision = 151, kPreviousRevision = 152,
                 kUndoRevision = 153;
}  // namespace

// Builds the control in a fixed order: register its type, let the host form create it by name,
// take the typed pointer from its wrapper, then connect the events. This class keeps plain
// pointers to the wrapper and the control and does not delete them.
clsV9QAReviewDialog::clsV9QAReviewDialog(V9ReviewState& state, V9ReviewHost& host, std::unique_ptr<DialogImpl> objIDialogImpl)
    : m_state(state), m_host(host), m_objIDialogImpl(std::move(objIDialogImpl)) {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.Class_Initialize"));
    proc.inner([&] {
        proc.step();
        dialogarea::clsContainerForm* container = modCaseHeader::ContainerForm();
        // Tested before anything is added, so a missing container or implementation leaves no
        // half-connected control on the form.
        if (!container || !m_objIDialogImpl) rt::raise(rt::err::ObjectNotSet);
        // Has to come before Add, which finds the control's type by this identifier.
        registerV9ReviewControl(m_state, m_host);
        const QString sClass = QString::fromLatin1(ctlV9QAReview::kClassName);
        // The control is named after the part of the identifier behind its last dot, so
        // "Lib.ctlGrid" would be named "ctlGrid".
        m_objExtender = &container->Form().Add(sClass, sClass.section(QLatin1Char('.'), -1));
        // Kept hidden until Show asks the control to display itself.
        m_objExtender->widget()->setVisible(false);
        m_objV9QAReviewDialog = m_objExtender->as<ctlV9QAReview>();
        // The other methods use this pointer without a test, so a null one has to stop the
        // construction here.
        if (!m_objV9QAReviewDialog) rt::raise(rt::err::ObjectNotSet);
        proc.step();
        // Needs m_objExtender, because the implementation is given the control's widget.
        ResetIDialogImpl();
        m_events.push_back(m_objV9QAReviewDialog->SetGridFocus.subscribe([this] { m_objV9QAReviewDialog_SetGridFocus(); }));
        m_events.push_back(m_objIDialogImpl->Enabled.subscribe([this](bool bEnabled) {
            Procedure handler(QStringLiteral("clsV9QAReviewDialog.m_objIDialogImpl_Enabled"));
            // Qt passes the disabled state on to child widgets, so the grid inside the control is
            // switched with it.
            handler.logged([&] { m_objExtender->widget()->setEnabled(bEnabled); });
        }));
        m_events.push_back(m_objIDialogImpl->HideDialog.subscribe([this] {
            Procedure handler(QStringLiteral("clsV9QAReviewDialog.m_objIDialogImpl_HideDialog"));
            handler.logged([&] { m_objV9QAReviewDialog->Hide(); });
        }));
        m_events.push_back(m_objIDialogImpl->SetFocus.subscribe([this] {
            Procedure handler(QStringLiteral("clsV9QAReviewDialog.m_objIDialogImpl_SetFocus"));
            // The control names its grid as focus proxy, so giving the focus to the outer widget
            // puts the keyboard in the grid.
            handler.logged([&] { m_objExtender->widget()->setFocus(); });
        }));
    });
}

// The handlers capture this object and use its members. Both sets of subscriptions are dropped
// here, while the picker, the implementation and the pointers are still there.
clsV9QAReviewDialog::~clsV9QAReviewDialog() {
    m_criteriaEvent = {};
    m_events.clear();
}

// Gives the implementation the dialog type and the widget it stands for. Runs once in the
// constructor and again at each InitDisplay.
void clsV9QAReviewDialog::ResetIDialogImpl() {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.ResetIDialogImpl"));
    proc.inner([&] { m_objIDialogImpl->Reset(dialogtype::V9QAReview, m_objExtender->widget()); });
}

void clsV9QAReviewDialog::Init(const QString& sGradingCriteriaFile) {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.Init"));
    proc.logged([&] {
        proc.step();
        // The size has to be right before the control's own Init, which works out the grid's width
        // from the control's width at that moment.
        modCaseHeader::SizeControlToForm(*m_objExtender);
        m_objV9QAReviewDialog->Init(sGradingCriteriaFile);
        proc.step();
        // Both tools start hidden whatever the mode. The cases below show the MT review tool
        // again; the pending-reason tool stays hidden in this dialog.
        m_host.SetToolVisible(kMTReview, false);
        m_host.SetToolVisible(kPendingReasons, false);
        proc.step();
        switch (m_host.WorkQueueMode()) {
        case WorkQueueModeType::MTReviewOriginal:
        case WorkQueueModeType::MTReviewCurrent:
            InitSmartComboBox(sGradingCriteriaFile);
            m_host.SetToolVisible(kMoveToQAReview, false);
            m_host.SetToolVisible(kMTReview, true);
            break;
        // This mode has a picker too, but hides the seven tools that move the dictation, add
        // errors or comments, or step through revisions.
        case WorkQueueModeType::RDR:
            InitSmartComboBox(sGradingCriteriaFile);
            for (qint32 tool : {kMoveToQAReview, kAddCommentToLast, kAddInTextError, kAddErrorInGrid, kNextRevision,
                                kPreviousRevision, kUndoRevision})
                m_host.SetToolVisible(tool, false);
            m_host.SetToolVisible(kMTReview, true);
            break;
        // Other modes create no picker here, and ShowSmartComboBox raises ObjectNotSet while there
        // is none.
        default: break;
        }
    });
}

// The grid is set up for the current dictation first; then the implementation is reset to this
// dialog's type and widget.
void clsV9QAReviewDialog::InitDisplay() {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.InitDisplay"));
    proc.inner([&] {
        m_objV9QAReviewDialog->InitGrid();
        ResetIDialogImpl();
    });
}

void clsV9QAReviewDialog::Show() {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.Show"));
    proc.inner([&] { m_objV9QAReviewDialog->Display(); });
}

void clsV9QAReviewDialog::InitSmartComboBox(const QString& sGradingCriteriaFile) {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.InitSmartComboBox"));
    proc.logged([&] {
        proc.step();
        // Init can run more than once. The old subscription goes first, because the next
        // assignment destroys the picker it belongs to.
        m_criteriaEvent = {};
        m_frmCriteria = m_host.NewSmartCombobox();
        if (!m_frmCriteria) rt::raise(rt::err::ObjectNotSet);
        m_criteriaEvent = m_frmCriteria->criteriaSelected.subscribe(
            [this](const QString& description) { m_frmCriteria_criteriaSelected(description); });
        proc.step();
        m_frmCriteria->InitGradingCriteria(sGradingCriteriaFile);
        m_frmCriteria->setEnhancedMode(false);
        m_frmCriteria->LoadCriteriaList();
    });
}

void clsV9QAReviewDialog::ShowSmartComboBox() {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.ShowComoboBox"));
    proc.logged([&] {
        proc.step();
        const auto doc = m_host.CurrentDoc();
        // Covers both a missing document and a mode without a picker; nothing has been moved or
        // shown at this point.
        if (!doc || !m_frmCriteria) rt::raise(rt::err::ObjectNotSet);
        qint32 left = 0, top = 0, width = 0, height = 0;
        // Fills in the place and size of the selection. The picker's top is top + height: a
        // selection at 300 that is 20 high puts the picker at 320, with the same left edge.
        doc->ActiveWindow()->GetPoint(left, top, width, height, doc->Application().Selection().Range());
        proc.step();
        // Without the topmost flag the document window could cover the picker.
        ModWindowUtils::SetTopMost(m_frmCriteria->WindowHandle(), true);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Displaying SmartCombobox ") + QString::number(m_frmCriteria->FormHeight()) +
                                                    QStringLiteral("/") + QString::number(m_frmCriteria->FormWidth()));
        proc.step();
        // Just under the selected line.
        ModWindowUtils::MoveWindowToScreenCoordinates(m_frmCriteria->WindowHandle(), top + height, left,
                                                      m_frmCriteria->FormWidth(), kPickerHeight, false);
        // Clears the filter left from the last time, so the list does not open narrowed to an
        // earlier search.
        m_frmCriteria->SetFilterText(QString());
        // Must be noted before ShowList, since showing the list can take the keyboard away from
        // where it was.
        m_pickSide.remember(*m_objV9QAReviewDialog);
        m_frmCriteria->ShowList();
    });
}

void clsV9QAReviewDialog::m_frmCriteria_criteriaSelected(const QString& description) {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.m_frmCriteria_criteriaSelected"));
    proc.logged([&] {
        // The row is added before the dialog is shown, so the grid already holds the picked
        // criterion when it appears.
        m_objV9QAReviewDialog->AddGridRowFromComboboxSelection(description);
        proc.step();
        m_host.ShowDialog(dialogtype::V9QAReview, true, QString());
        // Comes last because showing the dialog can move the focus; the place remembered in
        // ShowSmartComboBox has the final word.
        m_pickSide.giveBack();
    });
}

// Answers the control's request for the keyboard after it has worked in the document or selected a
// row. The control cannot do this through its wrapper itself, so it fires an event.
void clsV9QAReviewDialog::m_objV9QAReviewDialog_SetGridFocus() {
    Procedure proc(QStringLiteral("m_objV9QAReviewDialog_SetGridFocus"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("begin setting focus to grid"));
        m_objExtender->widget()->setFocus();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("done setting focus to grid"));
    });
}

void clsV9QAReviewDialog::SelectEmptyRow() {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.SelectEmptyRow"));
    proc.logged([&] { m_objV9QAReviewDialog->SelectEmptyRow(); });
}

void clsV9QAReviewDialog::SelectLatestComment() {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.SelectLatestComment"));
    proc.logged([&] { m_objV9QAReviewDialog->SelectLatestComment(); });
}

void clsV9QAReviewDialog::MoveFromBookMarkCell() {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.MoveFromBookMarkCell"));
    proc.logged([&] { m_objV9QAReviewDialog->MoveFromBookMarkCell(); });
}

bool clsV9QAReviewDialog::GridIsEmpty() {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.GridIsEmpty"));
    return proc.logged([&] { return m_objV9QAReviewDialog->GridIsEmpty(); });
}

void clsV9QAReviewDialog::SaveXML() {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.SaveXML"));
    proc.logged([&] { m_objV9QAReviewDialog->SaveXML(); });
}

void clsV9QAReviewDialog::LoadXML() {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.LoadXML"));
    proc.logged([&] { m_objV9QAReviewDialog->LoadXML(); });
}

dialogarea::IDialogImpl& clsV9QAReviewDialog::Implementation() {
    Procedure proc(QStringLiteral("clsV9QAReviewDialog.IDialog_Implementation"));
    // The return type is spelled out to keep this a reference; a deduced one would return the
    // object by value. Ownership stays with this dialog.
    return proc.inner([&]() -> dialogarea::IDialogImpl& { return *m_objIDialogImpl; });
}

}  // namespace qareview
