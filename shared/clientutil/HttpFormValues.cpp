// Escaping of form values for a request body, and of a search query's pairs.
#include "modQuillonClientUtils.h"

#include "shared/trace/Procedure.h"

#include <QUrl>

using trace::Procedure;

namespace modQuillonClientUtils {
namespace {

// Characters a form value may not carry raw: the separators of the body and of addresses,
// plus whatever could end a field or start another (blank, quote, control characters).
bool mustEscape(char byte) {
    static const QByteArray named = QByteArrayLiteral("%?&#$+<>,/~={}[]:;!\"");
    const auto code = static_cast<unsigned char>(byte);
    return code <= 0x20 || code >= 0x7F || named.contains(byte);
}

}  // namespace

QString EncodeStringForHttp(const QString& text) {
    Procedure proc("modQuillonClientUtils.EncodeStringForHttp");
    return proc.topLevel([&] {
        proc.step();
        // Non-ASCII characters go as their UTF-8 bytes, each escaped.
        const QByteArray bytes = text.toUtf8();
        QString escaped;
        escaped.reserve(bytes.size());
        for (const char byte : bytes) {
            if (!mustEscape(byte)) {
                escaped += QLatin1Char(byte);
                continue;
            }
            escaped += QLatin1Char('%');
            escaped += QString::number(static_cast<unsigned char>(byte), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        }
        return escaped;
    });
}

QString QueryPair(const QString& key, const QString& value) {
    return QLatin1Char('&') + key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace modQuillonClientUtils
