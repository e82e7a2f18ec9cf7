#pragma once
// QNMTDW20, in the place of the word processor's own error reporter: a crash of the word
// processor while the editor runs is dumped and the open dictation's close recorded;
// every other call goes on, unchanged, to the word processor's own reporter.
#include <QString>
#include <functional>

namespace modMain {

inline constexpr qint64 kDumpFolderLimit = 800000000;

struct Environment {
    QString programFolder;                // where DW20.txt is
    std::function<bool()> editorRunning;  // processes of the editor run
};

// 0 when the crash was dumped or the line handed on; 1, told on standard error, when the
// word processor to dump does not run or the run failed.
int Main(const QString& commandLine, const Environment& environment);
bool UseOurDebugger(const QString& commandLine, const Environment& environment);
// "-x", "-s" and a number as the first three words; fewer words are a logged error.
bool CrashCommandLine(const QString& commandLine);
// The word processor's own reporter, DW20.txt's first field; empty when unreadable.
QString WinDW20(const QString& programFolder);
// Deletes the oldest dumps until the folder, subfolders included, holds no more than the limit.
void CheckNDeleteCrashFiles(const QString& folder);

}  // namespace modMain
