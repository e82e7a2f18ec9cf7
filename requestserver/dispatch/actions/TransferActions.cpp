// The actions that move a request's dictations: the upload, the download, and the download
// of their text files only.
#include "ActionObject.h"

#include "clientlib/requests/fileDownloader.h"
#include "clientlib/requests/fileUploader.h"
#include "requestserver/dispatch/ActionTable.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer::actions {
namespace {

using clientlib::fileDownloader;
using clientlib::fileUploader;

// Starts the three transfers of a request's dictations, handing the dictation list to a
// fileUploader or a fileDownloader and leaving the result and the progress texts to handlers of
// clsDatabaseRequest. The two downloads share their preparation and differ in the completion
// handler and the final call. The upload needs a work queue and raises without one, while a
// download falls back to default values. The asynchronous calls here return false when refused,
// and the request is then failed with a message.
const QString kRunSource = QStringLiteral("clsDatabaseRequest.Run");

QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Keeps the source and log settings the same for the upload's problems that are logged without
// stopping it.
void logUpload(const QString& text) { modAppTrace::GlobalErrorsLog(kRunSource, text, 2, true, true); }

// The upload's flags from its generic request; 0, logged, when they cannot be read.
qint32 uploadFlags(clsDatabaseRequest& request) {
    // The collection itself may be missing, so it is tested before a request is taken from it.
    // This case and a missing request in the collection are logged with different texts.
    if (!request.GenericRequests()) {
        logUpload(QStringLiteral("GenericRequests collection uninitialized in DBR_UPLOAD"));
        return 0;
    }
    const auto generic = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_UPLOAD);
    if (!generic) {
        logUpload(QStringLiteral("GenericRequest object uninitialized in DBR_UPLOAD"));
        return 0;
    }
    try {
        bool ok = false;
        // Blanks around the number are dropped first: " 1 " gives 1. A text such as "all", or an
        // empty one, leaves ok false.
        const qint32 flags = parameterOf(generic, QStringLiteral("UploadFlags")).trimmed().toInt(&ok);
        // Raised inside the try so that an unreadable number takes the same way as a missing
        // parameter: the catch below logs it and gives 0.
        if (!ok) rt::raise(rt::err::TypeMismatch);
        return flags;
    } catch (...) {
        // Catching everything is what keeps a bad UploadFlags value from ending the upload; the
        // caller sees only 0 and cannot tell it from flags that really are 0. The log entry is the
        // one trace of the difference.
        const rt::Error error = rt::currentAsError();
        logUpload(QStringLiteral("Error ") + QString::number(error.number()) +
                  QStringLiteral(" retrieving UploadFlags parameter in DBR_UPLOAD: ") + error.description());
        return 0;
    }
}

// The closing audio speed and the time open describe a single dictation, so they are filled in
// only when the request has exactly one. With none or with several they stay blank, and the start
// goes on in both cases.
void startUpload(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<fileUploader>(request, &fileUploader::UploadComplete,
                                          &clsDatabaseRequest::m_Fup_UploadComplete, &walkAnswer<fileUploader>,
                                          StatusRoute<fileUploader>{&fileUploader::StatusUpdate, &clsDatabaseRequest::m_Fup_StatusUpdate});
    QString audioSpeed, secondsOpen;
    // A request without a collection is read as one without records, which spares the size tests
    // below a check for null.
    const auto records = request.Utterances() ? request.Utterances()->NewEnum()
                                              : std::vector<std::shared_ptr<clsUtteranceObject>>{};
    if (records.size() > 1) {
        logUpload(QStringLiteral("We should only be uploading one dictation at a time through this request, but ") +
                  QString::number(records.size()) +
                  QStringLiteral(" dictations have been specified.  As a result we are going to leave the upload "
                                 "information parameters blank."));
    } else if (!records.empty()) {
        audioSpeed = QString::number(records.front()->ClosingAudioSpeed());
        // A negative total is sent as 0: -5 gives "0" and 90 gives "90".
        secondsOpen = QString::number(std::max(records.front()->AggregateTimeOpen(), 0));
    }
    traceRun(QStringLiteral("Uploading utterances: ") + dictationIDs(request));
    const auto queue = request.WorkQueue();
    // Raised before Init and before the flags are read, so nothing is sent. The text becomes the
    // request's error message.
    if (!queue) rt::raise(-1, QStringLiteral("Workqueue object is nothing.  This is needed when uploading files"));
    object.Init(connection.CurrentDatabaseURL(), connection.DownloadPath(), connection.Transcriptionist(),
                connection.Password(), connection.QuillonVersion(), audioSpeed, secondsOpen, queue->WorkQueueMode(),
                request.UseMTReview());
    // Asterisks stand in for the password; the audio speed, the time open and the work-queue mode
    // are not traced.
    traceRun(QStringLiteral("m_Fup.Init ") + connection.CurrentDatabaseURL() + QStringLiteral(", ") +
             connection.DownloadPath() + QStringLiteral(", ") + connection.Transcriptionist() + QStringLiteral(", *****, ") +
             connection.QuillonVersion());
    // False means the upload was not started. Flags that could not be read arrive here as 0 and do
    // not prevent the call.
    if (!object.putFilesAsync(dictationList(request), uploadFlags(request)))
        failWithMessage(request, QStringLiteral("Bad call to putFilesAsync()."));
}

// Both downloads: the object in its slot, initialised with the request's work-queue mode
// (0 and False without a work-queue query).
using DownloadHandler = void (clsDatabaseRequest::*)(bool, const rt::VbArray<QString>&, qint16);

// Returns the initialised object by reference so that the caller only has to choose the call to
// make on it. The member text serves the trace alone; the handler decides where the answer goes.
fileDownloader& prepareDownload(clsDatabaseRequest& request, DownloadHandler handler,
                                const QString& member) {
    const auto& connection = connectionOf(request);
    auto& object = hold<fileDownloader>(request, &fileDownloader::DownloadComplete, handler, &walkAnswer<fileDownloader>,
                                            StatusRoute<fileDownloader>{&fileDownloader::StatusUpdate, &clsDatabaseRequest::m_Fud_StatusUpdate});
    traceRun(QStringLiteral("Downloading utterances: ") + dictationIDs(request));
    const QString traced = member + QStringLiteral(".Init ") + connection.CurrentDatabaseURL() + QStringLiteral(", ") +
                           connection.DownloadPath() + QStringLiteral(", ") + connection.Transcriptionist();
    // The review flag is taken from the request only together with a work queue. Without one it is
    // passed as false even if the request has it set, and the trace leaves out both values.
    if (const auto queue = request.WorkQueue()) {
        object.Init(connection.CurrentDatabaseURL(), connection.DownloadPath(), connection.Transcriptionist(),
                    connection.Password(), queue->WorkQueueMode(), request.UseMTReview());
        traceRun(traced + QStringLiteral(", ******, ") + QString::number(queue->WorkQueueMode()) + QStringLiteral(", ") +
                 trueFalse(request.UseMTReview()));
    } else {
        object.Init(connection.CurrentDatabaseURL(), connection.DownloadPath(), connection.Transcriptionist(),
                    connection.Password(), 0, false);
        traceRun(traced);
    }
    return object;
}

void startDownload(clsDatabaseRequest& request) {
    auto& object = prepareDownload(request, &clsDatabaseRequest::m_Fud_DownloadComplete, QStringLiteral("m_Fud"));
    // The negation matters: this call returns true when the download has begun.
    if (!object.getFilesAsync(dictationList(request))) failWithMessage(request, QStringLiteral("Bad call to getFilesAsync()."));
}

// The same preparation as the full download, but with its own completion handler, so the two
// answers are not confused. Progress texts of both go to m_Fud_StatusUpdate.
void startTextDownload(clsDatabaseRequest& request) {
    auto& object = prepareDownload(request, &clsDatabaseRequest::m_objDownloadText_DownloadComplete,
                                   QStringLiteral("m_objDownloadText"));
    if (!object.DownloadTextFilesAsync(dictationList(request)))
        failWithMessage(request, QStringLiteral("Bad call to DownloadTextFilesAsync()."));
}

// Only these objects make the three starts known outside the unnamed namespace.
const ActionRegistration kUpload(DBR_REQUEST_TYPE::DBR_UPLOAD, startUpload);
const ActionRegistration kDownload(DBR_REQUEST_TYPE::DBR_DOWNLOAD, startDownload);
const ActionRegistration kTextDownload(DBR_REQUEST_TYPE::DBR_DOWNLOADTEXTFILES, startTextDownload);

}  // namespace
}  // namespace ReqServer::actions
