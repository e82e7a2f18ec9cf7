// The pause: the main window hides behind the pause form while the state object and the
// transcription session pause and message boxes are held back; the resume shows the held
// texts together.
#include "frmContainer.h"

#include "editor/session/EditorContext.h"
#include "editor/session/modQuillonMT.h"
#include "editor/startup/LifecycleForms.h"
#include "platform/keyboard/WindowSystemFocus.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace editor {

namespace {
void trace2(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlNORMALLOG);
}
}  // namespace

// The state object is asked first; the session only when the state object agreed, so the
// playback stops only then.
bool frmContainer::CanPauseApp() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.CanPauseApp"));
    bool can = true;
    proc.logged([&] {
        if (CommandState* state = m_targets.state ? m_targets.state() : nullptr; state && !state->CanBePaused()) {
            can = false;
            return;
        }
        if (!m_objDocument || !m_objDocument->QuillonDocumentLoaded()) return;
        TranscriptionSession* session = m_targets.session ? m_targets.session() : nullptr;
        if (session && !session->CanBePaused()) can = false;
    });
    return can;
}

// The state object first, then the session of a loaded dictation.
void frmContainer::PauseApp() { PauseOrResume(true); }
void frmContainer::ResumeApp() { PauseOrResume(false); }

void frmContainer::PauseOrResume(bool bPause) {
    Procedure proc(editorContext(), bPause ? QStringLiteral("frmContainer.PauseApp") : QStringLiteral("frmContainer.ResumeApp"));
    proc.logged([&] {
        if (CommandState* state = m_targets.state ? m_targets.state() : nullptr)
            bPause ? state->PauseState() : state->ResumeState();
        if (!m_objDocument || !m_objDocument->QuillonDocumentLoaded()) return;
        if (TranscriptionSession* session = m_targets.session ? m_targets.session() : nullptr)
            bPause ? session->PauseState() : session->ResumeState();
    });
}

// A pause that fails half-way shows the window again, ends the holding of boxes and shows
// what was held, so the user is never left with a hidden editor and silenced messages.
void frmContainer::PauseApplication() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.PauseApplication"));
    try {
        if (m_bPaused) {
            trace2(proc.source(), QStringLiteral("Application already paused"));
        } else {
            m_bPaused = true;
            trace2(proc.source(), QStringLiteral("Entering sub"));
        }
        if (!CanPauseApp()) {
            modAppTrace::MsgBox(
                QStringLiteral("Quillon MT cannot currently be paused due to a dialog that requires your input"), 0x1000,
                {}, 3);
            m_bPaused = false;
            return;
        }
        trace2(proc.source(), QStringLiteral("Pausing application"));
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartPause, {});
        proc.step();
        if (!m_frmPaused) {
            m_frmPaused = std::make_unique<frmPaused>();
            m_pauseSink = m_frmPaused->StopPause.subscribe([this] { m_frmPaused_StopPause(); });
        }
        hide();
        modAppTrace::SuppressMessageBoxes(true);
        PauseApp();
        proc.step();
        m_frmPaused->StartWait();
    } catch (...) {
        proc.logged([] { throw; });
        m_bPaused = false;
        QStringList held;
        qint32 count = 0;
        modAppTrace::ResumeMessageBoxes(held, count);
        show();
        modAppTrace::ShowSuppressedMessages(held);
    }
}

// The resume runs from the command window, outside the pause form's own event.
void frmContainer::m_frmPaused_StopPause() {
    trace2(QStringLiteral("frmContainer.m_frmPaused_StopPause"), QStringLiteral("Resuming application"));
    // The pause form has gone, and this window shows only at the unload's turn: the keys she
    // types on at once would reach no window of the program meanwhile.
    forms::keepTheKeyboardUntilAWindowTakesIt();
    modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letEndPause, {});
    win::PostMessage(CommandWindow(), ContainerCommand::UnloadPauseForm, 0, 0);
}

void frmContainer::UnloadPauseForm() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.UnloadPauseForm"));
    proc.logged([&] {
        m_pauseSink = {};
        if (m_frmPaused) m_frmPaused->Unload();
        m_frmPaused.reset();
        m_bPaused = false;
        ResumeApplication();
    });
}

void frmContainer::ResumeApplication() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.ResumeApplication"));
    proc.topLevel([&] {
        show();
        QStringList held;
        qint32 count = 0;
        modAppTrace::ResumeMessageBoxes(held, count);
        ResumeApp();
        proc.step();
        if (count > 0) {
            frmMissedMessages missed;
            missed.Initialize(held, count);
            modQuillonMT::ShowFormModally(missed);
        }
        SetFocusOnDoc();
    });
}

}  // namespace editor
