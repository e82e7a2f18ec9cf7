/*
 * Turns a request's fields into a body in the chosen spelling, posts it, and reads numbers and
 * messages out of the answer by pattern, without parsing the XML. Fields keep their order in both
 * kinds of body, and the content type is returned with the body because the multipart one must
 * name the same boundary.
 */
#include "WalkWire.h"

#include "devserver/tests/HttpCall.h"

#include <QRegularExpression>

namespace devserver::walk {
namespace {

bool unreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
}

// A space becomes %20, not '+'. With `everyByte` even letters are escaped, so "A" is sent as %41.
QByteArray percentEncoded(const QByteArray& value, bool everyByte) {
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : value) {
        if (!everyByte && unreserved(c)) {
            out += c;
            continue;
        }
        // Where char is signed, a byte past 127 would be negative and index outside the digits. As
        // unsigned, 0xC3 gives "%C3".
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

}  // namespace

// Multipart values go in raw, so none may contain the boundary line. In the form spellings names
// are escaped only where needed, even when every byte of the values is.
WireRequest written(const Fields& fields, Body body) {
    if (body == Body::Multipart) {
        const QByteArray boundary = "walkBoundary4fQ9zK2x";
        QByteArray out;
        for (const Field& field : fields)
            out += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + field.name + "\"\r\n\r\n" + field.value + "\r\n";
        out += "--" + boundary + "--\r\n";
        return {"multipart/form-data; boundary=" + boundary, out};
    }
    QByteArrayList pairs;
    for (const Field& field : fields)
        pairs << percentEncoded(field.name, false) + '=' + percentEncoded(field.value, body == Body::FormEveryByteEncoded);
    return {"application/x-www-form-urlencoded", pairs.join('&')};
}

QString Answer::madeDictation() const {
    // The order matters: an answer holding both a new number and another one yields the new one.
    for (const char* element : {"newUtteranceID", "UtteranceID", "utteranceID"}) {
        const QRegularExpression found(QStringLiteral("<%1>(\\d+)</%1>").arg(QLatin1String(element)));
        const QRegularExpressionMatch match = found.match(QString::fromUtf8(body));
        if (match.hasMatch()) return match.captured(1);
    }
    return {};
}

QString Answer::told() const {
    static const QRegularExpression message(QStringLiteral("<ErrorMessage>([^<]*)</ErrorMessage>"));
    const QRegularExpressionMatch match = message.match(QString::fromUtf8(body));
    return QStringLiteral("%1 %2").arg(status).arg(match.hasMatch() ? match.captured(1) : QString::fromUtf8(body.left(200)));
}

std::vector<QString> Answer::listedDictations() const {
    // Only a row that opens with its number is matched. Order and duplicates are kept.
    static const QRegularExpression row(QStringLiteral("<Row>\\s*<utteranceID>(\\d+)</utteranceID>"));
    std::vector<QString> ids;
    for (auto it = row.globalMatch(QString::fromUtf8(body)); it.hasNext();) ids.push_back(it.next().captured(1));
    return ids;
}

Answer post(const QString& url, const QString& login, const QString& password, const WireRequest& request) {
    const testing::HttpResult result = testing::perform(
        {.url = url, .body = request.body, .contentType = request.contentType, .login = login, .password = password, .timeoutMs = 10000});
    // A transfer that failed gives a negative status, which no HTTP status can be: curl's timeout,
    // 28, becomes -28.
    return {result.curlCode == 0 ? result.status : -result.curlCode, result.body};
}

}  // namespace devserver::walk
