/*
 * Gives the document object its view of the main window: most calls go straight to the container,
 * the toolbar, the auto-save or the word-processor module. The host owns one thing, a window
 * handle made in the constructor and destroyed with it; the container and the state manager are
 * borrowed and must outlive it. Parts that may be absent, such as the toolbar, the work flow and
 * the container's callbacks, are tested at each call, so the host can be used before they are set.
 */
#include "ContainerDocumentHost.h"

#include "editor/document/StateManager.h"
#include "editor/framer/DSOFramer.h"
#include "editor/mainwindow/ctlDummy.h"
#include "editor/mainwindow/frmContainer.h"
#include "editor/session/EditorContext.h"
#include "editor/session/modAutoSave.h"
#include "editor/session/modQuillonMT.h"
#include "editor/toolbar/EditorToolbar.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Macros.h"
#include "platform/word/WordErrors.h"
#include "editor/panels/ctlMTInstruction.h"
#include "editor/panels/frmInstructions.h"
#include "shared/editorutil/frmLongError.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QLabel>

using trace::Procedure;

namespace editor {

ContainerDocumentHost::ContainerDocumentHost(frmContainer& container, StateManager* state)
    : m_container(container), m_state(state) {
    // The window takes the container's title and geometry as they are now; later moves are not
    // copied to it, and Left, Top, Width and Height ask the container instead. Attaching the
    // container links the handle with the object it stands for.
    const win::HWND window = win::CreateWindowEx(0, QStringLiteral("ThunderRT6FormDC"), container.windowTitle(), 0,
                                                 container.geometry(), 0, &win::DefWindowProc);
    win::AttachObject(window, &container);
    m_hWnd = quintptr(window);
}

ContainerDocumentHost::~ContainerDocumentHost() {
    // The handle may have been destroyed by other means before the host goes, so it is checked
    // first.
    if (win::IsWindow(win::HWND(m_hWnd))) win::DestroyWindow(win::HWND(m_hWnd));
}

// From now on keys typed reach the dictation just loaded; those typed before are not its.
void ContainerDocumentHost::SetJustLoadedDoc(bool justLoaded) {
    // Only true has an effect; a call with false does nothing.
    if (justLoaded) forms::reportIn();
}
void ContainerDocumentHost::LockWord() { modQuillonMT::LockWord(); }
void ContainerDocumentHost::UnlockWord() { modQuillonMT::UnlockWord(); }
void ContainerDocumentHost::SetAddinMessageHwnd(qint32 hWnd) { modQuillonMT::SetAddinMessageHwnd(hWnd); }
void ContainerDocumentHost::SetDummyTabStop(bool tabStop) { m_container.Dummy1().SetTabStop(tabStop); }

// A different handle from the one hWnd returns: this one belongs to the container, that one was
// made by the constructor.
qint32 ContainerDocumentHost::CommandWindow() const { return qint32(m_container.CommandWindow()); }
qint32 ContainerDocumentHost::hWnd() const { return qint32(m_hWnd); }
qint32 ContainerDocumentHost::Left() const { return qint32(m_container.Left()); }
qint32 ContainerDocumentHost::Top() const { return qint32(m_container.Top()); }
qint32 ContainerDocumentHost::Width() const { return qint32(m_container.Width()); }
qint32 ContainerDocumentHost::Height() const { return qint32(m_container.Height()); }
// In Qt, update() only queues a repaint, so the change shows once the event loop runs again.
void ContainerDocumentHost::Refresh() { m_container.update(); }
void ContainerDocumentHost::SetFocusOnDoc() { m_container.SetFocusOnDoc(); }
// Returns the pointer given to the constructor, null included.
WordOptionsState* ContainerDocumentHost::StateMain() { return m_state; }

// Pending a dictation is the work flow's; a window without one says so in the errors log,
// so that the note is not lost without a word.
void ContainerDocumentHost::PendCurrentDictation(const QString& message, bool potentialSplit) {
    const CommandTargets& targets = m_container.Targets();
    // An unset getter and a getter that returns null both lead to the log entry below. The work
    // flow is asked for at each call, so one that is set later is used from then on.
    if (CommandWorkFlow* workFlow = targets.workFlow ? targets.workFlow() : nullptr) {
        workFlow->PendCurrentDictation(message, potentialSplit);
        return;
    }
    modAppTrace::GlobalErrorsLog(QStringLiteral("frmContainer.PendCurrentDictation"),
                                 QStringLiteral("Not pended (no work flow): ") + message, 2);
}

QString ContainerDocumentHost::CurrentFieldValue(qint16 fieldTypeId) {
    // Without the callback each field reads as empty text.
    return m_container.currentFieldValue ? m_container.currentFieldValue(fieldTypeId) : QString();
}

// May be null; the four setters below test it and do nothing without a toolbar.
QNctrl* ContainerDocumentHost::Toolbar() const { return m_container.m_QNctrl1; }
void ContainerDocumentHost::SetStopRecordingButtonVisible(bool visible) {
    if (QNctrl* toolbar = Toolbar()) toolbar->setStopRecordingButtonVisible(visible);
}
void ContainerDocumentHost::EnableButton(qint32 tool, bool enabled) {
    if (QNctrl* toolbar = Toolbar()) toolbar->EnableButton(tool, enabled);
}
void ContainerDocumentHost::SetToolbarVisible(bool visible) {
    // The qualified name calls QWidget's version directly, without virtual dispatch, so an
    // override in the toolbar class would not run.
    if (QNctrl* toolbar = Toolbar()) toolbar->QWidget::setVisible(visible);
}
void ContainerDocumentHost::SetToolVisible(qint32 tool, bool visible) {
    if (QNctrl* toolbar = Toolbar()) toolbar->SetToolVisible(tool, visible);
}

// The macro project answers only when the user trusts programmatic access to it.
bool ContainerDocumentHost::HaveAccessToVBAProjects() {
    Procedure proc(editorContext(), QStringLiteral("modContainerWndProc.HaveAccessToVBAProjects"));
    word::Application* application = modQuillonMT::WordApp();
    // With no word processor there is nothing to refuse access, so the answer is true.
    if (!application) return true;
    try {
        // The call is made for its error alone; its result is not used.
        application->VBE().VBProjects();
        return true;
    } catch (const rt::Error& error) {
        // Only the not-trusted error means no access. For example, that number gives false with no
        // log entry, while another error number is logged and still gives true, so an unrelated
        // failure is not reported as a trust problem.
        if (error.number() == word::err::ProjectNotTrusted) return false;
        modAppTrace::GlobalErrorsLog(proc.source(), error.description(), 2);
        return true;
    }
}

void ContainerDocumentHost::InitializeHeaderInstance(const QString& headerFile) {
    // Without the callback the header file is ignored.
    if (m_container.initializeHeaderInstance) m_container.initializeHeaderInstance(headerFile);
}

void ContainerDocumentHost::ShowLongError(const QString& text) {
    frmLongError form;
    form.SetError(text);
    // The form lives on the stack, which fits a modal call: control comes back only once the form
    // is closed, so its text has to be set beforehand.
    modQuillonMT::ShowFormModally(form);
}

void ContainerDocumentHost::ShowFormModally(forms::Form& form) { modQuillonMT::ShowFormModally(form); }

void ContainerDocumentHost::SetCaption(const QString& caption) { m_container.setWindowTitle(caption); }
void ContainerDocumentHost::SuppressFramerActivationLogging(bool suppress) {
    m_container.SuppressFramerActivationLogging(suppress);
}
void ContainerDocumentHost::StartProgressStatus(const QString& text) { m_container.StartProgressStatus(text); }
void ContainerDocumentHost::StopProgressStatus(const QString& text) { m_container.StopProgressStatus(text); }
// In Qt, isVisible() is also false while a parent is hidden, whereas isHidden() tells only whether
// the label itself was hidden. A label that was shown inside a container not yet on screen
// therefore still counts as visible here.
bool ContainerDocumentHost::HideLabelVisible() const { return !m_container.HiderLabel().isHidden(); }
void ContainerDocumentHost::SetHideLabelVisible(bool visible) {
    m_container.HiderLabel().setVisible(visible);
    // Raised above its sibling widgets, which could otherwise cover it; hiding needs no such step.
    if (visible) m_container.HiderLabel().raise();
}
void ContainerDocumentHost::ShowSplitLabel(bool show, qint32 startOffset, qint32 endOffset) {
    m_container.ShowSplitLabel(show, startOffset, endOffset);
}

void ContainerDocumentHost::ResetAudioProgressDisplayed(bool displayed) { m_container.ResetAudioProgressDisplayed(displayed); }
// The session is passed on as a shared pointer, so the container can keep it alive if it stores a
// copy.
void ContainerDocumentHost::SetupAudioProgress(const std::shared_ptr<addin::cQuillon>& session, qint16 action) {
    m_container.DisplayAudioProgress(session, action);
}
void ContainerDocumentHost::TearDownAudioProgress() { m_container.TearDownAudioProgress(); }
void ContainerDocumentHost::ResetMTInstructionsCtlDisplayed(bool displayed) {
    m_container.ResetMTInstructionsCtlDisplayed(displayed);
}
void ContainerDocumentHost::ResetMTInstructionsIconDisplayed(bool displayed) {
    m_container.ResetMTInstructionsIconDisplayed(displayed);
}
void ContainerDocumentHost::ResetMTInstructionsNewIconDisplayed(bool displayed) {
    m_container.ResetMTInstructionsNewIconDisplayed(displayed);
}
void ContainerDocumentHost::ResetMTInstructionsFrmDisplayed(bool displayed) {
    m_container.ResetMTInstructionsFrmDisplayed(displayed);
}
bool ContainerDocumentHost::MTInstructionCtlDisplayed() const { return m_container.MTInstructionCtlDisplayed(); }
bool ContainerDocumentHost::MTInstructionFrmDisplayed() const { return m_container.MTInstructionFrmDisplayed(); }

// The panel formats the text with the mark the flag asks for.
void ContainerDocumentHost::SetPanelInstruction(bool isNew, const QString& instruction) {
    // The flag is set before the text, so it already belongs to the new instruction when the text
    // arrives.
    m_container.MTInstructionControl().setIsNewInstruction(isNew);
    m_container.MTInstructionControl().setInstruction(instruction);
}

void ContainerDocumentHost::ShowInstructionsForm(const QString& caption, const QString& instructions) {
    panels::frmInstructions form;
    form.setTop(100);
    form.setInstructions(instructions);
    form.setWindowTitle(caption);
    // Position, text and title are all set by now, because this call returns only after the user
    // has closed the form.
    modQuillonMT::ShowFormModally(form);
}

bool ContainerDocumentHost::TerminateLastInstanceOfWord() { return m_container.TerminateLastInstanceOfWord(); }

void ContainerDocumentHost::InitAutoSave(const QString& autoSaveFile, qint32 minutesBetweenSaves) {
    // The auto-save is shared by the whole program, not held by this host. What it reads of the
    // session comes from the callbacks that the container's RegisterCommandRows sets.
    modAutoSave::InitAutoSave(autoSaveFile, minutesBetweenSaves);
}

void ContainerDocumentHost::StopAutoSave() { modAutoSave::StopAutoSave(); }

}  // namespace editor
