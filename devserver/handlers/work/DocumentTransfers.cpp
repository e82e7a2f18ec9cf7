#include "devserver/Servlet.h"

#include "devserver/store/CheckedInDocuments.h"
#include "devserver/store/ReceivedUploads.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace devserver {

Reply Servlet::fileDownload(const ReadRequest& r) {
    const QString id = r.text("utteranceID");
    const int fileType = int(r.number("fileType").value_or(0));
    const QString extension = fileTypeExtension(fileType);
    if (extension.isEmpty()) return errorReply(QStringLiteral("Unknown file type %1.").arg(fileType));
    if (DataFolder::ServedFile checkedIn = checkedInDocument(m_data, id, fileType)) return fileReply(std::move(checkedIn));
    if (DataFolder::ServedFile stored = m_data.serveDictationFile(id, extension)) return fileReply(std::move(stored));
    // A file the dictation does not have ends in the server's own words, by which the client
    // tells a part a dictation may lack (a template name, a literal's alignment and draft)
    // from a failed download.
    const QString missing = fileType == 3   ? QStringLiteral("No prototype file found in request 0202.")
                            : fileType == 7 ? QStringLiteral("Rtf file not found in request 0202.")
                                            : QStringLiteral("Database record not found in request 0202.");
    return errorReply(QStringLiteral("No %1 file for dictation %2. ").arg(extension, id) + missing);
}

// A resend (the same bytes of the same part for the same document version as the part's
// latest copy, sent within the same hold, whose answer the client did not get) is answered as
// the first was, and stored once. The same bytes after a new check-out are a new upload.
Reply Servlet::dictationUpload(const ReadRequest& r) {
    const QString id = r.text("utteranceID");
    if (!m_data.hasDictation(id)) return dictationNotFound(id);
    const bool rtf = r.text("rtf") == "Y";
    const QString extension = !rtf ? ".xrn" : (r.text("QAReview") == "Y" ? ".Markup.RTF" : ".rtf");
    FilePart content;
    if (r.files.isEmpty()) content.content = r.bytes("fileContent");
    else content = r.files.first();
    ReceivedUpload upload{.part = "Local_" + id + extension, .documentVersion = r.text("documentVersion"),
                          .digest = uploadDigest(content)};
    const std::optional<ReceivedUpload> latest = m_latestUploads.latest(id, upload.part);
    if (latest && latest->documentVersion == upload.documentVersion && latest->digest == upload.digest &&
        QFileInfo::exists(m_data.path(QStringLiteral("uploads/%1/%2").arg(id, latest->storedFile))))
        return ackReply();
    const QString stored = m_data.storeUpload(id, upload.part, content);
    upload.storedFile = QFileInfo(stored).fileName();
    // The retrieval's revision, sent without a hold, is kept among the uploads alone: it is no
    // document of a hold for a later check-in to serve.
    if (isCheckedInPart(extension) && m_data.lockOwner(id) == r.login) holdUploadedDocument(m_data, id, extension, content.bytes());
    upload.login = r.login;
    upload.arrived = QDateTime::currentDateTimeUtc();  // as the journal keeps it, without a look at the time zone
    upload.mode = r.text("mode");
    upload.duration = r.text("transcriptionDuration");
    upload.lines = textLines(content);
    m_latestUploads.record(id, upload);
    // Noted first: a copy a resend may still be told by stays until its successor is on record.
    m_data.removeEarlierUploads(stored);
    return ackReply();
}

Reply Servlet::binaryUpload(const ReadRequest& r) {
    if (r.files.isEmpty()) return errorReply(QStringLiteral("The upload holds no file."));
    static const QRegularExpression plainSuffix(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    const QString suffix = QFileInfo(QString(r.files.first().fileName).replace(u'\\', u'/')).suffix();
    m_data.storeUpload("binary", plainSuffix.match(suffix).hasMatch() ? "upload." + suffix : "upload", r.files.first());
    return ackReply();
}

Reply Servlet::templateText(const ReadRequest& r) {
    const QString id = r.text("utteranceID");
    if (!m_data.hasDictation(id)) return dictationNotFound(id);
    const QString stored = m_data.dictationText(id, "template.xml");
    return {200, stored.isEmpty() ? infoResponse() : stored.toUtf8()};
}
}  // namespace devserver
