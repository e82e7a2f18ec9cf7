/*
 * Uploads the files of each listed dictation one at a time, the answer to one starting the next.
 * putFilesAsync picks the first type from the flags, doUpload sends it, and the form's handlers go
 * on through doNextUpload, directly or by way of fileFailed. Position is kept in m_index and
 * m_eFileType, and GetNextFileType works out the next type from the last. Xrn opens a dictation,
 * so getting it as the next type also means that the current dictation is done.
 */
#include "fileUploader.h"

#include "FileAnswer.h"

#include "clientlib/UploadFileTypes.h"
#include "clientlib/qnClientCommonCode.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
// With 7 a dictation goes up as Xrn, Rtf, Markup; with 4 as Markup alone; other flag values give
// Xrn, Rtf.
constexpr qint32 kUploadAll = 7;
constexpr qint32 kUploadMarkup = 4;
}  // namespace

void fileUploader::Init(const QString& servletURL, const QString& sourceDirectoryPath, const QString& login,
                        const http::MaskedSecret& password, const QString& sQuillonVersion, const QString& sFinalAudioSpeed,
                        const QString& sSecondsOpen, qint16 nWorkQueueMode, bool bUseMTReview) {
    storeConnection(servletURL, login, password);
    m_sourceDirectoryPath = sourceDirectoryPath;
    m_sQuillonVersion = sQuillonVersion;
    m_sFinalAudioSpeed = sFinalAudioSpeed;
    m_sSecondsOpen = sSecondsOpen;
    m_nWorkQueueMode = nWorkQueueMode;
    m_bUseMTReview = bUseMTReview;
}

bool fileUploader::putFilesAsync(const rt::VbArray<UtteranceInfo>& fileList, qint32 lUploadFlags) {
    Procedure proc(ctx(), QStringLiteral("fileUploader.putFilesAsync"));
    // Set before startWalk, whose callback reads the flags through FirstUploadType.
    m_lUploadFlags = lUploadFlags;
    return startWalk(proc, fileList, 1, [&] {
        // doFirstUpload
        m_eFileType = FirstUploadType();
        doUpload();
    });
}

qint32 fileUploader::FirstUploadType() const { return m_lUploadFlags == kUploadMarkup ? uploadtype::Markup : uploadtype::Xrn; }

// Utterance 12 gives Local_12 plus the type's extension in the source directory.
QString fileUploader::fileName(qint32 fileType) const {
    return m_sourceDirectoryPath + QStringLiteral("/Local_") + QString::number(current().UtteranceID) +
           qnClientCommonCode::getExtension(fileType);
}

void fileUploader::doUpload() {
    Procedure proc(QStringLiteral("fileUploader.doUpload"));
    proc.inner([&] {
        const UtteranceInfo& entry = current();
        const qint16 mode = modQuillonClientUtils::MapModeToServlet(m_nWorkQueueMode, m_bUseMTReview);
        GlobalTrace(proc.source(), QStringLiteral("Uploading ") + QString::number(entry.UtteranceID) +
                                       qnClientCommonCode::getExtension(m_eFileType));
        proc.step();
        quillonForm().putFile(m_servletURL, entry.LocationID, entry.UtteranceID, entry.LinkedDocumentID,
                              m_sourceDirectoryPath, m_login, m_password, m_sQuillonVersion, m_sFinalAudioSpeed,
                              m_sSecondsOpen, m_eFileType, entry.DocumentVersion, mode);
    });
}

void fileUploader::quillonForm_RequestComplete(QString& response) {
    Procedure proc(ctx(), QStringLiteral("fileUploader.quillonForm_RequestComplete"));
    proc.topLevel([&] {
        // A file is uploaded only when the server acknowledges it.
        if (!isAcknowledgement(response)) {
            const QString message = quillonForm().refusalText(QStringLiteral("The server did not acknowledge the upload."));
            modAppTrace::GlobalErrorsLog(proc.source(), message, 2, true, true);
            // fileFailed moves the walk on, so doNextUpload below must not run as well.
            fileFailed(proc, message);
            return;
        }
        GlobalTrace(proc.source(), QStringLiteral("Completed upload of ") + QString::number(current().UtteranceID) +
                                       qnClientCommonCode::getExtension(m_eFileType));
        doNextUpload();
    });
}

void fileUploader::quillonForm_RequestError(QString& message) {
    Procedure proc(ctx(), QStringLiteral("fileUploader.quillonForm_RequestError"));
    proc.topLevel([&] { fileFailed(proc, message); });
}

// Handles a file that failed either by a request error or by an answer that is no acknowledgement.
// When entryFailed returns true nothing further is sent from here; otherwise the walk goes on.
void fileUploader::fileFailed(Procedure& proc, const QString& message) {
    proc.step();
    // The last failed file of a dictation is the one its entry tells of.
    if (entryFailed(proc, message)) return;
    if (m_eFileType == uploadtype::Xrn) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("fileUploader.quillonForm_RequestError"),
                                     QStringLiteral("Received error while uploading XRN file for ") +
                                         QString::number(current().UtteranceID) + QStringLiteral(". Skipping upload of RTF"),
                                     2, true, true);
        // Posing as Rtf makes GetNextFileType step past the RTF document: with flags 7 Markup
        // comes next, with other flags the next dictation.
        m_eFileType = uploadtype::Rtf;
    }
    doNextUpload();
}

void fileUploader::doNextUpload() {
    Procedure proc(QStringLiteral("fileUploader.doNextUpload"));
    proc.inner([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub. FileType = ") + QString::number(m_eFileType));
        // The new type has to be set first, since LastUploadForThisUtterance judges by the type
        // that comes next and not by the one just sent.
        m_eFileType = GetNextFileType();
        proc.step();
        if (LastUploadForThisUtterance()) {
            ++m_nUtterancesCompleted;
            // Moved before continueWalk, so that doUpload finds the new dictation in current().
            ++m_index;
        }
        continueWalk(proc, QStringLiteral("UploadComplete"), [&] { doUpload(); });
    });
}

qint32 fileUploader::GetNextFileType() {
    Procedure proc(QStringLiteral("fileUploader.GetNextFileType"));
    try {
        const bool all = m_lUploadFlags == kUploadAll;
        // In a run of Markup alone the type repeats itself: the same value returned again stands
        // for the next dictation's file.
        if (m_eFileType == uploadtype::Markup) return all ? uploadtype::Xrn : uploadtype::Markup;
        if (m_eFileType == uploadtype::Rtf) return all ? uploadtype::Markup : uploadtype::Xrn;
        // Reached after Xrn: a dictation with no RTF file on disk ends here, and its Markup is not
        // sent even with flags 7.
        const QString rtf = fileName(uploadtype::Rtf);
        GlobalTrace(proc.source(), QStringLiteral("Checking for existence of ") + rtf);
        const bool found = QFileInfo::exists(rtf);
        GlobalTrace(proc.source(), found ? QStringLiteral("Found it.") : QStringLiteral("Didn't find it."));
        return found ? uploadtype::Rtf : uploadtype::Xrn;
    } catch (...) {
        modAppTrace::GlobalErrorsLog(proc.source(), proc.topLevelText(), 2, true, true);
        // If the check throws, the dictation is treated as finished and the walk goes on.
        return uploadtype::Xrn;
    }
}

bool fileUploader::LastUploadForThisUtterance() const {
    return m_eFileType == uploadtype::Xrn || (m_eFileType == uploadtype::Markup && m_lUploadFlags != kUploadAll);
}

}  // namespace clientlib
