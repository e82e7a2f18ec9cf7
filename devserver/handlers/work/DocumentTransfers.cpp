#include "devserver/handlers/work/WorkHandlers.h"

#include "devserver/store/CheckedInDocuments.h"
#include "devserver/store/ReceivedUploads.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace devserver {
namespace {

// The extension of a server file type ("" for types without one).
QString fileTypeExtension(int fileType) {
    switch (fileType) {
    case 1: return ".pcm";
    case 2: return ".wal";
    case 3: return ".tem";
    case 5: return ".aux";
    case 6: case 7: case 9: return ".doc";
    case 8: return ".off";
    case 11: return ".rtf";
    case 12: return ".xrn";
    case 13: return ".Markup.RTF";
    default: return {};
    }
}

}  // namespace

Reply fileDownload(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID");
    const int fileType = int(c.request.number("fileType").value_or(0));
    const QString extension = fileTypeExtension(fileType);
    if (extension.isEmpty()) return errorReply(QStringLiteral("Unknown file type %1.").arg(fileType));
    if (DataFolder::ServedFile checkedIn = checkedInDocument(c.data, id, fileType)) return fileReply(std::move(checkedIn));
    if (DataFolder::ServedFile stored = c.data.serveDictationFile(id, extension)) return fileReply(std::move(stored));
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
Reply dictationUpload(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    const bool rtf = c.request.text("rtf") == "Y";
    const QString extension = !rtf ? ".xrn" : (c.request.text("QAReview") == "Y" ? ".Markup.RTF" : ".rtf");
    FilePart content;
    if (c.request.files.isEmpty()) content.content = c.request.bytes("fileContent");
    else content = c.request.files.first();
    ReceivedUpload upload{.part = "Local_" + id + extension, .documentVersion = c.request.text("documentVersion"),
                          .digest = uploadDigest(content)};
    const std::optional<ReceivedUpload> latest = c.latestUploads.latest(id, upload.part);
    if (latest && latest->documentVersion == upload.documentVersion && latest->digest == upload.digest &&
        QFileInfo::exists(c.data.path(QStringLiteral("uploads/%1/%2").arg(id, latest->storedFile))))
        return ackReply();
    const QString stored = c.data.storeUpload(id, upload.part, content);
    upload.storedFile = QFileInfo(stored).fileName();
    // The retrieval's revision, sent without a hold, is kept among the uploads alone: it is no
    // document of a hold for a later check-in to serve.
    if (isCheckedInPart(extension) && c.data.lockOwner(id) == c.request.login)
        holdUploadedDocument(c.data, id, extension, content.bytes());
    upload.login = c.request.login;
    upload.arrived = QDateTime::currentDateTimeUtc();  // as the journal keeps it, without a look at the time zone
    upload.mode = c.request.text("mode");
    upload.duration = c.request.text("transcriptionDuration");
    upload.lines = textLines(content);
    c.latestUploads.record(id, upload);
    // Noted first: a copy a resend may still be told by stays until its successor is on record.
    c.data.removeEarlierUploads(stored);
    return ackReply();
}

Reply binaryUpload(const HandlerContext& c) {
    if (c.request.files.isEmpty()) return errorReply(QStringLiteral("The upload holds no file."));
    static const QRegularExpression plainSuffix(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    const QString suffix = QFileInfo(QString(c.request.files.first().fileName).replace(u'\\', u'/')).suffix();
    c.data.storeUpload("binary", plainSuffix.match(suffix).hasMatch() ? "upload." + suffix : "upload", c.request.files.first());
    return ackReply();
}

Reply templateText(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    const QString stored = c.data.dictationText(id, "template.xml");
    return {200, stored.isEmpty() ? infoResponse() : stored.toUtf8()};
}
}  // namespace devserver
