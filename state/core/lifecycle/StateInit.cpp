// Start-up of the session: folders, logs, local options, the split gate and the login.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/win/KernelObjects.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Timers.h"
#include "components/idlewatch/clsIdleWatch.h"
#include "shared/clientutil/ModScreenInfo.h"
#include "shared/editorutil/modHelpFile.h"
#include "shared/editorutil/modProcMonMessages.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/lifecycle/BatchLogin.h"
#include "state/core/lifecycle/SessionStatistics.h"
#include "state/HoldNote/clsHoldNote.h"
#include "state/core/windows/frmAbout.h"
#include "components/QNMTDocState/clsQNMTDocStateVars.h"
#include "state/core/windows/frmHighPriority.h"
#include "shared/clientutil/frmWd2000QAWarning.h"
#include "state/profiledialog/frmOptionsDialog.h"
#include "state/settings/clsSettings.h"
#include "components/platforminfo/clsPlatformInfo.h"

#include <QDir>
#include <QFile>

namespace QNMTState {

namespace {

const QString kInit = QStringLiteral("clsStateMain.Init");

// A missing folder is made (mode 0700), with a trace naming the member before it.
void ensureFolder(const QString& path, const QString& memberName) {
    if (QDir(path).exists()) return;
    trace2(kInit, QStringLiteral("Before Mkdir of ") + memberName);
    if (!win::makePrivateFolder(path)) rt::raise(75, QStringLiteral("Path/File access error: ") + path);
}

void deleteIgnoringErrors(const QString& path) { QFile::remove(path); }

}  // namespace

clsStateMain::clsStateMain(Parts parts)
    : m_parts(std::move(parts)),
      m_context(std::make_shared<trace::Context>(QStringLiteral("QNMTStateExe"), QStringLiteral("QNMTStateExe"))),
      m_objMessageWindow(std::make_unique<QObject>()) {
    Class_Initialize();
    RegisterDictationCompletions();
    RegisterLoginFollowUp();
    RegisterDictationOperations();
    RegisterSessionServices();
    RegisterSessionUtilities();
    RegisterHeaderRetrieval();
}

clsStateMain::~clsStateMain() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.Class_Terminate"));
    proc.topLevel([&] {
        m_frmOptionsDialog.reset();  // it works on the settings store, which goes after it
        if (m_lShutdownWaitTimer) win::KillTimer(0, m_lShutdownWaitTimer);
        // Their callbacks call this object.
        if (m_refillHoldTimer) win::KillTimer(0, m_refillHoldTimer);
        for (const auto& [id, timer] : m_uploadRetryTimers)
            if (timer) win::KillTimer(0, timer);
        for (auto& slot : m_servers)
            if (slot.server) ReleaseServer(slot);
        if (m_hSplitMutex) win::CloseHandle(m_hSplitMutex);
        DestroyShutDownTimer();
        if (m_frmWndProc) UnloadMessageWindow();
        delete HighPriorityMessage();
        if (m_bWroteNoMsgBoxFlag) QFile::remove(m_sAppPath + QStringLiteral("/NoMsgBox.flg"));
        trace2(proc.source(), QStringLiteral("QuillonClient Terminating"));
    });
}

void clsStateMain::Class_Initialize() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.Class_Initialize"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        modAppTrace::SetAppName(QStringLiteral("QNMTStateExe"));
        m_bRequestedHighPriorityDownload = false;
    });
}

void clsStateMain::Init(const QString& sLogName) {
    trace::Procedure proc(*m_context, kInit);
    proc.topLevel([&] {
        proc.step();
        m_colDownloadedUtterances.reset();
        m_colDBRCActions.reset();
        m_bShutDownInProcess = m_bDBRShutDownWait = m_bLoginCanceled = false;
        m_bCommunicationsWarningRaised = m_bSessionHadCommunicationsErrors = m_bRapidCacheRefresh = false;
        m_nNumDownloadsPending = 0;
        m_sCurrentlyEditedUtterance.clear();
        m_bRepostingContactList = false;

        proc.step();
        m_sAppPath = modAppTrace::AppPath();
        if (m_sAppPath.isEmpty()) rt::raise(-1, QStringLiteral("Unable to locate QuillonClient in registry."));
        m_context->appTrace().appPath = m_sAppPath;
        deleteIgnoringErrors(TemplatePagePath());
        deleteIgnoringErrors(m_sAppPath + QStringLiteral("/Norvane.dic"));
        deleteIgnoringErrors(m_sAppPath + QStringLiteral("/meddict.dic"));

        proc.step();
        m_sInstallsFolder = m_sAppPath + QStringLiteral("/Installs");
        ensureFolder(m_sInstallsFolder, QStringLiteral("installs directory"));
        modHelpFile::SetDefaultHelpFile(modAppTrace::ModulePath() + QStringLiteral("/QuillonMT.chm"));
        m_sLogsFolder = m_sAppPath + QStringLiteral("/Logs");
        ensureFolder(m_sLogsFolder, QStringLiteral("logs directory"));
        m_sDetailLogPath = m_sLogsFolder + QLatin1Char('/') + sLogName;
        m_sSummaryLogPath = m_sDetailLogPath.left(m_sDetailLogPath.size() - 4) + QStringLiteral("Summary.log");
        m_sLogRoot = sLogName.left(10);
        auto& log = m_context->appTrace();
        log.logFolder = m_sLogsFolder;
        log.errorsFolder = m_sAppPath + QStringLiteral("/Errors");
        // The errors table cannot be written into a folder that is not there.
        ensureFolder(*log.errorsFolder, QStringLiteral("errors directory"));
        log.detailLogPath = m_sDetailLogPath;
        log.summaryLogPath = m_sSummaryLogPath;
        trace2(kInit, QStringLiteral("After opening global logs."));
        log.traceLevel = 3;
        modProcMonMessages::PostMessageToMonitor(modProcMonMessages::PM_STATE);

        proc.step();
        ArchiveLogFile(m_sLogsFolder, m_sAppPath, QStringLiteral("SessionStats.tab"));
        ClearNoMsgBoxFlag();
        MakeSessionFolders();
        EraseOrphanedSubdocuments();
        ModScreenInfo::InitScreenInfo();
        LoadMessageWindow();
        m_objOSInfo = std::make_shared<platforminfo::clsPlatformInfo>();
        InitializeMachineID();
        StartProcessMonitor();

        proc.step();
        InitLocalOptions();
        if (!m_objOptions) return;
        proc.step();
        m_objOptions->InitRealmOptions();
        m_sTranscriptionist = m_objOptions->LoginID();

        proc.step();
        CreateSplitGate();
        trace2(kInit, QString());
        modAppTrace::LogVersion(modAppTrace::Version());
        WriteStartUpFiles();

        proc.step();
        InitStartupGracePeriods();
        m_objDocStateVars = std::make_shared<clsQNMTDocStateVars>();
        ShowLoginOrBatchLogin();
    });
}

void clsStateMain::MakeSessionFolders() {
    m_sDownloadPath = m_sAppPath + QStringLiteral("/Downloads");
    if (!QDir(m_sDownloadPath).exists()) {
        trace2(kInit, QStringLiteral("MkDir: ClientDownloadPath: ") + m_sDownloadPath);
        if (!win::makePrivateFolder(m_sDownloadPath)) rt::raise(75, QStringLiteral("Path/File access error: ") + m_sDownloadPath);
    }
    trace2(kInit, QStringLiteral("ClientDownloadPath: ") + m_sDownloadPath);

    // The originals of the last session are of no further use: emptied at every start.
    m_sOriginalsDirectory = m_sAppPath + QStringLiteral("/Originals");
    trace2(kInit, QStringLiteral("Before dir of m_sOriginalsDirectory"));
    if (QDir(m_sOriginalsDirectory).exists()) {
        QDir originals(m_sOriginalsDirectory);
        for (const QString& name : originals.entryList(QDir::Files | QDir::Hidden | QDir::System))
            deleteIgnoringErrors(originals.filePath(name));
    } else {
        ensureFolder(m_sOriginalsDirectory, QStringLiteral("m_sOriginalsDirectory"));
    }
    trace2(kInit, QStringLiteral("After dir of m_sOriginalsDirectory"));

    const std::pair<QString*, const char*> kept[] = {
        {&m_sWordDocSaveDir, "WordDocSave"}, {&m_sUploadSavePath, "UploadSaves"}, {&m_sDownloadSavePath, "DownloadSaves"}};
    const char* const memberNames[] = {"m_sWordDocSaveDir", "m_sUploadSavePath", "m_sDownloadSavePath"};
    for (std::size_t i = 0; i < std::size(kept); ++i) {
        *kept[i].first = m_sAppPath + QLatin1Char('/') + QLatin1String(kept[i].second);
        const QString member = QLatin1String(memberNames[i]);
        trace2(kInit, QStringLiteral("Before dir of ") + member);
        ensureFolder(*kept[i].first, member);
        trace2(kInit, QStringLiteral("After dir of ") + member);
    }
    m_sTempFilePath = m_sAppPath + QStringLiteral("/Temp");
    ensureFolder(m_sTempFilePath, QStringLiteral("m_sTempFilePath"));
    trace2(kInit, QStringLiteral("After dir of m_sTempFilePath"));
    m_sDumpsFolder = m_sAppPath + QStringLiteral("/Dumps");
    ensureFolder(m_sDumpsFolder, QStringLiteral("dumps directory"));
    trace2(kInit, QStringLiteral("After dir of dumps directory"));
}

void clsStateMain::InitLocalOptions() {
    m_objOptions = std::make_unique<clsSettings>(*this);
    try {
        m_objOptions->InitLocalOptions();
        return;
    } catch (const rt::Error& first) {
        modAppTrace::GlobalErrorsLog(kInit, QStringLiteral("Error %1 occurred while initializing local options:\r\n%2\r\n\r\n"
                                                           "Will now create local options from scratch")
                                                .arg(first.number())
                                                .arg(first.description()));
    }
    try {
        m_objOptions->DestroyLocalOptionsFile();
    } catch (const rt::Error& second) {
        modAppTrace::GlobalErrorsLog(kInit, QStringLiteral("Error %1 occurred while attempting to destroy local options:\r\n%2")
                                                .arg(second.number())
                                                .arg(second.description()));
        const QString file = m_sAppPath + QStringLiteral("/LocalOptions.xml");
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        QString text = QStringLiteral("Quillon MT is unable to initialize your settings.  Please shut down Quillon now and delete "
                                      " the following file: ") +
                       file + QStringLiteral(".  Then restart Quillon.\r\nWe are sorry for the inconvenience");
        modAppTrace::ErrMsgBox(text);
        m_objOptions.reset();
        return;
    }
    try {
        m_objOptions->InitLocalOptions();
    } catch (const rt::Error&) {
        // A second failure is not reported: the session goes on with what the store holds.
    }
}

void clsStateMain::CreateSplitGate() {
    m_hSplitMutex = win::CreateMutex(true, QStringLiteral("SplitDictationMutex"));
    if (!m_hSplitMutex)
        modAppTrace::GlobalErrorsLog(kInit, QStringLiteral("Unable to create SplitDictationMutex.  GetLastError = %1")
                                                .arg(win::GetLastError()));
}

// A flag an earlier session wrote (its inactivity shutdown) silences this session only
// once this session has reason to, so a leftover one goes at the start.
void clsStateMain::ClearNoMsgBoxFlag() {
    const QString flag = m_sAppPath + QStringLiteral("/NoMsgBox.flg");
    if (!QFile::exists(flag)) return;
    if (QFile::remove(flag))
        trace2(kInit, QStringLiteral("Removed NoMsgBox.flg left by an earlier session."));
    else
        modAppTrace::GlobalErrorsLog(kInit, QStringLiteral("Unable to remove NoMsgBox.flg left by an earlier session: ") + flag);
}

void clsStateMain::ShowLoginOrBatchLogin() {
    const BatchLoginValues batch = GetBatchLoginValues(m_sAppPath);
    m_frmLogin = m_parts.loginWindow ? m_parts.loginWindow(*this) : std::make_unique<BatchLoginWindow>();
    if (m_bRestart) {
        m_frmLogin->SetClientObject(*this);
        trace2(kInit, QStringLiteral("Returning to Restart routine"));
        return;
    }
    trace2(kInit, QStringLiteral("Before loading frmLogin."));
    LoginDialogLoaded.fire();
    trace2(kInit, QStringLiteral("After loading frmLogin."));
    m_frmLogin->SetClientObject(*this);
    if (batch.complete()) {
        trace2(kInit, QStringLiteral("Logging in batchmode.  Login = ") + batch.login + QStringLiteral(". Inst = ") +
                          batch.institution);
        m_frmLogin->Login(batch.login, batch.password, batch.institution);
        return;
    }
    m_frmLogin->Show();
    trace2(kInit, QStringLiteral("After frmLogin is visible."));
    qint32 hWnd = m_frmLogin->hWnd();
    LoginVisible.fire(hWnd);
    trace2(kInit, QStringLiteral("Exiting sub."));
}

void clsStateMain::CompleteInitialization(bool bOkay) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CompleteInitialization"));
    proc.topLevel([&] {
        if (!bOkay) modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Initialization failed."));
    });
}

void BatchLoginWindow::Login(const QString& sLogin, const QString& sPassword, const QString& sInst) {
    m_institution = sInst;
    m_visible = true;
    if (m_client) m_client->InitializeDBR(sLogin, sPassword);
}

}  // namespace QNMTState
