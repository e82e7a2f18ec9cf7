/*
 * Fetches the files of each dictation in a list one after another, each answer starting the next
 * request. getFilesAsync sets the first file type, doDownload sends the request, and the form's
 * events lead through takeError or straight to doNextDownload, which asks NextDownloadType what
 * follows. The steps share m_index, the dictation, and m_lFileType, the file within it; both must
 * stay unchanged while a request is out, because paths and error slots are computed from them when
 * the answer arrives. The run ends when m_index passes m_upper or the connection fails.
 */
#include "fileDownloader.h"

#include "FileAnswer.h"

#include "clientlib/qnClientCommonCode.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QFileInfo>

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

// Modes that NextDownloadType treats specially; other values take the RTF route.
constexpr qint16 kNormal = 0;
constexpr qint16 kRDR = 3;

bool endsWithAny(const QString& message, std::initializer_list<const char*> endings) {
    for (const char* ending : endings)
        if (message.endsWith(QLatin1String(ending))) return true;
    return false;
}

}  // namespace

void fileDownloader::Init(const QString& servletURL, const QString& destinationDirectoryPath, const QString& login,
                          const http::MaskedSecret& password, qint16 nWorkQueueMode, bool bUseMTReview) {
    storeConnection(servletURL, login, password);
    m_destinationDirectoryPath = destinationDirectoryPath;
    m_nWorkQueueMode = nWorkQueueMode;
    m_bUseMTReview = bUseMTReview;
}

bool fileDownloader::DownloadTextFilesAsync(const rt::VbArray<UtteranceInfo>& fileList) {
    Procedure proc(ctx(), QStringLiteral("fileDownloader.DownloadTextFilesAsync"));
    m_bTextFilesOnly = true;
    return getFilesAsync(fileList);
}

bool fileDownloader::getFilesAsync(const rt::VbArray<UtteranceInfo>& fileList) {
    Procedure proc(ctx(), QStringLiteral("fileDownloader.getFilesAsync"));
    return startWalk(proc, fileList, kSlotsPerDictation, [&] {
        GlobalTrace(proc.source(), QStringLiteral("Lbound(FileList): ") + QString::number(m_lower) +
                                       QStringLiteral(". UBound(FileList): ") + QString::number(m_upper));
        // Type 7 is the RTF document and 1 the start of the full sequence; BumpDownloadIndexes
        // returns the same pair for each later dictation.
        m_lFileType = m_bTextFilesOnly ? 7 : 1;
        continueWalk(proc, QStringLiteral("DownloadComplete"), [&] { doDownload(); });
    });
}

QString fileDownloader::sfnDownloadFileFullPath(qint32 fileType) const {
    return m_destinationDirectoryPath + QStringLiteral("/") +
           modQuillonClientUtils::sfnFileNameFromUtterance(QString::number(current().UtteranceID)) +
           qnClientCommonCode::getExtension(fileType);
}

// The decoded audio of an earlier download lies beside the files: when its record names
// another version, this dictation's files are left alone.
bool fileDownloader::otherVersionOnDisk() const {
    return modQuillonClientUtils::bfnOtherVersionDownloaded(m_destinationDirectoryPath, QString::number(current().UtteranceID),
                                                           current().DocumentVersion);
}

void fileDownloader::doDownload() {
    Procedure proc(QStringLiteral("fileDownloader.doDownload"));
    proc.inner([&] {
        const UtteranceInfo& entry = current();
        const QString id = QString::number(entry.UtteranceID);
        const qint16 mode = modQuillonClientUtils::MapModeToServlet(m_nWorkQueueMode, m_bUseMTReview);
        GlobalTrace(proc.source(), QStringLiteral("Downloading ") + id + QStringLiteral(".  Before call to quillonForm.getFile"));
        proc.step();
        if (otherVersionOnDisk()) {
            const QString text = withVersion(QStringLiteral(" Error downloading utterance ") + id +
                                             QStringLiteral(". Another version is already downloaded."));
            // The refusal goes into the slot of the current type: for type 7 of the second
            // dictation that is 1 * 9 + 7 - 1 = 15.
            errorEntry(m_lFileType) = text;
            GlobalTrace(proc.source(), QStringLiteral("Error:") + text);
            // No request was sent, so no event will come; the walk has to be moved on from here.
            doNextDownload();
            return;
        }
        proc.step();
        quillonForm().getFile(m_servletURL, entry.LocationID, entry.UtteranceID, m_destinationDirectoryPath,
                              m_lFileType, m_login, m_password, entry.DocumentVersion, mode);
        GlobalTrace(proc.source(), QStringLiteral("Downloading ") + id + QStringLiteral(".  After call to quillonForm.getFile"));
    });
}

void fileDownloader::quillonForm_BinaryReceived() {
    Procedure proc(ctx(), QStringLiteral("fileDownloader.quillonForm_BinaryReceived"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Received event. Lbound(FileList): ") + QString::number(m_lower) +
                                       QStringLiteral(". UBound(FileList): ") + QString::number(m_upper));
        // A refusal sent as a success must not stand as the file.
        if (const auto refusal = refusalOfDownload(sfnDownloadFileFullPath(m_lFileType), m_lFileType))
            return takeError(proc, *refusal);
        // Reached only with an accepted file: takeError moves the walk on itself, and doing both
        // would pass over a file.
        doNextDownload();
    });
}

void fileDownloader::quillonForm_RequestError(QString& message) {
    Procedure proc(ctx(), QStringLiteral("fileDownloader.quillonForm_RequestError"));
    proc.topLevel([&] { takeError(proc, message); });
}

// Decides whether an error counts and whether the walk goes on. An ordinary error affects the
// current file alone, while a lost connection ends the run at once with the remaining files not
// requested.
void fileDownloader::takeError(Procedure& proc, const QString& received) {
    // A refusal of the login names no dictation: the prefix ties it to this one.
    const QString prefix = qnClientCommonCode::downloadErrorPrefix(current().UtteranceID, m_lFileType);
    const bool communicationsFailure = modQuillonClientUtils::bfnRequestTimeOutMessage(received);
    // A message that already holds the prefix is kept as it is, so the prefix does not appear
    // twice; a connection failure stays bare too.
    const QString message =
        communicationsFailure || received.contains(prefix) ? received : prefix + QStringLiteral(".  ") + received;
    GlobalTrace(proc.source(), QStringLiteral("Received error: ") + withVersion(message));
    proc.step();
    if (bfnReportError(message, communicationsFailure)) {
        errorEntry(m_lFileType) = withVersion(message);
        GlobalTrace(proc.source(), QStringLiteral("Message: ") + withVersion(message));
    }
    // Recording comes first, so that a DownloadComplete handler finds the entry. The dictation in
    // progress is not added to m_nUtterancesCompleted.
    if (communicationsFailure) {
        GlobalTrace(proc.source(), QStringLiteral("Raising DownloadComplete"));
        raiseCompletion(true);
        return;
    }
    GlobalTrace(proc.source(), QStringLiteral("Doing next download"));
    doNextDownload();
}

// True puts the error into the caller's error list. For errors other than a lost connection, type
// 1 always counts, types 5 and 8 go to the error log instead, type 3 does not count, and the
// others count unless the message ends with a missing database record or, for type 7, names a
// missing RTF file.
bool fileDownloader::bfnReportError(const QString& message, bool communicationsFailure) const {
    Procedure proc(QStringLiteral("fileDownloader.bfnReportError"));
    return proc.inner([&] {
        if (!communicationsFailure && (m_lFileType == 5 || m_lFileType == 8)) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Error downloading ") + qnClientCommonCode::getExtension(m_lFileType) +
                                             QStringLiteral(" file:") + QStringLiteral("\r\n") + message,
                                         2, true, true);
            return false;
        }
        if (m_lFileType == 3 &&
            endsWithAny(message, {"Dictation not found in request 0202.", "No prototype file found in request 0202.",
                                  "Dictation is not checked out for transcription in request 0202.",
                                  "Database record not found in request 0202."}))
            return false;
        // A missing RTF document has a fallback: with no file on disk NextFileAfterRTFOrMarkup
        // turns to type 6, so no error is entered for type 7.
        if (m_lFileType == 7 && message.contains(QLatin1String("Rtf file not found in request 0202"))) return false;
        return communicationsFailure || m_lFileType == 1 ||
               (m_lFileType != 3 && !message.endsWith(QLatin1String("Database record not found in request 0202.")));
    });
}

// Failure to delete is silent: the trace is written only after the file has really gone, and an
// empty traceText turns it off.
void fileDownloader::removeLocalFile(qint32 fileType, const QString& traceText) {
    const QString path = sfnDownloadFileFullPath(fileType);
    if (QFile::exists(path) && QFile::remove(path) && !traceText.isEmpty())
        GlobalTrace(QStringLiteral("fileDownloader.doNextDownload"), QStringLiteral("Deleted ") + path + traceText);
}

void fileDownloader::doNextDownload() {
    Procedure proc(QStringLiteral("fileDownloader.doNextDownload"));
    proc.inner([&] {
        // Taken before NextDownloadType, which may move m_index to the next dictation or past the
        // end of the list.
        const QString path = sfnDownloadFileFullPath(m_lFileType);
        if (QFileInfo::exists(path))
            GlobalTrace(proc.source(), QStringLiteral("Just completed ") + qnClientCommonCode::getExtension(m_lFileType) +
                                           QStringLiteral(" download. Length of ") + path + QStringLiteral(" is: ") +
                                           QString::number(QFileInfo(path).size()));
        proc.step();
        m_lFileType = NextDownloadType();
        if (m_lFileType == 0) {
            finishWalk(proc, QStringLiteral("DownloadComplete"));
            return;
        }
        // A fresh RTF document replaces the old one; another version's files stay.
        if (m_lFileType == 7 && !otherVersionOnDisk())
            removeLocalFile(7, QStringLiteral(" prior to attempting to download RTF file."));
        GlobalTrace(proc.source(), QStringLiteral("Doing download of ") + qnClientCommonCode::getExtension(m_lFileType) +
                                       QStringLiteral(" file.  requestListOffset = ") + QString::number(m_index) +
                                       QStringLiteral(". upper = ") + QString::number(m_upper));
        proc.step();
        doDownload();
    });
}

// Steps through the types of a dictation. Mode 0 gives 1, 2, 3, 5, 8; mode 3 gives 1, 2, 3, 5, 9,
// 8; other modes give 1, 2, 3, 5, 7, 8, with 6 put in before 8 when the RTF document fails. A
// text-only run enters at 7. After 8 comes the next dictation.
qint32 fileDownloader::NextDownloadType() {
    qint32 next = 0;
    switch (m_lFileType) {
    case 1: next = 2; break;
    case 2: next = 3; break;
    case 3: next = 5; break;
    case 5: next = m_nWorkQueueMode == kNormal ? 8 : m_nWorkQueueMode == kRDR ? 9 : 7; break;
    case 6: next = 8; break;
    case 7:
    case 9: next = NextFileAfterRTFOrMarkup(); break;
    case 8:
    case 10: next = BumpDownloadIndexes(); break;
    default: next = 0;
    }
    // Checked last because BumpDownloadIndexes may just have changed m_index: with bounds 0 to 1,
    // finishing dictation 1 makes it 2, and 0 replaces the type just chosen and ends the walk.
    return m_index > m_upper ? 0 : next;
}

qint32 fileDownloader::NextFileAfterRTFOrMarkup() {
    // Both documents arrive as the same file; each has its own slot.
    if (bfnSuccessfulDownload(m_lFileType)) return 8;
    if (m_nWorkQueueMode != kRDR) {
        // The word alignment belongs to the RTF document.
        if (!otherVersionOnDisk()) removeLocalFile(2, QString());
        return 6;
    }
    // Replaces what takeError may have put in slot 9 with one general message; type 8 is then
    // skipped for this dictation.
    InsertError(withVersion(QStringLiteral("Unable to download markup file for ") +
                            QString::number(current().UtteranceID) + QStringLiteral(".")),
                9);
    return BumpDownloadIndexes();
}

// A file on disk is not enough: with an error entry for the same type it may be left from an
// earlier download, so both are checked.
bool fileDownloader::bfnSuccessfulDownload(qint32 fileType) {
    const QString source = QStringLiteral("fileDownloader.bfnSuccessfulDownload");
    const QString path = sfnDownloadFileFullPath(fileType);
    GlobalTrace(source, QStringLiteral("Checking for successful download of ") + path);
    if (!QFileInfo::exists(path)) {
        GlobalTrace(source, QStringLiteral("Dir(") + path + QStringLiteral(") returned empty string"));
        return false;
    }
    GlobalTrace(source, QStringLiteral("File returned from Dir: ") + QFileInfo(path).fileName());
    const QString error = errorEntry(fileType).trimmed();
    if (error.isEmpty()) {
        GlobalTrace(source, path + QStringLiteral(" was successfully downloaded."));
        return true;
    }
    GlobalTrace(source, path + QStringLiteral(" was not successfully downloaded.  Error: ") + error);
    return false;
}

// Counts the dictation as completed whether or not its files arrived, and returns the first type
// for the next one; the caller checks for the end of the list.
qint32 fileDownloader::BumpDownloadIndexes() {
    ++m_nUtterancesCompleted;
    ++m_index;
    return m_bTextFilesOnly ? 7 : 1;
}

void fileDownloader::InsertError(const QString& text, qint32 fileType) {
    errorEntry(fileType) = text;
    GlobalTrace(QStringLiteral("fileDownloader.InsertError"),
                QStringLiteral("Message for filetype ") + QString::number(fileType) + QStringLiteral(": ") + text);
}

}  // namespace clientlib
