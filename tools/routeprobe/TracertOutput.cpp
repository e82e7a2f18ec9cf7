/*
 * Runs traceroute and rewrites its output in tracert's layout before appending it to a log.
 * AppendTrace starts the process, waits for it and passes its standard output to TracertLines,
 * which looks for the heading first and then turns each numbered line into a hop line. The log is
 * opened only after the process has ended, so a failed or overlong run adds nothing to it.
 */
#include "TracertOutput.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>

namespace tracert {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// One probe's column as tracert lays it out: nine characters.
QString probeColumn(const QString& probe) {
    if (probe == QLatin1String("*")) return QStringLiteral("     *   ");
    const double ms = probe.toDouble();
    // 0.4 becomes "<1 ms"; 12.6 is rounded to 13 and padded to six places before " ms", which
    // keeps the nine characters.
    if (ms < 1.0) return QStringLiteral("    <1 ms");
    return QStringLiteral("%1 ms").arg(qint64(std::llround(ms)), 6);
}

// A hop line of traceroute: its number, then addresses, times followed by "ms", "*" for a
// lost probe and "!X" notes, in any mix.
QString hopLine(qint32 number, const QStringList& tokens) {
    QStringList probes;
    QString address;
    // For "gw 0.4 ms * 12.6 ms" the tokens give the address gw, then the probes 0.4, lost and
    // 12.6. Reading stops at the third probe.
    for (qsizetype i = 0; i < tokens.size() && probes.size() < 3; ++i) {
        const QString& token = tokens[i];
        if (token == QLatin1String("*")) {
            probes << token;
        } else if (i + 1 < tokens.size() && tokens[i + 1] == QLatin1String("ms")) {
            probes << token;
            // Steps over the "ms", which would otherwise be taken for an address.
            ++i;
        } else if (!token.startsWith(QLatin1Char('!'))) {
            // When several routers answer one hop, the last address before the third probe is
            // kept, since tracert's line has room for one.
            address = token;
        }
    }
    while (probes.size() < 3) probes << QStringLiteral("*");
    QString line = QStringLiteral("%1").arg(number, 3);
    for (const QString& probe : probes) line += probeColumn(probe);
    return line + QStringLiteral("  ") + (address.isEmpty() ? QStringLiteral("Request timed out.") : address);
}

}  // namespace

QStringList TracertLines(const QString& host, const QString& tracerouteOutput) {
    static const QRegularExpression heading(QStringLiteral("^traceroute to (\\S+) \\(([^)]*)\\), (\\d+) hops max"));
    static const QRegularExpression hop(QStringLiteral("^\\s*(\\d+)\\s+(.*)$"));
    const QStringList output = tracerouteOutput.split(QLatin1Char('\n'));
    QStringList lines;
    bool started = false;
    for (const QString& raw : output) {
        const QString text = raw.trimmed();
        if (!started) {
            const auto match = heading.match(text);
            // Whatever precedes the heading is dropped; after it, lines that do not begin with a
            // hop number are dropped too.
            if (!match.hasMatch()) continue;
            started = true;
            lines << QString() << QStringLiteral("Tracing route to %1 [%2]").arg(match.captured(1), match.captured(2))
                  << QStringLiteral("over a maximum of %1 hops:").arg(match.captured(3)) << QString();
            continue;
        }
        const auto match = hop.match(text);
        if (match.hasMatch())
            lines << hopLine(match.captured(1).toInt(), match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    // The host is named from the argument here, because there is no heading to take it from.
    if (!started) return {QStringLiteral("Unable to resolve target system name %1.").arg(host)};
    return lines << QString() << QStringLiteral("Trace complete.");
}

bool AppendTrace(const QString& host, const QString& logPath, qint32 milliseconds) {
    QProcess traceroute;
    // Keeps error messages out of the text that is parsed.
    traceroute.setProcessChannelMode(QProcess::SeparateChannels);
    // The "--" ends the switches, so a host beginning with a dash is still read as a host.
    traceroute.start(QStringLiteral("traceroute"),
                     {QStringLiteral("-n"), QStringLiteral("-w"), QStringLiteral("0.5"), QStringLiteral("-q"),
                      QStringLiteral("3"), QStringLiteral("--"), host});
    if (!traceroute.waitForStarted()) return false;
    if (!traceroute.waitForFinished(milliseconds)) {
        traceroute.kill();
        // Waits for the killed process to end before its QProcess object is destroyed.
        traceroute.waitForFinished();
        return false;
    }
    QFile log(logPath);
    if (!log.open(QIODevice::Append)) return false;
    // The exit code is not consulted: a host that did not resolve still gets its one line in the
    // log and the result true.
    const QStringList lines = TracertLines(host, QString::fromLocal8Bit(traceroute.readAllStandardOutput()));
    log.write((lines.join(kCrLf) + kCrLf).toUtf8());
    return true;
}

}  // namespace tracert
