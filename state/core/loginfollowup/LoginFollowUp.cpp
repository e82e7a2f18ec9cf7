// The login road after the secure login: the handlers of the chain are wired to their
// completion actions, the login window is told the progress or given back, and start-up
// ends in one of three ways: online through the reconciliation, offline over the files
// of an earlier session, or abended with a "Login Error" box.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/loginfollowup/OfflineVerifier.h"
#include "state/core/StateTrace.h"

#include "platform/prompt/Prompt.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

using followup::kInitializationFailed;
using followup::kSystemModal;

using ReqServer::clsDatabaseRequest;

void clsStateMain::RegisterLoginFollowUp() {
    using Request = std::shared_ptr<clsDatabaseRequest>;
    SetCompletionHandler(QNC_COMPLETION_ACTION::CA_SECURELOGIN, [this](Request& request) { HandleSecureLogin(request); });
    RouteCompletion(QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN, &clsStateMain::AfterPingFromLogin);
    RouteCompletion(QNC_COMPLETION_ACTION::CA_RETRIEVE_INITINFO, &clsStateMain::HandleInitInfoRequests);
    RouteCompletion(QNC_COMPLETION_ACTION::CA_RETRIEVEOPTIONS, &clsStateMain::HandleRetrieveOptionsRequest);
    RouteCompletion(QNC_COMPLETION_ACTION::CA_SENDOPTIONS, &clsStateMain::HandleSendOptionsRequest);
    RouteCompletion(QNC_COMPLETION_ACTION::CA_HANDLELISTRETRIEVAL, &clsStateMain::HandleListRetrievalRequests);
    RouteCompletion(QNC_COMPLETION_ACTION::CA_REPOSTCONTACTLISTREQUEST, &clsStateMain::HandleTheContactListRequests);
    RouteCompletion(QNC_COMPLETION_ACTION::CA_RELOCK, &clsStateMain::HandleResultsOfRelock);
    RouteCompletion(QNC_COMPLETION_ACTION::CA_GETAVERAGESCORE, &clsStateMain::HandleGetAverageScore);
    RouteCompletion(QNC_COMPLETION_ACTION::CA_GATEWAYSENDER, &clsStateMain::HandleDistributionRequest);
}

// ---- The login window

LoginProgress* clsStateMain::Progress() const { return dynamic_cast<LoginProgress*>(m_frmLogin.get()); }

void clsStateMain::SetLoginStatus(const QString& sStatus, bool bVisible, bool bFirstTime) {
    // A restart keeps the login window hidden: the editor shows the progress.
    if (m_bRestart) {
        QString text = !bVisible ? QString()
                       : bFirstTime ? QStringLiteral("Doing first time initialization.  Please wait...")
                                    : sStatus;
        LoginStatus.fire(text);
        return;
    }
    if (auto* progress = Progress())
        progress->SetLoginStatus(sStatus, bVisible, bFirstTime);
    else if (m_frmLogin && bVisible)
        m_frmLogin->ShowStatus(sStatus);
}

void clsStateMain::HideInitializationLabels() {
    if (auto* progress = Progress()) progress->HideInitializationLabels();
}

void clsStateMain::ReEnableLoginForm() {
    trace2(QStringLiteral("clsStateMain.ReEnableLoginForm"), QStringLiteral("Entering sub."));
    if (const auto connection = ConnectionInfo()) connection->SetCurrentLocation(QString());
    if (m_frmLogin) m_frmLogin->ReEnable();
    if (auto* server = Server(DBRQUEUE::qNormal)) server->SetLoggedIn(false);
}

QString clsStateMain::TypedLogin() const {
    const auto* progress = Progress();
    return progress ? progress->LoginIDText() : m_sTranscriptionist;
}

QString clsStateMain::TypedInstitution() const {
    if (const auto* progress = Progress()) return progress->InstitutionText();
    const auto* batch = dynamic_cast<const BatchLoginWindow*>(m_frmLogin.get());
    return batch ? batch->Institution() : CurrentLocation();
}

void clsStateMain::FocusLoginDialog() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.FocusLoginDialog"));
    proc.ignoring([&] {
        if (m_frmLogin) m_frmLogin->Show();
    });
}

// ---- The login's identity

void clsStateMain::SetPassword(const http::MaskedSecret& sValue) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.password"));
    proc.topLevel([&] {
        m_sPassword = sValue;
        for (const ServerSlot& slot : m_servers)
            if (slot.connection) slot.connection->SetPassword(sValue);
    });
}

void clsStateMain::SetTranscriptionist(const QString& sValue) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.Transcriptionist"));
    proc.topLevel([&] {
        m_sTranscriptionist = sValue;
        for (const ServerSlot& slot : m_servers)
            if (slot.connection) slot.connection->SetTranscriptionist(sValue);
    });
}

// ---- The ping from login

void clsStateMain::AfterPingFromLogin(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.AfterPingFromLogin"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        const QString error = objDatabaseRequest.GlobalErrorMessage();
        if (!error.isEmpty()) {
            trace2(proc.source(), QStringLiteral("GlobalErrorMessage returned from request."));
            ReEnableLoginForm();
            if (auto* server = Server(DBRQUEUE::qNormal)) server->SetLoggedIn(false);
            modAppTrace::MsgBox(sfnParsedLoginError(error), kSystemModal, QStringLiteral("Login Error"), 3);
            return;
        }
        modAppTrace::GlobalSummaryLog(proc.source(), m_sTranscriptionist +
                                                         QStringLiteral(" successfully logged in with privileges = ") +
                                                         LoginPrivileges());
        PostRetrieveInitInfo(true);
    });
}

bool clsStateMain::bfnOfflineVerifierAccepts(const QString& sLogin, const QString& sPassword) {
    const bool accepted = offlineverifier::Check(m_sAppPath.isEmpty() ? modAppTrace::AppPath() : m_sAppPath, sLogin,
                                                 sPassword) == offlineverifier::Verdict::Accepted;
    m_sOfflineVerifiedLogin = accepted ? sLogin : QString();
    return accepted;
}

// ---- The ends of start-up

void clsStateMain::AbendInitialization(const QString& sErrorText, const QString& sMessage) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.AbendInitialization"));
    try {
        QString text;
        if (sErrorText.compare(QStringLiteral("error looking up transcriptionist"), Qt::CaseInsensitive) == 0) {
            text = sMessage + QStringLiteral("After it shuts down, you may try to log in to another institution.\r\n");
        } else {
            const QString leadIn = sMessage.isEmpty() ? QStringLiteral("Quillon MT encountered an unexpected database error "
                                                                       "during this login and will now terminate. ")
                                                      : sMessage;
            text = leadIn +
                   QStringLiteral("After it shuts down, you may try to log in to another institution.  Please report "
                                  "this error to your transcription manager.\r\nThe error text was: \r\n\r\n") +
                   sErrorText;
        }
        proc.step();
        modAppTrace::MsgBox(text, kSystemModal, QStringLiteral("Login Error"), 3);
    } catch (...) {
        QString text = proc.topLevelText() +
                       QStringLiteral("\r\n\r\nQuillon MT is unable to recover from this error and will now terminate.");
        modAppTrace::ErrMsgBox(text, kSystemModal, QStringLiteral("Quillon MT Error"));
        return;
    }
    Fire_LoginCanceled();
}

std::shared_ptr<ReqServer::clsGenericRequest> clsStateMain::TakeOrAbend(clsDatabaseRequest& objDatabaseRequest,
                                                                        DBR_REQUEST_TYPE eType, const char* sTypeName) {
    auto generic = followup::take(objDatabaseRequest, eType);
    if (generic) return generic;
    HideInitializationLabels();
    AbendInitialization(kInitializationFailed,
                        QStringLiteral("Couldn't retrieve generic object for ") + QLatin1String(sTypeName));
    return nullptr;
}

// Offline work needs, beside the installation's pass phrase typed at login, the password
// of this login's last online login on this machine: the shared phrase alone opens no one's
// cached dictations.
void clsStateMain::CompleteInitializationForOfflineWork() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CompleteInitializationForOfflineWork"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        // The login window asks for the own password itself; a batch login is asked here.
        const bool bVerified = !m_sOfflineVerifiedLogin.isEmpty() &&
                               m_sOfflineVerifiedLogin.compare(m_sTranscriptionist, Qt::CaseInsensitive) == 0;
        m_sOfflineVerifiedLogin.clear();
        if (!bVerified && !OfflineOwnPasswordAccepted()) return;
        m_bOfflineSession = true;
        proc.step();
        bool bAfterRepost = false;
        InitializeCCList.fire(bAfterRepost);
        InitializeHeaders.fire();
        if (const auto settings = AppConsoleSettings();
            settings && settings->PendingReasonInterface() == PendingReasonInterfaceType::v10Interface) {
            // No login answer names the user offline: the name from the last online login does.
            if (m_objOptions) m_sTranscriptionistName = m_objOptions->TranscriptionistFullName();
            QString path = CriteriaFilePath(QStringLiteral("/PendingCriteria_"));
            InitializePendingCriteria.fire(path);
        }
        proc.step();
        m_colDownloadedUtterances = NewUtteranceCollection(DBRQUEUE::qNormal);
        trace2(proc.source(), QStringLiteral("Before calling ReadConfigFilesToObjectCollection"));
        ReadConfigFilesToObjectCollection();
        trace2(proc.source(), QStringLiteral("After calling ReadConfigFilesToObjectCollection"));
        trace2(proc.source(), QStringLiteral("Leaving sub."));
        QuillonClientInitialized.fire();
    });
}

bool clsStateMain::OfflineOwnPasswordAccepted() {
    const QString source = QStringLiteral("clsStateMain.CompleteInitializationForOfflineWork");
    const prompt::InputAnswer own = prompt::service().askText(
        QStringLiteral("To work offline as ") + m_sTranscriptionist +
            QStringLiteral(", enter the password of your last online login on this machine."),
        QStringLiteral("Quillon MT Offline Work"), QString(), true);
    const auto verdict = own.outcome == prompt::InputOutcome::Entered
                             ? offlineverifier::Check(m_sAppPath, m_sTranscriptionist, own.text)
                             : offlineverifier::Verdict::Differs;
    if (verdict != offlineverifier::Verdict::Accepted) {
        const QString reason = verdict == offlineverifier::Verdict::NoVerifier
                                   ? QStringLiteral("this login has never logged in online on this machine")
                                   : QStringLiteral("the password is not the one of this login's last online login");
        modAppTrace::GlobalErrorsLog(source, QStringLiteral("Offline work refused for ") + m_sTranscriptionist +
                                                        QStringLiteral(": ") + reason);
        modAppTrace::MsgBox(QStringLiteral("Quillon MT cannot start offline work for ") + m_sTranscriptionist +
                                QStringLiteral(": ") + reason +
                                QStringLiteral(".\r\n\r\nLog in online, or log in offline with your own password."),
                            kSystemModal, QStringLiteral("Login Error"), 3);
        ReEnableLoginForm();
        return false;
    }
    return true;
}

}  // namespace QNMTState
