#include "platform/win/IniFiles.h"

#include "platform/win/HiveFile.h"
#include "platform/win/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win {
namespace {

// What was read of a file is overwritten before it is let go, as memory let go is not
// cleared: a settings file may hold a password.
void wipe(QByteArray& bytes) {
    if (bytes.isDetached()) std::fill_n(bytes.data(), bytes.size(), '\0');
}
void wipe(QString& text) {
    if (text.isDetached()) std::fill_n(text.data(), text.size(), QChar());
}

QString decode(QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    wipe(text);
    return QString::fromLatin1(bytes);  // an old single-byte file
}

// A file's lines, without their line ends; wiped once let go.
struct Lines : QStringList {
    Lines() = default;
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
    ~Lines() {
        for (QString& line : *this) wipe(line);
    }
};

// Read with plain calls: the files are small and read often, and a QFile asks for the
// file's status three times before its first read. Room for the whole file is taken at
// once, so no copy of it is let go unwiped as the buffer grows.
QByteArray readAll(const QString& file) {
    QByteArray bytes;
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(qsizetype(st.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += n;
        }
        bytes.truncate(done);
    }
    ::close(fd);
    return bytes;
}

void readLines(const QString& file, Lines& lines) {
    QByteArray bytes = readAll(file);
    QString text = decode(bytes);
    wipe(bytes);
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        lines << (line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line).toString();
    wipe(text);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
}

bool isSectionLine(QStringView line, QString* name = nullptr) {
    const QStringView t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return false;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0) return false;
    if (name) *name = t.mid(1, close - 1).trimmed().toString();
    return true;
}

// A key line's name and raw value; false for comments and lines without "=".
bool splitKeyLine(QStringView line, QStringView& key, QStringView& value) {
    const QStringView t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';'))) return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    return true;
}

// Names compare as the file holds them, trimmed, on reading and writing alike.
bool same(QStringView a, QStringView b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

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

QStringView unquote(QStringView value) {
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

DWORD copyOut(QStringView text, QString& returned, DWORD bufferSize) {
    returned = bufferSize == 0 ? QString() : text.left(qsizetype(bufferSize) - 1).toString();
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
    Lines lines;
    readLines(file, lines);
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
        QStringView k, v;
        for (qsizetype i = first; found && i < end; ++i)
            if (splitKeyLine(lines[i], k, v)) names << k.toString();
        return copyNames(names, returned, bufferSize);
    }
    for (qsizetype i = first; found && i < end; ++i) {
        QStringView k, v;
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

namespace {

// One change to a file's lines: the key's line as valueFor makes it from the key's present
// value (empty when missing; null deletes the key); a null key deletes the section.
struct Edit {
    const QString& section;
    const QString& key;
    std::function<QString(const QString&)> valueFor;
};

// The edit made to the lines; false when it found nothing to delete.
bool applyEdit(Lines& lines, const Edit& edit) {
    qsizetype first = 0, end = 0;
    const bool found = findSection(lines, edit.section, first, end);
    if (edit.key.isNull()) {
        if (!found) return false;
        lines.erase(lines.begin() + (first - 1), lines.begin() + end);
        return true;
    }
    qsizetype at = -1;
    QStringView k, v;
    for (qsizetype i = first; found && i < end; ++i) {
        if (splitKeyLine(lines[i], k, v) && same(k, edit.key)) {
            at = i;
            break;
        }
    }
    QString present = at >= 0 ? unquote(v).toString() : QString();
    const QString value = edit.valueFor(present);
    wipe(present);
    if (value.isNull()) {
        if (at < 0) return false;
        lines.removeAt(at);
    } else if (at >= 0) {
        lines[at] = k.toString() + QLatin1Char('=') + value;
    } else if (found) {
        // After the section's last key, before the blank lines that end it.
        qsizetype insertAt = end;
        while (insertAt > first && lines[insertAt - 1].trimmed().isEmpty()) --insertAt;
        lines.insert(insertAt, edit.key.trimmed() + QLatin1Char('=') + value);
    } else {
        lines << QLatin1Char('[') + edit.section.trimmed() + QLatin1Char(']') << edit.key.trimmed() + QLatin1Char('=') + value;
    }
    return true;
}

// Reads the file once, makes the edits in their order and replaces it, all under the folder's
// lock; a file no edit changes is left as it is (a missing one is not made).
BOOL rewrite(const std::vector<Edit>& edits, const QString& file, Replace how) {
    if (std::any_of(edits.begin(), edits.end(), [](const Edit& edit) { return edit.section.isNull(); })) {
        SetLastError(error::INVALID_PARAMETER);
        return FALSE;
    }
    const QFileInfo info(file);
    if (!QFileInfo(info.path()).isDir()) {
        SetLastError(error::PATH_NOT_FOUND);
        return FALSE;
    }
    FolderLock lock(info.path());
    Lines lines;
    readLines(file, lines);
    bool changed = false;
    for (const Edit& edit : edits) changed = applyEdit(lines, edit) || changed;
    if (!changed) return TRUE;
    QByteArray out;
    for (const QString& line : lines) out += line.toUtf8() + "\r\n";
    if (info.exists() && !info.isWritable()) {
        SetLastError(error::ACCESS_DENIED);
        return FALSE;
    }
    if (!replaceFileAtomically(file, out, how)) {
        SetLastError(error::ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file, Replace how) {
    return rewrite({{section, key, [&](const QString&) { return value; }}}, file, how);
}

BOOL WritePrivateProfileStrings(const QList<ProfileValue>& values, const QString& file, Replace how) {
    std::vector<Edit> edits;
    for (const ProfileValue& each : values) edits.push_back({each.section, each.key, [&](const QString&) { return each.value; }});
    return rewrite(edits, file, how);
}

BOOL UpdatePrivateProfileString(const QString& section, const QString& key,
                                const std::function<QString(const QString&)>& change, const QString& file,
                                Replace how) {
    if (key.isNull()) {
        SetLastError(error::INVALID_PARAMETER);
        return FALSE;
    }
    return rewrite({{section, key, change}}, file, how);
}

}  // namespace win
