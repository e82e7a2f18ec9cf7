/*
 * Converts the metrics dates between picker values, date texts and QDateTime, and sets the looks
 * of the labels beside the pickers.
 */
#include "MetricsDates.h"

#include "platform/forms/Control.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/WindowsDatePattern.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"

#include <QLabel>

namespace QNMTState::metricsdates {

QString pickerText(const forms::DatePicker& picker) {
    const auto value = picker.Value();
    if (!value) return {};
    return rt::CStr(QDateTime(value->date(), QTime(0, 0)));
}

// The pattern is tried on the trimmed text. An empty pattern, or a text that does not fit it,
// falls through to rt::CDate, which gets the text untrimmed.
QDateTime dateOfText(const QString& text, const QString& windowsPattern) {
    if (!windowsPattern.isEmpty()) {
        const QDateTime read = QDateTime::fromString(text.trimmed(), forms::qtDatePattern(windowsPattern));
        if (read.isValid()) return read;
    }
    return rt::CDate(text);
}

QString todayText() { return rt::now().date().toString(QStringLiteral("MM/dd/yyyy")); }

void makePickerLabel(forms::Control& label, const QString& caption) {
    label.setText(caption);
    auto* widget = label.as<QLabel>();
    QFont bold = widget->font();
    bold.setBold(true);
    widget->setFont(bold);
    widget->setAlignment(Qt::AlignRight | Qt::AlignTop);
}

}  // namespace QNMTState::metricsdates
