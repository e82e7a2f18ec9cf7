/*
 * Turns the review grids' XML files into ReviewRow lists and back without losing what the grid
 * doesn't understand. Reading fills a row's named members and also keeps its raw child elements in
 * `fields`; writing goes through those elements again and replaces only the texts whose member no
 * longer matches. The binding lists tie element names to members for writing, while a reason's
 * resolved state, which several elements can express, is handled apart. Rows, score and the
 * score's reviewer are read by separate calls that each load the file, but one call writes them
 * all.
 */
#include "ReviewGridFiles.h"

#include "platform/runtime/Error.h"
#include "platform/xml/Dom.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>

namespace reviewgrid {
namespace {

constexpr const char* kScoreElement = "gradeScore";
// Who gave the score: the retrieval's reviewer who revised it.
constexpr const char* kScoreReviewerElement = "gradeScoreReviewer";

// Used for writing only; ReadRows spells the same names in its own paths, so the two have to
// change together.
QString rowElement(GridKind kind) {
    return kind == GridKind::MTReview ? QStringLiteral("error") : QStringLiteral("pendingReason");
}

// A missing child and an empty one both give an empty text here.
QString childText(const xml::Node& node, const char* name) {
    const xml::Node child = node.selectSingleNode(QString::fromLatin1(name));
    return child ? child.text() : QString();
}

using Fields = QList<std::pair<QString, QString>>;

// Null tells a missing element from an empty one, which callers rely on. With duplicates the first
// wins. The pointer goes into the list, so it holds only while the list is unchanged.
const QString* fieldText(const Fields& fields, const QString& name) {
    for (const auto& [fieldName, text] : fields)
        if (fieldName == name) return &text;
    return nullptr;
}

QString fieldValue(const Fields& fields, const char* name) {
    const QString* text = fieldText(fields, QString::fromLatin1(name));
    return text ? *text : QString();
}

// A `resolved` element settles the state alone, whatever the others say. Without one, an action of
// "resolve" or a status that is present and not "open" means resolved; a missing status says
// nothing.
bool isResolved(const Fields& fields) {
    if (const QString* resolved = fieldText(fields, QStringLiteral("resolved")))
        return resolved->compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    const QString* status = fieldText(fields, QStringLiteral("status"));
    return fieldValue(fields, "action").compare(QLatin1String("resolve"), Qt::CaseInsensitive) == 0 ||
           (status && status->compare(QLatin1String("open"), Qt::CaseInsensitive) != 0);
}

// A row without a bookmark (0) writes none.
QString bookmarkText(const ReviewRow& row) { return row.bookmark ? QString::number(row.bookmark) : QString(); }

// A child element the grid keeps in a row: its names (the first is written where a row has
// none of them) and the row's text of it.
struct Binding {
    QStringList names;
    // A plain function pointer, so the lambdas below can't capture anything.
    QString (*text)(const ReviewRow&);
};

// The order here is the order in which a new error's elements are written and missing ones are
// appended. The lists are static, so pointers to their entries stay valid. The resolved state is
// not bound, because no single element holds it; stateText and writtenFields deal with it.
const QList<Binding>& bindings(GridKind kind) {
    static const QList<Binding> errors{
        {{QStringLiteral("version")}, [](const ReviewRow& r) { return r.version; }},
        {{QStringLiteral("bookmarkRoot")}, [](const ReviewRow& r) { return r.bookmarkRoot; }},
        {{QStringLiteral("bookmark")}, bookmarkText},
        {{QStringLiteral("description")}, [](const ReviewRow& r) { return r.description; }},
        {{QStringLiteral("transcribed")}, [](const ReviewRow& r) { return r.transcribed; }},
        {{QStringLiteral("dictated")}, [](const ReviewRow& r) { return r.dictated; }},
        {{QStringLiteral("comments")}, [](const ReviewRow& r) { return r.comments; }},
        {{QStringLiteral("reviewer")}, [](const ReviewRow& r) { return r.reviewer; }},
    };
    // The service's reasons name their text, comment, author and version in its own words;
    // the grid's own names stand where a file written by an older grid has them.
    static const QList<Binding> reasons{
        {{QStringLiteral("pendingCriteriaID")}, [](const ReviewRow& r) { return r.criteriaID; }},
        {{QStringLiteral("pendingCriteriaDescription"), QStringLiteral("description")}, [](const ReviewRow& r) { return r.description; }},
        {{QStringLiteral("pendingCriteriaType")}, [](const ReviewRow& r) { return r.criteriaType; }},
        {{QStringLiteral("bookmark")}, bookmarkText},
        {{QStringLiteral("enteredBy")}, [](const ReviewRow& r) { return r.reviewer; }},
        {{QStringLiteral("resolvedBy")}, [](const ReviewRow& r) { return r.resolvedBy; }},
        {{QStringLiteral("comment")}, [](const ReviewRow& r) { return r.comments; }},
        {{QStringLiteral("bookmarkRoot")}, [](const ReviewRow& r) { return r.bookmarkRoot; }},
        {{QStringLiteral("documentVersion"), QStringLiteral("version")}, [](const ReviewRow& r) { return r.version; }},
    };
    return kind == GridKind::MTReview ? errors : reasons;
}

// Null means the grid doesn't keep this element in a member, so its text is passed through on
// writing.
const Binding* bindingOf(GridKind kind, const QString& name) {
    for (const Binding& binding : bindings(kind))
        if (binding.names.contains(name)) return &binding;
    return nullptr;
}

ReviewRow readRow(const xml::Node& node, GridKind kind) {
    ReviewRow row;
    for (const xml::Node& child : node.childNodes())
        if (child.nodeTypeString() == QLatin1String("element")) row.fields.append({child.nodeName(), child.text()});
    const Fields& f = row.fields;
    row.bookmarkRoot = fieldValue(f, "bookmarkRoot");
    // An empty or non-numeric text becomes 0, the value for no bookmark.
    row.bookmark = fieldValue(f, "bookmark").toInt();
    row.description = fieldValue(f, "description");
    if (kind == GridKind::MTReview) {
        row.version = fieldValue(f, "version");
        row.transcribed = fieldValue(f, "transcribed");
        row.dictated = fieldValue(f, "dictated");
        row.comments = fieldValue(f, "comments");
        row.reviewer = fieldValue(f, "reviewer");
    } else {
        // Presence decides, not content: an empty documentVersion still wins over a filled
        // version.
        row.version = fieldText(f, QStringLiteral("documentVersion")) ? fieldValue(f, "documentVersion") : fieldValue(f, "version");
        if (row.description.isEmpty()) row.description = fieldValue(f, "pendingCriteriaDescription");
        row.comments = fieldValue(f, "comment");
        row.reviewer = fieldValue(f, "enteredBy");
        row.resolvedBy = fieldValue(f, "resolvedBy");
        row.criteriaID = fieldValue(f, "pendingCriteriaID");
        // This replaces the member's "Custom" default even when the element is missing. The type
        // is then empty, so a later save doesn't add a type the file never had.
        row.criteriaType = fieldValue(f, "pendingCriteriaType");
        row.resolved = isResolved(f);
    }
    return row;
}

// A reason the reviewer added in the session, as the service keeps the reasons a check-in
// brings: the criterion picked, marked at its bookmark.
Fields newReason(const ReviewRow& row) {
    // Empty elements are written too. A resolved row is told by its action alone, with status
    // still "open"; isResolved tests the action first, so "resolve" with "open" reads back as
    // resolved and "add" with "open" as not.
    return {{QStringLiteral("pendingCriteriaID"), row.criteriaID},
            {QStringLiteral("pendingCriteriaDescription"), row.description},
            {QStringLiteral("pendingCriteriaType"), row.criteriaType},
            {QStringLiteral("bookmark"), bookmarkText(row)},
            {QStringLiteral("enteredBy"), row.reviewer},
            {QStringLiteral("resolvedBy"), row.resolvedBy},
            {QStringLiteral("comment"), row.comments},
            {QStringLiteral("problemNumber"), QStringLiteral("0")},
            {QStringLiteral("action"), row.resolved ? QStringLiteral("resolve") : QStringLiteral("add")},
            {QStringLiteral("bookmarkRoot"), row.bookmarkRoot},
            {QStringLiteral("documentVersion"), row.version},
            {QStringLiteral("actionNote"), QString()},
            {QStringLiteral("problemStart"), QString()},
            {QStringLiteral("problemEnd"), QString()},
            {QStringLiteral("status"), QStringLiteral("open")},
            {QStringLiteral("actionID"), QString()}};
}

// What a read reason says of its state once the reviewer resolved it, or opened it again.
QString stateText(const QString& name, const QString& text, bool resolved) {
    if (name == QLatin1String("resolved")) return resolved ? QStringLiteral("True") : QStringLiteral("False");
    // Opening again clears the action only if it says "resolve", since that would read back as
    // resolved; another action is kept.
    if (name == QLatin1String("action"))
        return resolved ? QStringLiteral("resolve")
                        : (text.compare(QLatin1String("resolve"), Qt::CaseInsensitive) == 0 ? QString() : text);
    // On resolving, the status stays as read, because the action or the `resolved` element carries
    // the change. On opening again it has to become "open", as another text would count as
    // resolved.
    if (name == QLatin1String("status") && !resolved) return QStringLiteral("open");
    return text;
}

// The row's children as they go to the file: those it was read with, each bound one with the
// row's text where the grid changed it, then the bound ones it was read without that the
// grid has filled.
Fields writtenFields(const ReviewRow& row, GridKind kind) {
    // No raw elements means there is nothing to preserve, so the row is written whole. That stays
    // so on later saves in the session, as saving doesn't fill `fields`.
    if (row.fields.isEmpty()) {
        if (kind == GridKind::PendingReason) return newReason(row);
        Fields fields;
        for (const Binding& binding : bindings(kind)) fields.append({binding.names.first(), binding.text(row)});
        return fields;
    }
    // Compared with the state the raw elements express, so a reason whose state didn't change
    // keeps its own wording of it.
    const bool stateChanged = kind == GridKind::PendingReason && row.resolved != isResolved(row.fields);
    Fields fields;
    for (const auto& [name, text] : row.fields) {
        const Binding* binding = bindingOf(kind, name);
        if (binding) {
            // A text the grid reads as its value stays as written ("07" a bookmark of 7).
            const bool same = name == QLatin1String("bookmark") ? text.toInt() == row.bookmark : text == binding->text(row);
            // With "07" read and the bookmark still 7, "07" goes back; had the bookmark become 8,
            // "8" would be written.
            fields.append({name, same ? text : binding->text(row)});
        } else {
            fields.append({name, stateChanged ? stateText(name, text, row.resolved) : text});
        }
    }
    for (const Binding& binding : bindings(kind)) {
        // Either name counts as present, so a reason read with `description` doesn't gain a second
        // element for the same text.
        const bool present = std::any_of(binding.names.begin(), binding.names.end(),
                                         [&](const QString& name) { return fieldText(row.fields, name); });
        if (!present && !binding.text(row).isEmpty())
            fields.append({binding.names.first(), binding.text(row)});
    }
    // Without this, a reason that had none of the state elements would read back as unresolved.
    // Opening again needs no such addition: whatever made it resolved is present and was changed
    // above.
    if (stateChanged && row.resolved && !fieldText(row.fields, QStringLiteral("action")))
        fields.append({QStringLiteral("action"), QStringLiteral("resolve")});
    return fields;
}

void writeRow(QXmlStreamWriter& out, const ReviewRow& row, GridKind kind) {
    out.writeStartElement(rowElement(kind));
    for (const auto& [name, text] : writtenFields(row, kind)) out.writeTextElement(name, text);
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
    // A document has one root, so at most one of the reasons' paths can match and no row comes
    // twice. Another root gives no rows, not an error.
    for (const QString& path : paths)
        for (const xml::Node& node : doc.selectNodes(path)) rows << readRow(node, kind);
    return rows;
}

double ReadScore(const QString& sPath) {
    xml::Document doc;
    // Unlike ReadRows, a file that can't be parsed raises nothing here and counts as ungraded.
    if (sPath.isEmpty() || !QFileInfo::exists(sPath) || !doc.load(sPath)) return -1;
    bool read = false;
    const double score = childText(doc.documentElement(), kScoreElement).toDouble(&read);
    // The flag is needed because a failed conversion also gives 0, which is a valid score.
    return read ? score : -1;
}

QString ReadScoreReviewer(const QString& sPath) {
    xml::Document doc;
    if (sPath.isEmpty() || !QFileInfo::exists(sPath) || !doc.load(sPath)) return {};
    return childText(doc.documentElement(), kScoreReviewerElement);
}

// Nothing is merged from the old file: a caller that leaves out the score or its reviewer drops
// them from it.
void WriteRows(const QString& sPath, GridKind kind, const QList<ReviewRow>& rows, double dScore, const QString& sScoreReviewer) {
    // The text goes to a temporary file, and the old one is replaced only by commit(), so an error
    // raised before that leaves it as it was.
    QSaveFile file(sPath);
    if (sPath.isEmpty() || !file.open(QIODevice::WriteOnly))
        rt::raise(75, QStringLiteral("Path/File access error: cannot write the review file \"%1\".").arg(sPath));
    QXmlStreamWriter out(&file);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    // The check-in sends the reasons' file as it is, its root the reasons.
    out.writeStartElement(kind == GridKind::PendingReason ? QStringLiteral("pendingReasons") : QStringLiteral("InfoResponse"));
    // The default format keeps six significant digits: 87.123456 is stored as 87.1235.
    if (dScore >= 0) out.writeTextElement(QLatin1String(kScoreElement), QString::number(dScore));
    if (dScore >= 0 && !sScoreReviewer.isEmpty()) out.writeTextElement(QLatin1String(kScoreReviewerElement), sScoreReviewer);
    for (const ReviewRow& row : rows) writeRow(out, row, kind);
    // Also closes the root element, which is still open here.
    out.writeEndDocument();
    // The writer's error is tested first, so commit() isn't reached with an incomplete text.
    if (out.hasError() || !file.commit())
        rt::raise(75, QStringLiteral("Path/File access error: cannot write the review file \"%1\".").arg(sPath));
}

}  // namespace reviewgrid
