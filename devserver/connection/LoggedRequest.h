#pragma once
// A request as the connection received it: its head's values and its form's fields in the
// order they arrived, with the parts of a multipart body. The request log keeps these, and
// the servlet reads each once from them.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

namespace devserver {

struct FilePart {
    QString field;        // the form-data name
    QString fileName;     // as the client declared it
    QString contentType;
    QByteArray content;   // empty once logged, or while the content is left in the spool
    qsizetype size = 0;   // of the content as it arrived
    // A large part of a spooled body stays there: `spoolBytes` of the file from `spoolOffset`.
    std::shared_ptr<QFile> spool;
    qint64 spoolOffset = 0;
    qint64 spoolBytes = 0;

    qint64 contentBytes() const { return spool ? spoolBytes : content.size(); }
    // The content's first `most` bytes, read from the spool where it lies there.
    QByteArray bytes(qint64 most = std::numeric_limits<qint64>::max()) const;
    // The content in order, a piece of at most a mebibyte at a time where it lies in the spool.
    void readPieces(const std::function<void(QByteArrayView)>& take) const;
};

struct LoggedRequest {
    int sequence = 0;
    QString method;
    QString path;
    QString login;  // from the Basic authorization, empty when none was sent
    QString contentType;
    int requestNumber = -1;  // -1 when the body named none
    QList<std::pair<QString, QString>> fields;  // in arrival order, decoded; none when the login failed
    // The same fields with each value the bytes the client sent, which is what the servlet
    // stores: a value that is no UTF-8 is kept as it came. Dropped from masked entries.
    QList<std::pair<QString, QByteArray>> sentFields;
    QList<FilePart> files;
    int status = 0;  // what the servlet answered (0 for a dropped connection)
    qsizetype fieldsCut = 0;  // fields past the log's bound on an entry, not kept in memory

    QString field(const QString& name) const;  // the first value, empty when absent
    QByteArray bytes(const QString& name) const;  // the first value as sent, empty when absent
    void addField(const QString& name, const QByteArray& sent);
    QStringList fieldNames() const;
    bool hasField(const QString& name) const;
};

}  // namespace devserver
