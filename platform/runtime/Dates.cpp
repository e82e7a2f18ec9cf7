/*
 * Converts between texts, day numbers and dates, and does the date arithmetic. Texts pass through
 * parseDate, whose empty result CDate turns into an error; DateValue and TimeValue each keep one
 * half of what CDate returns. Arithmetic treats the calendar day and the time of day separately,
 * and differences compare whole units counted on a common scale. DateSerial, TimeSerial and
 * DateAdd send their results through checked, so no date outside the years 100 to 9999 leaves
 * them.
 */
#include "Dates.h"

#include "Clock.h"
#include "DateText.h"
#include "Error.h"
#include "Format.h"
#include "Rounding.h"

#include <cmath>

namespace rt {
namespace {

constexpr qint64 msPerDay = 86400000;
constexpr double firstDayNumber = -657434.0;  // 1 January 100
constexpr double lastDayNumber = 2958466.0;   // 1 January 10000

// Rounds down where C++ division rounds toward zero: -1 / 7 is 0, but this gives -1. Times and
// days before the starting point rely on it.
qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
bool inRange(const QDate& date) { return date.isValid() && date.year() >= 100 && date.year() <= 9999; }

// The date and time that lie a number of milliseconds from midnight of a calendar day,
// counted on the calendar so that clock changes do not shift them.
QDateTime fromDayAndMs(QDate day, qint64 ms) {
    // A negative offset falls on an earlier day: -1000 ms gives day -1 and 86399000 ms, which is
    // 23:59:59.
    const qint64 days = floorDiv(ms, msPerDay);
    return QDateTime(day.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms - days * msPerDay)));
}

qint64 dayIndex(const QDateTime& date) { return dayZero().daysTo(date.date()); }
qint64 secondsIndex(const QDateTime& date) { return dayIndex(date) * 86400 + date.time().msecsSinceStartOfDay() / 1000; }
// Months count from 0 within a year, so each year starts at a multiple of 12 and dividing by 3
// gives whole quarters.
qint64 monthIndex(const QDateTime& date) { return qint64(date.date().year()) * 12 + date.date().month() - 1; }
// Counts Sundays: every Sunday starts the next week.
qint64 weekIndex(const QDateTime& date) { return floorDiv(dayIndex(date) - (Weekday(date) - 1), 7); }

// Returns the key in lower case, so the comparisons in DateAdd and DateDiff can be exact and their
// last return is reached only by known intervals.
QString intervalOf(const QString& interval) {
    const QString key = interval.toLower();
    static const QStringList known{"yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s"};
    if (!known.contains(key)) raise(err::InvalidProcedureCall);
    return key;
}

QDateTime checked(const QDateTime& date) {
    if (!inRange(date.date())) raise(err::InvalidProcedureCall);
    return date;
}

}  // namespace

std::optional<QDateTime> parseDate(const QString& text) {
    const std::optional<DateTextParts> parts = readDateText(text, now().date().year());
    if (!parts) return std::nullopt;
    const QDate day = parts->date.value_or(dayZero());
    // Years of three or four digits are taken literally, so "1/1/0050" is readable but too early
    // to be a date.
    if (!inRange(day)) return std::nullopt;
    return QDateTime(day, parts->time.value_or(QTime(0, 0)));
}

bool IsDate(const QString& text) { return parseDate(text).has_value(); }

QDateTime CDate(const QString& text) {
    const std::optional<QDateTime> date = parseDate(text);
    if (!date) raise(err::TypeMismatch);
    return *date;
}

QDateTime CDate(double dayNumber) {
    // The fraction counts forward within the day even below zero: -657434.5 is noon on 1 January
    // 100. The lower limit therefore lies one day further down, and the upper one is itself
    // excluded.
    if (!std::isfinite(dayNumber) || dayNumber <= firstDayNumber - 1 || dayNumber >= lastDayNumber) raise(err::Overflow);
    const double whole = std::trunc(dayNumber);
    // Uses the size of the fraction, so -1.25 is 29 December 1899 at 6:00. A fraction that rounds
    // up to a full day is held at the last millisecond instead of reaching 24:00.
    const qint64 ms = qMin(qint64(std::llround(std::fabs(dayNumber - whole) * msPerDay)), msPerDay - 1);
    return QDateTime(dayZero().addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

double CDbl(const QDateTime& date) {
    const double days = double(dayIndex(date));
    const double time = date.time().msecsSinceStartOfDay() / double(msPerDay);
    // Mirrors CDate: before day zero the time is subtracted, so day -1 at 6:00 gives -1.25.
    return days >= 0 ? days + time : days - time;
}

QString CStr(const QDateTime& date) { return Format(date); }

QDateTime DateSerial(int year, int month, int day) {
    if (year >= 0 && year < 30) year += 2000;
    else if (year >= 30 && year < 100) year += 1900;
    const qint64 months = qint64(year) * 12 + month - 1;
    // Rounds down for negative counts too. DateSerial(2011, 14, 1) has 24145 months, which is year
    // 2012 with 1 left over, hence February.
    const qint64 y = months >= 0 ? months / 12 : (months - 11) / 12;
    const QDate first(int(y), int(months - y * 12) + 1, 1);
    // The month must be in range by itself, before the day is applied.
    if (!inRange(first)) raise(err::InvalidProcedureCall);
    // Day 1 adds nothing, and day 0 is the last day of the month before.
    return checked(QDateTime(first.addDays(qint64(day) - 1), QTime(0, 0)));
}

QDateTime TimeSerial(int hour, int minute, int second) {
    // Widened to 64 bits before multiplying. Hours past 24 move the date, so TimeSerial(25, 0, 0)
    // is 1:00 on 31 December 1899.
    return checked(fromDayAndMs(dayZero(), (qint64(hour) * 3600 + qint64(minute) * 60 + second) * 1000));
}

QDateTime DateValue(const QString& text) { return QDateTime(CDate(text).date(), QTime(0, 0)); }

QDateTime TimeValue(const QString& text) { return QDateTime(dayZero(), CDate(text).time()); }

QDateTime Now() { return now(); }

QDateTime DateAdd(const QString& interval, double number, const QDateTime& date) {
    const QString key = intervalOf(interval);
    const double rounded = roundHalfEven(number);
    // With this limit n * 7 * msPerDay stays near 6e17 and fits in 64 bits.
    if (std::fabs(rounded) > 1e9) raise(err::InvalidProcedureCall);
    const qint64 n = qint64(rounded);
    const QDate day = date.date();
    const qint64 ms = date.time().msecsSinceStartOfDay();
    if (key == "yyyy") return checked(QDateTime(day.addYears(int(n)), date.time()));
    if (key == "q") return checked(QDateTime(day.addMonths(int(n * 3)), date.time()));
    // addMonths falls back to the last day of a shorter month, so 31 January plus one month is the
    // end of February.
    if (key == "m") return checked(QDateTime(day.addMonths(int(n)), date.time()));
    if (key == "ww") return checked(fromDayAndMs(day, ms + n * 7 * msPerDay));
    if (key == "h") return checked(fromDayAndMs(day, ms + n * 3600000));
    if (key == "n") return checked(fromDayAndMs(day, ms + n * 60000));
    if (key == "s") return checked(fromDayAndMs(day, ms + n * 1000));
    return checked(fromDayAndMs(day, ms + n * msPerDay));  // "y", "d", "w"
}

qint64 DateDiff(const QString& interval, const QDateTime& first, const QDateTime& second) {
    const QString key = intervalOf(interval);
    if (key == "yyyy") return second.date().year() - first.date().year();
    if (key == "q") return monthIndex(second) / 3 - monthIndex(first) / 3;
    if (key == "m") return monthIndex(second) - monthIndex(first);
    // Counts full seven-day spans, unlike "ww": from a Saturday to the next day this gives 0 and
    // "ww" gives 1.
    if (key == "w") return (dayIndex(second) - dayIndex(first)) / 7;
    if (key == "ww") return weekIndex(second) - weekIndex(first);
    // Seconds before day zero are negative; rounding toward zero would merge the hours on either
    // side of it.
    if (key == "h") return floorDiv(secondsIndex(second), 3600) - floorDiv(secondsIndex(first), 3600);
    if (key == "n") return floorDiv(secondsIndex(second), 60) - floorDiv(secondsIndex(first), 60);
    if (key == "s") return secondsIndex(second) - secondsIndex(first);
    return dayIndex(second) - dayIndex(first);  // "y", "d"
}

int Weekday(const QDateTime& date, int firstDayOfWeek) {
    if (firstDayOfWeek == 0) firstDayOfWeek = 1;  // the system's first day: Sunday in en_US
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7) raise(err::InvalidProcedureCall);
    const int sundayBased = date.date().dayOfWeek() % 7 + 1;
    // Adding 7 keeps the remainder from going negative: with Monday (2) first, Sunday gives (1 - 2
    // + 7) % 7 + 1 = 7.
    return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
}

}  // namespace rt
