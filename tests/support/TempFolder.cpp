#include "TempFolder.h"

#include "platform/win/RuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace testsupport {
namespace {

QString& spentFolders() {
    static QString folder;
    return folder;
}

// The folder's files emptied and the folder moved into the spent ones, where it is told to
// keep them: its inodes stay taken. Where it cannot move, it is removed as ever.
void keepSpent(QTemporaryDir& dir) {
    const QString spent = spentFolders();
    if (spent.isEmpty() || !QDir().mkpath(spent)) return;
    for (QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
         it.hasNext();)
        ::truncate(QFile::encodeName(it.next()).constData(), 0);
    if (QDir().rename(dir.path(), spent + QLatin1Char('/') + QFileInfo(dir.path()).fileName())) dir.setAutoRemove(false);
}

// A data home whose path is too long for the sockets has its processes' runtime folder
// outside it, named by the home: it goes with the home, or every such test leaves one behind.
void removeTheRuntimeFolderOf(const QString& folder, const QByteArray& appData) {
    if (qEnvironmentVariableIsSet("QUILLON_RUNTIME_DIR")) return;  // the run's own, which its processes share
    const QString runtime = win::runtimeFolderOf(
        [&](const char* name) { return qstrcmp(name, "QUILLON_APPDATA") == 0 ? appData : qgetenv(name); }, qint64(::getuid()));
    if (!runtime.startsWith(folder + QLatin1Char('/'))) QDir(runtime).removeRecursively();
}

// The data home the folder's tests run with.
QString dataHomeIn(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("appdata")); }

}  // namespace

TempFolder::TempFolder() : m_previousAppData(qgetenv("QUILLON_APPDATA")) {
    // Without its folder (a full disk) every path of the test would be relative to the
    // working folder, and its clean-up would remove the build's own files.
    if (!m_dir.isValid()) qFatal("testsupport: no private folder for the test: %s", qPrintable(m_dir.errorString()));
    qputenv("QUILLON_APPDATA", dataHomeIn(m_dir).toUtf8());
    m_startedMeanwhile.emplace();
}

TempFolder::~TempFolder() {
    // A helper the code under test started and left (a route probe after a failure on the
    // wire) writes into the data home while it runs, and would make the folder again.
    m_startedMeanwhile.reset();
    removeTheRuntimeFolderOf(m_dir.path(), QFile::encodeName(dataHomeIn(m_dir)));
    keepSpent(m_dir);
    if (m_previousAppData.isEmpty())
        qunsetenv("QUILLON_APPDATA");
    else
        qputenv("QUILLON_APPDATA", m_previousAppData);
}

void TempFolder::write(const QString& name, const QByteArray& content) const {
    const QString full = file(name);
    QDir().mkpath(QFileInfo(full).path());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
}

QByteArray TempFolder::read(const QString& name) const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempFolder::keepSpentFoldersIn(const QString& spent) { spentFolders() = spent; }

QString binaryFolder() {
    const QByteArray env = qgetenv("QUILLON_TEST_BIN");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromUtf8(env);
}

}  // namespace testsupport
