/*
 * Checks how the rt date functions turn day numbers, texts and parts into QDateTime values, and
 * how they add, subtract and name days. Expected dates are built with at(), and whatever depends
 * on the current time runs under a ClockOverride with a fixed answer, so results do not change
 * with the day of the run. Day 0 is 30 December 1899, which also serves as the date of a value
 * that holds only a time.
 */
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>

namespace {

// Parts left out are zero, so a bare date means midnight.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

}  // namespace

TEST(Dates, DayNumbersBothWays) {
    // The whole part counts days from day 0 and the fraction is the time of day: 40609.75 is 7
    // March 2011 at 18:00. In -1.25 the whole part leads to 29 December and the .25 adds six hours
    // to it. The last two rows are the ends of the accepted range.
    const struct { QDateTime date; double number; } cases[] = {
        {at(1899, 12, 30), 0},
        {at(1899, 12, 30, 12), 0.5},
        {at(1899, 12, 31), 1},
        {at(1899, 12, 29, 6), -1.25},  // before day 0 the time still counts forwards
        {at(1900, 1, 1), 2},
        {at(2011, 3, 7), 40609},
        {at(2011, 3, 7, 18), 40609.75},
        {at(100, 1, 1), -657434},
        {at(9999, 12, 31), 2958465},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(rt::CDbl(c.date), c.number) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(rt::CDate(c.number), c.date) << c.number;
    }
    // 3723 seconds are 1:02:03. The fraction has no exact double, so the conversion has to round
    // to land on the whole second, and this comparison is exact.
    EXPECT_EQ(rt::CDate(40609.0 + 3723.0 / 86400), at(2011, 3, 7, 1, 2, 3));
    // One day past either end of the range raises 6.
    EXPECT_EQ(errorOf([] { rt::CDate(2958466.0); }), 6);
    EXPECT_EQ(errorOf([] { rt::CDate(-657435.0); }), 6);
}

TEST(Dates, ReadingDateTexts) {
    // "3/7" names no year and takes it from the clock, here 2011.
    rt::ClockOverride clock([] { return at(2011, 6, 1, 12); });
    const QDateTime noDate = at(1899, 12, 30);
    // Numeric dates are read month first, unless the year leads. Two-digit years fall in different
    // centuries: 11 becomes 2011 and 45 becomes 1945. 12:00:00 AM is midnight, and a text with
    // only a time lands on day 0.
    const struct { const char* text; QDateTime date; } readable[] = {
        {"3/7/2011", at(2011, 3, 7)},
        {"03/07/2011 09:05:03", at(2011, 3, 7, 9, 5, 3)},
        {"3/7/2011 9:05:03 PM", at(2011, 3, 7, 21, 5, 3)},
        {"3/7/2011 12:00:00 AM", at(2011, 3, 7)},
        {"3-7-11", at(2011, 3, 7)},
        {"3/7/45", at(1945, 3, 7)},
        {"2011-03-07 09:05", at(2011, 3, 7, 9, 5)},
        {"2011/3/7", at(2011, 3, 7)},
        {"13/7/2011", at(2011, 7, 13)},  // no month 13: read day first
        {"3/7", at(2011, 3, 7)},
        {"March 7, 2011", at(2011, 3, 7)},
        {"7 mar 2011", at(2011, 3, 7)},
        {"Monday, March 07, 2011 9:05 am", at(2011, 3, 7, 9, 5)},
        {"Mon Mar 07 09:05:03  2011", at(2011, 3, 7, 9, 5, 3)},
        {"9:05:03 AM", noDate.addSecs(9 * 3600 + 5 * 60 + 3)},
        {"21:05", noDate.addSecs(21 * 3600 + 5 * 60)},
        {"2/29/2004", at(2004, 2, 29)},
    };
    // IsDate must accept exactly what CDate can convert, so both see each text.
    for (const auto& c : readable) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_TRUE(rt::IsDate(text)) << c.text;
        EXPECT_EQ(rt::CDate(text), c.date) << c.text;
    }
    // A lone number is no date, days must exist in their month (2005 has no 29 February), and
    // times must stay in range. Fractions of a second, zone names and a "T" separator are refused
    // too, as is PM after an hour above 12.
    const char* unreadable[] = {
        "", "12", "2011", "abc", "2/30/2004", "2/29/2005", "3/7/2011 25:00", "3/7/2011 9:60",
        "2011-03-07 09:05:03.0", "Mon Mar 07 09:05:03 EST 2011", "Mon Mar 07 09:05:03 IST 2011",
        "3/7/2011T09:05", "1/2/3/4", "3/7/99999", "13:00 PM",
    };
    for (const char* text : unreadable) EXPECT_FALSE(rt::IsDate(QString::fromUtf8(text))) << text;
    EXPECT_EQ(errorOf([] { rt::CDate(QStringLiteral("soon")); }), 13);
    // DateValue sets the time to midnight; TimeValue keeps the time and moves it to day 0.
    EXPECT_EQ(rt::DateValue(QStringLiteral("3/7/2011 9:05")), at(2011, 3, 7));
    EXPECT_EQ(rt::TimeValue(QStringLiteral("3/7/2011 9:05")), noDate.addSecs(9 * 3600 + 5 * 60));
}

TEST(Dates, SerialsCarryOver) {
    EXPECT_EQ(rt::DateSerial(2011, 3, 7), at(2011, 3, 7));
    EXPECT_EQ(rt::DateSerial(2011, 13, 1), at(2012, 1, 1));
    // Day 0 is the day before the first of the month, hence 28 February.
    EXPECT_EQ(rt::DateSerial(2011, 3, 0), at(2011, 2, 28));
    EXPECT_EQ(rt::DateSerial(2011, 0, 1), at(2010, 12, 1));
    // Month 0 is December 2010 and month -12 December 2009, so month -13 is November 2009.
    EXPECT_EQ(rt::DateSerial(2011, -13, 1), at(2009, 11, 1));
    EXPECT_EQ(rt::DateSerial(11, 3, 7), at(2011, 3, 7));
    EXPECT_EQ(rt::DateSerial(99, 1, 1), at(1999, 1, 1));
    // 25 hours are one day and one hour after day 0; a negative minute, as in the next check,
    // steps back into the day before.
    EXPECT_EQ(rt::TimeSerial(25, 0, 0), at(1899, 12, 31, 1));
    EXPECT_EQ(rt::TimeSerial(0, -1, 0), at(1899, 12, 29, 23, 59));
    // A year past 9999 raises 5 here, while CDate raises 6 for a day number out of range.
    EXPECT_EQ(errorOf([] { rt::DateSerial(10000, 1, 1); }), 5);
}

TEST(Dates, AddingIntervals) {
    // The 31st, late in the evening, makes month steps meet shorter months and makes small hour or
    // minute steps cross midnight.
    const QDateTime start = at(2011, 1, 31, 23, 30);
    // A month step keeps the day where it can and otherwise takes the month's last: one month on
    // is 28 February, one quarter on 30 April. "y" and "w" both add plain days and "ww" adds
    // seven. "M" shows that the case of the interval does not matter.
    const struct { const char* interval; double n; QDateTime result; } cases[] = {
        {"yyyy", 1, at(2012, 1, 31, 23, 30)}, {"q", 1, at(2011, 4, 30, 23, 30)},
        {"m", 1, at(2011, 2, 28, 23, 30)},    {"M", -2, at(2010, 11, 30, 23, 30)},
        {"d", 1, at(2011, 2, 1, 23, 30)},     {"y", -31, at(2010, 12, 31, 23, 30)},
        {"w", 2, at(2011, 2, 2, 23, 30)},     {"ww", 1, at(2011, 2, 7, 23, 30)},
        {"h", 1, at(2011, 2, 1, 0, 30)},      {"n", 45, at(2011, 2, 1, 0, 15)},
        {"s", -1, at(2011, 1, 31, 23, 29, 59)}, {"d", 2.5, at(2011, 2, 2, 23, 30)},  // 2.5 rounds to 2
    };
    for (const auto& c : cases) EXPECT_EQ(rt::DateAdd(c.interval, c.n, start), c.result) << c.interval << c.n;
    EXPECT_EQ(errorOf([&] { rt::DateAdd(QStringLiteral("x"), 1, start); }), 5);
    EXPECT_EQ(errorOf([] { rt::DateAdd(QStringLiteral("yyyy"), 1, at(9999, 6, 1)); }), 5);
}

TEST(Dates, DifferencesCountBoundaries) {
    // Crossed calendar boundaries are counted, not elapsed time: 31 December to 1 January is one
    // year, and 3.9 to 4.1 seconds is one second. "w" instead counts whole weeks, so 13 days give
    // 1, while "ww" counts the Sundays reached. A later first date gives a negative count.
    const struct { const char* interval; QDateTime a, b; qint64 diff; } cases[] = {
        {"yyyy", at(2010, 12, 31), at(2011, 1, 1), 1},
        {"q", at(2011, 3, 31), at(2011, 4, 1), 1},
        {"m", at(2011, 1, 31), at(2011, 2, 1), 1},
        {"m", at(2011, 3, 1), at(2011, 1, 31), -2},
        {"d", at(2011, 3, 7, 23, 59), at(2011, 3, 8, 0, 1), 1},
        {"h", at(2011, 3, 7, 9, 59), at(2011, 3, 7, 10, 0), 1},
        {"n", at(2011, 3, 7, 9, 5, 59), at(2011, 3, 7, 9, 6, 0), 1},
        {"s", at(2011, 3, 7, 9, 5, 3), at(2011, 3, 7, 10, 5, 4), 3601},
        {"s", at(2011, 3, 7, 9, 5, 3, 900), at(2011, 3, 7, 9, 5, 4, 100), 1},
        {"w", at(2011, 3, 7), at(2011, 3, 20), 1},
        {"w", at(2011, 3, 20), at(2011, 3, 7), -1},
        {"ww", at(2011, 3, 12), at(2011, 3, 13), 1},  // Saturday to Sunday
        {"ww", at(2011, 3, 13), at(2011, 3, 19), 0},
        {"h", at(1899, 12, 29, 23, 30), at(1899, 12, 30, 0, 30), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::DateDiff(c.interval, c.a, c.b), c.diff) << c.interval;
}

TEST(Dates, WeekdaysFromAnyFirstDay) {
    // 7 March 2011 is a Monday. The first day is Sunday unless given; with 7, Saturday, as first
    // day, Saturday is 1, Sunday 2 and Monday 3.
    const QDateTime monday = at(2011, 3, 7);
    EXPECT_EQ(rt::Weekday(monday), 2);
    EXPECT_EQ(rt::Weekday(at(2011, 3, 6)), 1);
    EXPECT_EQ(rt::Weekday(at(2011, 3, 12)), 7);
    EXPECT_EQ(rt::Weekday(monday, 2), 1);
    EXPECT_EQ(rt::Weekday(monday, 7), 3);
    EXPECT_EQ(errorOf([&] { rt::Weekday(monday, 8); }), 5);
    rt::ClockOverride clock([] { return at(2011, 3, 7, 9, 5, 3, 7); });
    EXPECT_EQ(rt::Now(), at(2011, 3, 7, 9, 5, 3, 7));
}
