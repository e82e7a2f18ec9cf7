#pragma once
// The route trace itself: traceroute, run as an argument list, and its output reshaped
// into the lines tracert writes, which is the one form the trace log and its reader know.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tracert {

// tracert's lines for what traceroute wrote on standard output (numeric addresses, three
// probes a hop); without traceroute's heading, the line for a host that did not resolve.
QStringList TracertLines(const QString& host, const QString& tracerouteOutput);

// Runs "traceroute -n -w 0.5 -q 3 <host>" and appends tracert's lines (CR LF) to the log.
// False when it could not start or did not end within the milliseconds.
bool AppendTrace(const QString& host, const QString& logPath, qint32 milliseconds);

}  // namespace tracert
