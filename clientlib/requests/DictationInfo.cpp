#include "DictationInfo.h"

#include "FormBody.h"

#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/modAppTrace.h"

namespace clientlib {

using modAppTrace::GlobalTrace;

namespace {
// The text of the first node at the path; none when the answer has no such node. An
// answer that is not XML raises.
std::optional<QString> nodeText(const QString& response, const QString& path) {
    clsXMLDocument document;
    document.LoadXMLFromMemory(response);
    const xml::Node node = document.RetrieveNode(path);
    if (!node) return std::nullopt;
    return node.text();
}
}  // namespace

void clsDictationInfo::sendCurrent() {
    postEntry(formBody(ServletRequest::DictationProperties, {{QStringLiteral("utteranceID"), QString::number(current().UtteranceID)}}),
              QStringLiteral("Error retrieving QA Grading Criteria."));
}

void clsDictationInfo::collect(const QString& response) {
    const QString source = m_className + QStringLiteral(".ExtractHoldNote");
    const QString id = QString::number(current().UtteranceID);
    const auto note = nodeText(response, QStringLiteral("InfoResponse/WorkQueueItem/problemNote"));
    if (!note) {
        const QString text = QStringLiteral("Unexpected format in XML returned by dictation info request (request 421) "
                                            "for dictationID ") + id + QStringLiteral("\r\n") + response;
        modAppTrace::GlobalErrorsLog(source, text, 2);
        m_errors(m_index) = text;
        return;
    }
    GlobalTrace(source, QStringLiteral("Retrieved pending note for utteranceID ") + id + QStringLiteral("\r\n") + *note);
    addResult(source, id, *note);
}

void clsGetDictPermissions::sendCurrent() {
    postEntry(formBody(ServletRequest::ReviewPermissions, {{QStringLiteral("transcriptionistLogin"), m_login},
                             {QStringLiteral("utteranceID"), QString::number(current().UtteranceID)},
                             {QStringLiteral("version"), current().DocumentVersion}}),
              QStringLiteral("Error retrieving permissions for this dictation."));
}

void clsGetDictPermissions::collect(const QString& response) {
    const QString source = m_className + QStringLiteral(".StoreMTReviewPermissions");
    const QString id = QString::number(current().UtteranceID);
    const auto rights = nodeText(response, QStringLiteral("InfoResponse/mtReviewRights"));
    if (!rights) return;
    GlobalTrace(source, QStringLiteral("Retrieved MT Review permissions for utteranceID ") + id + QStringLiteral("\r\n") + *rights);
    addResult(source, id + QLatin1Char('.') + current().DocumentVersion, *rights);
}

}  // namespace clientlib
