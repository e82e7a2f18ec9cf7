#pragma once
// Dates as the runtime's rule keeps them: a day-number double (whole days since
// 30 December 1899, the fraction the time of day) and texts read and written with the
// en_US rules ("3/7/2011 9:05:03 AM", "Mon Mar 07 09:05:03 2011", "2011-03-07 09:05").
// Dates are local QDateTime values; arithmetic works on the calendar date and clock time.
#include <QDateTime>
#include <QString>
#include <optional>

namespace rt {

// The date a text stands for, or nothing; a text without a date gives 30 December 1899
// with its time, a text without a time gives midnight.
std::optional<QDateTime> parseDate(const QString& text);
bool IsDate(const QString& text);

QDateTime CDate(const QString& text);  // error 13 when it is not a date
QDateTime CDate(double dayNumber);      // error 6 outside years 100 to 9999
double CDbl(const QDateTime& date);     // the day-number double
QString CStr(const QDateTime& date);    // the general date text

QDateTime DateSerial(int year, int month, int day);  // months and days beyond range carry over
QDateTime TimeSerial(int hour, int minute, int second);
QDateTime DateValue(const QString& text);  // the date part only; error 13 when not a date
QDateTime TimeValue(const QString& text);  // the time part on 30 December 1899
QDateTime Now();

// Intervals: "yyyy" years, "q" quarters, "m" months, "y"/"d"/"w" days (DateAdd: "w" days),
// "ww" weeks, "h" hours, "n" minutes, "s" seconds (any case); others raise error 5.
QDateTime DateAdd(const QString& interval, double number, const QDateTime& date);
// Counts the interval's boundaries crossed from first to second (negative when second is earlier).
qint64 DateDiff(const QString& interval, const QDateTime& first, const QDateTime& second);

// 1 for Sunday .. 7 for Saturday, counted from firstDayOfWeek (1 = Sunday .. 7 = Saturday).
int Weekday(const QDateTime& date, int firstDayOfWeek = 1);

}  // namespace rt
