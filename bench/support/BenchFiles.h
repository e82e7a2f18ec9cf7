#pragma once
// Input files for benchmarks, made once per run in a private temporary folder.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bench {

// The path of a file named `name` holding `content`, written on first use.
QString inputFile(const QString& name, const QByteArray& content);
// A path in the same folder for output.
QString outputFile(const QString& name);

// The least a durable replace of a file does, in plain system calls: a new file beside it
// written and synced, renamed over it, and the folder synced. False when a call fails.
bool writeDurably(const QString& path, QByteArrayView bytes);
// The same without the folder's sync, for a batch that syncs each of its folders once.
bool writeSynced(const QString& path, QByteArrayView bytes);
// A copy that replaces `to` the same way: a clone where the file system has one, else a
// copy in the kernel, else read and written.
bool copySynced(const QString& from, const QString& to);
bool syncFolder(const QString& path);
// The folder and all it holds copied to `to`, made afresh (what a repetition before left
// there goes first, as a file copy does not overwrite); false when a copy fails.
bool copyFolder(const QString& from, const QString& to);

// The same state at the start of a case, whatever cases ran before it: the outputs removed,
// every dirty page written back (so that no earlier case's write-back lands in its time)
// and the input read once, so that it is in the page cache.
void startAfresh(const QStringList& outputs, const QString& input = {});

}  // namespace bench
