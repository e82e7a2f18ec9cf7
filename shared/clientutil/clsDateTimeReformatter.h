#pragma once
// The institution's date and time display formats, handed out by a header field's
// control type with fallbacks when a format is missing.
#include <QString>
#include <QtGlobal>

class QObject;

class clsDateTimeReformatter {
public:
    void Init(const QString& sDateFormat, const QString& sDateAndTimeFormat, const QString& sTimeFormat,
              const QString& sFallbackFormat);
    // Shows the format of the GUI type on a date-time editing control.
    void ApplyDateFormat(QObject* DTPickerControl, qint32 eGuiType);
    // In the picker's syntax for a control; for value formatting "tt" becomes "AMPM".
    QString GetDateCustomFormat(qint32 eGuiType, bool bForDTPicker);

private:
    QString GetDateFormat();
    QString GetDateAndTimeFormat();
    QString GetTimeFormat();
    QString formatOrFallback(const QString& own, const QString& hardCoded, const QString& source,
                             const QString& hardCodedTrace);

    QString m_dateFormat, m_dateAndTimeFormat, m_timeFormat, m_fallbackFormat;
};
