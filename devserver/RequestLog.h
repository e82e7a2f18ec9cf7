#pragma once
// Every request the servlet received, with its fields in the order they arrived, kept in
// memory for tests and appended to the data folder's request log. Passwords never enter it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <mutex>
#include <utility>

namespace devserver {

struct FilePart {
    QString field;        // the form-data name
    QString fileName;     // as the client declared it
    QString contentType;
    QByteArray content;
};

struct LoggedRequest {
    int sequence = 0;
    QString method;
    QString path;
    QString login;  // from the Basic authorization, empty when none was sent
    QString contentType;
    int requestNumber = -1;  // -1 when the body named none
    QList<std::pair<QString, QString>> fields;  // in arrival order, decoded
    QList<FilePart> files;
    int status = 0;  // what the servlet answered (0 for a dropped connection)

    QString field(const QString& name) const;  // the first value, empty when absent
    QStringList fieldNames() const;
};

class RequestLog {
public:
    // `file` may be empty: then the log is kept in memory only.
    explicit RequestLog(QString file = {});

    int nextSequence();
    void append(LoggedRequest request);
    QList<LoggedRequest> entries() const;
    void clear();

    // One line per request: sequence, status, method, path, login, then the fields
    // percent-encoded in order (a password field shown as "****") and the file parts with
    // their sizes.
    static QString lineFor(const LoggedRequest& request);

private:
    QString m_file;
    mutable std::mutex m_mutex;
    int m_sequence = 0;
    QList<LoggedRequest> m_entries;
};

}  // namespace devserver
