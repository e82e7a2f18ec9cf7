/*
 * Gives the tracing module its file appends, its rules on what text a log may hold, and its name
 * checks. Both append functions convert to UTF-8 and share one retry loop. The log folder and
 * trace level are read from the current context's state at each call, so a change there takes
 * effect at once.
 */
#include "Internal.h"
#include "PlatformLinks.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace modAppTrace::detail {

namespace {
bool appendBytes(const QString& path, const QByteArray& bytes, int retries) {
    // Only a failed open is tried again, without a pause; retries = 100 means up to 101 opens. An
    // incomplete write returns false straight away, since repeating it would put the bytes already
    // written in the log twice.
    for (int attempt = 0; attempt <= retries; ++attempt)
        if (const win::Appended result = links::appendPrivate(path, bytes); result != win::Appended::NotOpened)
            return result == win::Appended::Whole;
    return false;
}
}  // namespace

bool appendToFile(const QString& path, const QString& text, int retries) {
    return appendBytes(path, text.toUtf8(), retries);
}

bool appendLineToFile(const QString& path, const QString& line, int retries) {
    QByteArray bytes = line.toUtf8();  // the conversion leaves room for the line end
    bytes.append("\r\n", 2);
    return appendBytes(path, bytes, retries);
}

QString programFolder() {
    // Qt knows the application's folder only once a QCoreApplication exists; before that the
    // current directory stands in.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString clockTime() { return rt::now().toString(QStringLiteral("HH:mm:ss")); }

void writePossibleErrors(const QString& entry) {
    const QString folder = state().logFolder;
    if (folder.isEmpty()) return;
    appendLineToFile(folder + QStringLiteral("/PossibleErrors.log"), entry);
}

QString failureEntry(const QString& what, qint32 number, const QString& description, qint32 line) {
    return clockTime() + QLatin1Char('\t') + what + kCrLf + QStringLiteral("Error ") + QString::number(number) +
           kCrLf + description + kCrLf + QStringLiteral("At line ") + QString::number(line);
}

bool fileExists(const QString& path) { return QFileInfo(path).isFile(); }

bool documentTextLogged() { return state().traceLevel >= qint32(TRACE_LEVEL::tlHEAVYDEBUG); }

QString loggableEventText(LOG_ENTRY_TYPE eventType, const QString& text) {
    switch (eventType) {
    case LOG_ENTRY_TYPE::letStartHL7SearchRequest:
    case LOG_ENTRY_TYPE::letInsertion:
    case LOG_ENTRY_TYPE::letUploadedSpellingError:
    case LOG_ENTRY_TYPE::letDetectedSpellingError:
        // An empty text stays empty, so the marker appears only where something was really held
        // back.
        return text.isEmpty() || documentTextLogged() ? text : kWithheld;
    default:
        return text;
    }
}

bool isDigits(const QString& text) { return rt::IsDecimalDigits(text); }

bool isLogRoot(const QString& text) {
    // all_of is true for an empty range, hence the separate test. The explicit ranges admit ASCII
    // only: "Mar07_1405" passes, while "../x" fails at its first dot and an accented letter fails
    // too.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
    });
}

QString locationOf(const QString& moduleAndProcedure) {
    return trace::current().projectName() + QLatin1Char('.') + moduleAndProcedure;
}

}  // namespace modAppTrace::detail
