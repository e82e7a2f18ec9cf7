#pragma once
// Small text-file reads the module makes of the files other programs write.
#include <QString>
#include <QStringList>

namespace modAppTrace::textfiles {

// The first field of a file as a sequential read takes it: up to the first comma or
// line end, blanks trimmed, surrounding quotes removed. Raises 53 when the file cannot
// be opened and 62 when it holds nothing.
QString firstField(const QString& path);

// The lines of a file without their line ends; raises 53 when it cannot be opened.
QStringList lines(const QString& path);

}  // namespace modAppTrace::textfiles
