#pragma once
// Reading date texts and the en_US names of months and days, shared by the conversions
// and Format. Internal to the runtime library.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace rt {

struct DateTextParts {
    std::optional<QDate> date;  // absent when the text holds only a time
    std::optional<QTime> time;  // absent when the text holds only a date
};

// Month-day-year order first, then day-month-year when that fails, year first when the
// first number has three or four digits; month and day names in full or three letters;
// "h:mm[:ss]" with an optional AM/PM. Two-digit years below 30 are 20xx. Fractions of a
// second, unknown words and stray characters make the text unreadable.
std::optional<DateTextParts> readDateText(const QString& text, int currentYear);

// 30 December 1899, day 0 of the day numbers and the date of a time without one.
const QDate& dayZero();

QString monthName(int month, bool abbreviated);  // 1 = January
QString dayName(int sundayBasedDay, bool abbreviated);  // 1 = Sunday

}  // namespace rt
