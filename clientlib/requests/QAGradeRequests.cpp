/*
 * QA grades are uploaded from local files or downloaded, one request per listed dictation. The
 * base class runs through the list and calls sendCurrent for the current entry. An upload first
 * reads that entry's file with GradesXML and skips the entry when the read fails, while a download
 * needs only the stored mode and the entry's own values.
 */
#include "QAGradeRequests.h"

#include "FormBody.h"

#include "platform/win/Files.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

namespace clientlib {

using modAppTrace::GlobalTrace;

namespace {
const QString kStandalone = QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>");
}

void clsUploadQAGrades::Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password,
                             const QString& sourceDirectoryPath) {
    m_sourceDirectoryPath = sourceDirectoryPath;
    storeConnection(servletURL, login, password);
}

// Returning nullopt means the file could not be opened, and failure then holds the reason. An
// empty file is no failure: it gives an empty text, which is still posted.
std::optional<QString> clsUploadQAGrades::GradesXML(const QString& utteranceID, QString& failure) {
    const QString source = m_className + QStringLiteral(".GradesXML");
    // Whoever wrote the file may have spelt its extension in either case, as Windows allows.
    const QString named = m_sourceDirectoryPath + QStringLiteral("/Local_") + utteranceID + ::modQuillonClientUtils::QAGFileExtension;
    const QString found = win::findFileIgnoringCase(named);
    // When no spelling of the name is found, the expected name is kept, so that opening it fails
    // and the error message shows the path that was looked for.
    const QString path = found.isEmpty() ? named : found;
    GlobalTrace(source, QStringLiteral("Opening ") + path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failure = QStringLiteral("The QA grades file ") + path + QStringLiteral(" could not be read: ") + file.errorString();
        modAppTrace::GlobalErrorsLog(source, failure, 2);
        return std::nullopt;
    }
    QString text = QString::fromUtf8(file.readAll());
    // Each occurrence of exactly this declaration is removed, whatever its case. A declaration
    // worded otherwise, for instance one that names an encoding, stays in the text.
    text.remove(kStandalone, Qt::CaseInsensitive);
    GlobalTrace(source, QStringLiteral("Grades for utterance ") + utteranceID + QStringLiteral(":\r\n") + text);
    return text;
}

void clsUploadQAGrades::sendCurrent() {
    const QString id = QString::number(current().UtteranceID);
    QString failure;
    const auto grades = GradesXML(id, failure);
    if (!grades) return skipEntry(failure);
    postEntry(formBody(ServletRequest::UploadQAGrades, {{QStringLiteral("utteranceID"), id},
                             {QStringLiteral("data"), *grades},
                             {QStringLiteral("documentVersion"), current().DocumentVersion}}),
              QStringLiteral("Error uploading QA grades."));
}

void clsDownloadQAG::Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password,
                          qint16 nWorkQueueMode, bool bUseMTReview) {
    m_nWorkQueueMode = nWorkQueueMode;
    m_bUseMTReview = bUseMTReview;
    storeConnection(servletURL, login, password);
}

void clsDownloadQAG::sendCurrent() {
    // The mode is mapped anew for each entry from the values Init stored, so the stored mode stays
    // in the client's own numbering.
    const qint16 mode = modQuillonClientUtils::MapModeToServlet(m_nWorkQueueMode, m_bUseMTReview);
    postEntry(formBody(ServletRequest::DownloadQAGrades, {{QStringLiteral("utteranceID"), QString::number(current().UtteranceID)},
                             {QStringLiteral("documentVersion"), current().DocumentVersion},
                             {QStringLiteral("mode"), QString::number(mode)}}),
              QStringLiteral("Error retrieving QAG File."));
}

}  // namespace clientlib
