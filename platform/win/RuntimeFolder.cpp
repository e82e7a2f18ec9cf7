#include "platform/win/RuntimeFolder.h"

#include "platform/runtime/Error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace win {
namespace {

QString chooseFolder() {
    const QByteArray explicitFolder = qgetenv("QUILLON_RUNTIME_DIR");
    if (!explicitFolder.isEmpty()) return QString::fromLocal8Bit(explicitFolder);
    const QByteArray appData = qgetenv("QUILLON_APPDATA");
    if (!appData.isEmpty()) {
        // Beside the private data home, so it goes with it; in /tmp when that path is
        // too long for the sockets inside.
        const QString beside = QString::fromLocal8Bit(appData) + QStringLiteral(".runtime");
        if (QFile::encodeName(beside).size() <= 72) return beside;
        const QByteArray tag = QCryptographicHash::hash(appData, QCryptographicHash::Sha1).toHex().left(12);
        return QStringLiteral("/tmp/quillon-%1-%2").arg(getuid()).arg(QString::fromLatin1(tag));
    }
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) return QString::fromLocal8Bit(xdg) + QStringLiteral("/quillon");
    return QStringLiteral("/tmp/quillon-%1").arg(getuid());
}

// Creates the folder with mode 0700, or accepts an existing one only when it is the
// user's own, not a link, and private.
void makePrivate(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        rt::raise(rt::err::PermissionDenied, QStringLiteral("Cannot create the runtime folder ") + folder);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 0077) != 0)
        rt::raise(rt::err::PermissionDenied,
                  QStringLiteral("The runtime folder ") + folder + QStringLiteral(" is not private to this user"));
}

}  // namespace

QString runtimeFolder() {
    static QMutex mutex;
    static QString made;
    const QString folder = chooseFolder();
    QMutexLocker lock(&mutex);
    if (made != folder) {
        QDir().mkpath(QFileInfo(folder).path());
        makePrivate(folder);
        made = folder;
    }
    return folder;
}

QString runtimeSubfolder(const QString& name) {
    const QString folder = runtimeFolder() + QLatin1Char('/') + name;
    makePrivate(folder);
    return folder;
}

}  // namespace win
