// The actions that check dictations out and in, undo a check-out, notify a load and end a
// viewing: each sends one source-control operation, or nothing where its mode sends none.
#include "SourceControlActions.h"

#include "ActionObject.h"

#include "clientlib/requests/sourceController.h"
#include "requestserver/dispatch/ActionTable.h"
#include "requestserver/dispatch/ServerLink.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer::actions {

using clientlib::sourceController;

namespace {
// Turns six request types into one source-control operation sent by a sourceController. The start
// asks the request which operation its current action means in the present mode; with none, it
// re-enables the timer and sends nothing. Otherwise the operation is prepared, the controller
// initialised and the dictation list handed over, and the answer returns to the request's
// handlers. Preparation may change the operation, so it has to come before Init, the trace and the
// ending of a refused start.
const QString kSource = QStringLiteral("clsDatabaseRequest.DoSourceControlOperation");

QString operationText(CONTROL_OPERATION eOperation) { return QString::number(qint32(eOperation)); }

void startSourceControl(clsDatabaseRequest& request) {
    const auto operation = request.SourceControlOperation(request.CurrentAction());
    if (!operation) {
        // Nothing to send in this mode: the next tick carries the request on.
        RequiredServer().EnableRequestTimer();
        return;
    }
    // A copy that can be changed: DoSourceControlOperation takes the operation by reference and
    // may replace it. This caller has no use for the changed value and lets it go.
    CONTROL_OPERATION eOperation = *operation;
    DoSourceControlOperation(request, eOperation);
}
}  // namespace

void DoSourceControlOperation(clsDatabaseRequest& request, CONTROL_OPERATION& eOperation) {
    const auto& connection = connectionOf(request);
    auto& controller = hold<sourceController>(request, &sourceController::RequestComplete,
                                              &clsDatabaseRequest::m_Sc_RequestComplete, &walkAnswer<sourceController>,
                                              StatusRoute<sourceController>{&sourceController::StatusUpdate,
                                                                            &clsDatabaseRequest::m_Sc_StatusUpdate});
    // May rewrite eOperation, so nothing that depends on the operation may move above it. The hold
    // note, client machine and owner of the pended dictation that Init needs come out of the same
    // call.
    const clsDatabaseRequest::SourceControlArguments arguments = request.PrepareSourceControl(eOperation);
    controller.Init(connection.CurrentDatabaseURL(), eOperation, connection.Transcriptionist(), connection.Password(),
                    request.UsePendingReasons(), arguments.sHoldNote, arguments.sClientMachine,
                    request.SourceControlMode(), arguments.sPendedDictationOwnerID, request.UseMTReview());
    // Traces the operation by its number, after any change, and leaves the password out of the
    // line.
    modAppTrace::GlobalTrace(kSource, QStringLiteral("m_Sc.init ") + connection.CurrentDatabaseURL() +
                                          QStringLiteral(", ") + operationText(eOperation) + QStringLiteral(", ") +
                                          connection.Transcriptionist());
    modAppTrace::GlobalTrace(kSource, QStringLiteral("Operation = ") + operationText(eOperation));
    // Here true means accepted, the reverse of the list and contact requests. The operation passed
    // on is the prepared one: a check-in that became a check-in with pending no longer counts as
    // plain when the refusal is handled.
    if (!controller.controlSourceAsync(dictationList(request))) EndRefusedSourceControl(request, eOperation);
}

void EndRefusedSourceControl(clsDatabaseRequest& request, CONTROL_OPERATION eOperation) {
    QString text = QStringLiteral("Bad call to controlSourceAsync()");
    modAppTrace::ErrMsgBox(text);
    // Only a plain check-in marks its dictations as upload errors. For other operations, a
    // check-out for instance, their status codes stay as they were and the request is just closed.
    if (eOperation == CONTROL_OPERATION::OP_CHECKIN)
        request.UpdateStatusCodes(UTTERANCE_STATUS_CODE::USCODE_UPLOAD_ERROR,
                                  QStringLiteral("Error returned from m_Sc.controlSourceAsync"));
    // Comes after the status codes, so the dictations already carry their error when the request
    // closes. It runs whatever the operation was.
    request.CloseRequest();
}

namespace {
// One start serves the six types, since it works out the operation from the request's current
// action when it runs. A further type needs a line here and an answer from SourceControlOperation.
const ActionRegistration kCheckOut(DBR_REQUEST_TYPE::DBR_CHECKOUT, startSourceControl);
const ActionRegistration kCheckIn(DBR_REQUEST_TYPE::DBR_CHECKIN, startSourceControl);
const ActionRegistration kCheckInWithPending(DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING, startSourceControl);
const ActionRegistration kUncheckOut(DBR_REQUEST_TYPE::DBR_UNCHECKOUT, startSourceControl);
const ActionRegistration kLoadNotification(DBR_REQUEST_TYPE::DBR_LOADNOTIFICATION, startSourceControl);
const ActionRegistration kEndViewing(DBR_REQUEST_TYPE::DBR_RDR_ENDVIEWING, startSourceControl);
}  // namespace

}  // namespace ReqServer::actions
