#include "SystemListings.h"

#include "platform/runtime/Error.h"
#include "platform/win/HostedInstances.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Processes.h"
#include "shared/toolkit/QuillonUtils.h"

#include <QFile>
#include <QSet>
#include <QtEndian>

namespace syssnapshot {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void appendText(const QString& file, const QString& text) {
    QFile out(file);
    if (!win::openPrivate(out, QIODevice::Append) || out.write(text.toUtf8()) < 0)
        rt::raise(75, QStringLiteral("Path/File access error: ") + file);
}

QString programOf(quint32 pid) {
    QFile file(QStringLiteral("/proc/%1/comm").arg(pid));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().trimmed()) : QString();
}

// One process's block: its heading and the shared objects it has mapped, each once.
QString librariesOf(quint32 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QString block = QStringLiteral("------------------------------------------------------------------------------") + kCrLf +
                    programOf(pid) + QStringLiteral(" pid: ") + QString::number(pid) + kCrLf + kCrLf +
                    QStringLiteral("  Base                Path") + kCrLf;
    QSet<QString> seen;
    // Files of /proc announce no size, so they are read whole rather than line by line.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6) continue;
        const QString path = QString::fromLocal8Bit(fields[5]);
        if (!path.contains(QLatin1String(".so")) || seen.contains(path)) continue;
        seen.insert(path);
        block += QStringLiteral("  0x") + QString::fromLatin1(fields[0].split('-').value(0)).leftJustified(18) + path + kCrLf;
    }
    return block + kCrLf;
}

QString escaped(QString text) {
    return text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
}

QString valueText(win::DWORD type, const QByteArray& data) {
    if (type == win::REG_SZ) {
        QByteArray text = data;
        while (text.endsWith('\0')) text.chop(1);
        return QLatin1Char('"') + escaped(QString::fromUtf8(text)) + QLatin1Char('"');
    }
    if (type == win::REG_DWORD && data.size() == 4)
        return QStringLiteral("dword:%1").arg(qFromLittleEndian<quint32>(data.constData()), 8, 16, QLatin1Char('0'));
    QStringList bytes;
    for (const char byte : data) bytes << QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0'));
    const QString kind = type == win::REG_BINARY ? QStringLiteral("hex") : QStringLiteral("hex(%1)").arg(type, 0, 16);
    return kind + QLatin1Char(':') + bytes.join(QLatin1Char(','));
}

void exportKey(win::HKEY key, const QString& path, QString& text) {
    text += QLatin1Char('[') + path + QLatin1Char(']') + kCrLf;
    QString name;
    win::DWORD type = 0;
    QByteArray data;
    for (win::DWORD index = 0; win::RegEnumValue(key, index, &name, &type, &data) == 0; ++index) {
        if (name.contains(QLatin1String("password"), Qt::CaseInsensitive)) continue;
        text += (name.isEmpty() ? QStringLiteral("@") : QLatin1Char('"') + escaped(name) + QLatin1Char('"')) +
                QLatin1Char('=') + valueText(type, data) + kCrLf;
    }
    text += kCrLf;
    QString subKey;
    for (win::DWORD index = 0; win::RegEnumKeyEx(key, index, &subKey) == 0; ++index) {
        win::HKEY child = 0;
        if (win::RegOpenKeyEx(key, subKey, win::KEY_READ, &child) != 0) continue;
        exportKey(child, path + QLatin1Char('\\') + subKey, text);
        win::RegCloseKey(child);
    }
}

}  // namespace

void LogProcesses(const QString& logFile, const QString& countFile) {
    Q_UNUSED(countFile)
    QString text;
    for (const win::ProcessEntry& process : QuillonUtils::SessionProcesses())
        text += QStringLiteral("%1\t%2\t%3").arg(process.processId).arg(process.parentProcessId).arg(process.exeFile) + kCrLf;
    appendText(logFile, text);
}

QString ListDlls(std::optional<quint32> processId) {
    if (processId) {
        // The hosted word processor's libraries are those of the editor that hosts it.
        if (win::isHostedProcessId(*processId)) {
            QString text;
            for (const win::ProcessEntry& process : QuillonUtils::SessionProcesses())
                if (process.exeFile.compare(QLatin1String("QuillonMT"), Qt::CaseInsensitive) == 0)
                    text += librariesOf(process.processId);
            return text;
        }
    }
    QString text;
    for (const win::ProcessEntry& process : QuillonUtils::SessionProcesses())
        if (!processId || process.processId == *processId) text += librariesOf(process.processId);
    return text;
}

void ExportHive(win::HKEY hive, const QString& hiveName, const QString& file) {
    QString text = QStringLiteral("Windows Registry Editor Version 5.00") + kCrLf + kCrLf;
    exportKey(hive, hiveName, text);
    QFile out(file);
    if (!win::openPrivate(out, QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text.toUtf8()) < 0)
        rt::raise(75, QStringLiteral("Path/File access error: ") + file);
}

}  // namespace syssnapshot
