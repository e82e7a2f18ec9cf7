#include "ContactListFile.h"

#include "platform/runtime/Error.h"
#include "platform/win/PrivateFiles.h"

#include <QFile>

namespace contactlistfile {
namespace {
void appendEntry(QByteArray& out, const QString& entry) {
    out += '"';
    QByteArray bytes = entry.toUtf8();
    bytes.replace('"', "\"\"");
    out += bytes;
    out += '"';
}

void replaceWhole(const QString& path, const QByteArray& content) {
    if (!win::replaceFileAtomically(path, content))
        rt::raise(rt::err::PathFileAccessError, rt::standardErrorText(rt::err::PathFileAccessError) +
                                                    QStringLiteral(": ") + path);
}

// Reads one entry at pos (quoted, or bare up to the next comma or line end); pos ends
// after the separator that follows it. Returns true when the entry ended its record.
bool readEntry(const QByteArray& in, qsizetype& pos, QByteArray& entry) {
    entry.clear();
    const qsizetype size = in.size();
    if (pos < size && in[pos] == '"') {
        ++pos;
        while (pos < size) {
            const char c = in[pos++];
            if (c != '"') {
                entry += c;
            } else if (pos < size && in[pos] == '"') {
                entry += '"';
                ++pos;
            } else {
                break;
            }
        }
    }
    while (pos < size && in[pos] != ',' && in[pos] != '\r' && in[pos] != '\n') entry += in[pos++];
    if (pos >= size) return true;
    if (in[pos] == ',') {
        ++pos;
        return false;
    }
    if (in[pos] == '\r') ++pos;
    if (pos < size && in[pos] == '\n') ++pos;
    return true;
}
}  // namespace

void write(const QString& path, const Lists& lists, qint32 count) {
    QByteArray out;
    out.reserve(qsizetype(count) * 96);
    for (qint32 i = 0; i < count; ++i) {
        for (std::size_t list = 0; list < lists.size(); ++list) {
            if (list > 0) out += ',';
            appendEntry(out, lists[list]->at(std::size_t(i)));
        }
        out += "\r\n";
    }
    replaceWhole(path, out);
}

qint32 read(const QString& path, const Lists& lists) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::FileNotFound, rt::standardErrorText(rt::err::FileNotFound));
    const QByteArray in = file.readAll();
    const std::size_t capacity = lists[0] ? lists[0]->size() : 0;
    qsizetype pos = 0;
    qint32 records = 0;
    QByteArray entry;
    while (pos < in.size()) {
        if (std::size_t(records) >= capacity) rt::raise(rt::err::SubscriptOutOfRange);
        bool recordEnded = false;
        for (std::size_t list = 0; list < lists.size(); ++list) {
            if (recordEnded) rt::raise(rt::err::InputPastEndOfFile);
            recordEnded = readEntry(in, pos, entry);
            (*lists[list])[std::size_t(records)] = QString::fromUtf8(entry);
        }
        if (!recordEnded) rt::raise(-1, QStringLiteral("More than five entries in a record of ") + path);
        ++records;
    }
    return records;
}

void writeLine(const QString& path, const QString& line) { replaceWhole(path, line.toUtf8() + "\r\n"); }

QString readFirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::FileNotFound, rt::standardErrorText(rt::err::FileNotFound));
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
}

}  // namespace contactlistfile
