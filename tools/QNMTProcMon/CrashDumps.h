#pragma once
// The process monitor's crash-dump detection: a baseline of the crash dumps in the Dumps
// folder, and a check, whenever the folder changes, for crash dumps the baseline lacks. The
// listing is made in process: every .dmp file of the folder tree, then every .log file.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace modProcMonWndProc {

struct DumpState {
    QMap<QString, QString> m_colKnownDumps;  // key the full path, item the file name
    QMap<QString, QString> m_colNewDumps;
    bool m_bIsWinwordCrash = false;
    bool m_bCrashDetected = false;
    bool m_bCrashMessageShown = false;
    qint32 m_lNumDumps = 0;
    // Shows the crash warning window; its argument tells a word-processor crash.
    std::function<void(bool bWordCrash)> showCrashMessage;
};
DumpState& dumpState();

void InitializeDumpList();
void GetDumpList(bool bBaseline);
qint32 NumDumps(bool bBaseline, const QStringList& listing);
// The Dumps folder's files: the .dmp files of its tree, then its .log files.
QStringList DumpListing();
bool IsCrashDump(const QString& sPath);
QString FileNameFromPath(const QString& sPath);
void AddCrashDumpToCol(const QString& sPath, QMap<QString, QString>& collection);
bool CrashOccurred();
bool WordCrashOccurred();
void CheckDumpDir();

}  // namespace modProcMonWndProc
