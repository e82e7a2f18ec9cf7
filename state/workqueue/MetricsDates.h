#pragma once
// The dates of the transcription metrics as the two forms and the state object pass them:
// a picker's date as the system's date text, a date text read in a pattern, the looks of
// the labels beside the pickers.
#include <QDateTime>
#include <QString>

namespace forms {
class Control;
class DatePicker;
}  // namespace forms

namespace QNMTState::metricsdates {

// The picker's date as the system's short date text (no time of day).
QString pickerText(const forms::DatePicker& picker);
// A date text in a date picker's pattern, or as the system reads dates when the
// pattern does not fit it; error 13 when it is no date at all.
QDateTime dateOfText(const QString& text, const QString& windowsPattern);
// Today as month, day and year of two, two and four digits, with slashes whatever the locale.
QString todayText();
// Bold and right-aligned, as the labels of the pickers are.
void makePickerLabel(forms::Control& label, const QString& caption);

}  // namespace QNMTState::metricsdates
