#include "ReviewGridFiles.h"

#include "platform/runtime/Error.h"
#include "platform/xml/Dom.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace reviewgrid {
namespace {

constexpr const char* kScoreElement = "gradeScore";
// Who gave the score: the retrieval's reviewer who revised it.
constexpr const char* kScoreReviewerElement = "gradeScoreReviewer";

QString rowElement(GridKind kind) {
    return kind == GridKind::MTReview ? QStringLiteral("error") : QStringLiteral("pendingReason");
}

QString childText(const xml::Node& node, const char* name) {
    const xml::Node child = node.selectSingleNode(QString::fromLatin1(name));
    return child ? child.text() : QString();
}

ReviewRow readRow(const xml::Node& node, GridKind kind) {
    ReviewRow row;
    row.bookmarkRoot = childText(node, "bookmarkRoot");
    row.bookmark = childText(node, "bookmark").toInt();
    row.version = childText(node, "version");
    row.description = childText(node, "description");
    if (kind == GridKind::MTReview) {
        row.transcribed = childText(node, "transcribed");
        row.dictated = childText(node, "dictated");
        row.comments = childText(node, "comments");
        row.reviewer = childText(node, "reviewer");
    } else {
        // The service's reasons name their text, comment and state in its own words; the
        // grid's own names win where a file has both.
        if (row.description.isEmpty()) row.description = childText(node, "pendingCriteriaDescription");
        row.comments = childText(node, "comment");
        if (node.selectSingleNode(QStringLiteral("resolved")))
            row.resolved = childText(node, "resolved").compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        else
            row.resolved = childText(node, "action").compare(QLatin1String("resolve"), Qt::CaseInsensitive) == 0 ||
                           (node.selectSingleNode(QStringLiteral("status")) &&
                            childText(node, "status").compare(QLatin1String("open"), Qt::CaseInsensitive) != 0);
    }
    return row;
}

void writeRow(QXmlStreamWriter& out, const ReviewRow& row, GridKind kind) {
    out.writeStartElement(rowElement(kind));
    out.writeTextElement(QStringLiteral("version"), row.version);
    out.writeTextElement(QStringLiteral("bookmarkRoot"), row.bookmarkRoot);
    out.writeTextElement(QStringLiteral("bookmark"), QString::number(row.bookmark));
    out.writeTextElement(QStringLiteral("description"), row.description);
    if (kind == GridKind::MTReview) {
        out.writeTextElement(QStringLiteral("transcribed"), row.transcribed);
        out.writeTextElement(QStringLiteral("dictated"), row.dictated);
        out.writeTextElement(QStringLiteral("comments"), row.comments);
        out.writeTextElement(QStringLiteral("reviewer"), row.reviewer);
    } else {
        out.writeTextElement(QStringLiteral("resolved"), row.resolved ? QStringLiteral("True") : QStringLiteral("False"));
        // What the service and the upload question read of a reason: its text, its comment,
        // open, and resolved by the reviewer's action.
        out.writeTextElement(QStringLiteral("pendingCriteriaDescription"), row.description);
        out.writeTextElement(QStringLiteral("comment"), row.comments);
        out.writeTextElement(QStringLiteral("status"), QStringLiteral("open"));
        out.writeTextElement(QStringLiteral("action"), row.resolved ? QStringLiteral("resolve") : QString());
    }
    out.writeEndElement();
}

}  // namespace

QList<ReviewRow> ReadRows(const QString& sPath, GridKind kind) {
    QList<ReviewRow> rows;
    if (sPath.isEmpty() || !QFileInfo::exists(sPath)) return rows;
    xml::Document doc;
    if (!doc.load(sPath))
        rt::raise(-1, QStringLiteral("Error loading %1: %2").arg(sPath, doc.parseError().reason));
    // The reasons stand at the root, as the check-in reads them, or inside the answer that
    // brought them.
    const QStringList paths = kind == GridKind::MTReview
                                  ? QStringList{QStringLiteral("InfoResponse/error")}
                                  : QStringList{QStringLiteral("pendingReasons/pendingReason"),
                                                QStringLiteral("InfoResponse/pendingReasons/pendingReason")};
    for (const QString& path : paths)
        for (const xml::Node& node : doc.selectNodes(path)) rows << readRow(node, kind);
    return rows;
}

double ReadScore(const QString& sPath) {
    xml::Document doc;
    if (sPath.isEmpty() || !QFileInfo::exists(sPath) || !doc.load(sPath)) return -1;
    bool read = false;
    const double score = childText(doc.documentElement(), kScoreElement).toDouble(&read);
    return read ? score : -1;
}

QString ReadScoreReviewer(const QString& sPath) {
    xml::Document doc;
    if (sPath.isEmpty() || !QFileInfo::exists(sPath) || !doc.load(sPath)) return {};
    return childText(doc.documentElement(), kScoreReviewerElement);
}

void WriteRows(const QString& sPath, GridKind kind, const QList<ReviewRow>& rows, double dScore, const QString& sScoreReviewer) {
    QSaveFile file(sPath);
    if (sPath.isEmpty() || !file.open(QIODevice::WriteOnly))
        rt::raise(75, QStringLiteral("Path/File access error: cannot write the review file \"%1\".").arg(sPath));
    QXmlStreamWriter out(&file);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    // The check-in sends the reasons' file as it is, its root the reasons.
    out.writeStartElement(kind == GridKind::PendingReason ? QStringLiteral("pendingReasons") : QStringLiteral("InfoResponse"));
    if (dScore >= 0) out.writeTextElement(QLatin1String(kScoreElement), QString::number(dScore));
    if (dScore >= 0 && !sScoreReviewer.isEmpty()) out.writeTextElement(QLatin1String(kScoreReviewerElement), sScoreReviewer);
    for (const ReviewRow& row : rows) writeRow(out, row, kind);
    out.writeEndDocument();
    if (out.hasError() || !file.commit())
        rt::raise(75, QStringLiteral("Path/File access error: cannot write the review file \"%1\".").arg(sPath));
}

}  // namespace reviewgrid
