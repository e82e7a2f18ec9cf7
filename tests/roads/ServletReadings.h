#pragma once
// What a road reads of the servlet's data folder: the files it keeps of a dictation, its
// locks, its journal of uploads and its request log, whose lines are waited for.
#include "RoadReadings.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <algorithm>
#include <functional>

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
    // The servlet logs a request as it answers it, after the files it changed: a road
    // reads what a step of the program asked for by waiting on its line here, never by another
    // file the same request wrote, nor by one look.
    static constexpr int kLoggedWithinMs = 30000;

    // Which of the logged requests a reading keeps (all, when empty).
    using Kept = std::function<bool(const QUrlQuery&)>;
    // The source-control requests (201) of those operations: "1" a check-out, "2" a check-in,
    // "3" a release, "4" a pended check-in, "5" a load's notice.
    static Kept withOperation(const QStringList& operations) {
        return [operations](const QUrlQuery& request) { return operations.contains(request.queryItemValue(QStringLiteral("operation"))); };
    }
    // The check-ins, plain or pended.
    static Kept checkIn() { return withOperation({QStringLiteral("2"), QStringLiteral("4")}); }
    // Their operations, in order.
    static QStringList operationsOf(const QList<QUrlQuery>& requests) {
        QStringList operations;
        for (const QUrlQuery& request : requests) operations << request.queryItemValue(QStringLiteral("operation"));
        return operations;
    }

    // The fields of the requests of one number about one dictation (none: `id` empty) that the
    // servlet logged and `kept` keeps, oldest first, once there are at least `count`; what the
    // log holds of them when the wait ran out.
    QList<QUrlQuery> logged(int number, const QString& id, qsizetype count = 1, const Kept& kept = {},
                            int ms = kLoggedWithinMs) const {
        QList<QUrlQuery> found;
        waitFor([&] { return (found = loggedSoFar(number, id, kept)).size() >= count; }, ms);
        return found;
    }
    // What the log holds of them now: for a request that must not have come, a count taken
    // before a step, or the condition of a wait.
    QList<QUrlQuery> loggedSoFar(int number, const QString& id, const Kept& kept = {}) const {
        QList<QUrlQuery> found;
        for (const QUrlQuery& fields : loggedSoFar())
            if (fields.queryItemValue(QStringLiteral("request")) == QString::number(number) &&
                fields.queryItemValue(QStringLiteral("utteranceID")) == id && (!kept || kept(fields)))
                found << fields;
        return found;
    }
    // The last of them (no fields when there is none).
    QUrlQuery lastLoggedSoFar(int number, const QString& id) const {
        const QList<QUrlQuery> found = loggedSoFar(number, id);
        return found.isEmpty() ? QUrlQuery() : found.last();
    }
    // The fields of every request the log holds, oldest first.
    QList<QUrlQuery> loggedSoFar() const {
        QList<QUrlQuery> found;
        for (const LogLine& line : logLines()) found << line.fields;
        return found;
    }
    // The statuses the servlet answered the requests of one number with, oldest first.
    QList<int> answersSoFar(int number) const {
        QList<int> statuses;
        for (const LogLine& line : logLines())
            if (line.fields.queryItemValue(QStringLiteral("request")) == QString::number(number)) statuses << line.status;
        return statuses;
    }

private:
    struct LogLine {
        int status;
        QUrlQuery fields;
    };
    // The log's lines, each its number, status, method, path, login and fields between tabs.
    QList<LogLine> logLines() const {
        QList<LogLine> lines;
        for (const QByteArray& line : readAll(data() + QStringLiteral("/log/requests.log")).split('\n')) {
            const QList<QByteArray> parts = line.split('\t');
            if (!line.isEmpty()) lines << LogLine{parts.value(1).toInt(), QUrlQuery(QString::fromLatin1(parts.value(5)))};
        }
        return lines;
    }
};

}  // namespace roads
