#include "SessionErrors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>

namespace testsupport {
namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files below the application folder whose name ends so, oldest first.
QStringList filesNamed(const QString& appFolder, const QString& pattern) {
    QFileInfoList found;
    QDirIterator files(appFolder, {pattern}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) found << QFileInfo(files.next());
    std::stable_sort(found.begin(), found.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    QStringList paths;
    for (const QFileInfo& file : found) paths << file.filePath();
    return paths;
}

// An entry of the log at `path`, with only its description known yet.
LoggedError entryIn(const QString& path, const QString& description = {}) {
    LoggedError entry;
    entry.file = QFileInfo(path).fileName();
    entry.description = description;
    return entry;
}

// The root of an errors log is never closed: it is closed here, as the uploader's server does.
void readErrorsLog(const QString& path, std::vector<LoggedError>& into) {
    QXmlStreamReader xml(contentOf(path) + "</Errors>");
    LoggedError entry;
    QString child;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == QLatin1String("error")) entry = entryIn(path);
            child = xml.name().toString();
            break;
        case QXmlStreamReader::Characters: {
            const QString text = xml.text().toString();
            if (child == QLatin1String("severity")) entry.severity = text.toInt();
            else if (child == QLatin1String("displayedToUser")) entry.displayed = text == QLatin1String("Y");
            else if (child == QLatin1String("errorNumber")) entry.number += text;
            else if (child == QLatin1String("errorDescription")) entry.description += text;
            else if (child == QLatin1String("component")) entry.component += text;
            else if (child == QLatin1String("module")) entry.module += text;
            else if (child == QLatin1String("member")) entry.member += text;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (xml.name() == QLatin1String("error")) into.push_back(entry);
            child.clear();
            break;
        default: break;
        }
    }
    if (xml.hasError())
        into.push_back(entryIn(path, QStringLiteral("the errors log does not read as XML: ") + xml.errorString()));
}

// The error writers' own failures: the entries of "PossibleErrors.log" that are no box's
// record ("Msgbox in", "MSGBOX:", "User clicked:" are the wrapper's, written for every box).
void readOwnFailures(const QString& path, std::vector<LoggedError>& into) {
    // An entry begins with its time, with or without the date before it.
    static const QString stamp = QStringLiteral("^(\\d\\d-\\d\\d-\\d\\d )?\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?\\t");
    static const QRegularExpression entryStart(stamp), boxRecord(stamp + QStringLiteral("(Msgbox in |MSGBOX:|User clicked:)"));
    QString entry;
    const auto close = [&] {
        if (!entry.isEmpty() && !boxRecord.match(entry).hasMatch())
            into.push_back(entryIn(path, entry.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral(" / "))));
        entry.clear();
    };
    for (const QString& line : QString::fromUtf8(contentOf(path)).split(QLatin1Char('\n'))) {
        if (entryStart.match(line).hasMatch()) close();
        if (!entry.isEmpty() || entryStart.match(line).hasMatch()) entry += line.trimmed() + QStringLiteral("\r\n");
    }
    close();
}

// The failures a trace routine writes straight to the summary log, for want of a log of its own:
// "<source>", a tab and the standard error text, never behind a time stamp as every entry the
// summary writer makes is.
void readSummaryFailures(const QString& path, std::vector<LoggedError>& into) {
    static const QRegularExpression failureStart(QStringLiteral("^[^\\s]+\tError -?\\d+: "));
    static const QString lastLine = QStringLiteral("The error occured at line:");
    QString entry;
    for (const QString& line : QString::fromUtf8(contentOf(path)).split(QLatin1Char('\n'))) {
        if (entry.isEmpty() && !failureStart.match(line).hasMatch()) continue;
        entry += (entry.isEmpty() ? QString() : QStringLiteral(" / ")) + line.trimmed();
        if (line.startsWith(lastLine)) {
            into.push_back(entryIn(path, entry));
            entry.clear();
        }
    }
    if (!entry.isEmpty()) into.push_back(entryIn(path, entry));
}

}  // namespace

QString LoggedError::told() const {
    return QStringLiteral("%1: severity %2, %3.%4.%5 error %6: %7")
        .arg(file)
        .arg(severity)
        .arg(component, module, member, number, description);
}

std::vector<LoggedError> sessionErrors(const QString& appFolder) {
    std::vector<LoggedError> logged;
    for (const QString& path : filesNamed(appFolder, QStringLiteral("*Errors.log")))
        if (QFileInfo(path).fileName() != QLatin1String("PossibleErrors.log")) readErrorsLog(path, logged);
    for (const QString& path : filesNamed(appFolder, QStringLiteral("PossibleErrors.log"))) readOwnFailures(path, logged);
    for (const QString& path : filesNamed(appFolder, QStringLiteral("*Summary.log"))) readSummaryFailures(path, logged);
    return logged;
}

QStringList unexpectedErrors(const std::vector<LoggedError>& logged, const std::vector<ExpectedError>& expected) {
    QStringList unexpected;
    for (const LoggedError& entry : logged)
        if (!entry.isNotice() && !entry.isBoxShown() && std::none_of(expected.begin(), expected.end(), [&](const ExpectedError& e) {
                return e.severity == entry.severity && (e.member.isEmpty() || e.member == entry.member) &&
                       e.description.match(entry.description).hasMatch();
            }))
            unexpected << entry.told();
    return unexpected;
}

QString unplantedErrors(const QString& appFolder, const std::vector<ExpectedError>& expected) {
    const QStringList unexpected = unexpectedErrors(sessionErrors(appFolder), expected);
    return unexpected.isEmpty() ? QString() : QStringLiteral("an error the road never planted:\n") + unexpected.join(QLatin1Char('\n'));
}

}  // namespace testsupport
