/*
 * Builds contact-list XML in memory, as UTF-8 bytes that a test can write to a file. A caller
 * fills plain rows, or a set of changes with rows to add and IDs to delete, and passes them to the
 * matching builder. Both builders share one row writer, which escapes the text and takes the
 * element name, since master rows and added rows differ in nothing else.
 */
#pragma once
// Small master and change files for the contact-list tests.
#include <QString>
#include <QStringList>
#include <vector>

namespace contactfiles {

struct Row {
    QString contactID;
    QString lastName;
    // The default lets a test give just an ID and a last name, as in {"1", "A"}.
    QString firstName = QStringLiteral("F");
};

// The ampersand goes first: the other way round, "<" would become "&lt;" and then "&amp;lt;".
inline QString escaped(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;"));
}

inline QString rowXml(const QString& element, const Row& row) {
    return QStringLiteral("  <%1>\n    <contactID>%2</contactID>\n    <lastName>%3</lastName>\n    <firstName>%4</firstName>\n  </%1>\n")
        .arg(element, escaped(row.contactID), escaped(row.lastName), escaped(row.firstName));
}

inline QByteArray master(const std::vector<Row>& rows) {
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<InfoResponse>\n");
    for (const Row& row : rows) xml += rowXml(QStringLiteral("Row"), row);
    return (xml + QStringLiteral("</InfoResponse>\n")).toUtf8();
}

struct Delta {
    std::vector<Row> additions;
    QStringList deletions;
    QString timestamp = QStringLiteral("12/01/2025 08:00:00");
    QString databaseRule = QStringLiteral("{contactID}|{lastName}");
    QString longRule = QStringLiteral("{lastName}, {firstName}");
    QString shortRule = QStringLiteral("{firstName} {lastName}");
};

inline QByteArray delta(const Delta& d) {
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<InfoResponse>\n");
    // An emptied timestamp, long rule or short rule drops its element altogether; the database
    // rule's element is written even when blank.
    if (!d.timestamp.isEmpty()) xml += QStringLiteral("  <timestamp>%1</timestamp>\n").arg(d.timestamp);
    xml += QStringLiteral("  <ccSaveAsTemplate>%1</ccSaveAsTemplate>\n").arg(escaped(d.databaseRule));
    if (!d.longRule.isEmpty()) xml += QStringLiteral("  <ccDisplayLongAsTemplate>%1</ccDisplayLongAsTemplate>\n").arg(escaped(d.longRule));
    if (!d.shortRule.isEmpty()) xml += QStringLiteral("  <ccDisplayShortAsTemplate>%1</ccDisplayShortAsTemplate>\n").arg(escaped(d.shortRule));
    xml += QStringLiteral("  <Additions>\n");
    for (const Row& row : d.additions) xml += rowXml(QStringLiteral("ARow"), row);
    xml += QStringLiteral("  </Additions>\n  <Deletions>\n");
    for (const QString& id : d.deletions)
        xml += QStringLiteral("    <DRow><contactID>%1</contactID></DRow>\n").arg(id);
    return (xml + QStringLiteral("  </Deletions>\n</InfoResponse>\n")).toUtf8();
}

}  // namespace contactfiles
