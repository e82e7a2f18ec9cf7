/*
 * Reads standard input to its end as UTF-8 and strips the line ends before deciding whether a
 * secret came.
 */
#include "PipedSecret.h"

#include <QFile>
#include <unistd.h>

namespace toolkit {

QString withoutLineEnd(QString text) {
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
    return text;
}

std::optional<QString> readPipedSecret() {
    // Reading from a terminal would wait until someone typed an end of input.
    if (isatty(STDIN_FILENO)) return std::nullopt;
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) return std::nullopt;
    const QString secret = withoutLineEnd(QString::fromUtf8(input.readAll()));
    if (secret.isEmpty()) return std::nullopt;
    return secret;
}

}  // namespace toolkit
