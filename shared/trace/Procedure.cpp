#include "Procedure.h"

#include "FullDisk.h"
#include "modAppTrace.h"

#include <QMutex>
#include <QSet>

#include <unistd.h>

namespace trace {
namespace {
thread_local int t_reportingDepth = 0;

// The failure of a part of tracing or error logging, where the trace cannot take it.
void reportToStandardError(const QString& location, const rt::Error& error, qint32 line) {
    static QMutex mutex;
    static QSet<QString> written;
    const QString key = location + QLatin1Char('#') + QString::number(error.number());
    {
        QMutexLocker lock(&mutex);
        if (written.contains(key)) return;
        written.insert(key);
    }
    QString text = topLevelErrorText(error.number(), error.description(), location, line);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    const QByteArray bytes = (QStringLiteral("Error while tracing: ") + text + QLatin1Char('\n')).toLocal8Bit();
    (void)!::write(STDERR_FILENO, bytes.constData(), size_t(bytes.size()));
}
}  // namespace

ReportingScope::ReportingScope() { ++t_reportingDepth; }
ReportingScope::~ReportingScope() { --t_reportingDepth; }
bool ReportingScope::active() { return t_reportingDepth > 0; }

QString Procedure::location() const {
    return (m_project ? QString::fromLatin1(m_project) : current().projectName()) + QLatin1Char('.') + m_source;
}

void Procedure::reraise() const {
    rt::Error e = rt::currentAsError();
    e.setDescription(e.description() + QStringLiteral("\r\nRaised at line ") + QString::number(m_line) +
                     QStringLiteral(" in ") + location());
    throw e;
}

QString topLevelErrorText(qint32 number, const QString& description, const QString& location, qint32 line) {
    return QStringLiteral("Error ") + QString::number(number) + QStringLiteral(": ") + description +
           QStringLiteral("\r\nin ") + location + QStringLiteral(".\r\nThe error occured at line: ") +
           QString::number(line);
}

QString Procedure::topLevelText(const rt::Error& error) const {
    return topLevelErrorText(error.number(), error.description(), location(), m_line);
}

QString Procedure::topLevelText() const { return topLevelText(rt::currentAsError()); }

void Procedure::reportToUser() const {
    if (ReportingScope::active()) return reportToStandardError(location(), rt::currentAsError(), m_line);
    QString text = topLevelText();
    if (modDiskUtils::TellWhenDiskFull(rt::currentAsError(), m_source, text)) return;
    modAppTrace::ErrMsgBox(text, 0, QString(), true);
}

void Procedure::reportToLog(qint32 severity) const {
    if (ReportingScope::active()) return reportToStandardError(location(), rt::currentAsError(), m_line);
    modAppTrace::GlobalErrorsLog(m_source, topLevelText(), severity, true, true);
}

}  // namespace trace
