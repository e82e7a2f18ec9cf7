#include "platform/win/IniFiles.h"

#include "platform/win/HiveFile.h"
#include "platform/win/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace win {
namespace {

QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;  // an old single-byte file
}

QStringList readLines(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = decode(f.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool isSectionLine(const QString& line, QString* name = nullptr) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return false;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0) return false;
    if (name) *name = t.mid(1, close - 1).trimmed();
    return true;
}

// A key line's name and raw value; false for comments and lines without "=".
bool splitKeyLine(const QString& line, QString& key, QString& value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';'))) return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    return true;
}

// Names compare as the file holds them, trimmed, on reading and writing alike.
bool same(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// The lines of a section, from its header (exclusive) to the next header: [first, end).
bool findSection(const QStringList& lines, const QString& section, qsizetype& first, qsizetype& end) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSectionLine(lines[i], &name) && same(name, section)) {
            first = i + 1;
            end = first;
            while (end < lines.size() && !isSectionLine(lines[end])) ++end;
            return true;
        }
    }
    return false;
}

QString unquote(const QString& value) {
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

DWORD copyOut(const QString& text, QString& returned, DWORD bufferSize) {
    returned = bufferSize == 0 ? QString() : text.left(qsizetype(bufferSize) - 1);
    return DWORD(returned.size());
}

// A list of names, each followed by a NUL, cut to the buffer with the last NUL kept.
DWORD copyNames(const QStringList& names, QString& returned, DWORD bufferSize) {
    QString all;
    for (const QString& n : names) all += n + QChar(0);
    if (bufferSize < 2) {
        returned.clear();
        return 0;
    }
    if (all.size() > qsizetype(bufferSize) - 1) all = all.left(qsizetype(bufferSize) - 2) + QChar(0);
    returned = all;
    return DWORD(all.size());
}

// Holds the folder's lock while a writer reads, changes and replaces the file.
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
    }
    ~FolderLock() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

}  // namespace

DWORD GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                              QString& returned, DWORD bufferSize, const QString& file) {
    const QStringList lines = readLines(file);
    if (section.isNull()) {
        QStringList names;
        for (const QString& line : lines) {
            QString name;
            if (isSectionLine(line, &name)) names << name;
        }
        return copyNames(names, returned, bufferSize);
    }
    qsizetype first = 0, end = 0;
    const bool found = findSection(lines, section, first, end);
    if (key.isNull()) {
        QStringList names;
        QString k, v;
        for (qsizetype i = first; found && i < end; ++i)
            if (splitKeyLine(lines[i], k, v)) names << k;
        return copyNames(names, returned, bufferSize);
    }
    for (qsizetype i = first; found && i < end; ++i) {
        QString k, v;
        if (splitKeyLine(lines[i], k, v) && same(k, key)) return copyOut(unquote(v), returned, bufferSize);
    }
    QString fallback = defaultValue;  // its trailing blanks go, as they did
    while (fallback.endsWith(QLatin1Char(' '))) fallback.chop(1);
    return copyOut(fallback, returned, bufferSize);
}

UINT GetPrivateProfileInt(const QString& section, const QString& key, int defaultValue, const QString& file) {
    QString text;
    GetPrivateProfileString(section, key, QString(), text, 1024, file);
    qsizetype i = 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+'))) i = 1;
    qsizetype digits = i;
    while (digits < text.size() && text[digits].isDigit()) ++digits;
    if (digits == i) return UINT(defaultValue);
    const qint64 value = text.mid(i, digits - i).left(10).toLongLong();
    return UINT(negative ? -value : value);
}

BOOL WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file) {
    if (section.isNull()) {
        SetLastError(error::INVALID_PARAMETER);
        return FALSE;
    }
    const QFileInfo info(file);
    if (!QFileInfo(info.path()).isDir()) {
        SetLastError(error::PATH_NOT_FOUND);
        return FALSE;
    }
    FolderLock lock(info.path());
    QStringList lines = readLines(file);
    qsizetype first = 0, end = 0;
    const bool found = findSection(lines, section, first, end);
    if (key.isNull()) {
        if (!found) return TRUE;  // nothing to delete; the file is not made
        lines.erase(lines.begin() + (first - 1), lines.begin() + end);
    } else {
        qsizetype at = -1;
        for (qsizetype i = first; found && i < end; ++i) {
            QString k, v;
            if (splitKeyLine(lines[i], k, v) && same(k, key)) {
                at = i;
                break;
            }
        }
        if (value.isNull()) {
            if (at < 0) return TRUE;
            lines.removeAt(at);
        } else if (at >= 0) {
            QString k, v;
            splitKeyLine(lines[at], k, v);
            lines[at] = k + QLatin1Char('=') + value;
        } else if (found) {
            // After the section's last key, before the blank lines that end it.
            qsizetype insertAt = end;
            while (insertAt > first && lines[insertAt - 1].trimmed().isEmpty()) --insertAt;
            lines.insert(insertAt, key.trimmed() + QLatin1Char('=') + value);
        } else {
            lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << key.trimmed() + QLatin1Char('=') + value;
        }
    }
    QByteArray out;
    for (const QString& line : lines) out += line.toUtf8() + "\r\n";
    if (info.exists() && !info.isWritable()) {
        SetLastError(error::ACCESS_DENIED);
        return FALSE;
    }
    if (!replaceFileAtomically(file, out)) {
        SetLastError(error::ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

}  // namespace win
