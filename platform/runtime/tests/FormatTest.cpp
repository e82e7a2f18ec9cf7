/*
 * Compares rt::Format's output with expected texts for dates, numbers and strings under custom and
 * named patterns. The type of the value and the pattern together decide the treatment: a number
 * under a date pattern is shown as a date, and a text is first read as the number or date it
 * stands for. The last test covers the largest and smallest doubles, and values that raise an
 * overflow.
 */
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/tests/ErrorOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// Single-digit month, day and hour here show whether a pattern pads with zeros; the evening has
// two digits and an hour past noon, which separates 24-hour from AM/PM output.
const QDateTime morning(QDate(2011, 3, 7), QTime(9, 5, 3, 7));
const QDateTime evening(QDate(2011, 12, 25), QTime(21, 45, 9));
}  // namespace

TEST(Format, DatePatterns) {
    // "mm" is the month, except after the hours, where it is the minutes: "yyyymmddhhmmss" uses it
    // both ways. In "w ww q y" the morning is weekday 2, week 11, quarter 1 and day 66 (31 + 28 +
    // 7). Letter case is ignored in named formats too, and an empty pattern acts as "General
    // Date".
    const struct { const char* pattern; const char* morning; const char* evening; } cases[] = {
        {"MM-dd-yy", "03-07-11", "12-25-11"},
        {"HH:mm:ss", "09:05:03", "21:45:09"},
        {"hh:nn:ss", "09:05:03", "21:45:09"},  // hours are 24-hour without AM/PM
        {"MMMdd_hhnn", "Mar07_0905", "Dec25_2145"},
        {"MMMDD_hhnnss", "Mar07_090503", "Dec25_214509"},
        {"MMDDYYhhnnss", "030711090503", "122511214509"},
        {"yyyymmdd", "20110307", "20111225"},
        {"yyyymmddhhmmss", "20110307090503", "20111225214509"},
        {"mm/dd/yyyy", "03/07/2011", "12/25/2011"},
        {"MM/DD/YYYY hh:nn:ss", "03/07/2011 09:05:03", "12/25/2011 21:45:09"},
        {"MM/dd/yyyy HH:mm:ss", "03/07/2011 09:05:03", "12/25/2011 21:45:09"},
        {"m/d/yyyy h:mm:ss", "3/7/2011 9:05:03", "12/25/2011 21:45:09"},
        {"mmmdd", "Mar07", "Dec25"},
        {"hhmmss", "090503", "214509"},
        {"h:nn AM/PM", "9:05 AM", "9:45 PM"},
        {"hh:nn am/pm", "09:05 am", "09:45 pm"},
        {"h a/p", "9 a", "9 p"},
        {"dddd, mmmm d", "Monday, March 7", "Sunday, December 25"},
        {"ddd d mmm", "Mon 7 Mar", "Sun 25 Dec"},
        {"w ww q y", "2 11 1 66", "1 53 4 359"},
        {"ddddd ttttt", "3/7/2011 9:05:03 AM", "12/25/2011 9:45:09 PM"},
        {"yyyy\\-mm\\-dd \"at\" hh", "2011-03-07 at 09", "2011-12-25 at 21"},
        {"General Date", "3/7/2011 9:05:03 AM", "12/25/2011 9:45:09 PM"},
        {"Short Date", "3/7/2011", "12/25/2011"},
        {"long time", "9:05:03 AM", "9:45:09 PM"},
        {"Long Date", "Monday, March 7, 2011", "Sunday, December 25, 2011"},
        {"Medium Date", "07-Mar-11", "25-Dec-11"},
        {"Medium Time", "09:05 AM", "09:45 PM"},
        {"Short Time", "09:05", "21:45"},
        {"", "3/7/2011 9:05:03 AM", "12/25/2011 9:45:09 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::Format(morning, c.pattern), QString::fromUtf8(c.morning)) << c.pattern;
        EXPECT_EQ(rt::Format(evening, c.pattern), QString::fromUtf8(c.evening)) << c.pattern;
    }
}

TEST(Format, GeneralDateDropsMidnightAndDayZero) {
    EXPECT_EQ(rt::Format(QDateTime(QDate(2011, 3, 7), QTime(0, 0))), "3/7/2011");
    // On day 0 only the time is shown. With midnight as well, the next check, the time still
    // appears, so the result is never empty.
    EXPECT_EQ(rt::Format(QDateTime(QDate(1899, 12, 30), QTime(12, 0))), "12:00:00 PM");
    EXPECT_EQ(rt::Format(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), "12:00:00 AM");
    // A day number with a date pattern is formatted as the date it stands for.
    EXPECT_EQ(rt::Format(40609.5, "mm/dd/yyyy hh:nn"), "03/07/2011 12:00");
}

TEST(Format, NumberPatterns) {
    // Halves go away from zero here, unlike rt::Round: 2.25 becomes 2.3. A comma at the end of the
    // digits divides by a thousand, so 1234567 becomes 1234.567 and shows as 1,235. Rounding can
    // add a digit: 99999 is 9.9999E+4, which rounds to 10.0 and has to become 1.0E+5. Sections
    // split by semicolons serve positive, negative and zero values; an empty negative section
    // falls back to the first, with a minus sign. A value rounded to zero loses its sign.
    const struct { double value; const char* pattern; const char* text; } cases[] = {
        {1, "00000", "00001"},
        {123456, "00000", "123456"},
        {7, "000", "007"},
        {-7, "000", "-007"},
        {5, "00", "05"},
        {100, "00", "100"},
        {12, "#.##", "12."},
        {12.345, "#.##", "12.35"},
        {12.3, "#.##", "12.3"},
        {0.5, "#.##", ".5"},
        {0, "#.##", "."},
        {2.0005, "0.000", "2.001"},  // halves away from zero
        {1.0005, "0.000", "1.001"},
        {2.25, "0.0", "2.3"},
        {-2.25, "0.0", "-2.3"},
        {-0.01, "0.0", "0.0"},
        {0.125, "0.00", "0.13"},
        {9.996, "0.00", "10.00"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {12, "#,##0", "12"},
        {0, "#,##0", "0"},
        {1234567, "#,##0,", "1,235"},
        {0.256, "0.0%", "25.6%"},
        {5551234567.0, "(000) 000-0000", "(555) 123-4567"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012, "0.0e-00", "1.2e-04"},
        {99999, "0.0E+0", "1.0E+5"},
        {5, "0;(0);\"zero\"", "5"},
        {-5, "0;(0);\"zero\"", "(5)"},
        {0, "0;(0);\"zero\"", "zero"},
        {-5, "0;", "-5"},
        {3, "\\#0 \"pcs\"", "#3 pcs"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::Format(c.value, c.pattern), QString::fromUtf8(c.text)) << c.value << " " << c.pattern;
    EXPECT_EQ(rt::Format(qint32(42), "00000"), "00042");
    EXPECT_EQ(rt::Format(2.5), "2.5");
}

TEST(Format, TextsFormatAsWhatTheyStandFor) {
    // A text that reads as a number or a date is formatted as one; other text comes back
    // unchanged. An empty pattern also leaves the text alone, so "007" keeps its zeros.
    EXPECT_EQ(rt::Format(QStringLiteral("42"), "00000"), "00042");
    EXPECT_EQ(rt::Format(QStringLiteral("3/7/2011 21:45"), "yyyymmdd hhnn"), "20110307 2145");
    EXPECT_EQ(rt::Format(QStringLiteral("n/a"), "00000"), "n/a");
    EXPECT_EQ(rt::Format(QStringLiteral("007"), ""), "007");
}

TEST(Format, ValuesAtTheEndOfTheRangeAndValuesThatAreNoNumber) {
    // A percentage or scaling moves the decimal point, so it never overflows the value.
    EXPECT_EQ(rt::Format(rt::CDbl("1.7E308"), "0%E+0"), "2%E+310");
    EXPECT_EQ(rt::Format(1.7e308, "0.0E+00"), "1.7E+308");
    // 1.7e308 has 309 digits before the point; the percentage adds two, and the sign itself is one
    // more character.
    EXPECT_EQ(rt::Format(1.7e308, "0%").size(), 311 + 1);
    EXPECT_EQ(rt::Format(4.9e-324, "0.0E+0"), "4.9E-324");
    EXPECT_EQ(rt::Format(1234567890.0, "0,,"), "1235");
    // The last entry is dereferenced, so parseNumber must give a value for "1E386", and Format
    // must then refuse it like the infinities.
    const double notNumbers[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(), *rt::parseNumber("1E386")};
    // The overflow does not depend on the pattern: the empty one and a date pattern raise it too.
    for (const double value : notNumbers)
        for (const char* pattern : {"0%E+0", "0.00", "", "yyyy"})
            EXPECT_EQ(errorOf([&] { rt::Format(value, pattern); }), rt::err::Overflow) << value << " " << pattern;
    EXPECT_EQ(rt::Format(QStringLiteral("1E386"), "0.0E+0"), "1E386");  // no number: the text as it is
}
