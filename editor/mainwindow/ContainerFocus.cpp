// The focus actions that wait until the framed document has the keyboard focus, and the
// warning shown while the Alt key has taken the focus to the word processor's menu.
#include "frmContainer.h"

#include "components/enums/InterfaceEnums.h"
#include "editor/framer/DSOFramer.h"
#include "editor/session/EditorContext.h"
#include "editor/session/modQuillonMT.h"
#include "platform/forms/Form.h"
#include "platform/forms/StatusBar.h"
#include "platform/win/SendInput.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPixmap>

using trace::Procedure;

namespace editor {

namespace {
void trace2(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlNORMALLOG);
}
void postToAddin(win::UINT uMsg) { win::PostMessage(win::HWND(modQuillonMT::AddinMessageHwnd()), uMsg, 0, 0); }
constexpr win::UINT kUser = win::WM_USER;
}  // namespace

void frmContainer::SetFocusAction(qint32 eAction) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.SetFocusAction"));
    proc.logged([&] {
        if (!DoFocusAction(eAction)) m_nFocusActions |= eAction;
    });
}

void frmContainer::ClearFocusAction(qint32 eAction) {
    if (DoFocusAction(eAction)) m_nFocusActions &= ~eAction;
}

bool frmContainer::DoFocusAction(qint32 eAction) const { return (m_nFocusActions & eAction) != 0; }

// The Alt-K action runs beside the others; of AutoCorrect, options and keys only the first
// pending one runs, the rest at the next focus gain.
void frmContainer::CheckForFocusActions() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.CheckForFocusActions"));
    proc.logged([&] {
        if (DoFocusAction(faAltK)) {
            trace2(proc.source(), QStringLiteral("Posting Alt-K Message."));
            postToAddin(kUser + 92);
            ClearFocusAction(faAltK);
        }
        if (DoFocusAction(faAutoCorrect)) {
            trace2(proc.source(), QStringLiteral("Showing autocorrect"));
            ClearFocusAction(faAutoCorrect);
            postToAddin(kUser + 99);
        } else if (DoFocusAction(faOptionsDialog)) {
            trace2(proc.source(), QStringLiteral("Showing options dialog"));
            ClearFocusAction(faOptionsDialog);
            postToAddin(kUser + 100);
        } else if (DoFocusAction(faSendKeys)) {
            trace2(proc.source(), QStringLiteral("Calling SendKeys.  m_sSendKeys = ") + m_sKeysToSend);
            win::SendKeys(m_sKeysToSend);
            ClearFocusAction(faSendKeys);
        }
    });
}

void frmContainer::HandleAltKey() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.HandleAltKey"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Warning displayed = ") +
                                  (m_bAltKeyWarningDisplayed ? QStringLiteral("True") : QStringLiteral("False")));
        if (m_bAltKeyWarningDisplayed) {
            trace2(proc.source(), QStringLiteral("Hiding warning"));
            HideAltKeyWarning();
            return;
        }
        if (!m_objDocument || !m_objDocument->QuillonDocumentLoaded()) return;
        forms::Panel& panel = m_statusBar->panels().Item(1);
        trace2(proc.source(), QStringLiteral("sLastStatusBeforeWarning = ") + panel.Text());
        panel.setText(QStringLiteral("To resume audio, press the Alt or Esc key."));
        // A missing picture shows none.
        panel.setPicture(QPixmap(modAppTrace::ModulePath() + QStringLiteral("/RedSquare.gif")));
        m_bAltKeyWarningDisplayed = true;
        win::SendInput({win::KEYBDINPUT{27, 0, 0, 0, 0}, win::KEYBDINPUT{27, 0, win::KEYEVENTF_KEYUP, 0, 0}});
        trace2(proc.source(), QStringLiteral("After SendKeys."));
    });
}

// The runtime shows a form as a dialog, and a dialog closes on Escape. An Escape that no part
// took, such as the one the keyboard trap sends after Alt, must not end the main window; it
// closes the innermost thing open, the header's summary in the header's place, as its own key
// hides it.
void frmContainer::keyPressEvent(QKeyEvent* event) {
    if (!event->matches(QKeySequence::Cancel)) return forms::Form::keyPressEvent(event);
    event->accept();
    CommandController* controller = m_targets.controller ? m_targets.controller() : nullptr;
    if (controller && controller->CurrentDialogType() == dialogtype::HeaderSummary)
        win::SendMessage(CommandWindow(), ContainerCommand::HeaderSummary, 0, 0);
}

void frmContainer::HandleEscapeKey() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.HandleEscapeKey"));
    proc.logged([&] {
        if (!m_bAltKeyWarningDisplayed) return;
        trace2(proc.source(), QStringLiteral("Received Escape key following Alt key."));
        HideAltKeyWarning();
        SetDocFocusToolTip();
    });
}

void frmContainer::HideAltKeyWarning() {
    forms::Panel& panel = m_statusBar->panels().Item(1);
    panel.setText({});
    panel.setPicture({});
    m_bAltKeyWarningDisplayed = false;
}

}  // namespace editor

namespace editor {

namespace {
const QString kT1 = QStringLiteral("Alt-E: Main Header.  Alt-Shift-Q: MT Review Grid.  Alt-C: Contact List.  Alt-U: Upload "
                                   "and Get Next.  Alt-Shift-U: Upload.  Alt-\\: Insert Error.");
const QString kT2 = QStringLiteral(
    "Alt-E: Main Header.  Alt-Shift-Q: MT Review Grid.  Alt-C: Contact List.  Alt-Shift-U: Upload.  Alt-\\: Insert Error.");
const QString kT3 = QStringLiteral("Alt-E: Main Header.  Alt-Shift-Q: MT Review Grid.  Alt-C: Contact List.");
const QString kT4 = QStringLiteral("Alt-E: Main Header.  Alt-Shift-P: Pending Reason Grid.  Alt-C: Contact List.  Alt-U: "
                                   "Upload and Get Next.  Alt-Shift-U: Upload.  Alt-Shift-V: Insert Pending Reason.");
const QString kT5 = QStringLiteral("Alt-E: Toggles Header and Word.  Alt-Shift-E: Hide Header.  Alt-C: Toggles Contact "
                                   "Dialog and Word.  Alt-U: Upload, Get Next.  Alt-Shift-U: Upload.");
const QString kT6 = QStringLiteral("Alt+C: Toggles Contact Dialog and Word.  Ctrl+(1 through 8) sorts the Contacts and "
                                   "Alt+Shift+(1 through 8) selects the search column.");
constexpr qint32 optPreventCopyPaste = 64;
QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

QString frmContainer::DocFocusToolTip() {
    if (!m_objDocument || !m_objDocument->QuillonDocumentLoaded())
        return m_sStillHersNotice.isEmpty() ? QStringLiteral("Alt-U retrieves the next document in your queue.") : m_sStillHersNotice;
    m_sStillHersNotice.clear();
    CommandSettings& settings = settingsOf(m_targets);
    const qint32 mode = settings.WorkQueueMode();
    const bool pendingV10 = settings.PendingReasonInterface() == v10Interface;
    if (mode == MTReviewOriginal || mode == MTReviewCurrent) return kT1;
    if (mode == RDR) {
        CommandController* controller = m_targets.controller ? m_targets.controller() : nullptr;
        return controller && controller->InRDRCorrectionMode() ? kT2 : kT3;
    }
    if (m_bInteropCCListDisplayed) return kT6;
    if (mode == Normal) return pendingV10 ? kT4 : kT5;
    if (mode != PendingListReview) return QStringLiteral("You are in an unknown work queue mode and no shortcuts are known.");
    CommandController* controller = m_targets.controller ? m_targets.controller() : nullptr;
    if (controller && controller->GetActiveGrid() == 0) return kT1;
    return pendingV10 ? kT4 : kT5;
}

void frmContainer::SetDocFocusToolTip() {
    forms::Panel& panel = m_statusBar->panels().Item(1);
    panel.setText(DocFocusToolTip());
    panel.setPicture({});
}

void frmContainer::oFramer_GotFocus() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.oFramer_GotFocus"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        m_bContainerHasFocus = true;
        CommandWorkFlow* queue = m_targets.workFlow ? m_targets.workFlow() : nullptr;
        if (!queue || !queue->Busy()) {
            SetDocFocusToolTip();
            CheckForFocusActions();
        }
        trace2(proc.source(), QStringLiteral("Exiting sub"));
    });
}

void frmContainer::oFramer_LostFocus() {
    trace2(QStringLiteral("frmContainer.oFramer_LostFocus"), QStringLiteral("Losing focus"));
    m_bContainerHasFocus = false;
}

bool frmContainer::InContainerWindow() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.InContainerWindow"));
    return proc.logged([&] { return QApplication::activeWindow() == this; });
}

// Leaving the window for another program records one losing event (and empties the
// clipboard when copying is prevented); coming back records one regaining event and hides
// the work queue.
void frmContainer::oFramer_OnActivationChange(bool bGoingActive) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.oFramer_OnActivationChange"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub.  GoingActive = ") + boolText(bGoingActive));
        // A box of any part of the program over the window is no leaving it: the toolkit's
        // modal window, or the window now active when it is modal, which the toolkit may
        // activate before it counts it among its modal windows.
        const QWidget* active = QApplication::activeWindow();
        if (QApplication::activeModalWidget() || (active && active->isModal())) {
            trace2(proc.source(), QStringLiteral("Exiting sub because modal window displayed"));
            return;
        }
        if (isMinimized()) {
            trace2(proc.source(), QStringLiteral("Window minimized.  Continue with action ."));
        } else if (m_bPaused) {
            trace2(proc.source(), QStringLiteral("Application paused.  No action taken."));
            return;
        }
        if (bGoingActive) {
            if (m_bFramerActivation) {
                m_bFramerActivation = false;
                modQuillonMT::SetOleBusyTrap();
                win::PostMessage(CommandWindow(), ContainerCommand::HideWorkQueue, 0, 0);
                trace2(proc.source(), QStringLiteral("Returning from outside our window."));
                if (!m_bSuppressFramerActivationLogging)
                    modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letMainWindowRegainingFocus, {});
                if (m_bJustShowedStateForm) {
                    m_bJustShowedStateForm = false;
                    trace2(proc.source(), QStringLiteral("Just displayed QNMTState form.  Leave focus there"));
                } else {
                    trace2(proc.source(), ContainerHasFocus() ? QStringLiteral("Framer had last focus.")
                                                              : QStringLiteral("Dialog had last focus."));
                }
            } else {
                trace2(proc.source(), QStringLiteral("Going active from within our window.  ContainerHasFocus = ") +
                                          boolText(ContainerHasFocus()));
            }
        } else if (InContainerWindow()) {
            trace2(proc.source(), QStringLiteral("Deactivating.  ContainerHasFocus = ") + boolText(ContainerHasFocus()));
        } else {
            m_bFramerActivation = true;
            if (!m_bSuppressFramerActivationLogging)
                modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letMainWindowLosingFocus, {});
            trace2(proc.source(), QStringLiteral("Leaving our window.  ControlHasFocus = ") + boolText(ContainerHasFocus()));
            if (IsPrevented(optPreventCopyPaste)) {
                trace2(proc.source(), QStringLiteral("Clearing clipboard"));
                QGuiApplication::clipboard()->clear();
            }
        }
        trace2(proc.source(), QStringLiteral("Exiting sub"));
    });
}

}  // namespace editor
