/*
 * Turns text into Base64 and back, going through Windows-1252 bytes rather than UTF-8.
 * getBase64Auth joins the user and password and passes them to encode64, whose line breaks oneLine
 * takes out again for a header. Errors while encoding or decoding are logged and do not reach the
 * caller.
 */
#include "templates/chooser/clsBase64.h"

#include "platform/runtime/Error.h"
#include "platform/word/rtf/Cp1252.h"
#include "templates/chooser/TemplateErrors.h"

namespace templates {
namespace {

constexpr qsizetype lineLength = 76;
constexpr const char* cls = "clsBase64";

QString ansiText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    // The cast keeps bytes above 127 from being passed on as negative numbers.
    for (const char byte : bytes) text += word::cp1252::decode(static_cast<uchar>(byte));
    return text;
}

}  // namespace

QString clsBase64::getBase64Auth(const QString& v_UserID, const QString& v_Password) {
    // A Basic header is split at its first colon, so the user id must not contain one.
    return encode64(v_UserID + QLatin1Char(':') + v_Password);
}

QString clsBase64::encode64(const QString& sX) {
    QString lines;
    logged(cls, "encode64", [&](qint32& line) {
        const QByteArray bytes = word::cp1252::fromUnicode(sX);
        if (bytes.isEmpty()) rt::raise(rt::err::SubscriptOutOfRange);
        line = 1;
        const QString encoded = QString::fromLatin1(bytes.toBase64());
        // 60 bytes encode to 80 characters, giving one line of 76 and one of 4.
        for (qsizetype at = 0; at < encoded.size(); at += lineLength)
            lines += encoded.mid(at, lineLength) + QStringLiteral("\r\n");
    });
    return lines;
}

QString clsBase64::decode64(const QString& x) {
    QString text;
    logged(cls, "decode64", [&](qint32&) {
        const QString upToPadding = x.left(x.indexOf(QLatin1Char('=')) < 0 ? x.size() : x.indexOf(QLatin1Char('=')));
        // Qt skips characters outside the alphabet and drops the bits of a partial group.
        text = ansiText(QByteArray::fromBase64(upToPadding.toLatin1()));
    });
    return text;
}

QString clsBase64::oneLine(const QString& encoded) {
    QString value = encoded;
    value.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return value;
}

}  // namespace templates
