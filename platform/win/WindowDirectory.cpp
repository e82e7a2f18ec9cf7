#include "platform/win/WindowDirectory.h"

#include "platform/win/ProcessRecord.h"
#include "platform/win/RuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace win::detail {
namespace {

QString folder() { return runtimeSubfolder(QStringLiteral("windows")); }
// The folder is made sure of once per look-up, not once per window read on the way.
QString entryPath(const QString& windows, HWND hwnd) { return windows + QStringLiteral("/%1.win").arg(hwnd); }
QString entryPath(HWND hwnd) { return entryPath(folder(), hwnd); }

QByteArray encode(const WindowEntry& e) {
    return QByteArray::number(e.pid) + '\n' + e.className.toUtf8().toPercentEncoding() + '\n' +
           e.caption.toUtf8().toPercentEncoding() + '\n';
}

bool decode(HWND hwnd, const QByteArray& content, WindowEntry& e) {
    const auto lines = content.split('\n');
    if (lines.size() < 4) return false;  // an entry being rewritten reads as nothing
    e.hwnd = hwnd;
    e.pid = lines[0].toUInt();
    e.className = QString::fromUtf8(QByteArray::fromPercentEncoding(lines[1]));
    e.caption = QString::fromUtf8(QByteArray::fromPercentEncoding(lines[2]));
    return e.pid != 0;
}

// An entry counts while its file is held and its process runs; one whose process has
// ended is removed.
bool readLive(const QString& windows, HWND hwnd, WindowEntry& e) {
    const QString path = entryPath(windows, hwnd);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    if (!decode(hwnd, f.readAll(), e)) return false;
    if (!processAlive(e.pid, 0)) {
        QFile::remove(path);
        return false;
    }
    return heldByAnyone(path);
}

}  // namespace

HWND allocateWindowHandle() {
    LockFile counter(folder() + QStringLiteral("/next-handle"));
    ExclusiveLock guard(counter);
    HWND next = counter.readAll().trimmed().toULongLong();
    if (next < 0x10010 || next > 0x7FFFFFF0) next = 0x10010;
    counter.writeAll(QByteArray::number(next + 2));
    return next;
}

PublishedWindow::PublishedWindow(const WindowEntry& entry)
    : m_path(entryPath(entry.hwnd)), m_file(m_path) {
    m_file.writeAll(encode(entry));
    m_file.lockShared();
}

PublishedWindow::~PublishedWindow() {
    QFile::remove(m_path);
}

void PublishedWindow::update(const WindowEntry& entry) { m_file.writeAll(encode(entry)); }

WindowEntry findPublished(HWND hwnd) {
    WindowEntry e;
    if (hwnd == 0 || !readLive(folder(), hwnd, e)) return {};
    return e;
}

QList<WindowEntry> publishedWindows() {
    const QString windows = folder();
    QList<HWND> handles;
    for (const QString& name : QDir(windows).entryList({QStringLiteral("*.win")}, QDir::Files))
        handles << name.chopped(4).toULongLong();
    std::sort(handles.begin(), handles.end());
    QList<WindowEntry> live;
    for (const HWND h : handles) {
        WindowEntry e;
        if (readLive(windows, h, e)) live << e;
    }
    return live;
}

}  // namespace win::detail
