// The end of an upload: failed dictations keep their error and get the upload-error code;
// a communications failure part-way keeps what was sent and retries the rest; the others
// are marked uploaded.
#include "../ServerLink.h"
#include "../clsDatabaseRequest.h"

#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

// The upload, work-list and source-control status events share this body; sHandler keeps their
// names apart in the trace.
void clsDatabaseRequest::HandleStatusUpdate(const QString& sHandler, const QString& sStatus) {
    Procedure proc(context(), sHandler);
    proc.topLevel([&] { HandleStatus(sStatus); });
}

void clsDatabaseRequest::m_Fup_StatusUpdate(const QString& sStatus) {
    HandleStatusUpdate(QStringLiteral("clsDatabaseRequest.m_Fup_StatusUpdate"), sStatus);
}

// The order is lookup, errors, marking, timer. The per-dictation errors must be sorted before the
// marking, since that step decides which dictations still count as uploaded.
void clsDatabaseRequest::m_Fup_UploadComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                              qint16 utterancesCompleted) {
    const QString caller = QStringLiteral("clsDatabaseRequest.m_Fup_UploadComplete");
    Procedure proc(context(), caller);
    proc.topLevel([&] {
        const auto request = objfnHandleVanillaGenericRequest(caller, DBR_REQUEST_TYPE::DBR_UPLOAD);
        if (!request) {
            GlobalTrace(proc.source(), QStringLiteral("GenericObjects collection uninitialized on return from DBR_UPLOAD request."));
            m_sGlobalErrorMessage = QStringLiteral(
                "Unexpected internal error: Could not retrieve GenericRequest object when handling DBR_UPLOAD request.");
            modAppTrace::GlobalErrorsLog(proc.source(), m_sGlobalErrorMessage, 2);
            // No dictation has been marked at this point, so the request ends with their codes
            // unchanged.
            CloseRequest();
            return;
        }
        GlobalTrace(proc.source(), QStringLiteral("Entering fup_UploadComplete"));
        proc.step();
        // True means a retry is set up and the first utterancesCompleted dictations are already
        // marked. Going on would mark the unsent ones as uploaded too. The callback clears the
        // generic request so that it counts as open for the second run.
        if (bErrorsEncountered &&
            bfnRetriedAfterListErrors(errorMessages, DBR_REQUEST_TYPE::DBR_UPLOAD, utterancesCompleted,
                                      UTTERANCE_STATUS::US_UPLOADED, UTTERANCE_STATUS_CODE::USCODE_UPLOAD_COMPLETED,
                                      [&] { request->Clear(); }))
            return;
        proc.step();
        // These two calls name no dictation; those that failed above keep their error code.
        ApplyStatusUpdates(UTTERANCE_STATUS::US_UPLOADED);
        UpdateStatusCodes(UTTERANCE_STATUS_CODE::USCODE_UPLOAD_COMPLETED, QString());
        RequiredServer().EnableRequestTimer();
    });
}

}  // namespace ReqServer
