#pragma once
// The utility library's check whether the editor's system runs: its programs are looked
// for among the user's running processes of the same application folder.
#include "platform/win/Processes.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace QuillonUtils {

// The programs that make up a running editor session.
const QSet<QString>& EditorProgramNames();

// The user's processes of this application folder's session (this one among them): those
// that share its runtime folder; given `named`, only those of the programs it takes.
QList<win::ProcessEntry> SessionProcesses(const std::function<bool(const QString& exeFile)>& named = {});
// The ids of the user's other processes of the editor's system for this application folder.
QList<quint32> EditorProcessesOfThisFolder();
// Nonzero while a process of the editor's system other than the caller runs.
qint32 QuillonProcessesRunning();
// True while another editor process (QuillonMT) runs.
bool QNMTAlreadyRunning();
// An editor's start is past its single-instance check: marked from then on until the process
// ends, however it ends. Copies started at the same instant see each other in the process
// list, and the one refused is still there while its box stands; only the one that passed is
// marked, and it passed while it held the start-up mutex, so the check and the mark are one step.
void MarkThisEditorStarted();
// True while another editor process of this application folder runs that has been marked so.
bool StartedEditorRunning();
// True while a word-processor process (Winword) runs.
bool WinwordAlreadyRunning();
// ---- For the word-processor maintenance tools: a word-processor process runs, or the editor,
// which hosts the word processor's instances.
bool WordProcessorInUse();
// Ends the system's running process monitors (QNMTProcMon) that this user's programs
// started; the detail log's path names the session whose log it is. Answers how many it ended.
qint32 TerminateProcessMonitors(const QString& sDetailLogPath);

}  // namespace QuillonUtils
