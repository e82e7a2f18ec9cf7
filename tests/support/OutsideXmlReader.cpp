/*
 * Feeds the bytes to xmllint over standard input and turns its exit into text, empty meaning
 * accepted.
 */
#include "OutsideXmlReader.h"

#include <QProcess>

namespace testsupport {

QString xmllintRefusal(const QByteArray& bytes) {
    QProcess lint;
    lint.setProcessChannelMode(QProcess::MergedChannels);
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
    if (!lint.waitForStarted(10000)) return QStringLiteral("xmllint did not start");
    lint.write(bytes);
    // xmllint reads until its input ends, so the wait below depends on this.
    lint.closeWriteChannel();
    if (!lint.waitForFinished(30000)) return QStringLiteral("xmllint did not end");
    const QString said = QString::fromUtf8(lint.readAll());
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0) return {};
    // A silent refusal still needs text, since empty means accepted.
    return said.isEmpty() ? QStringLiteral("xmllint refused it") : said;
}

}  // namespace testsupport
