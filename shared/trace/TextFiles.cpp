#include "TextFiles.h"

#include "platform/runtime/Error.h"

#include <QFile>

namespace modAppTrace::textfiles {

namespace {
QByteArray contentOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) rt::raise(rt::err::FileNotFound);
    return f.readAll();
}
}  // namespace

QString firstField(const QString& path) {
    const QString text = QString::fromUtf8(contentOf(path));
    if (text.trimmed().isEmpty()) rt::raise(rt::err::InputPastEndOfFile);
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    if (i < text.size() && text[i] == QLatin1Char('"')) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
        return text.mid(i + 1, close < 0 ? -1 : close - i - 1);
    }
    qsizetype end = i;
    while (end < text.size() && text[end] != QLatin1Char(',') && text[end] != QLatin1Char('\r') &&
           text[end] != QLatin1Char('\n'))
        ++end;
    return text.mid(i, end - i).trimmed();
}

QStringList lines(const QString& path) {
    QString text = QString::fromUtf8(contentOf(path));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList result = text.split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.last().isEmpty()) result.removeLast();
    return result;
}

}  // namespace modAppTrace::textfiles
