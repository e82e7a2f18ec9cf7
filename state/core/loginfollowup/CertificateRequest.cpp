// The client-certificate request: the user's details are asked in a modal window, sent
// as server request 13, and a wait window stays up until the answer is shown; then the
// login window is given back for another try.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "requestserver/requests/clsGenericRequests.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/certificate/frmCertWait.h"
#include "state/certificate/frmRequestCertificate.h"

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using followup::kSystemModal;

namespace {

constexpr qint32 kOKCancel = 1;
const QString kTryAgain = QStringLiteral("You may now attempt to login to another institution or cancel your login.");
const QString kInternalError =
    QStringLiteral("Quillon MT was unable to process your certificate request due to an internal error:  \r\n\r\n");

// Reads a control by its name in the form, so it has to be called before the form is unloaded.
QString textOf(const forms::Form& form, const char* name) { return form.controls().Item(QLatin1String(name)).Text(); }

}  // namespace

// Runs the dialog from start to end: it hides the login window, asks for the details, posts the
// request and leaves the wait window up. The wait window is closed later by
// HandleCertificateRequest, when the answer arrives.
void clsStateMain::RequestCertificate() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RequestCertificate"));
    proc.topLevel([&] {
        if (m_frmLogin) m_frmLogin->Hide();
        proc.step();
        frmRequestCertificate form;
        // The connection's location was cleared with the refused login; the institution
        // the user typed is still the session's.
        const auto connection = ConnectionInfo();
        // Without a connection the form still opens, with an empty realm.
        form.Init(CurrentLocation(), connection ? connection->Realm() : QString());
        form.setTopMost(true);
        form.activateWindow();
        trace2(proc.source(), QStringLiteral("Showing dialog modally."));
        form.exec();
        trace2(proc.source(), QStringLiteral("Returned from showing dialog modally."));
        // The answer is kept in a local because the form is unloaded before the cancel branch
        // looks at it.
        const bool bCanceled = form.Canceled();
        if (!bCanceled) {
            auto wait = std::make_unique<frmCertWait>();
            wait->setTopMost(true);
            // The wait window is stored before the request is posted, so that the completion
            // handler finds it and can remove it. It is shown only at the end, once the dialog is
            // gone.
            m_frmCertWait = std::move(wait);
            proc.step();
            PostCertificateRequest(textOf(form, "txtFirstName"), textOf(form, "txtLastName"), form.Reason(),
                                   textOf(form, "txtEmail"));
        }
        form.Unload();
        // On cancel no request was posted and no wait window was made, so reporting the canceled
        // login is all that is left to do.
        if (bCanceled) {
            Fire_LoginCanceled();
            return;
        }
        // The pointer is tested again because HandleCertificateRequest clears it; if that has
        // already happened, there is nothing to wait for.
        if (m_frmCertWait) m_frmCertWait->show();
    });
}

// Has no error handling of its own: an error raised here reaches the Procedure of
// RequestCertificate.
void clsStateMain::PostCertificateRequest(const QString& sFirstName, const QString& sLastName, const QString& sReason,
                                          const QString& sEmailAddress) {
    const QString source = QStringLiteral("clsStateMain.PostCertificateRequest");
    const auto connection = ConnectionInfo();
    trace2(source, QStringLiteral("Entering sub."));
    trace2(source, QStringLiteral("Location: ") + CurrentLocation() + QStringLiteral(". Login: ") +
                       (connection ? connection->Transcriptionist() : m_sTranscriptionist));
    auto spec = NewRequestSpec(DBRQUEUE::qNormal);
    // The action and the generic request added below carry the same type. HandleCertificateRequest
    // takes its answer out by that type, so the three must change together.
    spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_REQUESTCERTIFICATE)});
    spec->SetMaxRetries(5);
    spec->SetShowProgress(false);
    const auto generic = followup::add(*spec, DBR_REQUEST_TYPE::DBR_REQUESTCERTIFICATE,
                                       {{sFirstName, QStringLiteral("firstName")},
                                        {sLastName, QStringLiteral("lastName")},
                                        {sReason, QStringLiteral("reason")},
                                        {sEmailAddress, QStringLiteral("emailAddress")}});
    trace2(source, QStringLiteral("Adding DBR_REQUESTCERTIFICATE GenericRequest. TypeNum = %1").arg(qint32(generic->RequestType())));
    spec->SetLocation(CurrentLocation());
    PostDBR(spec, QNC_COMPLETION_ACTION::CA_REQUESTCERTIFICATE, DBRQUEUE::qNormal);
}

// Every outcome leads to one message and then back to the login window: no generic request object,
// success, a reported error, or an exception on the way.
void clsStateMain::HandleCertificateRequest(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleCertificateRequest"));
    try {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        // The wait window is top-most, so it goes first; otherwise it could cover the message
        // boxes below.
        m_frmCertWait.reset();
        proc.step();
        const auto generic = followup::take(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_REQUESTCERTIFICATE);
        const QString global = objDatabaseRequest.GlobalErrorMessage();
        // Tested before the other branches, because they read the error count and the first error
        // from this object.
        if (!generic) {
            QString text = kInternalError + QStringLiteral("Unable to retrieve generic request object\r\n\r\n") + kTryAgain;
            modAppTrace::ErrMsgBox(text);
        } else if (global.isEmpty() && followup::errorCount(generic) == 0) {
            modAppTrace::MsgBox(QStringLiteral("Your request for a certificate at this institution has been sent to the server.  "
                                               "As soon as an administrator has processed your request, you will be able to "
                                               "login to this institution.  You may now either login to a different "
                                               "institution or cancel your login."),
                                kSystemModal, QStringLiteral("Quillon MT"));
        } else {
            // The error of the whole request takes precedence. The generic request's own first
            // error is shown only when the global message is empty.
            const QString error = global.isEmpty() ? followup::firstError(generic) : global;
            modAppTrace::MsgBox(QStringLiteral("An error occurred while trying to send your certificate request to the server:"
                                               "\r\n\r\n") +
                                    error + QStringLiteral("\r\n\r\n") + kTryAgain,
                                kOKCancel, QStringLiteral("Quillon MT Warning"));
        }
    } catch (...) {
        // Catches every exception type, so that nothing can skip the call that gives the login
        // window back.
        QString text = kInternalError + proc.topLevelText() + QStringLiteral("\r\n\r\n") + kTryAgain;
        modAppTrace::ErrMsgBox(text);
    }
    // Stands outside the try block so that it follows success and failure alike.
    ReEnableLoginForm();
}

}  // namespace QNMTState
