/*
 * Lets a session drive the template browser through objects that all share one window, held in
 * BrowserProgram. Init creates or reuses that window and makes the calling object its owner; the
 * Fire_ methods raise the object's events to its listeners. The work runs under the browser
 * program's own trace context, so its log lines stay apart from the session's. TearDown unloads
 * the forms and clears the shared pointers, after which Init can start again.
 */
#include "templates/browser/clsQuillonBrowser.h"

#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/editorutil/modForeGroundUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "templates/browser/BrowserProgram.h"
#include "templates/browser/frmBrowser.h"
#include "templates/browser/frmDummy.h"

namespace templates {
namespace {

// Takes no context of its own, so callers enter the browser's ContextScope or run inside a
// procedure first.
void trace(const char* member, const QString& text) {
    modAppTrace::GlobalTrace(QStringLiteral("clsQuillonBrowser.") + QLatin1String(member), text);
}

trace::Procedure procedure(const char* member) {
    return trace::Procedure(browserContext(), QStringLiteral("clsQuillonBrowser.") + QLatin1String(member));
}

}  // namespace

clsQuillonBrowser::clsQuillonBrowser() = default;

clsQuillonBrowser::~clsQuillonBrowser() {
    const trace::ContextScope scope(browserContext());
    trace("Class_Terminate", QStringLiteral("Entering sub."));
    // The shared window can outlive this object, and Init gave it a raw pointer to it, so the
    // window is told to let go here.
    if (frmBrowser* window = browserProgram().browser) window->releaseOwner(this);
}

void clsQuillonBrowser::Fire_TemplateLoaded(const QString& sTemplateName) {
    const trace::ContextScope scope(browserContext());
    trace("Fire_TemplateLoaded", QStringLiteral("TemplateName = ") + sTemplateName);
    // The event gets a local copy, so a handler that changes the name leaves the caller's string
    // alone.
    QString name = sTemplateName;
    TemplateLoaded.fire(name);
}

void clsQuillonBrowser::Fire_InsertTemplate(const std::shared_ptr<word::Document>& objDoc) {
    auto proc = procedure("Fire_InsertTemplate");
    proc.inner([&] {
        trace("Fire_InsertTemplate", QStringLiteral("Entering sub."));
        proc.step();
        {
            // The whole document is put on the clipboard before the event is raised, so a handler
            // can paste it at once. The block releases the range before handlers run. objDoc must
            // not be null.
            const word::RangePtr whole = objDoc->Range();
            whole->WholeStory();
            whole->Select();
            whole->Copy();
        }
        InsertTemplate.fire(objDoc);
        trace("Fire_InsertTemplate", QStringLiteral("Exiting sub."));
    });
}

void clsQuillonBrowser::Init(const QString& sURL, const QString& sUser, const QString& sPassword, bool bFireOnDocComplete,
                             TemplateInsertionSub eRaiseDocPosition) {
    auto proc = procedure("Init");
    proc.logged([&] {
        m_bFireOnDocComplete = bFireOnDocComplete;
        m_eRaiseDocSub = eRaiseDocPosition;
        BrowserProgram& program = browserProgram();
        // A window the user closed is gone; the next Init loads a new one.
        if (program.browser && !program.browser->isLoaded()) {
            // deleteLater leaves the object alive until the event loop runs, so the QPointer would
            // not be null yet. It is cleared by hand so that the next check makes a new window.
            program.browser->deleteLater();
            program.browser = nullptr;
        }
        if (!program.browser) program.browser = new frmBrowser;
        frmBrowser& window = *program.browser;
        proc.step();
        // The purpose decides which end event the window is given: a Findwell search has its own,
        // and every other purpose counts as template retrieval.
        if (eRaiseDocPosition == TemplateInsertionSub::tisFindwell) {
            window.setWindowTitle(QStringLiteral("Search For Transcription"));
            window.SetEndEvent(LOG_ENTRY_TYPE::letEndFindwellSearch);
        } else {
            window.SetEndEvent(LOG_ENTRY_TYPE::letEndTemplateRetriever);
        }
        proc.step();
        window.Init(sURL, this, sUser, sPassword);
        proc.step();
        window.show();
        modForeGroundUtils::ForceForegroundWindow(window.hWnd(), true);
        // Switching topmost on and straight off again raises the window above the others without
        // pinning it there.
        window.setTopMost(true);
        window.setTopMost(false);
    });
}

// These setters write to the shared context, so a change made through one object applies to every
// browser object in the program.
void clsQuillonBrowser::setGlobalLogFile(const QString& path) { browserContext().appTrace().detailLogPath = path; }
void clsQuillonBrowser::setGlobalSummaryLogFile(const QString& path) { browserContext().appTrace().summaryLogPath = path; }
void clsQuillonBrowser::setGlobalLogPath(const QString& path) { browserContext().appTrace().logFolder = path; }
void clsQuillonBrowser::setTraceLevel(TRACE_LEVEL level) { browserContext().appTrace().traceLevel = qint32(level); }

void clsQuillonBrowser::TearDown() {
    const trace::ContextScope scope(browserContext());
    BrowserProgram& program = browserProgram();
    for (forms::Form* form : forms::loadedForms(&browserContext())) {
        // An exception from one form is swallowed so that the remaining forms are still unloaded
        // and the pointers below are still cleared.
        try {
            form->Unload();
        } catch (...) {
        }
    }
    if (program.dummy) program.dummy->deleteLater();
    if (program.browser) program.browser->deleteLater();
    program.dummy = nullptr;
    program.browser = nullptr;
}

bool clsQuillonBrowser::CanBePaused() {
    const trace::ContextScope scope(browserContext());
    // A modal window on the calling thread blocks pausing, as PauseState would hide a dialog that
    // still awaits an answer.
    return !ModWindowUtils::CurrentThreadContainsModalWindows();
}

void clsQuillonBrowser::PauseState() {
    const trace::ContextScope scope(browserContext());
    trace("PauseState", QStringLiteral("Entering Subroutine"));
    ModWindowUtils::HideWindowsInCurrentThread();
    trace("PauseState", QStringLiteral("Exiting Subroutine"));
}

void clsQuillonBrowser::ResumeState() {
    const trace::ContextScope scope(browserContext());
    trace("ResumeState", QStringLiteral("Entering Subroutine"));
    // Undoes the hiding done by PauseState. Both act on the current thread's windows, so call them
    // from the same thread.
    ModWindowUtils::RestoreWindowsInCurrentThread();
    trace("ResumeState", QStringLiteral("Exiting Subroutine"));
}

}  // namespace templates
