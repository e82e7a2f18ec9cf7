#pragma once
// The utility library's check whether the editor's system runs: its programs are looked
// for among the user's running processes.
#include <QSet>
#include <QString>
#include <QtGlobal>

namespace QuillonUtils {

// The programs that make up a running editor session.
const QSet<QString>& EditorProgramNames();

// Nonzero while a process of the editor's system runs.
qint32 QuillonProcessesRunning();

}  // namespace QuillonUtils
