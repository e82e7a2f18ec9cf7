#pragma once
// What a road reads of the servlet's data folder: the files it keeps of a dictation, its
// locks, its journal of uploads and its request log.
#include "RoadReadings.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <algorithm>

namespace roads {

class ServletReadings {
public:
    virtual ~ServletReadings() = default;
    // The servlet's data folder.
    virtual QString data() const = 0;

    QString uploadsOf(const QString& id) const { return data() + QStringLiteral("/uploads/") + id; }
    // A file the servlet keeps of a dictation in its queue ("status.txt", "qaGrades.xml").
    QString queueFile(const QString& id, const QString& name) const {
        return data() + QStringLiteral("/queue/") + id + QLatin1Char('/') + name;
    }
    // What the servlet holds a dictation as ("CheckedOut", "CheckedIn", "Pending").
    QString status(const QString& id) const { return QString::fromUtf8(readAll(queueFile(id, QStringLiteral("status.txt")))); }
    // The login a dictation is locked to at the servlet; empty when it is free.
    QString lockOf(const QString& id) const {
        return QString::fromUtf8(readAll(data() + QStringLiteral("/locks/") + id + QStringLiteral(".lock"))).trimmed();
    }
    QStringList uploadedRtf(const QString& id) const {
        return QDir(uploadsOf(id)).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    }
    // How often the servlet stored the dictation's document, by its journal of uploads: its
    // folder keeps the latest copy alone.
    qsizetype rtfUploadsStored(const QString& id) const {
        const QByteArray part = "Local_" + id.toLatin1() + ".rtf\t";
        const QList<QByteArray> lines = readAll(data() + QStringLiteral("/received/") + id + QStringLiteral(".tsv")).split('\n');
        return std::count_if(lines.begin(), lines.end(), [&](const QByteArray& line) { return line.startsWith(part); });
    }
    // The fields of the requests of one number about one dictation, as the servlet's request
    // log keeps them, oldest first. A request is logged once answered, after the files it
    // changes are written: a road waits on the log before it reads a request there.
    QList<QUrlQuery> loggedRequests(int number, const QString& id) const {
        QList<QUrlQuery> found;
        for (const QUrlQuery& fields : loggedRequests())
            if (fields.queryItemValue(QStringLiteral("request")) == QString::number(number) &&
                fields.queryItemValue(QStringLiteral("utteranceID")) == id)
                found << fields;
        return found;
    }
    // The fields of every request the servlet's log keeps, oldest first.
    QList<QUrlQuery> loggedRequests() const {
        QList<QUrlQuery> logged;
        for (const QByteArray& line : readAll(data() + QStringLiteral("/log/requests.log")).split('\n'))
            if (!line.isEmpty()) logged << QUrlQuery(QString::fromLatin1(line.split('\t').value(5)));
        return logged;
    }
    // The last of them (no fields when there is none).
    QUrlQuery lastLoggedRequest(int number, const QString& id) const {
        const QList<QUrlQuery> logged = loggedRequests(number, id);
        return logged.isEmpty() ? QUrlQuery() : logged.last();
    }
};

}  // namespace roads
