// The focus actions that wait until the framed document has the keyboard focus, and the
// warning shown while the Alt key has taken the focus to the word processor's menu.
#include "frmContainer.h"

#include "editor/framer/DSOFramer.h"
#include "editor/session/EditorContext.h"
#include "editor/session/modQuillonMT.h"
#include "platform/forms/StatusBar.h"
#include "platform/win/SendInput.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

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

void frmContainer::HandleEscapeKey() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.HandleEscapeKey"));
    proc.logged([&] {
        if (!m_bAltKeyWarningDisplayed) return;
        trace2(proc.source(), QStringLiteral("Received Escape key following Alt key."));
        HideAltKeyWarning();
    });
}

void frmContainer::HideAltKeyWarning() {
    forms::Panel& panel = m_statusBar->panels().Item(1);
    panel.setText({});
    panel.setPicture({});
    m_bAltKeyWarningDisplayed = false;
}

}  // namespace editor
