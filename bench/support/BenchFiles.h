#pragma once
// Input files for benchmarks, made once per run in a private temporary folder.
#include <QByteArray>
#include <QString>

namespace bench {

// The path of a file named `name` holding `content`, written on first use.
QString inputFile(const QString& name, const QByteArray& content);
// A path in the same folder for output.
QString outputFile(const QString& name);

}  // namespace bench
