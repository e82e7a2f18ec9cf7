#pragma once
// The saved contact lists: one record per contact, its five list entries each in double
// quotes, separated by commas, the record ended by CR LF. A quote inside an entry is
// written twice, and a line break inside an entry stays inside its quotes, so every entry
// reads back exactly as written. The count and time stamp files hold one line each.
#include "components/ArrayUtils/modArrayUtils.h"

#include <QString>
#include <array>

namespace contactlistfile {

using Lists = std::array<modArrayUtils::ArrayVar<QString>, 5>;

// Writes entries 0 to count - 1 of the lists, replacing the file whole.
void write(const QString& path, const Lists& lists, qint32 count);

// Reads the records into the lists (already sized) and returns how many it read; a record
// beyond the lists' size fails with "Subscript out of range". asWritten, when given, tells
// whether the file holds byte for byte what write makes of the records read.
qint32 read(const QString& path, const Lists& lists, bool* asWritten = nullptr);

// A file's identity, size and time of last change: a file replaced or changed since gets another.
struct FileStamp {
    quint64 id = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of a file; a missing file's has size -1.
FileStamp stampOf(const QString& path);

// Replaces the file whole with one line.
void writeLine(const QString& path, const QString& line);
// The first line of a file, without its line end.
QString readFirstLine(const QString& path);

}  // namespace contactlistfile
