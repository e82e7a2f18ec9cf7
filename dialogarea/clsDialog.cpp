/*
 * Switches the header area between its dialogs and settles where the keyboard goes. Show is the
 * centre: it notes the keyboard's place, hides the current dialog, lets ShowInArea open the
 * requested one and record it through SetCurrentDialog, then reports the height to the controller
 * and leaves the focus to DetermineFocus. The current and previous dialogs are plain pointers into
 * dialogs owned by the manager. A review dialog is created late, by the first InitPendingCriteria
 * or InitMTReview; a request to show one before that is logged and opens nothing.
 */
#include "clsDialog.h"

#include "dialogarea/EditorFace.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QApplication>
#include <utility>

namespace dialogarea {

namespace {

using T = DIALOG_TYPE;
constexpr qint32 kShownTop = 50;
// Message box flags, one bit each: together 4096 + 4 + 256 = 4356, a system-modal Yes/No box whose
// default is the second button, No.
constexpr qint32 kSystemModal = 4096, kYesNo = 4, kDefaultButton2 = 256;

void dialogTrace(const trace::Procedure& proc, const QString& text) { modAppTrace::GlobalTrace(proc.source(), text); }

bool is(qint32 value, T type) { return value == qint32(type); }

// Wider than the test in ForceFocusOnWord: RDR counts here, so the header is disabled in RDR too,
// yet RDR does not send the focus to the document.
bool reviewMode(WorkQueueModeType mode) {
    return mode == WorkQueueModeType::MTReviewOriginal || mode == WorkQueueModeType::RDR ||
           mode == WorkQueueModeType::MTReviewCurrent;
}

rt::Error notSet() { return rt::Error(91, QStringLiteral("Object variable or With block variable not set")); }

// Turns a missing dialog into error 91 instead of a null dereference, so the callers get a
// reference they need not test.
template <class D>
D& existing(const std::unique_ptr<D>& dialog) {
    if (!dialog) throw notSet();
    return *dialog;
}

}  // namespace

clsDialog::clsDialog(DialogSet dialogs, DialogNeighbours neighbours, void* objHostForm)
    : m_dialogs(std::move(dialogs)), m_n(neighbours) {
    trace::Procedure proc(QStringLiteral("clsDialog.Class_Initialize"));
    proc.inner([&] {
        ContactDialog().InitParent(objHostForm);
        ContactDialogNet().InitParent(objHostForm);
    });
}

clsDialog::~clsDialog() = default;

ContactDialogLink& clsDialog::ContactDialog() const { return existing(m_dialogs.contact); }
ContactDialogLink& clsDialog::ContactDialogNet() const { return existing(m_dialogs.contactNet); }
HeaderDialogLink& clsDialog::HeaderDialog() const { return existing(m_dialogs.header); }
IDialog& clsDialog::SearchDialog() const { return existing(m_dialogs.search); }

WorkQueueModeType clsDialog::Mode() const { return m_n.settings.SessionSettings().WorkQueueMode(); }

HeaderInstance& clsDialog::CurrentHeader() const {
    HeaderInstance* form = HeaderDialog().CurrentHeader();
    if (!form) throw notSet();
    return *form;
}

void clsDialog::TearDown() {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialog.TearDown"));
    proc.logged([&] {
        dialogTrace(proc, QStringLiteral("Entering sub"));
        // These point into the dialogs released below. Clearing them first means that a call
        // arriving during the teardown, such as CurrentDialogType, finds no dialog instead of
        // reading freed memory.
        m_current = m_previous = nullptr;
        if (m_dialogs.header) m_dialogs.header->TearDown();
        m_dialogs.header.reset();
        if (m_dialogs.contact) m_dialogs.contact->TearDown();
        m_dialogs.contact.reset();
        m_dialogs.search.reset();
    });
}

void clsDialog::Hide(qint32 eDialogType) {
    trace::Procedure proc(QStringLiteral("clsDialog.Hide"));
    proc.inner([&] {
        // PreviousDialog is treated as the header here, whatever m_previous holds. Hide leaves
        // m_current as it is, so the hidden dialog still counts as the current one; types without
        // a branch do nothing.
        if (is(eDialogType, T::Header) || is(eDialogType, T::PreviousDialog)) CurrentHeader().Hide();
        else if (is(eDialogType, T::OnlineSearch)) SearchDialog().Implementation().Fire_HideDialog();
        else if (is(eDialogType, T::CCList)) ContactDialog().Implementation().Fire_HideDialog();
    });
}

void clsDialog::RefreshCurrentDialog(bool bSetFocus) {
    trace::Procedure proc(QStringLiteral("clsDialog.RefreshCurrentDialog"));
    proc.inner([&] {
        if (!m_current || !is(m_current->DialogType(), T::V10QAHeader)) return;
        dialogTrace(proc, QStringLiteral("Refreshing dialog.  Type: %1").arg(m_current->DialogType()));
        if (!m_v10Review) {
            modAppTrace::GlobalErrorsLog(QStringLiteral("clsDialog.Show"), kMissingV10, 2);
            return;
        }
        // Asked before Show, which can move the focus. The answer becomes the force flag of
        // DetermineFocus: if the keyboard was not in the document, it is not moved.
        const bool bContainerHadFocus = m_n.window.ContainerHasFocus();
        m_n.window.SetSuppressAsynchFocusMessage(true);
        try {
            proc.step();
            m_v10Review->Show(bSetFocus);
            m_n.controller.Fire_CurrentDialogHeight(m_v10Review->Implementation().Height(), false);
            if (bSetFocus) DetermineFocus(qint32(T::V10QAHeader), bContainerHadFocus, nullptr);
        } catch (...) {
            m_n.window.SetSuppressAsynchFocusMessage(false);
            throw;
        }
        m_n.window.SetSuppressAsynchFocusMessage(false);
    });
}

// The order matters: hide the old dialog, open the new one, then report height and focus, because
// the last part works on the m_current that ShowInArea has set. bEnabled may come back false, as
// ShowInArea clears it for the header in review modes.
void clsDialog::Show(qint32 eDialogType, bool& bEnabled, bool bHideCurrent, const QString& sFirstChar,
                     Region* objSourceRegion, IInputControlImpl* objInputControlImpl) {
    trace::Procedure proc(QStringLiteral("clsDialog.Show"));
    proc.inner([&] {
        const qint32 oldType = m_current ? m_current->DialogType() : 0;
        const bool bSwitchingFocusFromWord = m_current && eDialogType == oldType && m_n.window.ContainerHasFocus();
        // Example: with the header current and the keyboard inside it, asking for the header gives
        // false and the keyboard stays where it is; asking for the contact list, or for the header
        // from the document, gives true.
        const bool bForceFocusOnNewDialog = !m_current || eDialogType != oldType || bSwitchingFocusFromWord;
        dialogTrace(proc, QStringLiteral("bForceFocusOnNewDialog =%1. bSwitchingFocusFromWord = %2")
                              .arg(bForceFocusOnNewDialog ? "True" : "False", bSwitchingFocusFromWord ? "True" : "False"));
        // The framer's flag ends false on every path, the error path included.
        m_n.window.SetSuppressAsynchFocusMessage(true);
        try {
            proc.step();
            // Must come before HideCurrentDialog, since hiding the header can take the focus from
            // the control to be remembered. A header shown again over itself records nothing.
            if (bHideCurrent && is(oldType, T::Header) && eDialogType != oldType) KeepTheKeyboardsPlace();
            if (bHideCurrent) HideCurrentDialog();
            m_n.window.ResetV9CCListDisplayed(false);
            bool bMissingReview = false;
            ShowInArea(eDialogType, bEnabled, sFirstChar, objSourceRegion, objInputControlImpl, bMissingReview);
            // ShowInArea has already logged a missing review dialog. No height, focus or tooltip
            // follows, because no new dialog was opened.
            if (!bMissingReview) {
                proc.step();
                if (m_current) {
                    dialogTrace(proc, QStringLiteral("Before firing current dialog height"));
                    m_n.controller.Fire_CurrentDialogHeight(m_current->Height(), true);
                    dialogTrace(proc, QStringLiteral("After firing current dialog height"));
                    DetermineFocus(eDialogType, bForceFocusOnNewDialog, objSourceRegion);
                } else {
                    m_n.controller.Fire_CurrentDialogHeight(0, true);
                }
                if (reviewMode(Mode())) {
                    if (is(eDialogType, T::CCList))
                        m_n.window.SetToolTip(QStringLiteral("The contact list dialog is disabled in MT Review and RDR modes. "
                                                             "Alt-Shift-Q to show QA Header dialog."));
                    else if (is(eDialogType, T::Header))
                        m_n.window.SetToolTip(QStringLiteral("The header dialog is disabled in MT Review and RDR modes.  "
                                                             "Alt-Shift-Q to show QA Header dialog."));
                }
            }
        } catch (...) {
            m_n.window.SetSuppressAsynchFocusMessage(false);
            throw;
        }
        m_n.window.SetSuppressAsynchFocusMessage(false);
    });
}

// Opens the requested dialog and makes it current. A branch that ends without SetCurrentDialog,
// such as ToggleToWord or a summary the header does not have, keeps m_current as it was.
// bMissingReview is set when the review dialog asked for does not exist, and tells Show to skip
// its closing steps.
void clsDialog::ShowInArea(qint32 eDialogType, bool& bEnabled, const QString& sFirstChar, Region* objSourceRegion,
                           IInputControlImpl* objInputControlImpl, bool& bMissingReview) {
    trace::Procedure proc(QStringLiteral("clsDialog.Show"));
    DialogWindow& window = m_n.window;
    // Without a source region, a contact list opens for the header form's contact-list region.
    const auto showContacts = [&](ContactDialogLink& dialog, T eType) {
        Region* region = objSourceRegion ? objSourceRegion : CurrentHeader().CCListRegion();
        dialog.Show(region, objSourceRegion ? sFirstChar : QString(), bEnabled, qint32(eType), objInputControlImpl);
        SetCurrentDialog(&dialog, true);
    };
    switch (T(eDialogType)) {
    case T::Hidden:
        dialogTrace(proc, QStringLiteral("Hiding all dialogs"));
        m_keyboardLeftTheHeader = nullptr;
        window.ResetV9CCListDisplayed(false);
        window.ResetAudioProgressDisplayed(false);
        window.ResetMTInstructionsCtlDisplayed(false);
        window.ResetMTInstructionsFrmDisplayed(false);
        window.ResetMTInstructionsIconDisplayed(false);
        window.ResetMTInstructionsNewIconDisplayed(false);
        window.SetMTInstructionControlVisible(false);
        window.SetAudioProgressControlVisible(false);
        window.ShowSplitLabel(false, 0, 0);
        SetCurrentDialog(nullptr, true);
        break;
    case T::Header: {
        if (reviewMode(Mode())) bEnabled = false;
        CurrentHeader().Show(bEnabled);
        SetCurrentDialog(&HeaderDialog(), true);
        if (auto record = m_n.state.CurrentUtteranceObject()) record->SetViewedDemographicsHeader(true);
        break;
    }
    case T::OnlineSearch:
        CurrentHeader().ShowSearch();
        SetCurrentDialog(&SearchDialog(), true);
        break;
    case T::CCList: showContacts(ContactDialog(), T::CCList); break;
    case T::ToggleToWord: break;
    case T::PreviousDialog: {
        // Trace: the contact list is current, the header previous. The nested Show opens the
        // header, and SetCurrentDialog makes the contact list m_previous, so asking twice swaps
        // the two. Without a previous dialog the default type is used, 1 until it is changed. That
        // default must not itself be PreviousDialog, or the call would recurse without end.
        const qint32 eAgain = m_previous ? m_previous->DialogType() : m_defaultDialogType;
        Show(eAgain, bEnabled, true, QString(), nullptr, nullptr);
        break;
    }
    case T::HeaderSummary: {
        dialogTrace(proc, QStringLiteral("Showing summary dialog"));
        HeaderInstance& form = CurrentHeader();
        if (form.HeaderHasSummary()) {
            form.ShowSummary();
            SetCurrentDialog(&form.HeaderSummary(), true);
            // The summary does not hold the keyboard: DetermineFocus has no case for it, so the
            // focus set on the document here stands.
            window.SetFocusOnDoc();
        }
        break;
    }
    case T::InsertContact: {
        const bool bNet = m_n.settings.SessionSettings().CCListInterface() == 2;
        ContactDialogLink& dialog = bNet ? ContactDialogNet() : ContactDialog();
        dialog.Show(nullptr, QString(), true, qint32(bNet ? T::InsertContact : T::CCList), nullptr);
        SetCurrentDialog(&dialog, true);
        // Written through m_current, hence after SetCurrentDialog. It makes CurrentDialogType
        // answer InsertContact even where the dialog was opened as CCList.
        m_current->setDialogType(qint32(T::InsertContact));
        break;
    }
    case T::CCListNet:
        window.ResetV9CCListDisplayed(true);
        showContacts(ContactDialogNet(), T::CCListNet);
        break;
    case T::V9QAReview:
        if (!m_v9Review) {
            modAppTrace::GlobalErrorsLog(QStringLiteral("clsDialog.Show"), kMissingV9, 2);
            bMissingReview = true;
            break;
        }
        m_v9Review->Show();
        SetCurrentDialog(m_v9Review.get(), true);
        break;
    case T::V10QAHeader:
        if (!m_v10Review) {
            modAppTrace::GlobalErrorsLog(QStringLiteral("clsDialog.Show"), kMissingV10, 2);
            bMissingReview = true;
            break;
        }
        m_v10Review->Show(true);
        SetCurrentDialog(m_v10Review.get(), true);
        break;
    default: break;
    }
}

// m_current still points at the hidden dialog afterwards, because SetCurrentDialog needs it to
// fill m_previous.
void clsDialog::HideCurrentDialog() {
    if (!m_current) return;
    trace::Procedure proc(QStringLiteral("clsDialog.HideCurrentDialog"));
    dialogTrace(proc, QStringLiteral("Hiding dialog.  Type: %1").arg(m_current->DialogType()));
    LogDialogExit(m_current->DialogType());
    m_current->Fire_HideDialog();
}

// The two MT review modes send the keyboard away from the header, contact and version 10 review
// types. Online search, the summary and the version 9 review are not in the list and follow the
// ordinary rule of DetermineFocus.
bool clsDialog::ForceFocusOnWord(qint32 eDialogType) const {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialog.ForceFocusOnWord"));
    return proc.logged([&] {
        const WorkQueueModeType mode = Mode();
        if (mode != WorkQueueModeType::MTReviewOriginal && mode != WorkQueueModeType::MTReviewCurrent) return false;
        return is(eDialogType, T::Header) || is(eDialogType, T::CCList) || is(eDialogType, T::InsertContact) ||
               is(eDialogType, T::CCListNet) || is(eDialogType, T::V10QAHeader);
    });
}

void clsDialog::DetermineFocus(qint32 eDialogType, bool bForceFocusOnNewDialog, Region* objSourceRegion) {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialog.DetermineFocus"));
    proc.logged([&] {
        if (ForceFocusOnWord(eDialogType)) {
            dialogTrace(proc, QStringLiteral("Forcing focus on Word"));
            // The contact list shown disabled holds the keyboard itself (her letters told, its
            // Escape back to the grid): the report is not where she aimed them.
            if (!is(eDialogType, T::CCList) && !is(eDialogType, T::CCListNet)) m_n.window.SetFocusOnDoc();
            LogDialogExit(eDialogType);
            return;
        }
        // The same dialog was merely shown again with the keyboard outside the document; moving it
        // would lose the user's place.
        if (!bForceFocusOnNewDialog) return;
        switch (T(eDialogType)) {
        case T::Header:
        case T::OnlineSearch:
        case T::CCList:
        case T::PreviousDialog:
        case T::InsertContact:
        case T::CCListNet:
            dialogTrace(proc, QStringLiteral("Setting focus on new dialog.  Type %1").arg(eDialogType));
            // The dialog shown again in the place of another (the header after its summary)
            // may have given the keyboard back to the control she left it from: it stays there.
            if (const bool keptGivenBack = is(eDialogType, T::PreviousDialog) && forms::keyboardGivenBack();
                !keptGivenBack && (!is(eDialogType, T::Header) || !GiveTheKeyboardBack()))
                SetFocus();
            LogDialogStart(eDialogType, objSourceRegion);
            break;
        default:
            dialogTrace(proc, QStringLiteral("DIALOG_TYPE = %1 does not require forced focus.").arg(eDialogType));
        }
    });
}

// The control that had the keyboard as another dialog took the header's place (a field of
// the header, or the document): it has it again, with its caret and selection, when the
// header comes back (a search or a contact list left by its Cancel), as a window gives it
// back as it closes.
void clsDialog::KeepTheKeyboardsPlace() {
    // A hidden control, or no focus at all, leaves nothing to return to: the pointer becomes null
    // and GiveTheKeyboardBack will answer false.
    QWidget* focus = QApplication::focusWidget();
    m_keyboardLeftTheHeader = focus && focus->isVisible() ? &forms::keyboardLeaves(*focus) : nullptr;
}

bool clsDialog::GiveTheKeyboardBack() {
    // Taken and cleared in one step, so a remembered control is used at most once. QPointer turns
    // null by itself if the widget has been destroyed meanwhile.
    const QPointer<QWidget> control = std::exchange(m_keyboardLeftTheHeader, nullptr);
    // False sends DetermineFocus on to SetFocus, so the header still gets the keyboard when the
    // old control cannot take it.
    if (!control || !control->isVisible() || !control->isEnabled()) return false;
    forms::giveKeyboardBack(*control);
    return true;
}

// Stores the implementation, not the link passed in, and does not own it. An empty area counts as
// a previous state: header, then Hidden, then contact list leaves m_previous null, and
// PreviousDialog falls back on the default type.
void clsDialog::SetCurrentDialog(IDialog* objDialog, bool bKeepPrevious) {
    if (bKeepPrevious) m_previous = m_current;
    m_current = objDialog ? &objDialog->Implementation() : nullptr;
}

void clsDialog::HideDuringLoad() {
    m_keyboardLeftTheHeader = nullptr;  // the next dictation's header starts at its first field
    // Moves the dialog out of sight without hiding it: with the window's top at 100 and its height
    // at 9000 it goes to 9100. It stays m_current, which ResetAfterLoad relies on.
    if (m_current) m_current->setTop(m_n.window.Top() + m_n.window.Height());
}

void clsDialog::ResetAfterLoad() {
    if (!m_current) return;
    m_current->setTop(kShownTop);
    Fire_CurrentHeight(true);
}

void clsDialog::ResetAfterCloseDoc() {
    m_keyboardLeftTheHeader = nullptr;
    // After a Hidden request the dialog last shown is in m_previous and m_current is null, so this
    // is the one to put back in place.
    if (m_previous) m_previous->setTop(kShownTop);
}

qint32 clsDialog::PreviousDialogType() const {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialog.PreviousDialogType"));
    return proc.logged([&] { return m_previous ? m_previous->DialogType() : 0; });
}

qint32 clsDialog::CurrentDialogType() const { return m_current ? m_current->DialogType() : 0; }

qint32 clsDialog::ShowWaitingForConfirmWarning(const QString& sAction, IDialogImpl* objAlternateDialog) {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialog.ShowWaitingForConfirmWarning"));
    return proc.logged([&]() -> qint32 {
        IDialogImpl* dialog = objAlternateDialog ? objAlternateDialog : m_current;
        if (!dialog) return 0;
        QString sWarning = dialog->WaitingForConfirmWarning();
        sWarning.replace(QStringLiteral("<action>"), sAction, Qt::CaseInsensitive);
        dialogTrace(proc, QStringLiteral("Entering sub. Warning = ") + sWarning);
        proc.step();
        // Either flag turns the notice into a Yes/No question with No as the default, so a stray
        // Enter answers No. Otherwise flags 0 give a plain OK box, and its answer is 1.
        if (m_askWhetherToUpload || m_askWhetherToConfirm)
            return modAppTrace::MsgBox(sWarning, kSystemModal | kYesNo | kDefaultButton2, QStringLiteral("Quillon_MT"), 3);
        return modAppTrace::MsgBox(sWarning, 0, QStringLiteral("Quillon MT"), 3);
    });
}

bool clsDialog::WaitingForConfirm() const { return m_current && m_current->WaitingForConfirm(); }

void clsDialog::InitReview() {
    trace::Procedure proc(QStringLiteral("clsDialog.Init"));
    proc.inner([&] {
        dialogTrace(proc, QStringLiteral("Entering sub"));
        // InitPendingCriteria and InitMTReview both come through here, in either order; the first
        // creates the dialog, the second finds it.
        if (m_reviewInitialised) return;
        // Set first: a failed creation is not tried again.
        m_reviewInitialised = true;
        proc.step();
        // Interface 2 gets the version 10 dialog and anything else version 9, so at most one of
        // the two pointers is set. The default type moves with it, which sends a PreviousDialog
        // request without a previous dialog to the review.
        if (m_n.settings.SessionSettings().QAReviewInterface() == 2) {
            const QString sLoggedInUser = m_n.state.TranscriptionistName();
            m_v10Review = m_dialogs.newV10Review();
            m_v10Review->Init(sLoggedInUser);
            m_defaultDialogType = qint32(T::V10QAHeader);
        } else if (m_dialogs.newV9Review) {
            m_v9Review = m_dialogs.newV9Review();
            m_defaultDialogType = qint32(T::V9QAReview);
        } else {
            // ---- hreview: a host without the version-9 dialog; its commands find none and log it.
            modAppTrace::GlobalErrorsLog(proc.source(), kMissingV9, 2);
        }
        dialogTrace(proc, QStringLiteral("Exiting sub"));
    });
}

void clsDialog::InitPendingCriteria(const QString& sPendingCriteriaFile) {
    trace::Procedure proc(QStringLiteral("clsDialog.InitPendingCriteria"));
    proc.inner([&] {
        InitReview();
        proc.step();
        // Pending reasons go to the version 10 dialog alone: in a version 9 session this raises
        // error 91.
        existing(m_v10Review).InitPendingReasons(sPendingCriteriaFile);
    });
}

void clsDialog::InitMTReview(const QString& sMTReviewCriteriaFile) {
    trace::Procedure proc(QStringLiteral("clsDialog.InitMTReview"));
    proc.inner([&] {
        InitReview();
        proc.step();
        if (m_n.settings.SessionSettings().QAReviewInterface() == 2) existing(m_v10Review).InitMTReview(sMTReviewCriteriaFile);
        else existing(m_v9Review).Init(sMTReviewCriteriaFile);
    });
}

void clsDialog::SetFocus() {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialog.SetFocus"));
    proc.logged([&] {
        try {
            if (!m_current) return;
            m_current->Fire_SetFocus();
        } catch (...) {
            // The inner try keeps a failure to clear the flag from replacing the first error: it
            // is logged, and the throw below passes on the error that Fire_SetFocus raised.
            try {
                m_n.window.SetSuppressAsynchFocusMessage(false);
            } catch (...) {
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to set oFramer.SuppressAsynchFocusMessage = False"), 2);
            }
            throw;
        }
        // The dialog has been given the focus by now. Going further, to a grid or a field inside
        // it, applies to the header with a document loaded.
        if (!is(m_current->DialogType(), T::Header) || !m_n.session.QuillonDocumentLoaded()) return;
        // Moving the focus inside the header form is a nicety; its failures are ignored.
        try {
            HeaderInstance& form = CurrentHeader();
            if (form.SetFocusOnGrid()) form.FocusHeaderGrid();
            else if (IInputControlImpl* control = form.CurrentInputControl()) control->Fire_SetFocus();
        } catch (...) {
        }
    });
}

void clsDialog::Fire_CurrentHeight(bool bSetFocus) {
    // An empty area reports height 0 by the same path as a shown dialog, so the height stored by
    // the controller stays in step.
    m_n.controller.Fire_CurrentDialogHeight(m_current ? m_current->Height() : 0, bSetFocus);
}

void clsDialog::setEnabled(bool bEnabled) {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialog.Enabled"));
    proc.logged([&] {
        if (!m_current) return;
        dialogTrace(proc, QStringLiteral("Setting DialogType %1 Enabled = %2").arg(m_current->DialogType()).arg(bEnabled ? "True" : "False"));
        m_current->Fire_Enabled(bEnabled);
    });
}

}  // namespace dialogarea
