// The QA review's grades and scores, kept beside each dictation: the grades a reviewer
// uploads (226) in qaGrades.xml, answered by the grade download (225); the review score (224)
// in qaScore.txt, whole hundredths, averaged over a list of dictations (228) and counted for
// the login its record names as transcribedBy by the reviewed-dictation count (227).
#include "Servlet.h"
#include "XmlText.h"

#include <algorithm>
#include <pugixml.hpp>

namespace devserver {
namespace {

const QString kGrades = QStringLiteral("qaGrades.xml");
const QString kScore = QStringLiteral("qaScore.txt");

// The score in hundredths, none when the dictation has no readable one.
std::optional<qint64> scoreOf(const DataFolder& data, const QString& id) {
    bool read = false;
    const qint64 score = data.dictationText(id, kScore).trimmed().toLongLong(&read);
    return read ? std::optional(score) : std::nullopt;
}

}  // namespace

Reply Servlet::downloadQAGrades(const LoggedRequest& r) {
    const QString id = r.field("utteranceID");
    if (!m_data.hasDictation(id)) return dictationNotFound(id);
    const QString stored = m_data.dictationText(id, kGrades);
    return {200, stored.isEmpty() ? infoResponse() : stored.toUtf8()};
}

Reply Servlet::uploadQAGrades(const LoggedRequest& r) {
    const QString id = r.field("utteranceID");
    if (!m_data.hasDictation(id)) return dictationNotFound(id);
    const QByteArray grades = r.bytes("data");
    pugi::xml_document doc;
    if (!doc.load_buffer(grades.constData(), size_t(grades.size())) || !doc.child("InfoResponse"))
        return errorReply(QStringLiteral("The QA grades of dictation %1 are not an InfoResponse document.").arg(id));
    m_data.setDictationText(id, kGrades, xmlAnswer(xmlText(doc.child("InfoResponse"))));
    return ackReply();
}

// A stored lists/227.xml answers in its place, as the other login lists' files do.
Reply Servlet::reviewedCount(const LoggedRequest& r) {
    if (const auto stored = m_data.file("lists/227.xml")) return {200, *stored};
    qint64 reviewed = 0;
    for (const QString& id : m_data.dictations()) {
        if (!scoreOf(m_data, id)) continue;
        const auto values = m_data.dictationValues(id);
        reviewed += std::any_of(values.begin(), values.end(),
                                [&](const auto& v) { return v.first == "transcribedBy" && v.second == r.login; });
    }
    return {200, infoResponse("<numReviewedDocs>" + QByteArray::number(reviewed) + "</numReviewedDocs>")};
}

// The mean of the listed dictations' scores, in points with two decimals; empty when none
// of them was scored, which the client shows as no average.
Reply Servlet::averageScore(const LoggedRequest& r) {
    const QByteArray list = r.bytes("xmlUtteranceList");
    pugi::xml_document doc;
    if (!doc.load_buffer(list.constData(), size_t(list.size())) || !doc.child("DocumentIdentifierList"))
        return errorReply(QStringLiteral("The dictation list is not a DocumentIdentifierList."));
    qint64 total = 0, scored = 0;
    for (const pugi::xml_node entry : doc.child("DocumentIdentifierList").children("DocumentIdentifier")) {
        const QString id = QString::fromUtf8(entry.child_value("utteranceID")).trimmed();
        if (!m_data.hasDictation(id)) continue;
        if (const auto score = scoreOf(m_data, id)) {
            total += *score;
            ++scored;
        }
    }
    const QByteArray average = scored == 0 ? QByteArray() : QByteArray::number(double(total) / double(scored) / 100.0, 'f', 2);
    return {200, infoResponse("<averageScore>" + average + "</averageScore>")};
}

}  // namespace devserver
