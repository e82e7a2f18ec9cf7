/*
 * Finds new crash dumps by comparing listings of the Dumps tree taken at two moments. The baseline
 * pass stores the crash dumps already there, and a later pass collects those the baseline lacks,
 * noting whether one of them names Winword. CheckDumpDir drives the later pass and raises the
 * warning. The results stay in the shared dumpState(), which process registration and the wait
 * loop read and reset. The baseline has to be taken first, or old dumps count as new.
 */
#include "CrashDumps.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDirIterator>

namespace modProcMonWndProc {

using trace::Procedure;

namespace {

QStringList filesEndingIn(const QString& folder, const QString& extension) {
    QStringList found;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(extension, Qt::CaseInsensitive)) found << path;
    }
    // QDirIterator promises no order, so sorting keeps the listing the same from one call to the
    // next.
    found.sort();
    return found;
}

}  // namespace

DumpState& dumpState() {
    static DumpState s;
    return s;
}

void InitializeDumpList() {
    Procedure proc(QStringLiteral("modProcMonWndProc.InitializeDumpList"));
    proc.logged([&] { GetDumpList(true); });
}

QStringList DumpListing() {
    const QString folder = modAppTrace::AppPath() + QStringLiteral("/Dumps");
    return filesEndingIn(folder, QStringLiteral(".dmp")) + filesEndingIn(folder, QStringLiteral(".log"));
}

void GetDumpList(bool bBaseline) {
    Procedure proc(QStringLiteral("modProcMonWndProc.GetDumpList"));
    proc.logged([&] {
        dumpState().m_lNumDumps = NumDumps(bBaseline, DumpListing());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("NumDumps: ") + QString::number(dumpState().m_lNumDumps));
    });
}

qint32 NumDumps(bool bBaseline, const QStringList& listing) {
    Procedure proc(QStringLiteral("modProcMonWndProc.NumDumps"));
    return proc.logged([&] {
        // Only the collection this pass fills is cleared. A check never adds to the baseline, so a
        // dump it finds is found again by each later check until a new baseline is taken.
        auto& s = dumpState();
        (bBaseline ? s.m_colKnownDumps : s.m_colNewDumps).clear();
        for (const QString& line : listing) {
            if (!IsCrashDump(line)) continue;
            if (bBaseline) {
                AddCrashDumpToCol(line, s.m_colKnownDumps);
            } else if (!s.m_colKnownDumps.contains(line)) {
                AddCrashDumpToCol(line, s.m_colNewDumps);
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("sRec = ") + line);
                // Once set, the flag is not reconsidered for further dumps; Init or the next
                // successful AddWatchHandle clears it.
                if (!s.m_bIsWinwordCrash) {
                    s.m_bIsWinwordCrash = line.contains(QStringLiteral("Winword"), Qt::CaseInsensitive);
                    modAppTrace::GlobalTrace(proc.source(), QStringLiteral("m_bIsWinwordCrash: ") +
                                                                (s.m_bIsWinwordCrash ? QStringLiteral("True")
                                                                                     : QStringLiteral("False")));
                }
            }
        }
        // This counts the whole listing, logs and other dumps included: one crash dump and three
        // logs give 4.
        return qint32(listing.size());
    });
}

bool IsCrashDump(const QString& sPath) {
    const QString name = FileNameFromPath(sPath);
    return name.endsWith(QStringLiteral("dmp")) && (name.contains(QStringLiteral("2nd_Chance"), Qt::CaseInsensitive) ||
                                                    name.contains(QStringLiteral("Crash"), Qt::CaseInsensitive));
}

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole string.
QString FileNameFromPath(const QString& sPath) { return sPath.mid(sPath.lastIndexOf(QLatin1Char('/')) + 1); }

void AddCrashDumpToCol(const QString& sPath, QMap<QString, QString>& collection) {
    const QString name = FileNameFromPath(sPath);
    modAppTrace::GlobalTrace(QStringLiteral("modProcMonWndProc.AddCrashDumpToCol"), QStringLiteral("FileName: ") + name);
    // The full path is the key, so files of the same name in two subfolders remain two entries.
    collection.insert(sPath, name);
}

bool CrashOccurred() {
    GetDumpList(false);
    if (dumpState().m_colNewDumps.isEmpty()) return false;
    dumpState().m_bCrashDetected = true;
    return true;
}

bool WordCrashOccurred() { return dumpState().m_bIsWinwordCrash; }

void CheckDumpDir() {
    Procedure proc(QStringLiteral("modProcMonWndProc.CheckDumpDir"));
    proc.logged([&] {
        auto& s = dumpState();
        if (CrashOccurred()) {
            // The dump stays new at every folder change, so this flag keeps the warning from
            // showing again until a process termination or Init resets it.
            if (!s.m_bCrashMessageShown && s.showCrashMessage) {
                s.showCrashMessage(s.m_bIsWinwordCrash);
                s.m_bCrashMessageShown = true;
            }
        } else {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("New file found.  But not a crash."));
        }
    });
}

}  // namespace modProcMonWndProc
