#include "FormFields.h"

#include <QRegularExpression>

namespace devserver {
namespace {

QByteArray decoded(QByteArray text) {
    text.replace('+', ' ');
    return QByteArray::fromPercentEncoding(text);
}

// A quoted parameter of a Content-Disposition line ("name", "filename"), its percent form
// decoded: the client writes a quote, a line break and the percent sign itself so.
QString dispositionValue(const QByteArray& line, const char* parameter) {
    const QRegularExpression quoted(QStringLiteral("(?:^|[;\\s])%1=\"([^\"]*)\"").arg(QLatin1String(parameter)),
                                    QRegularExpression::CaseInsensitiveOption);
    return QString::fromUtf8(QByteArray::fromPercentEncoding(quoted.match(QString::fromUtf8(line)).captured(1).toUtf8()));
}

FilePart partHead(const QByteArray& head) {
    FilePart part;
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower(), value = line.mid(colon + 1).trimmed();
        if (name == "content-disposition") {
            part.field = dispositionValue(value, "name");
            part.fileName = dispositionValue(value, "filename");
        } else if (name == "content-type") {
            part.contentType = QString::fromUtf8(value);
        }
    }
    return part;
}

}  // namespace

QByteArray multipartBoundary(const QByteArray& contentType) {
    const qsizetype at = contentType.toLower().indexOf("boundary=");
    if (at < 0) return {};
    QByteArray boundary = contentType.mid(at + 9);
    boundary = boundary.left(boundary.indexOf(';') < 0 ? boundary.size() : boundary.indexOf(';')).trimmed();
    if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    return boundary;
}

std::optional<QList<FilePart>> parseMultipart(const QByteArray& body, const QByteArray& boundary) {
    if (boundary.isEmpty()) return std::nullopt;
    const QByteArray delimiter = "--" + boundary, between = "\r\n" + delimiter;
    // Past the first delimiter (a preamble before it is no part).
    qsizetype at = body.startsWith(delimiter) ? delimiter.size() : body.indexOf(between);
    if (at < 0) return std::nullopt;
    if (!body.startsWith(delimiter)) at += between.size();
    QList<FilePart> parts;
    for (;;) {
        if (body.mid(at, 2) == "--") return parts;
        if (body.mid(at, 2) != "\r\n") return std::nullopt;
        at += 2;
        const QByteArray rest = body.mid(at);
        if (rest == "--" || rest == "--\r\n") return parts;
        if (rest.startsWith(delimiter)) {
            at += delimiter.size();
            continue;
        }
        const qsizetype headEnd = body.indexOf("\r\n\r\n", at);
        if (headEnd < 0) return std::nullopt;
        const qsizetype next = body.indexOf(between, headEnd + 4);
        if (next < 0) return std::nullopt;
        FilePart part = partHead(body.mid(at, headEnd - at));
        part.content = body.mid(headEnd + 4, next - headEnd - 4);
        parts.append(part);
        at = next + between.size();
    }
}

QList<std::pair<QString, QByteArray>> parseFormBytes(const QByteArray& body) {
    QList<std::pair<QString, QByteArray>> fields;
    if (body.isEmpty()) return fields;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0) fields.append({QString::fromUtf8(decoded(pair)), QByteArray()});
        else fields.append({QString::fromUtf8(decoded(pair.left(equals))), decoded(pair.mid(equals + 1))});
    }
    return fields;
}

QList<std::pair<QString, QString>> parseFormBody(const QByteArray& body) {
    QList<std::pair<QString, QString>> fields;
    for (auto& [name, value] : parseFormBytes(body)) fields.append({name, QString::fromUtf8(value)});
    return fields;
}

}  // namespace devserver
