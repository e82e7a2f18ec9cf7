// The link preview's guard of its text: the clipboard emptied when the text or the form
// loses the focus, and a selection by mouse or by Ctrl and A takes the focus off the text.
#include "frmLinkDocument.h"

#include "ClipboardWatch.h"

#include "platform/forms/RichTextBox.h"
#include "platform/forms/Screen.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QEvent>

using trace::Procedure;

namespace addendum {

namespace {

constexpr qint32 kVkControl = 17, kVkA = 65;

void trace4(const QString& source, const QString& text) {
    modAppTrace::GlobalTrace(source, text, TRACE_LEVEL::tlHEAVYDEBUG);
}

}  // namespace

void frmLinkDocument::focusOutEvent(QFocusEvent* event) {
    forms::Form::focusOutEvent(event);
    Procedure proc(QStringLiteral("frmLinkDocument.Form_LostFocus"));
    proc.logged([&] { EmptyClipboard(); });
}

bool frmLinkDocument::eventFilter(QObject* watched, QEvent* event) {
    if (m_rtbDictationText) {
        if (watched == m_rtbDictationText && event->type() == QEvent::FocusOut) rtbDictationText_LostFocus();
        if (watched == m_rtbDictationText->viewport() && event->type() == QEvent::MouseMove) rtbDictationText_MouseMove();
    }
    return forms::Form::eventFilter(watched, event);
}

void frmLinkDocument::EmptyClipboard() { m_clipboard->EmptyIfChanged(); }

void frmLinkDocument::rtbDictationText_LostFocus() {
    Procedure proc(QStringLiteral("frmLinkDocument.lostFocus"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("before  Clearing Clipboard"));
        EmptyClipboard();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("after  Clearing Clipboard"));
    });
}

// A selection made with the mouse takes the focus off the text at the next move, which
// empties the clipboard.
void frmLinkDocument::rtbDictationText_MouseMove() {
    Procedure proc(QStringLiteral("frmLinkDocument.MouseMove"));
    proc.logged([&] {
        trace4(proc.source(), QStringLiteral("Clipboard.GetText ") + forms::clipboard::GetText());
        if (rtbDictationText().SelLength() > 0) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Trying to select some text"));
            setFocus();
        }
        trace4(proc.source(), QStringLiteral("after clear Clipboard.GetText ") + forms::clipboard::GetText());
    });
}

void frmLinkDocument::rtbDictationText_SelChange() {
    Procedure proc(QStringLiteral("frmLinkDocument.selChange"));
    proc.logged([&] { trace4(proc.source(), QStringLiteral(" selection") + rtbDictationText().SelText()); });
}

// Ctrl and A count when pressed at different moments too: the flags stay until both are seen.
void frmLinkDocument::rtbDictationText_KeyDown(qint32 keyCode) {
    Procedure proc(QStringLiteral("frmLinkDocument.rtbDictationText_keydown"));
    proc.logged([&] {
        if (keyCode == kVkControl) {
            m_bCtrlSeen = true;
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral(" ctrl"));
        } else if (keyCode == kVkA) {
            m_bASeen = true;
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral(" A"));
        }
        if (m_bCtrlSeen && m_bASeen) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Control A"));
            setFocus();
            m_bCtrlSeen = false;
            m_bASeen = false;
        }
    });
}

}  // namespace addendum
