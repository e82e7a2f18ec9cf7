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
constexpr qint64 kMostDocumentVersion = std::numeric_limits<qint16>::max();  // the client counts versions so
constexpr int kClone = int(ServletRequest::CloneDictations);

// The fields a rule or a handler reads as more than text, and the texts the servlet stores. A
// field the table lacks is neither read as a number nor stored; it may be sent once.
constexpr RequestField kRequestFields[] = {
    {"utteranceID", FieldKind::Number, 0, kMostIdentifier, kClone},
    {"workStatusID", FieldKind::Number, 0, kMostIdentifier, kClone},
    {"parentID", FieldKind::Number, 0, kMostIdentifier},
    {"locationID", FieldKind::Number, 0, kMostOffset},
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
    // A record without a version sends it empty (the pending reasons' download does).
    {"documentVersion", FieldKind::Number, 0, kMostDocumentVersion, 0, true},
    // The seconds the work was open; empty when an upload carries several dictations.
    {"transcriptionDuration", FieldKind::Number, 0, kMostOffset, 0, true},
    // The client's own version, or the document's where a request names one by it.
    {"version", FieldKind::Version},
    {"rtf", FieldKind::Flag},
    {"QAReview", FieldKind::Flag},
    {"holdNote", FieldKind::Text},
    {"value", FieldKind::Text},
    {"data", FieldKind::XmlText},
    {"profileData", FieldKind::XmlText},
    {"pendingReasons", FieldKind::Text},
    {"tracertData", FieldKind::XmlText},
    {"xmlUtteranceList", FieldKind::Xml},
    {"fileContent", FieldKind::Upload},
    {"errorData", FieldKind::Upload},
};

bool isDigits(QByteArrayView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits as a client writes a number: no leading zero but the zero itself.
bool isPlainDigits(QByteArrayView text) { return isDigits(text) && (text.size() == 1 || text[0] != '0'); }

// The value of a number spelled as a client writes it, none for any other spelling.
std::optional<qint64> numberIn(const QByteArray& text, qint64 least, qint64 most) {
    const bool negative = text.startsWith('-');
    const QByteArrayView digits = QByteArrayView(text).sliced(negative ? 1 : 0);
    if (digits.size() > 18 || !isPlainDigits(digits) || (negative && digits == "0")) return std::nullopt;
    const qint64 value = (negative ? -1 : 1) * digits.toLongLong();
    if (value < least || value > most) return std::nullopt;
    return value;
}

bool isVersion(const QByteArray& text) {
    if (text.isEmpty()) return true;
    const QList<QByteArray> parts = text.split('.');
    return std::all_of(parts.begin(), parts.end(), [](const QByteArray& part) { return part.size() <= 9 && isPlainDigits(part); });
}

std::optional<QString> refused(const QString& reason) { return reason.isEmpty() ? std::nullopt : std::optional(reason); }

// Reads XML the value holds into the field's document: the refusal of one past the bound;
// a text that is no XML is given no document.
std::optional<QString> readXml(const QByteArray& value, std::shared_ptr<const pugi::xml_document>& into) {
    auto doc = std::make_shared<pugi::xml_document>();
    const XmlRead read = loadBoundedXml(*doc, value);
    if (read == XmlRead::Read) into = std::move(doc);
    return refused(refusalOfRead(read));
}

}  // namespace

bool sameFieldName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Every field of a request is looked up: by its name case-folded, as sameFieldName compares it.
const RequestField* requestField(const QString& name) {
    static const QHash<QString, const RequestField*> byFoldedName = [] {
        QHash<QString, const RequestField*> fields;
        for (const RequestField& field : kRequestFields) fields.insert(QString::fromLatin1(field.name).toCaseFolded(), &field);
        return fields;
    }();
    return byFoldedName.value(name.toCaseFolded(), nullptr);
}

namespace {

// Reads the value by its field's kind into its read value; the refusal of one spelled otherwise.
std::optional<QString> refusalOfValue(const RequestField& field, const QByteArray& value, auto& into) {
    const QString name = QLatin1String(field.name);
    switch (field.kind) {
    case FieldKind::Number:
        if (value.isEmpty() && field.emptyIsUnset) return std::nullopt;
        if (const std::optional<qint64> number = numberIn(value, field.least, field.most)) {
            into.number = number;
            into.text = QString::number(*number);
            into.bytes = into.text.toLatin1();
            return std::nullopt;
        }
        return QStringLiteral("The field %1 is \"%2\", not a number from %3 to %4 written in plain digits.")
            .arg(name, QString::fromUtf8(value.left(40)))
            .arg(field.least)
            .arg(field.most);
    case FieldKind::Version:
        if (isVersion(value)) return std::nullopt;
        return QStringLiteral("The field %1 is \"%2\", not a version of numbers in plain digits joined by dots.")
            .arg(name, QString::fromUtf8(value.left(40)));
    case FieldKind::Flag:
        // Empty is how the client sends a flag it leaves unset.
        if (value == "Y" || value == "N" || value.isEmpty()) return std::nullopt;
        return QStringLiteral("The field %1 is neither Y nor N.").arg(name);
    case FieldKind::Xml:
        return readXml(value, into.xml);
    case FieldKind::XmlText:
        if (std::optional<QString> bound = refused(DataFolder::refusalOfSize(name, value))) return bound;
        return readXml(value, into.xml);
    case FieldKind::Text:
        return refused(DataFolder::refusalOfText(name, value));
    case FieldKind::Upload:
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::variant<ReadRequest, QString> readRequest(const LoggedRequest& sent) {
    ReadRequest read;
    read.requestNumber = sent.requestNumber;
    read.login = sent.login;
    read.contentType = sent.contentType;
    read.files = sent.files;
    QHash<QString, int> times;  // each field's, by its name case-folded as sameFieldName compares it
    // The decoded values arrived beside the bytes: shared, not decoded again, as a large value is.
    const bool decodedBeside = sent.fields.size() == sent.sentFields.size();
    for (qsizetype at = 0; at < sent.sentFields.size(); ++at) {
        const auto& [name, value] = sent.sentFields[at];
        const RequestField* known = requestField(name);
        const bool repeats = known && known->repeatedIn != 0 && known->repeatedIn == sent.requestNumber;
        int& count = times[name.toCaseFolded()];
        if (!repeats && count > 0) return QStringLiteral("The field %1 is sent more than once.").arg(name);
        ++count;
        ReadRequest::Value into{known ? QString::fromLatin1(known->name) : name,
                                decodedBeside ? sent.fields[at].second : QString::fromUtf8(value), value, std::nullopt, nullptr};
        if (known)
            if (std::optional<QString> refusal = refusalOfValue(*known, value, into)) return *refusal;
        read.m_values.push_back(std::move(into));
    }
    // The fields a request repeats come in rows, one value of each a row.
    std::optional<int> rows;
    for (const RequestField& field : kRequestFields) {
        if (field.repeatedIn == 0 || field.repeatedIn != sent.requestNumber) continue;
        const int count = times.value(QString::fromLatin1(field.name).toCaseFolded());
        if (rows && *rows != count) return QStringLiteral("The fields of the request's rows are not sent as often as each other.");
        rows = count;
    }
    return read;
}

const ReadRequest::Value* ReadRequest::valueOf(const QString& name) const {
    const auto found = std::find_if(m_values.begin(), m_values.end(), [&](const Value& v) { return sameFieldName(v.name, name); });
    return found == m_values.end() ? nullptr : &*found;
}

bool ReadRequest::has(const QString& name) const { return valueOf(name) != nullptr; }

QString ReadRequest::text(const QString& name) const {
    const Value* value = valueOf(name);
    return value ? value->text : QString();
}

QByteArray ReadRequest::bytes(const QString& name) const {
    const Value* value = valueOf(name);
    return value ? value->bytes : QByteArray();
}

std::optional<qint64> ReadRequest::number(const QString& name) const {
    const Value* value = valueOf(name);
    return value ? value->number : std::nullopt;
}

const pugi::xml_document* ReadRequest::xml(const QString& name) const {
    const Value* value = valueOf(name);
    return value ? value->xml.get() : nullptr;
}

QStringList ReadRequest::texts(const QString& name) const {
    QStringList all;
    for (const Value& value : m_values)
        if (sameFieldName(value.name, name)) all << value.text;
    return all;
}

QStringList ReadRequest::names() const {
    QStringList all;
    for (const Value& value : m_values) all << value.name;
    return all;
}

}  // namespace devserver
