#include "Procedure.h"

#include "modAppTrace.h"

namespace trace {

Procedure::Procedure(QString moduleAndName, std::source_location where)
    : m_source(std::move(moduleAndName)), m_line(qint32(where.line())) {}

Procedure::Procedure(Context& component, QString moduleAndName, std::source_location where)
    : Procedure(std::move(moduleAndName), where) {
    m_scope.emplace(component);
}

QString Procedure::location() const { return current().projectName() + QLatin1Char('.') + m_source; }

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
    QString text = topLevelText();
    modAppTrace::ErrMsgBox(text, 0, QString(), true);
}

void Procedure::reportToLog(qint32 severity) const {
    modAppTrace::GlobalErrorsLog(m_source, topLevelText(), severity, true, true);
}

}  // namespace trace
