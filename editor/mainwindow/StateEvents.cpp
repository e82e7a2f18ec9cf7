// The main window's answers to the state object's login and session events: the splash
// and the login form, the status of the login, a cancelled login, and the set-up that
// follows the login and shows the window.
#include "frmContainer.h"

#include "addin/QuillonConnector.h"
#include "components/enums/InterfaceEnums.h"
#include "editor/session/EditorContext.h"
#include "editor/session/modQuillonMT.h"
#include "platform/forms/StatusBar.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/editorutil/modForeGroundUtils.h"
#include "shared/editorutil/modProcMonMessages.h"
#include "shared/editorutil/modShellExecute.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "platform/keyboard/KeysWhereAimed.h"

#include <QFile>
#include <QUrl>

using trace::Procedure;

namespace editor {

namespace {
constexpr qint32 vbSystemModal = 0x1000;
const QString kOfficeUpdateAddress = QStringLiteral("http://office.microsoft.com/officeupdate/");
void trace2(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlNORMALLOG);
}
}  // namespace

void frmContainer::SubscribeToState() {
    StateLink& s = *m_objQuillonState;
    m_stateSinks.clear();
    m_stateSinks.push_back(s.LoginDialogLoaded.subscribe([this] { m_objQuillonState_LoginDialogLoaded(); }));
    m_stateSinks.push_back(s.LoginVisible.subscribe([this](qint32& hWnd) { m_objQuillonState_LoginVisible(hWnd); }));
    m_stateSinks.push_back(s.LoginStatus.subscribe([this](QString& text) { m_objQuillonState_LoginStatus(text); }));
    m_stateSinks.push_back(s.LoginCanceled.subscribe([this] { m_objQuillonState_LoginCanceled(); }));
    m_stateSinks.push_back(s.QuillonClientInitialized.subscribe([this] { m_objQuillonState_QuillonClientInitialized(); }));
    m_stateSinks.push_back(s.ActivateWord.subscribe([this] { m_objQuillonState_ActivateWord(); }));
    m_stateSinks.push_back(s.InactivityShutDown.subscribe([this](qint32& hWnd) { m_objQuillonState_InactivityShutDown(hWnd); }));
    m_stateSinks.push_back(s.JustShowedStateForm.subscribe([this] { m_objQuillonState_JustShowedStateForm(); }));
    m_stateSinks.push_back(s.PrintTranscriptionMetrics.subscribe(
        [this](QString& sTitle, QStringList& a, QStringList& b, QStringList& c, QStringList& d, QStringList& e,
               QStringList& f) { m_objQuillonState_PrintTranscriptionMetrics(sTitle, a, b, c, d, e, f); }));
    m_stateSinks.push_back(s.SetThisWindowForeground.subscribe([this](qint32& hWnd) { m_objQuillonState_SetThisWindowForeground(hWnd); }));
    m_stateSinks.push_back(s.DictionarySettingChange.subscribe([this](bool& load) { m_objQuillonState_DictionarySettingChange(load); }));
    m_stateSinks.push_back(s.SuppressMessageBoxes.subscribe([this] { m_objQuillonState_SuppressMessageBoxes(); }));
    m_stateSinks.push_back(s.TurnOffDownloadLights.subscribe([this] { m_objQuillonState_TurnOffDownloadLights(); }));
    m_stateSinks.push_back(s.ServerNotAnswering.subscribe([this](QString& text) { m_objQuillonState_ServerNotAnswering(text); }));
    m_stateSinks.push_back(s.DictationsStillHers.subscribe([this](QString& text) {
        m_sStillHersNotice = text;
        SetDocFocusToolTip();
    }));
}

void frmContainer::m_objQuillonState_LoginDialogLoaded() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_LoginDialogLoaded"));
    proc.topLevel([&] { HideSplashScreen(); });
}

void frmContainer::m_objQuillonState_LoginVisible(qint32 hWnd) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_LoginVisible"));
    proc.logged([&] {
        if (hWnd) win::SetForegroundWindow(win::HWND(hWnd));
    });
}

// The notice stands in the status bar over what it said before, which comes back when the
// server answers, unless something else has been said there since.
void frmContainer::m_objQuillonState_ServerNotAnswering(const QString& sNotice) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_ServerNotAnswering"));
    proc.logged([&] {
        forms::Panel& panel = m_statusBar->panels().Item(1);
        if (!sNotice.isEmpty()) {
            if (m_sServerNotice.isEmpty()) m_sStatusBeforeServerNotice = panel.Text();
            m_sServerNotice = sNotice;
            panel.setText(sNotice);
        } else if (!m_sServerNotice.isEmpty()) {
            if (panel.Text() == m_sServerNotice) panel.setText(m_sStatusBeforeServerNotice);
            m_sServerNotice.clear();
        }
        m_statusBar->update();
    });
}

void frmContainer::m_objQuillonState_LoginStatus(const QString& sStatus) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_LoginStatus"));
    proc.logged([&] {
        m_statusBar->panels().Item(1).setText(sStatus);
        m_statusBar->update();
    });
}

void frmContainer::m_objQuillonState_LoginCanceled() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_LoginCanceled"));
    proc.topLevel([&] {
        m_bLoginCanceled = true;
        Cleanup();
    });
}

void frmContainer::m_objQuillonState_ActivateWord() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_ActivateWord"));
    proc.logged([&] {
        modForeGroundUtils::ForceForegroundWindow(win::WindowForObject(this), true);
        // A window closed over a header field gave the keyboard back to it: it stays there.
        if (!forms::keyboardGivenBack()) SetFocusOnDoc();
    });
}

void frmContainer::m_objQuillonState_InactivityShutDown(qint32 hWnd) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_InactivityShutDown"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        m_objQuillonState->ShowInactivityShutDown();
        ModWindowUtils::SetTopMost(win::HWND(hWnd), true);
    });
}

void frmContainer::m_objQuillonState_JustShowedStateForm() { m_bJustShowedStateForm = true; }

void frmContainer::m_objQuillonState_SetThisWindowForeground(qint32 hWnd) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_SetThisWindowForeground"));
    proc.logged([&] { modForeGroundUtils::ForceForegroundWindow(win::HWND(hWnd), true); });
}

void frmContainer::m_objQuillonState_DictionarySettingChange(bool bLoad) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_DictionarySettingChange"));
    proc.logged([&] {
        if (WordAppLink* wordApp = m_objDocument ? m_objDocument->WordAppObject() : nullptr) ApplyDictionarySetting(*wordApp, bLoad);
    });
}

void frmContainer::ApplyDictionarySetting(WordAppLink& wordApp, bool bLoad) {
    if (bLoad) wordApp.LoadDictionaries();
    else wordApp.RemoveNorvaneDictionaries();
    if (word::Application* word = wordApp.Application()) word->ScreenRefresh();
}

// Raised during a priority override.
void frmContainer::m_objQuillonState_SuppressMessageBoxes() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_SuppressMessageBoxes"));
    proc.logged([&] { modAppTrace::SuppressMessageBoxes(true); });
}

// Raised when the downloads have stopped.
void frmContainer::m_objQuillonState_TurnOffDownloadLights() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_TurnOffDownloadLights"));
    proc.logged([&] {
        StopProgressStatus(QString());
        proc.step();
        workFlowOf(m_targets).SetBusy(false);
    });
}

void frmContainer::m_objQuillonState_QuillonClientInitialized() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_QuillonClientInitialized"));
    try {
        StateLink& state = *m_objQuillonState;
        proc.step();
        state.HideLoginDialog();
        trace::current().appTrace().traceLevel = state.TraceLevel();
        m_colPreventedActions = state.PreventedActions();
        proc.step();
        WordAppLink* wordApp = m_objDocument ? m_objDocument->WordAppObject() : nullptr;
        addin::QuillonConnector* connector = wordApp ? wordApp->Addin() : nullptr;
        if (!connector) {
            const word::Application* word = wordApp ? wordApp->Application() : nullptr;
            qint32 version = 0;
            try {
                version = word ? rt::CLng(word->Version()) : 0;
            } catch (const rt::Error&) {
            }
            modAppTrace::MsgBox(AddinLoadWarning(version, -1, QStringLiteral("Unable to load COMAddin")), vbSystemModal,
                                {}, 2);
            // Without the add-in no dictation can be worked on: the session closes in order.
            Cleanup();
            return;
        }
        proc.step();
        std::set<QString> keys;
        for (auto it = m_colPreventedActions.cbegin(); it != m_colPreventedActions.cend(); ++it) keys.insert(it.key());
        connector->SetPreventedActions(std::move(keys));
        // The template pages are the service's own and ask for the user's login.
        connector->SetTemplateRequestInfo(state.Transcriptionist(), state.password());
        connector->SetTraceLevel(TRACE_LEVEL(state.TraceLevel()));
        connector->SetLogHooks(state.LogHooks());
        proc.step();
        wordApp->SetDefaultWordOptions(state);
        if (!m_bRestartInProcess) {
            proc.step();
            m_hStartupEvent = takeStartupEvent ? takeStartupEvent() : 0;
            m_objDocument->HideLoadProcess(true);
            SetStatus(QStringLiteral("Initializing Word"));
            show();
            SaveRestartInfo();
        }
        proc.step();
        EraseShutdownFlag();
        InitAudioProgress();
        SetupStatusBar();
        PositionHiderLabel();
        SetDSOFramerMenu();
        if (m_targets.settings) SetToolBarButtons();
        m_objDocument->InitTemplateChooser();
        wordApp->ApplySessionSettings();
        proc.step();
        ApplyDictionarySetting(*wordApp, state.UseNorvaneDictionaries());
        connector->SetPedalBounceBack(state.PedalBounceBack());
        SetFocusOnDoc();
        m_bInitialized = true;
        proc.step();
        m_objDocument->AttachTemplate();
        m_objDocument->HideLoadProcess(false);
        m_objDocument->CreateBaseCaption();
        if (word::Application* word = wordApp->Application()) {
            trace2(proc.source(), QStringLiteral("Current Word App Doc Count: %1").arg(word->Documents().Count()));
            for (qint32 i = 1; i <= word->Documents().Count(); ++i)
                trace2(proc.source(), QStringLiteral("Loaded doc name: ") + word->Documents().Item(i)->Name());
        }
        if (m_objDialogController) m_objDialogController->ShowDialog(dialogtype::Hidden, true, {});
        StopProgressStatus({});
        proc.step();
        modProcMonMessages::PostMessageToMonitor(modProcMonMessages::PM_STARTWATCHING);
        CheckDebuggerOptions();
        proc.step();
        const QString address = state.CheckForStartupMessage();
        if (!address.isEmpty()) {
            const QString scheme = QUrl(address).scheme().toLower();
            if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
                m_bShowingStartupMessage = true;
                modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letViewFeedbackLink, address);
                modShellExecute::LaunchBrowser(address, 1);
            } else {
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("The start-up message's address is not opened: "
                                                                           "only http and https addresses are opened."),
                                             2);
            }
        }
        proc.step();
        WriteSubClassHwnd();
        modForeGroundUtils::ForceForegroundWindow(win::WindowForObject(this), true);
        SetFocusOnDoc();
        wordApp->ToggleRibbonIfNecessary();
        m_bSuppressFramerActivationLogging = false;
    } catch (...) {
        m_bInitialized = true;
        QString text = proc.topLevelText();
        modAppTrace::ErrMsgBox(text);
    }
}

QString frmContainer::AddinLoadWarning(qint32 nVersion, qint32 lErrorNumber, const QString& sErrorText) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.AddinLoadWarning"));
    QString text = QStringLiteral("Unable to load Kestrel | Norvane Word Add-In");
    proc.logged([&] {
        const QString first =
            QStringLiteral("Microsoft Word was unable to load a custom Kestrel | Norvane addin required to run Quillon MT.");
        switch (nVersion) {
        case 9:
            text = first + QStringLiteral("\r\n\r\nThe usual reason for this failure is that you have (a) set your macro "
                                          "security level to \"High\" (see Word's Tools->Macro-Security dialog and (b) you "
                                          "have not applied all of the latest Microsoft Word service packs.  To resolve "
                                          "this problem you can either set your  macro security setting to \"Low\", or "
                                          "apply all of the latest service packs by going to ") +
                   kOfficeUpdateAddress +
                   QStringLiteral(" and  clicking \"Check for Updates\".  After you have applied all the updates, you "
                                  "will then be asked to verify that you trust the Kestrel | Norvane Word addin.");
            break;
        case 11:
            text = first + QStringLiteral("\r\n\r\nThis may have been caused because your Macro Security Level is set to "
                                          "'Very High'. In order for Quillon MT to function with your Macro Security Level "
                                          "set to 'Very High', you must add the Quillon MT installation directory to the "
                                          "list of Trusted Locations within Microsoft Word.");
            break;
        default:
            text = first + QStringLiteral("\r\nBelow is the error which Word is returning when it tries to load this "
                                          "addin:\r\n\r\nError ") +
                   QString::number(lErrorNumber) + QStringLiteral(": ") + sErrorText;
        }
    });
    return text;
}

void frmContainer::SaveRestartInfo() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.SaveRestartInfo"));
    m_bRestartInfoSaved = false;
    proc.logged([&] {
        StateLink& s = *m_objQuillonState;
        m_udtRestartInfo.CurrentLocation = s.CurrentLocation();
        m_udtRestartInfo.DatabaseInfoURL = s.DatabaseInfoURL();
        m_udtRestartInfo.LoginLocation = s.LoginLocation();
        m_udtRestartInfo.password = s.password();
        m_udtRestartInfo.Transcriptionist = s.Transcriptionist();
        m_udtRestartInfo.Realm = s.Realm();
        m_bRestartInfoSaved = true;
    });
}

void frmContainer::EraseShutdownFlag() { QFile::remove(modAppTrace::AppPath() + QStringLiteral("/ShutDown.flg")); }

}  // namespace editor
