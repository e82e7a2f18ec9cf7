#include "recorder/events/clsPlaybackEvent.h"

#include "platform/runtime/Error.h"
#include "recorder/RecorderContext.h"

#include <cmath>

namespace recorder {
namespace {
QString number(double value) {
    if (std::floor(value) == value && std::fabs(value) < 9.0e15) return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}
QString quoted(QString text) { return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }
}  // namespace

QString clsPlaybackEvent::WriteObjectToScriptFile() const {
    const QStringList fields{number(EventType),  number(ProcedureID), number(TimeFromStart), number(message),
                             number(hWnd),       number(ParamL),      number(ParamH),        number(RangeStart),
                             number(RangeEnd),   quoted(m_macroCallString), quoted(m_foreGroundWindow)};
    return fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

void clsPlaybackEvent::ReadObjectFromScriptFile(ScriptReader& file) {
    trace::Procedure proc(context(), QStringLiteral("clsPlaybackEvent.ReadObjectFromScriptFile"));
    originally(proc, [&] {
        proc.step();
        EventType = qint32(file.nextNumber());
        ProcedureID = qint32(file.nextNumber());
        TimeFromStart = file.nextNumber();
        message = qint16(file.nextNumber());
        hWnd = qint32(file.nextNumber());
        ParamL = qint32(file.nextNumber());
        ParamH = qint32(file.nextNumber());
        RangeStart = qint32(file.nextNumber());
        RangeEnd = qint32(file.nextNumber());
        m_macroCallString = file.nextItem();
        m_foreGroundWindow = file.nextItem();
    });
}

void clsPlaybackEvent::setMacroCallString(const QString& value) {
    m_macroCallString = value;
    trace(QStringLiteral("clsPlaybackEvent.MacroCallString"), value);
}

void clsPlaybackEvent::setForeGroundWindow(const QString& value) {
    m_foreGroundWindow = value;
    trace(QStringLiteral("clsPlaybackEvent.ForeGroundWindow"), QStringLiteral("Assigning ForeGroundWindow Property: ") + value);
}

bool ScriptReader::atEnd() const {
    for (qsizetype i = m_at; i < m_text.size(); ++i)
        if (!m_text[i].isSpace()) return false;
    return true;
}

QString ScriptReader::nextItem() {
    while (m_at < m_text.size() && (m_text[m_at] == QLatin1Char(' ') || m_text[m_at] == QLatin1Char('\r') ||
                                    m_text[m_at] == QLatin1Char('\n')))
        ++m_at;
    if (m_at >= m_text.size()) rt::raise(rt::err::InputPastEndOfFile);
    QString item;
    if (m_text[m_at] == QLatin1Char('"')) {
        for (++m_at;; ++m_at) {
            if (m_at >= m_text.size()) break;
            if (m_text[m_at] == QLatin1Char('"')) {
                if (m_at + 1 < m_text.size() && m_text[m_at + 1] == QLatin1Char('"')) {
                    item += QLatin1Char('"');
                    ++m_at;
                    continue;
                }
                ++m_at;
                break;
            }
            item += m_text[m_at];
        }
    } else {
        while (m_at < m_text.size() && m_text[m_at] != QLatin1Char(',') && m_text[m_at] != QLatin1Char('\r') &&
               m_text[m_at] != QLatin1Char('\n'))
            item += m_text[m_at++];
        item = item.trimmed();
    }
    if (m_at < m_text.size() && m_text[m_at] == QLatin1Char(',')) ++m_at;
    return item;
}

double ScriptReader::nextNumber() {
    const QString item = nextItem();
    bool ok = false;
    const double value = item.toDouble(&ok);  // "." whatever the locale
    if (!ok) rt::raise(rt::err::TypeMismatch);
    return value;
}

}  // namespace recorder
