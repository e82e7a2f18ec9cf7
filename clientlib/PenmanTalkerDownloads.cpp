// Downloads of a dictation's files (202), the contact list and its changes (206, 207),
// and the list of locked dictations (209).
#include "ErrorTexts.h"
#include "PenmanTalkerInternal.h"
#include "qnClientCommonCode.h"

namespace clientlib {

using trace::Procedure;

// Builds and sends the form posts that fetch files and lists. Each method calls beginRequest with
// the error prefix, address and login, starts the idle watch, executes the body and writes a
// summary for the log; when beginRequest returns false nothing is sent. The methods that download
// to disk store the target in m_sDownloadFilePath, where readFileAnswer later puts the answer, and
// pass false to beginRequest, while GetLockedDictations passes true and sets no path. The result
// arrives later through events, and an exception on the way is turned into RaiseRuntimeError by
// guarded.
void quillonPenmanTalker::getFile(const QString& URL, qint32 LocationID, qint32 UtteranceID,
                                  const QString& destinationPath, qint32 fileType, const QString& login,
                                  const http::MaskedSecret& password, const QString& sDocVersion, qint16 mode) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.getFile"));
    guarded(proc, [&] {
        proc.step();
        // A mode of 0 or less leaves the field out altogether; mode 2 adds "&mode=2".
        const QString modePart = mode > 0 ? QStringLiteral("&mode=") + decimal(mode) : QString();
        const QString extension = qnClientCommonCode::getExtension(fileType);
        // The name is made from the utterance and file type alone: utterance 51 in folder D:/work
        // gives D:/work/Local_51 plus the extension. A second download of the same type replaces
        // the first, because readFileAnswer deletes an existing file.
        m_sDownloadFilePath = destinationPath + QStringLiteral("/Local_") + decimal(UtteranceID) + extension;
        const QString prefix = qnClientCommonCode::downloadErrorPrefix(UtteranceID, fileType);
        // The body is kept in two parts so that the login can go between them when sent and stay
        // out of the summary below.
        const QString head = servletRequestField(ServletRequest::FileDownload) + QStringLiteral("&locationID=") + decimal(LocationID);
        const QString rest = QStringLiteral("&utteranceID=") + decimal(UtteranceID) + QStringLiteral("&fileType=") +
                             decimal(fileType) + QStringLiteral("&version=") + encode(sDocVersion) + modePart;
        if (beginRequest(false, prefix, URL, login, password)) {
            StartIdleWatch();
            proc.step();
            execute((head + QStringLiteral("&transcriptionistLogin=") + encode(login) + rest).toUtf8(), kFormContentType);
        }
        // Written even when beginRequest returned false, so this entry alone does not prove that a
        // request went out.
        summary(proc, QStringLiteral("POST ") + head + rest + QStringLiteral(",") + kFormContentType);
    });
}

void quillonPenmanTalker::GetContactsFile(const QString& sUrl, const QString& sLogin, const http::MaskedSecret& sPassword,
                                          const QString& sDownloadFile, const QString& sVersionID,
                                          const QString& sFirstContactID, const QString& doCompress) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.GetContactsFile"));
    guarded(proc, [&] {
        proc.step();
        // Stored before beginRequest, so the path changes even if the request is then not started.
        m_sDownloadFilePath = sDownloadFile;
        if (!beginRequest(false, QStringLiteral("Error downloading contacts list"), sUrl, sLogin, sPassword)) return;
        const QString body = servletRequestField(ServletRequest::ContactSegment) + QStringLiteral("&versionID=") + encode(sVersionID) +
                             QStringLiteral("&doCompress=") + encode(doCompress);
        StartIdleWatch();
        proc.step();
        // postContactID is joined on only here, which keeps it out of the summary.
        execute((body + QStringLiteral("&postContactID=") + encode(sFirstContactID)).toUtf8(), kFormContentType);
        // The summary is logged under a name with a small first letter, while errors carry the
        // name of proc; a log search has to allow for both.
        summary(Procedure(QStringLiteral("quillonPenmanTalker.getContactsFile")), QStringLiteral("POST ") + body);
    });
}

void quillonPenmanTalker::GetContactChanges(const QString& sUrl, const QString& sLogin, const http::MaskedSecret& sPassword,
                                            const QString& sVersionID, const QString& sTimeStamp,
                                            const QString& sDownloadFile, const QString& doCompress) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.GetContactChanges"));
    guarded(proc, [&] {
        proc.step();
        m_sDownloadFilePath = sDownloadFile;
        if (!beginRequest(false, QStringLiteral("Error retrieving contact list changes "), sUrl, sLogin, sPassword))
            return;
        // Text values go through encode because a raw "&" or "=" inside one would be read as a
        // field boundary of the form body.
        const QString body = servletRequestField(ServletRequest::ContactDeltas) + QStringLiteral("&versionID=") + encode(sVersionID) +
                             QStringLiteral("&lastUpdated=") + encode(sTimeStamp) + QStringLiteral("&doCompress=") +
                             encode(doCompress);
        StartIdleWatch();
        proc.step();
        execute(body.toUtf8(), kFormContentType);
        summary(Procedure(QStringLiteral("quillonPenmanTalker.getContactChanges")), QStringLiteral("POST ") + body);
    });
}

void quillonPenmanTalker::GetLockedDictations(const QString& sUrl, const QString& sLogin, const http::MaskedSecret& sPassword,
                                              const QString& sLocationID) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.GetLockedDictations"));
    guarded(proc, [&] {
        proc.step();
        if (!beginRequest(true, QStringLiteral("Error retrieving list of locked dictations"), sUrl, sLogin, sPassword))
            return;
        // Here the login is part of the logged body, unlike in getFile.
        const QString body = servletRequestField(ServletRequest::LockedDictations) + QStringLiteral("&locationID=") + encode(sLocationID) +
                             QStringLiteral("&transcriptionistLogin=") + encode(sLogin);
        StartIdleWatch();
        proc.step();
        execute(body.toUtf8(), kFormContentType);
        summary(proc, QStringLiteral("POST ") + body);
    });
}

}  // namespace clientlib
