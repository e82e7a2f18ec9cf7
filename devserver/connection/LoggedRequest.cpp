/*
 * Keeps a request's form fields in two lists, decoded and as sent, which lookups scan from the
 * front.
 */
#include "LoggedRequest.h"

#include <algorithm>

namespace devserver {

QString LoggedRequest::field(const QString& name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

QByteArray LoggedRequest::bytes(const QString& name) const {
    for (const auto& [key, value] : sentFields)
        if (key == name) return value;
    return {};
}

void LoggedRequest::addField(const QString& name, const QByteArray& sent) {
    // Malformed UTF-8 is replaced here, so only sentFields still holds the original bytes.
    fields.append({name, QString::fromUtf8(sent)});
    sentFields.append({name, sent});
}

// Tells an empty value from an absent field, which field() cannot.
bool LoggedRequest::hasField(const QString& name) const {
    return std::any_of(fields.begin(), fields.end(), [&](const auto& entry) { return entry.first == name; });
}

QStringList LoggedRequest::fieldNames() const {
    QStringList names;
    // A repeated name is listed each time it came.
    for (const auto& entry : fields) names << entry.first;
    return names;
}

}  // namespace devserver
