/*
 * Chooses the format in which a date, a time or both are shown, and applies it to a picker
 * control. Init stores the configured formats; each getter then takes its own format, else the
 * shared fallback, else a hard-coded one. GetDateCustomFormat picks the getter by GUI type, and
 * ApplyDateFormat puts its result on the control.
 */
#include "clsDateTimeReformatter.h"

#include "shared/enums/HeaderFieldEnums.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QObject>
#include <QVariant>

using modAppTrace::GlobalErrorsLog;
using modAppTrace::GlobalTrace;
using trace::Procedure;

// Empty formats are accepted here and dealt with when a format is asked for. The trace lists date
// and time first, then date, time and fallback, which is not the order of the parameters.
void clsDateTimeReformatter::Init(const QString& sDateFormat, const QString& sDateAndTimeFormat,
                                  const QString& sTimeFormat, const QString& sFallbackFormat) {
    Procedure proc("clsDateTimeReformatter.Init");
    proc.logged([&] {
        m_dateFormat = sDateFormat;
        m_dateAndTimeFormat = sDateAndTimeFormat;
        m_timeFormat = sTimeFormat;
        m_fallbackFormat = sFallbackFormat;
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral("Date formats are ") + m_dateAndTimeFormat + QStringLiteral(" --- ") +
                                       m_dateFormat + QStringLiteral(" --- ") + m_timeFormat + QStringLiteral(" --- ") +
                                       m_fallbackFormat);
    });
}

// With an empty own format and a fallback of "yyyy-MM-dd" the fallback is returned; with both
// empty, hardCoded is. The fallback is shared, so it can stand in for a time as well as a date.
// source is the calling getter's name, under which the choice is traced.
QString clsDateTimeReformatter::formatOrFallback(const QString& own, const QString& hardCoded, const QString& source,
                                                 const QString& hardCodedTrace) {
    Procedure proc(source);
    return proc.logged([&] {
        if (!own.isEmpty()) return own;
        proc.step();
        if (!m_fallbackFormat.isEmpty()) {
            GlobalTrace(proc.source(), QStringLiteral("Format was empty, using fallback format"));
            return m_fallbackFormat;
        }
        GlobalTrace(proc.source(), hardCodedTrace);
        return hardCoded;
    });
}

QString clsDateTimeReformatter::GetDateFormat() {
    return formatOrFallback(m_dateFormat, QStringLiteral("MM/dd/yyyy"), QStringLiteral("clsDateTimeReformatter.GetDateFormat"),
                            QStringLiteral("Format AND Fallback format were empty, using hardcoded value."));
}

QString clsDateTimeReformatter::GetDateAndTimeFormat() {
    const QString hardCoded = QStringLiteral("MM/dd/yyyy HH:mm:ss");
    return formatOrFallback(m_dateAndTimeFormat, hardCoded, QStringLiteral("clsDateTimeReformatter.GetDateAndTimeFormat"),
                            QStringLiteral("Format AND Fallback format were empty, using hardcoded value: ") + hardCoded);
}

QString clsDateTimeReformatter::GetTimeFormat() {
    return formatOrFallback(m_timeFormat, QStringLiteral("HH:mm:ss"), QStringLiteral("clsDateTimeReformatter.GetTimeFormat"),
                            QStringLiteral("Format AND Fallback format were empty, using hardcoded value."));
}

QString clsDateTimeReformatter::GetDateCustomFormat(qint32 eGuiType, bool bForDTPicker) {
    Procedure proc("clsDateTimeReformatter.GetDateCustomFormat");
    QString format;
    proc.logged([&] {
        proc.step();
        switch (GUITYPEID(eGuiType)) {
        case GUITYPEID::gtDate: format = GetDateFormat(); break;
        case GUITYPEID::DateTime: format = GetDateAndTimeFormat(); break;
        case GUITYPEID::gtTime: format = GetTimeFormat(); break;
        default:
            GlobalErrorsLog(proc.source(),
                            QStringLiteral("No format for this guitype: ") + QString::number(eGuiType) +
                                QStringLiteral(" using fallback..."),
                            2, true, true);
            // Taken directly, without the hard-coded step of the getters, so the result is empty
            // if the fallback is.
            format = m_fallbackFormat;
        }
        // For use outside a picker, "hh:mm tt" becomes "hh:mm AMPM"; a picker gets the "tt"
        // unchanged. The replacement is case-sensitive.
        if (!bForDTPicker) format.replace(QStringLiteral("tt"), QStringLiteral("AMPM"));
        GlobalTrace(proc.source(), QStringLiteral("Returning date format: ") + format);
    });
    return format;
}

void clsDateTimeReformatter::ApplyDateFormat(QObject* DTPickerControl, qint32 eGuiType) {
    Procedure proc("clsDateTimeReformatter.ApplyDateFormat");
    proc.logged([&] {
        proc.step();
        // A null control is raised as an error before anything is set.
        if (!DTPickerControl) rt::raise(rt::err::ObjectNotSet);
        // Late bound, as any control that has the two properties will do: one without them is
        // left as far as it was set.
        const auto set = [&](const char* property, const QVariant& value) {
            // Checked first because setProperty on an undeclared name would quietly add a dynamic
            // property to the object, and the missing property would go unnoticed.
            if (DTPickerControl->metaObject()->indexOfProperty(property) < 0) rt::raise(rt::err::NotSupported);
            DTPickerControl->setProperty(property, value);
        };
        set("Format", 3);
        proc.step();
        set("CustomFormat", GetDateCustomFormat(eGuiType, true));
    });
}
