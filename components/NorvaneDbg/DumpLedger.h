#pragma once
// The entries that have dumped in the session: kept in "DebugInfoDumps.ini" beside
// DebugInfo.ini, one section per log root, so an entry dumps once per session even when
// each error comes through a new hang dumper process.
#include <QString>

namespace DumpLedger {

bool DumpedInSession(const QString& errorSpec);
void RecordDump(const QString& errorSpec);

}  // namespace DumpLedger
