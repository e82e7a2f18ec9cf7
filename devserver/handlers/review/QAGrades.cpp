// The QA review's grades and scores, kept beside each dictation: the grades a reviewer
// uploads (226) in qaGrades.xml, answered by the grade download (225); the dictation's score
// in qaScore.txt, in percent, averaged over a list of dictations (228) and counted for the
// login its record names as transcribedBy by the reviewed-dictation count (227). The review
// score (224) comes in hundredths of a percent; a grades upload that carries a score (the
// retrieval's revised one) replaces it. The record's reviewScore follows, so a review opened
// later shows the score the average counts, with the reviewer who gave it and when. A review
// left unscored (464) leaves the QA review's queue.
#include "devserver/handlers/review/ReviewHandlers.h"
#include "devserver/rules/WorkQueues.h"
#include "devserver/store/XmlText.h"

#include <QDateTime>
#include <algorithm>
#include <pugixml.hpp>

namespace devserver {
namespace {

const QString kGrades = QStringLiteral("qaGrades.xml");
const QString kScore = QStringLiteral("qaScore.txt");

std::optional<double> percentIn(const QString& text) {
    bool read = false;
    const double percent = text.trimmed().toDouble(&read);
    return read && percent >= 0 && percent <= 100 ? std::optional(percent) : std::nullopt;
}

// The score in percent, none when the dictation has no readable one.
std::optional<double> scoreOf(const DataFolder& data, const QString& id) { return percentIn(data.dictationText(id, kScore)); }

void setScore(DataFolder& data, const QString& id, double percent, const QString& reviewer) {
    const QString text = QString::number(percent, 'g', 10);
    data.setDictationText(id, kScore, text.toUtf8());
    data.setDictationValues(id, {{QStringLiteral("reviewScore"), text}});
    nameReviewer(data, id, reviewer);
}

}  // namespace

void nameReviewer(DataFolder& data, const QString& id, const QString& reviewer) {
    data.setDictationValues(id, {{QStringLiteral("reviewerLogin"), reviewer},
                                 {QStringLiteral("reviewerFullName"), data.fullName(reviewer)},
                                 {QStringLiteral("reviewDate"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
}


Reply qaReviewScore(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    // Its spelling and range were checked as it arrived.
    const std::optional<qint64> hundredths = c.request.number("reviewScore");
    if (!hundredths) return errorReply(QStringLiteral("The review score is missing."));
    setScore(c.data, id, double(*hundredths) / 100.0, c.request.login);
    return ackReply();
}

// A review left unscored takes the dictation out of the QA review's queue (mode 2), its other
// queues kept, and the review status sent is kept beside it.
Reply removeQAReview(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID"), status = c.request.text("reviewStatusID");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    if (!DataFolder::isIdentifier(status)) return errorReply(QStringLiteral("Unknown review status %1.").arg(status));
    // Only out of the QA review's queue: it stays in those it was in, named or offered by its state.
    QStringList queues = c.data.workQueues(id).value_or(queuesOffering(c.data, id));
    queues.removeAll(QStringLiteral("2"));
    c.data.setDictationText(id, "modes.txt", queues.join(u' ').toUtf8());
    c.data.setDictationText(id, "reviewStatus.txt", status.toUtf8());
    return ackReply();
}

Reply downloadQAGrades(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    const QString stored = c.data.dictationText(id, kGrades);
    return {200, stored.isEmpty() ? infoResponse() : stored.toUtf8()};
}

Reply uploadQAGrades(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    const pugi::xml_document* doc = c.request.xml("data");
    const pugi::xml_node grades = doc ? doc->child("InfoResponse") : pugi::xml_node();
    if (!grades) return errorReply(QStringLiteral("The QA grades of dictation %1 are not an InfoResponse document.").arg(id));
    c.data.setDictationText(id, kGrades, xmlAnswer(xmlText(grades)));
    if (const auto revised = percentIn(QString::fromUtf8(grades.child_value("gradeScore"))))
        setScore(c.data, id, *revised, c.request.login);
    else
        nameReviewer(c.data, id, c.request.login);
    return ackReply();
}

// A stored lists/227.xml answers in its place, as the other login lists' files do.
Reply reviewedCount(const HandlerContext& c) {
    if (const auto stored = c.data.file("lists/227.xml")) return {200, *stored};
    qint64 reviewed = 0;
    for (const QString& id : c.data.dictations()) {
        if (!scoreOf(c.data, id)) continue;
        const auto values = c.data.dictationValues(id);
        reviewed += std::any_of(values.begin(), values.end(),
                                [&](const auto& v) { return v.first == "transcribedBy" && v.second == c.request.login; });
    }
    return {200, infoResponse("<numReviewedDocs>" + QByteArray::number(reviewed) + "</numReviewedDocs>")};
}

// The mean of the listed dictations' scores, in percent with two decimals; empty when none
// of them was scored, which the client shows as no average.
Reply averageScore(const HandlerContext& c) {
    const pugi::xml_document* doc = c.request.xml("xmlUtteranceList");
    const pugi::xml_node list = doc ? doc->child("DocumentIdentifierList") : pugi::xml_node();
    if (!list) return errorReply(QStringLiteral("The dictation list is not a DocumentIdentifierList."));
    double total = 0;
    qint64 scored = 0;
    for (const pugi::xml_node entry : list.children("DocumentIdentifier")) {
        const QString id = QString::fromUtf8(entry.child_value("utteranceID")).trimmed();
        if (!c.data.hasDictation(id)) continue;
        if (const auto score = scoreOf(c.data, id)) {
            total += *score;
            ++scored;
        }
    }
    const QByteArray average = scored == 0 ? QByteArray() : QByteArray::number(total / double(scored), 'f', 2);
    return {200, infoResponse("<averageScore>" + average + "</averageScore>")};
}

}  // namespace devserver
