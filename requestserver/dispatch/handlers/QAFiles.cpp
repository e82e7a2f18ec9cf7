// The QA-grade and pending-reason files of the download folder: one per dictation, the
// server's answer as it came, or an empty grade document for grades the user may not see.
// Grades and reasons are written twice: once for the grid to work on, once as they came.
#include "../clsDatabaseRequest.h"
#include "AnswerFiles.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
// The namespace of the server's grade documents.
const QString kQAGNamespace = QStringLiteral("http://schemas.quillonmt.example/qa/grades/2006/v1");
const QString kPendingReasonsExtension = QStringLiteral(".pr");
}  // namespace

void clsDatabaseRequest::WriteDictationAnswer(const QString& sXML, const QString& sKey, const QString& sExtension) {
    const bool reasons = sExtension == kPendingReasonsExtension ||
                         sExtension == ::modQuillonClientUtils::DownloadedPendingReasonsExtension;
    Procedure proc(context(), reasons ? QStringLiteral("clsDatabaseRequest.WritePRFile") : QStringLiteral("clsDatabaseRequest.WriteQAGFile"));
    proc.logged([&] {
        // The number names one file of the download folder.
        if (!answerfiles::isDigits(sKey)) rt::raise(rt::err::PathNotFound, QStringLiteral("Not a dictation number: ") + sKey);
        const QString path = sfnFileRootFromUtterance(sKey) + sExtension;
        // Grades and reasons carry patient data: their text is traced only when debugging heavily.
        GlobalTrace(proc.source(), QStringLiteral("Writing ") + QString::number(sXML.size()) +
                                       QStringLiteral(" characters of xml to ") + path);
        GlobalTrace(proc.source(), QStringLiteral("Writing the following xml to ") + path + QStringLiteral(":\r\n") + sXML,
                    TRACE_LEVEL::tlHEAVYDEBUG);
        proc.step();
        answerfiles::writeTextLine(path, sXML);
    });
}

void clsDatabaseRequest::WriteListedAnswers(const rt::VbArray<QString>& xmlResponses, qint16 utterancesCompleted,
                                            const QString& sExtension, const QString& sWhat) {
    const QString source = sExtension == ::modQuillonClientUtils::QAGFileExtension ? QStringLiteral("clsDatabaseRequest.WriteQAGFiles")
                                                                : QStringLiteral("clsDatabaseRequest.WritePRFiles");
    Procedure proc(context(), source);
    proc.logged([&] {
        if (utterancesCompleted == 0) {
            modAppTrace::GlobalErrorsLog(source, QStringLiteral("No ") + sWhat + QStringLiteral(" files retrieved"), 2, true, true);
            return;
        }
        for (qint32 i = xmlResponses.LBound(); xmlResponses.IsDimensioned() && i <= xmlResponses.UBound(); ++i) {
            proc.step();
            if (i < 0 || size_t(i) >= m_arrUtteranceInfo.size()) rt::raise(rt::err::SubscriptOutOfRange);
            // A dictation the server failed, or sent nothing for, keeps the file it had.
            if (xmlResponses(i).isEmpty()) continue;
            if (const auto record = listedRecord(i); record && !record->ErrorString().isEmpty()) continue;
            const QString key = QString::number(m_arrUtteranceInfo[size_t(i)].UtteranceID);
            GlobalTrace(source, QStringLiteral("Writing ") + sWhat + QStringLiteral(" for utterance ") + key);
            WriteDictationAnswer(xmlResponses(i), key, sExtension);
            WriteDictationAnswer(xmlResponses(i), key,
                                 sExtension == kPendingReasonsExtension ? ::modQuillonClientUtils::DownloadedPendingReasonsExtension
                                                                        : ::modQuillonClientUtils::DownloadedGradesExtension);
        }
    });
}

void clsDatabaseRequest::WriteQAGFiles(const rt::VbArray<QString>& xmlResponses, qint16 utterancesCompleted) {
    WriteListedAnswers(xmlResponses, utterancesCompleted, ::modQuillonClientUtils::QAGFileExtension, QStringLiteral("QAG"));
}

void clsDatabaseRequest::WritePRFiles(const rt::VbArray<QString>& xmlResponses, qint16 utterancesCompleted) {
    WriteListedAnswers(xmlResponses, utterancesCompleted, kPendingReasonsExtension, QStringLiteral("PRs"));
}

void clsDatabaseRequest::CreateEmptyQAGFile(const QString& sUtteranceID) {
    // The declaration, then the root as the serialiser ends it.
    WriteDictationAnswer(QStringLiteral("<?xml version=\"1.0\"?><InfoResponse xmlns=\"") + kQAGNamespace +
                             QStringLiteral("\"/>\r\n"),
                         sUtteranceID, ::modQuillonClientUtils::QAGFileExtension);
}

}  // namespace ReqServer
