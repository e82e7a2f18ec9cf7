// The main window's menu and link actions on the state object, its file dialogs, the
// framer's file menu and the toolbar tools by the prevented actions and the user's mode,
// and the framer-focus test.
#include "frmContainer.h"

#include "editor/framer/DSOFramer.h"
#include "editor/session/EditorContext.h"
#include "editor/session/modQuillonMT.h"
#include "editor/toolbar/EditorToolbar.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/modForeGroundUtils.h"
#include "shared/editorutil/modShellExecute.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace editor {

namespace {
constexpr qint32 optPreventSaveAs = 55, optPreventPrinting = 63;
constexpr qint32 SW_SHOWMAXIMIZED = 3;
const char* const kDebuggerPage = "https://sourceware.org/gdb/download/";
}  // namespace

// The state object's action; without one the action is logged once and nothing opens.
void frmContainer::WithState(const char* procedure, const std::function<void(CommandState&)>& action) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.") + QLatin1String(procedure));
    proc.inner([&] {
        CommandState* state = m_targets.state ? m_targets.state() : nullptr;
        if (!state) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("m_objQuillonState is Nothing"), 2);
            return;
        }
        proc.step();
        action(*state);
    });
}

// The same for the actions whose failures are ignored.
void frmContainer::WithStateQuietly(const std::function<void(CommandState&)>& action) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer"));
    proc.ignoring([&] { action(stateOf(m_targets)); });
}

void frmContainer::ShowOptions() {
    WithState("ShowOptions", [](CommandState& s) { modForeGroundUtils::ForceForegroundWindow(win::HWND(s.ShowOptionsDialog()), true); });
}
void frmContainer::ShowFindwell() { WithState("ShowFindwell", [](CommandState& s) { s.ShowFindwellPage(); }); }
void frmContainer::LinkToNorvane() { WithState("LinkToNorvane", [](CommandState& s) { s.LaunchWhatsNew(); }); }
void frmContainer::ShowTranscriptionMetrics() {
    WithState("ShowTranscriptionMetrics", [](CommandState& s) {
        modForeGroundUtils::ForceForegroundWindow(win::HWND(s.ShowTranscriptionMetricsDates()), true);
    });
}
void frmContainer::LaunchTrainingLink() { WithState("LaunchTrainingLink", [](CommandState& s) { s.LaunchTrainingLink(); }); }
void frmContainer::PDFHelp() { WithStateQuietly([](CommandState& s) { s.LaunchPDFHelpLink(); }); }
void frmContainer::ReleaseNotes() { WithStateQuietly([](CommandState& s) { s.LaunchFeatureNotesLink(); }); }
void frmContainer::QAReviewTraining() { WithStateQuietly([](CommandState& s) { s.LaunchQAReviewTrainingLink(); }); }

void frmContainer::DownloadDebugger() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.DownloadDebugger"));
    try {
        modShellExecute::LaunchBrowser(QLatin1String(kDebuggerPage), SW_SHOWMAXIMIZED);
    } catch (const rt::Error& error) {
        // Without a browser the menu pick would do nothing visible: the person is told why.
        modAppTrace::MsgBox(QStringLiteral("The debugger's download page could not be opened: ") + error.description().section(QLatin1Char('\r'), 0, 0) +
                                QStringLiteral("\r\n\r\nPlease open ") + QLatin1String(kDebuggerPage) + QStringLiteral(" in a web browser."),
                            prompt::style::OKOnly, QStringLiteral("Quillon MT"), 3);
    } catch (...) {
    }
}

void frmContainer::FileSaveAs() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.FileSaveAs"));
    proc.logged([&] { m_oFramer->Invoke(DSOFramer::kDispShowDialog, {2}); });
}

void frmContainer::FilePrint() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.FilePrint"));
    proc.logged([&] { m_oFramer->Invoke(DSOFramer::kDispShowDialog, {4}); });
}

void frmContainer::SetDSOFramerMenu() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.SetDSOFramerMenu"));
    proc.logged([&] {
        const bool printing = !IsPrevented(optPreventPrinting);
        m_oFramer->Invoke(DSOFramer::kDispEnableFileCommand, {5, printing});
        m_oFramer->Invoke(DSOFramer::kDispEnableFileCommand, {8, printing});
        m_oFramer->Invoke(DSOFramer::kDispEnableFileCommand, {4, !IsPrevented(optPreventSaveAs)});
    });
}

void frmContainer::SetToolBarButtons() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.SetToolBarButtons"));
    proc.logged([&] {
        CommandSettings& settings = settingsOf(m_targets);
        const qint32 mode = settings.WorkQueueMode();
        if (mode == Normal || (mode == PendingListReview && settings.QAReviewInterface() == v10Interface &&
                               !stateOf(m_targets).EnabledForMTReview()))
            m_QNctrl1->SetToolVisible(37, false);
        if (settings.HideButtonsWithShortCuts()) m_QNctrl1->HideButtonsWithShortCuts();
        else if (settings.PendingReasonInterface() == v10Interface) m_QNctrl1->HideV9HoldNoteButtons();
    });
}

// The framer's last focus report, not the system's focus now.
bool frmContainer::ContainerHasFocus() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.ContainerHasFocus"));
    return proc.inner([&] {
        const QWidget* active = focusWidget();
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("Returning ") +
                                     (m_bContainerHasFocus ? QStringLiteral("True") : QStringLiteral("False")) +
                                     (active ? QStringLiteral(". ActiveControl = ") + active->objectName()
                                             : QStringLiteral(". ActiveControl = Nothing.")),
                                 TRACE_LEVEL::tlNORMALLOG);
        return m_bContainerHasFocus;
    });
}

QNctrl& frmContainer::MakeToolbar() {
    ToolbarHost host;
    host.documentLoaded = [this] { return m_objDocument && m_objDocument->QuillonDocumentLoaded(); };
    host.workQueueMode = [this] { return settingsOf(m_targets).WorkQueueMode(); };
    host.commandWindow = [this] { return CommandWindow(); };
    host.addinWindow = [] { return win::HWND(modQuillonMT::AddinMessageHwnd()); };
    host.containerHasFocus = [this] { return ContainerHasFocus(); };
    host.setFocusAction = [this](qint32 eAction) { SetFocusAction(eAction); };
    host.setFocusOnDoc = [this] { SetFocusOnDoc(); };
    host.createHasShortcut = [this] { return settingsOf(m_targets).CreateHasShortCut(); };
    host.splitHasShortcut = [this] { return settingsOf(m_targets).SplitHasShortCut(); };
    m_QNctrl1 = new QNctrl(std::move(host), this);
    m_QNctrl1->hide();  // until the layout places it
    return *m_QNctrl1;
}

}  // namespace editor
