#include "FormFields.h"

namespace devserver {
namespace {

QString decoded(QByteArray text) {
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

}  // namespace

QList<std::pair<QString, QString>> parseFormBody(const QByteArray& body) {
    QList<std::pair<QString, QString>> fields;
    if (body.isEmpty()) return fields;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0) fields.append({decoded(pair), QString()});
        else fields.append({decoded(pair.left(equals)), decoded(pair.mid(equals + 1))});
    }
    return fields;
}

}  // namespace devserver
