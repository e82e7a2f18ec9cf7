/*
 * The shared references and the busy policy live in one State record fetched from the editor
 * context, so setters, getters and automation calls see the same values. CallRefusable reads the
 * policy at the moment a call is refused, so the trap or the default has to be set before the call
 * is made. LockWord and UnlockWord share a helper that sets the trap, sends the framer command and
 * then puts the default back. Modal forms take a path of their own: they are first checked for
 * whether somebody can see and answer them, then shown while the named busy event is held open.
 */
#include "modQuillonMT.h"

#include "EditorContext.h"
#include "editor/framer/DSOFramer.h"
#include "platform/prompt/BoxesSeen.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"
#include "platform/win/KernelObjects.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDialog>

using trace::Procedure;

namespace modQuillonMT {

namespace {

// The framer is a raw pointer that this record does not own, so whoever sets it has to clear it
// before the framer is destroyed. The three links are shared and stay alive as long as they are
// held here. The busy message and title are empty until SetDefaultOleBusyHandler has run once.
struct State {
    std::shared_ptr<editor::StateLink> stateMain;
    std::shared_ptr<editor::DocumentLink> document;
    std::shared_ptr<editor::QueueLink> queue;
    qint32 addinMessageHwnd = 0;
    editor::DSOFramer* framer = nullptr;
    OleBusyProfile busy;
};

State& state() { return editor::editorContext().module<State>(); }

void trace2(const QString& operation, const QString& message) {
    modAppTrace::GlobalTrace(QStringLiteral("modQuillonMT.") + operation, message, TRACE_LEVEL::tlNORMALLOG);
}

constexpr qint32 vbRetryCancel = 5, vbRetry = 4;

const QString kBusyText = QStringLiteral(
    "Quillon is temporarily blocked from processing because it is waiting for a response to a dialog.  "
    "Generally this is a Microsoft Word dialog.  \r\n\r\nPlease make sure that you don't have a Microsoft Word "
    "dialog open.  If you do, close the dialog and then press \"retry\" on this message box.");

// Locking and unlocking send the same command and differ only in the flag. Under the trap a
// refusal raises out of CallRefusable instead of opening the retry box. Without a framer the
// helper raises error 91 before it sends anything.
void framerLock(bool on, const char* name) {
    Procedure proc(editor::editorContext(), QStringLiteral("modQuillonMT.") + QLatin1String(name));
    proc.logged([&] {
        SetOleBusyTrap();
        proc.step();
        if (!state().framer) rt::raise(91, rt::standardErrorText(91));
        CallRefusable([&] { state().framer->Invoke(editor::DSOFramer::kDispCommand, {28675, on}); });
        SetDefaultOleBusyHandler();
    });
}

}  // namespace

void SetStateMain(std::shared_ptr<editor::StateLink> objStateMain) {
    // The trace has to come before the move: a moved-from pointer is null and would be traced as a
    // release.
    trace2(QStringLiteral("SetStateMain"), objStateMain ? QStringLiteral("Initializing m_objStateMain")
                                                        : QStringLiteral("Dereferencing m_objStateMain"));
    state().stateMain = std::move(objStateMain);
}
std::shared_ptr<editor::StateLink> StateMain() { return state().stateMain; }
void SetDocument(std::shared_ptr<editor::DocumentLink> objDocument) { state().document = std::move(objDocument); }
std::shared_ptr<editor::DocumentLink> DocumentObj() { return state().document; }
void SetQueue(std::shared_ptr<editor::QueueLink> objQueue) { state().queue = std::move(objQueue); }
std::shared_ptr<editor::QueueLink> Queue() { return state().queue; }
void SetAddinMessageHwnd(qint32 hWnd) { state().addinMessageHwnd = hWnd; }
qint32 AddinMessageHwnd() { return state().addinMessageHwnd; }
void SetFramer(editor::DSOFramer* objFramer) { state().framer = objFramer; }
editor::DSOFramer* Framer() { return state().framer; }

// Each link of the chain may be missing: without a document, or without its wrapper, the result is
// null and no error is raised, so callers have to test it.
word::Application* WordApp() {
    Procedure proc(editor::editorContext(), QStringLiteral("modQuillonMT.WordApp"));
    return proc.logged([&]() -> word::Application* {
        if (!state().document) return nullptr;
        editor::WordAppLink* wrapper = state().document->WordAppObject();
        return wrapper ? wrapper->Application() : nullptr;
    });
}

QString DownloadPath() { return modAppTrace::AppPath() + QStringLiteral("/Downloads"); }

// The extension goes first, so an underscore after the last full stop does not count.
// "A_B_12.x.doc" becomes "A_B_12.x" and then "12.x". Without an underscore the search gives -1,
// and mid(0) keeps the whole name.
QString sfnUtteranceFromFileName(const QString& sFileName) {
    Procedure proc(QStringLiteral("modQuillonMT.sfnUtteranceFromFileName"));
    return proc.inner([&] {
        const qsizetype stop = sFileName.lastIndexOf(QLatin1Char('.'));
        const QString kept = stop >= 0 ? sFileName.left(stop) : sFileName;
        return kept.mid(kept.lastIndexOf(QLatin1Char('_')) + 1);
    });
}

// The later of the two separators wins, so mixed paths work: "C:\a/b.doc" gives "b.doc". With
// neither, both searches give -1 and the whole text is kept; a trailing separator gives an empty
// name.
QString sfnFileNameFromPath(const QString& sPath) {
    const qsizetype cut = std::max(sPath.lastIndexOf(QLatin1Char('\\')), sPath.lastIndexOf(QLatin1Char('/')));
    return sPath.mid(cut + 1);
}

// Sets every field of the profile, so it undoes the trap completely.
void SetDefaultOleBusyHandler() {
    OleBusyProfile& p = state().busy;
    p.message = kBusyText;
    p.title = QStringLiteral("Quillon MT");
    p.timeoutMs = 10000;
    p.raiseError = false;
}

void SetOleBusyTrap() {
    state().busy.timeoutMs = 500;
    state().busy.raiseError = true;
}

const OleBusyProfile& CurrentOleBusyProfile() { return state().busy; }

// The call may run several times, so it must be fit to repeat after a refusal. Errors other than
// the refusal go up at once. After Cancel the function returns as it does after success, so a
// caller that needs the call's effect has to check for it.
void CallRefusable(const std::function<void()>& call) {
    for (;;) {
        try {
            call();
            return;
        } catch (const rt::Error& error) {
            if (error.number() != kCallRejected) throw;
            // A copy, so the box keeps its text even if code that runs while it is up changes the
            // shared profile.
            const OleBusyProfile profile = state().busy;
            if (profile.raiseError)
                rt::raise(kCallRejected, QStringLiteral("Automation error\r\nCall was rejected by callee."));
            if (modAppTrace::MsgBox(profile.message, vbRetryCancel, profile.title, 3) != vbRetry) return;
        }
    }
}

void LockWord() { framerLock(true, "LockWord"); }
void UnlockWord() { framerLock(false, "UnlockWord"); }

// The caller owns the returned handle and has to close it. An event that already exists (error
// 183) counts as success, because CreateEvent then opens the existing one.
win::HANDLE QuillonBusyEvent() {
    Procedure proc(editor::editorContext(), QStringLiteral("modQuillonMT.QuillonBusyEvent"));
    return proc.ignoring([&]() -> win::HANDLE {
        trace2(QStringLiteral("QuillonBusyEvent"), QStringLiteral("Entering function"));
        const win::HANDLE event = win::CreateEvent(false, false, QLatin1String(modAppTrace::kBusyEventName));
        // Read straight after CreateEvent, before a trace or another system call can overwrite it.
        const win::DWORD lastError = win::GetLastError();
        if (!event) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Unable to createQuillonBusyEvent.  Error %1.").arg(lastError));
            return 0;
        }
        if (lastError == 0) {
            trace2(QStringLiteral("QuillonBusyEvent"), QStringLiteral("Successfully created QuillonBusyEvent"));
            return event;
        }
        if (lastError == 183) {
            trace2(QStringLiteral("QuillonBusyEvent"), QStringLiteral("Event already exists"));
            return event;
        }
        win::CloseHandle(event);
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("Error %1 when creating QuillonBusyEvent.").arg(lastError));
        return 0;
    });
}

// The caller gets no sign here of whether the form was shown or how it was closed; the outcome has
// to be read from the form itself.
void ShowFormModally(QDialog& frmForm) {
    Procedure proc(editor::editorContext(), QStringLiteral("modQuillonMT.ShowFormModally"));
    const QString caption = frmForm.windowTitle();
    // A form nobody can answer (a session run unattended) is not shown either.
    if (modAppTrace::MessageBoxesSuppressed() || !prompt::service().canShowBoxes()) {
        trace2(QStringLiteral("ShowFormModally"), QStringLiteral("Not displaying form modally (") + caption +
                                                      QStringLiteral(") because messageboxes are suppressed."));
        return;
    }
    // A platform that draws nowhere: a form there would wait for an answer nobody can give.
    if (!prompt::service().formsSeen()) {
        trace2(QStringLiteral("ShowFormModally"), QStringLiteral("Not displaying form modally (") + caption +
                                                      QStringLiteral(") because nobody can see it."));
        prompt::tellFormNotShown(frmForm);
        return;
    }
    trace2(QStringLiteral("ShowFormModally"), QStringLiteral("About to show form modally (") + caption + QLatin1Char(')'));
    const win::HANDLE busy = QuillonBusyEvent();
    proc.logged([&] {
        frmForm.exec();
        trace2(QStringLiteral("ShowFormModally"),
               QStringLiteral("Returned from showing form modally (") + caption + QLatin1Char(')'));
    });
    // A zero handle only means that the marker could not be made; the form was shown all the same.
    // The event is signalled before it is closed, since closing a handle alone wakes nobody who
    // waits on it.
    if (busy) {
        trace2(QStringLiteral("ShowFormModally"), QStringLiteral("Closing QuillonBusyEvent"));
        win::SetEvent(busy);
        win::CloseHandle(busy);
    }
}

}  // namespace modQuillonMT
