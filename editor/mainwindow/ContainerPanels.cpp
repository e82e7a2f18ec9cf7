// The audio progress and MT-instruction panels on the main window: their making, the
// window's members they call, the audio panel's showing and hiding, and the command rows
// that reach them.
#include "ContainerPanelHosts.h"

#include "addin/QuillonConnector.h"
#include "editor/commands/RowSupport.h"
#include "editor/commands/modContainerWndProc.h"
#include "editor/framer/DSOFramer.h"
#include "editor/panels/SessionAudioLink.h"
#include "editor/panels/ctlAudioProgress.h"
#include "editor/panels/ctlMTInstruction.h"
#include "editor/session/EditorContext.h"
#include "editor/session/modQuillonMT.h"
#include "editor/toolbar/EditorToolbar.h"
#include "dialogarea/SessionSettings.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Twips.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/session/AddinSession.h"
#include "transcription/session/cQuillon.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

using trace::Procedure;

namespace editor {

namespace {
void place(QWidget& widget, double left, double top, double width, double height) {
    widget.setGeometry(forms::toPixels(left), forms::toPixels(top), forms::toPixels(width), forms::toPixels(height));
}
}  // namespace

std::shared_ptr<::cQuillon> realSession(const std::shared_ptr<addin::cQuillon>& session) {
    const auto* served = dynamic_cast<const transcription::AddinSession*>(session.get());
    return served ? served->session().shared_from_this() : nullptr;
}

// ---- What the panels call of the window

void ContainerAudioHost::SetFocusOnDoc() { m_container.SetFocusOnDoc(); }
void ContainerAudioHost::SetFocusAction(qint32 action) { m_container.SetFocusAction(action); }
bool ContainerAudioHost::ContainerHasFocus() { return m_container.ContainerHasFocus(); }
void ContainerAudioHost::HideAudioProgressControl() { m_container.HideAudioProgressControl(); }
void ContainerAudioHost::SetSendKeys(const QString& keys) { m_container.SetSendKeys(keys); }
win::HWND ContainerAudioHost::AddinMessageHwnd() { return win::HWND(modQuillonMT::AddinMessageHwnd()); }
win::HWND ContainerAudioHost::CommandWindowHwnd() { return m_container.CommandWindow(); }
void ContainerAudioHost::SetPlaySilenceButtons(qint32 action, bool toggle) {
    m_container.QNctrl1().SetPlaySilenceButtons(action, toggle);
}
// The keys typed at the panel go on where she was typing in the header (the MRN with its value
// selected), not to the dialog's first field.
void ContainerAudioHost::SetFocusOnCurrentDialog() {
    if (!frmContainer::GiveTheKeyboardBackTo(m_container.m_focusBeforeAudio) && m_container.focusCurrentDialog) m_container.focusCurrentDialog();
}
void ContainerAudioHost::SetToolTip(const QString& text) { m_container.StatusBar1().panels().Item(1).setText(text); }

qint32 ContainerInstructionHost::ContainerWidth() { return qint32(forms::toTwips(m_container.width())); }
void ContainerInstructionHost::SetFocusOnContainer() { m_container.setFocus(); }
void ContainerInstructionHost::SetFocusOnDoc() { m_container.SetFocusOnDoc(); }
void ContainerInstructionHost::ShowInstructionDialog() {
    if (m_container.Targets().document) documentOf(m_container.Targets()).ShowInstructionDialog();
}

// ---- The panels

void frmContainer::CreatePanels() {
    m_audioHost = std::make_shared<ContainerAudioHost>(*this);
    m_instructionHost = std::make_shared<ContainerInstructionHost>(*this);
    m_audioProgress = new panels::ctlAudioProgress(*m_audioHost, this);
    m_audioProgress->setObjectName(QStringLiteral("AudioProgressControl"));
    place(*m_audioProgress, 300, 630, 14880, 825);
    m_audioProgress->hide();
    forms::isAPanel(*m_audioProgress);
    connect(m_audioProgress, &panels::ctlAudioProgress::Hide, this, [this] { AudioProgressControl_Hide(); });
    m_mtInstruction = new panels::ctlMTInstruction(*m_instructionHost, this);
    m_mtInstruction->setObjectName(QStringLiteral("MTInstructionControl"));
    place(*m_mtInstruction, 0, 5040, 14055, 1095);
    m_mtInstruction->hide();
    forms::isAPanel(*m_mtInstruction);
}

void frmContainer::InitAudioProgress() { m_audioProgress->Init(); }

void frmContainer::ResetAudioProgressDisplayed(bool bDisplayed) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.ResetAudioProgressDisplayed"));
    proc.logged([&] { m_bAudioProgressDisplayed = bDisplayed; });
}

bool frmContainer::AudioProgressDisplayed() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.AudioProgressDisplayed"));
    return proc.logged([&] { return m_bAudioProgressDisplayed; });
}

void frmContainer::RequestLayoutPass() {
    if (requestLayoutPass)
        requestLayoutPass();
    else
        m_objDialogController_CurrentDialogHeight(m_dLastDialogHeight);
}

// The 50 twips above the panel are not part of its height: the next part overlaps them.
double frmContainer::PositionAudioProgressBar(double sTop) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.PositionAudioProgressBar"));
    return proc.logged([&] {
        const double screenWidth = forms::toTwips(QGuiApplication::primaryScreen()->size().width());
        place(*m_audioProgress, 0, sTop + 50, screenWidth, forms::toTwips(m_audioProgress->height()));
        m_audioProgress->show();
        m_audioProgress->raise();
        return forms::toTwips(m_audioProgress->height());
    });
}

void frmContainer::DisplayAudioProgress(const std::shared_ptr<addin::cQuillon>& session, qint16 action) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.DisplayAudioProgress"));
    proc.logged([&] {
        m_bAudioProgressDisplayed = true;
        m_audioProgress->Setup(panels::SessionAudioLink(realSession(session)), action);
        RequestLayoutPass();
    });
}

void frmContainer::HideAudioProgressControl() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.HideAudioProgressControl"));
    proc.logged([&] {
        m_audioProgress->hide();
        m_bAudioProgressDisplayed = false;
        RequestLayoutPass();
    });
}

void frmContainer::AudioProgressControl_Hide() { HideAudioProgressControl(); }

bool frmContainer::GiveTheKeyboardBackTo(const QPointer<QWidget>& control) {
    if (!control || !control->isVisible() || !control->isEnabled()) return false;
    forms::giveKeyboardBack(*control);
    return true;
}

void frmContainer::TearDownAudioProgress() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.TearDownAudioProgress"));
    proc.logged([&] { m_audioProgress->TearDown(); });
}

// The MT-instruction tools of the toolbar: 142 closes the panel, 138 opens it, 139 opens
// the form.
namespace {
constexpr qint32 kCloseInstructionPanelTool = 142, kOpenInstructionPanelTool = 138, kInstructionFormTool = 139;
constexpr qint32 kUseV9Instructions = 1, kDoNotUseInstructions = 2;
}  // namespace

// The document sets the icon flags from the instructions it read: one of them is set
// exactly when the dictation has instructions.
bool frmContainer::MTInstructionsInUse() {
    const SessionSettings* settings = sessionSettings ? sessionSettings() : nullptr;
    return settings && settings->MtInstructionInterface() != kDoNotUseInstructions &&
           (m_bMTInstructionsIconDisplayed || m_bMTInstructionsNewIconDisplayed);
}

void frmContainer::DisplayMTInstructionControl() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.DisplayMTInstructionControl"));
    proc.logged([&] {
        if (!MTInstructionsInUse()) return;
        m_bMTInstructionsCtlDisplayed = true;
        m_QNctrl1->SetToolVisible(kCloseInstructionPanelTool, true);
        m_QNctrl1->SetToolVisible(kOpenInstructionPanelTool, false);
        RequestLayoutPass();
    });
}

void frmContainer::HideMTInstructionControl() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.HideMTInstructionControl"));
    proc.logged([&] {
        if (!MTInstructionsInUse()) return;
        m_mtInstruction->hide();
        m_bMTInstructionsCtlDisplayed = false;
        RequestLayoutPass();
        m_QNctrl1->SetToolVisible(kCloseInstructionPanelTool, false);
        m_QNctrl1->SetToolVisible(kOpenInstructionPanelTool, true);
    });
}

// The panel's left stays where it was made (0).
double frmContainer::PositionInstructionControl(double sTop) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.PositionInstructionControl"));
    return proc.logged([&] {
        const SessionSettings* settings = sessionSettings ? sessionSettings() : nullptr;
        if (!settings || settings->MtInstructionInterface() != kUseV9Instructions) return sTop;
        modAppTrace::GlobalTrace(proc.source(), settings->DisplayInstructionsDialog()
                                                    ? QStringLiteral("SessionSettings.DisplayInstructionsDialog = True ")
                                                    : QStringLiteral("SessionSettings.DisplayInstructionsDialog = false "),
                                 TRACE_LEVEL::tlNORMALLOG);
        const bool haveIcon = m_bMTInstructionsIconDisplayed || m_bMTInstructionsNewIconDisplayed;
        const bool panelShown = haveIcon && m_bMTInstructionsCtlDisplayed;
        ShowInstructionIcon(haveIcon, haveIcon && m_mtInstruction->IsNewInstruction());
        m_QNctrl1->SetToolVisible(kCloseInstructionPanelTool, panelShown);
        m_QNctrl1->SetToolVisible(kOpenInstructionPanelTool, haveIcon && !panelShown);
        m_QNctrl1->SetToolVisible(kInstructionFormTool, haveIcon && !panelShown);
        if (!panelShown) {
            m_mtInstruction->hide();
            return sTop;
        }
        const double screenWidth = forms::toTwips(QGuiApplication::primaryScreen()->size().width());
        place(*m_mtInstruction, forms::toTwips(m_mtInstruction->x()), sTop - 8, screenWidth, 950);
        m_mtInstruction->show();
        m_mtInstruction->raise();
        return sTop + 950;
    });
}

// ---- The command rows of the panels

void frmContainer::RegisterPanelRows() {
    using modContainerWndProc::SetCommandRow;
    SetCommandRow(ContainerCommand::AudioPosition, [this](win::WPARAM wParam) {
        Procedure proc(editorContext(), rows::windowProcSource());
        proc.logged([&] {
            if (m_audioProgress->isVisible())
                m_audioProgress->UpdateProgress(qint32((wParam >> 16) & 0xFFFF), qint32(wParam & 0xFFFF));
        });
    });
    SetCommandRow(ContainerCommand::ShowAudioProgress, [this](win::WPARAM wParam) {
        rows::action(QStringLiteral("Display Audio Progress Control (action = %1)").arg(qint64(wParam)));
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != m_audioProgress && !m_audioProgress->isAncestorOf(focus)) m_focusBeforeAudio = focus;
        forms::panelTakesTheKeyboard(*m_audioProgress);
        m_audioProgress->setContainerHadFocus(ContainerHasFocus());
        rows::trace2(QStringLiteral("Container had focus when we entered audio control: ") +
                     (m_audioProgress->ContainerHadFocus() ? QStringLiteral("True") : QStringLiteral("False")));
        if (!m_audioProgress->isVisible()) {
            WordAppLink* wordApp = m_objDocument ? m_objDocument->WordAppObject() : nullptr;
            addin::QuillonConnector* connector = wordApp ? wordApp->Addin() : nullptr;
            const auto session = connector ? connector->CurrentQNMTTranscriptionObject() : nullptr;
            if (!session)
                rows::trace2(QStringLiteral("Could not retrieve cQuillon object"));
            else
                DisplayAudioProgress(session, qint16(wParam));
        }
        m_audioProgress->setFocus();
    });
    SetCommandRow(ContainerCommand::HideAudioProgress, [this](win::WPARAM) {
        rows::action(QStringLiteral("Hide Audio Progress Control"));
        HideAudioProgressControl();
    });
    SetCommandRow(ContainerCommand::NormalAudioSpeed, [this](win::WPARAM) {
        rows::action(QStringLiteral("Setting audio speed to normal."));
        m_audioProgress->setContainerHadFocus(ContainerHasFocus());
        m_audioProgress->SetNormalSpeed();
    });
    SetCommandRow(ContainerCommand::ToggleInstructions, [this](win::WPARAM wParam) {
        rows::action(QStringLiteral("Display MT Instruction  Control (action = %1)").arg(qint64(wParam)));
        if (m_mtInstruction->isVisible()) {
            // The keyboard the panel took goes back where it was, not to the next field.
            QWidget* focus = QApplication::focusWidget();
            const bool panelHadFocus = focus && (focus == m_mtInstruction || m_mtInstruction->isAncestorOf(focus));
            HideMTInstructionControl();
            if (!panelHadFocus) return;
            if (!GiveTheKeyboardBackTo(m_focusBeforeInstructions)) SetFocusOnDoc();
        } else if (MTInstructionsInUse()) {
            // A dictation without instructions shows no panel: the keyboard stays where she was,
            // never on a panel that does not show.
            forms::panelTakesTheKeyboard(*m_mtInstruction);
            m_focusBeforeInstructions = QApplication::focusWidget();
            DisplayMTInstructionControl();
            m_mtInstruction->setFocus();
        }
    });
}

}  // namespace editor
