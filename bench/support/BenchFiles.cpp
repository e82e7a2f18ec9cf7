#include "BenchFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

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

bool writeDurably(const QString& path, QByteArrayView bytes) {
    const QByteArray target = QFile::encodeName(path), temporary = target + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        ok = n > 0;
        done += n;
    }
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    const QByteArray parent = QFile::encodeName(QFileInfo(path).absolutePath());
    const int folder = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && folder >= 0 && ::fsync(folder) == 0;
    if (folder >= 0) ::close(folder);
    return ok;
}

void startAfresh(const QStringList& outputs, const QString& input) {
    for (const QString& output : outputs) QFile::remove(output);
    ::sync();
    malloc_trim(0);
    if (input.isEmpty()) return;
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly)) return;
    char buffer[1 << 16];
    while (file.read(buffer, sizeof buffer) > 0) {
    }
}

}  // namespace bench
