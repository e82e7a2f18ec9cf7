// The main window's creation, its entry point Init, the creation of the state object, the
// document and the dialog controller, the login start and the splash hand-over.
#include "shared/editorutil/HelpWindow.h"
#include "frmContainer.h"
#include "ctlDummy.h"

#include "ContainerDocumentHost.h"
#include "editor/commands/modContainerWndProc.h"
#include "editor/framer/DSOFramer.h"
#include "editor/session/EditorContext.h"
#include "editor/session/modQuillonMT.h"
#include "editor/startup/frmProgressTimer.h"
#include "editor/startup/LifecycleForms.h"
#include "editor/startup/frmTestDisplay.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TimerControl.h"
#include "platform/forms/Twips.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Processes.h"
#include "platform/word/Application.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/EditorWindowUtils.h"
#include "shared/editorutil/clsAppMachineInfo.h"
#include "shared/editorutil/frmLongError.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/editorutil/ContainerWindow.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLabel>

using trace::Procedure;

namespace editor {

namespace {
void trace2(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlNORMALLOG);
}
void makeFolder(const QString& path) { QDir().mkdir(path); }
}  // namespace

// Replaced only while no dictation is wholly in: a work flow left busy by a fault must not
// take the keys of the one being corrected, nor a load that ended at her No those of the one
// she kept.
forms::ReportWindow::Report frmContainer::report() const {
    if (m_objDocument && m_objDocument->QuillonDocumentLoaded() && !m_objDocument->LoadRunning()) return Report::Open;
    CommandWorkFlow* queue = m_targets.workFlow ? m_targets.workFlow() : nullptr;
    return queue && queue->Busy() ? Report::Replacing : Report::None;
}

frmContainer::frmContainer(EditorParts parts, QWidget* parent)
    : forms::Form(parent), m_parts(std::move(parts)) {
    setObjectName(QStringLiteral("frmContainer"));
    setWindowTitle(QStringLiteral("Quillon MT"));
    setWindowFlags(Qt::Window);
    forms::showsReports(*this, this);
    // F1 is the Help menu's "Quillon MT Help".
    modHelpFile::BindHelpKey(*this, [this] { win::SendMessage(CommandWindow(), ContainerCommand::ShowHelp, 0, 0); });
    // Form_Initialize: hidden until the login is through.
    m_bInitialized = false;
    // Placed by the layout pass and the resize; where the window's design has it until then.
    m_oFramer = new DSOFramer(this);
    m_oFramer->setGeometry(0, forms::toPixels(2280), forms::toPixels(14790), forms::toPixels(5505));
    // Below the visible area: the user never sees it.
    m_ctlDummy1 = new ctlDummy(this);
    m_ctlDummy1->setObjectName(QStringLiteral("ctlDummy1"));
    m_ctlDummy1->setGeometry(forms::toPixels(60), forms::toPixels(20000), forms::toPixels(165), forms::toPixels(195));
    m_statusBar = new forms::StatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setFixedHeight(forms::toPixels(285));
    QFont statusFont(QStringLiteral("Arial"));
    statusFont.setPointSizeF(8.25);
    statusFont.setBold(true);
    m_statusBar->setFont(statusFont);
    for (int i = 0; i < 3; ++i) m_statusBar->panels().Add();
    // The icon's panel shows only while the icon does.
    m_statusBar->panels().Item(3).setVisible(false);
    connect(m_statusBar, &forms::StatusBar::PanelClick, this, [this](forms::Panel& panel) { StatusBar1_PanelClick(panel); });
    m_progressBar = new forms::ProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setMin(0);
    m_progressBar->setMax(30);
    m_progressBar->hide();
    m_lblHideDocLoad = new QLabel(this);
    m_lblHideDocLoad->setObjectName(QStringLiteral("lblHideDocLoad"));
    m_lblHideDocLoad->setAutoFillBackground(true);
    m_lblHideDocLoad->hide();
    MakeToolbar();
    CreatePanels();
    modQuillonMT::SetFramer(m_oFramer);
    connect(this, &forms::Form::QueryUnload, this, [this](bool& cancel, qint32 mode) { Form_QueryUnload(cancel, mode); });
    connect(this, &forms::Form::Unloading, this, [this](bool&) { Cleanup(); });

    // Form_Load
    Procedure proc(editorContext(), QStringLiteral("frmContainer.Form_Load"));
    proc.topLevel([&] {
        m_sLastCrashTime.clear();
        m_bContainerHasFocus = true;
        m_nFocusActions = 0;
        m_bLoginCanceled = m_bRestartInProcess = m_bFramerActivation = false;
        m_bForcingProcessTermination = m_bShowingStartupMessage = false;
        proc.step();
        SetupPaths(modAppTrace::AppPath());
        proc.step();
        SizeFormBasedOnTaskBar();
    });
}

frmContainer::~frmContainer() {
    forms::showsReports(*this, nullptr);  // the rule asks the work flow
    // The process-wide references to what this window made go with it.
    if (modQuillonMT::DocumentObj() == m_objDocument) modQuillonMT::SetDocument(nullptr);
    if (modQuillonMT::StateMain() == m_objQuillonState) modQuillonMT::SetStateMain(nullptr);
    if (modQuillonMT::Queue() == m_objQueue) modQuillonMT::SetQueue(nullptr);
    // A word processor that died answers with errors, which must not leave a destructor.
    Procedure proc(editorContext(), QStringLiteral("frmContainer.Form_Terminate"));
    proc.logged([&] {
        if (m_objDocument) m_objDocument->CloseDoc();
    });
    m_objDocument.reset();
    CloseParentWordApp();
    modQuillonMT::SetFramer(nullptr);
}

void frmContainer::SetupPaths(const QString& sAppPath) {
    makeFolder(sAppPath + QStringLiteral("/Logs"));
    makeFolder(sAppPath + QStringLiteral("/Logs/UploadParamFiles"));
    makeFolder(sAppPath + QStringLiteral("/Errors"));
    makeFolder(sAppPath + QStringLiteral("/Downloads"));
    const QString priority = sAppPath + QStringLiteral("/PriorityUploads");
    makeFolder(priority);
    for (const char* sub : {"/Errors", "/SummaryLogs", "/DetailLogs", "/Notes"}) makeFolder(priority + QLatin1String(sub));
}

void frmContainer::Init(win::HWND hStartupForm, const QString& sVersion, const QString& sLogRoot) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.Init"));
    // The start-up stores some fifty small files (options, logs' heads, machine and upload
    // parameters): each folder is synced once, when it ends, not once a file.
    const win::ReplaceBatch storedTogether;
    proc.inner([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        m_hStartupForm = hStartupForm;
        m_sLogRoot = sLogRoot;
        proc.step();
        m_frmSubClass = std::make_unique<modContainerWndProc::frmSubClass>();
        modContainerWndProc::SetPrevWndProc(m_frmSubClass->hWnd());
        RegisterCommandRows();
        m_sVersion = sVersion;
        trace2(proc.source(), QStringLiteral("Calling StartProcMon"));
        StartProcMon();
        proc.step();
        m_oFramer->Invoke(DSOFramer::kDispCaption, {QStringLiteral("Quillon Test")});
        m_oFramer->Invoke(DSOFramer::kDispTitlebar, {false});
        m_frmProgressTimer = std::make_unique<frmProgressTimer>(*m_progressBar, *this);
        InitializeQuillonSession(sLogRoot, [this] {
            if (m_bCleanedUp) return;
            ShowAntiVirusMessage();
            Procedure start(editorContext(), QStringLiteral("frmContainer.Init"));
            start.topLevel([&] { StartLogin(); });
        });
    });
}

void frmContainer::InitWord() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.InitWord"));
    proc.inner([&] {
        proc.step();
        m_objQuillonState = m_parts.makeState();
        modQuillonMT::SetStateMain(m_objQuillonState);
        SubscribeToState();
        proc.step();
        m_sDummyDocName = InitializeParentWordReferences();
        proc.step();
        m_objDocument = m_parts.makeDocument();
        modQuillonMT::SetDocument(m_objDocument);
        m_objDocument->Init(*m_oFramer, *m_objQuillonState, m_sDummyDocName);
        proc.step();
        if (!m_objDocument->EmbedNewDoc(false)) {
            // ReinitializeWord without the add-in: a new document object, initialised again.
            m_objDocument = m_parts.makeDocument();
            modQuillonMT::SetDocument(m_objDocument);
            m_objDocument->Init(*m_oFramer, *m_objQuillonState, m_sDummyDocName);
            m_objDocument->EmbedNewDoc(false);
        }
        proc.step();
        WordAppLink* wordApp = m_objDocument ? m_objDocument->WordAppObject() : nullptr;
        if (!wordApp || !wordApp->Application()) {
            modAppTrace::MsgBox(
                QStringLiteral("Word is in an unstable state, which prevents Quillon MT from continuing.  Please terminate "
                               "the Winword.exe process from the processes tab of the task manager and restart Quillon MT "
                               "or reboot your computer."),
                0x1000, QStringLiteral("Quillon MT"), 3);
            trace2(proc.source(), QStringLiteral("Exiting sub. Can't get a reference to Word."));
            Cleanup();
            return;
        }
        trace2(proc.source(), QStringLiteral("Exiting sub. Doc.Count: %1").arg(wordApp->Application()->Documents().Count()));
    });
}

void frmContainer::InitController() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.InitController"));
    proc.topLevel([&] {
        proc.step();
        m_objDialogController = m_parts.makeController ? m_parts.makeController() : nullptr;
        if (!m_objDialogController) return;
        m_objDialogController->Init(*m_objQuillonState);
        m_frmTestDisplay = std::make_unique<frmTestDisplay>();
        m_frmTestDisplay->Init(*m_objDialogController);
    });
}

void frmContainer::StartLogin() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.StartLogin"));
    proc.inner([&] {
        proc.step();
        if (!m_objQuillonState) rt::raise(91, rt::standardErrorText(91));
        const QString logName = modQuillonMT::sfnFileNameFromPath(trace::current().appTrace().detailLogPath);
        if (m_bRestartInProcess)
            m_objQuillonState->Restart(logName, m_udtRestartInfo);
        else
            m_objQuillonState->Init(logName);
    });
}

void frmContainer::HideSplashScreen() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.HideSplashScreen"));
    proc.inner([&] {
        if (!m_hStartupForm) return;
        win::SetWindowPos(m_hStartupForm, win::HWND_NOTOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
        win::ShowWindow(m_hStartupForm, win::SW_HIDE);
        win::PostMessage(m_hStartupForm, win::WM_CLOSE, 0, 0);
    });
}

void frmContainer::PositionHiderLabel() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.PositionHiderLabel"));
    proc.inner([&] {
        m_lblHideDocLoad->move(0, 0);
        m_lblHideDocLoad->resize(width(), std::max(0, m_statusBar->y() - forms::toPixels(50)));
    });
}

void frmContainer::ShowAntiVirusMessage() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.ShowAntiVirusMessage"));
    proc.logged([&] {
        const QString flag = modAppTrace::AppPath() + QStringLiteral("/ShowVirusExclusionMsg.flg");
        if (!QFile::exists(flag)) return;
        proc.step();
        frmLongError form;
        form.chkDoNotShowAgain()->setVisible(true);
        form.LoadFile(modAppTrace::ModulePath() + QStringLiteral("/AntiVirusMessage.rtf"));
        modQuillonMT::ShowFormModally(form);
        if (form.chkDoNotShowAgain()->isChecked()) QFile::remove(flag);
    });
}

win::HWND frmContainer::CommandWindow() const { return m_frmSubClass ? m_frmSubClass->hWnd() : 0; }

void frmContainer::WriteSubClassHwnd() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.WriteSubClassHwnd"));
    proc.logged([&] {
        proc.step();
        QFile file(modAppTrace::AppPath() + u'/' + ContainerWindow::kHandleFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) rt::raise(75, file.fileName());
        file.write(QByteArray::number(qint64(CommandWindow())) + "\r\n");
    });
}

void frmContainer::SetFocusOnDoc() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.SetFocusOnDoc"));
    proc.ignoring([&] { m_oFramer->setFocus(); });
}

}  // namespace editor
