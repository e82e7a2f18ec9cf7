// Uploads: a dictation's parts as request 203 (form text, or multipart for large RTF
// parts and RTF parts with pictures) and whole files as request 3.
#include "ClientLibrary.h"
#include "ErrorTexts.h"
#include "PenmanTalkerInternal.h"
#include "clientlib/UploadFileTypes.h"
#include "qnClientCommonCode.h"

#include "platform/runtime/Convert.h"
#include "platform/win/Files.h"
#include "shared/clientutil/HttpMultipart.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

const QByteArray kBoundary = "gff6x607k491351";

bool canOpen(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

}  // namespace

QString quillonPenmanTalker::sfnQAReviewParameter(qint32 eFileType) {
    return eFileType == uploadtype::Markup ? QStringLiteral("&QAReview=Y") : QString();
}

bool quillonPenmanTalker::bfnBinaryRTFUploadNeeded(const QString& path, qint32 eFileType) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.bfnBinaryRTFUploadNeeded"));
    try {
        proc.step();
        const qint64 length = QFileInfo(path).size();
        if (length > m_lCutoffForRTFTextUpload) {
            GlobalTrace(proc.source(), QStringLiteral("Returning true. File too big: ") + decimal(length));
            return true;
        }
        const QString word = eFileType == uploadtype::Rtf ? QStringLiteral("RTF") : QStringLiteral("Markup.RTF");
        const QString record = QString(path).replace(word, QStringLiteral("cfg"), Qt::CaseInsensitive);
        GlobalTrace(proc.source(), QStringLiteral("ReplName: ") + record + kCRLF + QStringLiteral("UploadFile: ") + path);
        proc.step();
        clsXMLDocument document;
        document.Init(record, QStringLiteral("Row"));
        const xml::Node node = document.RetrieveNode(QStringLiteral("Row/RTFContainsGraphics"));
        if (!node) {
            GlobalTrace(proc.source(), QStringLiteral("Couldn't find Row/RTFContainsGraphics node."));
            return false;
        }
        bool graphics = false;
        try {
            graphics = rt::CBool(node.text());
        } catch (...) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve text from Row/RTFContainsGraphics node."),
                                         2, true, true);
            return false;
        }
        GlobalTrace(proc.source(), QStringLiteral("Row/RTFContainsGraphics node = ") +
                                       (graphics ? QStringLiteral("True") : QStringLiteral("False")));
        return graphics;
    } catch (...) {
        modAppTrace::GlobalErrorsLog(proc.source(), proc.topLevelText(), 2, true, true);
        return false;
    }
}

void quillonPenmanTalker::putFile(const QString& URL, qint32 LocationID, qint32 UtteranceID,
                                  const QString& linkedDocument, const QString& sourcePath, const QString& login,
                                  const http::MaskedSecret& password, const QString& sQuillonVersion,
                                  const QString& sFinalAudioSpeed, const QString& sSecondsOpen, qint32 eFileType,
                                  const QString& sDocumentVersion, qint16 nWorkQueueMode) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.putFile"));
    m_bXMLResponse = true;
    m_sErrorPrefix = QStringLiteral("Error uploading utterance ") + decimal(UtteranceID);
    guarded(proc, [&] {
        proc.step();
        const QString named = sourcePath + QStringLiteral("/Local_") + decimal(UtteranceID) +
                              qnClientCommonCode::getExtension(eFileType);
        // The saving side may spell the extension in either case (".Markup.rtf"), as Windows allows.
        const QString found = win::findFileIgnoringCase(named);
        const QString path = found.isEmpty() ? named : found;
        GlobalTrace(proc.source(), QStringLiteral("File = ") + path);
        proc.step();
        if (!canOpen(path)) {
            Fire_RequestError(m_sErrorPrefix + QStringLiteral(".  Error ") + decimal(rt::err::FileNotFound) +
                              QStringLiteral(" at line ") + decimal(proc.line()) + QStringLiteral(" opening ") + path +
                              QStringLiteral(": ") + rt::standardErrorText(rt::err::FileNotFound));
            return;
        }
        const bool rtf = eFileType == uploadtype::Rtf || eFileType == uploadtype::Markup;
        if (rtf && bfnBinaryRTFUploadNeeded(path, eFileType)) {
            GlobalTrace(proc.source(), QStringLiteral("Binary upload of ") + path + QStringLiteral(" needed."));
            if (m_bBinaryRTFUploadsImplemented) {
                GlobalTrace(proc.source(), QStringLiteral("Calling UploadRTFFileAsBinary"));
                UploadRTFFileAsBinary(URL, LocationID, UtteranceID, path, login, password, sQuillonVersion,
                                      sFinalAudioSpeed, sSecondsOpen, eFileType, sDocumentVersion, nWorkQueueMode);
                return;
            }
            // A part that cannot be sent is a failed upload, so the document is kept as not uploaded.
            const QString text = QStringLiteral("Unable to upload ") + path +
                                 QStringLiteral(" because BinaryUpload is not implemented and the file is too large:") +
                                 decimal(QFileInfo(path).size());
            modAppTrace::GlobalErrorsLog(proc.source(), text, 2, true, true);
            Fire_RequestError(m_sErrorPrefix + QStringLiteral(".  ") + text);
            return;
        }
        proc.step();
        const QString content = getContents(path);
        proc.step();
        if (!beginRequest(true, m_sErrorPrefix, URL, login, password)) return;
        const QString contentMark = QStringLiteral("<Content Of ") + path + QStringLiteral(">");
        QString head, tail;
        if (eFileType == uploadtype::Xrn) {
            head = servletRequestField(ServletRequest::DictationUpload) + QStringLiteral("&locationID=") + decimal(LocationID) +
                   QStringLiteral("&utteranceID=") + decimal(UtteranceID) + QStringLiteral("&linkedDocument=") + encode(linkedDocument) +
                   QStringLiteral("&transcriptionistLogin=") + encode(login) + QStringLiteral("&version=") +
                   encode(sQuillonVersion) + QStringLiteral("&fileContent=");
            tail = QStringLiteral("&audioSpeed=") + encode(sFinalAudioSpeed) + QStringLiteral("&transcriptionDuration=") +
                   encode(sSecondsOpen) + QStringLiteral("&documentVersion=") + encode(sDocumentVersion) +
                   QStringLiteral("&mode=") + decimal(nWorkQueueMode);
        } else if (rtf) {
            head = servletRequestField(ServletRequest::DictationUpload) + QStringLiteral("&locationID=") + decimal(LocationID) +
                   QStringLiteral("&utteranceID=") + decimal(UtteranceID) + QStringLiteral("&transcriptionistLogin=") + encode(login) +
                   QStringLiteral("&version=") + encode(sQuillonVersion) + QStringLiteral("&rtf=Y") +
                   sfnQAReviewParameter(eFileType) + QStringLiteral("&fileContent=");
            tail = QStringLiteral("&documentVersion=") + encode(sDocumentVersion) + QStringLiteral("&mode=") +
                   decimal(nWorkQueueMode) + QStringLiteral("&transcriptionDuration=") + encode(sSecondsOpen);
        } else {
            rt::raise(-1, QStringLiteral("Unexpected filetype: ") + decimal(eFileType));
        }
        StartIdleWatch();
        proc.step();
        execute((head + content + tail).toUtf8(), kFormContentType);
        summary(proc, QStringLiteral("POST ") + head + contentMark + tail + QStringLiteral(", ") + kFormContentType);
        // Document text reaches a log only at heavy debug.
        if (ctx().appTrace().traceLevel >= qint32(TRACE_LEVEL::tlHEAVYDEBUG))
            GlobalTrace(proc.source(), QStringLiteral("<Content Of ") + path + QStringLiteral("> shown below: ") + kCRLF +
                                           kCRLF + content);
    });
}

void quillonPenmanTalker::sendMultipart(Procedure& proc, const QString& url, const QString& login,
                                        const http::MaskedSecret& password, const std::vector<std::pair<QString, QString>>& fields,
                                        const QString& uploadFileName, const QString& mimeType,
                                        const QString& summaryLine) {
    m_bXMLResponse = true;
    m_sErrorPrefix = QStringLiteral("File ") + uploadFileName + QStringLiteral(" upload error");
    proc.step();
    if (!canOpen(uploadFileName)) {
        Fire_RequestError(QStringLiteral("Error uploading file ") + uploadFileName + QStringLiteral(".  File not found."));
        return;
    }
    guarded(proc, [&] {
        proc.step();
        const QByteArray content = getRawContents(uploadFileName);
        multipart::Fields parts;
        for (const auto& [name, value] : fields) parts.push_back({name, value});
        const multipart::Body body = multipart::build(parts, uploadFileName, mimeType, content, kBoundary);
        summary(proc, summaryLine.isEmpty() ? QStringLiteral("Posting binary upload of ") + uploadFileName +
                                                  QStringLiteral(": ") + kCRLF + QStringLiteral("--") +
                                                  QString::fromLatin1(body.boundary) + kCRLF +
                                                  QStringLiteral("Content-Disposition: form-data;")
                                            : summaryLine);
        if (!beginRequest(true, m_sErrorPrefix, url, login, password)) return;
        StartIdleWatch();
        proc.step();
        execute(body.bytes, QStringLiteral("Content-Type: multipart/form-data; boundary=") +
                                QString::fromLatin1(body.boundary));
    });
}

void quillonPenmanTalker::putBinaryFile(const QString& URL, qint32 LocationID, const QString& clientMachine,
                                        const QString& uploadFileName, const QString& mimeType, const QString& login,
                                        const http::MaskedSecret& password, const QString& sInstitution,
                                        const QString& sTranscriptionist) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.putBinaryFile"));
    sendMultipart(proc, URL, login, password,
                  {{QStringLiteral("request"), servletWireNumber(ServletRequest::UploadWithFileType)},
                   {QStringLiteral("locationID"), decimal(LocationID)},
                   {QStringLiteral("fileTypeID"), QStringLiteral("15")},
                   {QStringLiteral("transcriptionistLogin"), sTranscriptionist},
                   {QStringLiteral("clientMachine"), clientMachine},
                   {QStringLiteral("institution"), sInstitution}},
                  uploadFileName, mimeType,
                  QStringLiteral("Posting upload. URL=") + URL + QStringLiteral(",username=") + login +
                      QStringLiteral(",fileName = ") + uploadFileName);
}

void quillonPenmanTalker::UploadRTFFileAsBinary(const QString& URL, qint32 LocationID, qint32 UtteranceID,
                                                const QString& uploadFileName, const QString& login,
                                                const http::MaskedSecret& password, const QString& sQuillonVersion,
                                                const QString& sFinalAudioSpeed, const QString& sSecondsOpen,
                                                qint32 eFileType, const QString& sDocumentVersion,
                                                qint16 nWorkQueueMode) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.UploadRTFFileAsBinary"));
    std::vector<std::pair<QString, QString>> fields = {
        {QStringLiteral("request"), servletWireNumber(ServletRequest::DictationUpload)},
        {QStringLiteral("locationID"), decimal(LocationID)},
        {QStringLiteral("utteranceID"), decimal(UtteranceID)},
        {QStringLiteral("transcriptionistLogin"), login},
        {QStringLiteral("version"), sQuillonVersion},
        {QStringLiteral("audioSpeed"), sFinalAudioSpeed}};
    if (eFileType == uploadtype::Markup) fields.emplace_back(QStringLiteral("QAReview"), QStringLiteral("Y"));
    fields.insert(fields.end(), {{QStringLiteral("rtf"), QStringLiteral("Y")},
                                 {QStringLiteral("transcriptionDuration"), sSecondsOpen},
                                 {QStringLiteral("documentVersion"), sDocumentVersion},
                                 {QStringLiteral("mode"), decimal(nWorkQueueMode)}});
    sendMultipart(proc, URL, login, password, fields, uploadFileName, QStringLiteral("multipart/form-data"), QString());
}

}  // namespace clientlib
