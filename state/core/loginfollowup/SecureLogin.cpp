// The secure login, the first request of an online session: its answer leads on to the
// init-info requests, or tells the user why the login was refused and gives the login
// window back, or offers the password page, or starts the client-certificate request.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/loginfollowup/OfflineVerifier.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Convert.h"
#include "platform/win/PrivateFiles.h"
#include "platform/xml/Dom.h"
#include "requestserver/requests/clsGenericRequests.h"
#include "shared/editorutil/modShellExecute.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

#include <optional>

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using followup::kSystemModal;

namespace {

// Setting numbers for ApplyValueToSetting: the first takes the institution's directory, the second
// the full name from the login answer.
constexpr qint32 kLocationOption = 3, kTranscriptionistFullName = 130;
// The Windows values for message boxes and windows: 32 is the question icon and 4 the Yes and No
// buttons, together 36; 6 is the reply for Yes, and 1 shows a window normally.
constexpr qint32 kQuestionYesNo = 32 + 4, kAnswerYes = 6, kShowNormal = 1;

// Shown when the answer has no usable status, and passed to HandleBadLoginStatus for a status 1
// that comes without its message.
const QString kProblemText =
    QStringLiteral("Quillon MT has detected a problem with the Secure Login and will log out of Quillon MT.  Please contact "
                   "your Kestrel | Norvane representative.\r\n\r\nWe are very sorry for the inconvenience.");
// Appended directly to a sentence naming the server's version, which is why each version message
// ends with a space.
const QString kIncompatible =
    QStringLiteral("The version of Quillon Server is not compatible with this version of Quillon MT. You must use an older "
                   "version of Quillon MT to access this institution.");

// Logs under the name of HandleSecureLogin, also when HandleBadLoginStatus calls it.
void loginLog(const QString& message) {
    modAppTrace::GlobalErrorsLog(QStringLiteral("clsStateMain.HandleSecureLogin"), message, 2);
}

// The text of an element of the answer; none when the element is missing.
std::optional<QString> elementText(const xml::Document& answer, const char* path) {
    const xml::Node node = answer.selectSingleNode(QLatin1String(path));
    // A missing element and an empty one are kept apart on purpose: a missing majorVersion means
    // an older server, while an empty one ends the login with an error.
    if (!node) return std::nullopt;
    return node.text();
}

}  // namespace

// Gives null after logging when the text is not XML, so callers must test the result before
// reading from it. The caller owns the document.
std::unique_ptr<xml::Document> clsStateMain::ConstructXMLDoc(const QString& sXML) {
    auto document = std::make_unique<xml::Document>();
    if (document->loadXML(sXML)) return document;
    modAppTrace::GlobalErrorsLog(QStringLiteral("clsStateMain.ConstructXMLDoc"),
                                 trace::topLevelErrorText(-1, QStringLiteral("The answer could not be read as XML."),
                                                          QStringLiteral("QNMTStateExe.clsStateMain.ConstructXMLDoc"), 0),
                                 2);
    return nullptr;
}

// Builds a request on the normal queue with the secure login as its one action and adds the
// matching generic request, which is the one HandleSecureLogin later looks up in the answer.
void clsStateMain::PostSecureLogin() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostSecureLogin"));
    proc.topLevel([&] {
        const auto connection = ConnectionInfo();
        trace2(proc.source(), QStringLiteral("Entering sub."));
        trace2(proc.source(), QStringLiteral("Location: ") + CurrentLocation() + QStringLiteral(". Login: ") +
                                  (connection ? connection->Transcriptionist() : m_sTranscriptionist));
        proc.step();
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_SECURELOGIN)});
        spec->SetMaxRetries(5);
        spec->SetShowProgress(false);
        // The server takes the login and password from the connection.
        const auto generic = spec->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_SECURELOGIN);
        trace2(proc.source(),
               QStringLiteral("Adding DBR_SECURELOGIN GenericRequest. TypeNum = %1").arg(qint32(generic->RequestType())));
        spec->SetLocation(CurrentLocation());
        // Begun before the request is posted and kept in the session until HandleSecureLogin gives
        // it to offlineverifier::Store for an accepted login. With an empty password nothing is
        // begun.
        if (!m_sPassword.isEmpty()) m_verifierBegun.emplace(m_sPassword);
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_SECURELOGIN, DBRQUEUE::qNormal);
    });
}

// Cases that need their own message are told on the spot and return. An incompatible server and a
// refusal are only noted, in m_bUsingOldServlet and loginError, and are judged together further
// down. Only a login that passes both checks is stored and followed by the init-info requests.
void clsStateMain::HandleSecureLogin(std::shared_ptr<clsDatabaseRequest>& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleSecureLogin"));
    // The login's settings and verifier are stored together: each folder synced once at the end.
    const win::ReplaceBatch storedTogether;
    proc.topLevel([&] {
        if (!objDatabaseRequest) return;
        clsDatabaseRequest& request = *objDatabaseRequest;
        // Cleared for each answer, so that an earlier attempt at an older server does not make
        // this one look incompatible.
        m_bUsingOldServlet = false;
        QString versionMessage, loginError;
        const auto connection = ConnectionInfo();
        // An empty directory would wipe the institution the login was typed with.
        if (connection && m_objOptions && !connection->InstitutionDirectory().isEmpty())
            m_objOptions->ApplyValueToSetting(kLocationOption, connection->InstitutionDirectory());
        trace2(proc.source(), QStringLiteral("Entering sub."));
        if (const auto generics = request.GenericRequests()) generics->LogErrors(QStringLiteral("HandleSecureLogin"));
        proc.step();
        const auto generic = followup::take(request, DBR_REQUEST_TYPE::DBR_SECURELOGIN);
        // The request server hands a server's refusal of the login on as the request's error.
        const QString refusal =
            followup::errorCount(generic) > 0 ? followup::firstError(generic) : request.GlobalErrorMessage();
        // Tested before the general refusal, because this error marks an old server and not a
        // wrong login. As a plain refusal it would be shown as a login error instead of the
        // version message.
        if (refusal.contains(QLatin1String("Class Request0012 not found"), Qt::CaseInsensitive)) {
            versionMessage = QStringLiteral("You are attempting to Login to Quillon Server Version 6 or older. ");
            m_bUsingOldServlet = true;
            loginError = request.GlobalErrorMessage();
        } else if (!refusal.isEmpty()) {
            loginError = refusal;
        } else {
            proc.step();
            const QString sAnswer = followup::firstResponse(generic);
            const auto answer = ConstructXMLDoc(sAnswer);
            // An unreadable answer becomes a missing status here, so bad XML, no status and an
            // empty status all end in the same message below.
            const auto status = answer ? elementText(*answer, "InfoResponse/status") : std::nullopt;
            if (!status || status->isEmpty()) {
                modAppTrace::MsgBox(kProblemText, kSystemModal, QStringLiteral("Quillon MT"));
                loginLog(status ? QStringLiteral("Request 12 InfoResponse/status node is missing.")
                                : QStringLiteral("Request 12 InfoResponse node is missing."));
                return;
            }
            // The status is trimmed, so " 0 " also counts as accepted. Any other value goes on
            // together with the raw answer, from which HandleBadLoginStatus reads the message
            // again.
            if (status->trimmed() != QLatin1String("0")) {
                HandleBadLoginStatus(status->trimmed(), sAnswer, kProblemText);
                return;
            }
            proc.step();
            // Four outcomes: no element means an older server, an empty one ends the login, a
            // number below 10 is an older server too, and 10 or more goes on. So "9" leads to the
            // version message and "10" does not.
            const auto major = elementText(*answer, "InfoResponse/majorVersion");
            if (!major) {
                versionMessage = QStringLiteral("You are attempting to Login to Quillon Server Version 7 or 8. ");
                m_bUsingOldServlet = true;
            } else if (major->isEmpty()) {
                loginLog(QStringLiteral("majorVersion node exists in request 12 but is empty!"));
                modAppTrace::MsgBox(QStringLiteral("The was an error determining the Quillon Server Version. You cannot login."),
                                    kSystemModal);
                ReEnableLoginForm();
                return;
            } else if (rt::CInt(*major) < 10) {
                versionMessage = QStringLiteral("You are attempting to Login to Quillon Server Version ") + *major +
                                 QStringLiteral(". ");
                m_bUsingOldServlet = true;
            }
            // The name may be missing, and the session's name then stays as it was. An element
            // that is there but empty ends the login.
            const auto name = elementText(*answer, "InfoResponse/transcriptionistName");
            if (name && name->isEmpty()) {
                loginLog(QStringLiteral("transcriptionistName node exists in request 12 but is empty!"));
                modAppTrace::MsgBox(QStringLiteral("There was an error retrieving your login information. You cannot login."),
                                    kSystemModal);
                ReEnableLoginForm();
                return;
            }
            if (name) {
                m_sTranscriptionistName = *name;
                if (m_objOptions) m_objOptions->ApplyValueToSetting(kTranscriptionistFullName, *name);
            }
        }
        proc.step();
        // Checked before loginError, because the old-server branch above fills both and the user
        // should get only the version message. For major version 9 the box opens with "Version 9.
        // " followed by the text of kIncompatible.
        if (m_bUsingOldServlet) {
            modAppTrace::MsgBox(versionMessage + kIncompatible, 0, QStringLiteral("Quillon MT"));
            ReEnableLoginForm();
            return;
        }
        // The trace keeps the error as it came; the user sees what sfnParsedLoginError makes of
        // it.
        if (!loginError.isEmpty()) {
            trace2(proc.source(), QStringLiteral("GlobalErrorMessage returned from request: ") + loginError);
            ReEnableLoginForm();
            modAppTrace::MsgBox(sfnParsedLoginError(loginError), kSystemModal, QStringLiteral("Login Error"));
            return;
        }
        // From here on the login is accepted: each refusal and each answer that could not be used
        // has returned above.
        modAppTrace::GlobalSummaryLog(proc.source(), m_sTranscriptionist +
                                                         QStringLiteral(" successfully logged in with privileges = ") +
                                                         LoginPrivileges());
        // A failure to store the verifier is only logged, and the online login goes on regardless.
        if (!offlineverifier::Store(m_sAppPath, m_sTranscriptionist, m_sPassword, &m_verifierBegun))
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Unable to store the offline-work verifier of ") + m_sTranscriptionist);
        PostRetrieveInitInfo(true);
    });
}

// Whatever the status, the current location is cleared and the login window shown first; the
// status then selects the message or the next step.
void clsStateMain::HandleBadLoginStatus(const QString& sStatus, const QString& sAnswer, const QString& sProblemText) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleBadLoginStatus"));
    proc.topLevel([&] {
        const auto connection = ConnectionInfo();
        // Cleared before any box is shown, so a refused login leaves no institution location
        // selected on the connection.
        if (connection) connection->SetCurrentLocation(QString());
        if (m_frmLogin) m_frmLogin->Show();
        proc.step();
        if (sStatus == QLatin1String("1")) {
            // Parsed a second time, because the caller hands over the answer's text and not its
            // document.
            const auto answer = ConstructXMLDoc(sAnswer);
            const auto message = answer ? elementText(*answer, "InfoResponse/message") : std::nullopt;
            if (!message || message->isEmpty()) {
                modAppTrace::MsgBox(sProblemText, kSystemModal, QStringLiteral("Quillon MT"));
                loginLog(QStringLiteral("Request 12 InfoResponse/message node is missing."));
                return;
            }
            // The server's own message comes first and the question is added to it. The button
            // value is the sum of the system-modal flag and the 36 of kQuestionYesNo.
            const qint32 reply = modAppTrace::MsgBox(*message + QStringLiteral(" \r\n\r\n\r\nDo you want to be directed to a "
                                                                               "website where you can change your password?"),
                                                     kSystemModal + kQuestionYesNo, QStringLiteral("Quillon MT"));
            // Anything but Yes gives the login up. Fire_LoginCanceled also suppresses message
            // boxes, so this is the last one of the attempt.
            if (reply != kAnswerYes) {
                Fire_LoginCanceled();
                return;
            }
            modShellExecute::LaunchBrowser((connection ? connection->CurrentUrlStem() : QString()) +
                                               QStringLiteral("/changepassword.shtml"),
                                           kShowNormal);
            // The login window is usable again while the browser is open, so the user can log in
            // with the new password.
            ReEnableLoginForm();
        } else if (sStatus == QLatin1String("2")) {
            modAppTrace::MsgBox(QStringLiteral("You have supplied an invalid password.  Please check to make sure your "
                                               "caps-lock is not turned on and try again."),
                                kSystemModal);
            ReEnableLoginForm();
        } else if (sStatus == QLatin1String("3")) {
            // The login window is not enabled again in this branch, because the login goes on with
            // the certificate request.
            RequestCertificate();
        } else if (sStatus == QLatin1String("4")) {
            modAppTrace::MsgBox(QStringLiteral("You may not login to this institution with Quillon MT Version 8.  To access "
                                               "this institution, you must be using Quillon MT Version 6."),
                                kSystemModal);
            ReEnableLoginForm();
        }
    });
}

}  // namespace QNMTState
