#include "platform/win/RuntimeFolder.h"

#include "platform/runtime/Error.h"
#include "platform/win/Files.h"
#include "platform/win/PrivateFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace win {
namespace {

QString chooseFolder(const EnvironmentLookup& variable, qint64 userId) {
    const QByteArray explicitFolder = variable("QUILLON_RUNTIME_DIR");
    if (!explicitFolder.isEmpty()) return QString::fromLocal8Bit(explicitFolder);
    const QByteArray appData = variable("QUILLON_APPDATA");
    const QByteArray xdg = variable("XDG_RUNTIME_DIR");
    // The user's own runtime folder, or a private one in /tmp where the session has none.
    const auto userRuntime = [&](const QString& name) {
        return xdg.isEmpty() ? QStringLiteral("/tmp/") + name + QStringLiteral("-%1").arg(userId)
                             : QString::fromLocal8Bit(xdg) + QLatin1Char('/') + name;
    };
    if (!appData.isEmpty()) {
        // Inside the application folder of the private data home, so it goes with it; in the
        // user's runtime folder when that path is too long for the sockets inside.
        const QString inside = applicationFolderIn(QString::fromLocal8Bit(appData)) + QStringLiteral("/Runtime");
        if (QFile::encodeName(inside).size() <= 72) return inside;
        const QByteArray tag = QCryptographicHash::hash(appData, QCryptographicHash::Sha1).toHex().left(12);
        return userRuntime(QStringLiteral("quillon-") + QString::fromLatin1(tag));
    }
    return userRuntime(QStringLiteral("quillon"));
}

qint64 processUserId() {
    static const qint64 id = qint64(::getuid());
    return id;
}

// The choice of this process's environment, kept with the variables it read and their values:
// every window look-up (every trace line's, for the tracer) asks, and tests point the variables
// elsewhere between their cases, so it is made again only when one of those values moved.
// The caller holds the lock.
QString chooseFolder() {
    static QList<std::pair<const char*, QByteArray>> read;
    static QString chosen;
    const bool same = !chosen.isEmpty() && std::all_of(read.cbegin(), read.cend(), [](const auto& variable) {
        return qgetenv(variable.first) == variable.second;
    });
    if (same) return chosen;
    read.clear();
    chosen = chooseFolder(
        [](const char* name) {
            QByteArray value = qgetenv(name);
            read.append({name, value});
            return value;
        },
        processUserId());
    return chosen;
}

// Nothing the user's processes share can be trusted in a folder that is not private, and
// the calls that use it have no way to fail: the program ends, saying why, before anything
// is placed there. It ends at once, since the message channel and the trace would need the
// folder to end any other way.
[[noreturn]] void refuse(const QString& why) {
    // The program's name first, as every line a program ends with begins.
    const QByteArray text = QStringLiteral("%1: Error %2: %3; the program ends.\n")
                                .arg(QString::fromLocal8Bit(program_invocation_short_name))
                                .arg(rt::err::PermissionDenied)
                                .arg(why)
                                .toLocal8Bit();
    (void)!::write(STDERR_FILENO, text.constData(), size_t(text.size()));
    ::_exit(1);
}

// Creates the folder with mode 0700, or accepts an existing one only when it is the
// user's own, not a link, and private.
void makePrivate(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    const auto failure = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        refuse(QStringLiteral("Cannot create the runtime folder %1 (%2)").arg(folder, failure()));
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        refuse(QStringLiteral("Cannot read the runtime folder %1 (%2)").arg(folder, failure()));
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode))
        refuse(QStringLiteral("The runtime folder %1 is not a folder but %2")
                   .arg(folder, S_ISLNK(st.st_mode) ? QStringLiteral("a link") : QStringLiteral("a file")));
    if (qint64(st.st_uid) != processUserId() || (st.st_mode & 0077) != 0)
        refuse(QStringLiteral("The runtime folder %1 is not private to this user (mode %2, owner %3; it must be "
                              "0700 and owned by %4)")
                   .arg(folder)
                   .arg(QString::number(st.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0')))
                   .arg(st.st_uid)
                   .arg(processUserId()));
}

}  // namespace

QString runtimeFolder() {
    static QMutex mutex;
    static QString made;
    QMutexLocker lock(&mutex);
    const QString folder = chooseFolder();
    if (made != folder) {
        makePrivateFolder(QFileInfo(folder).path());
        makePrivate(folder);
        made = folder;
    }
    return folder;
}

QString runtimeFolderOf(const EnvironmentLookup& variable, qint64 userId) {
    return QDir::cleanPath(chooseFolder(variable, userId));
}

QString runtimeSubfolder(const QString& name) {
    static QMutex mutex;
    // Each name's folder as last made, with the runtime folder it lies in: every message and
    // window look-up asks, and the folder is made sure of again only when that one moved.
    struct Made {
        QString runtime;
        QString folder;
    };
    static QHash<QString, Made> made;
    const QString runtime = runtimeFolder();
    QMutexLocker lock(&mutex);
    Made& entry = made[name];
    if (entry.folder.isEmpty() || entry.runtime != runtime) {
        const QString folder = runtime + QLatin1Char('/') + name;
        makePrivate(folder);
        entry = {runtime, folder};
    }
    return entry.folder;
}

}  // namespace win
