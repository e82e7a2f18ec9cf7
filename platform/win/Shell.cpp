#include "platform/win/Shell.h"

#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"

#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace win {
namespace {

QMutex g_mutex;
QStringList g_opener;  // empty: the desktop's

QStringList opener() {
    QMutexLocker lock(&g_mutex);
    if (!g_opener.isEmpty()) return g_opener;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return program.isEmpty() ? QStringList() : QStringList{program};
}

enum class Target { LocalFile, WebAddress, Refused };

Target kindOf(const QString& target) {
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const auto m = scheme.match(target);
    if (!m.hasMatch()) return Target::LocalFile;
    const QString name = m.captured(1).toLower();
    if (name == QLatin1String("http") || name == QLatin1String("https")) return Target::WebAddress;
    if (name == QLatin1String("file")) return Target::LocalFile;
    return Target::Refused;
}

QString localPath(const QString& target) {
    return target.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive) ? QUrl(target).toLocalFile() : target;
}

}  // namespace

HINSTANCE ShellExecute(HWND, const QString& operation, const QString& file, const QString&, const QString&, int show) {
    if (!operation.isEmpty() && operation.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0) return SE_ERR_NOASSOC;
    const Target kind = kindOf(file);
    if (kind == Target::Refused) return SE_ERR_NOASSOC;
    if (kind == Target::LocalFile) {
        const QFileInfo info(localPath(file));
        if (!info.exists()) return QFileInfo(info.path()).isDir() ? SE_ERR_FNF : SE_ERR_PNF;
    }
    const QStringList program = opener();
    if (program.isEmpty()) return SE_ERR_NOASSOC;
    STARTUPINFO startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = WORD(show);
    PROCESS_INFORMATION info;
    if (!CreateProcessWithArguments(program + QStringList{kind == Target::LocalFile ? localPath(file) : file}, 0,
                                    QString(), startup, info))
        return GetLastError() == error::ACCESS_DENIED ? SE_ERR_ACCESSDENIED : SE_ERR_NOASSOC;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return 42;
}

HINSTANCE FindExecutable(const QString& file, const QString& folder, QString& result) {
    result.clear();
    const QString path = folder.isEmpty() || QFileInfo(file).isAbsolute() ? file : folder + QLatin1Char('/') + file;
    if (!QFileInfo::exists(path)) return SE_ERR_FNF;
    const QStringList program = opener();
    if (program.isEmpty()) return SE_ERR_NOASSOC;
    result = program.first();
    return 42;
}

HWND HtmlHelp(HWND owner, const QString& file, UINT, ULONG_PTR) {
    return ShellExecute(owner, QString(), file, QString(), QString(), 1) > 32 ? 1 : 0;
}

ShellOpenerOverride::ShellOpenerOverride(QStringList program) {
    QMutexLocker lock(&g_mutex);
    m_previous = std::exchange(g_opener, std::move(program));
}

ShellOpenerOverride::~ShellOpenerOverride() {
    QMutexLocker lock(&g_mutex);
    g_opener = m_previous;
}

}  // namespace win
