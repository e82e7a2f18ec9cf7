// The common end of an action whose object has no completion handler of its own in this
// build: a single answer is kept in the action's generic request; a walk's errors go on
// their dictations, and a failure on the wire among them retries the action; otherwise the
// queue goes on.
#include "Completions.h"

#include "requestserver/dispatch/ServerLink.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"

namespace ReqServer::actions::completions {
namespace {

// Common end of the per-dictation walks. The error handling sets `timeout` and `message` through
// its arguments, and these decide between the two ways on: the request is set up for a retry, or
// the request timer is enabled so that the queue continues.
void completeWalk(clsDatabaseRequest& request, const QString& handler, bool errors,
                  const rt::VbArray<QString>& errorMessages) {
    trace::Procedure proc(request.context(), QStringLiteral("clsDatabaseRequest.") + handler);
    proc.topLevel([&] {
        bool timeout = false;
        QString message;
        // The error flag can come without any texts; an undimensioned array is not looked into,
        // and the queue then goes on.
        if (errors && errorMessages.IsDimensioned())
            request.HandleDictationListErrors(errorMessages, request.CurrentAction(), timeout, message);
        proc.step();
        if (timeout)
            request.SetupRequestForRetry(message, nullptr);
        else
            RequiredServer().EnableRequestTimer();
    });
}

}  // namespace

void SingleAnswer::operator()(clsDatabaseRequest& request, bool errors, const QString& errorMessage,
                              const QString& xmlResponse) const {
    // The action is read when the answer arrives, so the request must still be on the action that
    // started the object.
    request.CompleteSingleAnswer(QString::fromLatin1(handler), request.CurrentAction(), errors, errorMessage, xmlResponse);
}

// Unlike the dictation walks, this puts no errors on records: it only looks for a time-out among
// the texts. Other errors let the queue go on.
void fileDownloads(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages) {
    trace::Procedure proc(request.context(), QStringLiteral("clsDatabaseRequest.m_objGetTemplateDocs_RetrievalComplete"));
    proc.topLevel([&] {
        QString timeout;
        // The last time-out text wins: if the first and third of three texts are time-outs, the
        // retry gets the third. An empty `timeout` afterwards means that none was found.
        if (errors && errorMessages.IsDimensioned())
            for (const QString& text : errorMessages)
                if (modQuillonClientUtils::bfnRequestTimeOutMessage(text)) timeout = text;
        proc.step();
        if (!timeout.isEmpty())
            request.SetupRequestForRetry(timeout, nullptr);
        else
            RequiredServer().EnableRequestTimer();
    });
}

// The unnamed count is not used, but it has to stay in the signature because `hold` passes on each
// value its reader takes from the object.
void uploadQAG(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages, qint16) {
    completeWalk(request, QStringLiteral("m_objUploadQAG_RetrievalComplete"), errors, errorMessages);
}

// Only the errors matter here; the answers and the count are received and left unread.
void downloadQAG(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages,
                 const rt::VbArray<QString>&, qint16) {
    completeWalk(request, QStringLiteral("m_objDownloadQAG_RetrievalComplete"), errors, errorMessages);
}

void downloadPRs(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages,
                 const rt::VbArray<QString>&, qint16) {
    completeWalk(request, QStringLiteral("m_objDownloadPRs_RetrievalComplete"), errors, errorMessages);
}

// The count comes before the notes here, the reverse of dictationInfo; each order has to match the
// tuple its reader returns.
void dictPermissions(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages, qint16,
                     const Notes&) {
    completeWalk(request, QStringLiteral("m_objGetDictPermissions_RetrievalComplete"), errors, errorMessages);
}

void dictationInfo(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages, const Notes&,
                   qint16) {
    // The handler name serves only to label the procedure in traces and errors; the outcome does
    // not depend on it.
    completeWalk(request, QStringLiteral("m_objDictationInfo_RetrievalComplete"), errors, errorMessages);
}

}  // namespace ReqServer::actions::completions
