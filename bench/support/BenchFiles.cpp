#include "BenchFiles.h"

#include <QFile>
#include <QTemporaryDir>

namespace bench {
namespace {
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}
}  // namespace

QString inputFile(const QString& name, const QByteArray& content) {
    const QString path = folder().filePath(name);
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(content);
    }
    return path;
}

QString outputFile(const QString& name) { return folder().filePath(name); }

}  // namespace bench
