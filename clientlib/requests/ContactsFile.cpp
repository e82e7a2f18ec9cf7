#include "ContactsFile.h"

#include "Unzip.h"

#include "platform/runtime/Dates.h"
#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDateTime>
#include <limits>

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
const QByteArray kCRLF = "\r\n";

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        rt::raise(rt::err::FileNotFound, QStringLiteral("The contact segment ") + path + QStringLiteral(" could not be read."));
    return QString::fromUtf8(file.readAll());
}
}  // namespace

bool clsContactsFile::GetFileAsync(const QString& sInstitutionID, const QString& sLocationID, const QString& sAppPath,
                                   const QString& sVersionID, const QString& sRealm, const QString& doCompress) {
    Procedure proc(ctx(), QStringLiteral("clsContactsFile.GetFileAsync"));
    return !startRequest(proc, [&] {
        library().traceResponses = false;
        m_sInstitutionID = sInstitutionID;
        m_sLocationID = sLocationID;
        m_sAppPath = sAppPath;
        m_sVersionID = sVersionID;
        m_sRealm = sRealm;
        m_sDoCompress = doCompress;
        m_root = modQuillonClientUtils::sfnContactsFileRoot(sAppPath, sInstitutionID, sLocationID, sRealm, false);
        m_lLastContactID = 0;
        m_nSegment = 1;
        m_contacts.setFileName(m_root + QStringLiteral(".xml"));
        if (!win::openPrivate(m_contacts, QIODevice::WriteOnly | QIODevice::Truncate))
            rt::raise(rt::err::PathFileAccessError, QStringLiteral("The contacts file ") + m_contacts.fileName() +
                                                        QStringLiteral(" could not be written."));
        m_contacts.write("<?xml version=\"1.0\"?>" + kCRLF + "<InfoResponse>" + kCRLF);
        GetFileSegment();
    });
}

QString clsContactsFile::CurrentFileSegmentName(const QString& doCompress) const {
    return m_root + QLatin1Char('_') + QString::number(m_nSegment) +
           (doCompress == QLatin1String("1") ? QStringLiteral(".zip") : QStringLiteral(".xml"));
}

void clsContactsFile::GetFileSegment() {
    const QString name = CurrentFileSegmentName(m_sDoCompress);
    GlobalTrace(QStringLiteral("clsContactsFile.GetFileSegment"), QStringLiteral("Downloading ") + name);
    quillonForm().GetContactsFile(m_servletURL, m_login, m_password, name, m_sVersionID, QString::number(m_lLastContactID),
                                  m_sDoCompress);
}

qint32 clsContactsFile::GetLastContactIDInSegment(bool segmenting, const QString& segmentXml) const {
    if (!segmenting) return -1;
    clsXMLDocument document;
    document.LoadXMLFromMemory(segmentXml);
    const xml::NodeList rows = document.RetrieveNodeList(QStringLiteral("InfoResponse/Row"));
    if (rows.length() == 0) return -1;
    bool ok = false;
    const qint32 id = rows.item(rows.length() - 1).selectSingleNode(QStringLiteral("contactID")).text().trimmed().toInt(&ok);
    if (!ok) rt::raise(rt::err::TypeMismatch, QStringLiteral("A contact of the segment has no numeric contactID."));
    return id;
}

void clsContactsFile::AppendFileSegmentToContacts() {
    const QString path = CurrentFileSegmentName(QStringLiteral("0"));
    QString text = readText(path);
    const qsizetype first = text.indexOf(QLatin1String("<Row>"));
    const qsizetype end = text.lastIndexOf(QLatin1String("</InfoResponse>"));
    if (first < 0 || end < 0)
        rt::raise(rt::err::InvalidProcedureCall, QStringLiteral("The contact segment ") + path + QStringLiteral(" holds no contact."));
    // The line break before the first row comes along, but never the end of the tag before
    // it, when a segment holds no line break there.
    qsizetype start = first;
    while (start > 0 && first - start < 2 && text.at(start - 1).isSpace()) --start;
    QString block = text.mid(start, end - start);
    block.replace(QLatin1Char('"'), QLatin1Char('-'));
    if (m_contacts.write(block.toUtf8() + kCRLF) < 0) rt::raise(rt::err::DeviceIOError);
    QFile::remove(path);
}

void clsContactsFile::WriteDownloadTimeStamp() {
    Procedure proc(ctx(), QStringLiteral("clsContactsFile.WriteDownloadTimeStamp"));
    proc.logged([&] {
        QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        clsXMLDocument document;
        document.LoadXMLFromMemory(readText(CurrentFileSegmentName(QStringLiteral("0"))));
        if (const xml::Node node = document.RetrieveNode(QStringLiteral("InfoResponse/timestamp")))
            stamp = node.text();
        else
            GlobalTrace(QStringLiteral("clsContactsFile.DownloadTimeStamp"), QStringLiteral("No timestamp node available."));
        if (!win::replaceFileAtomically(modAppTrace::AppPath() + QStringLiteral("/Request206.ts"), stamp.toUtf8() + kCRLF))
            rt::raise(rt::err::PathFileAccessError, QStringLiteral("Request206.ts could not be written."));
    });
}

void clsContactsFile::closeContacts() {
    if (m_contacts.isOpen()) m_contacts.close();
}

void clsContactsFile::RaiseError(const QString& text) {
    GlobalTrace(QStringLiteral("clsContactsFile.RaiseInternalError"), QStringLiteral("Error: ") + text);
    closeContacts();
    m_sErrorMessage = text;
    library().traceResponses = true;
    releaseForm();
    bool errors = true;
    DownloadComplete.fire(errors);
}

void clsContactsFile::quillonForm_BinaryReceived() {
    Procedure proc(ctx(), QStringLiteral("clsContactsFile.m_frmQuillon_BinaryReceived"));
    const auto handle = [&] {
        GlobalTrace(proc.source(), QStringLiteral("Entered sub. ErrorsEncountered = False"));
        proc.step();
        if (m_sDoCompress == QLatin1String("1")) {
            QString reason;
            if (!unzipFirstEntry(CurrentFileSegmentName(m_sDoCompress), CurrentFileSegmentName(QStringLiteral("0")), reason))
                rt::raise(rt::err::PathFileAccessError, QStringLiteral("Cannot unpack ") +
                                                            CurrentFileSegmentName(m_sDoCompress) + QStringLiteral(": ") +
                                                            reason);
            QFile::remove(CurrentFileSegmentName(m_sDoCompress));
        }
        proc.step();
        const QString segment = readText(CurrentFileSegmentName(QStringLiteral("0")));
        clsXMLDocument document;
        document.LoadXMLFromMemory(segment);
        const bool segmenting = bool(document.RetrieveNode(QStringLiteral("InfoResponse/requestVersion")));
        m_lLastContactID = GetLastContactIDInSegment(segmenting, segment);
        GlobalTrace(QStringLiteral("clsContactsFile.GetLastContactIDInSegment"),
                    QStringLiteral("Last contactID = ") + QString::number(m_lLastContactID));
        proc.step();
        if (m_lLastContactID > 0) {
            if (m_nSegment == 1) WriteDownloadTimeStamp();
            AppendFileSegmentToContacts();
            if (m_nSegment == std::numeric_limits<qint16>::max()) rt::raise(rt::err::Overflow);
            ++m_nSegment;
            GetFileSegment();
            return false;
        }
        if (!segmenting) {
            WriteDownloadTimeStamp();
            AppendFileSegmentToContacts();
        } else {
            QFile::remove(CurrentFileSegmentName(QStringLiteral("0")));
        }
        if (m_contacts.write("</InfoResponse>" + kCRLF) < 0) rt::raise(rt::err::DeviceIOError);
        closeContacts();
        return true;
    };
    bool done = false;
    try {
        done = handle();
    } catch (...) {
        // A segment that cannot be handled ends the download with the reason, logged, no box.
        const QString text = proc.topLevelText();
        modAppTrace::GlobalErrorsLog(proc.source(), text, 2);
        return RaiseError(text);
    }
    if (!done) return;
    library().traceResponses = true;
    releaseForm();
    bool errors = false;
    DownloadComplete.fire(errors);
}

void clsContactsFile::quillonForm_RequestError(QString& message) {
    Procedure proc(ctx(), QStringLiteral("clsContactsFile.m_frmQuillon_RequestError"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Error: ") + message);
        RaiseError(message);
    });
}

}  // namespace clientlib
