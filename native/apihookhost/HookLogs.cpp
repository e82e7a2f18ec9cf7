#include "HookLogs.h"

#include "platform/runtime/Clock.h"
#include "platform/win/Machine.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Timers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace ApiHookHost {
namespace {

const QString kComponent = QStringLiteral("ApiHookHost");

bool append(const QString& path, const QString& text) {
    QFile file(path);
    return !path.isEmpty() && win::openPrivate(file, QIODevice::WriteOnly | QIODevice::Append) &&
           file.write(text.toUtf8()) >= 0;
}

QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

QString element(const QString& name, const QString& value) {
    const QString indent(9, QLatin1Char(' '));
    return value.isEmpty() ? indent + QLatin1Char('<') + name + QStringLiteral("/>\n")
                           : indent + QLatin1Char('<') + name + QLatin1Char('>') + xmlEscaped(value) + QStringLiteral("</") +
                                 name + QStringLiteral(">\n");
}

}  // namespace

void LogProductivityEvent(const QString& path, qint32 eventType, const QString& text) {
    const QString line = QString::number(qint32(win::GetTickCount())) + QLatin1Char('\t') + QString::number(eventType) +
                         QLatin1Char('\t') + text + QStringLiteral("\r\n");
    if (!append(path, line))
        win::OutputDebugString(QStringLiteral("LogProductivityEvent>>> Unable to open productivity log: ") + path);
}

void GlobalTrace(const QString& path, const QString& place, const QString& message) {
    const QString line = rt::now().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("\tApiHookHost.Dll.") + place +
                         QLatin1Char('\t') + message + QLatin1Char('\n');
    if (!append(path, line)) {
        win::OutputDebugString(QStringLiteral("ApiHookHost.GlobalTrace>>> Unable to open log: ") + path);
        return;
    }
    win::OutputDebugString(line);
}

void LibraryTrace::setLogRoot(const QString& logRoot) { setUp(kComponent, logRoot); }

void LibraryTrace::setLogPath(const QString& logPath) {
    m_logPath = logPath;
    m_logPathGiven = true;
    if (m_setUp) setUp(m_component, m_logRoot);
}

void LibraryTrace::setUp(const QString& component, const QString& logRoot) {
    m_component = component;
    if (m_appFolder.isEmpty()) m_appFolder = QCoreApplication::applicationDirPath();
    m_logRoot = logRoot;
    if (m_logRoot.isEmpty()) {
        QFile current(QDir(m_appFolder).filePath(QStringLiteral("CurrentLogRoot.txt")));
        if (current.open(QIODevice::ReadOnly | QIODevice::Text))
            m_logRoot = QString::fromUtf8(current.readLine()).trimmed();
    }
    if (m_logRoot.isEmpty()) m_logRoot = component;
    const QString logFolder = m_logPathGiven ? m_logPath : QDir(m_appFolder).filePath(QStringLiteral("Logs"));
    m_detailFile = QDir(logFolder).filePath(m_logRoot + QStringLiteral(".Log"));
    m_summaryFile = QDir(logFolder).filePath(m_logRoot + QStringLiteral("Summary.Log"));
    m_errorsFile = QDir(QDir(m_appFolder).filePath(QStringLiteral("Errors"))).filePath(m_logRoot + QStringLiteral("Errors.log"));
    m_setUp = true;
}

QString LibraryTrace::line(const QString& place, const QString& message) const {
    const QDateTime now = rt::now();
    return now.toString(QStringLiteral("MM/dd/yy HH:mm:ss")) + QLatin1Char('\t') + kComponent + QLatin1Char('\t') + place +
           QStringLiteral(": ") + message;
}

void LibraryTrace::trace(const QString& place, const QString& message) const {
    const QString text = line(place, message);
    win::OutputDebugString(text);
    if (m_setUp) append(m_detailFile, text + QLatin1Char('\n'));
}

void LibraryTrace::error(const QString& place, const QString& message) const {
    if (!m_setUp) return;
    const QString text = line(place, message);
    win::OutputDebugString(text);
    append(m_summaryFile, text + QLatin1Char('\n'));
    append(m_detailFile, text + QLatin1Char('\n'));
    const qsizetype dot = place.indexOf(QLatin1Char('.'));
    const QString record = QStringLiteral("    <error>\n") +
                           element(QStringLiteral("firstOccurrence"), rt::now().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"))) +
                           element(QStringLiteral("severity"), QStringLiteral("2")) +
                           element(QStringLiteral("displayedToUser"), QStringLiteral("N")) +
                           element(QStringLiteral("errorNumber"), QString()) +
                           element(QStringLiteral("errorDescription"), message) +
                           element(QStringLiteral("component"), m_component) +
                           element(QStringLiteral("module"), dot < 0 ? QString() : place.left(dot)) +
                           element(QStringLiteral("member"), dot < 0 ? QString() : place.mid(dot + 1)) +
                           element(QStringLiteral("lineNumber"), QString()) + element(QStringLiteral("count"), QStringLiteral("1")) +
                           QStringLiteral("    </error>\n");
    append(m_errorsFile, record);
}

}  // namespace ApiHookHost
