/*
 * Numbers requests and keeps them in memory, and appends a line for each to a file when one is
 * named. One mutex guards the counter, the list and the file, so lines of different threads never
 * mix. append keeps the number a request carries and gives it none itself.
 */
#include "RequestLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace devserver {

QString LoggedRequest::field(const QString& name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

QStringList LoggedRequest::fieldNames() const {
    QStringList names;
    for (const auto& entry : fields) names << entry.first;
    return names;
}

RequestLog::RequestLog(QString file) : m_file(std::move(file)) {}

int RequestLog::nextSequence() {
    std::lock_guard lock(m_mutex);
    // The first number is 1, and clear() does not start the count again.
    return ++m_sequence;
}

QString RequestLog::lineFor(const LoggedRequest& r) {
    QStringList fields;
    for (const auto& [key, value] : r.fields) {
        const bool secret = key.contains(QLatin1String("password"), Qt::CaseInsensitive);
        fields << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + (secret ? "****" : QUrl::toPercentEncoding(value)));
    }
    for (const FilePart& f : r.files)
        fields << QStringLiteral("%1=<file %2, %3, %4 bytes>")
                      .arg(QString::fromLatin1(QUrl::toPercentEncoding(f.field)),
                           QString::fromLatin1(QUrl::toPercentEncoding(f.fileName)), f.contentType)
                      .arg(f.content.size());
    // The texts go in last and through one arg call, so that a percent escape in them is not taken
    // for a place marker.
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
        .arg(r.sequence)
        .arg(r.status)
        .arg(r.method, r.path, r.login, fields.join(u'&'));
}

void RequestLog::append(LoggedRequest request) {
    std::lock_guard lock(m_mutex);
    if (!m_file.isEmpty()) {
        QDir().mkpath(QFileInfo(m_file).path());
        QFile file(m_file);
        // A file that cannot be opened costs only the line; the request is still kept in memory.
        if (file.open(QIODevice::Append | QIODevice::Text)) file.write(lineFor(request).toUtf8() + '\n');
    }
    // Moved only now, since lineFor reads the request above.
    m_entries.append(std::move(request));
}

QList<LoggedRequest> RequestLog::entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

void RequestLog::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

}  // namespace devserver
