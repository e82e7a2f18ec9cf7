#include "RequestFields.h"

#include "devserver/store/BoundedXml.h"
#include "devserver/store/DataFolder.h"

#include "shared/enums/ServletRequests.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <limits>

namespace devserver {
namespace {

constexpr qint64 kMostOffset = std::numeric_limits<qint32>::max();
constexpr qint64 kMostIdentifier = 9999999999;  // ten digits, as the data folder names dictations
constexpr int kClone = int(ServletRequest::CloneDictations);

// The fields a rule or a handler reads as more than text, and the texts the servlet stores. A
// field the table lacks is neither read as a number nor stored; it may be sent once.
constexpr RequestField kRequestFields[] = {
    {"utteranceID", FieldKind::Number, 0, kMostIdentifier, kClone},
    {"workStatusID", FieldKind::Number, 0, kMostIdentifier, kClone},
    {"parentID", FieldKind::Number, 0, kMostIdentifier},
    {"operation", FieldKind::Number, 1, 9},
    {"mode", FieldKind::Number, -1, 5},  // -1: the metrics of no mode chosen
    {"fileType", FieldKind::Number, 0, 99},
    {"fileTypeID", FieldKind::Number, 0, 99},
    {"includeAll", FieldKind::Number, 0, 1},
    {"maxDesired", FieldKind::Number, -1, kMostOffset},
    {"doCompress", FieldKind::Number, 0, 1},
    {"audioStart", FieldKind::Number, 0, kMostOffset},
    {"audioEnd", FieldKind::Number, 0, kMostOffset},
    {"type", FieldKind::Number, 0, kMostOffset},
    {"reviewScore", FieldKind::Number, 0, 10000},
    {"clientTypeID", FieldKind::Number, 0, kMostIdentifier},
    {"reviewStatusID", FieldKind::Number, 0, kMostIdentifier},
    {"rtf", FieldKind::Flag},
    {"QAReview", FieldKind::Flag},
    {"holdNote", FieldKind::Text},
    {"value", FieldKind::Text},
    {"data", FieldKind::Text},
    {"profileData", FieldKind::Text},
    {"pendingReasons", FieldKind::Text},
    {"xmlUtteranceList", FieldKind::Xml},
    {"fileContent", FieldKind::Upload},
    {"errorData", FieldKind::Upload},
    {"tracertData", FieldKind::Upload},
};

// The value of a number spelled as a client writes it, none for any other spelling.
std::optional<qint64> numberIn(const QByteArray& text, qint64 least, qint64 most) {
    const bool negative = text.startsWith('-');
    const QByteArrayView digits = QByteArrayView(text).sliced(negative ? 1 : 0);
    if (digits.isEmpty() || digits.size() > 18 || (digits.size() > 1 && digits[0] == '0') || (negative && digits == "0")) return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    const qint64 value = (negative ? -1 : 1) * digits.toLongLong();
    if (value < least || value > most) return std::nullopt;
    return value;
}

std::optional<QString> refusalOfValue(const QString& name, const RequestField& field, const QByteArray& value, LoggedRequest& r) {
    switch (field.kind) {
    case FieldKind::Number:
        if (const std::optional<qint64> number = numberIn(value, field.least, field.most)) {
            r.numbers.try_emplace(name, *number);  // a repeated field's first, as field() reads it
            return std::nullopt;
        }
        return QStringLiteral("The field %1 is \"%2\", not a number from %3 to %4 written in plain digits.")
            .arg(name, QString::fromUtf8(value.left(40)))
            .arg(field.least)
            .arg(field.most);
    case FieldKind::Flag:
        // Empty is how the client sends a flag it leaves unset.
        if (value == "Y" || value == "N" || value.isEmpty()) return std::nullopt;
        return QStringLiteral("The field %1 is neither Y nor N.").arg(name);
    case FieldKind::Xml: {
        // Read, not kept: bounded by its reading alone.
        pugi::xml_document doc;
        const QString refused = refusalOfRead(loadBoundedXml(doc, value));
        return refused.isEmpty() ? std::nullopt : std::optional(refused);
    }
    case FieldKind::Text: {
        const QString refused = DataFolder::refusalOfText(name, value);
        return refused.isEmpty() ? std::nullopt : std::optional(refused);
    }
    case FieldKind::Upload:
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

const RequestField* requestField(const QString& name) {
    const auto found = std::find_if(std::begin(kRequestFields), std::end(kRequestFields),
                                    [&](const RequestField& field) { return name == QLatin1String(field.name); });
    return found == std::end(kRequestFields) ? nullptr : found;
}

std::optional<QString> readRequestFields(LoggedRequest& r) {
    r.numbers.clear();
    QHash<QString, int> sent;
    for (const auto& [name, value] : r.sentFields) {
        const RequestField* known = requestField(name);
        const bool repeats = known && known->repeatedIn != 0 && known->repeatedIn == r.requestNumber;
        if (!repeats && sent.contains(name)) return QStringLiteral("The field %1 is sent more than once.").arg(name);
        ++sent[name];
        if (!known) continue;
        if (std::optional<QString> refused = refusalOfValue(name, *known, value, r)) return refused;
    }
    // The fields a request repeats come in rows, one value of each a row.
    std::optional<int> rows;
    for (const RequestField& field : kRequestFields) {
        if (field.repeatedIn == 0 || field.repeatedIn != r.requestNumber) continue;
        const int count = sent.value(QLatin1String(field.name));
        if (rows && *rows != count) return QStringLiteral("The fields of the request's rows are not sent as often as each other.");
        rows = count;
    }
    return std::nullopt;
}

}  // namespace devserver
