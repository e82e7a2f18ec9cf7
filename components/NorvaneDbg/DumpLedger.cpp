/*
 * Keeps one INI entry per dumped specification and reads it back as a flag. Both functions build
 * the key through keyOf, so a lookup finds what RecordDump wrote earlier.
 */
#include "DumpLedger.h"

#include "platform/win/IniFiles.h"
#include "shared/trace/modAppTrace.h"

namespace DumpLedger {

namespace {
QString ledgerFile() { return modAppTrace::AppPath() + QStringLiteral("/DebugInfoDumps.ini"); }
// INI keys cannot hold "=", which every specification has.
QString keyOf(const QString& errorSpec) { return QString(errorSpec).replace(QLatin1Char('='), QLatin1Char('#')); }
}  // namespace

bool DumpedInSession(const QString& errorSpec) {
    // A missing entry reads as 0, which means not dumped yet.
    return win::GetPrivateProfileInt(modAppTrace::LogRoot(), keyOf(errorSpec), 0, ledgerFile()) > 0;
}

void RecordDump(const QString& errorSpec) {
    // A failed write is only logged, so the caller goes on with its dump.
    if (!win::WritePrivateProfileString(modAppTrace::LogRoot(), keyOf(errorSpec), QStringLiteral("1"), ledgerFile()))
        modAppTrace::GlobalErrorsLog(QStringLiteral("DumpLedger.RecordDump"),
                                     QStringLiteral("Unable to record the dump of ") + errorSpec + QStringLiteral(" in ") +
                                         ledgerFile());
}

}  // namespace DumpLedger
