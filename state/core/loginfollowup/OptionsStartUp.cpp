// The option profile's answer at login (applied, or a new user's first profile sent and
// asked for again), the sent profile's answer, and the start-up diagnostics settings.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "platform/win/IniFiles.h"
#include "platform/win/PrivateFiles.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

using ReqServer::clsDatabaseRequest;

void clsStateMain::HandleRetrieveOptionsRequest(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleRetrieveOptionsRequest"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        if (m_bShutDownInProcess) return;
        const auto generic = TakeOrAbend(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_RETRIEVEOPTIONS, "DBR_RETRIEVEOPTIONS");
        if (!generic) return;
        const bool bRepost = followup::boolParameter(generic, QStringLiteral("repost"), false);
        const bool bGetContactLists = followup::boolParameter(generic, QStringLiteral("getContactLists"), true);
        const QString error = objDatabaseRequest.GlobalErrorMessage();
        proc.step();
        if (!error.isEmpty()) {
            RefuseOptionsProfile(proc.source(), error);
            return;
        }
        proc.step();
        if (!m_objOptions) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        const QString profile = followup::firstResponse(generic);
        if (bfnNeedToInitializeProfile(profile) && !bRepost) {
            if (auto* progress = Progress()) progress->HideFirstTimeLabel();
            SetLoginStatus(QStringLiteral("Initializing your profile at this institution."));
            m_objOptions->InitializeRoamingOptionsXML(QString(), false);
            PostSendOptions(true);
            PostRetrieveOptions(true, true);
            return;
        }
        trace2(proc.source(), QStringLiteral("Successfully retrieved options"));
        proc.step();
        if (bRepost) m_objOptions->ClearRoamingOptions();
        m_objOptions->InitializeRoamingOptionsXML(profile, false);
        InitializeOptions(false);
        InitDebugInfo();
        proc.step();
        if (bGetContactLists) {
            const bool bTemplates = OptionFlag(followup::kDownloadTemplatesLocally, true);
            const bool bAskMode = OptionFlag(followup::kPromptForWorkqueueMode, false) ||
                                  (m_lNumRetrievedReviews > 0 && OptionFlag(followup::kEnabledForRDR, true));
            if (bAskMode && !m_bRestart) {
                if (m_frmLogin) m_frmLogin->Hide();
                ShowWorkQueueModeDlg();
                SetLoginStatus(bTemplates ? QStringLiteral("Continuing initialization: downloading templates...")
                                          : QStringLiteral("Continuing initialization: retrieving latest contact lists..."));
                if (m_frmLogin) m_frmLogin->Show();
            } else {
                SetLoginStatus(bTemplates ? QStringLiteral("Downloading templates...")
                                          : QStringLiteral("Retrieving latest contact lists..."));
            }
            if (auto* progress = Progress()) progress->Refresh();
            PostListRetrievalRequests();
        }
        m_objOptions->LogRoamingProfile();
    });
}

bool clsStateMain::bfnNeedToInitializeProfile(const QString& sXML) {
    trace::Procedure proc(QStringLiteral("clsStateMain.bfnNeedToInitializeProfile"));
    return proc.inner([&] {
        xml::Document document;
        if (!document.loadXML(sXML)) rt::raise(-1, QStringLiteral("The options profile is not XML."));
        const xml::Node marker = document.selectSingleNode(QStringLiteral("InfoResponse/Personalized"));
        proc.step();
        return !marker || rt::CLng(marker.text().trimmed()) == 0;
    });
}

void clsStateMain::ShowWorkQueueModeDlg() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShowWorkQueueModeDlg"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Showing workqueuemode dialog modally."));
        if (m_parts.followUp.ShowWorkQueueModeDialog) m_parts.followUp.ShowWorkQueueModeDialog();
        trace2(proc.source(), QStringLiteral("Returning from showing dialog modally."));
    });
}

void clsStateMain::HandleSendOptionsRequest(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleSendOptionsRequest"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        const auto generic = TakeOrAbend(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_SENDOPTIONS, "DBR_SENDOPTIONS");
        if (!generic) return;
        const bool bInitialSend = followup::boolParameter(generic, QStringLiteral("initialSend"), false);
        const QString error = objDatabaseRequest.GlobalErrorMessage();
        if (error.isEmpty()) {
            trace2(proc.source(), QStringLiteral("Successfully initialized options on server side."));
            return;
        }
        trace2(proc.source(), QStringLiteral("GlobalErrorMessage returned from request."));
        if (bInitialSend)
            AbendInitialization(error, QStringLiteral("Quillon encountered an unexpected database error while attempting to "
                                                      "initialize your options profile for this institution.  It will now "
                                                      "terminate."));
    });
}

void clsStateMain::SetupCrashHandlers() {
    trace::Procedure proc(QStringLiteral("clsStateMain.SetupCrashHandlers"));
    proc.logged([&] {
        const QString setting = m_objOptions ? m_objOptions->UseVectorHandler() : QStringLiteral("TRUE");
        const bool bUseVectorHandler = setting.trimmed().isEmpty() || rt::CBool(setting);
        trace2(proc.source(), QStringLiteral("UseVectorHandler = ") + (bUseVectorHandler ? QStringLiteral("True")
                                                                                        : QStringLiteral("False")));
        for (const DBRQUEUE queue : {DBRQUEUE::qNormal, DBRQUEUE::qHighPriority, DBRQUEUE::qUploadPriority})
            if (auto* server = Server(queue)) server->InitCrashHandlers(bUseVectorHandler);
    });
}

void clsStateMain::InitDebugInfo() {
    trace::Procedure proc(QStringLiteral("clsStateMain.InitDebugInfo"));
    proc.logged([&] {
        const QString ini = m_sAppPath + QStringLiteral("/DebugInfo.ini");
        const QString useADPlus = OptionFlag(followup::kUseADPlus, false) ? QStringLiteral("True") : QStringLiteral("False");
        win::WritePrivateProfileString(QStringLiteral("DebugInfo"), QStringLiteral("UseADPlus"), useADPlus, ini);
        trace2(proc.source(), QStringLiteral("UseADPlus = ") + useADPlus);
        const QString errors = m_objOptions ? m_objOptions->ErrorsToDiagnose() : QString();
        win::WritePrivateProfileString(QStringLiteral("DebugInfo"), QStringLiteral("ErrorsToDiagnose"), errors, ini);
        if (!errors.isEmpty()) trace2(proc.source(), QStringLiteral("ErrorsToDiagnose: ") + errors);
        proc.step();
        const QString flag = m_sAppPath + QStringLiteral("/DebugInfo.flg");
        if (!win::replaceFileAtomically(flag, (rt::CStr(rt::now()) + QStringLiteral("\r\n")).toUtf8()))
            rt::raise(75, QStringLiteral("Path/File access error: ") + flag);
        trace2(proc.source(), QStringLiteral("DebugInfo has been initialized."));
    });
}

}  // namespace QNMTState
