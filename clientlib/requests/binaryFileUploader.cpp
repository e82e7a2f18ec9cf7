/*
 * Sends a single file to the servlet and reports the outcome through events. Init stores the
 * connection and the fields that go with each upload, putBinaryFile hands them to the request
 * form, and the form's handlers fire BinaryUploadComplete. The error text is shared state: the
 * error handler sets it, and both handlers derive the event's flag from it.
 */
#include "binaryFileUploader.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

binaryFileUploader::~binaryFileUploader() {
    GlobalTrace(QStringLiteral("binaryFileUploader.Class_Terminate"), QStringLiteral("Terminate"));
}

void binaryFileUploader::Init(const QString& servletURL, qint32 locationIdentifier, const QString& clientMachineName,
                              const QString& login, const http::MaskedSecret& password, const QString& sInstitution,
                              const QString& sTranscriptionist) {
    storeConnection(servletURL, login, password);
    m_lLocationID = locationIdentifier;
    m_sClientMachine = clientMachineName;
    m_sInstitution = sInstitution;
    m_sTranscriptionist = sTranscriptionist;
}

bool binaryFileUploader::putBinaryFile(const QString& filename, const QString& mimeType) {
    Procedure proc(ctx(), QStringLiteral("binaryFileUploader.putBinaryFile"));
    // Before initialisation nothing is started and no event fires; the return value is the sole
    // answer.
    if (!m_bInitialized) return false;
    return startRequest(proc, [&] {
        quillonForm().putBinaryFile(m_servletURL, m_lLocationID, m_sClientMachine, filename, mimeType, m_login,
                                    m_password, m_sInstitution, m_sTranscriptionist);
    });
}

void binaryFileUploader::quillonForm_RequestComplete(QString&) {
    Procedure proc(ctx(), QStringLiteral("binaryFileUploader.quillonForm_RequestComplete"));
    proc.topLevel([&] {
        QString status = QStringLiteral("Upload complete");
        StatusUpdate.fire(status);
        // Released between the two events: StatusUpdate handlers run before the release,
        // BinaryUploadComplete handlers after it.
        releaseForm();
        bool errors = !m_sErrorMessage.isEmpty();
        BinaryUploadComplete.fire(errors);
    });
}

void binaryFileUploader::quillonForm_RequestError(QString& message) {
    Procedure proc(ctx(), QStringLiteral("binaryFileUploader.quillonForm_RequestError"));
    proc.topLevel([&] {
        // Stored before the event fires, so a handler can already read the text through
        // getErrorMessage.
        m_sErrorMessage = message;
        bool errors = !m_sErrorMessage.isEmpty();
        BinaryUploadComplete.fire(errors);
    });
}

}  // namespace clientlib
